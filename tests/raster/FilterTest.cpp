// The effects against straightforward versions that read every neighbour
// through the clamping accessor and compute in extended precision, over many
// sizes and both pixel formats; and the values that pin the formulas down.
#include "FilterTestUtils.h"

#include "raster/VXFilter.h"
#include "raster/VXFilter_Internal.h"
#include "raster/VXMath.h"

#include <cmath>
#include <functional>

using namespace FilterTest;

namespace {

int Clamp(int V)
{
    return V < 0 ? 0 : V > 255 ? 255 : V;
}
// Rounds with RoundHalfEven before saturating, so a value exactly on a half goes to the even
// neighbour. 206.5 gives 206 and 3.5 gives 4, both of which the tests below expect.
int RoundClamp(long double V)
{
    return Clamp(RoundHalfEven(V));
}

using TRef = std::function<TBgr(const TBitmap &, int, int)>;

// Builds the expected image pixel by pixel: a new bitmap of the source's size and format, each
// pixel being Fn's result at that position. Fn gets the whole source, so it may read neighbours.
// It never sees the image being written, so no result feeds into a later one.
std::unique_ptr<TBitmap> Reference(const TBitmap &Src, const TRef &Fn)
{
    auto Dst = std::make_unique<TBitmap>(Src.Width(), Src.Height(), Src.PixelFormat());
    for (int Y = 0; Y < Src.Height(); ++Y)
        for (int X = 0; X < Src.Width(); ++X)
            Put(*Dst, X, Y, Fn(Src, X, Y));
    return Dst;
}

// Sum of K(dx, dy) * Src(x + dx, y + dy) per channel, through the clamping reader.
TBgr Kernel(const TBitmap &S, int X, int Y, int R, const std::function<int(int, int)> &K,
            const std::function<int(long double)> &Out)
{
    // Each of the three channels gets its own exact sum over the (2R + 1) x (2R + 1) square around
    // (X, Y). Only after the whole sum does Out turn it into a byte, so rounding happens once per
    // channel.
    TBgr Res;
    for (int c = 0; c < 3; ++c) {
        // 64-bit sums keep every weight times byte exact; sharpening alone reaches 17 * 255 =
        // 4335.
        long long Sum = 0;
        for (int DY = -R; DY <= R; ++DY)
            for (int DX = -R; DX <= R; ++DX)
                Sum += K(DX, DY) * Pixel(S, X + DX, Y + DY)[size_t(c)];
        // The sum is handed over as long double, so the division by the kernel's total weight
        // happens in extended precision.
        Res[size_t(c)] = Out(static_cast<long double>(Sum));
    }
    return Res;
}

// Diamond weights over a 5 x 5 square: one 4, four 2s and eight 1s, total 20, which is why the
// Gaussian expectation divides by 20. Only offsets -2..2 are valid, the radius Kernel is called
// with.
int Gauss(int DX, int DY)
{
    static const int K[5][5] = {
        {0, 0, 1, 0, 0}, {0, 1, 2, 1, 0}, {1, 2, 4, 2, 1}, {0, 1, 2, 1, 0}, {0, 0, 1, 0, 0}};
    return K[DY + 2][DX + 2];
}

// Integer luminance with weights 77 for red (index 2), 151 for green and 28 for blue, summing to
// 256, so a grey v gives 256v / 256 = v. Example: blue 0, green 200, red 8 gives 30816 / 256,
// truncated to 120.
int L(const TBgr &P)
{
    return Clamp((77 * P[2] + 151 * P[1] + 28 * P[0]) / 256);
}

// Tiles of N x N from (0, 0), reads and writes clamped, mean rounded (no 0.5 added).
std::function<std::unique_ptr<TBitmap>(const TBitmap &)> RefBlock(int N)
{
    // Tiles start at 0 and step by N, so when the width is not a multiple of N the last column of
    // tiles runs past the edge and its reads repeat edge pixels through Pixel. With N = 2, a sum
    // of 6 gives 1.5, which rounds half to even to 2.
    return [N](const TBitmap &S) {
        auto D = std::make_unique<TBitmap>(S.Width(), S.Height(), S.PixelFormat());
        for (int TY = 0; TY < S.Height(); TY += N)
            for (int TX = 0; TX < S.Width(); TX += N) {
                TBgr Mean;
                for (int c = 0; c < 3; ++c) {
                    // int suffices even for tiles of 300: at most 255 * 90000 = 22950000.
                    int Sum = 0;
                    for (int j = 0; j < N; ++j)
                        for (int i = 0; i < N; ++i)
                            Sum += Pixel(S, TX + i, TY + j)[size_t(c)];
                    Mean[size_t(c)] = RoundClamp(Sum / static_cast<long double>(N * N));
                }
                for (int j = 0; j < N; ++j)
                    for (int i = 0; i < N; ++i)
                        Put(*D, TX + i, TY + j, Mean);
            }
        return D;
    };
}

// One effect under test paired with the function that builds its expected image; both take the
// source and return a new bitmap.
struct TCase
{
    const char *Name;
    std::function<std::unique_ptr<TBitmap>(const TBitmap &)> Effect;
    std::function<std::unique_ptr<TBitmap>(const TBitmap &)> Ref;
};

// Lists the effects with their expected images, rebuilt on every call; the vector-width test
// appends more. PerPixel lifts a function of one pixel to a whole image through Reference, and
// Channels lifts a function of one byte to all three channels.
std::vector<TCase> Cases()
{
    // Fn is copied into each returned function. The innermost lambda captures that copy by
    // reference, which holds because Reference calls it before returning.
    auto PerPixel = [](std::function<TBgr(TBgr)> Fn) {
        return [Fn](const TBitmap &S) {
            return Reference(S, [&](const TBitmap &B, int X, int Y) { return Fn(Pixel(B, X, Y)); });
        };
    };
    auto Channels = [PerPixel](std::function<int(int)> Fn) {
        return PerPixel([Fn](TBgr P) { return TBgr{Fn(P[0]), Fn(P[1]), Fn(P[2])}; });
    };
    // Brightening and darkening raise C / 255 to the factor, so 0.5 turns 64 into 127.75 and then
    // 128. Contrast scales the distance from 128: 1.5 turns 200 into 236, and 0.3 turns 200 into
    // 149.6, giving 150.
    return {
        {"Mean", MeanFilter,
         [](const TBitmap &S) {
             // Mean is two 5-tap passes, first down the column into V, then along the row of V, so
             // the second pass reads values the first already rounded.
             auto V = Reference(S, [](const TBitmap &B, int X, int Y) {
                 TBgr R;
                 for (int c = 0; c < 3; ++c) {
                     int Sum = 0;
                     for (int D = -2; D <= 2; ++D)
                         Sum += Pixel(B, X, Y + D)[size_t(c)];
                     // Sum is whole, so Sum / 5 + 0.5 is a half only when Sum is a multiple of 5,
                     // and that half goes to even. A sum of 15 gives 3.5 and then 4, while a sum
                     // of 20 gives 4.5 and then 4.
                     R[size_t(c)] = RoundClamp(Sum / 5.0L + 0.5L);
                 }
                 return R;
             });
             return Reference(*V, [](const TBitmap &B, int X, int Y) {
                 TBgr R;
                 for (int c = 0; c < 3; ++c) {
                     int Sum = 0;
                     for (int D = -2; D <= 2; ++D)
                         Sum += Pixel(B, X + D, Y)[size_t(c)];
                     R[size_t(c)] = RoundClamp(Sum / 5.0L + 0.5L);
                 }
                 return R;
             });
         }},
        {"Gaussian", GaussianFilter,
         [](const TBitmap &S) {
             // The weights total 20, so a flat image keeps its value up to the +0.5 tie: a flat 3
             // gives 60 / 20 + 0.5 = 3.5, which rounds to 4.
             return Reference(S, [](const TBitmap &B, int X, int Y) {
                 return Kernel(B, X, Y, 2, Gauss,
                               [](long double Sum) { return RoundClamp(Sum / 20 + 0.5L); });
             });
         }},
        {"Sharpening", SharpeningFilter,
         [](const TBitmap &S) {
             // Centre 17 and eight neighbours at -1 total 9, so a flat v sums to 9v and divides
             // back to v before the +0.5. Sums run from -8 * 255 to 17 * 255, the range the
             // rounding test sweeps for this kernel.
             return Reference(S, [](const TBitmap &B, int X, int Y) {
                 return Kernel(
                     B, X, Y, 1, [](int DX, int DY) { return DX == 0 && DY == 0 ? 17 : -1; },
                     [](long double Sum) { return RoundClamp(Sum / 9 + 0.5L); });
             });
         }},
        {"Embossing", EmbossingFilter,
         [](const TBitmap &S) {
             return Reference(S, [](const TBitmap &B, int X, int Y) {
                 // A is the lower-right neighbour and C the upper-left one; flat areas give
                 // exactly 128 per channel.
                 const TBgr A = Pixel(B, X + 1, Y + 1), C = Pixel(B, X - 1, Y - 1);
                 return TBgr{Clamp(128 + A[0] - C[0]), Clamp(128 + A[1] - C[1]),
                             Clamp(128 + A[2] - C[2])};
             });
         }},
        {"EdgeDetection", EdgeDetectionFilter,
         [](const TBitmap &S) {
             // Sobel weights on the blue byte only. V weighs the row below +1, +2, +1 and the row
             // above with the negatives; H does the same across columns, with the left column
             // positive.
             return Reference(S, [](const TBitmap &B, int X, int Y) {
                 long long V = 0, H = 0;
                 for (int DY = -1; DY <= 1; ++DY)
                     for (int DX = -1; DX <= 1; ++DX) {
                         const int b = Pixel(B, X + DX, Y + DY)[0];
                         V += DY * (2 - std::abs(DX)) * b;
                         H += -DX * (2 - std::abs(DY)) * b;
                     }
                 // The magnitude plus 0.5 is rounded half to even and then thresholded. V = 90
                 // with H = 0 gives 90.5, then 90, then black; a rounded magnitude from 128 up
                 // turns all three channels white.
                 const int M =
                     RoundHalfEven(std::sqrt(static_cast<long double>(V * V + H * H)) + 0.5L);
                 const int C = M >= 128 ? 255 : 0;
                 return TBgr{C, C, C};
             });
         }},
        {"Brightening0.5", [](const TBitmap &S) { return BrighteningDarkeningFilter(S, 0.5L); },
         Channels([](int C) { return RoundClamp(std::pow(C / 255.0L, 0.5L) * 255); })},
        {"Darkening1.7", [](const TBitmap &S) { return BrighteningDarkeningFilter(S, 1.7L); },
         Channels([](int C) { return RoundClamp(std::pow(C / 255.0L, 1.7L) * 255); })},
        {"Contrast1.5", [](const TBitmap &S) { return ContrastFilter(S, 1.5L); },
         Channels([](int C) { return RoundClamp(1.5L * (C - 128) + 128); })},
        {"Contrast0.3", [](const TBitmap &S) { return ContrastFilter(S, 0.3L); },
         Channels([](int C) { return RoundClamp(0.3L * (C - 128) + 128); })},
        {"Block2", [](const TBitmap &S) { return BlockFilter(S, 2); }, RefBlock(2)},
        {"Block3", [](const TBitmap &S) { return BlockFilter(S, 3); }, RefBlock(3)},
        {"Block4", [](const TBitmap &S) { return BlockFilter(S, 4); }, RefBlock(4)},
        {"Block5", [](const TBitmap &S) { return BlockFilter(S, 5); }, RefBlock(5)},
        // Sizes beyond the dialog's: the general loops, 32-bit sums, plain division.
        {"Block7", [](const TBitmap &S) { return BlockFilter(S, 7); }, RefBlock(7)},
        {"Block300", [](const TBitmap &S) { return BlockFilter(S, 300); }, RefBlock(300)},
        {"Invert", InvertFilter, Channels([](int C) { return 255 - C; })},
        {"Grayscale", GrayscaleFilter, PerPixel([](TBgr P) {
             // The luminance is copied to all three channels.
             return TBgr{L(P), L(P), L(P)};
         })},
        {"Monochrome", MonochromeFilter, PerPixel([](TBgr P) {
             // White from a luminance of 128 up, otherwise black.
             const int C = L(P) >= 128 ? 255 : 0;
             return TBgr{C, C, C};
         })},
        {"Colorize", [](const TBitmap &S) { return ColorizeFilter(S, RGB(200, 30, 255)); },
         PerPixel([](TBgr P) {
             // Each channel keeps 56/256 of itself and takes 200/256 of the colour, truncated.
             // Index 0 is blue, so blue blends with 255, green with 30 and red with 200.
             return TBgr{Clamp((P[0] * 56 + 255 * 200) / 256), Clamp((P[1] * 56 + 30 * 200) / 256),
                         Clamp((P[2] * 56 + 200 * 200) / 256)};
         })},
        {"Disabled", DisabledFilter, PerPixel([](TBgr P) {
             // Algebraically this is 0.3 L + 130: black gives 130, and white gives 206.5, which
             // rounds to 206.
             const int C = RoundClamp(L(P) - (L(P) - 150) * 0.7L + 25);
             return TBgr{C, C, C};
         })},
    };
}

// Saturation in extended precision exactly as written.
std::unique_ptr<TBitmap> RefSaturation(const TBitmap &S, long double F)
{
    // Uses the decimal weights in long double and moves each channel away from the luminance (F
    // above 1), toward it (F below 1) or across it (F negative), then rounds once. F = 0 gives a
    // grey at the rounded luminance.
    return Reference(S, [F](const TBitmap &B, int X, int Y) {
        const TBgr P = Pixel(B, X, Y);
        const long double Lum = 0.299L * P[2] + 0.587L * P[1] + 0.114L * P[0];
        TBgr R;
        for (int c = 0; c < 3; ++c)
            R[size_t(c)] = RoundClamp(F * (P[size_t(c)] - Lum) + Lum);
        return R;
    });
}

// Each effect on a random image of each size, in both formats, equals its
// straightforward version; the fourth bytes of 32-bit pixels stay 0.
void ExpectEffects(const std::vector<TCase> &Effects, const std::vector<std::pair<int, int>> &Sizes,
                   int Level)
{
    // Level only labels the messages. The kernel build in use is whatever VXKernels::Level already
    // holds, which AllKernelPaths sets before each call.
    for (const TCase &C : Effects)
        for (TPixelFormat Format : {pf24bit, pf32bit})
            for (auto [W, H] : Sizes) {
                SCOPED_TRACE(::testing::Message()
                             << C.Name << " " << W << "x" << H << " " << PixelFormatBits(Format)
                             << " bit level " << Level);
                // The seed comes from the size, so 13 x 9 uses 13009. Both formats of one size
                // therefore start from the same random draws, and a failure can be replayed.
                const auto Src = RandomImage(W, H, Format, unsigned(W * 1000 + H));
                const auto Got = C.Effect(*Src);
                // An ASSERT here returns from the whole helper, so a null result ends all
                // remaining cases and sizes.
                ASSERT_TRUE(Got);
                EXPECT_TRUE(SameImage(*Got, *C.Ref(*Src)));
                // RandomImage writes X + Y into the fourth byte of 32-bit pixels. The result must
                // carry 0 there, which SameImage alone does not look at.
                if (Format == pf32bit) {
                    for (int Y = 0; Y < H; ++Y)
                        for (int X = 0; X < W; ++X)
                            ASSERT_EQ(Got->ScanLine(Y)[X * 4 + 3], 0);
                }
            }
}

} // namespace

TEST(FilterTest, EveryEffectEqualsTheStraightforwardVersion)
{
    // Only the build VXKernels::Level currently selects, over every size from Sizes().
    ExpectEffects(Cases(), Sizes(), VXKernels::Level);
}

TEST(FilterTest, EveryBuildOfEveryEffectAroundTheVectorWidths)
{
    // The baseline kernels and those for wide vectors, at row widths just
    // around their steps (16, 48 and 64 bytes).
    // Besides the effects of Cases: the tables and the saturation, whose
    // whole factors take a path of their own.
    std::vector<TCase> All = Cases();
    // Same as the Channels of Cases, written again because that one is local to Cases.
    auto Channels = [](std::function<int(int)> Fn) {
        return [Fn](const TBitmap &S) {
            return Reference(S, [&](const TBitmap &B, int X, int Y) {
                const TBgr P = Pixel(B, X, Y);
                return TBgr{Fn(P[0]), Fn(P[1]), Fn(P[2])};
            });
        };
    };
    All.push_back({"Brightness",
                   [](const TBitmap &S) { return BrighteningDarkeningFilter(S, 0.6L); },
                   Channels([](int c) { return RoundClamp(std::pow(c / 255.0L, 0.6L) * 255); })});
    All.push_back({"Contrast", [](const TBitmap &S) { return ContrastFilter(S, 1.4L); },
                   Channels([](int c) { return RoundClamp(1.4L * (c - 128) + 128); })});
    // 37 and -50 are whole factors and 0.5 a fractional one, so both kinds of saturation factor
    // run at every width.
    for (long double F : {37.0L, -50.0L, 0.5L})
        All.push_back({"Saturation", [F](const TBitmap &S) { return ColorSaturationFilter(S, F); },
                       [F](const TBitmap &S) { return RefSaturation(S, F); }});
    std::vector<std::pair<int, int>> Rows;
    // The height is 5 throughout. At 4 bytes a pixel, widths 15, 16 and 17 give rows of 60, 64 and
    // 68 bytes; at 3 bytes, 16 pixels make 48.
    for (int W : {4, 15, 16, 17, 21, 31, 33, 63, 65, 97})
        Rows.push_back({W, 5});
    // AllKernelPaths leaves VXKernels::Level at 2 when it finishes.
    AllKernelPaths([&](int Level) { ExpectEffects(All, Rows, Level); });
}

TEST(FilterTest, SaturationEqualsExtendedPrecision)
{
    // Grey levels whose exact luminance is a half (e.g. 299 R + 587 G + 114 B =
    // 128500) are where double and extended precision may round apart.
    auto Ties = RandomImage(64, 33, pf24bit, 7);
    Put(*Ties, 0, 0, {0, 200, 8}); // L = 0.587 * 200 + 0.299 * 8 = 119.792
    Put(*Ties, 1, 0, {250, 0, 0}); // L = 28.5 exactly in decimal
    Put(*Ties, 2, 0, {1, 1, 1});
    // Factor 1 must give back the source exactly, tie pixels included.
    EXPECT_TRUE(SameImage(*ColorSaturationFilter(*Ties, 1), *Ties));
    // Every blue and green level against a spread of reds: the luminance sums
    // hit every remainder, so whole factors meet their ties (N mod 1000 = 500)
    // and the float quotient its worst cases; fractional and huge factors take
    // the other paths. Both formats, since their loops differ.
    auto Spread = [](TPixelFormat Format) {
        // Blue runs over X and green over Y, each pair once, with red spread by (37X + 101Y) mod
        // 256.
        auto Src = std::make_unique<TBitmap>(256, 256, Format);
        for (int Y = 0; Y < 256; ++Y)
            for (int X = 0; X < 256; ++X)
                Put(*Src, X, Y, {X, Y, (X * 37 + Y * 101) & 255});
        return Src;
    };
    // Whole factors of both signs and 0, the fractional 0.5 and -2.25, and 1001 and 1e7, far
    // beyond any byte range.
    const std::vector<long double> Many = {-1000.0L, -100.0L, -37.0L, -1.0L, 0.0L,   2.0L,    3.0L,
                                           37.0L,    100.0L,  999.0L, 0.5L,  -2.25L, 1001.0L, 1e7L};
    // The anonymous struct holds a unique_ptr, so Ties is moved in and is empty from here on.
    const struct
    {
        const char *Name;
        std::unique_ptr<TBitmap> Src;
        std::vector<long double> Factors;
    } Rows[] = {
        {"ties", std::move(Ties), {1.0L, 0.0L, -1.0L, 2.0L, 0.5L, 37.0L, -100.0L, 100.0L, 0.3L}},
        {"every luminance, 24 bit", Spread(pf24bit), Many},
        {"every luminance, 32 bit", Spread(pf32bit), Many},
    };
    // The reference once; every build of the kernels against it.
    for (const auto &R : Rows)
        for (long double F : R.Factors) {
            // The expected image does not depend on the kernel build, so it is built once per
            // factor, outside AllKernelPaths.
            const auto Ref = RefSaturation(*R.Src, F);
            AllKernelPaths([&](int Level) {
                EXPECT_TRUE(SameImage(*ColorSaturationFilter(*R.Src, F), *Ref))
                    << R.Name << " " << double(F) << " level " << Level;
            });
        }
}

TEST(FilterTest, GreyEffectsAtEveryLuminance)
{
    // A grey level v has luminance v, so 256 greys meet every entry of the grey
    // effects' arithmetic, the rounding ties of the disabled look included.
    AllKernelPaths([](int Level) {
        for (TPixelFormat Format : {pf24bit, pf32bit}) {
            // 16 x 16 pixels hold the 256 greys, grey v at column v mod 16 and row v / 16.
            TBitmap Src(16, 16, Format);
            for (int v = 0; v < 256; ++v)
                Put(Src, v % 16, v / 16, {v, v, v});
            const auto Dis = DisabledFilter(Src), Grey = GrayscaleFilter(Src),
                       Mono = MonochromeFilter(Src);
            for (int v = 0; v < 256; ++v) {
                // For v = 150 the disabled look gives 175; for v = 0 it gives 130.
                const int D = RoundClamp(v - (v - 150) * 0.7L + 25), M = v >= 128 ? 255 : 0;
                EXPECT_EQ(Pixel(*Dis, v % 16, v / 16), (TBgr{D, D, D})) << v << " level " << Level;
                EXPECT_EQ(Pixel(*Grey, v % 16, v / 16), (TBgr{v, v, v})) << v << " level " << Level;
                EXPECT_EQ(Pixel(*Mono, v % 16, v / 16), (TBgr{M, M, M})) << v << " level " << Level;
            }
        }
    });
}

TEST(FilterTest, EdgeValuesOfTheKernels)
{
    // Flat images pin the rounding of Mean, Gaussian and Sharpening. A flat 3 makes Sum / D
    // exactly 3, and +0.5 makes a tie that goes to 4, while a flat 4 gives 4.5 and stays 4. 255
    // gives 255.5, rounds to 256 and clamps to 255; 0 gives 0.5 and stays 0.
    struct
    {
        int In, Out;
    } Rows[] = {{4, 4}, {3, 4}, {255, 255}, {0, 0}};
    for (auto R : Rows) {
        auto Src = Uniform(6, 5, pf24bit, {R.In, R.In, R.In});
        for (auto Fn : {MeanFilter, GaussianFilter, SharpeningFilter})
            EXPECT_TRUE(SameImage(*Fn(*Src), *Uniform(6, 5, pf24bit, {R.Out, R.Out, R.Out})))
                << R.In;
        // Embossing any flat image gives 128.
        EXPECT_TRUE(SameImage(*EmbossingFilter(*Src), *Uniform(6, 5, pf24bit, {128, 128, 128})));
    }
    // Edges look at the blue byte only.
    auto Striped = Uniform(8, 8, pf24bit, {90, 0, 0});
    // Blue stays 90 everywhere, so both Sobel sums are 0 and the result is black, although green
    // alternates by column and red by row.
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
            Put(*Striped, X, Y, {90, X % 2 ? 255 : 0, Y % 2 ? 255 : 0});
    EXPECT_TRUE(SameImage(*EdgeDetectionFilter(*Striped), *Uniform(8, 8, pf24bit, {0, 0, 0})));
}

TEST(FilterTest, TablesAndGreys)
{
    // Factor 1 of the tables and of saturation, and a block of 1, return the source. Exponent 0
    // maps every byte, 0 included, to 255 since pow(x, 0) is 1, and contrast 0 flattens to 128.
    auto Src = RandomImage(13, 9, pf32bit, 3);
    EXPECT_TRUE(SameImage(*BrighteningDarkeningFilter(*Src, 1), *Src));
    EXPECT_TRUE(SameImage(*ContrastFilter(*Src, 1), *Src));
    EXPECT_TRUE(
        SameImage(*BrighteningDarkeningFilter(*Src, 0), *Uniform(13, 9, pf32bit, {255, 255, 255})));
    EXPECT_TRUE(SameImage(*ContrastFilter(*Src, 0), *Uniform(13, 9, pf32bit, {128, 128, 128})));
    EXPECT_TRUE(SameImage(*ColorSaturationFilter(*Src, 1), *Src));
    EXPECT_TRUE(SameImage(*BlockFilter(*Src, 1), *Src));

    auto Black = Uniform(4, 4, pf24bit, {0, 0, 0}), White = Uniform(4, 4, pf24bit, {255, 255, 255});
    // clWhite has all three channels at 255, so each becomes (0 * 56 + 255 * 200) / 256 = 199.2,
    // truncated to 199.
    EXPECT_EQ(Pixel(*ColorizeFilter(*Black, clWhite), 0, 0), (TBgr{199, 199, 199}));
    // 0.3 * 0 + 130.
    EXPECT_EQ(Pixel(*DisabledFilter(*Black), 0, 0), (TBgr{130, 130, 130}));
    EXPECT_EQ(Pixel(*DisabledFilter(*White), 0, 0), (TBgr{206, 206, 206})); // Round(206.5)
}

TEST(FilterTest, BlockMeansRoundEverySum)
{
    // Each tile's channels carry their own sums, together every sum a tile of the
    // dialog's sizes can have, so the integer division meets every remainder.
    for (int N = 2; N <= 5; ++N) {
        // Most is the largest sum a tile can have. With three channels per tile, Most / 3 + 1
        // tiles give sums 0 to Most. For N = 2 that is Most 1020 and 341 tiles, 50 to a row, in a
        // 100 x 14 image.
        const int Most = 255 * N * N, Tiles = Most / 3 + 1, PerRow = 50;
        TBitmap Src(PerRow * N, (Tiles + PerRow - 1) / PerRow * N, pf24bit);
        // Channel c of tile t sums to 3t + c, capped at Most.
        auto SumOf = [](int t, int c) { return 3 * t + c; };
        for (int t = 0; t < Tiles; ++t)
            for (int k = 0; k < N * N; ++k) {
                TBgr P;
                for (int c = 0; c < 3; ++c)
                    P[size_t(c)] = std::clamp(std::min(SumOf(t, c), Most) - 255 * k, 0, 255);
                // Tile t sits at tile column t mod 50 and tile row t / 50, with pixel k at k mod
                // N, k / N inside it.
                Put(Src, t % PerRow * N + k % N, t / PerRow * N + k / N, P);
            }
        const auto Got = BlockFilter(Src, N);
        for (int t = 0; t < Tiles; ++t)
            for (int c = 0; c < 3; ++c) {
                // The cap matters for the last tile: with N = 2, tile 340 would give 1021 and 1022
                // for green and red, both capped at 1020.
                const int S = std::min(SumOf(t, c), Most);
                // Only each tile's top-left pixel is checked.
                ASSERT_EQ(Pixel(*Got, t % PerRow * N, t / PerRow * N)[size_t(c)],
                          RoundClamp(S / static_cast<long double>(N * N)))
                    << "size " << N << " sum " << S;
            }
    }
}

TEST(FilterTest, BlockTilesCountClampedEdgePixels)
{
    // 16 wide with tiles of 5: the last column of tiles is one pixel wide and
    // its mean counts that column five times per row.
    auto Src = RandomImage(16, 16, pf24bit, 11);
    auto Got = BlockFilter(*Src, 5);
    // The expected mean is summed over the full 5 x 5 through Pixel, so the tile at X 15 reads
    // column 15 five times. Only pixels inside the image are compared.
    for (int TY = 0; TY < 16; TY += 5)
        for (int TX = 0; TX < 16; TX += 5) {
            TBgr Expected;
            for (int c = 0; c < 3; ++c) {
                int Sum = 0;
                for (int j = 0; j < 5; ++j)
                    for (int i = 0; i < 5; ++i)
                        Sum += Pixel(*Src, TX + i, TY + j)[size_t(c)];
                Expected[size_t(c)] = RoundClamp(Sum / 25.0L);
            }
            for (int Y = TY; Y < std::min(TY + 5, 16); ++Y)
                for (int X = TX; X < std::min(TX + 5, 16); ++X)
                    ASSERT_EQ(Pixel(*Got, X, Y), Expected) << X << "," << Y;
        }
    // Size 2 and 4 produce exact halves: ties go to the even neighbour.
    auto Tie = Uniform(4, 4, pf24bit, {0, 0, 0});
    Put(*Tie, 0, 0, {2, 6, 10}); // sums 2, 6, 10 over 4: 0.5, 1.5, 2.5
    EXPECT_EQ(Pixel(*BlockFilter(*Tie, 2), 0, 0), (TBgr{0, 2, 2}));
}

TEST(FilterTest, SplitBlurSamples)
{
    // Distance 3 at x = 14 of a 16-wide image samples x1 = 11 and x2 = 16 - 14 = 2.
    auto Src = Uniform(16, 4, pf24bit, {0, 0, 0});
    Put(*Src, 11, 1, {100, 0, 0});
    Put(*Src, 2, 1, {0, 200, 0});
    auto Got = SplitBlurFilter(*Src, 3);
    // Rows: y1 = 1 (1 - 3 < 0) and y2 = 4 - 1 = 3; only row 1 holds the marks.
    EXPECT_EQ(Pixel(*Got, 14, 1), (TBgr{100 / 4, 200 / 4, 0}));
    // A distance of 0 gives no image.
    EXPECT_EQ(SplitBlurFilter(*Src, 0), nullptr);
    for (auto [W, H] : Sizes())
        for (int D : {1, 2, 5, 40, 256}) {
            auto S = RandomImage(W, H, pf32bit, unsigned(D));
            // Each sample stepped outside the image falls back to X itself on the left or to Width
            // - X on the right, and likewise for rows. At X = 0 that is Width, one past the last
            // column, read through Pixel. D = 256 exceeds every size, so every pixel takes both
            // fallbacks. The four samples are averaged with truncation.
            auto Ref = Reference(*S, [D](const TBitmap &B, int X, int Y) {
                const int X1 = X - D >= 0 ? X - D : X,
                          X2 = X + D < B.Width() ? X + D : B.Width() - X;
                const int Y1 = Y - D >= 0 ? Y - D : Y,
                          Y2 = Y + D < B.Height() ? Y + D : B.Height() - Y;
                TBgr R;
                for (int c = 0; c < 3; ++c)
                    R[size_t(c)] = (Pixel(B, X1, Y1)[size_t(c)] + Pixel(B, X1, Y2)[size_t(c)] +
                                    Pixel(B, X2, Y1)[size_t(c)] + Pixel(B, X2, Y2)[size_t(c)]) /
                                   4;
                return R;
            });
            EXPECT_TRUE(SameImage(*SplitBlurFilter(*S, D), *Ref)) << W << "x" << H << " d" << D;
        }
}

TEST(FilterTest, ColorNoiseIsRepeatableWithASeedAndStaysInItsRange)
{
    auto Src = RandomImage(31, 17, pf24bit, 5);
    // An amount of 0 gives no image.
    EXPECT_EQ(ColorNoiseFilter(*Src, 0), nullptr);
    SeedColorNoise(42);
    // Reseeding with 42 must replay the same draws.
    auto A = ColorNoiseFilter(*Src, 60);
    SeedColorNoise(42);
    auto B = ColorNoiseFilter(*Src, 60);
    EXPECT_TRUE(SameImage(*A, *B));
    auto C = ColorNoiseFilter(*Src, 60); // the generator moved on
    EXPECT_FALSE(SameImage(*A, *C));
    int Changed = 0;
    for (int Y = 0; Y < 17; ++Y)
        for (int X = 0; X < 31; ++X)
            for (int c = 0; c < 3; ++c) {
                const int S = Pixel(*Src, X, Y)[size_t(c)], V = Pixel(*A, X, Y)[size_t(c)];
                // Each channel moves by a draw in 0..59 minus 30, so it lands in S - 30 .. S + 29
                // before clamping.
                EXPECT_GE(V, Clamp(S - 30));
                EXPECT_LE(V, Clamp(S + 29));
                Changed += V != S;
            }
    // More than half of the 1581 channels must change; apart from clamping, only a draw of exactly
    // 30 leaves a channel as it was.
    EXPECT_GT(Changed, 31 * 17 * 3 / 2);
    EXPECT_TRUE(SameImage(*ColorNoiseFilter(*Src, 1), *Src)); // r = 0, Amount div 2 = 0
}

// The colour noise drawn one value at a time, from SplitMix64 (each output two
// draws, low half first) mapped without bias by multiply-shift and rejection.
class TRefNoise
{
public:
    // The state starts at the seed, with no half pending.
    explicit TRefNoise(uint64_t Seed) : FState(Seed) {}
    // Consecutive calls continue the same stream, a pending half included, so they match
    // consecutive ColorNoiseFilter calls after one SeedColorNoise.
    std::unique_ptr<TBitmap> Apply(const TBitmap &S, int Amount)
    {
        return Reference(S, [&](const TBitmap &B, int X, int Y) {
            TBgr P = Pixel(B, X, Y);
            // Red first, then green, then blue, one bounded draw each. Amount / 2 centres the
            // range, so 255 gives -127..127.
            for (int c = 2; c >= 0; --c)
                P[size_t(c)] = Clamp(int(Below(uint32_t(Amount))) + P[size_t(c)] - Amount / 2);
            return P;
        });
    }

private:
    uint32_t Next()
    {
        // One SplitMix64 step (golden-ratio increment, two xor-shift multiplies, a final
        // xor-shift) refills both halves.
        if (FHalves.empty()) {
            uint64_t Z = (FState += 0x9E3779B97F4A7C15ull);
            Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
            Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
            Z ^= Z >> 31;
            // Stored high then low, so back() hands out the low half first.
            FHalves = {uint32_t(Z >> 32), uint32_t(Z)};
        }
        const uint32_t V = FHalves.back();
        FHalves.pop_back();
        return V;
    }
    uint32_t Below(uint32_t N)
    {
        for (;;) {
            // Multiply-shift: the high 32 bits of a draw times N lie in 0..N-1.
            const uint64_t M = uint64_t(Next()) * N;
            // Rejecting low halves below 2^32 mod N removes the bias. N = 1 never rejects;
            // 1500000000 has a threshold of 1294967296, about 30 % of draws; 1968526677 has
            // 357913942, about one in twelve.
            if (uint32_t(M) >= (0x100000000ull % N)) return uint32_t(M >> 32);
        }
    }

    uint64_t FState;
    // Holds two, one or no pending halves, across draws, rows and calls.
    std::vector<uint32_t> FHalves;
};

TEST(FilterTest, ColorNoiseFollowsItsGeneratorDrawByDraw)
{
    // Odd widths leave half an output over at the end of a row and of a call;
    // an amount near 2^31 rejects about one draw in three, shifting the rest.
    for (TPixelFormat Format : {pf24bit, pf32bit})
        for (int Amount : {1, 60, 255, 1500000000, 2147483647}) {
            SCOPED_TRACE(::testing::Message() << Amount << " " << PixelFormatBits(Format));
            // A, then B, then A again, all from one seeding, so each call must pick up the stream
            // exactly where the last one left it. 13 x 9 pixels take 351 draws without rejections,
            // an odd count that leaves a half over.
            const auto A = RandomImage(13, 9, Format, 3), B = RandomImage(64, 5, Format, 4);
            SeedColorNoise(99);
            TRefNoise Ref(99);
            EXPECT_TRUE(SameImage(*ColorNoiseFilter(*A, Amount), *Ref.Apply(*A, Amount)));
            EXPECT_TRUE(SameImage(*ColorNoiseFilter(*B, Amount), *Ref.Apply(*B, Amount)));
            EXPECT_TRUE(SameImage(*ColorNoiseFilter(*A, Amount), *Ref.Apply(*A, Amount)));
        }
}

TEST(FilterTest, ColorNoiseOfEveryBuildAroundTheVectorWidths)
{
    // Up to sixteen pixels a step in the widest build: rows that end inside a
    // step, on it and just after it, with and without rejected draws (the last
    // amount rejects one draw in twelve, so that many rows have a single one).
    AllKernelPaths([&](int Level) {
        for (TPixelFormat Format : {pf24bit, pf32bit})
            for (int Amount : {1, 80, 255, 1500000000, 1968526677})
                for (int W : {4, 15, 16, 17, 31, 33, 63, 65, 97}) {
                    SCOPED_TRACE(::testing::Message() << Amount << " " << PixelFormatBits(Format)
                                                      << " " << W << " level " << Level);
                    // With two rows the second starts wherever the first left the stream; only row
                    // 1's fourth bytes are checked.
                    const auto A = RandomImage(W, 2, Format, unsigned(W));
                    SeedColorNoise(7);
                    TRefNoise Ref(7);
                    const auto Got = ColorNoiseFilter(*A, Amount);
                    EXPECT_TRUE(SameImage(*Got, *Ref.Apply(*A, Amount)));
                    if (Format == pf32bit) {
                        for (int X = 0; X < W; ++X)
                            ASSERT_EQ(Got->ScanLine(1)[4 * X + 3], 0);
                    }
                }
    });
}

TEST(FilterTest, OtherFormatsGiveNothing)
{
    // Each listed effect must return null for an 8-bit image, as must Block, ColorNoise and
    // Contrast below.
    TBitmap Indexed(8, 8, pf8bit);
    for (auto Fn :
         {MeanFilter, GaussianFilter, SharpeningFilter, EmbossingFilter, EdgeDetectionFilter,
          InvertFilter, GrayscaleFilter, MonochromeFilter, DisabledFilter})
        EXPECT_EQ(Fn(Indexed), nullptr);
    EXPECT_EQ(BlockFilter(Indexed, 2), nullptr);
    EXPECT_EQ(ColorNoiseFilter(Indexed, 9), nullptr);
    EXPECT_EQ(ContrastFilter(Indexed, 1.5L), nullptr);
}

TEST(FilterTest, IntegerRoundingOfTheKernelsEqualsTheFormula)
{
    // Every sum each kernel can produce, against Round(S / D + 0.5) in extended precision.
    auto Check = [](auto Fn, int D, int Min, int Max) {
        // Each sum goes through the row function as a one-element row. The int16_t input holds the
        // widest range here, -2040 to 4335.
        for (int S = Min; S <= Max; ++S) {
            const int16_t Sum = int16_t(S);
            uint8_t Out = 0;
            Fn(&Sum, 1, &Out);
            ASSERT_EQ(Out, RoundClamp(S / static_cast<long double>(D) + 0.5L)) << D << " " << S;
        }
    };
    // The Mean taps, then the Gaussian weights, then the sharpening weights, each over every sum
    // it can produce.
    Check(VXFilterDetail::RoundHalfUpRow<5, 0>, 5, 0, 5 * 255);
    Check(VXFilterDetail::RoundHalfUpRow<20, 0>, 20, 0, 20 * 255);
    Check(VXFilterDetail::RoundHalfUpRow<9, 227>, 9, -8 * 255, 17 * 255);
}

TEST(FilterTest, EmptyImagesGiveEmptyImages)
{
    // Width, height or both zero: every effect of Cases must still return a bitmap of the same
    // size, and the three parameterised effects below must return something non-null.
    for (auto [W, H] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0}}) {
        TBitmap Empty(W, H, pf32bit);
        for (const TCase &C : Cases()) {
            auto Got = C.Effect(Empty);
            ASSERT_TRUE(Got) << C.Name;
            EXPECT_EQ(Got->Width(), W);
            EXPECT_EQ(Got->Height(), H);
        }
        EXPECT_TRUE(SplitBlurFilter(Empty, 3));
        EXPECT_TRUE(ColorNoiseFilter(Empty, 3));
        EXPECT_TRUE(ColorSaturationFilter(Empty, 3));
    }
}
