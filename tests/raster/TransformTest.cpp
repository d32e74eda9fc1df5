// Whole-image transforms and the vignette.
#include "FilterTestUtils.h"

#include "raster/VXMath.h"
#include "raster/VXTransform.h"
#include "raster/VXVignette.h"

#include <cmath>
#include <numbers>

using namespace FilterTest;

TEST(TransformTest, QuarterTurnsMirrorsAndShifts)
{
    auto Src = RandomImage(16, 32, pf32bit, 1);
    // A clockwise quarter turn of 16x32 gives 32x16, with the source's top-left pixel at the
    // top-right (31, 0).
    auto Right = RotateQuarter(*Src, 1);
    ASSERT_EQ(Right->Width(), 32);
    ASSERT_EQ(Right->Height(), 16);
    EXPECT_EQ(Pixel(*Right, 31, 0), Pixel(*Src, 0, 0));
    EXPECT_EQ(Right->PixelFormat(), pf32bit);
    // A left turn undone by a right one, and four right turns, both give back the source by
    // colour.
    EXPECT_TRUE(SameImage(*RotateQuarter(*RotateQuarter(*Src, -1), 1), *Src));
    auto Turned = RotateQuarter(*Src, 1);
    for (int i = 0; i < 3; ++i)
        Turned = RotateQuarter(*Turned, 1);
    EXPECT_TRUE(SameImage(*Turned, *Src));

    // A horizontal mirror sends column 0 to 15 and a vertical one sends row 0 to 31. Mirroring
    // both ways twice restores the source.
    auto Mirrored = MirrorImage(*Src, true, false);
    EXPECT_EQ(Pixel(*Mirrored, 15, 3), Pixel(*Src, 0, 3));
    auto Flipped = MirrorImage(*Src, false, true);
    EXPECT_EQ(Pixel(*Flipped, 2, 31), Pixel(*Src, 2, 0));
    EXPECT_TRUE(SameImage(*MirrorImage(*MirrorImage(*Src, true, true), true, true), *Src));

    // A row A, B, C moves right to C, A, B and left to B, C, A.
    auto Row = Uniform(3, 4, pf24bit, {0, 0, 0});
    // Row 0 holds blue 10, 20, 30, so where each pixel wrapped to can be read off one channel.
    for (int X = 0; X < 3; ++X)
        Put(*Row, X, 0, {X * 10 + 10, 0, 0});
    auto R = ShiftImage(*Row, 1, true), L = ShiftImage(*Row, -1, true);
    EXPECT_EQ(Pixel(*R, 0, 0)[0], 30);
    EXPECT_EQ(Pixel(*R, 1, 0)[0], 10);
    EXPECT_EQ(Pixel(*L, 0, 0)[0], 20);
    EXPECT_EQ(Pixel(*L, 2, 0)[0], 10);
    // Shifting down wraps the last row, 31, round to row 0.
    auto Down = ShiftImage(*Src, 1, false);
    EXPECT_EQ(Pixel(*Down, 5, 0), Pixel(*Src, 5, 31));
    EXPECT_TRUE(SameImage(*ShiftImage(*Down, -1, false), *Src));
}

TEST(TransformTest, RotateAngleEqualsExtendedPrecision)
{
    auto Straightforward = [](const TBitmap &S, int CX, int CY, long double A) {
        auto R = std::make_unique<TBitmap>();
        CopyBitmap(*R, S);
        // Each destination looks back to its source by turning through -A. At 90 degrees, (11, 8)
        // about (8, 8) has offset (3, 0), sine -1 and cosine near 0, so its source is (8, 5),
        // which the examples below check.
        const long double Rad = -A * std::numbers::pi_v<long double> / 180;
        const long double Sn = std::sin(Rad), Cs = std::cos(Rad);
        for (int Y = 0; Y < S.Height(); ++Y)
            for (int X = 0; X < S.Width(); ++X) {
                // Half to even decides offsets near a half, which 30 and 60 degrees often give. A
                // source outside the image gives pure blue.
                const int SX = RoundHalfEven((X - CX) * Cs - (Y - CY) * Sn) + CX;
                const int SY = RoundHalfEven((X - CX) * Sn + (Y - CY) * Cs) + CY;
                if (SX >= 0 && SX < S.Width() && SY >= 0 && SY < S.Height())
                    Put(*R, X, Y, Pixel(S, SX, SY));
                else
                    Put(*R, X, Y, {255, 0, 0});
            }
        return R;
    };
    // 60 and 30 degrees give sines and cosines of a half, where ties are common.
    for (auto [W, H] : Sizes())
        for (long double A : {0.0L, 30.0L, 45.0L, 60.0L, 90.0L, 137.5L, 180.0L, 270.0L, 359.0L})
            for (TPixelFormat Format : {pf24bit, pf32bit}) {
                auto S = RandomImage(W, H, Format, unsigned(W + H));
                EXPECT_TRUE(SameImage(*RotateAngle(*S, W / 2, H / 2, A),
                                      *Straightforward(*S, W / 2, H / 2, A)))
                    << W << "x" << H << " " << double(A);
            }
}

TEST(TransformTest, RotateAngleExamples)
{
    auto Src = RandomImage(16, 16, pf24bit, 9);
    EXPECT_TRUE(SameImage(*RotateAngle(*Src, 8, 8, 0), *Src));
    // 90 degrees clockwise: the pixel above the centre goes to its right.
    auto R = RotateAngle(*Src, 8, 8, 90);
    EXPECT_EQ(Pixel(*R, 11, 8), Pixel(*Src, 8, 5));
    // 45 degrees uncovers the corners: pure blue.
    EXPECT_EQ(Pixel(*RotateAngle(*Src, 8, 8, 45), 0, 0), (TBgr{255, 0, 0}));
    // Smooth: a uniform image stays uniform inside, corners turn blue.
    auto Grey = Uniform(16, 16, pf32bit, {90, 90, 90});
    // At 45 degrees the corner (0,0) has offset (-8,-8), and its source column comes to about
    // -11.3 + 8, outside the image. In the uniform image, all nine sub-pixels of (8, 8) land on
    // grey, so their mean stays 90.
    auto S = RotateAngleSmooth(*Grey, 8, 8, 45);
    EXPECT_EQ(Pixel(*S, 8, 8), (TBgr{90, 90, 90}));
    EXPECT_EQ(Pixel(*S, 0, 0), (TBgr{255, 0, 0}));
    EXPECT_EQ(S->PixelFormat(), pf32bit);
    // A centre far outside: not turned, the picture stays; a quarter turn
    // carries it all away.
    const int Far = 1 << 28;
    // With Far = 2^28, a quarter turn sends the source of (0, 0) to roughly (2 Far, 0), far off
    // the image, so every pixel turns blue.
    EXPECT_TRUE(SameImage(*RotateAngleSmooth(*Src, Far, -Far, 0), *Src));
    EXPECT_TRUE(
        SameImage(*RotateAngleSmooth(*Src, Far, -Far, 90), *Uniform(16, 16, pf24bit, {255, 0, 0})));
}

TEST(TransformTest, ResizeCanvasAnchors)
{
    auto Src = RandomImage(16, 16, pf24bit, 4);
    TBitmap Big;
    CopyBitmap(Big, *Src);
    // Growing 16 to 32 at the centre puts the source at offset 8. The pixels just outside, (7,8)
    // and (24,24), take the fill, and RGB(1,2,3) reads back as blue 3, green 2, red 1.
    ResizeCanvas(Big, 32, 32, RGB(1, 2, 3), anCenter);
    ASSERT_EQ(Big.Width(), 32);
    EXPECT_EQ(Pixel(Big, 8, 8), Pixel(*Src, 0, 0));
    EXPECT_EQ(Pixel(Big, 23, 23), Pixel(*Src, 15, 15));
    EXPECT_EQ(Pixel(Big, 7, 8), (TBgr{3, 2, 1}));
    EXPECT_EQ(Pixel(Big, 24, 24), (TBgr{3, 2, 1}));

    TBitmap Small;
    CopyBitmap(Small, *Src);
    // Shrinking to 8 at the right bottom gives offset -8, which keeps the source's last eight rows
    // and columns.
    ResizeCanvas(Small, 8, 8, clWhite, anRightBottom);
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
            ASSERT_EQ(Pixel(Small, X, Y), Pixel(*Src, X + 8, Y + 8));

    // Odd differences: div truncates towards zero, also when shrinking.
    struct
    {
        // Each row lists anchor, new size and expected offset. anLeftMiddle from 16 to 11 rows
        // gives -5/2 = -2, not the floor -3. anRightMiddle to width 13 uses the whole difference,
        // -3.
        int Position, W, H, OX, OY;
    } Rows[] = {{anMiddleTop, 21, 16, 2, 0},
                {anLeftMiddle, 16, 11, 0, -2},
                {anRightMiddle, 13, 19, -3, 1},
                {anMiddleBottom, 19, 13, 1, -3}};
    for (auto R : Rows) {
        TBitmap B;
        CopyBitmap(B, *Src);
        ResizeCanvas(B, R.W, R.H, clBlack, R.Position);
        // The check uses the first destination pixel that holds source. For offset (0, -2) that is
        // (0, 0), taken from source (0, 2).
        const int X = std::max(R.OX, 0), Y = std::max(R.OY, 0);
        EXPECT_EQ(Pixel(B, X, Y), Pixel(*Src, X - R.OX, Y - R.OY)) << R.Position;
    }
    TBitmap Filled;
    CopyBitmap(Filled, *Src);
    // Position 9 matches no anchor, so only the red fill remains, read back as blue 0, green 0,
    // red 255.
    ResizeCanvas(Filled, 10, 10, clRed, 9);
    EXPECT_TRUE(SameImage(Filled, *Uniform(10, 10, pf24bit, {0, 0, 255})));
}

TEST(TransformTest, VignetteRingsAndCorners)
{
    // Width 1 on 16 x 16: a ring inside the border and the corners take the
    // colour, the interior keeps the image.
    auto Src = RandomImage(16, 16, pf24bit, 2);
    auto V = VignetteFilter(*Src, RGB(10, 20, 30), 1);
    ASSERT_TRUE(V);
    // RGB(10,20,30) reads back as blue 30, green 20, red 10, both in the corner and at the left
    // edge's middle.
    EXPECT_EQ(Pixel(*V, 0, 0), (TBgr{30, 20, 10}));
    EXPECT_EQ(Pixel(*V, 0, 8), (TBgr{30, 20, 10}));
    for (int Y = 4; Y < 12; ++Y)
        for (int X = 4; X < 12; ++X)
            ASSERT_EQ(Pixel(*V, X, Y), Pixel(*Src, X, Y)) << X << "," << Y;

    // The blend step: white keeps the image, black gives the colour, teal the colour,
    // mid-grey the cosine ramp's halfway point.
    auto Img = Uniform(4, 1, pf24bit, {200, 100, 0});
    TBitmap Mask(4, 1, pf24bit);
    Put(Mask, 0, 0, {255, 255, 255});
    Put(Mask, 1, 0, {0, 0, 0});
    // {128,128,0} is the colour RGB(0,128,128) that fills the mask outside its ellipses, and the
    // blend turns it into the given colour.
    Put(Mask, 2, 0, {128, 128, 0});
    Put(Mask, 3, 0, {64, 64, 64});
    auto B = VignetteBlend(*Img, Mask, RGB(0, 0, 0));
    EXPECT_EQ(Pixel(*B, 0, 0), (TBgr{200, 100, 0}));
    EXPECT_EQ(Pixel(*B, 1, 0), (TBgr{0, 0, 0}));
    EXPECT_EQ(Pixel(*B, 2, 0), (TBgr{0, 0, 0}));
    // At mask 64 the ramp weight K is about 0.852, so blue 200 becomes about 29.51 before
    // rounding, which gives 30.
    const long double K =
        0.5L - std::cos((255 - 64) * std::numbers::pi_v<long double> / 255) * 0.5L;
    EXPECT_EQ(Pixel(*B, 3, 0)[0], RoundHalfEven(200 - 200 * K));
}

TEST(TransformTest, VignetteEqualsItsSteps)
{
    // The filter is the mask, the blend of the stretched image, and the
    // three-fold average, for every size and width.
    for (auto [W, H] : Sizes())
        for (int Width : {1, 3, 100}) {
            auto S = RandomImage(W, H, pf32bit, unsigned(Width));
            // The mask and the blend work at three times the size, so the source is stretched
            // threefold first.
            TBitmap Big(3 * W, 3 * H, pf32bit);
            Big.Canvas()->StretchDraw(Rect(0, 0, 3 * W, 3 * H), *S);
            auto Mask = VignetteMask(*S, Width);
            auto Blend = VignetteBlend(Big, *Mask, clTeal);
            TBitmap Expected;
            CopyBitmap(Expected, *S);
            // Averaging back writes into Expected, which started as a copy of S. The comparison is
            // by colour.
            DownsampleThree(Expected, *Blend, 0, 0, 3 * W - 1, 3 * H - 1);
            EXPECT_TRUE(SameImage(*VignetteFilter(*S, clTeal, Width), Expected)) << W << "x" << H;
        }
}

TEST(TransformTest, VignetteMaskEqualsEllipsesDrawnOneAfterAnother)
{
    for (auto [W, H] : Sizes())
        for (int Width : {1, 2, 7, 50, 100}) {
            TBitmap Src(W, H, pf24bit);
            TBitmap Plain(3 * W, 3 * H, pf24bit);
            TCanvas &C = *Plain.Canvas();
            C.Brush.Color = RGB(0, 128, 128);
            C.FillRect(Rect(0, 0, 3 * W, 3 * H));
            // Each step insets the ellipse by 3 sub-pixels and draws a lighter grey over the last.
            // With Width 2 the greys are 0, 128 (127.5 rounded to even) and 255. Steps stop at
            // Width, or once the inset passes half the width or height.
            for (int S = 0; S <= Width && S <= W / 2 && S <= H / 2; ++S) {
                const int G = RoundHalfEven(static_cast<long double>(S) * 255 / Width);
                C.Brush.Color = C.Pen.Color = RGB(G, G, G);
                C.Ellipse(3 * S, 3 * S, 3 * W - 3 * S, 3 * H - 3 * S);
            }
            EXPECT_TRUE(SameImage(*VignetteMask(Src, Width), Plain))
                << W << "x" << H << " " << Width;
        }
}

TEST(TransformTest, SmoothRotationEqualsItsSteps)
{
    // Stretch three-fold, turn about the tripled centre, average back.
    for (auto [W, H] : Sizes())
        for (long double A : {0.0L, 30.0L, 45.0L, 90.0L, 200.5L, 333.0L})
            for (TPixelFormat Format : {pf24bit, pf32bit}) {
                auto S = RandomImage(W, H, Format, unsigned(W * H));
                TBitmap Big(3 * W, 3 * H, Format);
                Big.Canvas()->StretchDraw(Rect(0, 0, 3 * W, 3 * H), *S);
                // The centre is tripled after integer halving: W 5 gives W/2 = 2 and centre 6, not
                // 7.
                auto Turned = RotateAngle(Big, 3 * (W / 2), 3 * (H / 2), A);
                TBitmap Expected(W, H, Format);
                // Averaging every 3x3 block back down to W x H must match the smooth turn.
                DownsampleThree(Expected, *Turned, 0, 0, W - 1, H - 1);
                EXPECT_TRUE(SameImage(*RotateAngleSmooth(*S, W / 2, H / 2, A), Expected))
                    << W << "x" << H << " " << double(A);
            }
}
