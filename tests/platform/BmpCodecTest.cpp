/*
 * Checks the BMP reader and writer against files built byte by byte with MakeBmp. One table pairs
 * each TBmpLayout with the pixel format and the top-to-bottom colour rows ReadBmp must produce. A
 * second table pairs malformed data with a fragment the thrown EImageFormatError reason must
 * contain. Write tests send bitmaps through WriteBmp and back through ReadBmp, and use QImage as a
 * second reader. Pixel grids are compared as PixelGrid text, so a failure prints both pictures.
 */
#include "platform/BmpCodec.h"
#include "platform/Bitmap.h"
#include "tests/platform/BmpTestFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <climits>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using TRows = std::vector<std::vector<TColor>>;

// Short names keep the expected rows in ReadCases readable as a grid of colours.
constexpr TColor K = clBlack, W = clWhite, R = clRed, G = clLime, B = clBlue, Y = clYellow;

// One table entry: the file to build, the pixel format the reader must choose, and the colours it
// must yield, listed top row first whatever the file's row order.
struct TReadCase
{
    const char *Name;
    TBmpLayout Layout;
    TPixelFormat Format;
    TRows Rows;
};

// Starts from the TBmpLayout defaults, a 40-byte header without compression, and sets size, depth
// and stored pixel bytes; a negative Height makes the file top-down.
TBmpLayout Layout(int Width, int Height, int Bits, QByteArray Pixels)
{
    TBmpLayout S;
    S.Width = Width;
    S.Height = Height;
    S.Bits = Bits;
    S.Pixels = std::move(Pixels);
    return S;
}

// With Used 0 the colours-used field stays zero and the reader must size the palette from the
// depth; a nonzero Used announces fewer entries, as the 4-bit case with 3 colours does.
TBmpLayout WithPalette(TBmpLayout S, std::vector<TColor> Palette, uint32_t Used = 0)
{
    S.Palette = std::move(Palette);
    S.ColorsUsed = Used;
    return S;
}

// Compression 1 and 2 select RLE8 and RLE4 and 3 selects bit fields; masks follow a 40-byte header
// or sit inside a larger InfoSize, as MakeBmp lays them out.
TBmpLayout WithCompression(TBmpLayout S, uint32_t Compression, std::vector<uint32_t> Masks = {},
                           int InfoSize = 40)
{
    S.Compression = Compression;
    S.Masks = std::move(Masks);
    S.InfoSize = InfoSize;
    return S;
}

// Rows are stored bottom-up unless the height is negative, so in the first case stored byte 0x20
// is the bottom row K K W and 0xA0 the top row W K W. In the RLE8 case the bottom row is a run of
// three R, the middle an absolute block G B R padded to a word, the top a delta of two then two B;
// pixels no code reaches read as K. In the 4-4-4 case 0x0F80 scales each nibble by 17, giving red
// 255 and green 136.
std::vector<TReadCase> ReadCases()
{
    // A 12-byte core header has 16-bit width and height and three-byte palette entries; MakeBmp
    // switches layout on InfoSize alone.
    TBmpLayout Os2 = WithPalette(Layout(1, 1, 8, Bytes({0, 0, 0, 0})), {Y});
    Os2.InfoSize = 12;
    return {
        {"1 bit, odd width, bottom-up",
         WithPalette(Layout(3, 2, 1, Bytes({0x20, 0, 0, 0, 0xA0, 0, 0, 0})), {K, W}),
         pf1bit,
         {{W, K, W}, {K, K, W}}},
        {"4 bits, short palette",
         WithPalette(Layout(3, 1, 4, Bytes({0x12, 0x00, 0, 0})), {K, R, G}, 3),
         pf4bit,
         {{R, G, K}}},
        {"8 bits, top-down",
         WithPalette(Layout(2, -2, 8, Bytes({0, 1, 0, 0, 1, 1, 0, 0})), {R, B}, 2),
         pf8bit,
         {{R, B}, {B, B}}},
        {"8 bits, core header with three-byte palette", Os2, pf8bit, {{Y}}},
        {"RLE8: run, padded absolute block, end of line, delta, end of bitmap",
         WithCompression(WithPalette(Layout(4, 3, 8, Bytes({3, 1, 0, 0, 0, 3, 2, 3, 1, 0,
                                                            0, 0, 0, 2, 2, 0, 2, 3, 0, 1})),
                                     {K, R, G, B}),
                         1),
         pf8bit,
         {{K, K, B, B}, {G, B, R, K}, {R, R, R, K}}},
        {"RLE4: alternating run and absolute nibbles",
         WithCompression(
             WithPalette(Layout(5, 2, 4, Bytes({5, 0x12, 0, 0, 0, 3, 0x34, 0x10, 0, 1})),
                         {K, R, G, B, W}),
             2),
         pf4bit,
         {{B, W, R, K, K}, {R, G, R, G, R}}},
        {"16 bits 5-5-5", Layout(2, 1, 16, Bytes({0x00, 0x7C, 0xFF, 0x7F})), pf15bit, {{R, W}}},
        {"16 bits 5-6-5 bit fields",
         WithCompression(Layout(2, 1, 16, Bytes({0x00, 0xF8, 0xE0, 0x07})), 3,
                         {0xF800, 0x07E0, 0x001F}),
         pf16bit,
         {{R, G}}},
        {"16 bits 4-4-4 bit fields",
         WithCompression(Layout(1, 1, 16, Bytes({0x80, 0x0F, 0, 0})), 3, {0x0F00, 0x00F0, 0x000F}),
         pf24bit,
         {{RGB(255, 136, 0)}}},
        {"24 bits, padded rows, bottom-up",
         Layout(2, 2, 24,
                Bytes({0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0})),
         pf24bit,
         {{R, G}, {B, W}}},
        {"24 bits, top-down, last row without padding",
         Layout(2, -2, 24, Bytes({0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF})),
         pf24bit,
         {{R, G}, {B, W}}},
        {"32 bits",
         Layout(1, 1, 32, Bytes({0x33, 0x22, 0x11, 0x44})),
         pf32bit,
         {{RGB(0x11, 0x22, 0x33)}}},
        {"32 bits, bit fields in a 124-byte header",
         WithCompression(Layout(1, 1, 32, Bytes({0x44, 0x33, 0x22, 0x11})), 3,
                         {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF}, 124),
         pf32bit,
         {{RGB(0x11, 0x22, 0x33)}}},
    };
}

TEST(BmpCodecTest, ReadsEveryDepthWithItsPixelFormat)
{
    for (const TReadCase &C : ReadCases()) {
        SCOPED_TRACE(C.Name);
        TBitmap Bmp;
        // ASSERT returns from the whole test, so a throw in one case skips the cases after it.
        ASSERT_NO_THROW(ReadBmp(Bmp, MakeBmp(C.Layout)));
        EXPECT_EQ(Bmp.PixelFormat(), C.Format);
        EXPECT_EQ(PixelGrid(Bmp), PixelGrid(C.Rows));
    }
}

// The fourth byte is alpha only with an alpha mask; without one the picture is opaque.
TEST(BmpCodecTest, TheFourthByteOf32BitPixelsIsAlphaWithAnAlphaMask)
{
    // Both files hold the same colour. Without masks the fourth byte 0x44 comes back as 0xFF,
    // while the alpha mask 0x000000FF in the 124-byte header takes 0x44 from the little-endian
    // value 0x11223344.
    TBitmap Plain, Fields;
    ReadBmp(Plain, MakeBmp(Layout(1, 1, 32, Bytes({0x33, 0x22, 0x11, 0x44}))));
    EXPECT_EQ(Plain.ScanLine(0)[3], 0xFF);
    ReadBmp(Fields,
            MakeBmp(WithCompression(Layout(1, 1, 32, Bytes({0x44, 0x33, 0x22, 0x11})), 3,
                                    {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF}, 124)));
    EXPECT_EQ(Fields.ScanLine(0)[3], 0x44);
}

TEST(BmpCodecTest, IndexedFilesKeepTheirPalette)
{
    TBitmap Bmp;
    ReadBmp(Bmp, MakeBmp(WithPalette(Layout(3, 1, 4, Bytes({0x12, 0x00, 0, 0})), {K, R, G}, 3)));
    // The file stores three colours, but the bitmap palette has all 16 entries of a 4-bit depth,
    // with the stored colours at their indexes.
    ASSERT_EQ(Bmp.Palette().size(), 16u);
    EXPECT_EQ(Bmp.Palette()[1], R);
    EXPECT_EQ(Bmp.Palette()[2], G);
}

// A malformed input and a fragment that must occur in the reason text, so wording around the
// fragment may change.
struct TErrorCase
{
    const char *Name;
    QByteArray Data;
    const char *Reason;
};

// Overwrites four bytes at Offset with Value in little-endian order; offset 14 is the first field
// after the 14-byte file header, the info header size.
QByteArray Patched(QByteArray A, int Offset, uint32_t Value)
{
    for (int I = 0; I < 4; ++I)
        A[Offset + I] = char((Value >> (8 * I)) & 0xFF);
    return A;
}

std::vector<TErrorCase> ErrorCases()
{
    // Good is a valid 2x2 24-bit file whose pixels are two padded 8-byte rows; the cut cases
    // shorten it.
    QByteArray Good = MakeBmp(Layout(2, 2, 24, QByteArray(16, '\0')));
    // 200 colours announced, 10 stored, no offset to say otherwise.
    TBmpLayout ShortPalette = WithPalette(Layout(1, 1, 8, {}), std::vector<TColor>(10, R), 200);
    ShortPalette.OffBitsOverride = 0;
    // The headers end at byte 54, so an offset of 1000 points past the data and 20 points inside
    // the headers.
    TBmpLayout FarOffset = Layout(1, 1, 24, Bytes({1, 2, 3, 0}));
    FarOffset.OffBitsOverride = 1000;
    TBmpLayout LowOffset = FarOffset;
    LowOffset.OffBitsOverride = 20;
    auto Rle8 = [](int W, int H, QByteArray Stream) {
        return MakeBmp(WithCompression(WithPalette(Layout(W, H, 8, Stream), {K, R}), 1));
    };
    // Each side of 30000 x 30000 is within 32768, so that rejection comes from the area; 5000 x
    // 5000 passes the size checks and fails only when its 16 pixel bytes run out. A height of
    // INT_MIN has no positive int counterpart and is reported as too large. RLE8 with 24 bits is
    // refused for its depth, not its compression. The four RLE8 streams stop inside a run, an
    // absolute block and a delta, and after the first of two rows without an end-of-bitmap code.
    return {
        {"empty file", QByteArray(), "not a BMP file"},
        {"PNG signature", QByteArray("\x89PNG\r\n\x1a\n0000000000000000000000000000"),
         "not a BMP file"},
        {"header cut short", Good.left(20), "truncated"},
        {"unknown header size", Patched(Good, 14, 20), "unsupported header size 20"},
        {"zero width", MakeBmp(Layout(0, 2, 24, QByteArray(16, '\0'))), "invalid image size"},
        {"negative width", MakeBmp(Layout(-3, 2, 24, QByteArray(16, '\0'))), "invalid image size"},
        {"height INT_MIN", MakeBmp(Layout(2, INT_MIN, 24, QByteArray(16, '\0'))), "too large"},
        {"side beyond 32768", MakeBmp(Layout(40000, 1, 24, QByteArray(16, '\0'))), "too large"},
        {"30000 x 30000", MakeBmp(Layout(30000, 30000, 24, QByteArray(16, '\0'))), "too large"},
        {"5000 x 5000 with 16 bytes of pixels",
         MakeBmp(Layout(5000, 5000, 24, QByteArray(16, '\0'))), "truncated"},
        {"last row cut", Good.left(Good.size() - 3), "truncated"},
        {"7 bits", MakeBmp(Layout(1, 1, 7, QByteArray(4, '\0'))), "unsupported bit depth 7"},
        {"RLE8 with 24 bits", MakeBmp(WithCompression(Layout(1, 1, 24, QByteArray(4, '\0')), 1)),
         "unsupported bit depth 24"},
        {"JPEG inside", MakeBmp(WithCompression(Layout(1, 1, 24, QByteArray(4, '\0')), 4)),
         "unsupported compression 4"},
        {"palette cut", MakeBmp(ShortPalette), "truncated"},
        {"pixel offset past the end", MakeBmp(FarOffset), "truncated"},
        {"pixel offset inside the header", MakeBmp(LowOffset), "invalid pixel data offset"},
        {"RLE8 run cut", Rle8(2, 2, Bytes({2, 1, 0})), "truncated"},
        {"RLE8 absolute block cut", Rle8(8, 1, Bytes({0, 5, 1, 1})), "truncated"},
        {"RLE8 delta cut", Rle8(8, 1, Bytes({0, 2, 1})), "truncated"},
        {"RLE8 ends before the last row", Rle8(2, 2, Bytes({2, 1, 0, 0})), "truncated"},
    };
}

// The target starts as 5x4 with one red pixel, so any change made before the error is detected
// shows up as a wrong size or colour.
TEST(BmpCodecTest, MalformedFilesRaiseTheReasonAndLeaveTheBitmapAlone)
{
    for (const TErrorCase &C : ErrorCases()) {
        SCOPED_TRACE(C.Name);
        TBitmap Bmp(5, 4, pf24bit);
        Bmp.SetPixel(1, 1, clRed);
        // Only EImageFormatError is caught; any other exception leaves the loop and fails the
        // test.
        try {
            ReadBmp(Bmp, C.Data);
            ADD_FAILURE() << "no error";
        } catch (const EImageFormatError &E) {
            EXPECT_TRUE(E.Reason().contains(QLatin1String(C.Reason))) << E.Reason().toStdString();
        }
        EXPECT_EQ(Bmp.Width(), 5);
        EXPECT_EQ(Bmp.Height(), 4);
        EXPECT_EQ(Bmp.GetPixel(1, 1), clRed);
    }
}

TEST(BmpCodecTest, RunsAndDeltasPastTheEdgeAreClipped)
{
    // A run longer than the row, a delta far to the right and far down.
    QByteArray Stream = Bytes({200, 1, 0, 0, 0, 2, 255, 0, 3, 1, 0, 2, 0, 255, 5, 1});
    // Bottom row: the run of 200 R is cut to the 3 columns. After end of line, a delta of 255
    // across and a run of 3 draw nothing, and a delta of 255 down leaves the image; after that the
    // last run and the missing end-of-bitmap code raise no error, and the top row keeps K.
    TBitmap Bmp;
    ReadBmp(Bmp, MakeBmp(WithCompression(WithPalette(Layout(3, 2, 8, Stream), {K, R}), 1)));
    EXPECT_EQ(PixelGrid(Bmp), PixelGrid(TRows{{K, K, K}, {R, R, R}}));
}

// Fills every byte of the pixels, the fourth byte of 32-bit ones included.
void FillPattern(TBitmap &Bmp)
{
    // A linear congruential step whose bits 16 to 23 become each byte, so the pattern is the same
    // on every run; only Width times 3 or 4 bytes per row are written, never row padding.
    int Width = Bmp.Width(), Height = Bmp.Height();
    TPixelFormat Format = Bmp.PixelFormat();
    uint32_t Seed = 12345;
    for (int Y = 0; Y < Height; ++Y) {
        uint8_t *L = Bmp.ScanLine(Y);
        for (int I = 0; I < Width * (Format == pf32bit ? 4 : 3); ++I) {
            Seed = Seed * 1103515245u + 12345u;
            L[I] = uint8_t(Seed >> 16);
        }
    }
}

TEST(BmpCodecTest, WritesAndReadsBack24And32BitsExactly)
{
    // For each format the pixel bytes must come back identical, including the fourth byte of
    // 32-bit pixels, and QImage decoding the same file must see the same RGB colours.
    for (TPixelFormat Format : {pf24bit, pf32bit}) {
        SCOPED_TRACE(int(Format));
        TBitmap Src(5, 3, Format);
        FillPattern(Src);
        QByteArray File = WriteBmp(Src);
        TBitmap Back;
        ReadBmp(Back, File);
        ASSERT_EQ(Back.PixelFormat(), Format);
        ASSERT_EQ(Back.Width(), 5);
        ASSERT_EQ(Back.Height(), 3);
        // Only pixel bytes are compared, 15 or 20 per row; any padding after them is not part of
        // the picture.
        int RowBytes = 5 * (Format == pf32bit ? 4 : 3);
        for (int Y = 0; Y < 3; ++Y)
            EXPECT_EQ(std::memcmp(Back.ScanLine(Y), Src.ScanLine(Y), RowBytes), 0) << "row " << Y;

        // Another reader sees the same colours.
        QImage Other = QImage::fromData(File, "BMP");
        ASSERT_FALSE(Other.isNull());
        for (int Y = 0; Y < 3; ++Y)
            for (int X = 0; X < 5; ++X) {
                TColor C = Src.GetPixel(X, Y);
                QRgb P = Other.pixel(X, Y);
                EXPECT_EQ(RGB(qRed(P), qGreen(P), qBlue(P)), C) << X << "," << Y;
            }
    }
}

TEST(BmpCodecTest, OtherFormatsAreWrittenAs24Bits)
{
    // Pixel (1,0) is never set and must come back black, and the copy's format must be pf24bit,
    // not the source's pf4bit.
    TBitmap Src(3, 1, pf4bit);
    Src.SetPixel(0, 0, clRed);
    Src.SetPixel(2, 0, clBlue);
    TBitmap Back;
    ReadBmp(Back, WriteBmp(Src));
    EXPECT_EQ(Back.PixelFormat(), pf24bit);
    EXPECT_EQ(PixelGrid(Back), PixelGrid(TRows{{R, K, B}}));
}

} // namespace

namespace {

// The fuzzing seeds must be valid files, or the fuzzer starts from nothing.
TEST(BmpCodecTest, EverySeedFileDecodes)
{
    // The folder comes from the VEXLO_TEST_DATA string; EXPECT rather than ASSERT lets every file
    // report instead of stopping at the first failure.
    QDir Dir(QStringLiteral(VEXLO_TEST_DATA "/bmp"));
    QStringList Names = Dir.entryList({"*.bmp"}, QDir::Files);
    EXPECT_GE(Names.size(), 12);
    for (const QString &Name : Names) {
        QFile F(Dir.filePath(Name));
        ASSERT_TRUE(F.open(QIODevice::ReadOnly));
        TBitmap Bmp;
        EXPECT_NO_THROW(ReadBmp(Bmp, F.readAll())) << Name.toStdString();
    }
}

// Rows are read a strip of about a megabyte at a time: a picture of several
// strips comes back whole, and its last row may lack its padding.
TEST(BmpCodecTest, PicturesOfManyStripsComeBackWhole)
{
    // 1200 rows of 2104 bytes are about 2.5 million bytes, so reading crosses several strip
    // boundaries; only every seventh pixel is set and the rest keep their starting colour.
    TBitmap Src(701, 1200, pf24bit); // rows of 2103 bytes, padded to 2104
    for (int Y = 0; Y < Src.Height(); ++Y)
        for (int X = 0; X < Src.Width(); X += 7)
            Src.SetPixel(X, Y, RGB(X & 255, Y & 255, (X ^ Y) & 255));
    QByteArray File = WriteBmp(Src);
    // Removing one byte takes away only the padding of the last stored row, which the reader must
    // accept.
    File.chop(1);
    TBitmap Back;
    ReadBmp(Back, File);
    ASSERT_EQ(Back.Height(), 1200);
    for (int Y = 0; Y < Src.Height(); ++Y)
        ASSERT_EQ(std::memcmp(Back.ScanLine(Y), Src.ScanLine(Y), 2103), 0) << "row " << Y;
    // A second byte cuts into real pixel data, which must raise EImageFormatError.
    File.chop(1);
    EXPECT_THROW(ReadBmp(Back, File), EImageFormatError);
}

} // namespace
