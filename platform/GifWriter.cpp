#include "platform/GifWriter.h"

#include "platform/Bitmap.h"
#include "platform/BitmapAlpha.h"
#include "platform/GifPalette.h"

#include <QIODevice>
#include <gif_lib.h>

#include <memory>
#include <vector>

namespace {

int WriteToDevice(GifFileType *File, const GifByteType *Data, int Length)
{
    auto *Device = static_cast<QIODevice *>(File->UserData);
    return Device->write(reinterpret_cast<const char *>(Data), Length) == Length ? Length : 0;
}

[[noreturn]] void Fail(int Error)
{
    const char *Text = GifErrorString(Error);
    throw EImageFormatError(QStringLiteral("GIF encoding failed: %1")
                                .arg(Text ? QString::fromUtf8(Text) : QString::number(Error)));
}

struct TMapDeleter
{
    void operator()(ColorMapObject *M) const { GifFreeMapObject(M); }
};

// The colours of the picture, indexed: exact up to 256 colours, or with
// Reserve one index kept free, below that; reduced by median cut beyond.
class TGifColors
{
public:
    TGifColors(const TBitmap &Bitmap, bool Reserve)
    {
        FExact = ExactPalette(Bitmap, FExactPalette) &&
                 FExactPalette.Colors().size() < (Reserve ? 256u : 257u);
        if (!FExact) FReduced = ReducePalette(Bitmap, Reserve ? 255 : 256);
    }
    const std::vector<uint32_t> &Colors() const
    {
        return FExact ? FExactPalette.Colors() : FReduced.Colors;
    }
    // The indices of Row's colours into Line.
    void Index(const uint32_t *Row, GifByteType *Line, int W)
    {
        if (!FExact) {
            for (int X = 0; X < W; ++X)
                Line[X] = FReduced.Index[ReducedKey(Row[X])];
            return;
        }
        // Neighbours often share a colour.
        uint32_t Last = ~Row[0];
        GifByteType Index = 0;
        for (int X = 0; X < W; ++X) {
            if (Row[X] != Last) {
                Last = Row[X];
                Index = GifByteType(FExactPalette.Add(Last));
            }
            Line[X] = Index;
        }
    }

private:
    bool FExact = false;
    TExactPalette FExactPalette;
    TReducedPalette FReduced;
};

// Bitmap's pixels with alpha below 128 are the transparent ones; the copy
// gives them their visible neighbours' colours, so that they bring no colour
// of their own into the palette.
std::unique_ptr<TBitmap> VisibleColors(const TBitmap &Bitmap)
{
    auto Visible = std::make_unique<TBitmap>();
    Visible->Assign(Bitmap);
    for (int Y = 0; Y < Visible->Height(); ++Y) {
        uint8_t *P = Visible->ScanLine(Y);
        for (int X = 0; X < Visible->Width(); ++X)
            P[4 * X + 3] = P[4 * X + 3] < 128 ? 0 : 255;
    }
    FillHiddenColors(*Visible);
    return Visible;
}

} // namespace

void WriteGif(const TBitmap &Bitmap, QIODevice &Device)
{
    if (Bitmap.Empty()) throw EImageFormatError(QStringLiteral("the image is empty"));
    const int W = Bitmap.Width(), H = Bitmap.Height();
    if (W > 65535 || H > 65535)
        throw EImageFormatError(QStringLiteral("the image is too large for a GIF"));
    // Transparency takes one index of its own, after the colours.
    const bool Alpha = HasTransparency(Bitmap);
    const std::unique_ptr<TBitmap> Visible = Alpha ? VisibleColors(Bitmap) : nullptr;
    const TBitmap &Source = Alpha ? *Visible : Bitmap;
    // A first pass over the rows finds the colours; the indices are made row
    // by row as the lines are written.
    TGifColors Palette(Source, Alpha);
    const int Transparent = int(Palette.Colors().size());

    std::vector<GifColorType> Colors;
    for (uint32_t C : Palette.Colors())
        Colors.push_back({GifByteType(C >> 16), GifByteType(C >> 8), GifByteType(C)});
    if (Alpha) Colors.push_back({0, 0, 0});
    // giflib wants a power of two of at least two entries.
    int Bits = std::max(1, GifBitSize(int(Colors.size())));
    Colors.resize(size_t(1) << Bits, GifColorType{0, 0, 0});
    std::unique_ptr<ColorMapObject, TMapDeleter> Map(
        GifMakeMapObject(int(Colors.size()), Colors.data()));
    if (!Map) Fail(E_GIF_ERR_NOT_ENOUGH_MEM);

    int Error = 0;
    GifFileType *File = EGifOpen(&Device, WriteToDevice, &Error);
    if (!File) Fail(Error);
    auto Close = [&](bool Throw) {
        int CloseError = 0;
        if (EGifCloseFile(File, &CloseError) == GIF_ERROR && Throw) Fail(CloseError);
    };
    auto Check = [&](int Result) {
        if (Result != GIF_ERROR) return;
        Error = File->Error;
        Close(false);
        Fail(Error);
    };
    // A transparent colour needs a graphic control block, which needs GIF89a.
    EGifSetGifVersion(File, Alpha);
    Check(EGifPutScreenDesc(File, W, H, Bits, 0, Map.get()));
    if (Alpha) {
        const GifByteType Control[4] = {1, 0, 0, GifByteType(Transparent)};
        Check(EGifPutExtension(File, GRAPHICS_EXT_FUNC_CODE, 4, Control));
    }
    Check(EGifPutImageDesc(File, 0, 0, W, H, false, nullptr));
    std::vector<uint32_t> Row(size_t(W), 0);
    std::vector<GifByteType> Line(size_t(W), 0);
    for (int Y = 0; Y < H; ++Y) {
        RowColors(Source, Y, Row.data());
        Palette.Index(Row.data(), Line.data(), W);
        if (Alpha) {
            const uint8_t *P = Bitmap.ScanLine(Y);
            for (int X = 0; X < W; ++X)
                if (P[4 * X + 3] < 128) Line[X] = GifByteType(Transparent);
        }
        Check(EGifPutLine(File, Line.data(), W));
    }
    Close(true);
}
