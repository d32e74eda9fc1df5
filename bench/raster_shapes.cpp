// The cost of one pixel event of a stroke on a 256 x 256 image, hard-edged and
// smooth, and of the fill tool over the whole image.
#include "raster/VXGraphics.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int Side = 256;

void Prepare(TBitmap &Bmp)
{
    Bmp.SetPixelFormat(pf24bit);
    Bmp.SetSize(Side, Side);
    for (int Y = 0; Y < Side; ++Y)
        for (int X = 0; X < Side; ++X)
            Bmp.SetPixel(X, Y, RGB(X, Y, 128));
}

// One move of the brush (pen 5, round) by a pixel, as during a drag; with a
// gradient when the argument is 0..7, none for -1.
void BM_SmoothBrushEvent(benchmark::State &State)
{
    TBitmap Bmp;
    Prepare(Bmp);
    std::unique_ptr<TBitmap> Bak, Ref;
    const int Gradient = int(State.range(0));
    int I = 0;
    for (auto _ : State) {
        const int X = 60 + I % 100;
        DrawShapeSmooth(Bmp, Bak, Ref, X, 128, X + 1, 129, clBlack, clRed, clWhite, clBlue, bsSolid,
                        psSolid, TFont(), QString(), Gradient, 5, toolBrush, 3, true, false);
        ++I;
    }
}
BENCHMARK(BM_SmoothBrushEvent)->Arg(-1)->Arg(0)->Unit(benchmark::kMillisecond);

// One move of a smooth filled ellipse drag over most of the image, with a gradient.
void BM_SmoothEllipseEvent(benchmark::State &State)
{
    TBitmap Org, Bmp;
    Prepare(Org);
    std::unique_ptr<TBitmap> Bak, Ref;
    for (auto _ : State) {
        CopyBitmap(Bmp, Org);
        DrawShapeSmooth(Bmp, Bak, Ref, 10, 10, 240, 230, clBlack, clRed, clWhite, clBlue, bsSolid,
                        psSolid, TFont(), QString(), int(State.range(0)), 3, toolEllipse, 3, true,
                        false);
    }
}
BENCHMARK(BM_SmoothEllipseEvent)->Arg(-1)->Arg(4)->Unit(benchmark::kMillisecond);

// One move of a smooth line drag from corner to corner, with a gradient.
void BM_SmoothLineEvent(benchmark::State &State)
{
    TBitmap Org, Bmp;
    Prepare(Org);
    std::unique_ptr<TBitmap> Bak, Ref;
    for (auto _ : State) {
        CopyBitmap(Bmp, Org);
        DrawShapeSmooth(Bmp, Bak, Ref, 2, 3, 250, 240, clBlack, clRed, clWhite, clBlue, bsSolid,
                        psSolid, TFont(), QString(), int(State.range(0)), 5, toolLine, 3, true,
                        false);
    }
}
BENCHMARK(BM_SmoothLineEvent)->Arg(-1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_HardBrushEvent(benchmark::State &State)
{
    TBitmap Bmp;
    Prepare(Bmp);
    std::unique_ptr<TBitmap> Ref;
    const int Gradient = int(State.range(0));
    int I = 0;
    for (auto _ : State) {
        const int X = 60 + I % 100;
        DrawShape(Bmp, Ref, X, 128, X + 1, 129, clBlack, clRed, clWhite, clBlue, bsSolid, psSolid,
                  TFont(), QString(), Gradient, 5, toolBrush, 3, true, false);
        ++I;
    }
}
BENCHMARK(BM_HardBrushEvent)->Arg(-1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The fill tool on a uniform image: every pixel is in the region. The working
// copy is refreshed from the image first, as the editor does on each press.
void BM_FloodFillWhole(benchmark::State &State)
{
    TBitmap Org, Tmp;
    Org.SetSize(Side, Side);
    Org.Canvas()->Brush.Color = clWhite;
    Org.Canvas()->FillRect(Rect(0, 0, Side, Side));
    for (auto _ : State) {
        CopyBitmap(Tmp, Org);
        FloodFillArea(Org, Tmp, 100, 100, clRed, clBlue, int(State.range(0)));
    }
}
BENCHMARK(BM_FloodFillWhole)
    ->Arg(-1)
    ->Arg(2)
    ->Arg(0)
    ->Arg(5)
    ->Arg(7)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
