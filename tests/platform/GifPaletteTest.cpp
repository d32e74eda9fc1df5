#include "platform/GifPalette.h"

#include "platform/Bitmap.h"
#include "platform/BitmapAlpha.h"
#include "platform/ImageFiles.h"

#include <QTemporaryDir>
#include <cmath>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <random>

namespace {

// Mean error per channel between two bitmaps of one size.
double MeanError(const TBitmap &A, const TBitmap &B)
{
    double Sum = 0;
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X) {
            const TColor P = A.GetPixel(X, Y), Q = B.GetPixel(X, Y);
            Sum += std::abs(GetRValue(P) - GetRValue(Q)) + std::abs(GetGValue(P) - GetGValue(Q)) +
                   std::abs(GetBValue(P) - GetBValue(Q));
        }
    return Sum / (3.0 * A.Width() * A.Height());
}

// What giflib's own reduction would make of Src.
double GiflibMeanError(const TBitmap &Src)
{
    const int W = Src.Width(), H = Src.Height();
    std::vector<GifByteType> R(size_t(W) * H), G(R.size()), B(R.size()), Index(R.size());
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            const TColor C = Src.GetPixel(X, Y);
            R[size_t(Y) * W + X] = GifByteType(GetRValue(C));
            G[size_t(Y) * W + X] = GifByteType(GetGValue(C));
            B[size_t(Y) * W + X] = GifByteType(GetBValue(C));
        }
    int Size = 256;
    std::vector<GifColorType> Colors(256);
    EXPECT_EQ(GifQuantizeBuffer(unsigned(W), unsigned(H), &Size, R.data(), G.data(), B.data(),
                                Index.data(), Colors.data()),
              GIF_OK);
    TBitmap Reduced(W, H);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            const GifColorType &C = Colors[Index[size_t(Y) * W + X]];
            Reduced.SetPixel(X, Y, RGB(C.Red, C.Green, C.Blue));
        }
    return MeanError(Src, Reduced);
}

void RoundTrip(const TBitmap &Src, TBitmap &Back)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath("a.gif");
    WriteImageFile(Src, Name, TImageFileType::Gif);
    ReadImageFile(Back, Name, TImageFileType::Gif);
}

// Pictures of far more than 256 colours come back at least as close as
// giflib's reduction makes them, and close in any case.
TEST(GifPaletteTest, ManyColoursComeBackAtLeastAsCloseAsGiflibMakesThem)
{
    std::mt19937 Random(7);
    struct TCase
    {
        const char *Name;
        TColor (*Color)(int X, int Y, std::mt19937 &Random);
        double Bound;
    } Cases[] = {
        {"gradient", [](int X, int Y, std::mt19937 &) { return RGB(X, Y * 2, (X + Y) / 2); }, 4},
        {"waves",
         [](int X, int Y, std::mt19937 &) {
             return RGB(int(127 + 127 * std::sin(X / 9.0)), int(127 + 127 * std::cos(Y / 13.0)),
                        int(127 + 127 * std::sin((X + Y) / 21.0)));
         },
         10}, // a volume of colours: 256 of them lie about 20 apart
        {"noise", [](int, int, std::mt19937 &R) { return TColor(R() & 0xFFFFFF); }, 11},
        // Two clusters of near colours, with a few outliers.
        {"clusters",
         [](int X, int Y, std::mt19937 &R) {
             const int D = int(R() % 24);
             if (R() % 100 == 0) return TColor(R() & 0xFFFFFF);
             return (X / 32 + Y / 32) % 2 ? RGB(200 + D, 40 + D, 30) : RGB(20, 90 + D, 180 + D);
         },
         2},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        TBitmap Src(256, 128);
        for (int Y = 0; Y < Src.Height(); ++Y)
            for (int X = 0; X < Src.Width(); ++X)
                Src.SetPixel(X, Y, C.Color(X, Y, Random));
        TBitmap Back;
        RoundTrip(Src, Back);
        const double Ours = MeanError(Src, Back), Giflibs = GiflibMeanError(Src);
        EXPECT_LE(Ours, Giflibs);
        EXPECT_LT(Ours, C.Bound);
    }
}

// Up to 256 colours are kept exactly, even those that differ in their lowest
// bits only (one bin of the reduction); the 257th colour means reduction.
TEST(GifPaletteTest, UpTo256ColoursAreKeptExactly)
{
    TBitmap Src(64, 4, pf32bit);
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 64; ++X)
            Src.SetPixel(X, Y, RGB(100 + (X & 7), 50 + Y, 200 - X / 8));
    MakeOpaque(Src); // a transparent colour would take one of the 256
    TBitmap Back;
    RoundTrip(Src, Back);
    EXPECT_EQ(MeanError(Src, Back), 0);

    TExactPalette Palette;
    EXPECT_TRUE(ExactPalette(Src, Palette));
    EXPECT_EQ(Palette.Colors().size(), 256u);
    EXPECT_EQ(Palette.Add(0x64329B), -1) << "a 257th colour";
    EXPECT_EQ(Palette.Colors()[size_t(Palette.Add(0x643200 | 200))], 0x6432C8u);
    Src.SetWidth(65); // black: the 257th colour
    TExactPalette More;
    EXPECT_FALSE(ExactPalette(Src, More));
}

// Every pixel format reads as its colours; the reduction maps each 15-bit
// colour to an entry that exists.
TEST(GifPaletteTest, RowsOfEveryFormatAndTheReducedIndex)
{
    for (TPixelFormat Format : {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
        SCOPED_TRACE(PixelFormatBits(Format));
        TBitmap Src(13, 3, Format);
        for (int X = 0; X < 13; ++X)
            Src.SetPixel(X, 1, RGB(X * 19, 255 - X * 7, X * X));
        std::vector<uint32_t> Row(13);
        RowColors(Src, 1, Row.data());
        for (int X = 0; X < 13; ++X) {
            const TColor C = Src.GetPixel(X, 1);
            EXPECT_EQ(Row[X], uint32_t(GetRValue(C) << 16 | GetGValue(C) << 8 | GetBValue(C)));
        }
    }
    TBitmap Many(300, 2);
    for (int X = 0; X < 300; ++X)
        Many.SetPixel(X, X % 2, RGB(X % 256, X / 2, 255 - X % 256));
    const TReducedPalette Reduced = ReducePalette(Many);
    EXPECT_LE(Reduced.Colors.size(), 256u);
    ASSERT_EQ(Reduced.Index.size(), 32768u);
    for (int X = 0; X < 300; ++X) {
        uint32_t C = uint32_t(X % 256) << 16 | uint32_t(X / 2) << 8 | uint32_t(255 - X % 256);
        EXPECT_LT(Reduced.Index[size_t(ReducedKey(C))], Reduced.Colors.size());
    }
}

} // namespace
