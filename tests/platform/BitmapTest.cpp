/*
 * Checks how TBitmap stores pixels: the byte layout of its rows, resizing, conversion between
 * pixel formats, copying, out-of-range access and palettes of indexed bitmaps. FromImage is
 * checked for the QImage formats a decoder may produce, both from an image still held elsewhere
 * and from an rvalue whose memory it may take over. DropFourthByte is checked to turn 32-bit rows
 * into exactly the bytes a new 24-bit bitmap holds.
 */
#include "platform/Bitmap.h"

#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(BitmapTest, ScanLineLayoutIsBGRAndBGRX)
{
    TBitmap B24(3, 2, pf24bit), B32(3, 2, pf32bit);
    // Row 1 holds pixel 1 from byte 3 as blue, green, red: 30, 20, 10.
    B24.SetPixel(1, 1, RGB(10, 20, 30));
    B32.SetPixel(2, 0, RGB(40, 50, 60));
    const uint8_t *L = B24.ScanLine(1);
    EXPECT_EQ(L[3], 30);
    EXPECT_EQ(L[4], 20);
    EXPECT_EQ(L[5], 10);
    // Three pixels of three bytes make 9 bytes, which round up to 12.
    EXPECT_EQ(B24.BytesPerLine(), 12); // rows padded to 4 bytes
    uint8_t *M = B32.ScanLine(0);
    M[11] = 77; // the fourth byte belongs to the caller
    EXPECT_EQ(M[8], 60);
    EXPECT_EQ(M[10], 40);
    // GetPixel ignores the 77 written into the fourth byte.
    EXPECT_EQ(B32.GetPixel(2, 0), RGB(40, 50, 60));
    // Only rows 0 and 1 exist. Row 2 and row -1 throw instead of returning a pointer.
    EXPECT_THROW(B24.ScanLine(2), std::out_of_range);
    EXPECT_THROW(B24.ScanLine(-1), std::out_of_range);
}

TEST(BitmapTest, ResizeKeepsTopLeftPixels)
{
    // Every pixel format, indexed ones included, must keep the pixels that stay inside the new
    // size.
    for (TPixelFormat F : {pf1bit, pf4bit, pf8bit, pf16bit, pf24bit, pf32bit}) {
        TBitmap B(5, 4, F);
        B.SetPixel(0, 0, clWhite);
        B.SetPixel(2, 1, clWhite);
        B.SetPixel(4, 3, clWhite);
        // Shrinking to width 3 drops (4, 3), and growing to height 7 adds rows 3..6, which read
        // black like the never-set pixel (1, 1).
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
    // Converting to pf8bit gives a 256-entry palette, and converting back to 24-bit empties it.
    EXPECT_EQ(B.Palette().size(), 256u);
    EXPECT_EQ(B.GetPixel(0, 0), clRed); // standard colours are in the palette
    B.SetPixelFormat(pf24bit);
    EXPECT_TRUE(B.Palette().empty());
    // Blue survives the trip through the 8-bit palette.
    EXPECT_EQ(B.GetPixel(2, 0), clBlue);
    B.SetPixelFormat(pf1bit);
    EXPECT_EQ(B.GetPixel(0, 0), clBlack); // nearest of black and white
}

TEST(BitmapTest, AssignMakesIndependentCopy)
{
    TBitmap A(2, 2, pf32bit), B;
    A.SetPixel(0, 0, clRed);
    // Assign copies the pixels, so changing A afterwards leaves B red.
    B.Assign(A);
    A.SetPixel(0, 0, clBlue);
    EXPECT_EQ(B.PixelFormat(), pf32bit);
    EXPECT_EQ(B.GetPixel(0, 0), clRed);
}

TEST(BitmapTest, OutsidePixelsAreIgnoredAndAbsurdSizesRefused)
{
    TBitmap B(2, 2);
    // Both writes fall outside the 2 x 2 bitmap and are dropped, and reading outside gives
    // clBlack.
    B.SetPixel(-1, 0, clRed);
    B.SetPixel(2, 5, clRed);
    EXPECT_EQ(B.GetPixel(-1, 0), clBlack);
    EXPECT_THROW(B.SetSize(-3, 2), std::invalid_argument);
    // 1 << 20 by 1 << 20 is 2^40 pixels, refused just as a negative width is.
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
    // Nine one-bit pixels take two bytes. Pixel 8 is palette index 1 (red) and lands in the top
    // bit of byte 1, giving 0x80.
    EXPECT_EQ(B.ScanLine(0)[1], 0x80); // most significant bit first
}

// Every format a decoder may give ends as the same stored colours, copied or
// taken over; the colour of a transparent pixel is kept, not premultiplied.
TEST(BitmapTest, ImagesOfEveryFormatGiveTheirStoredColours)
{
    QImage Base(5, 3, QImage::Format_ARGB32); // odd width: rows carry padding
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 5; ++X)
            Base.setPixel(X, Y, qRgb(40 * X, 90 * Y, 17 * (X + Y)));
    // RGB16 and Indexed8 lose colour precision, so the expected colour is read from each converted
    // Source rather than from Base.
    const QImage::Format Opaque[] = {
        QImage::Format_RGB32,  QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
        QImage::Format_RGB888, QImage::Format_BGR888, QImage::Format_RGBX64,
        QImage::Format_RGBA64, QImage::Format_RGB16,  QImage::Format_Indexed8};
    for (QImage::Format F : Opaque) {
        const QImage Source = Base.convertToFormat(F);
        TBitmap Copied, Taken;
        // Copied gets the image by const reference, while Taken gets a detached temporary, the
        // case where FromImage may take the memory over. Both must give the same 24-bit pixels.
        Copied.FromImage(Source);
        Taken.FromImage(QImage(Source.copy()));
        for (TBitmap *B : {&Copied, &Taken}) {
            ASSERT_EQ(B->PixelFormat(), pf24bit) << F;
            ASSERT_EQ(B->Width(), 5);
            for (int Y = 0; Y < 3; ++Y)
                for (int X = 0; X < 5; ++X) {
                    const QRgb C = Source.pixel(X, Y);
                    EXPECT_EQ(B->GetPixel(X, Y), RGB(qRed(C), qGreen(C), qBlue(C))) << F;
                }
        }
    }
    // Alphas 0 and 128 under colours that must come back as stored, not multiplied by alpha. The
    // indexed image carries the same alphas in its colour table.
    QImage Clear(2, 1, QImage::Format_ARGB32);
    Clear.setPixel(0, 0, qRgba(10, 20, 30, 0));
    Clear.setPixel(1, 0, qRgba(200, 100, 50, 128));
    QImage Indexed(2, 1, QImage::Format_Indexed8);
    Indexed.setColorTable({qRgba(10, 20, 30, 0), qRgba(200, 100, 50, 128)});
    Indexed.setPixel(0, 0, 0);
    Indexed.setPixel(1, 0, 1);
    for (const QImage &Source : {Clear, Indexed}) {
        TBitmap Copied, Taken;
        Copied.FromImage(Source);
        Taken.FromImage(QImage(Source.copy()));
        for (TBitmap *B : {&Copied, &Taken}) {
            EXPECT_EQ(B->GetPixel(0, 0), RGB(10, 20, 30)) << Source.format();
            EXPECT_EQ(B->GetPixel(1, 0), RGB(200, 100, 50)) << Source.format();
        }
    }
    // Wide enough that the rows are converted in several strips.
    QImage Grey(32768, 20, QImage::Format_Grayscale8);
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 32768; X += 4096)
            Grey.scanLine(Y)[X + Y] = uchar(10 * Y + X / 4096);
    TBitmap B;
    B.FromImage(QImage(Grey));
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 32768; X += 4096) {
            const int V = 10 * Y + X / 4096;
            ASSERT_EQ(B.GetPixel(X + Y, Y), RGB(V, V, V)) << X << "," << Y;
        }
}

// A decoded picture is not held twice: its memory becomes the bitmap's, which
// then behaves as any other.
TEST(BitmapTest, AnImageNoLongerNeededIsTakenOverWithoutACopy)
{
    // RGB32 rows take 4 * 301 = 1204 bytes, and 24-bit rows take 301 * 3 = 903 bytes padded to
    // 904. The pixels are repacked inside the image's own memory.
    QImage Image(301, 7, QImage::Format_RGB32);
    Image.fill(qRgb(1, 2, 3));
    Image.setPixel(300, 6, qRgb(250, 251, 252));
    const uchar *Pixels = Image.constBits();
    TBitmap B;
    B.FromImage(std::move(Image));
#ifndef __SANITIZE_ADDRESS__ // its allocator moves a block that realloc shrinks
    // The first row sits at the image's old address, so no copy was made.
    EXPECT_EQ(B.ScanLine(0), Pixels);
#else
    (void)Pixels;
#endif
    EXPECT_EQ(B.BytesPerLine(), 904);
    EXPECT_EQ(B.GetPixel(300, 6), RGB(250, 251, 252));

    TBitmap Copy;
    Copy.Assign(B);
    // After the takeover B behaves like any bitmap: Copy stays independent, growing keeps pixels,
    // and Copy converts to 32-bit with its colours intact.
    B.SetPixel(0, 0, clRed);
    EXPECT_EQ(Copy.GetPixel(0, 0), RGB(1, 2, 3));
    B.SetSize(400, 8);
    EXPECT_EQ(B.GetPixel(0, 0), clRed);
    EXPECT_EQ(B.GetPixel(300, 6), RGB(250, 251, 252));
    Copy.SetPixelFormat(pf32bit);
    EXPECT_EQ(Copy.GetPixel(300, 6), RGB(250, 251, 252));

    QImage Shared(4, 4, QImage::Format_RGB32);
    Shared.fill(qRgb(9, 8, 7));
    // The second reference makes FromImage copy, so the held image keeps its RGB32 format and
    // pixels.
    const QImage StillHeld = Shared; // held elsewhere: copied, never changed
    TBitmap C;
    C.FromImage(std::move(Shared));
    EXPECT_EQ(StillHeld.format(), QImage::Format_RGB32);
    EXPECT_EQ(StillHeld.pixel(3, 3), qRgb(9, 8, 7));
    EXPECT_EQ(C.GetPixel(3, 3), RGB(9, 8, 7));
}

TEST(BitmapTest, DroppingTheFourthByteKeepsEveryColourInPlace)
{
    // Widths whose 24-bit rows need padding and ones that do not.
    for (int W : {1, 3, 4, 5}) {
        // 24-bit rows of 3, 9, 12 and 15 bytes round up to 4, 12, 12 and 16, so only width 4 needs
        // no padding.
        TBitmap B(W, 3, pf32bit), Expected(W, 3, pf24bit);
        for (int Y = 0; Y < 3; ++Y)
            for (int X = 0; X < W; ++X) {
                const TColor C = RGB(X * 40 + Y, 200 - X, Y * 70);
                B.SetPixel(X, Y, C);
                // This nonzero fourth byte must not appear anywhere in the 24-bit result.
                B.ScanLine(Y)[4 * X + 3] = 0x77;
                Expected.SetPixel(X, Y, C);
            }
        B.DropFourthByte();
        EXPECT_EQ(B.PixelFormat(), pf24bit);
        EXPECT_EQ(B.BytesPerLine(), Expected.BytesPerLine());
        // memcmp covers whole rows, padding included, so the padding must match that of a new
        // 24-bit bitmap.
        for (int Y = 0; Y < 3; ++Y)
            EXPECT_EQ(0, std::memcmp(B.ScanLine(Y), Expected.ScanLine(Y), size_t(B.BytesPerLine())))
                << W << " " << Y;
    }
}
