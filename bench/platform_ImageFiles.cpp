// Load and save times of a 256 x 256 image in each file format. Saves include
// the sync to disk that makes a save safe.
#include "platform/Bitmap.h"
#include "platform/ImageFiles.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A smooth picture with some detail: many colours, or at most 256.
void FillPicture(TBitmap &Bmp, bool Palette)
{
    for (int Y = 0; Y < Bmp.Height(); ++Y)
        for (int X = 0; X < Bmp.Width(); ++X) {
            int R = X, G = Y, B = (X * Y) & 0xFF;
            if (Palette) R &= 0xE0, G &= 0xE0, B &= 0xC0;
            Bmp.SetPixel(X, Y, RGB(R, G, B));
        }
}

struct TFormat
{
    const char *Name;
    TPixelFormat Format;
    bool Palette;
};

const TFormat Formats[] = {
    {"x.bmp", pf24bit, false}, {"x32.bmp", pf32bit, false}, {"x.png", pf24bit, false},
    {"x.jpg", pf24bit, false}, {"x.gif", pf24bit, false},   {"x256.gif", pf24bit, true},
};

void BM_Save(benchmark::State &State)
{
    const TFormat &F = Formats[State.range(0)];
    State.SetLabel(F.Name);
    QTemporaryDir Dir;
    TBitmap Bmp(256, 256, F.Format);
    FillPicture(Bmp, F.Palette);
    QString Name = Dir.filePath(F.Name);
    for (auto _ : State)
        WriteImageFile(Bmp, Name, ImageFileTypeOf(Name));
}

void BM_Load(benchmark::State &State)
{
    const TFormat &F = Formats[State.range(0)];
    State.SetLabel(F.Name);
    QTemporaryDir Dir;
    TBitmap Bmp(256, 256, F.Format);
    FillPicture(Bmp, F.Palette);
    QString Name = Dir.filePath(F.Name);
    WriteImageFile(Bmp, Name, ImageFileTypeOf(Name));
    TBitmap Back;
    for (auto _ : State)
        ReadImageFile(Back, Name, ImageFileTypeOf(Name));
}

BENCHMARK(BM_Save)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace

// Every format is read and written by the program's own codecs: no Qt
// application is needed.
BENCHMARK_MAIN();
