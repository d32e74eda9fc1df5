#include "platform/BmpCodec.h"

#include "platform/Bitmap.h"
#include "platform/BitmapAlpha.h"
#include "platform/CodecBytes.h"
#include "platform/ImageLimits.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace {

using namespace CodecBytes;

constexpr int FileHeaderSize = 14;
enum : uint32_t
{
    BiRgb = 0,
    BiRle8 = 1,
    BiRle4 = 2,
    BiBitfields = 3
};

[[noreturn]] void Fail(const QString &Reason)
{
    throw EImageFormatError(Reason);
}

[[noreturn]] void Truncated()
{
    Fail(QStringLiteral("the file is truncated"));
}

int64_t StrideOf(int64_t Width, int Bits)
{
    return ((Width * Bits + 31) / 32) * 4;
}

// What the headers say about the picture.
struct TBmpHeader
{
    int Width = 0;
    int Height = 0;
    bool TopDown = false;
    int Bits = 0;
    uint32_t Compression = BiRgb;
    uint32_t Masks[4] = {}; // red, green, blue, alpha
    std::vector<TColor> Palette;
    int64_t PixelOffset = 0;
};

// One colour channel of a bit-field pixel, scaled to 0..255.
struct TChannel
{
    uint32_t Mask = 0;
    int Shift = 0;
    uint32_t Max = 0;
    explicit TChannel(uint32_t M) : Mask(M)
    {
        if (M) {
            Shift = std::countr_zero(M);
            Max = M >> Shift;
        }
    }
    uint8_t operator()(uint32_t Pixel) const
    {
        if (!Max) return 0;
        uint64_t V = (Pixel & Mask) >> Shift;
        return uint8_t((V * 255 + Max / 2) / Max);
    }
};

// The info header at InfoStart and what follows it. OffBits is the pixel
// offset the file header gives (0: the pixels follow the palette). With
// Doubled the height counts the colour rows and an equal number of mask
// rows after them, as icons store their pictures.
TBmpHeader ParseInfo(const uint8_t *D, int64_t Size, int64_t InfoStart, uint32_t OffBits,
                     bool Doubled)
{
    if (Size < InfoStart + 4) Truncated();
    TBmpHeader H;
    uint32_t InfoSize = U32(D + InfoStart);
    const uint8_t *I = D + InfoStart;
    int64_t PaletteStart = InfoStart + int64_t(InfoSize);
    int EntrySize = 4;
    uint32_t ColorsUsed = 0;
    int64_t RawWidth, RawHeight;
    if (InfoSize == 12) {
        if (Size < InfoStart + 12) Truncated();
        RawWidth = U16(I + 4);
        RawHeight = U16(I + 6);
        if (U16(I + 8) != 1) Fail(QStringLiteral("invalid number of planes"));
        H.Bits = U16(I + 10);
        EntrySize = 3;
    } else if (InfoSize == 40 || InfoSize == 52 || InfoSize == 56 || InfoSize == 64 ||
               InfoSize == 108 || InfoSize == 124) {
        if (Size < InfoStart + int64_t(InfoSize)) Truncated();
        RawWidth = int32_t(U32(I + 4));
        RawHeight = int32_t(U32(I + 8));
        if (U16(I + 12) != 1) Fail(QStringLiteral("invalid number of planes"));
        H.Bits = U16(I + 14);
        H.Compression = U32(I + 16);
        ColorsUsed = U32(I + 32);
        // The 64-byte header of the other family gives 3 and 4 other meanings.
        if (InfoSize == 64 && H.Compression >= BiBitfields)
            Fail(QStringLiteral("unsupported compression %1").arg(H.Compression));
        if (H.Compression == BiBitfields) {
            const uint8_t *M = I + 40;
            if (InfoSize == 40) {
                if (Size < PaletteStart + 12) Truncated();
                PaletteStart += 12;
            }
            for (int K = 0; K < 3; ++K)
                H.Masks[K] = U32(M + 4 * K);
            if (InfoSize >= 56) H.Masks[3] = U32(M + 12);
        }
    } else {
        Fail(QStringLiteral("unsupported header size %1").arg(InfoSize));
    }

    bool BitsOk = false;
    switch (H.Compression) {
    case BiRgb:
        BitsOk = H.Bits == 1 || H.Bits == 4 || H.Bits == 8 || H.Bits == 16 || H.Bits == 24 ||
                 H.Bits == 32;
        break;
    case BiRle8:
        BitsOk = H.Bits == 8;
        break;
    case BiRle4:
        BitsOk = H.Bits == 4;
        break;
    case BiBitfields:
        BitsOk = H.Bits == 16 || H.Bits == 32;
        break;
    default:
        Fail(QStringLiteral("unsupported compression %1").arg(H.Compression));
    }
    if (!BitsOk) Fail(QStringLiteral("unsupported bit depth %1").arg(H.Bits));

    if (RawHeight < 0) {
        H.TopDown = true;
        RawHeight = -RawHeight;
    }
    if (Doubled) {
        // The mask follows the colour rows, which compression would make impossible to find.
        if (H.Compression == BiRle8 || H.Compression == BiRle4)
            Fail(QStringLiteral("unsupported compression %1").arg(H.Compression));
        // Icons are bottom-up, and the mask with them.
        if (H.TopDown || RawHeight % 2)
            Fail(QStringLiteral("invalid height %1").arg(H.TopDown ? -RawHeight : RawHeight));
        RawHeight /= 2;
    }
    CheckImageSize(RawWidth, RawHeight);
    H.Width = int(RawWidth);
    H.Height = int(RawHeight);

    if (H.Bits <= 8) {
        uint32_t Full = 1u << H.Bits;
        uint32_t Count = ColorsUsed == 0 || ColorsUsed > Full ? Full : ColorsUsed;
        // Many writers store fewer entries than the depth allows and say so only
        // through the pixel offset.
        if (OffBits > PaletteStart)
            Count = std::min<uint32_t>(Count, uint32_t((OffBits - PaletteStart) / EntrySize));
        if (Size < PaletteStart + int64_t(Count) * EntrySize) Truncated();
        const uint8_t *P = D + PaletteStart;
        for (uint32_t K = 0; K < Count; ++K, P += EntrySize)
            H.Palette.push_back(RGB(P[2], P[1], P[0]));
    }

    // Some writers leave the offset at zero; the pixels then follow the palette.
    if (OffBits == 0)
        H.PixelOffset = PaletteStart + int64_t(H.Palette.size()) * EntrySize;
    else if (OffBits < InfoStart + InfoSize)
        Fail(QStringLiteral("invalid pixel data offset %1").arg(OffBits));
    else
        H.PixelOffset = OffBits;
    if (H.PixelOffset >= Size) Truncated();
    return H;
}

TBmpHeader ParseHeader(const uint8_t *D, int64_t Size)
{
    if (Size < 2 || D[0] != 'B' || D[1] != 'M') Fail(QStringLiteral("not a BMP file"));
    if (Size < FileHeaderSize) Truncated();
    return ParseInfo(D, Size, FileHeaderSize, U32(D + 10), false);
}

TPixelFormat FormatOf(const TBmpHeader &H, bool &Raw)
{
    Raw = true;
    switch (H.Bits) {
    case 1:
        return pf1bit;
    case 4:
        return pf4bit;
    case 8:
        return pf8bit;
    case 16:
        if (H.Compression == BiRgb ||
            (H.Masks[0] == 0x7C00 && H.Masks[1] == 0x03E0 && H.Masks[2] == 0x001F))
            return pf15bit;
        if (H.Masks[0] == 0xF800 && H.Masks[1] == 0x07E0 && H.Masks[2] == 0x001F) return pf16bit;
        Raw = false;
        return pf24bit;
    case 24:
        return pf24bit;
    default:
        // The fourth byte is copied too: the alpha when the mask puts it there.
        Raw = H.Compression == BiRgb ||
              (H.Masks[0] == 0xFF0000 && H.Masks[1] == 0xFF00 && H.Masks[2] == 0xFF &&
               (H.Masks[3] == 0 || H.Masks[3] == 0xFF000000));
        return pf32bit;
    }
}

// Uncompressed rows, read from the file a strip at a time so that the file
// is never held whole next to the picture. Raw rows are copied as they are;
// other bit fields are unpacked channel by channel. The caller has checked
// that the rows are inside the file.
void ReadRows(TBitmap &B, const TBmpHeader &H, QIODevice &File, bool Raw)
{
    const int64_t SrcStride = StrideOf(H.Width, H.Bits);
    const int64_t RowBytes = (int64_t(H.Width) * H.Bits + 7) / 8;
    const int StripRows = int(std::clamp<int64_t>((1 << 20) / SrcStride, 1, H.Height));
    std::vector<uint8_t> Strip(size_t(SrcStride * StripRows));
    TChannel R(H.Masks[0]), G(H.Masks[1]), Bl(H.Masks[2]), A(H.Masks[3]);
    const int Out = B.PixelFormat() == pf32bit ? 4 : 3;
    if (!File.seek(H.PixelOffset)) Truncated();
    for (int Row = 0; Row < H.Height; ++Row) {
        const int InStrip = Row % StripRows;
        if (InStrip == 0) {
            // Whole rows, but the last one may come without its padding.
            const int Rows = std::min(StripRows, H.Height - Row);
            const int64_t Got = File.read(reinterpret_cast<char *>(Strip.data()), SrcStride * Rows);
            if (Got < SrcStride * (Rows - 1) + RowBytes) Truncated();
        }
        const uint8_t *S = Strip.data() + SrcStride * InStrip;
        uint8_t *L = B.ScanLine(H.TopDown ? Row : H.Height - 1 - Row);
        if (Raw) {
            std::memcpy(L, S, size_t(RowBytes));
            continue;
        }
        for (int X = 0; X < H.Width; ++X) {
            uint32_t P = H.Bits == 16 ? U16(S + 2 * X) : U32(S + 4 * X);
            L[Out * X] = Bl(P);
            L[Out * X + 1] = G(P);
            L[Out * X + 2] = R(P);
            if (Out == 4) L[4 * X + 3] = A(P);
        }
    }
}

// Compressed rows read from the file a block at a time, so that memory does
// not grow with the file (whatever follows the last row is never read).
class TRleInput
{
public:
    explicit TRleInput(QIODevice &File) : FFile(File) {}

    // The next Count bytes (at most a few hundred) in one piece; null at the
    // end of the file.
    const uint8_t *TryTake(int Count)
    {
        if (FBuffer.size() - FPos < Count) {
            FBuffer.remove(0, FPos);
            FPos = 0;
            FBuffer += FFile.read(BlockBytes);
            if (FBuffer.size() < Count) return nullptr;
        }
        const auto *P = reinterpret_cast<const uint8_t *>(FBuffer.constData()) + FPos;
        FPos += Count;
        return P;
    }
    const uint8_t *Take(int Count)
    {
        const uint8_t *P = TryTake(Count);
        if (!P) Truncated();
        return P;
    }

private:
    static constexpr qint64 BlockBytes = 64 * 1024;
    QIODevice &FFile;
    QByteArray FBuffer;
    qsizetype FPos = 0;
};

// RLE8 and RLE4: runs, absolute blocks and the escapes end of line, end of
// bitmap and delta. Pixels outside the image are dropped.
void ReadRle(TBitmap &B, const TBmpHeader &H, TRleInput &In)
{
    const bool Four = H.Compression == BiRle4;
    int X = 0, Row = 0;
    auto Put = [&](int Index) {
        uint8_t *L = B.ScanLine(H.TopDown ? Row : H.Height - 1 - Row);
        if (Four) {
            uint8_t &Byte = L[X >> 1];
            Byte = (X & 1) ? uint8_t((Byte & 0xF0) | Index) : uint8_t((Byte & 0x0F) | (Index << 4));
        } else {
            L[X] = uint8_t(Index);
        }
        ++X;
    };
    while (Row < H.Height) {
        const uint8_t *P = In.Take(2);
        int N = P[0], C = P[1];
        if (N > 0) {
            int Count = std::min(N, H.Width - X);
            for (int K = 0; K < Count; ++K)
                Put(Four ? ((K & 1) ? C & 15 : C >> 4) : C);
            X = std::min(H.Width, X + N - Count);
            continue;
        }
        if (C == 0) {
            X = 0;
            ++Row;
        } else if (C == 1) {
            break;
        } else if (C == 2) {
            P = In.Take(2);
            X = std::min(H.Width, X + P[0]);
            Row += P[1];
        } else {
            const int Bytes = Four ? (C + 1) / 2 : C;
            P = In.Take(Bytes);
            int Count = std::min(C, H.Width - X);
            for (int K = 0; K < Count; ++K)
                Put(Four ? ((K & 1) ? P[K / 2] & 15 : P[K / 2] >> 4) : P[K]);
            X = std::min(H.Width, X + C - Count);
            // Absolute blocks are padded to a whole word (which may be missing at the end).
            if (Bytes & 1) In.TryTake(1);
        }
    }
}

// Every byte the headers and the palette can reach lies within this many
// bytes of the start: 14 + 124 + 12 + 256 * 4.
constexpr qint64 HeadBytes = 2048;

// The headers from the start of File, checked against its whole size: a
// BMP file's, or with Dib an icon picture's, which has no file header.
TBmpHeader ReadHeader(QIODevice &File, bool Dib = false)
{
    const qint64 Size = File.size();
    if (!File.seek(0)) Truncated();
    const QByteArray Head = File.read(std::min(Size, HeadBytes));
    if (Head.size() != std::min(Size, HeadBytes)) Truncated();
    const auto *D = reinterpret_cast<const uint8_t *>(Head.constData());
    return Dib ? ParseInfo(D, Size, 0, 0, true) : ParseHeader(D, Size);
}

TDibLayout LayoutOf(const TBmpHeader &H)
{
    return {H.Width, H.Height, H.Bits, H.PixelOffset + StrideOf(H.Width, H.Bits) * H.Height};
}

// The pixels the headers H describe, from File into Bitmap.
void ReadPixels(TBitmap &Bitmap, const TBmpHeader &H, QIODevice &File)
{
    const int64_t Size = File.size();
    bool Raw = true;
    TPixelFormat Format = FormatOf(H, Raw);
    const bool Rle = H.Compression == BiRle8 || H.Compression == BiRle4;
    // Checked before the bitmap is allocated; the last row may come
    // without its padding.
    if (!Rle && H.PixelOffset + StrideOf(H.Width, H.Bits) * (H.Height - 1) +
                        (int64_t(H.Width) * H.Bits + 7) / 8 >
                    Size)
        Truncated();
    TBitmap Result(H.Width, H.Height, Format);
    if (Format <= pf8bit) Result.SetPalette(H.Palette);
    if (Rle) {
        if (!File.seek(H.PixelOffset)) Truncated();
        TRleInput In(File);
        ReadRle(Result, H, In);
    } else {
        ReadRows(Result, H, File, Raw);
    }
    Bitmap.Swap(Result);
}

// A 32-bit file has alpha only with an alpha mask (bit fields); one whose
// alpha is 0 everywhere is opaque, as most writers fill the fourth byte.
bool HasAlphaMask(const TBmpHeader &H)
{
    return H.Bits == 32 && H.Compression == BiBitfields && H.Masks[3] != 0;
}

bool AllAlphaZero(const TBitmap &B)
{
    for (int Y = 0; Y < B.Height(); ++Y) {
        const uint8_t *P = B.ScanLine(Y);
        for (int X = 0; X < B.Width(); ++X)
            if (P[4 * X + 3]) return false;
    }
    return true;
}

} // namespace

void ReadBmp(TBitmap &Bitmap, QIODevice &File)
{
    const TBmpHeader H = ReadHeader(File);
    TBitmap Result;
    ReadPixels(Result, H, File);
    if (Result.PixelFormat() == pf32bit && (!HasAlphaMask(H) || AllAlphaZero(Result)))
        MakeOpaque(Result);
    Bitmap.Swap(Result);
}

TDibLayout ReadIconDib(TBitmap &Bitmap, QIODevice &File)
{
    const TBmpHeader H = ReadHeader(File, true);
    ReadPixels(Bitmap, H, File);
    return LayoutOf(H);
}

TDibLayout ReadIconDibHeader(QIODevice &File)
{
    return LayoutOf(ReadHeader(File, true));
}

void ReadBmp(TBitmap &Bitmap, const QByteArray &Data)
{
    DecodeMemory(Data, [&](QIODevice &File) { ReadBmp(Bitmap, File); });
}

void ReadBmpHeader(QIODevice &File, int &Width, int &Height, int &Bits, bool *MayHaveAlpha)
{
    const TBmpHeader H = ReadHeader(File);
    if (MayHaveAlpha) *MayHaveAlpha = HasAlphaMask(H);
    bool Raw = true;
    const TPixelFormat Format = FormatOf(H, Raw);
    Width = H.Width;
    Height = H.Height;
    Bits = Format == pf15bit ? 16 : PixelFormatBits(Format);
}

namespace {

// The rest of a version 5 info header after its first 40 bytes: the masks of
// B, G, R, A as pf32bit holds them, sRGB, and no profile.
void PutV5Tail(QByteArray &A)
{
    Put32(A, 0x00FF0000);
    Put32(A, 0x0000FF00);
    Put32(A, 0x000000FF);
    Put32(A, 0xFF000000);
    Put32(A, 0x73524742);    // 'sRGB'
    A.append(36 + 12, '\0'); // end points and gamma: unused with sRGB
    Put32(A, 4);             // rendering intent: pictures
    A.append(12, '\0');      // profile offset, size, reserved
}

} // namespace

void WriteBmp(const TBitmap &Bitmap, QIODevice &Device)
{
    if (Bitmap.Empty()) throw EImageFormatError(QStringLiteral("the image is empty"));
    const int W = Bitmap.Width(), H = Bitmap.Height();
    const TPixelFormat Format = Bitmap.PixelFormat();
    const int Bits = Format == pf32bit ? 32 : 24;
    // Transparency needs the alpha mask of a version 5 header; an opaque
    // 32-bit picture gets the plain header and 0 in the fourth byte, as most
    // writers fill it.
    const bool Alpha = HasTransparency(Bitmap);
    const int InfoSize = Alpha ? 124 : 40;
    const int64_t Stride = StrideOf(W, Bits);
    const int64_t ImageSize = Stride * H;
    const int64_t HeaderBytes = FileHeaderSize + InfoSize;

    QByteArray A;
    A.append("BM");
    Put32(A, HeaderBytes + ImageSize);
    Put32(A, 0);
    Put32(A, HeaderBytes);
    Put32(A, InfoSize);
    Put32(A, W);
    Put32(A, H); // positive: bottom-up, which every reader understands
    Put16(A, 1);
    Put16(A, Bits);
    Put32(A, Alpha ? BiBitfields : BiRgb);
    Put32(A, ImageSize);
    Put32(A, 3780); // 96 dots per inch
    Put32(A, 3780);
    Put32(A, 0);
    Put32(A, 0);
    if (Alpha) PutV5Tail(A);
    WriteAll(Device, A.constData(), A.size());
    // One row at a time, with its padding zeroed; formats other than 24 and
    // 32 bits are converted to 24 bits row by row.
    std::vector<uint8_t> Row(size_t(Stride), 0);
    for (int Y = H - 1; Y >= 0; --Y) {
        if (Format == pf24bit || Format == pf32bit) {
            std::memcpy(Row.data(), Bitmap.ScanLine(Y), size_t(W) * Bits / 8);
            if (Format == pf32bit && !Alpha)
                for (int X = 0; X < W; ++X)
                    Row[4 * X + 3] = 0;
        } else {
            for (int X = 0; X < W; ++X) {
                const TColor C = Bitmap.GetPixel(X, Y);
                Row[3 * X] = uint8_t(GetBValue(C));
                Row[3 * X + 1] = uint8_t(GetGValue(C));
                Row[3 * X + 2] = uint8_t(GetRValue(C));
            }
        }
        WriteAll(Device, reinterpret_cast<const char *>(Row.data()), Stride);
    }
}

QByteArray WriteBmp(const TBitmap &Bitmap)
{
    return EncodeMemory([&](QIODevice &Device) { WriteBmp(Bitmap, Device); });
}
