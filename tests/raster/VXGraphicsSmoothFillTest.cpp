// Smooth drawing, gradient shapes through the drawing entries, and the fill tool.
#include "raster/VXGraphics.h"

#include "RasterTestUtils.h"

#include <gtest/gtest.h>

using namespace rastertest;

namespace {

// Maps table characters to colours, as in the other shape tests.
const std::vector<std::pair<char, TColor>> Legend = {
    {'.', clWhite}, {'#', clBlack}, {'r', clRed}, {'b', clBlue}};

void Smooth(TBitmap &Bmp, int Tool, int X1, int Y1, int X2, int Y2, int PenWidth,
            TBrushStyle Brush = bsSolid, TPenStyle Pen = psSolid)
{
    std::unique_ptr<TBitmap> Bak, Ref;
    // Black outline, red fill, gradient argument -1, three polygon corners and no text. Bak and
    // Ref are discarded.
    DrawShapeSmooth(Bmp, Bak, Ref, X1, Y1, X2, Y2, clBlack, clBlack, clRed, clRed, Brush, Pen,
                    TFont(), QString(), -1, PenWidth, Tool, 3, true, false);
}

} // namespace

TEST(SmoothTest, PencilDotMixesByCoveredSubPixels)
{
    TBitmap Bmp;
    Filled(Bmp, 5, 5, clWhite, pf32bit);
    // A one-pixel pencil dot at (2, 2) on a 32-bit bitmap.
    Smooth(Bmp, toolPencil, 2, 2, 2, 2, 1);
    // The 3-sub-pixel disc covers the centre cross: 5 of 9 black, 1020 / 9 -> 113.
    EXPECT_EQ(Bmp.GetPixel(2, 2), RGB(113, 113, 113));
    // After whitening the dot the whole bitmap must be white, so the dot coloured no neighbouring
    // pixel.
    Bmp.SetPixel(2, 2, clWhite);
    EXPECT_EQ(ToTable(Bmp, Legend), std::vector<std::string>(5, "....."));
}

TEST(SmoothTest, SinglePixelRectangleIsSolid)
{
    TBitmap Bmp;
    Filled(Bmp, 4, 4, clWhite);
    // A one-pixel rectangle comes out as one solid black pixel, with no mixed edge.
    Smooth(Bmp, toolRectangle, 1, 2, 1, 2, 1);
    EXPECT_EQ(ToTable(Bmp, Legend), (std::vector<std::string>{"....", "....", ".#..", "...."}));
    Filled(Bmp, 4, 4, clWhite);
    // Without a pen the single pixel takes the red fill instead.
    Smooth(Bmp, toolRectangle, 1, 2, 1, 2, 1, bsSolid, psClear);
    EXPECT_EQ(ToTable(Bmp, Legend), (std::vector<std::string>{"....", "....", ".r..", "...."}));
}

TEST(SmoothTest, EdgesGetIntermediateColoursAndTheRestStays)
{
    TBitmap Bmp;
    Filled(Bmp, 20, 20, clWhite);
    Smooth(Bmp, toolLine, 2, 3, 17, 11, 3);
    int Mixed = 0;
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 20; ++X) {
            const TColor C = Bmp.GetPixel(X, Y);
            // Black over white can only give greys. Red equal to blue rules out any red fill
            // having leaked into the line.
            EXPECT_EQ(GetRValue(C), GetBValue(C));
            Mixed += C != clWhite && C != clBlack;
        }
    EXPECT_GT(Mixed, 10);
    // Both end points are fully covered and come out solid black, while a far corner stays
    // untouched.
    EXPECT_EQ(Bmp.GetPixel(2, 3), clBlack);
    EXPECT_EQ(Bmp.GetPixel(17, 11), clBlack);
    EXPECT_EQ(Bmp.GetPixel(17, 3), clWhite);
}

TEST(SmoothTest, LeavesIndexedBitmapsUnchanged)
{
    TBitmap Bmp, Before;
    Filled(Bmp, 6, 6, clWhite, pf8bit);
    CopyBitmap(Before, Bmp);
    // On an 8-bit bitmap the smooth drawing changes nothing.
    Smooth(Bmp, toolEllipse, 0, 0, 5, 5, 1);
    EXPECT_TRUE(SamePixels(Bmp, Before));
}

TEST(GradientShapeTest, FilledRectangleThroughDrawShape)
{
    TBitmap Bmp;
    Filled(Bmp, 10, 8, clWhite);
    std::unique_ptr<TBitmap> Ref;
    // Gradient 3 with the outline running from black to RGB(70, 0, 0) and the fill from black to
    // RGB(0, 0, 50).
    DrawShape(Bmp, Ref, 1, 1, 8, 6, RGB(0, 0, 0), RGB(70, 0, 0), RGB(0, 0, 0), RGB(0, 0, 50),
              bsSolid, psSolid, TFont(), QString(), 3, 1, toolRectangle, 3, true, false);
    // The outline runs across the rectangle (columns 1..8), the inside across
    // the inside only (columns 2..7).
    for (int X = 1; X <= 8; ++X) {
        // Eight outline columns share seven steps, 70 / 7 = 10 per column.
        EXPECT_EQ(Bmp.GetPixel(X, 1), RGB(10 * (X - 1), 0, 0)) << X;
        EXPECT_EQ(Bmp.GetPixel(X, 6), RGB(10 * (X - 1), 0, 0)) << X;
    }
    for (int X = 2; X <= 7; ++X)
        EXPECT_EQ(Bmp.GetPixel(X, 3), RGB(0, 0, 10 * (X - 2))) << X;
    EXPECT_EQ(Bmp.GetPixel(0, 0), clWhite);
    EXPECT_EQ(Bmp.GetPixel(9, 7), clWhite);
}

TEST(GradientShapeTest, SmoothGradientRunsAcrossTheShape)
{
    TBitmap Bmp;
    Filled(Bmp, 12, 6, clWhite);
    std::unique_ptr<TBitmap> Bak, Ref;
    // Without a pen the fill gradient runs from black to RGB(0, 0, 240) over the whole 12 x 6
    // rectangle.
    DrawShapeSmooth(Bmp, Bak, Ref, 0, 0, 11, 5, clBlack, clBlack, RGB(0, 0, 0), RGB(0, 0, 240),
                    bsSolid, psClear, TFont(), QString(), 3, 1, toolRectangle, 3, true, false);
    // Inside pixels are whole 3 x 3 blocks of the fill gradient: blue grows left to right.
    int Last = -1;
    for (int X = 1; X <= 10; ++X) {
        const TColor C = Bmp.GetPixel(X, 2);
        EXPECT_EQ(GetRValue(C), 0) << X;
        // Blue must rise strictly from column to column, and red stays 0.
        EXPECT_GT(GetBValue(C), Last) << X;
        Last = GetBValue(C);
    }
}

TEST(GradientShapeTest, TextIsRecolouredOnlyWhenBlackOrWhiteInTheMask)
{
    // A dark blue that the mask sees as neither black nor white, and black, which the mask counts
    // as outline.
    for (TColor FontColor : {RGB(10, 20, 128), clBlack}) {
        TBitmap Bmp;
        Filled(Bmp, 40, 20, clWhite);
        TFont F;
        F.Color = FontColor;
        F.Height = -14;
        std::unique_ptr<TBitmap> Ref;
        // The second point is the text's extent, as the editor passes it.
        DrawShape(Bmp, Ref, 2, 2, 34, 20, RGB(0, 200, 0), RGB(0, 0, 200), clWhite, clWhite, bsSolid,
                  psSolid, F, "HM", 3, 1, toolText, 3, true, false);
        int Font = 0, Green = 0, Other = 0;
        for (int Y = 0; Y < 20; ++Y)
            for (int X = 0; X < 40; ++X) {
                const TColor C = Bmp.GetPixel(X, Y);
                if (C == clWhite) continue;
                // Pixels of the outline gradient from RGB(0, 200, 0) to RGB(0, 0, 200) have red 0
                // and green plus blue near 200. The bound 199 leaves room for rounding.
                C == FontColor                                            ? ++Font
                : GetRValue(C) == 0 && GetGValue(C) + GetBValue(C) >= 199 ? ++Green
                                                                          : ++Other;
            }
        if (FontColor == clBlack) {
            // Black text is outline in the mask: it takes the green-to-blue gradient.
            EXPECT_EQ(Font, 0);
            EXPECT_GT(Green, 10);
        } else {
            // Coloured text is neither black nor white in the mask, so it keeps the font colour
            // and nothing takes the gradient.
            EXPECT_GT(Font, 10);
            EXPECT_EQ(Green, 0);
        }
        // No pixel may be a mix that fits neither category.
        EXPECT_EQ(Other, 0);
    }
}

TEST(FloodFillTest, FillsTheFourConnectedRegionOfTheExactColour)
{
    TBitmap Org, Tmp;
    // '-' is almost white and must stay; the diagonal white pixel is not connected.
    const std::vector<std::pair<char, TColor>> L = {
        {'.', clWhite}, {'#', clBlack}, {'r', clRed}, {'-', RGB(254, 255, 255)}};
    FromTable(Org, {"..#...", ".-#...", "###...", "...#..", "....#."}, L);
    CopyBitmap(Tmp, Org);
    // Filling at (0, 0) reaches only the exact-white pixels 4-connected to it: (1, 0) and (0, 1).
    // The near-white '-' is left, and the column of '#' walls off the right side.
    FloodFillArea(Org, Tmp, 0, 0, clRed, clBlack, -1);
    EXPECT_EQ(ToTable(Tmp, L),
              (std::vector<std::string>{"rr#...", "r-#...", "###...", "...#..", "....#."}));
    // A press outside the bitmap does nothing.
    CopyBitmap(Tmp, Org);
    // A column of -1 lies left of the bitmap.
    FloodFillArea(Org, Tmp, -1, 0, clRed, clBlack, -1);
    // Column 6 is one past the last column of the 6-wide bitmap, so this press does nothing
    // either.
    FloodFillArea(Org, Tmp, 6, 4, clRed, clBlack, 3);
    EXPECT_TRUE(SamePixels(Tmp, Org));
}

TEST(FloodFillTest, GradientFillOfTheForeColourStillFills)
{
    TBitmap Org, Tmp;
    FromTable(Org, {"#....#", "#....#", "######"}, Legend, pf32bit);
    CopyBitmap(Tmp, Org);
    // The region is white and so is the fill colour: the marker colour makes it change.
    FloodFillArea(Org, Tmp, 2, 1, RGB(255, 255, 255), RGB(255, 255, 0), 3);
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 1; X <= 4; ++X)
            EXPECT_EQ(Tmp.GetPixel(X, Y), RGB(255, 255, 255 - 85 * (X - 1))) << X << "," << Y;
    // The black border pixels around the region keep their colour.
    EXPECT_EQ(Tmp.GetPixel(0, 0), clBlack);
    EXPECT_EQ(Tmp.GetPixel(5, 2), clBlack);
}
