// libFuzzer target for what runs before Qt's JPEG, GIF and PNG readers: the
// completeness checks with the JPEG scan count, and the header reading that
// applies the size limits before any pixel is decoded. Besides surviving any
// input: a stream found complete stays complete whatever follows it, since
// each check stops at the end it found; a header read as valid keeps within
// the limits.
#include "platform/ImageError.h"
#include "platform/ImageFiles.h"
#include "platform/ImageLimits.h"
#include "platform/StreamChecks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

void CheckPrefix(const std::function<bool(const QByteArray &)> &Check, const QByteArray &Data,
                 const char *Name)
{
    const bool Whole = Check(Data);
    if (!Data.isEmpty() && Check(Data.left(Data.size() - 1)) && !Whole) {
        std::fprintf(stderr, "%s: complete without the last byte, incomplete with it\n", Name);
        std::abort();
    }
}

// The header of Data read as a file of each Qt-decoded type.
void CheckHeaders(const QByteArray &Data)
{
    static QTemporaryDir Dir;
    const QString Name = Dir.filePath(QStringLiteral("input"));
    {
        QFile F(Name);
        if (!F.open(QIODevice::WriteOnly) || F.write(Data) != Data.size()) std::abort();
    }
    for (TImageFileType Type : {TImageFileType::Gif, TImageFileType::Jpeg, TImageFileType::Png}) {
        try {
            const TImageHeader H = ReadImageFileHeader(Name, Type);
            if (H.Width < 0 || H.Height < 0 || H.Width > MaxImageSide || H.Height > MaxImageSide) {
                std::fprintf(stderr, "header %d x %d beyond the limits\n", H.Width, H.Height);
                std::abort();
            }
        } catch (const EImageFileError &) {
            // refused with a reason: what a bad file should get
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // Raw data, no terminating zero: a read past the end is a sanitizer report.
    const QByteArray Bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(Data), qsizetype(Size));
    CheckPrefix([](const QByteArray &B) { return JpegIsComplete(B); }, Bytes, "JpegIsComplete");
    int Scans = -1;
    JpegIsComplete(Bytes, &Scans);
    if (Scans < 0) {
        std::fprintf(stderr, "JpegIsComplete: negative scan count\n");
        std::abort();
    }
    CheckPrefix(GifFirstImageIsComplete, Bytes, "GifFirstImageIsComplete");
    CheckHeaders(Bytes);
    return 0;
}
