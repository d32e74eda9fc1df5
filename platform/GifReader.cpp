#include "platform/GifReader.h"

#include "platform/Bitmap.h"
#include "platform/BitmapAlpha.h"
#include "platform/ImageLimits.h"

#include <QIODevice>
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct TGifInput
{
    QIODevice *Device;
    bool Truncated = false;
};

int ReadFromDevice(GifFileType *File, GifByteType *Data, int Length)
{
    auto *In = static_cast<TGifInput *>(File->UserData);
    const qint64 N = In->Device->read(reinterpret_cast<char *>(Data), Length);
    if (N < Length) In->Truncated = true;
    return int(std::max<qint64>(N, 0));
}

// The first image's place and colours, and what is known before its pixels.
struct TGifImage
{
    int ScreenWidth = 0, ScreenHeight = 0;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Interlaced = false;
    int Transparent = -1;
    int Background = -1;
    int GlobalColors = 0; // the screen's colour count, even without a global table
    // The table in use (local before global), with one more entry for an
    // index just past it; Colors is its size. Empty when the file has none.
    std::vector<uint32_t> Table;
    int Colors = 0;
};

class TGifFile
{
public:
    explicit TGifFile(QIODevice &Device)
    {
        char Head[13];
        if (Device.peek(Head, 13) != 13 ||
            (std::memcmp(Head, "GIF87a", 6) != 0 && std::memcmp(Head, "GIF89a", 6) != 0))
            throw EImageFormatError(QStringLiteral("not a GIF image"));
        FInput.Device = &Device;
        FGlobalColors = 2 << (Head[10] & 7);
        int Error = 0;
        FFile = DGifOpen(&FInput, ReadFromDevice, &Error);
        if (!FFile) Fail(Error);
    }
    ~TGifFile()
    {
        int Error = 0;
        DGifCloseFile(FFile, &Error);
    }
    TGifFile(const TGifFile &) = delete;
    TGifFile &operator=(const TGifFile &) = delete;

    [[noreturn]] void Fail(int Error) const
    {
        if (FInput.Truncated) throw EImageFormatError(QStringLiteral("the file is truncated"));
        const char *Text = GifErrorString(Error);
        throw EImageFormatError(QStringLiteral("the GIF data is damaged (%1)")
                                    .arg(Text ? QString::fromUtf8(Text) : QString::number(Error)));
    }
    void Check(int Result) const
    {
        if (Result == GIF_ERROR) Fail(FFile->Error);
    }

    // Reads up to the first image's pixel data; Image describes it.
    void ReadToImage(TGifImage &Image)
    {
        Image.ScreenWidth = FFile->SWidth;
        Image.ScreenHeight = FFile->SHeight;
        Image.GlobalColors = FGlobalColors;
        if (FFile->SColorMap) Image.Background = FFile->SBackGroundColor;
        for (;;) {
            GifRecordType Type;
            Check(DGifGetRecordType(FFile, &Type));
            if (Type == TERMINATE_RECORD_TYPE)
                throw EImageFormatError(QStringLiteral("the file holds no picture"));
            if (Type == IMAGE_DESC_RECORD_TYPE) break;
            int Code = 0;
            GifByteType *Block = nullptr;
            Check(DGifGetExtension(FFile, &Code, &Block));
            // The last graphic control block before the image names its transparent colour.
            if (Code == GRAPHICS_EXT_FUNC_CODE && Block && Block[0] >= 4)
                Image.Transparent = (Block[1] & 1) ? Block[4] : -1;
            while (Block)
                Check(DGifGetExtensionNext(FFile, &Block));
        }
        Check(DGifGetImageDesc(FFile));
        const GifImageDesc &D = FFile->Image;
        Image.Left = D.Left;
        Image.Top = D.Top;
        Image.Width = D.Width;
        Image.Height = D.Height;
        Image.Interlaced = D.Interlace;
        const ColorMapObject *Map = D.ColorMap ? D.ColorMap : FFile->SColorMap;
        Image.Colors = D.ColorMap ? D.ColorMap->ColorCount : FGlobalColors;
        if (Map) {
            Image.Table.assign(size_t(Image.Colors) + 1, 0xFFFFFF);
            for (int I = 0; I < std::min(Map->ColorCount, Image.Colors); ++I)
                Image.Table[size_t(I)] = uint32_t(Map->Colors[I].Red) << 16 |
                                         uint32_t(Map->Colors[I].Green) << 8 | Map->Colors[I].Blue;
        }
    }

    // The next block of LZW data; null at the end of the image's data.
    const GifByteType *NextBlock(int *CodeSize = nullptr)
    {
        GifByteType *Block = nullptr;
        if (CodeSize)
            Check(DGifGetCode(FFile, CodeSize, &Block));
        else
            Check(DGifGetCodeNext(FFile, &Block));
        return Block;
    }

private:
    TGifInput FInput{};
    GifFileType *FFile = nullptr;
    int FGlobalColors = 0;
};

// The picture is the logical screen; a screen of no size takes the image's
// extent. Throws EImageFormatError above the limit of ImageLimits.h.
void PictureSize(const TGifImage &Image, int &Width, int &Height)
{
    Width = Image.ScreenWidth > 0 ? Image.ScreenWidth : Image.Left + Image.Width;
    Height = Image.ScreenHeight > 0 ? Image.ScreenHeight : Image.Top + Image.Height;
    CheckImageSize(Width, Height);
}

uint32_t ColorOf(const TGifImage &Image, int Index)
{
    if (Index > Image.Colors) return 0xFFFFFF;
    return Image.Table.empty() ? 0 : Image.Table[size_t(Index)];
}

// Writes the colour of Index as B, G, R (and with Bytes 4 its alpha: 0 for
// the transparent colour).
void PutColor(const TGifImage &Image, int Index, uint8_t *P, int Bytes)
{
    const uint32_t C = ColorOf(Image, Index);
    P[0] = uint8_t(C);
    P[1] = uint8_t(C >> 8);
    P[2] = uint8_t(C >> 16);
    if (Bytes == 4) P[3] = Index == Image.Transparent ? 0 : 255;
}

// The rows of an interlaced image in the order its data gives them.
std::vector<int> RowOrder(int Height, bool Interlaced)
{
    std::vector<int> Rows;
    if (!Interlaced) {
        for (int Y = 0; Y < Height; ++Y)
            Rows.push_back(Y);
        return Rows;
    }
    const int Start[] = {0, 4, 2, 1}, Step[] = {8, 8, 4, 2};
    for (int Pass = 0; Pass < 4; ++Pass)
        for (int Y = Start[Pass]; Y < Height; Y += Step[Pass])
            Rows.push_back(Y);
    return Rows;
}

// Decodes the image's LZW data into Bitmap. Decoding stops at the image's last
// pixel or its end code; a stream that spends more codes than twice the
// pixels (clear codes produce none) is refused, so the work is bounded by the
// picture and not by the file.
void DecodePixels(TGifFile &File, const TGifImage &Image, TBitmap &Bitmap)
{
    int MinBits = 0;
    const GifByteType *Block = File.NextBlock(&MinBits);
    if (MinBits < 0 || MinBits > 11)
        throw EImageFormatError(QStringLiteral("the GIF data is damaged (bad code size)"));
    const std::vector<int> Rows = RowOrder(Image.Height, Image.Interlaced);
    // Rows past the picture's last one are never shown: decoding stops once
    // only they are left.
    int64_t Useful = 0;
    for (size_t I = 0; I < Rows.size(); ++I)
        if (Image.Top + Rows[I] < Bitmap.Height()) Useful = int64_t(I) + 1;
    const int64_t Pixels = int64_t(Image.Width) * Useful;
    const int64_t MaxCodes = 2 * Pixels + 16;
    const int Clear = 1 << MinBits, End = Clear + 1;
    std::vector<uint16_t> Prefix(4096), Suffix(4096), Stack;
    Stack.reserve(4096);
    int Bits = MinBits + 1, Next = Clear + 2, Old = -1, First = 0;
    uint32_t Accum = 0;
    int AccumBits = 0, InBlock = Block ? Block[0] : 0, BlockPos = 1;
    int64_t Done = 0, Codes = 0;
    const int Bytes = Bitmap.PixelFormat() == pf32bit ? 4 : 3;
    auto Put = [&](int Index) {
        const int Row = Done / Image.Width < int64_t(Rows.size()) ? Rows[Done / Image.Width] : -1;
        const int X = Image.Left + int(Done % Image.Width), Y = Image.Top + Row;
        ++Done;
        if (Row < 0 || X >= Bitmap.Width() || Y >= Bitmap.Height()) return;
        PutColor(Image, Index, Bitmap.ScanLine(Y) + Bytes * X, Bytes);
    };
    while (Done < Pixels && Block) {
        while (AccumBits < Bits) {
            if (BlockPos > InBlock) {
                Block = File.NextBlock();
                if (!Block) return; // the data ended early: the rest stays as filled
                InBlock = Block[0];
                BlockPos = 1;
                continue;
            }
            Accum |= uint32_t(Block[BlockPos++]) << AccumBits;
            AccumBits += 8;
        }
        int Code = int(Accum & ((1u << Bits) - 1));
        Accum >>= Bits;
        AccumBits -= Bits;
        if (++Codes > MaxCodes)
            throw EImageFormatError(QStringLiteral("the GIF data is damaged (too many codes)"));
        if (Code == Clear) {
            Bits = MinBits + 1;
            Next = Clear + 2;
            Old = -1;
            continue;
        }
        if (Code == End) return;
        if (Old < 0) {
            First = Code;
            Old = Code;
            Put(uint8_t(Code));
            continue;
        }
        const int In = Code;
        if (Code >= Next) {
            Stack.push_back(uint16_t(First));
            Code = Old;
        }
        while (Code > End) {
            if (Code >= Next || Stack.size() >= 4096)
                throw EImageFormatError(QStringLiteral("the GIF data is damaged (bad code)"));
            Stack.push_back(Suffix[size_t(Code)]);
            Code = Prefix[size_t(Code)];
        }
        First = Code & 0xFF;
        Stack.push_back(uint16_t(First));
        if (Next < 4096) {
            Prefix[size_t(Next)] = uint16_t(Old);
            Suffix[size_t(Next)] = uint16_t(First);
            if (++Next >= (1 << Bits) && Bits < 12) ++Bits;
        }
        Old = In;
        while (!Stack.empty() && Done < Pixels) {
            Put(Stack.back());
            Stack.pop_back();
        }
        Stack.clear();
    }
}

} // namespace

void ReadGifHeader(QIODevice &Device, int &Width, int &Height, bool *MayHaveAlpha)
{
    TGifFile File(Device);
    TGifImage Image;
    File.ReadToImage(Image);
    PictureSize(Image, Width, Height);
    if (MayHaveAlpha) *MayHaveAlpha = Image.Transparent >= 0;
}

void ReadGif(TBitmap &Bitmap, QIODevice &Device)
{
    TGifFile File(Device);
    TGifImage Image;
    File.ReadToImage(Image);
    int Width = 0, Height = 0;
    PictureSize(Image, Width, Height);
    // The image's own pixels are decoded even where they lie off the screen.
    if (Image.Width > 0 && Image.Height > 0) CheckImageSize(Image.Width, Image.Height);
    // A transparent colour makes the picture 32 bits with alpha, kept only
    // when some pixel is transparent.
    const int Bytes = Image.Transparent >= 0 ? 4 : 3;
    TBitmap Result(Width, Height, Bytes == 4 ? pf32bit : pf24bit);
    // An image smaller than its screen lies on the transparent colour, or
    // else the background colour; without either, on black.
    const bool Covers =
        Image.Left == 0 && Image.Top == 0 && Image.Width >= Width && Image.Height >= Height;
    const int Fill = Image.Transparent >= 0 ? Image.Transparent : Image.Background;
    if (!Covers && Fill >= 0) {
        for (int Y = 0; Y < Height; ++Y) {
            uint8_t *P = Result.ScanLine(Y);
            for (int X = 0; X < Width; ++X, P += Bytes)
                PutColor(Image, Fill, P, Bytes);
        }
    } else if (Bytes == 4) {
        // Pixels the data leaves out stay black, as in a picture without alpha.
        MakeOpaque(Result);
    }
    if (Image.Width > 0 && Image.Height > 0) DecodePixels(File, Image, Result);
    if (Bytes == 4 && !HasTransparency(Result)) Result.DropFourthByte();
    Bitmap.Swap(Result);
}
