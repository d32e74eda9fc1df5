/*
 * Checks the canvas helpers by drawing into small in-memory bitmaps and reading the pixels back.
 * It covers shortening a path to a pixel width, centring text, replacing and removing the clip, a
 * pen that draws a bitmap pattern, and the bit-depth query that converts some formats as a side
 * effect.
 */
#include "framework/Utils.h"

#include "platform/Bitmap.h"

#include <gtest/gtest.h>

namespace {

// Folders are replaced by ".." from the left until the text fits, while the root and the file name
// stay. A trailing separator is dropped even when the path fits.
TEST(UtilsGraphicsTest, ShortenPathDropsFoldersFromTheLeftUntilItFits)
{
    TBitmap Bmp(8, 8);
    TCanvas &C = *Bmp.Canvas();
    // Each width is that of an expected result, so the cases hold for any font.
    auto W = [&C](const char *Text) { return C.TextWidth(QString::fromUtf8(Text)); };
    struct Case
    {
        const char *Path;
        int MaxWidth;
        const char *Expected;
    } Cases[] = {
        {"/home/me/Pictures/icon.png", 10000, "/home/me/Pictures/icon.png"},
        {"/home/me/Pictures/", 10000, "/home/me/Pictures"},
        {"/home/me/Pictures/icon.png", W("/../me/Pictures/icon.png"), "/../me/Pictures/icon.png"},
        {"/home/me/Pictures/icon.png", W("/../../Pictures/icon.png"), "/../../Pictures/icon.png"},
        {"/home/me/Pictures/icon.png", 1, "/../../../icon.png"}, // the file name stays whole
        {"C:\\Users\\Me\\Pictures\\icon.png", W("C:\\..\\..\\Pictures\\icon.png"),
         "C:\\..\\..\\Pictures\\icon.png"},
        {"icon.png", 1, "icon.png"},
        {"/", 1, "/"},
        {"C:\\", 1, "C:\\"},
        {"", 1, ""},
    };
    // A path with no folder to drop is returned unchanged, even when it is wider than allowed.
    for (const Case &K : Cases)
        EXPECT_EQ(ShortenPath(C, QString::fromUtf8(K.Path), K.MaxWidth).toStdString(), K.Expected)
            << K.Path << " in " << K.MaxWidth;
}

TEST(UtilsGraphicsTest, DrawCenteredTextCentresInTheRectangle)
{
    TBitmap Bmp(60, 30);
    TCanvas &C = *Bmp.Canvas();
    C.Brush.Color = clWhite;
    C.FillRect({0, 0, 60, 30});
    C.Font.Color = clBlack;
    DrawCenteredText(C, {0, 0, 60, 30}, "II");
    // The ink lies around the centre column and never outside the rectangle.
    int Left = 60, Right = -1;
    // Finds the leftmost and rightmost columns that hold any pixel other than white.
    for (int Y = 0; Y < 30; ++Y)
        for (int X = 0; X < 60; ++X)
            if (Bmp.GetPixel(X, Y) != clWhite) {
                Left = std::min(Left, X);
                Right = std::max(Right, X);
            }
    ASSERT_GE(Right, Left);
    // Left + Right is twice the ink's centre column, and twice the rectangle's centre over columns
    // 0 to 59 is 59. Ink over columns 27 to 32 gives 59 exactly. The limit of 4 allows the centre
    // to be up to two pixels off.
    EXPECT_LE(std::abs((Left + Right) - 59), 4) << Left << ".." << Right;
}

TEST(UtilsGraphicsTest, ClipCanvasReplacesTheClipAndUnclipRemovesIt)
{
    TBitmap Bmp(8, 8);
    TCanvas &C = *Bmp.Canvas();
    C.Brush.Color = clWhite;
    C.FillRect({0, 0, 8, 8});

    ClipCanvas(C, {0, 0, 2, 2});
    ClipCanvas(C, {4, 4, 6, 6}); // replaces, does not narrow to the empty overlap
    C.Brush.Color = clRed;
    // Although the whole bitmap is filled, only the square from the second clip turns red.
    C.FillRect({0, 0, 8, 8});
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
            EXPECT_EQ(Bmp.GetPixel(X, Y), (X >= 4 && X < 6 && Y >= 4 && Y < 6) ? clRed : clWhite)
                << X << "," << Y;

    UnclipCanvas(C);
    // After the unclip there is no clip rectangle, and a fill reaches both corners.
    EXPECT_FALSE(C.ClipRect());
    C.Brush.Color = clBlue;
    C.FillRect({0, 0, 8, 8});
    EXPECT_EQ(Bmp.GetPixel(0, 0), clBlue);
    EXPECT_EQ(Bmp.GetPixel(7, 7), clBlue);
}

TEST(UtilsGraphicsTest, PatternPenDrawsTheBitmapsPixelsFromACopy)
{
    TBitmap Pattern(2, 1);
    Pattern.SetPixel(0, 0, clRed);
    Pattern.SetPixel(1, 0, clLime);
    TPen Pen = CreatePatternPen(Pattern);
    EXPECT_EQ(Pen.Width, 1);
    ASSERT_TRUE(Pen.Pattern);
    // The pen holds its own bitmap at another address, and the blue pixel set afterwards never
    // shows in the line.
    EXPECT_NE(Pen.Pattern.get(), &Pattern);
    Pattern.SetPixel(0, 0, clBlue); // the pen keeps its own copy

    TBitmap Bmp(6, 3);
    TCanvas &C = *Bmp.Canvas();
    C.Brush.Color = clWhite;
    C.FillRect({0, 0, 6, 3});
    C.Pen = Pen;
    C.MoveTo(0, 1);
    C.LineTo(6, 1);
    for (int X = 0; X < 6; ++X)
        EXPECT_EQ(Bmp.GetPixel(X, 1), X % 2 == 0 ? clRed : clLime) << X;
    EXPECT_EQ(Bmp.GetPixel(0, 0), clWhite);
}

TEST(UtilsGraphicsTest, GetBitsPerPixelConvertsOddFormatsTo24Bits)
{
    struct Case
    {
        TPixelFormat Format;
        int Bits;
        TPixelFormat After;
    };
    // Only 15- and 16-bit bitmaps are converted, to 24 bits. The other formats keep their depth.
    const Case Cases[] = {{pf1bit, 1, pf1bit},    {pf4bit, 4, pf4bit},    {pf8bit, 8, pf8bit},
                          {pf15bit, 24, pf24bit}, {pf16bit, 24, pf24bit}, {pf24bit, 24, pf24bit},
                          {pf32bit, 32, pf32bit}};
    for (const Case &C : Cases) {
        TBitmap Bmp(3, 2, C.Format);
        Bmp.SetPixel(1, 1, clWhite);
        EXPECT_EQ(GetBitsPerPixel(Bmp), C.Bits) << int(C.Format);
        EXPECT_EQ(Bmp.PixelFormat(), C.After) << int(C.Format);
        // The conversion keeps the pixel content and the size.
        EXPECT_EQ(Bmp.GetPixel(1, 1), clWhite) << int(C.Format);
        EXPECT_EQ(Bmp.Width(), 3);
    }
    TBitmap Empty;
    // A bitmap that was never sized reports 24 bits.
    EXPECT_EQ(GetBitsPerPixel(Empty), 24);
}

} // namespace
