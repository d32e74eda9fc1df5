// libFuzzer target for the completeness checks that run before Qt's JPEG and
// GIF readers. Besides surviving any input: a stream found complete stays
// complete whatever follows it, since each check stops at the end it found.
#include "platform/StreamChecks.h"

#include <cstdio>
#include <cstdlib>

namespace {

void CheckPrefix(bool (*Check)(const QByteArray &), const QByteArray &Data, const char *Name)
{
    const bool Whole = Check(Data);
    if (!Data.isEmpty() && Check(Data.left(Data.size() - 1)) && !Whole) {
        std::fprintf(stderr, "%s: complete without the last byte, incomplete with it\n", Name);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // Raw data, no terminating zero: a read past the end is a sanitizer report.
    const QByteArray Bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(Data), qsizetype(Size));
    CheckPrefix(JpegIsComplete, Bytes, "JpegIsComplete");
    CheckPrefix(GifFirstImageIsComplete, Bytes, "GifFirstImageIsComplete");
    return 0;
}
