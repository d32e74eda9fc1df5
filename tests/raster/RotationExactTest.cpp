// Free rotations, hard and smooth, against the formulas evaluated the
// straightforward way (extended precision, pixel by pixel and sub-pixel by
// sub-pixel), byte for byte, with the vector kernels on and off.
#include "FilterTestUtils.h"

#include "raster/VXMath.h"
#include "raster/VXTransform.h"

#include <numbers>
#include <random>

using namespace FilterTest;

namespace {

struct TTurnRef
{
    explicit TTurnRef(long double Angle)
    {
        const long double Rad = -Angle * std::numbers::pi_v<long double> / 180;
        S = std::sin(Rad);
        C = std::cos(Rad);
    }
    // The source of (X, Y) turned about (CX, CY): Round of the extended values.
    void Source(long long X, long long Y, long long CX, long long CY, long long &SX,
                long long &SY) const
    {
        SX = RoundHalfEven((X - CX) * C - (Y - CY) * S) + CX;
        SY = RoundHalfEven((X - CX) * S + (Y - CY) * C) + CY;
    }
    long double S, C;
};

// The result starts as a copy; every pixel takes its source's colour or blue.
std::unique_ptr<TBitmap> RefTurn(const TBitmap &Src, int CX, int CY, long double Angle)
{
    const TTurnRef T(Angle);
    auto R = std::make_unique<TBitmap>();
    CopyBitmap(*R, Src);
    for (int Y = 0; Y < Src.Height(); ++Y)
        for (int X = 0; X < Src.Width(); ++X) {
            long long SX, SY;
            T.Source(X, Y, CX, CY, SX, SY);
            const bool In = SX >= 0 && SX < Src.Width() && SY >= 0 && SY < Src.Height();
            Put(*R, X, Y, In ? Pixel(Src, int(SX), int(SY)) : TBgr{255, 0, 0});
        }
    return R;
}

// A new image (fourth bytes 0); each pixel the rounded mean of its nine
// sub-pixels, each sub-pixel the source pixel its turned position falls in.
std::unique_ptr<TBitmap> RefSmooth(const TBitmap &Src, int CX, int CY, long double Angle)
{
    const TTurnRef T(Angle);
    const int W = Src.Width(), H = Src.Height();
    auto R = std::make_unique<TBitmap>(W, H, Src.PixelFormat());
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            TBgr Sum{0, 0, 0};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    long long SX, SY;
                    T.Source(3 * X + i, 3 * Y + j, 3LL * CX, 3LL * CY, SX, SY);
                    const bool In = SX >= 0 && SX < 3 * W && SY >= 0 && SY < 3 * H;
                    const TBgr P = In ? Pixel(Src, int(SX / 3), int(SY / 3)) : TBgr{255, 0, 0};
                    for (int c = 0; c < 3; ++c)
                        Sum[c] += P[c];
                }
            TBgr P;
            for (int c = 0; c < 3; ++c)
                P[c] = RoundHalfEven(Sum[c] / 9.0L);
            Put(*R, X, Y, P);
        }
    return R;
}

// Angles where sines and cosines are halves, whole numbers or nearly so.
const long double Angles[] = {0,   90,  45,    30.5L,  359.9L, 30,      60,  180,
                              270, -45, 1e-7L, 200.5L, 333,    720.25L, -90, 89.99999L};

} // namespace

TEST(RotationExactTest, HardTurnsEqualTheFormula)
{
    const std::pair<int, int> Sizes[] = {{4, 4}, {5, 7}, {16, 16}, {31, 17}, {64, 33}, {97, 101}};
    AllKernelPaths([&](int Level) {
        for (auto [W, H] : Sizes)
            for (TPixelFormat Format : {pf24bit, pf32bit}) {
                auto S = RandomImage(W, H, Format, unsigned(W * 3 + H));
                const std::pair<int, int> Centres[] = {{W / 2, H / 2}, {0, 0},
                                                       {W - 1, H},     {-20, 7},
                                                       {W + 50, -30},  {1 << 20, -(1 << 20)}};
                for (auto [CX, CY] : Centres)
                    for (long double A : Angles)
                        ASSERT_TRUE(SameBytes(*RotateAngle(*S, CX, CY, A), *RefTurn(*S, CX, CY, A)))
                            << W << "x" << H << " about " << CX << "," << CY << " by " << double(A)
                            << " level " << Level;
            }
    });
}

TEST(RotationExactTest, FarCentresTakeTheRowByRowWay)
{
    // Centres thousands of pixels away leave the kernels' fixed-point range
    // but not the doubles': rows are rounded as doubles, those near a half
    // exactly. Small turns about them still move the picture only a little.
    auto S = RandomImage(23, 19, pf24bit, 11);
    const std::pair<int, int> Centres[] = {{5000, 8}, {-3000, 4000}, {11, -9000}};
    const long double Turns[] = {1e-7L, 0.005L, 0.01L, -0.0125L, 359.99L, 180, 90};
    for (auto [CX, CY] : Centres)
        for (long double A : Turns) {
            ASSERT_TRUE(SameBytes(*RotateAngle(*S, CX, CY, A), *RefTurn(*S, CX, CY, A)))
                << "about " << CX << "," << CY << " by " << double(A);
            ASSERT_TRUE(SameBytes(*RotateAngleSmooth(*S, CX, CY, A), *RefSmooth(*S, CX, CY, A)))
                << "smooth about " << CX << "," << CY << " by " << double(A);
        }
}

TEST(RotationExactTest, IndexedPicturesTurnAsTheirColoursDo)
{
    // Indexed pictures take the row-by-row way at any centre; at 30 and 60
    // degrees many offsets lie on a half, where the exact rounding decides.
    const int W = 29, H = 21;
    TBitmap Indexed(W, H, pf8bit);
    std::vector<TColor> Palette;
    for (int i = 0; i < 256; ++i)
        Palette.push_back(i == 0 ? clBlue : RGB(i, 255 - i, (i * 37) & 255));
    Indexed.SetPalette(Palette);
    std::mt19937 Random(5);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Indexed.ScanLine(Y)[X] = uint8_t(1 + Random() % 255);
    TBitmap Colours(W, H, pf24bit);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Colours.SetPixel(X, Y, Indexed.GetPixel(X, Y));
    for (long double A : Angles) {
        auto I = RotateAngle(Indexed, W / 2, H / 2, A), C = RotateAngle(Colours, W / 2, H / 2, A);
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X)
                ASSERT_EQ(I->GetPixel(X, Y), C->GetPixel(X, Y))
                    << X << "," << Y << " by " << double(A);
    }
}

TEST(RotationExactTest, SmoothTurnsEqualTheFormula)
{
    struct
    {
        int W, H;
        bool AllAngles;
    } Sizes[] = {{4, 4, true}, {5, 7, true}, {16, 16, true}, {31, 17, true}, {97, 101, false}};
    AllKernelPaths([&](int Level) {
        for (auto [W, H, AllAngles] : Sizes)
            for (TPixelFormat Format : {pf24bit, pf32bit}) {
                auto S = RandomImage(W, H, Format, unsigned(W + 5 * H));
                const std::pair<int, int> Centres[] = {{W / 2, H / 2}, {0, 0},        {W - 1, H},
                                                       {-20, 7},       {W + 50, -30}, {1 << 20, 3}};
                for (auto [CX, CY] : Centres)
                    for (long double A : Angles) {
                        if (!AllAngles && A != 30.5L && A != 60 && A != 359.9L) continue;
                        ASSERT_TRUE(
                            SameBytes(*RotateAngleSmooth(*S, CX, CY, A), *RefSmooth(*S, CX, CY, A)))
                            << W << "x" << H << " about " << CX << "," << CY << " by " << double(A)
                            << " level " << Level;
                    }
            }
    });
}

TEST(RotationExactTest, SmoothTurnsAllTheWayRound)
{
    // Angles in steps of 7.7 degrees all the way round, on four flat quarters
    // whose borders show any sub-pixel counted in the wrong cell.
    auto S = Uniform(40, 40, pf32bit, {10, 20, 30});
    for (int Y = 0; Y < 40; ++Y)
        for (int X = 0; X < 40; ++X)
            Put(*S, X, Y, {X < 20 ? 10 : 200, Y < 20 ? 20 : 220, 30});
    AllKernelPaths([&](int Level) {
        for (int Tenth = 0; Tenth < 3600; Tenth += 77) {
            const long double A = Tenth / 10.0L;
            ASSERT_TRUE(SameBytes(*RotateAngleSmooth(*S, 20, 20, A), *RefSmooth(*S, 20, 20, A)))
                << double(A) << " level " << Level;
        }
    });
}

TEST(RotationExactTest, EmptyAndOnePixelWideImages)
{
    const std::pair<int, int> Sizes[] = {{0, 0}, {0, 5}, {5, 0}, {1, 1}, {1, 5}, {3, 1}, {2, 2}};
    AllKernelPaths([&](int Level) {
        for (auto [W, H] : Sizes)
            for (TPixelFormat Format : {pf24bit, pf32bit}) {
                auto S = RandomImage(W, H, Format, 3);
                for (long double A : {0.0L, 30.0L, 90.0L, 200.5L}) {
                    EXPECT_TRUE(
                        SameBytes(*RotateAngle(*S, W / 2, H / 2, A), *RefTurn(*S, W / 2, H / 2, A)))
                        << W << "x" << H << " " << double(A) << " level " << Level;
                    EXPECT_TRUE(SameBytes(*RotateAngleSmooth(*S, W / 2, H / 2, A),
                                          *RefSmooth(*S, W / 2, H / 2, A)))
                        << W << "x" << H << " " << double(A) << " level " << Level;
                }
                auto Turned = RotateQuarter(*S, 1);
                EXPECT_EQ(Turned->Width(), H);
                EXPECT_EQ(Turned->Height(), W);
                // By colour: a turn keeps fourth bytes only where the
                // resized copy overlaps the source.
                EXPECT_TRUE(SameImage(*RotateQuarter(*Turned, -1), *S));
                EXPECT_TRUE(SameBytes(*ShiftImage(*ShiftImage(*S, 1, true), -1, true), *S));
            }
    });
}
