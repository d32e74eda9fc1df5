// Gradient colours, recolouring by mask, and the gradient of a filled region.
#include "raster/VXGraphics.h"

#include "RasterTestUtils.h"

#include <gtest/gtest.h>

using namespace rastertest;

namespace {

TColor Grey(int V)
{
    return RGB(V, V, V);
}

} // namespace

TEST(GradientTest, WidthByDirection)
{
    const struct
    {
        TRect R;
        int Direction, Width;
    } Cases[] = {
        {Rect(0, 0, 3, 4), 0, 5},   {Rect(0, 0, 3, 4), 1, 5},   {Rect(0, 10, 5, 20), 2, 10},
        {Rect(0, 10, 5, 20), 3, 5}, {Rect(0, 0, 10, 10), 4, 8}, {Rect(0, 0, 3, 4), 5, 5},
        {Rect(0, 0, 3, 4), 6, 5},   {Rect(0, 0, 3, 4), 7, 2},   {Rect(2, 2, 2, 2), 4, 2},
        {Rect(2, 2, 2, 2), 0, 1},   {Rect(2, 2, 2, 2), 7, 1},   {Rect(5, 5, 0, 0), 3, 5},
    };
    for (auto &C : Cases)
        EXPECT_EQ(TGradient(C.R, clBlack, clWhite, C.Direction).Width, C.Width)
            << "direction " << C.Direction;
}

TEST(GradientTest, ColoursAtKnownPoints)
{
    const struct
    {
        TRect R;
        int Direction, X, Y;
        TColor Expected;
    } Cases[] = {
        // Vertical over rows 10..20: 127.5 rounds to the even 128.
        {Rect(0, 10, 5, 20), 2, 3, 10, Grey(0)},
        {Rect(0, 10, 5, 20), 2, 3, 15, Grey(128)},
        {Rect(0, 10, 5, 20), 2, 3, 20, Grey(255)},
        {Rect(0, 10, 5, 20), 2, 3, 40, Grey(255)}, // clamped into the rectangle
        {Rect(0, 10, 5, 20), 3, 5, 0, Grey(255)},
        {Rect(0, 10, 5, 20), 3, 2, 12, Grey(102)},
        // From the corners: the far corner of a 3-4-5 box is the end colour.
        {Rect(0, 0, 3, 4), 0, 0, 0, Grey(0)},
        {Rect(0, 0, 3, 4), 0, 3, 4, Grey(255)},
        {Rect(0, 0, 3, 4), 1, 3, 0, Grey(0)},
        {Rect(0, 0, 3, 4), 1, 0, 4, Grey(255)},
        {Rect(0, 0, 3, 4), 1, 0, 0, Grey(153)},
        // Along the diagonals: the foot of (3, 0) on the falling diagonal is 1.8 from the start.
        {Rect(0, 0, 3, 4), 5, 0, 0, Grey(0)},
        {Rect(0, 0, 3, 4), 5, 3, 4, Grey(255)},
        {Rect(0, 0, 3, 4), 5, 3, 0, Grey(92)},
        {Rect(0, 0, 3, 4), 6, 3, 0, Grey(0)},
        {Rect(0, 0, 3, 4), 6, 0, 4, Grey(255)},
        {Rect(0, 0, 3, 4), 6, 0, 0, Grey(92)},
        // From the centre: width 8, the corners 7.07 / 8 of the way.
        {Rect(0, 0, 10, 10), 4, 5, 5, Grey(0)},
        {Rect(0, 0, 10, 10), 4, 0, 0, Grey(225)},
        {Rect(0, 0, 10, 10), 4, 10, 10, Grey(225)},
        {Rect(0, 0, 10, 10), 4, 5, 1, Grey(128)},
    };
    for (auto &C : Cases)
        EXPECT_EQ(Hex(TGradient(C.R, clBlack, clWhite, C.Direction).CalcGradientColor(C.X, C.Y)),
                  Hex(C.Expected))
            << "direction " << C.Direction << " at " << C.X << "," << C.Y;
}

TEST(GradientTest, AngleAroundTheCentre)
{
    // 0 -> 180: one step per degree.
    const TGradient G(Rect(0, 0, 10, 10), RGB(0, 0, 0), RGB(180, 0, 180), 7);
    EXPECT_EQ(G.CalcGradientColor(10, 5), RGB(0, 0, 0));
    EXPECT_EQ(G.CalcGradientColor(0, 5), RGB(180, 0, 180));
    EXPECT_EQ(G.CalcGradientColor(5, 0), RGB(90, 0, 90));
    EXPECT_EQ(G.CalcGradientColor(5, 10), RGB(90, 0, 90));
    EXPECT_EQ(G.CalcGradientColor(5, 5), RGB(90, 0, 90));
    EXPECT_EQ(G.CalcGradientColor(0, 0), RGB(135, 0, 135)); // 135 degrees
}

TEST(GradientTest, SinglePixelBoxGetsStartOrHalfWay)
{
    for (int D = 0; D < 8; ++D) {
        const TGradient G(Rect(3, 4, 3, 4), RGB(10, 20, 30), RGB(210, 20, 130), D);
        EXPECT_EQ(G.CalcGradientColor(3, 4), D == 7 ? RGB(110, 20, 80) : RGB(10, 20, 30))
            << "direction " << D;
    }
}

TEST(GradientShapeTest, OutlineAndFillEachSpanTheirOwnExtent)
{
    // O outline, F fill, . untouched grey, x a text pixel of another colour.
    const std::vector<std::pair<char, TColor>> MaskLegend = {
        {'O', clBlack}, {'F', clWhite}, {'.', Grey(128)}, {'x', RGB(0, 0, 0x80)}};
    TBitmap Mask, Dst;
    FromTable(Mask,
              {
                  "........",
                  ".OOOOO..",
                  ".OFFFO.x",
                  ".OFxFO.F",
                  ".OOOOO..",
                  "........",
              },
              MaskLegend);
    Filled(Dst, 8, 6, clLime);
    GradientShape(Mask, Dst, -5, -5, 12, 10, RGB(0, 0, 0), RGB(200, 0, 0), RGB(0, 0, 0),
                  RGB(0, 0, 100), 3, false);
    // The outline runs over columns 1..5, the fill over columns 2..7 (the
    // stray fill pixel at column 7 lies outside the outline's box and keeps
    // its colour).
    for (int X = 1; X <= 5; ++X)
        EXPECT_EQ(Dst.GetPixel(X, 1), RGB(50 * (X - 1), 0, 0)) << X;
    EXPECT_EQ(Dst.GetPixel(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(Dst.GetPixel(4, 3), RGB(0, 0, 40));
    EXPECT_EQ(Dst.GetPixel(7, 3), clLime);
    EXPECT_EQ(Dst.GetPixel(3, 3), clLime); // neither black nor white in the mask
    EXPECT_EQ(Dst.GetPixel(0, 0), clLime);
}

TEST(GradientShapeTest, ScanBoxAndWholeImage)
{
    TBitmap Mask, Dst;
    FromTable(Mask,
              {
                  "F...",
                  "....",
                  "..FF",
                  "..FF",
              },
              {{'F', clWhite}, {'.', Grey(128)}});
    // Only fill pixels in the scan box count: the gradient spans (2,2)-(3,3).
    Filled(Dst, 4, 4, clLime);
    GradientShape(Mask, Dst, 1, 1, 3, 3, clBlack, clBlack, RGB(0, 0, 0), RGB(90, 0, 0), 3, false);
    EXPECT_EQ(Dst.GetPixel(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(Dst.GetPixel(3, 3), RGB(90, 0, 0));
    EXPECT_EQ(Dst.GetPixel(0, 0), clLime);
    // The whole image: the gradient spans columns 0..3 and every fill pixel is recoloured.
    Filled(Dst, 4, 4, clLime);
    GradientShape(Mask, Dst, 1, 1, 3, 3, clBlack, clBlack, RGB(0, 0, 0), RGB(90, 0, 0), 3, true);
    EXPECT_EQ(Dst.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(Dst.GetPixel(2, 2), RGB(60, 0, 0));
    EXPECT_EQ(Dst.GetPixel(1, 1), clLime);
    // Nothing to recolour, or mismatched formats: nothing changes.
    Filled(Dst, 4, 4, clLime);
    GradientShape(Mask, Dst, 1, 1, 1, 1, clBlack, clBlack, clRed, clRed, 3, false);
    Filled(Mask, 4, 4, clWhite, pf32bit);
    GradientShape(Mask, Dst, 0, 0, 3, 3, clBlack, clBlack, clRed, clRed, 3, true);
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 4; ++X)
            EXPECT_EQ(Dst.GetPixel(X, Y), clLime);
}

TEST(GradientFillChangedTest, SpansTheChangedRegion)
{
    TBitmap Org, Tmp;
    Filled(Org, 6, 4, clWhite, pf32bit);
    Filled(Tmp, 6, 4, clWhite, pf32bit);
    for (int X = 1; X <= 4; ++X)
        Tmp.SetPixel(X, 2, clRed);
    Tmp.ScanLine(2)[4 + 3] = 0x33;
    GradientFillChanged(Org, Tmp, RGB(0, 0, 0), RGB(0, 90, 0), 3);
    for (int X = 1; X <= 4; ++X)
        EXPECT_EQ(Tmp.GetPixel(X, 2), RGB(0, 30 * (X - 1), 0)) << X;
    EXPECT_EQ(Tmp.ScanLine(2)[4 + 3], 0x33);
    EXPECT_EQ(Tmp.GetPixel(0, 2), clWhite);
    EXPECT_EQ(Tmp.GetPixel(1, 1), clWhite);
}
