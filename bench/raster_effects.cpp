// Every effect, transform and the custom filter on 256 x 256 images of 24 and
// 32 bits. --kernel-level=N runs the vector kernels up to a level (2: all the
// processor has, the default; 1: AVX2 at most; 0: none), so that figures can be
// compared with machines that lack the wider ones.
#include "raster/VXCustomFilter.h"
#include "raster/VXFilter.h"
#include "raster/VXKernels.h"
#include "raster/VXTransform.h"
#include "raster/VXVignette.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>

namespace {

TBitmap &Image(int Bits)
{
    static TBitmap *Images[2] = {nullptr, nullptr};
    TBitmap *&B = Images[Bits == 32];
    if (!B) {
        B = new TBitmap(256, 256, Bits == 32 ? pf32bit : pf24bit);
        std::mt19937 Gen(1);
        for (int Y = 0; Y < 256; ++Y)
            for (int i = 0; i < B->BytesPerLine(); ++i)
                B->ScanLine(Y)[i] = uint8_t(Gen());
    }
    return *B;
}

void Run(benchmark::State &State,
         const std::function<std::unique_ptr<TBitmap>(const TBitmap &)> &Fn)
{
    const TBitmap &Src = Image(int(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(Fn(Src));
}

TFilter Box5()
{
    TFilter F(5, std::vector<int>(5, 1));
    F[2][2] = -3;
    return F;
}

#define EFFECT(Name, Expr)                                                                         \
    void BM_##Name(benchmark::State &State)                                                        \
    {                                                                                              \
        Run(State, [](const TBitmap &S) { return Expr; });                                         \
    }                                                                                              \
    BENCHMARK(BM_##Name)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond)

EFFECT(Mean, MeanFilter(S));
EFFECT(Gaussian, GaussianFilter(S));
EFFECT(Sharpening, SharpeningFilter(S));
EFFECT(Embossing, EmbossingFilter(S));
EFFECT(EdgeDetection, EdgeDetectionFilter(S));
EFFECT(Brightness, BrighteningDarkeningFilter(S, 0.6L));
EFFECT(Contrast, ContrastFilter(S, 1.4L));
EFFECT(Block3, BlockFilter(S, 3));
EFFECT(Saturation, ColorSaturationFilter(S, 37));
EFFECT(Invert, InvertFilter(S));
EFFECT(Grayscale, GrayscaleFilter(S));
EFFECT(Monochrome, MonochromeFilter(S));
EFFECT(SplitBlur, SplitBlurFilter(S, 7));
EFFECT(ColorNoise, ColorNoiseFilter(S, 80));
EFFECT(Colorize, ColorizeFilter(S, RGB(200, 100, 50)));
EFFECT(Disabled, DisabledFilter(S));
EFFECT(Vignette, VignetteFilter(S, RGB(0, 0, 0), 50));
EFFECT(Custom3x3, ApplyCustomFilter(S, TFilter(3, std::vector<int>{1, 2, 1}), 16, 0));
EFFECT(Custom5x5, ApplyCustomFilter(S, Box5(), 21, 0.5L));
// A scale where single precision misses the rounding: the table is looked up.
EFFECT(Custom3x3Table, ApplyCustomFilter(S, TFilter(3, std::vector<int>{1, 2, 1}), 0.3L, -20.5L));
EFFECT(RotateLeft, RotateQuarter(S, -1));
EFFECT(RotateRight, RotateQuarter(S, 1));
EFFECT(MirrorHorz, MirrorImage(S, true, false));
EFFECT(MirrorVert, MirrorImage(S, false, true));
EFFECT(ShiftRight, ShiftImage(S, 1, true));
EFFECT(ShiftUp, ShiftImage(S, -1, false));
EFFECT(RotateAngle, RotateAngle(S, 128, 128, 30));
EFFECT(RotateAngleSmooth, RotateAngleSmooth(S, 128, 128, 30));
EFFECT(RotateAngle45, RotateAngle(S, 128, 128, 45));
EFFECT(RotateAngleSmooth45, RotateAngleSmooth(S, 128, 128, 45));

void BM_ResizeCanvas(benchmark::State &State)
{
    const TBitmap &Src = Image(int(State.range(0)));
    TBitmap B;
    for (auto _ : State) {
        B.Assign(Src);
        ResizeCanvas(B, 200, 240, RGB(1, 2, 3), 8);
    }
}
BENCHMARK(BM_ResizeCanvas)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Our own option is taken out before Google Benchmark sees the rest.
    int Kept = 1;
    for (int I = 1; I < argc; ++I) {
        if (std::strncmp(argv[I], "--kernel-level=", 15) == 0) {
            const char *Value = argv[I] + 15;
            if (std::strlen(Value) != 1 || Value[0] < '0' || Value[0] > '2') {
                std::fprintf(stderr, "--kernel-level: 0 (baseline), 1 (AVX2) or 2 (all)\n");
                return 2;
            }
            VXKernels::Level = Value[0] - '0';
        } else {
            argv[Kept++] = argv[I];
        }
    }
    argc = Kept;
    benchmark::AddCustomContext("kernel_level", std::to_string(VXKernels::Level));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
