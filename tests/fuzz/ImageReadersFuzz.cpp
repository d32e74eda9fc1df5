// libFuzzer target for the PNG, JPEG and GIF readers (libpng, libjpeg-turbo,
// giflib and our LZW decoding) on the program's own reading path. Besides
// surviving any input: a header read as valid keeps within the limits, and a
// picture that decodes has the size its header gave.
#include "platform/Bitmap.h"
#include "platform/GifReader.h"
#include "platform/ImageLimits.h"
#include "platform/JpegCodec.h"
#include "platform/PngCodec.h"

#include <QBuffer>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using THeaderFn = std::function<void(QIODevice &, int &, int &, bool *)>;
using TReadFn = std::function<void(TBitmap &, QIODevice &)>;

void Check(const QByteArray &Bytes, const THeaderFn &Header, const TReadFn &Read, const char *Name)
{
    int Width = 0, Height = 0;
    bool MayHaveAlpha = false;
    try {
        QBuffer Buffer(const_cast<QByteArray *>(&Bytes));
        Buffer.open(QIODevice::ReadOnly);
        Header(Buffer, Width, Height, &MayHaveAlpha);
    } catch (const EImageFormatError &) {
        return; // refused with a reason: what a bad file should get
    }
    if (Width <= 0 || Height <= 0 || Width > MaxImageSide || Height > MaxImageSide ||
        qint64(Width) * Height > MaxImagePixels) {
        std::fprintf(stderr, "%s: header %d x %d beyond the limits\n", Name, Width, Height);
        std::abort();
    }
    // Large pictures are legitimate but would only slow the run down.
    if (qint64(Width) * Height > (1 << 20)) return;
    TBitmap Bitmap;
    try {
        QBuffer Buffer(const_cast<QByteArray *>(&Bytes));
        Buffer.open(QIODevice::ReadOnly);
        Read(Bitmap, Buffer);
    } catch (const EImageFormatError &) {
        return;
    }
    if (Bitmap.Width() != Width || Bitmap.Height() != Height) {
        std::fprintf(stderr, "%s: header %d x %d, picture %d x %d\n", Name, Width, Height,
                     Bitmap.Width(), Bitmap.Height());
        std::abort();
    }
    // Transparency only where the header allows it.
    if (Bitmap.PixelFormat() == pf32bit && !MayHaveAlpha) {
        std::fprintf(stderr, "%s: alpha the header did not announce\n", Name);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QByteArray Bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(Data), qsizetype(Size));
    Check(
        Bytes, ReadPngHeader, [](TBitmap &B, QIODevice &D) { ReadPng(B, D); }, "PNG");
    Check(
        Bytes, [](QIODevice &D, int &W, int &H, bool *) { ReadJpegHeader(D, W, H); },
        [](TBitmap &B, QIODevice &D) { ReadJpeg(B, D); }, "JPEG");
    Check(Bytes, ReadGifHeader, ReadGif, "GIF");
    return 0;
}
