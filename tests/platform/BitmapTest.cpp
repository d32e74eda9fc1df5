#include "platform/Bitmap.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(BitmapTest, ScanLineLayoutIsBGRAndBGRX)
{
    TBitmap B24(3, 2, pf24bit), B32(3, 2, pf32bit);
    B24.SetPixel(1, 1, RGB(10, 20, 30));
    B32.SetPixel(2, 0, RGB(40, 50, 60));
    const uint8_t *L = B24.ScanLine(1);
    EXPECT_EQ(L[3], 30);
    EXPECT_EQ(L[4], 20);
    EXPECT_EQ(L[5], 10);
    EXPECT_EQ(B24.BytesPerLine(), 12); // rows padded to 4 bytes
    uint8_t *M = B32.ScanLine(0);
    M[11] = 77; // the fourth byte belongs to the caller
    EXPECT_EQ(M[8], 60);
    EXPECT_EQ(M[10], 40);
    EXPECT_EQ(B32.GetPixel(2, 0), RGB(40, 50, 60));
    EXPECT_THROW(B24.ScanLine(2), std::out_of_range);
    EXPECT_THROW(B24.ScanLine(-1), std::out_of_range);
}

TEST(BitmapTest, ResizeKeepsTopLeftPixels)
{
    for (TPixelFormat F : {pf1bit, pf4bit, pf8bit, pf16bit, pf24bit, pf32bit}) {
        TBitmap B(5, 4, F);
        B.SetPixel(0, 0, clWhite);
        B.SetPixel(2, 1, clWhite);
        B.SetPixel(4, 3, clWhite);
        B.SetWidth(3);
        B.SetHeight(7);
        EXPECT_EQ(B.Width(), 3);
        EXPECT_EQ(B.Height(), 7);
        EXPECT_EQ(B.GetPixel(0, 0), clWhite) << F;
        EXPECT_EQ(B.GetPixel(2, 1), clWhite) << F;
        EXPECT_EQ(B.GetPixel(1, 1), clBlack) << F;
        EXPECT_EQ(B.GetPixel(2, 6), clBlack) << F;
    }
}

TEST(BitmapTest, PixelFormatConversionKeepsColours)
{
    TBitmap B(4, 1, pf24bit);
    const TColor Cs[] = {clRed, clLime, clBlue, RGB(12, 34, 56)};
    for (int X = 0; X < 4; ++X)
        B.SetPixel(X, 0, Cs[X]);
    B.SetPixelFormat(pf32bit);
    for (int X = 0; X < 4; ++X)
        EXPECT_EQ(B.GetPixel(X, 0), Cs[X]);
    B.SetPixelFormat(pf8bit);
    EXPECT_EQ(B.Palette().size(), 256u);
    EXPECT_EQ(B.GetPixel(0, 0), clRed); // standard colours are in the palette
    B.SetPixelFormat(pf24bit);
    EXPECT_TRUE(B.Palette().empty());
    EXPECT_EQ(B.GetPixel(2, 0), clBlue);
    B.SetPixelFormat(pf1bit);
    EXPECT_EQ(B.GetPixel(0, 0), clBlack); // nearest of black and white
}

TEST(BitmapTest, AssignMakesIndependentCopy)
{
    TBitmap A(2, 2, pf32bit), B;
    A.SetPixel(0, 0, clRed);
    B.Assign(A);
    A.SetPixel(0, 0, clBlue);
    EXPECT_EQ(B.PixelFormat(), pf32bit);
    EXPECT_EQ(B.GetPixel(0, 0), clRed);
}

TEST(BitmapTest, OutsidePixelsAreIgnoredAndAbsurdSizesRefused)
{
    TBitmap B(2, 2);
    B.SetPixel(-1, 0, clRed);
    B.SetPixel(2, 5, clRed);
    EXPECT_EQ(B.GetPixel(-1, 0), clBlack);
    EXPECT_THROW(B.SetSize(-3, 2), std::invalid_argument);
    EXPECT_THROW(TBitmap(1 << 20, 1 << 20), std::invalid_argument);
    EXPECT_EQ(B.Width(), 2); // a refused size leaves the bitmap alone
}

TEST(BitmapTest, PaletteOfIndexedBitmap)
{
    TBitmap B(9, 1, pf1bit);
    B.SetPalette({clWhite, clRed});
    B.SetPixel(8, 0, clRed);
    EXPECT_EQ(B.GetPixel(8, 0), clRed);
    EXPECT_EQ(B.GetPixel(0, 0), clWhite);
    EXPECT_EQ(B.ScanLine(0)[1], 0x80); // most significant bit first
}
