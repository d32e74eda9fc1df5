// Peak memory of reading and saving a picture at the size limit (8192 x 4096,
// 24 bits) in each file format (PeakMemory.h), as what the step took beyond
// what the process held already:
//   PeakMiB     the step's peak,
//   PictureMiB  the bitmap the picture is held in (read) or saved from (write),
//   OverMiB     PeakMiB minus PictureMiB.
#include "bench/PeakMemory.h"
#include "platform/Bitmap.h"
#include "platform/ImageFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Width = 8192, Height = 4096;

// A picture with detail everywhere, so that no format compresses it to nothing.
void FillPicture(TBitmap &Bmp, bool FewColors)
{
    uint32_t Seed = 12345;
    for (int Y = 0; Y < Bmp.Height(); ++Y) {
        uint8_t *L = Bmp.ScanLine(Y);
        for (int X = 0; X < Bmp.Width(); ++X) {
            Seed = Seed * 1664525u + 1013904223u;
            const int Noise = int(Seed >> 28);
            L[3 * X] = uint8_t((X >> 5) + Noise);
            L[3 * X + 1] = uint8_t((Y >> 4) + Noise);
            L[3 * X + 2] = uint8_t(((X + Y) >> 6) ^ Noise);
            if (FewColors)
                for (int C = 0; C < 3; ++C)
                    L[3 * X + C] &= 0xE0;
        }
    }
}

struct TCase
{
    const char *Name;
    bool FewColors;
};

const TCase Cases[] = {
    {"x.bmp", false}, {"x.png", false}, {"x.jpg", false}, {"x.gif", false}, {"x256.gif", true}};

QTemporaryDir &Dir()
{
    static QTemporaryDir D;
    return D;
}

// The picture of a case, written once.
QString PictureFile(const TCase &C)
{
    const QString Name = Dir().filePath(QString::fromLatin1(C.Name));
    if (!QFile::exists(Name)) {
        TBitmap Bmp(Width, Height, pf24bit);
        FillPicture(Bmp, C.FewColors);
        WriteImageFile(Bmp, Name, ImageFileTypeOf(Name));
    }
    return Name;
}

void Report(benchmark::State &State, long Before, double PictureMiB)
{
    const double Peak = PeakMiBSince(Before);
    State.counters["PeakMiB"] = Peak;
    State.counters["PictureMiB"] = PictureMiB;
    State.counters["OverMiB"] = Peak - PictureMiB;
}

void BM_ReadPeak(benchmark::State &State)
{
    const TCase &C = Cases[State.range(0)];
    State.SetLabel(C.Name);
    const QString Name = PictureFile(C);
    const TImageFileType Type = ImageFileTypeOf(Name);
    for (auto _ : State) {
        const long Before = ResetPeak();
        TBitmap Bmp;
        ReadImageFile(Bmp, Name, Type);
        Report(State, Before, double(Bmp.BytesPerLine()) * Bmp.Height() / (1 << 20));
    }
}

void BM_WritePeak(benchmark::State &State)
{
    const TCase &C = Cases[State.range(0)];
    State.SetLabel(C.Name);
    TBitmap Bmp(Width, Height, pf24bit);
    FillPicture(Bmp, C.FewColors);
    const QString Name = Dir().filePath(QStringLiteral("out-") + QString::fromLatin1(C.Name));
    for (auto _ : State) {
        const long Before = ResetPeak();
        WriteImageFile(Bmp, Name, ImageFileTypeOf(Name));
        Report(State, Before, 0);
    }
}

BENCHMARK(BM_ReadPeak)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePeak)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
