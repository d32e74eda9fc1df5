// Files made to cost far more than the picture they hold (tests/platform/
// HostileFiles.h), read through ReadImageFile: the time per file and, from the
// kernel's high-water mark (PeakMemory.h), the peak memory beyond what the
// process held before (PeakMiB) next to the picture read (PictureMiB, 0 when
// refused). The label says whether the file was read or refused, and why.
#include "bench/PeakMemory.h"
#include "tests/platform/HostileFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>

using namespace HostileFiles;

namespace {

struct TCase
{
    const char *Name;
    std::function<QByteArray(const QString &Scratch)> Make;
};

TBitmap &Picture()
{
    static TBitmap P;
    if (P.Empty()) SmallPicture(P);
    return P;
}

const TCase Cases[] = {
    {"text.png", [](const QString &S) { return PngWithText(Picture(), S + ".png", 4); }},
    {"16bit-alpha.png",
     [](const QString &) {
         return Png16(6000, 4000, true, QByteArray("\x12\x34\xAB\xCD\xFE\xDC\xFF\xFF", 8));
     }},
    {"trailing-codes.gif",
     [](const QString &) { return GifWithTrailingCodes(PlainGif(Picture()), 1 << 20); }},
    {"clear-codes.gif",
     [](const QString &) { return GifOfClearCodes(PlainGif(Picture()), 1 << 20); }},
    {"comments-850k.jpg",
     [](const QString &) { return JpegWithComments(MakeJpeg(16, 16, JCS_RGB, 3, false), 13); }},
    {"comments-1.7M.jpg",
     [](const QString &) { return JpegWithComments(MakeJpeg(16, 16, JCS_RGB, 3, false), 26); }},
    {"cmyk-progressive.jpg",
     [](const QString &) {
         return JpegClaiming(MakeJpeg(16, 16, JCS_CMYK, 4, true, 10), 8000, 4000);
     }},
    // Accepted files that cost most: the largest picture, and scans up to the limit.
    {"max-pixels.png",
     [](const QString &) {
         return Png16(8192, 4096, false, QByteArray("\x12\x34\xAB\xCD\xFE\xDC", 6));
     }},
    {"max-pixels-interlaced.png", [](const QString &) { return InterlacedPng(8192, 4096); }},
    {"progressive-10-scans.jpg", [](const QString &) { return JpegOfManyScans(2048, 2048, 3); }},
    {"progressive-100-scans.jpg", [](const QString &) { return JpegOfManyScans(2048, 2048, 33); }},
};

void BM_ReadHostile(benchmark::State &State)
{
    const TCase &C = Cases[State.range(0)];
    QTemporaryDir Dir;
    const QString Name = Dir.filePath(QString::fromLatin1(C.Name));
    {
        const QByteArray Data = C.Make(Dir.filePath(QStringLiteral("scratch")));
        QFile F(Name);
        if (!F.open(QIODevice::WriteOnly) || F.write(Data) != Data.size()) {
            State.SkipWithError("cannot write the file");
            return;
        }
        State.counters["FileKiB"] = double(Data.size()) / 1024;
    }
    std::string Outcome;
    double PeakMiB = 0, PictureMiB = 0;
    for (auto _ : State) {
        const long Before = ResetPeak();
        TBitmap Bmp;
        try {
            ReadImageFile(Bmp, Name, ImageFileTypeOf(Name));
            Outcome = "read " + std::to_string(Bmp.Width()) + "x" + std::to_string(Bmp.Height());
        } catch (const EImageFileError &E) {
            Outcome = "refused: " + E.Reason().toStdString();
        }
        PeakMiB = PeakMiBSince(Before);
        PictureMiB = double(Bmp.BytesPerLine()) * Bmp.Height() / (1 << 20);
    }
    State.SetLabel(std::string(C.Name) + ": " + Outcome);
    State.counters["PeakMiB"] = PeakMiB;
    State.counters["PictureMiB"] = PictureMiB;
}
BENCHMARK(BM_ReadHostile)
    ->DenseRange(0, int(std::size(Cases)) - 1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
