// Peak memory of reading and saving a picture at the size limit (8192 x 4096,
// 24 bits) in each file format. The kernel's high-water mark of this process
// is reset before each step (/proc/self/clear_refs), so a counter is what the
// step took beyond what the process held already:
//   PeakMiB     the step's peak,
//   PictureMiB  the bitmap the picture is held in (read) or saved from (write),
//   DecodedMiB  the decoder's own picture (Qt gives 4 bytes a pixel) when larger,
//   OverMiB     PeakMiB minus the larger of PictureMiB and DecodedMiB.
#include "platform/Bitmap.h"
#include "platform/ImageFiles.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>
#include <string>

namespace {

constexpr int Width = 8192, Height = 4096;

// Resident and peak resident memory of this process, in KiB.
long StatusKb(const char *Field)
{
    std::ifstream Status("/proc/self/status");
    std::string Line;
    const std::string Key = std::string(Field) + ":";
    while (std::getline(Status, Line))
        if (Line.compare(0, Key.size(), Key) == 0) return std::stol(Line.substr(Key.size()));
    return 0;
}

// Starts a measurement: freed memory goes back to the system and the
// high-water mark is brought down to what is resident now.
long ResetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusKb("VmRSS");
}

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

void Report(benchmark::State &State, long Before, double PictureMiB, double DecodedMiB)
{
    const double Peak = double(StatusKb("VmHWM") - Before) / 1024;
    State.counters["PeakMiB"] = Peak;
    State.counters["PictureMiB"] = PictureMiB;
    State.counters["DecodedMiB"] = DecodedMiB;
    State.counters["OverMiB"] = Peak - std::max(PictureMiB, DecodedMiB);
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
        const double Picture = double(Bmp.BytesPerLine()) * Bmp.Height() / (1 << 20);
        const double Decoded =
            Type == TImageFileType::Bmp ? 0 : double(Width) * Height * 4 / (1 << 20);
        Report(State, Before, Picture, Decoded);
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
        Report(State, Before, 0, 0);
    }
}

BENCHMARK(BM_ReadPeak)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePeak)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv); // Qt's image plug-ins need an application
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
