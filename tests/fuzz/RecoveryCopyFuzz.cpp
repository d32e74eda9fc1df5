// libFuzzer target for the recovery copy reader. A copy that reads must come
// back the same after a write and a read: names, mark, time and every byte of
// its pages.
#include "document/VXRecovery.h"

#include "platform/ImageError.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool Same(const TRecoveryCopy &A, const TRecoveryCopy &B)
{
    if (A.FileName != B.FileName || A.FileType != B.FileType || A.Changed != B.Changed ||
        A.Saved != B.Saved || A.Pages.size() != B.Pages.size())
        return false;
    for (size_t P = 0; P < A.Pages.size(); ++P) {
        const TBitmap &X = A.Pages[P].Bitmap, &Y = B.Pages[P].Bitmap;
        if (X.Width() != Y.Width() || X.Height() != Y.Height() ||
            X.PixelFormat() != Y.PixelFormat())
            return false;
        const size_t Bytes = size_t(X.Width()) * (X.PixelFormat() == pf32bit ? 4 : 3);
        for (int Row = 0; Row < X.Height(); ++Row)
            if (std::memcmp(X.ScanLine(Row), Y.ScanLine(Row), Bytes) != 0) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    TRecoveryCopy Copy;
    try {
        DecodeRecoveryCopy(
            QByteArray::fromRawData(reinterpret_cast<const char *>(Data), qsizetype(Size)), Copy);
    } catch (const EImageFormatError &) {
        return 0;
    }
    TRecoveryCopy Back;
    DecodeRecoveryCopy(EncodeRecoveryCopy(Copy), Back);
    if (!Same(Copy, Back)) {
        std::fprintf(stderr, "a recovery copy changed in a write and read back\n");
        std::abort();
    }
    return 0;
}
