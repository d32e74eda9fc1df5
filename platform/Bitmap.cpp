/*
 * Stores TBitmap pixels and converts between their formats. FData always points at the pixels in
 * use: either the owned vector FBits or memory taken over by Adopt, whose owner FAdopted then
 * holds it. SetSize, Assign and SetPixelFormat prepare the new pixels before replacing the old
 * ones, so a failed allocation leaves the bitmap as it was. GetPixel and SetPixel decode and
 * encode each format by byte offset. Indexed formats go through the palette, and SetPixel picks
 * the palette entry with NearestPaletteIndex. DefaultPalette supplies the palette for new indexed
 * bitmaps.
 */
#include "platform/Bitmap.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Bitmaps beyond this many pixels a side are refused: no image the program
// handles comes near it, and it keeps a bad size from exhausting memory.
constexpr int MaxSide = 32768;

// Bits per row, rounded up to a multiple of 32 and given in bytes, computed in 64 bits. A width of
// 5 at 24 bits gives 120 bits, (120+31)/32 = 4, so 16 bytes. A width of 9 at 1 bit gives 4 bytes.
int StrideOf(int Width, TPixelFormat Format)
{
    return int(((int64_t(Width) * PixelFormatBits(Format) + 31) / 32) * 4);
}

TColor From555(uint16_t W)
{
    int R = (W >> 10) & 31, G = (W >> 5) & 31, B = W & 31;
    // A 5-bit channel is widened to 8 bits by repeating its top bits in the low ones. So 31
    // becomes 248|7 = 255, 16 becomes 132, and 0 stays 0.
    return RGB((R << 3) | (R >> 2), (G << 3) | (G >> 2), (B << 3) | (B >> 2));
}

TColor From565(uint16_t W)
{
    int R = (W >> 11) & 31, G = (W >> 5) & 63, B = W & 31;
    // Green has 6 bits here, so it shifts by 2 and repeats its top 2 bits: 63 becomes 252|3 = 255.
    return RGB((R << 3) | (R >> 2), (G << 2) | (G >> 4), (B << 3) | (B >> 2));
}

void CheckSize(int Width, int Height)
{
    // A zero side is allowed and yields an empty bitmap. Only negative sizes or sides beyond
    // MaxSide throw.
    if (Width < 0 || Height < 0 || Width > MaxSide || Height > MaxSide)
        throw std::invalid_argument("Invalid bitmap size");
}

} // namespace

std::vector<TColor> DefaultPalette(TPixelFormat Format)
{
    std::vector<TColor> P;
    if (Format == pf1bit) {
        P = {clBlack, clWhite};
    } else if (Format == pf4bit) {
        P = {clBlack, clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clSilver,
             clGray,  clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
    } else if (Format == pf8bit) {
        // The 16 standard colours, a 6x6x6 cube and a grey ramp.
        P = DefaultPalette(pf4bit);
        // The cube holds 216 colours in steps of 51, from 0 to 255, after the 16 standard ones,
        // making 232 entries.
        for (int R = 0; R < 6; ++R)
            for (int G = 0; G < 6; ++G)
                for (int B = 0; B < 6; ++B)
                    P.push_back(RGB(R * 51, G * 51, B * 51));
        // The remaining 24 entries are greys from 8 to 238 in steps of 10. Formats above 8 bits
        // get an empty palette.
        for (int I = 0; P.size() < 256; ++I) {
            int V = 8 + I * 10;
            P.push_back(RGB(V, V, V));
        }
    }
    return P;
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int Width, int Height, TPixelFormat Format)
{
    Allocate(Width, Height, Format);
}

TBitmap::~TBitmap() = default;

void TBitmap::Allocate(int Width, int Height, TPixelFormat Format)
{
    CheckSize(Width, Height);
    int Stride = StrideOf(Width, Format);
    std::vector<uint8_t> Bits(size_t(Stride) * size_t(Height), 0);
    FBits.swap(Bits);
    FData = FBits.data();
    FAdopted.reset();
    FWidth = Width;
    FHeight = Height;
    FFormat = Format;
    FStride = Stride;
    if (Format <= pf8bit) {
        // A palette of the right size is kept, for example a custom 16-entry one when a pf4bit
        // bitmap is reallocated. Any other palette is replaced by the default.
        if (FPalette.size() != size_t(1) << PixelFormatBits(Format))
            FPalette = DefaultPalette(Format);
    } else {
        FPalette.clear();
    }
}

bool TBitmap::Adopt(uint8_t *Data, int Width, int Height, int Stride, TPixelFormat Format,
                    TPixelOwner &Owner)
{
    CheckSize(Width, Height);
    // Both checks come before Owner is moved from, so on refusal the caller still owns Data. On
    // success the old pixels are released when Result goes out of scope.
    if (Format <= pf8bit || Stride != StrideOf(Width, Format)) return false;
    TBitmap Result;
    Result.FData = Data;
    Result.FAdopted = std::move(Owner);
    Result.FWidth = Width;
    Result.FHeight = Height;
    Result.FStride = Stride;
    Result.FFormat = Format;
    Swap(Result);
    return true;
}

void TBitmap::SetSize(int Width, int Height)
{
    if (Width == FWidth && Height == FHeight) return;
    TBitmap Result(Width, Height, FFormat);
    Result.FPalette = FPalette;
    int Rows = std::min(FHeight, Height);
    int64_t KeepBits = int64_t(std::min(FWidth, Width)) * PixelFormatBits(FFormat);
    for (int Y = 0; Y < Rows; ++Y) {
        const uint8_t *Src = FData + size_t(Y) * FStride;
        uint8_t *Dst = Result.FData + size_t(Y) * Result.FStride;
        size_t Whole = size_t(KeepBits / 8);
        std::copy(Src, Src + Whole, Dst);
        // A row that ends inside a byte keeps only its leading bits. For example, pf1bit shrinking
        // from width 12 to 10 gives Whole 1 and Rest 2, so the mask 0xC0 copies the top two bits.
        // Rest is never nonzero for formats of 8 bits or more.
        if (int Rest = int(KeepBits % 8)) {
            uint8_t Mask = uint8_t(0xFF << (8 - Rest));
            Dst[Whole] = uint8_t((Src[Whole] & Mask) | (Dst[Whole] & ~Mask));
        }
    }
    Swap(Result);
}

void TBitmap::SetPalette(std::vector<TColor> Palette)
{
    if (FFormat > pf8bit) return;
    // The palette is padded with clBlack, or cut, to exactly 2^bits entries. For example, 3
    // colours for pf4bit get 13 blacks.
    Palette.resize(size_t(1) << PixelFormatBits(FFormat), clBlack);
    FPalette = std::move(Palette);
}

uint8_t *TBitmap::ScanLine(int Y)
{
    if (Y < 0 || Y >= FHeight) throw std::out_of_range("Scan line index out of range");
    return FData + size_t(Y) * FStride;
}

const uint8_t *TBitmap::ScanLine(int Y) const
{
    return const_cast<TBitmap *>(this)->ScanLine(Y);
}

void TBitmap::Assign(const TBitmap &Source)
{
    if (&Source == this) return;
    // Copy first, so a failed allocation leaves this bitmap as it was.
    std::vector<uint8_t> Bits(Source.FData, Source.FData + size_t(Source.FStride) * Source.FHeight);
    std::vector<TColor> Palette = Source.FPalette;
    FWidth = Source.FWidth;
    FHeight = Source.FHeight;
    FStride = Source.FStride;
    FFormat = Source.FFormat;
    FBits.swap(Bits);
    FData = FBits.data();
    FAdopted.reset();
    FPalette.swap(Palette);
}

void TBitmap::Swap(TBitmap &Other) noexcept
{
    std::swap(FWidth, Other.FWidth);
    std::swap(FHeight, Other.FHeight);
    std::swap(FStride, Other.FStride);
    std::swap(FFormat, Other.FFormat);
    std::swap(FData, Other.FData);
    FBits.swap(Other.FBits);
    FAdopted.swap(Other.FAdopted);
    FPalette.swap(Other.FPalette);
}

TColor TBitmap::GetPixel(int X, int Y) const
{
    // Outside the bitmap the result is clBlack even for indexed formats, regardless of the
    // palette.
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return clBlack;
    const uint8_t *L = FData + size_t(Y) * FStride;
    switch (FFormat) {
    case pf1bit:
        // Bits are packed most significant first: X = 10 reads byte 1, shifted right by 7-2 = 5.
        return FPalette[(L[X >> 3] >> (7 - (X & 7))) & 1];
    case pf4bit:
        return FPalette[(L[X >> 1] >> ((X & 1) ? 0 : 4)) & 15];
    case pf8bit:
        return FPalette[L[X]];
    case pf15bit:
        return From555(uint16_t(L[2 * X] | (L[2 * X + 1] << 8)));
    case pf16bit:
        return From565(uint16_t(L[2 * X] | (L[2 * X + 1] << 8)));
    case pf24bit:
        return RGB(L[3 * X + 2], L[3 * X + 1], L[3 * X]);
    case pf32bit:
        return RGB(L[4 * X + 2], L[4 * X + 1], L[4 * X]);
    }
    return clBlack;
}

void TBitmap::SetPixel(int X, int Y, TColor Color)
{
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return;
    Color = ColorToRGB(Color);
    uint8_t *L = FData + size_t(Y) * FStride;
    int R = GetRValue(Color), G = GetGValue(Color), B = GetBValue(Color);
    switch (FFormat) {
    case pf1bit: {
        int I = NearestPaletteIndex(Color);
        uint8_t M = uint8_t(0x80 >> (X & 7));
        // Any nonzero index sets the bit, since one bit holds only 0 or 1.
        L[X >> 3] = uint8_t(I ? (L[X >> 3] | M) : (L[X >> 3] & ~M));
        break;
    }
    case pf4bit: {
        int I = NearestPaletteIndex(Color);
        uint8_t &Byte = L[X >> 1];
        Byte = (X & 1) ? uint8_t((Byte & 0xF0) | I) : uint8_t((Byte & 0x0F) | (I << 4));
        break;
    }
    case pf8bit:
        L[X] = uint8_t(NearestPaletteIndex(Color));
        break;
    case pf15bit: {
        // Channels are cut to their top 5 bits: 255 becomes 31, and anything below 8 becomes 0.
        uint16_t W = uint16_t(((R >> 3) << 10) | ((G >> 3) << 5) | (B >> 3));
        L[2 * X] = uint8_t(W);
        L[2 * X + 1] = uint8_t(W >> 8);
        break;
    }
    case pf16bit: {
        uint16_t W = uint16_t(((R >> 3) << 11) | ((G >> 2) << 5) | (B >> 3));
        L[2 * X] = uint8_t(W);
        L[2 * X + 1] = uint8_t(W >> 8);
        break;
    }
    case pf24bit:
        L[3 * X] = uint8_t(B);
        L[3 * X + 1] = uint8_t(G);
        L[3 * X + 2] = uint8_t(R);
        break;
    case pf32bit:
        L[4 * X] = uint8_t(B);
        L[4 * X + 1] = uint8_t(G);
        L[4 * X + 2] = uint8_t(R);
        break;
    }
}

int TBitmap::NearestPaletteIndex(TColor Color) const
{
    // Ties keep the lowest index because the comparison is strict, and an exact match ends the
    // search. An empty palette returns 0.
    int Best = 0;
    int BestD = INT32_MAX;
    int R = GetRValue(Color), G = GetGValue(Color), B = GetBValue(Color);
    for (size_t I = 0; I < FPalette.size(); ++I) {
        TColor P = FPalette[I];
        int DR = GetRValue(P) - R, DG = GetGValue(P) - G, DB = GetBValue(P) - B;
        int D = DR * DR + DG * DG + DB * DB;
        if (D < BestD) {
            BestD = D;
            Best = int(I);
            if (D == 0) break;
        }
    }
    return Best;
}

void TBitmap::DropFourthByte()
{
    if (FFormat != pf32bit) return;
    const int Stride = StrideOf(FWidth, pf24bit);
    // Forward, byte by byte: every byte moves to an offset no later than its own.
    for (int Y = 0; Y < FHeight; ++Y) {
        const uint8_t *Src = FData + size_t(Y) * FStride;
        uint8_t *Dst = FData + size_t(Y) * Stride;
        for (int X = 0; X < FWidth; ++X)
            for (int C = 0; C < 3; ++C)
                Dst[3 * X + C] = Src[4 * X + C];
        std::fill(Dst + 3 * FWidth, Dst + Stride, uint8_t(0));
    }
    FFormat = pf24bit;
    FStride = Stride;
}

void TBitmap::SetPixelFormat(TPixelFormat Value)
{
    if (Value == FFormat) return;
    // Old takes over all state, including the palette. So Allocate sees an empty palette and
    // indexed targets get DefaultPalette. On failure Old is swapped back.
    TBitmap Old;
    Old.Swap(*this);
    try {
        Allocate(Old.FWidth, Old.FHeight, Value);
    } catch (...) {
        Swap(Old);
        throw;
    }
    // Direct formats are written as B,G,R bytes by hand. 15/16-bit and indexed targets go through
    // SetPixel, which packs words or finds the nearest palette entry.
    if (Value == pf24bit || Value == pf32bit) {
        int N = Value == pf24bit ? 3 : 4;
        for (int Y = 0; Y < FHeight; ++Y) {
            uint8_t *L = FData + size_t(Y) * FStride;
            for (int X = 0; X < FWidth; ++X) {
                TColor C = Old.GetPixel(X, Y);
                L[N * X] = uint8_t(GetBValue(C));
                L[N * X + 1] = uint8_t(GetGValue(C));
                L[N * X + 2] = uint8_t(GetRValue(C));
            }
        }
        return;
    }
    for (int Y = 0; Y < FHeight; ++Y)
        for (int X = 0; X < FWidth; ++X)
            SetPixel(X, Y, Old.GetPixel(X, Y));
}
