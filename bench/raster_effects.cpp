// Every effect, transform and the custom filter on 256 x 256 images of 24 and
// 32 bits. --kernel-level=N runs the vector kernels up to a level (2: all the
// processor has, the default; 1: AVX2 at most; 0: the baseline), so that figures can be
// compared with machines that lack the wider ones. Where OpenCV is installed,
// its nearest equivalents run beside them in the same program (Peer_*), so the
// two are measured under the same load.
#include "raster/VXCustomFilter.h"
#include "raster/VXFilter.h"
#include "raster/VXKernels.h"
#include "raster/VXTransform.h"
#include "raster/VXVignette.h"

#include <benchmark/benchmark.h>
#if VX_OPENCV_PEERS
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>

namespace {

// One random picture per depth, made on the first call and kept for the life of the process, so
// every benchmark of a depth reads the same pixels. Bits == 32 picks 32 bits; any other value
// picks 24.
TBitmap &Image(int Bits)
{
    // Slot 0 holds the 24-bit picture and slot 1 the 32-bit one, indexed by Bits == 32.
    static TBitmap *Images[2] = {nullptr, nullptr};
    TBitmap *&B = Images[Bits == 32];
    if (!B) {
        B = new TBitmap(256, 256, Bits == 32 ? pf32bit : pf24bit);
        // Seed 1 makes the bytes the same on each run, since std::mt19937 is fully specified.
        // Every byte of each row, the alpha bytes of 32 bits included, is the low 8 bits of one
        // draw.
        std::mt19937 Gen(1);
        for (int Y = 0; Y < 256; ++Y)
            for (int i = 0; i < B->BytesPerLine(); ++i)
                B->ScanLine(Y)[i] = uint8_t(Gen());
    }
    return *B;
}

// Times Fn on the picture of the benchmark's argument (24 or 32). The returned bitmap is destroyed
// inside the loop, so freeing it counts in the time, and DoNotOptimize keeps the call from being
// dropped.
void Run(benchmark::State &State,
         const std::function<std::unique_ptr<TBitmap>(const TBitmap &)> &Fn)
{
    const TBitmap &Src = Image(int(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(Fn(Src));
}

// Every weight is 1 except the centre, which is -3, so the 25 weights add to 24 - 3 = 21, the
// divisor Custom5x5 passes and the one used for Custom5 below.
TFilter Box5()
{
    TFilter F(5, std::vector<int>(5, 1));
    F[2][2] = -3;
    return F;
}

// Defines BM_Name, which runs Expr on the shared picture S, and registers it at 24 and 32 bits.
// Expr's result must convert to std::unique_ptr<TBitmap>, the return type Run's std::function
// expects.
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
// Rows of 1 2 1 divided by 16, the same weights as Custom3 among the peers.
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
// Angles of 30 and 45 degrees about the picture's centre (128, 128), each for the hard and the
// smooth rotation; the peers turn by the same angles about the same point.
EFFECT(RotateAngle, RotateAngle(S, 128, 128, 30));
EFFECT(RotateAngleSmooth, RotateAngleSmooth(S, 128, 128, 30));
EFFECT(RotateAngle45, RotateAngle(S, 128, 128, 45));
EFFECT(RotateAngleSmooth45, RotateAngleSmooth(S, 128, 128, 45));
// About a centre too far for the kernels' fixed point: rows rounded as doubles.
EFFECT(RotateAngleFar, RotateAngle(S, 5000, 128, 0.01L));

#if VX_OPENCV_PEERS
// The same pixels as a matrix of three or four 8-bit channels, without a copy.
cv::Mat Matrix(const TBitmap &B)
{
    // Valid only while the rows lie one after another from ScanLine(0), BytesPerLine bytes apart.
    // The const_cast exists because cv::Mat takes a non-const pointer; the peers only read it.
    return cv::Mat(B.Height(), B.Width(), B.PixelFormat() == pf32bit ? CV_8UC4 : CV_8UC3,
                   const_cast<uint8_t *>(B.ScanLine(0)), size_t(B.BytesPerLine()));
}

// Dst is made anew on each pass, so OpenCV allocates the result inside the timed loop, as the
// effects above do when they return a new bitmap.
void RunPeer(benchmark::State &State, const std::function<void(const cv::Mat &, cv::Mat &)> &Fn)
{
    // One thread, as our kernels run: the figures compare code, not cores.
    cv::setNumThreads(1);
    // A header over the shared picture from Image, not a copy of it.
    const cv::Mat Src = Matrix(Image(int(State.range(0))));
    for (auto _ : State) {
        cv::Mat Dst;
        Fn(Src, Dst);
        benchmark::DoNotOptimize(Dst.data);
    }
}

// Fills the Size x Size matrix row by row from Weights, each weight divided by Scale. Weights must
// hold at least Size * Size values.
cv::Mat Kernel(int Size, std::initializer_list<float> Weights, float Scale)
{
    cv::Mat K(Size, Size, CV_32F);
    auto W = Weights.begin();
    for (int i = 0; i < Size * Size; ++i)
        K.at<float>(i / Size, i % Size) = *W++ / Scale;
    return K;
}

#define PEER(Name, Expr)                                                                           \
    void BM_Peer_##Name(benchmark::State &State)                                                   \
    {                                                                                              \
        RunPeer(State, [](const cv::Mat &S, cv::Mat &D) { Expr; });                                \
    }                                                                                              \
    BENCHMARK(BM_Peer_##Name)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond)

// Each of the 25 weights is 1/25, so the kernel adds to 1.
const cv::Mat Mean5 = cv::Mat::ones(5, 5, CV_32F) / 25;
// The rows add to 1 + 4 + 10 + 4 + 1 = 20, so dividing by 20 makes the kernel add to 1.
const cv::Mat Gauss5 =
    Kernel(5, {0, 0, 1, 0, 0, 0, 1, 2, 1, 0, 1, 2, 4, 2, 1, 0, 1, 2, 1, 0, 0, 0, 1, 0, 0}, 20);
// Eight weights of -1 and a centre of 17 add to 9, so dividing by 9 makes the kernel add to 1.
const cv::Mat Sharpen3 = Kernel(3, {-1, -1, -1, -1, 17, -1, -1, -1, -1}, 9);
const cv::Mat Custom3 = Kernel(3, {1, 2, 1, 1, 2, 1, 1, 2, 1}, 16);
const cv::Mat Custom5 =
    Kernel(5, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 21);
cv::Mat Table()
{
    // Maps i to i * 8 / 5 in integer arithmetic, capped at 255. For example 100 gives 160, 159
    // gives 254, and 160 gives 256, which is capped to 255.
    cv::Mat T(1, 256, CV_8U);
    for (int i = 0; i < 256; ++i)
        T.at<uint8_t>(i) = uint8_t(std::min(255, i * 8 / 5));
    return T;
}
const cv::Mat Brighten = Table();
// OpenCV's rotation matrices about (128, 128) with scale 1; a positive angle turns
// counter-clockwise there.
const cv::Mat Turn30 = cv::getRotationMatrix2D(cv::Point2f(128, 128), 30, 1);
const cv::Mat Turn45 = cv::getRotationMatrix2D(cv::Point2f(128, 128), 45, 1);

// Replicated borders, as our kernels read beyond the edge.
PEER(MeanFilter2D, cv::filter2D(S, D, -1, Mean5, {-1, -1}, 0, cv::BORDER_REPLICATE));
PEER(GaussianFilter2D, cv::filter2D(S, D, -1, Gauss5, {-1, -1}, 0, cv::BORDER_REPLICATE));
PEER(SharpeningFilter2D, cv::filter2D(S, D, -1, Sharpen3, {-1, -1}, 0, cv::BORDER_REPLICATE));
PEER(Custom3x3Filter2D, cv::filter2D(S, D, -1, Custom3, {-1, -1}, 0, cv::BORDER_REPLICATE));
PEER(Custom5x5Filter2D, cv::filter2D(S, D, -1, Custom5, {-1, -1}, 0.5, cv::BORDER_REPLICATE));
PEER(BrightnessLUT, cv::LUT(S, Brighten, D));
PEER(InvertNot, cv::bitwise_not(S, D));
PEER(RotateAngleWarpNearest,
     cv::warpAffine(S, D, Turn30, S.size(), cv::INTER_NEAREST, cv::BORDER_CONSTANT, {255, 0, 0}));
PEER(RotateAngle45WarpNearest,
     cv::warpAffine(S, D, Turn45, S.size(), cv::INTER_NEAREST, cv::BORDER_CONSTANT, {255, 0, 0}));
PEER(RotateAngleSmoothWarpLinear,
     cv::warpAffine(S, D, Turn30, S.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, {255, 0, 0}));
#endif

// B is copied again from Src on every pass because ResizeCanvas changes it in place; the copy
// counts in the time.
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
    // Compacts argv in place: Kept starts at 1 so the program name stays, and each argument other
    // than ours moves down to the next free slot.
    for (int I = 1; I < argc; ++I) {
        // 15 is the length of "--kernel-level=".
        if (std::strncmp(argv[I], "--kernel-level=", 15) == 0) {
            const char *Value = argv[I] + 15;
            // Only one digit from 0 to 2 is taken. An empty value, "3" or "12" exits with 2 before
            // any benchmark runs.
            if (std::strlen(Value) != 1 || Value[0] < '0' || Value[0] > '2') {
                std::fprintf(stderr, "--kernel-level: 0 (baseline), 1 (AVX2) or 2 (all)\n");
                return 2;
            }
            // Set before Initialize and before any benchmark, so every run uses this level.
            VXKernels::Level = Value[0] - '0';
        } else {
            argv[Kept++] = argv[I];
        }
    }
    argc = Kept;
    // Written into the report's context, so each set of figures records the level it ran at.
    benchmark::AddCustomContext("kernel_level", std::to_string(VXKernels::Level));
    benchmark::Initialize(&argc, argv);
    // Arguments that neither we nor the library recognise end the program with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
