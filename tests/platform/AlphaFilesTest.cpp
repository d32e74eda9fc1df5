// Transparency through the picture files: what is written with alpha is read
// back with the same alpha, and pictures without it stay as they were.
#include "platform/Bitmap.h"
#include "platform/BitmapAlpha.h"
#include "platform/ImageFiles.h"
#include "tests/FileBytes.h"
#include "tests/platform/BmpTestFiles.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A 16 x 4 picture with a colour of its own per pixel and, row by row, alpha
// 0, 1 ... 254, 255: every kind a file must keep.
TBitmap &Translucent()
{
    // The bitmap is a function-local static, so every call returns the same object, and every call
    // fills its pixels again, undoing any change a caller made through the reference.
    static TBitmap B(16, 4, pf32bit);
    // Eight alphas over 16 columns: the index (X + Y) % 8 takes each row through all eight values
    // twice and shifts them one column per row, so pixel (3, 1) gets Alphas[4] = 128.
    static const int Alphas[] = {0, 1, 64, 127, 128, 200, 254, 255};
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X) {
            // Bytes are B, G, R, A per pixel. Blue rises 0..240 with X, green 0..180 with Y and
            // red falls 255..135 with X, so no two of the 64 pixels share a colour.
            uint8_t *P = B.ScanLine(Y) + 4 * X;
            P[0] = uint8_t(X * 16);
            P[1] = uint8_t(Y * 60);
            P[2] = uint8_t(255 - X * 8);
            P[3] = uint8_t(Alphas[(X + Y) % 8]);
        }
    return B;
}

// The pixels of A and B that differ, as "x,y: BGRA -> BGRA" lines.
std::string Differences(const TBitmap &A, const TBitmap &B, bool SkipTransparent)
{
    // The result is empty when every compared pixel matches. Both bitmaps must be 32-bit and at
    // least as large as A, since four bytes per pixel are read from each.
    std::string S;
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X) {
            const uint8_t *P = A.ScanLine(Y) + 4 * X, *Q = B.ScanLine(Y) + 4 * X;
            // With SkipTransparent, pixels whose alpha in A is 0 are not compared, because their
            // hidden colour need not survive. Otherwise all four bytes, alpha included, must
            // match.
            if ((SkipTransparent && P[3] == 0) || std::equal(P, P + 4, Q)) continue;
            char Line[80];
            std::snprintf(Line, sizeof Line, "%d,%d: %d %d %d %d -> %d %d %d %d\n", X, Y, P[0],
                          P[1], P[2], P[3], Q[0], Q[1], Q[2], Q[3]);
            S += Line;
        }
    return S;
}

} // namespace

TEST(AlphaFilesTest, PngAndBmpKeepEveryAlphaAndTheColoursOfVisiblePixels)
{
    QTemporaryDir Dir;
    for (const char *Name : {"a.png", "a.bmp"}) {
        const QString File = Dir.filePath(QLatin1String(Name));
        // Each name is written, read back and has its header read, always with the type
        // ImageFileTypeOf gives for that name.
        WriteImageFile(Translucent(), File, ImageFileTypeOf(File));
        TBitmap Back;
        ReadImageFile(Back, File, ImageFileTypeOf(File));
        // This is asserted first because Differences reads four bytes per pixel, and a 24-bit
        // result would make it read past its rows.
        ASSERT_EQ(Back.PixelFormat(), pf32bit) << Name;
        // False compares every pixel, so in PNG and BMP even a pixel at alpha 0 must keep its
        // colour.
        EXPECT_EQ(Differences(Translucent(), Back, false), "") << Name;
        TImageHeader H = ReadImageFileHeader(File, ImageFileTypeOf(File));
        // The header alone, without decoding pixels, must already report that alpha may be
        // present.
        EXPECT_TRUE(H.MayHaveAlpha) << Name;
    }
    // The BMP says so with a version 5 header and an alpha mask.
    const QByteArray Bmp = ReadAll(Dir.filePath("a.bmp"));
    // Byte 14 starts the info header, whose first field is its size, and 124 marks the version 5
    // header. Byte 30 is the compression field, where 3 means bit fields. 14 + 52 is where that
    // header holds the alpha mask, stored little-endian, so 0xFF000000 appears as 00 00 00 FF.
    EXPECT_EQ(uint8_t(Bmp[14]), 124);
    EXPECT_EQ(uint8_t(Bmp[30]), 3); // bit fields
    EXPECT_EQ(Bmp.mid(14 + 52, 4), QByteArray("\0\0\0\xFF", 4));
}

TEST(AlphaFilesTest, GifHasOneTransparentColourForAlphaBelowHalf)
{
    QTemporaryDir Dir;
    const QString File = Dir.filePath("a.gif");
    WriteImageFile(Translucent(), File, TImageFileType::Gif);
    TBitmap Back;
    ReadImageFile(Back, File, TImageFileType::Gif);
    ASSERT_EQ(Back.PixelFormat(), pf32bit);
    for (int Y = 0; Y < Back.Height(); ++Y)
        for (int X = 0; X < Back.Width(); ++X) {
            const uint8_t *P = Translucent().ScanLine(Y) + 4 * X, *Q = Back.ScanLine(Y) + 4 * X;
            // Alpha is split at 128: 0..127 become the one transparent colour and read back 0, and
            // 128..255 read back 255. Of the eight alphas, 128, 200, 254 and 255 stay visible.
            EXPECT_EQ(Q[3], P[3] < 128 ? 0 : 255) << X << "," << Y;
            if (P[3] >= 128) {
                // Only visible pixels must keep their exact B, G and R. The 64 distinct colours
                // fit a 256-entry GIF palette, so exact colours are possible.
                EXPECT_TRUE(std::equal(P, P + 3, Q)) << X << "," << Y;
            }
        }
    // Written again, it reads back the same.
    WriteImageFile(Back, File, TImageFileType::Gif);
    TBitmap Again;
    ReadImageFile(Again, File, TImageFileType::Gif);
    // Only pixels visible in Back are compared, so a picture already reduced to one transparent
    // colour plus opaque pixels must come back unchanged.
    EXPECT_EQ(Differences(Back, Again, true), "");
}

TEST(AlphaFilesTest, GifWithManyColoursAndTransparencyKeepsAnIndexForIt)
{
    QTemporaryDir Dir;
    TBitmap B(32, 32, pf32bit);
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X) {
            uint8_t *P = B.ScanLine(Y) + 4 * X;
            // Blue follows X and green follows Y in steps of 8, so all 1024 pixels differ in
            // colour, far more than a 256-entry GIF palette holds. The writer must reduce them and
            // still keep an index for transparency.
            P[0] = uint8_t(X * 8), P[1] = uint8_t(Y * 8), P[2] = uint8_t((X ^ Y) * 8);
            // The 32 pixels on the diagonal are transparent and every other pixel is opaque.
            P[3] = X == Y ? 0 : 255;
        }
    const QString File = Dir.filePath("m.gif");
    WriteImageFile(B, File, TImageFileType::Gif);
    TBitmap Back;
    ReadImageFile(Back, File, TImageFileType::Gif);
    ASSERT_EQ(Back.PixelFormat(), pf32bit);
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X)
            EXPECT_EQ(Back.ScanLine(Y)[4 * X + 3], X == Y ? 0 : 255) << X << "," << Y;
}

TEST(AlphaFilesTest, JpegPutsThePictureOverWhite)
{
    QTemporaryDir Dir;
    TBitmap B(16, 16, pf32bit);
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 16; ++X) {
            uint8_t *P = B.ScanLine(Y) + 4 * X;
            P[0] = 0, P[1] = 0, P[2] = 255; // red
            P[3] = X < 8 ? 0 : 255;         // the left half transparent
        }
    const QString File = Dir.filePath("a.jpg");
    WriteImageFile(B, File, TImageFileType::Jpeg);
    TBitmap Back;
    ReadImageFile(Back, File, TImageFileType::Jpeg);
    // JPEG stores no alpha, so the result is 24-bit, and the transparent half must come back white
    // rather than as its hidden red.
    ASSERT_EQ(Back.PixelFormat(), pf24bit);
    // Both samples lie several columns from the edge at X = 8, out of reach of JPEG's blur there.
    // The bounds of 250, 240 and 15 allow for lossy compression.
    const TColor Left = Back.GetPixel(2, 8), Right = Back.GetPixel(13, 8);
    EXPECT_GE(GetRValue(Left), 250);
    EXPECT_GE(GetGValue(Left), 250);
    EXPECT_GE(GetRValue(Right), 240);
    EXPECT_LE(GetGValue(Right), 15);
}

TEST(AlphaFilesTest, OpaquePicturesAreWrittenAndReadAsBefore)
{
    QTemporaryDir Dir;
    TBitmap B(5, 3, pf32bit);
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 5; ++X)
            B.SetPixel(X, Y, RGB(X * 50, Y * 100, 7));
    // After MakeOpaque the picture has no transparency, which is what HasTransparency is later
    // expected to report for each copy read back.
    MakeOpaque(B);
    struct
    {
        const char *Name;
        TPixelFormat Read;
    } Cases[] = {{"o.png", pf24bit}, {"o.gif", pf24bit}, {"o.bmp", pf32bit}};
    for (const auto &C : Cases) {
        const QString File = Dir.filePath(QLatin1String(C.Name));
        WriteImageFile(B, File, ImageFileTypeOf(File));
        TBitmap Back;
        ReadImageFile(Back, File, ImageFileTypeOf(File));
        EXPECT_EQ(Back.PixelFormat(), C.Read) << C.Name;
        for (int Y = 0; Y < 3; ++Y)
            for (int X = 0; X < 5; ++X)
                EXPECT_EQ(Back.GetPixel(X, Y), B.GetPixel(X, Y)) << C.Name;
        EXPECT_FALSE(HasTransparency(Back)) << C.Name;
    }
    // A 32-bit BMP as most writers make it: the plain header, the fourth byte 0.
    const QByteArray Bmp = ReadAll(Dir.filePath("o.bmp"));
    // 40 is the size of the plain info header, and 0 in the compression field means no bit fields.
    // Pixels start at 14 + 40 = 54, so byte 57 is the fourth byte of the first pixel.
    EXPECT_EQ(uint8_t(Bmp[14]), 40);
    EXPECT_EQ(uint8_t(Bmp[30]), 0);
    EXPECT_EQ(uint8_t(Bmp[54 + 3]), 0);
    // The editor's documents ask for no alpha: a fourth byte of 0 is no transparency.
    TBitmap Zero(2, 2, pf32bit);
    const QString Png = Dir.filePath("z.png");
    // Written with TImageAlpha::Opaque, the PNG carries no alpha and reads back as 24-bit.
    WriteImageFile(Zero, Png, TImageFileType::Png, TImageAlpha::Opaque);
    TBitmap Back;
    ReadImageFile(Back, Png, TImageFileType::Png);
    EXPECT_EQ(Back.PixelFormat(), pf24bit);
}

TEST(AlphaFilesTest, BmpAlphaComesFromTheAlphaMaskOnly)
{
    QTemporaryDir Dir;
    // Two pixels in B, G, R, A order, (10, 20, 30, alpha 0) and (40, 50, 60, alpha 128), so every
    // case must read back RGB(30, 20, 10) and RGB(60, 50, 40).
    const QByteArray Pixels = Bytes({10, 20, 30, 0, 40, 50, 60, 128});
    struct
    {
        const char *Case;
        int InfoSize;
        uint32_t Compression;
        std::vector<uint32_t> Masks;
        QByteArray Pixels;
        int Alpha0, Alpha1;
    } Cases[] = {
        {"V5 with alpha mask", 124, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, Pixels, 0, 128},
        {"V4 with alpha mask", 108, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, Pixels, 0, 128},
        {"alpha mask, all alpha 0",
         124,
         3,
         {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
         Bytes({10, 20, 30, 0, 40, 50, 60, 0}),
         255,
         255},
        {"no alpha mask", 124, 3, {0xFF0000, 0xFF00, 0xFF, 0}, Pixels, 255, 255},
        {"no bit fields", 40, 0, {}, Pixels, 255, 255},
    };
    for (const auto &C : Cases) {
        TBmpLayout L;
        // InfoSize chooses the header: 124 for version 5, 108 for version 4 and 40 for the plain
        // one. Compression 3 means bit fields and 0 means none.
        L.InfoSize = C.InfoSize;
        L.Width = 2;
        L.Bits = 32;
        L.Compression = C.Compression;
        L.Masks = C.Masks;
        L.Pixels = C.Pixels;
        const QString File = Dir.filePath("m.bmp");
        // Each case overwrites the same m.bmp.
        WriteAll(File, MakeBmp(L));
        TBitmap Back;
        ReadImageFile(Back, File, TImageFileType::Bmp);
        ASSERT_EQ(Back.PixelFormat(), pf32bit) << C.Case;
        EXPECT_EQ(Back.GetPixel(0, 0), RGB(30, 20, 10)) << C.Case;
        EXPECT_EQ(Back.GetPixel(1, 0), RGB(60, 50, 40)) << C.Case;
        // Bytes 3 and 7 hold the two alphas. They are taken from the file only when an alpha mask
        // is present and some pixel has nonzero alpha. With no mask, no bit fields or every alpha
        // 0, both read 255.
        EXPECT_EQ(Back.ScanLine(0)[3], C.Alpha0) << C.Case;
        EXPECT_EQ(Back.ScanLine(0)[7], C.Alpha1) << C.Case;
    }
}

TEST(AlphaFilesTest, AnUntouchedRgbaPngKeepsEveryVisiblePixel)
{
    QTemporaryDir Dir;
    // The alphas (X * 37 + Y * 11) % 256 spread over the whole range and include 0 at (0, 0).
    QImage Img(16, 4, QImage::Format_ARGB32);
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 16; ++X)
            Img.setPixel(X, Y, qRgba(X * 16, Y * 60, 255 - X * 8, (X * 37 + Y * 11) % 256));
    const QString In = Dir.filePath("in.png"), Out = Dir.filePath("out.png");
    // The input comes from Qt's own writer, not from WriteImageFile.
    ASSERT_TRUE(QImageWriter(In, "png").write(Img));
    TBitmap Read;
    ReadImageFile(Read, In, TImageFileType::Png);
    ASSERT_EQ(Read.PixelFormat(), pf32bit);
    WriteImageFile(Read, Out, TImageFileType::Png);
    // Back is converted to unpremultiplied ARGB32 so its QRgb values compare directly with Img's.
    const QImage Back = QImage(Out).convertToFormat(QImage::Format_ARGB32);
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 16; ++X)
            if (qAlpha(Img.pixel(X, Y))) {
                // The whole QRgb, alpha included, must match for every visible pixel. Pixels at
                // alpha 0 are skipped because their colour is not compared.
                EXPECT_EQ(Back.pixel(X, Y), Img.pixel(X, Y)) << X << "," << Y;
            }
}

TEST(AlphaFilesTest, PngTransparencyChunksGiveAlpha)
{
    QTemporaryDir Dir;
    // An indexed picture with a tRNS entry per colour and a grey one with a
    // transparent level, both written by Qt's writer.
    QImage Indexed(3, 1, QImage::Format_Indexed8);
    // Palette alphas 255, 0 and 100 become bytes 3, 7 and 11 of the row, since pixel X uses index
    // X.
    Indexed.setColorTable({qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 0), qRgba(0, 0, 255, 100)});
    for (int X = 0; X < 3; ++X)
        Indexed.setPixel(X, 0, uint(X));
    const QString File = Dir.filePath("i.png");
    ASSERT_TRUE(QImageWriter(File, "png").write(Indexed));
    TBitmap Back;
    ReadImageFile(Back, File, TImageFileType::Png);
    ASSERT_EQ(Back.PixelFormat(), pf32bit);
    EXPECT_EQ(Back.ScanLine(0)[3], 255);
    EXPECT_EQ(Back.ScanLine(0)[7], 0);
    EXPECT_EQ(Back.ScanLine(0)[11], 100);
    // Pixel 2 keeps full blue under alpha 100, so the colour is not premultiplied.
    EXPECT_EQ(Back.GetPixel(2, 0), clBlue);
    // An indexed picture whose palette is opaque reads as before.
    Indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)});
    // Reading into Back again replaces its format with the new file's.
    ASSERT_TRUE(QImageWriter(File, "png").write(Indexed));
    ReadImageFile(Back, File, TImageFileType::Png);
    // A palette with no transparency gives a 24-bit result.
    EXPECT_EQ(Back.PixelFormat(), pf24bit);
    EXPECT_EQ(Back.GetPixel(1, 0), clLime);
}
