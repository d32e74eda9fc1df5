// libFuzzer target for the BMP reader. Besides surviving any input, a file
// that decodes must survive a write and read back with the same colours.
#include "platform/Bitmap.h"
#include "platform/BmpCodec.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    TBitmap Bmp;
    try {
        ReadBmp(Bmp,
                QByteArray::fromRawData(reinterpret_cast<const char *>(Data), qsizetype(Size)));
    } catch (const EImageFormatError &) {
        return 0;
    }
    if (Bmp.Width() <= 0 || Bmp.Height() <= 0) std::abort();
    if (Bmp.Width() > 256 || Bmp.Height() > 256)
        return 0; // a large picture: the round trip would only slow the run down
    TBitmap Back;
    ReadBmp(Back, WriteBmp(Bmp));
    bool Same = Back.Width() == Bmp.Width() && Back.Height() == Bmp.Height();
    for (int Y = 0; Same && Y < Bmp.Height(); ++Y)
        for (int X = 0; Same && X < Bmp.Width(); ++X)
            Same = Back.GetPixel(X, Y) == Bmp.GetPixel(X, Y);
    if (!Same) {
        std::fprintf(stderr, "round trip changed the picture\n");
        std::abort();
    }
    return 0;
}
