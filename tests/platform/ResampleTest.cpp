// Smooth resampling: means of what lies under each output pixel, weighted by alpha.
#include "platform/Resample.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TBitmap> Checker(int Side, TColor A, TColor B)
{
    auto Bmp = std::make_unique<TBitmap>(Side, Side, pf24bit);
    for (int Y = 0; Y < Side; ++Y)
        for (int X = 0; X < Side; ++X)
            Bmp->SetPixel(X, Y, (X + Y) % 2 ? B : A);
    return Bmp;
}

} // namespace

TEST(ResampleTest, ReducingAveragesAndEnlargingKeepsFlatAreasFlat)
{
    // A fine black and white checker halves to an even grey (inside; at the
    // border fewer pixels lie under the filter).
    auto Half = ResampleSmooth(*Checker(8, clBlack, clWhite), 4, 4);
    ASSERT_EQ(Half->PixelFormat(), pf32bit);
    for (int Y = 1; Y < 3; ++Y)
        for (int X = 1; X < 3; ++X)
            EXPECT_NEAR(GetRValue(Half->GetPixel(X, Y)), 128, 1) << X << "," << Y;
    EXPECT_EQ(Half->ScanLine(0)[3], 255);
    // One colour stays that colour at any size, larger or smaller, odd or even.
    const auto Flat = Checker(5, RGB(10, 200, 30), RGB(10, 200, 30));
    for (int Side : {1, 3, 5, 16, 256}) {
        auto R = ResampleSmooth(*Flat, Side, Side);
        EXPECT_EQ(R->Width(), Side);
        EXPECT_EQ(R->GetPixel(0, 0), RGB(10, 200, 30)) << Side;
        EXPECT_EQ(R->GetPixel(Side - 1, Side / 2), RGB(10, 200, 30)) << Side;
    }
}

TEST(ResampleTest, TransparentPixelsLendNoColour)
{
    // Red beside transparent green: the mean is red, half transparent.
    TBitmap Bmp(2, 1, pf32bit);
    Bmp.SetPixel(0, 0, clRed);
    Bmp.ScanLine(0)[3] = 255;
    Bmp.SetPixel(1, 0, clLime);
    Bmp.ScanLine(0)[7] = 0;
    auto R = ResampleSmooth(Bmp, 1, 1);
    EXPECT_EQ(R->GetPixel(0, 0), clRed);
    EXPECT_NEAR(R->ScanLine(0)[3], 128, 1);
}
