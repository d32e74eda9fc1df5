#include "platform/GifWriter.h"

#include "platform/Bitmap.h"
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

} // namespace

void WriteGif(const TBitmap &Bitmap, QIODevice &Device)
{
    if (Bitmap.Empty()) throw EImageFormatError(QStringLiteral("the image is empty"));
    const int W = Bitmap.Width(), H = Bitmap.Height();
    if (W > 65535 || H > 65535)
        throw EImageFormatError(QStringLiteral("the image is too large for a GIF"));
    // A first pass over the rows finds the colours; the indices are made row
    // by row as the lines are written.
    TExactPalette Exact;
    TReducedPalette Reduced;
    const bool IsExact = ExactPalette(Bitmap, Exact);
    if (!IsExact) Reduced = ReducePalette(Bitmap);
    const std::vector<uint32_t> &Palette = IsExact ? Exact.Colors() : Reduced.Colors;

    std::vector<GifColorType> Colors;
    for (uint32_t C : Palette)
        Colors.push_back({GifByteType(C >> 16), GifByteType(C >> 8), GifByteType(C)});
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
    EGifSetGifVersion(File, false);
    Check(EGifPutScreenDesc(File, W, H, Bits, 0, Map.get()));
    Check(EGifPutImageDesc(File, 0, 0, W, H, false, nullptr));
    std::vector<uint32_t> Row(size_t(W), 0);
    std::vector<GifByteType> Line(size_t(W), 0);
    for (int Y = 0; Y < H; ++Y) {
        RowColors(Bitmap, Y, Row.data());
        if (IsExact) {
            // Neighbours often share a colour.
            uint32_t Last = ~Row[0];
            GifByteType Index = 0;
            for (int X = 0; X < W; ++X) {
                if (Row[X] != Last) {
                    Last = Row[X];
                    Index = GifByteType(Exact.Add(Last));
                }
                Line[X] = Index;
            }
        } else {
            for (int X = 0; X < W; ++X)
                Line[X] = Reduced.Index[ReducedKey(Row[X])];
        }
        Check(EGifPutLine(File, Line.data(), W));
    }
    Close(true);
}
