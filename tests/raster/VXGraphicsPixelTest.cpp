// Pixel access, the opacity blends and the three-fold averaging.
#include "raster/VXGraphics.h"
#include "raster/VXMath.h"

#include "RasterTestUtils.h"

#include <gtest/gtest.h>

using namespace rastertest;

// Ties such as 0.5, 2.5 and -1.5 go to the even integer, values just short of a tie round
// normally, and 1e30 lies beyond int range and saturates to INT_MAX instead of overflowing.
TEST(RoundHalfEvenTest, TiesGoToTheEvenNeighbour)
{
    const struct
    {
        long double V;
        int Expected;
    } Cases[] = {{0.5L, 0},   {1.5L, 2},    {2.5L, 2},          {127.5L, 128},   {-0.5L, 0},
                 {-1.5L, -2}, {2.4999L, 2}, {99.9999999L, 100}, {1e30L, INT_MAX}};
    for (auto &C : Cases)
        EXPECT_EQ(RoundHalfEven(C.V), C.Expected) << double(C.V);
}

TEST(PixelRoutinesTest, GetAndSetClampCoordinatesAndUseStoredOrder)
{
    TBitmap Bmp(4, 5, pf24bit);
    // Stored order: blue low, then green, then red.
    SetPixelRGB(Bmp, 0, 4, 0x112233);
    // SetPixelRGB reads its value as 0xRRGGBB, so 0x112233 comes back as red 0x11, green 0x22,
    // blue 0x33. That packing is the reverse of TColor's, where ColorFromRGB puts red in the low
    // byte.
    EXPECT_EQ(Bmp.GetPixel(0, 4), RGB(0x11, 0x22, 0x33));
    uint8_t B, G, R;
    // Out-of-range coordinates clamp to the nearest edge: -5 becomes column 0 and 300 becomes the
    // last row 4, so this reads back the pixel just written.
    GetPixelRGB(Bmp, -5, 300, B, G, R);
    EXPECT_EQ(B, 0x33);
    EXPECT_EQ(G, 0x22);
    EXPECT_EQ(R, 0x11);
    // Clamped the same way to column 3, row 0, the top-right pixel of the 4 x 5 bitmap.
    SetPixelRGB(Bmp, 100, -100, 0xABCDEF);
    EXPECT_EQ(Bmp.GetPixel(3, 0), RGB(0xAB, 0xCD, 0xEF));
    // An empty bitmap has no pixel to clamp to, so neither call may touch memory. The test expects
    // nothing beyond returning without a crash.
    TBitmap Empty;
    GetPixelRGB(Empty, 0, 0, B, G, R); // must not read anything
    SetPixelRGB(Empty, 0, 0, 0xFFFFFF);
}

TEST(PixelRoutinesTest, ThirtyTwoBitKeepsFourthByte)
{
    TBitmap Bmp(2, 2, pf32bit);
    // Pixel 1 of a 32-bit row starts at byte 4, so byte 4 + 3 is its fourth byte. It is preset so
    // the next write can be shown to leave it alone.
    Bmp.ScanLine(1)[4 + 3] = 0x5A;
    SetPixelRGB(Bmp, 1, 1, 0x010203);
    const uint8_t *P = Bmp.ScanLine(1) + 4;
    // The bytes run blue, green, red, so 0x010203 lands as 3, 2, 1.
    EXPECT_EQ(P[0], 3);
    EXPECT_EQ(P[1], 2);
    EXPECT_EQ(P[2], 1);
    EXPECT_EQ(P[3], 0x5A);
}

TEST(PixelRoutinesTest, ColourPackingAndClamp)
{
    EXPECT_EQ(ColorFromRGB(0x12, 0x34, 0x56), 0x563412);
    // Each component keeps only its low eight bits, not a clamped value: 0x112 gives 0x12, -1
    // gives 0xFF and 0x100 gives 0. Clamping is what ClampByte does.
    EXPECT_EQ(ColorFromRGB(0x112, -1, 0x100), 0x00FF12);
    EXPECT_EQ(ClampByte(-7), 0);
    EXPECT_EQ(ClampByte(0), 0);
    EXPECT_EQ(ClampByte(200), 200);
    EXPECT_EQ(ClampByte(256), 255);
}

TEST(PixelRoutinesTest, PixelsEqualLooksAtAllThree)
{
    TBitmap A, B, C;
    Filled(A, 4, 4, clRed);
    Filled(B, 4, 4, clRed, pf32bit);
    Filled(C, 4, 4, clRed);
    // A 24-bit and a 32-bit bitmap holding the same colour compare equal, so only colours are
    // compared, not the stored bytes.
    EXPECT_TRUE(PixelsEqual(A, B, C, 1, 2));
    C.SetPixel(2, 1, clBlue);
    // The last two arguments are row then column: (1, 2) names X 2, Y 1, the pixel just turned
    // blue, while (2, 1) names an untouched pixel.
    EXPECT_FALSE(PixelsEqual(A, B, C, 1, 2));
    EXPECT_TRUE(PixelsEqual(A, B, C, 2, 1));
}

TEST(PixelRoutinesTest, CopyBitmapIsIndependent)
{
    TBitmap Src, Dst;
    Filled(Src, 5, 4, clLime, pf32bit);
    CopyBitmap(Dst, Src);
    // The copy keeps the source's pixel format as well as its pixels.
    EXPECT_EQ(Dst.PixelFormat(), pf32bit);
    EXPECT_TRUE(SamePixels(Dst, Src));
    // Changing the source afterwards must not show in the copy, so the copy owns its own pixel
    // memory.
    Src.SetPixel(0, 0, clBlue);
    EXPECT_EQ(Dst.GetPixel(0, 0), clLime);
}

TEST(ApplyAlphaTest, BlendsOnlyChangedPixels)
{
    TBitmap Org, Tmp;
    Filled(Org, 4, 4, RGB(0, 0, 0));
    Filled(Tmp, 4, 4, RGB(0, 0, 0));
    Tmp.SetPixel(1, 1, RGB(255, 255, 255));
    Tmp.SetPixel(2, 2, RGB(255, 0, 51));
    // Each byte becomes org + (tmp - org) * alpha: 255 * 100 / 255 = 100 and 51 * 100 / 255 = 20.
    // Pixels equal to Org stay as they are.
    ApplyAlpha(Org, Tmp, 100.0L / 255);
    EXPECT_EQ(Tmp.GetPixel(1, 1), RGB(100, 100, 100));
    EXPECT_EQ(Tmp.GetPixel(2, 2), RGB(100, 0, 20));
    EXPECT_EQ(Tmp.GetPixel(0, 0), RGB(0, 0, 0));

    TBitmap Stroke;
    CopyBitmap(Stroke, Tmp);
    // Alpha 1 keeps the stroke exactly and alpha 0 restores the original, so both ends of the
    // range are exact.
    ApplyAlpha(Org, Tmp, 1);
    EXPECT_TRUE(SamePixels(Tmp, Stroke));
    ApplyAlpha(Org, Tmp, 0);
    EXPECT_TRUE(SamePixels(Tmp, Org));
}

TEST(ApplyAlphaTest, HalfWayRoundsToEvenAndFourthByteStays)
{
    TBitmap Org, Tmp;
    Filled(Org, 4, 4, RGB(10, 11, 0), pf32bit);
    Filled(Tmp, 4, 4, RGB(10, 11, 0), pf32bit);
    // Only red and green differ from Org, by 5 each, so half the difference is exactly the 2.5
    // tie.
    Tmp.SetPixel(0, 0, RGB(15, 16, 0));
    Tmp.ScanLine(0)[3] = 0x77;
    ApplyAlpha(Org, Tmp, 0.5L);
    // 10 + 2.5 -> 12, 11 + 2.5 -> 14.
    EXPECT_EQ(Tmp.GetPixel(0, 0), RGB(12, 14, 0));
    // The blend writes the three colour bytes and leaves the 32-bit pixel's fourth byte as it was.
    EXPECT_EQ(Tmp.ScanLine(0)[3], 0x77);
}

TEST(ApplyAlphaTest, DoesNothingForOtherOrMixedFormats)
{
    TBitmap Org, Tmp;
    Filled(Org, 4, 4, clBlack);
    Filled(Tmp, 4, 4, clWhite, pf32bit);
    // Org uses the default format and Tmp is 32-bit. With alpha 0 any blend would copy black into
    // Tmp, so white shows that nothing was written.
    ApplyAlpha(Org, Tmp, 0);
    EXPECT_EQ(Tmp.GetPixel(0, 0), clWhite);
    Filled(Org, 4, 4, clBlack, pf8bit);
    Filled(Tmp, 4, 4, clWhite, pf8bit);
    // Matching 8-bit bitmaps are not blended either.
    ApplyAlpha(Org, Tmp, 0);
    EXPECT_EQ(Tmp.GetPixel(0, 0), clWhite);
}

TEST(BlendBitmapAtTest, BlendsTheOverlapOnly)
{
    TBitmap Src, Dst;
    Filled(Src, 3, 3, RGB(200, 0, 0));
    Src.SetPixel(2, 2, RGB(0, 0, 0));
    const struct
    {
        int X, Y;
    } Positions[] = {{2, 2}, {-2, -1}, {3, 3}, {-3, 0}, {100, 100}, {INT_MAX, INT_MIN}};
    for (auto P : Positions) {
        Filled(Dst, 4, 4, RGB(0, 0, 0));
        BlendBitmapAt(Src, Dst, P.X, P.Y, 0.5L);
        for (int Y = 0; Y < 4; ++Y)
            for (int X = 0; X < 4; ++X) {
                // The expected source offset is computed in 64 bits because X - INT_MIN would
                // overflow an int.
                const int64_t SX = int64_t(X) - P.X, SY = int64_t(Y) - P.Y;
                // Src's black pixel blended over black ground stays black, so it is excluded from
                // the red expectation. Each red pixel is 200 * 0.5 = 100.
                const bool Inside = SX >= 0 && SY >= 0 && SX < 3 && SY < 3 && !(SX == 2 && SY == 2);
                EXPECT_EQ(Dst.GetPixel(X, Y), Inside ? RGB(100, 0, 0) : RGB(0, 0, 0))
                    << "at " << X << "," << Y << " placed " << P.X << "," << P.Y;
            }
    }
}

TEST(BlendBitmapAtTest, OpacityWeighsTheSourceOverTheGround)
{
    // Each byte of the ground d becomes Round(d - (d - s) * Alpha).
    TBitmap Src, Dst;
    Filled(Src, 1, 1, RGB(255, 0, 0));
    // Traced through the formula with d = 255 and s = 0: 255 - 255 * 128/255 = 127, 255 - 63.75 =
    // 191.25 rounds to 191, alpha 0 keeps 255, and 255 - 250 = 5.
    for (const auto &[Alpha, Green] : {std::pair{128 / 255.0L, 127}, std::pair{0.25L, 191},
                                       std::pair{0.0L, 255}, std::pair{250 / 255.0L, 5}}) {
        Filled(Dst, 1, 1, RGB(255, 255, 0));
        BlendBitmapAt(Src, Dst, 0, 0, Alpha);
        EXPECT_EQ(Dst.GetPixel(0, 0), RGB(255, Green, 0)) << double(Alpha);
    }
}

TEST(DownsampleThreeTest, UndrawnStretchReproducesTheImage)
{
    for (TPixelFormat F : {pf24bit, pf32bit}) {
        TBitmap Dst(7, 5, F), Src(21, 15, F), Before;
        for (int Y = 0; Y < 5; ++Y)
            for (int X = 0; X < 7; ++X)
                Dst.SetPixel(X, Y, RGB(X * 37, Y * 51, (X * Y * 13) & 255));
        for (int Y = 0; Y < 15; ++Y)
            for (int X = 0; X < 21; ++X)
                Src.SetPixel(X, Y, Dst.GetPixel(X / 3, Y / 3));
        CopyBitmap(Before, Dst);
        // The box reaches far outside the 7 x 5 target and is clipped to it, so every pixel is
        // recomputed without reading outside either bitmap.
        DownsampleThree(Dst, Src, -10, -10, 100, 100);
        EXPECT_TRUE(SamePixels(Dst, Before));
    }
}

TEST(DownsampleThreeTest, AveragesRoundedWithinTheClippedBox)
{
    TBitmap Dst, Src;
    Filled(Dst, 4, 4, RGB(1, 2, 3), pf32bit);
    Filled(Src, 12, 12, RGB(0, 0, 0), pf32bit);
    // The fourth byte of pixel (1, 1) is preset to show that averaging writes only the three
    // colour bytes.
    Dst.ScanLine(1)[4 + 3] = 0x42;
    // Block of pixel (1, 1): four sub-pixels of 255 red and one of 9 green.
    for (int I = 0; I < 4; ++I)
        Src.SetPixel(3 + I % 3, 3 + I / 3, RGB(255, 0, 0));
    Src.SetPixel(5, 5, RGB(0, 9, 0));
    // The box is the single pixel (1, 1), whose block is source pixels 3..5 in both directions.
    // The neighbours checked below lie outside the box and keep their colour.
    DownsampleThree(Dst, Src, 1, 1, 1, 1);
    // 1020 / 9 = 113.3 -> 113; 9 / 9 = 1.
    EXPECT_EQ(Dst.GetPixel(1, 1), RGB(113, 1, 0));
    EXPECT_EQ(Dst.ScanLine(1)[4 + 3], 0x42);
    EXPECT_EQ(Dst.GetPixel(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(Dst.GetPixel(2, 1), RGB(1, 2, 3));
    // 5 / 9 = 0.56 rounds up, 4 / 9 = 0.44 down.
    Src.SetPixel(0, 0, RGB(5, 4, 0));
    // The box is clipped to pixel (0, 0), whose block is source pixels 0..2. All of them are black
    // except the one just set.
    DownsampleThree(Dst, Src, -3, -3, 0, 0);
    EXPECT_EQ(Dst.GetPixel(0, 0), RGB(1, 0, 0));
}

TEST(DownsampleThreeTest, WritesNothingForOtherFormatsOrTooSmallSource)
{
    TBitmap Dst, Src;
    Filled(Dst, 4, 4, clWhite, pf8bit);
    Filled(Src, 12, 12, clBlack, pf8bit);
    // Both bitmaps are 8-bit, so nothing is averaged.
    DownsampleThree(Dst, Src, 0, 0, 3, 3);
    EXPECT_EQ(Dst.GetPixel(1, 1), clWhite);
    Filled(Dst, 4, 4, clWhite);
    Filled(Src, 12, 12, clBlack, pf32bit);
    // A default-format target with a 32-bit source is a format mismatch, and it too leaves the
    // target unchanged.
    DownsampleThree(Dst, Src, 0, 0, 3, 3);
    EXPECT_EQ(Dst.GetPixel(1, 1), clWhite);
    // A source smaller than three times the target is read only where it has whole blocks.
    Filled(Src, 6, 5, clBlack);
    DownsampleThree(Dst, Src, 0, 0, 3, 3);
    // A 6-wide source holds whole blocks for columns 0 and 1, but 5 rows hold a whole block only
    // for row 0. So (1, 0) turns black while (2, 0) and (0, 1) stay white.
    EXPECT_EQ(Dst.GetPixel(1, 0), clBlack);
    EXPECT_EQ(Dst.GetPixel(2, 0), clWhite);
    EXPECT_EQ(Dst.GetPixel(0, 1), clWhite);
}
