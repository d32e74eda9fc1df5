/*
 * Checks the image-file layer through ImageFileTypeOf, WriteImageFile, ReadImageFile and
 * ReadImageFileHeader for BMP, PNG, JPEG and GIF. Most tests write a bitmap into a QTemporaryDir
 * and read it back, comparing pixels exactly, or within a loss bound for JPEG and GIF. Helpers
 * build crafted inputs by hand: PNG chunks with their CRCs, GIF byte sequences, giflib-written
 * transparency and 16-bit PNGs. These probe the size limit taken from headers, the refusal of bad
 * files, truncation, and JPEGs with too many scans. Failures must raise EImageFileError with a
 * message naming the file, leave the target bitmap untouched, and on save leave the old file in
 * place.
 */
#include "platform/ImageFiles.h"
#include "platform/Bitmap.h"
#include "platform/BitmapAlpha.h"
#include "tests/platform/BmpTestFiles.h"
#include "tests/platform/HostileFiles.h"

#include "tests/FileBytes.h"
#include "tests/FileSizeLimit.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <cstring>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <zlib.h>

namespace {

// A picture of Colors distinct colours (at most 256 * 256).
void FillColors(TBitmap &Bmp, int Colors)
{
    for (int Y = 0; Y < Bmp.Height(); ++Y)
        for (int X = 0; X < Bmp.Width(); ++X) {
            int I = (Y * Bmp.Width() + X) % Colors;
            Bmp.SetPixel(X, Y, RGB((I * 37) & 0xFF, I & 0xFF, (I >> 8) * 16));
        }
}

// Only the last extension counts, in any letter case. Names with no dot, a dot in a folder name, a
// trailing space or nothing at all give None.
TEST(ImageFilesTest, TheExtensionChoosesTheFormatInAnyLetterCase)
{
    struct
    {
        const char *Name;
        TImageFileType Type;
    } Cases[] = {
        {"/a/b.bmp", TImageFileType::Bmp},   {"B.BMP", TImageFileType::Bmp},
        {"x.Gif", TImageFileType::Gif},      {"x.jpg", TImageFileType::Jpeg},
        {"x.JPEG", TImageFileType::Jpeg},    {"x.pNg", TImageFileType::Png},
        {"x.tif", TImageFileType::None},     {"png", TImageFileType::None},
        {"x.png.txt", TImageFileType::None}, {"/pics.bmp/x", TImageFileType::None},
        {"x.bmp ", TImageFileType::None},    {"", TImageFileType::None},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(ImageFileTypeOf(QString::fromUtf8(C.Name)), C.Type) << C.Name;
}

// Loaded is the format that reading gives back: BMP keeps 24 and 32 bits, while every other case
// comes back as pf24bit, including an opaque 32-bit PNG and every GIF.
TEST(ImageFilesTest, RoundTripsKeepThePixels)
{
    QTemporaryDir Dir;
    struct
    {
        const char *Name;
        TPixelFormat Format;
        int Colors;
        TPixelFormat Loaded;
    } Cases[] = {
        {"a.bmp", pf24bit, 4096, pf24bit},
        {"b.BMP", pf32bit, 4096, pf32bit},
        {"c.png", pf24bit, 4096, pf24bit},
        {"d.png", pf32bit, 4096, pf24bit},
        {"e.gif", pf24bit, 256, pf24bit},
        {"f.gif", pf32bit, 2, pf24bit},
        // Every other format is written from its own rows, without a whole copy.
        {"g1.bmp", pf1bit, 2, pf24bit},
        {"g4.bmp", pf4bit, 16, pf24bit},
        {"g8.bmp", pf8bit, 256, pf24bit},
        {"g15.bmp", pf15bit, 4096, pf24bit},
        {"g16.bmp", pf16bit, 4096, pf24bit},
        {"h1.png", pf1bit, 2, pf24bit},
        {"h4.png", pf4bit, 16, pf24bit},
        {"h8.png", pf8bit, 256, pf24bit},
        {"h15.png", pf15bit, 4096, pf24bit},
        {"h16.png", pf16bit, 4096, pf24bit},
        {"i4.gif", pf4bit, 16, pf24bit},
        {"i15.gif", pf15bit, 200, pf24bit},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        // At 37 pixels wide, a 24-bit row is 111 bytes, which BMP pads to 112, so row padding is
        // exercised; 37 x 21 also keeps 4096-colour cases from repeating colours.
        TBitmap Src(37, 21, C.Format);
        FillColors(Src, C.Colors);
        // The unused top bit of 5-5-5 pixels, which files may have set, is
        // no colour; 32-bit pictures are opaque here (AlphaFilesTest.cpp has
        // the ones with alpha).
        for (int Y = 0; Y < Src.Height(); Y += 2)
            for (int X = 0; X < Src.Width(); ++X)
                if (C.Format == pf15bit) Src.ScanLine(Y)[2 * X + 1] |= 0x80;
        // Even rows of a 5-5-5 picture now carry the top bit and odd rows don't, so both forms go
        // into the same file; the grid comparison below expects the bit to leave colours
        // unchanged.
        MakeOpaque(Src);
        QString Name = Dir.filePath(QString::fromUtf8(C.Name));
        // The type comes from the name, so "b.BMP" also exercises the upper-case lookup.
        WriteImageFile(Src, Name, ImageFileTypeOf(Name));
        TBitmap Back;
        ReadImageFile(Back, Name, ImageFileTypeOf(Name));
        EXPECT_EQ(Back.PixelFormat(), C.Loaded);
        EXPECT_EQ(PixelGrid(Back), PixelGrid(Src));
    }
}

TEST(ImageFilesTest, JpegStaysWithinTheCodecsLoss)
{
    QTemporaryDir Dir;
    TBitmap Src(32, 32, pf24bit);
    // A smooth gradient, which JPEG keeps close; 24 is the largest error allowed on any channel of
    // any pixel.
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X)
            Src.SetPixel(X, Y, RGB(X * 8, Y * 8, 128));
    QString Name = Dir.filePath("g.jpeg");
    WriteImageFile(Src, Name, TImageFileType::Jpeg);
    TBitmap Back;
    ReadImageFile(Back, Name, TImageFileType::Jpeg);
    ASSERT_EQ(Back.Width(), 32);
    ASSERT_EQ(Back.Height(), 32);
    int Worst = 0;
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X) {
            TColor A = Src.GetPixel(X, Y), B = Back.GetPixel(X, Y);
            Worst = std::max({Worst, std::abs(GetRValue(A) - GetRValue(B)),
                              std::abs(GetGValue(A) - GetGValue(B)),
                              std::abs(GetBValue(A) - GetBValue(B))});
        }
    EXPECT_LE(Worst, 24);
}

// Each pixel format reaches the JPEG encoder as the colours it shows: the
// file reads back as that of the bitmap's 24-bit copy.
TEST(ImageFilesTest, JpegOfEveryFormatIsThatOfItsColours)
{
    // The same two file names are reused for every format, each file overwritten in turn.
    QTemporaryDir Dir;
    const QString Name = Dir.filePath("a.jpg"), CopyName = Dir.filePath("copy.jpg");
    for (TPixelFormat Format : {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf32bit}) {
        SCOPED_TRACE(PixelFormatBits(Format));
        TBitmap Src(37, 21, Format);
        FillColors(Src, 4096);
        MakeOpaque(Src); // AlphaFilesTest.cpp has transparency over white
        TBitmap Copy;
        Copy.Assign(Src);
        // The reference is the same picture converted to 24 bits by the bitmap itself, so both
        // JPEGs should encode identical colours.
        Copy.SetPixelFormat(pf24bit);
        WriteImageFile(Src, Name, TImageFileType::Jpeg);
        WriteImageFile(Copy, CopyName, TImageFileType::Jpeg);
        TBitmap Back, CopyBack;
        ReadImageFile(Back, Name, TImageFileType::Jpeg);
        ReadImageFile(CopyBack, CopyName, TImageFileType::Jpeg);
        int Worst = 0;
        for (int Y = 0; Y < Src.Height(); ++Y)
            for (int X = 0; X < Src.Width(); ++X) {
                TColor A = Back.GetPixel(X, Y), B = CopyBack.GetPixel(X, Y);
                Worst = std::max({Worst, std::abs(GetRValue(A) - GetRValue(B)),
                                  std::abs(GetGValue(A) - GetGValue(B)),
                                  std::abs(GetBValue(A) - GetBValue(B))});
            }
        EXPECT_LE(Worst, 1); // a grey picture may go as one channel
    }
}

TEST(ImageFilesTest, ProgressiveJpegsAreCompleteUntilCut)
{
    QTemporaryDir Dir;
    QImage Img(48, 40, QImage::Format_RGB32);
    for (int Y = 0; Y < 40; ++Y)
        for (int X = 0; X < 48; ++X)
            Img.setPixel(X, Y, qRgb(X * 5, Y * 6, (X ^ Y) * 4));
    QString Name = Dir.filePath("p.jpg");
    QImageWriter Writer(Name, "jpeg");
    // A progressive file holds several scans, each covering the whole picture, so a reader could
    // produce a coarse but full-size image from a partial file.
    Writer.setProgressiveScanWrite(true);
    ASSERT_TRUE(Writer.write(Img));
    TBitmap Back;
    EXPECT_NO_THROW(ReadImageFile(Back, Name, TImageFileType::Jpeg));
    EXPECT_EQ(Back.Width(), 48);

    QByteArray Whole = ReadAll(Name);
    // Three quarters of the file still holds complete early scans, yet the read must fail with
    // EImageFileError rather than return a partial picture.
    WriteAll(Name, Whole.left(Whole.size() * 3 / 4));
    EXPECT_THROW(ReadImageFile(Back, Name, TImageFileType::Jpeg), EImageFileError);
}

TEST(ImageFilesTest, GifOfManyColoursIsReducedTo256)
{
    QTemporaryDir Dir;
    TBitmap Src(64, 64, pf24bit);
    // A 64 x 64 gradient with far more than 256 colours, so the writer has to choose a palette.
    for (int Y = 0; Y < 64; ++Y)
        for (int X = 0; X < 64; ++X)
            Src.SetPixel(X, Y, RGB(X * 4, Y * 4, (X + Y) * 2));
    QString Name = Dir.filePath("many.gif");
    WriteImageFile(Src, Name, TImageFileType::Gif);
    QImage Read(Name, "gif");
    ASSERT_FALSE(Read.isNull());
    // Qt's own reader confirms that the file has at most 256 palette entries.
    EXPECT_LE(Read.colorCount(), 256);
    TBitmap Back;
    ReadImageFile(Back, Name, TImageFileType::Gif);
    long Diff = 0;
    for (int Y = 0; Y < 64; ++Y)
        for (int X = 0; X < 64; ++X) {
            TColor A = Src.GetPixel(X, Y), B = Back.GetPixel(X, Y);
            Diff += std::abs(GetRValue(A) - GetRValue(B)) + std::abs(GetGValue(A) - GetGValue(B)) +
                    std::abs(GetBValue(A) - GetBValue(B));
        }
    // The mean over pixels of the summed three-channel error must stay under 24; a single flat
    // colour for the whole picture would exceed this.
    EXPECT_LT(Diff / (64 * 64), 24); // close on average, not a flat colour
}

TEST(ImageFilesTest, TransparentPngPixelsKeepTheirStoredColours)
{
    QTemporaryDir Dir;
    QImage Img(2, 1, QImage::Format_ARGB32);
    Img.setPixel(0, 0, qRgba(10, 20, 30, 0));
    Img.setPixel(1, 0, qRgba(200, 100, 50, 128));
    QString Name = Dir.filePath("t.png");
    ASSERT_TRUE(QImageWriter(Name, "png").write(Img));
    TBitmap Back;
    ReadImageFile(Back, Name, TImageFileType::Png);
    // A PNG with alpha reads as pf32bit; bytes 3 and 7 are the alphas of pixels 0 and 1. Colours
    // are kept straight: neither the transparent pixel nor the half-transparent one is
    // premultiplied.
    ASSERT_EQ(Back.PixelFormat(), pf32bit);
    EXPECT_EQ(Back.GetPixel(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(Back.GetPixel(1, 0), RGB(200, 100, 50));
    EXPECT_EQ(Back.ScanLine(0)[3], 0);
    EXPECT_EQ(Back.ScanLine(0)[7], 128);
}

// A 2 x 1 GIF whose second pixel is transparent, its palette entry blue.
QByteArray TransparentGif()
{
    QByteArray Out;
    int Error = 0;
    // giflib writes through the callback, which appends each block to Out via UserData and reports
    // all N bytes as written.
    GifFileType *F = EGifOpen(
        &Out,
        [](GifFileType *G, const GifByteType *D, int N) {
            static_cast<QByteArray *>(G->UserData)->append(reinterpret_cast<const char *>(D), N);
            return N;
        },
        &Error);
    GifColorType Colors[2] = {{255, 0, 0}, {0, 0, 255}};
    ColorMapObject *Map = GifMakeMapObject(2, Colors);
    // Marks the file as GIF89, the version that carries the graphics control extension below.
    EGifSetGifVersion(F, true);
    EGifPutScreenDesc(F, 2, 1, 1, 0, Map);
    GifByteType Gce[4] = {1, 0, 0, 1}; // transparent colour index 1
    EGifPutExtension(F, GRAPHICS_EXT_FUNC_CODE, 4, Gce);
    // The 2 x 1 image sits at the origin, is not interlaced, and uses the global palette because
    // no local map is given.
    EGifPutImageDesc(F, 0, 0, 2, 1, false, nullptr);
    // Pixel 0 uses palette entry 0, red; pixel 1 uses entry 1, the transparent one.
    GifPixelType Line[2] = {0, 1};
    EGifPutLine(F, Line, 2);
    // Closing flushes the remaining data through the callback and releases F.
    EGifCloseFile(F, &Error);
    GifFreeMapObject(Map);
    return Out;
}

TEST(ImageFilesTest, TransparentGifPixelsKeepTheirStoredColours)
{
    QTemporaryDir Dir;
    QString Name = Dir.filePath("t.gif");
    WriteAll(Name, TransparentGif());
    // Qt's reader sees the alpha channel, which shows the fixture really holds a transparent pixel
    // before the reader under test is checked.
    ASSERT_TRUE(QImage(Name).hasAlphaChannel()); // the fixture is transparent
    TBitmap Back;
    ReadImageFile(Back, Name, TImageFileType::Gif);
    ASSERT_EQ(Back.PixelFormat(), pf32bit);
    // The transparent pixel keeps its palette colour, blue, with alpha 0, while the red one is
    // opaque.
    EXPECT_EQ(Back.GetPixel(0, 0), clRed);
    EXPECT_EQ(Back.GetPixel(1, 0), clBlue);
    EXPECT_EQ(Back.ScanLine(0)[3], 255);
    EXPECT_EQ(Back.ScanLine(0)[7], 0);
}

uint32_t Crc32(const QByteArray &Data)
{
    // Bit-by-bit CRC-32 as PNG chunks carry it: starts from all ones and inverts the result. 0u -
    // (C & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is XORed
    // in only then.
    uint32_t C = 0xFFFFFFFF;
    for (char Ch : Data) {
        C ^= uint8_t(Ch);
        for (int K = 0; K < 8; ++K)
            C = (C >> 1) ^ (0xEDB88320 & (0u - (C & 1)));
    }
    return ~C;
}

// Chunk layout: a big-endian body length, the type, the body, then the big-endian CRC over type
// and body.
QByteArray PngChunk(const QByteArray &Type, const QByteArray &Body)
{
    QByteArray A;
    for (int S = 24; S >= 0; S -= 8)
        A.append(char((uint32_t(Body.size()) >> S) & 0xFF));
    uint32_t Crc = Crc32(Type + Body);
    A.append(Type).append(Body);
    for (int S = 24; S >= 0; S -= 8)
        A.append(char((Crc >> S) & 0xFF));
    return A;
}

// A valid PNG header claiming Width x Height, followed by a token of pixel data.
QByteArray PngClaiming(uint32_t Width, uint32_t Height)
{
    QByteArray Header;
    // Width and height are written big-endian at the start of the IHDR body.
    for (uint32_t V : {Width, Height})
        for (int S = 24; S >= 0; S -= 8)
            Header.append(char((V >> S) & 0xFF));
    Header.append(Bytes({8, 2, 0, 0, 0}));
    // The pixel data is far short of what the header claims, so a test that expects "too large"
    // from it passes only if the size is refused before any decoding.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", Header) +
           PngChunk("IDAT", Bytes({0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01})) +
           PngChunk("IEND", {});
}

// A GIF whose screen and first image claim 65535 x 65535 pixels.
QByteArray GifClaimingHuge()
{
    return Bytes({'G', 'I', 'F', '8',  '9',  'a',  0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0, 0x2C, 0,
                  0,   0,   0,   0xFF, 0xFF, 0xFF, 0xFF, 0,    8,    2,    0x00, 0x01, 0, 0x3B});
}

// A GIF of one 1 x 1 image on a logical screen of Width x Height.
QByteArray GifOnScreen(int Width, int Height)
{
    // Screen width and height are stored as 16-bit little-endian values, so sizes up to 65535 fit.
    // The header size that is read is the screen's, not the 1 x 1 image's.
    return Bytes({'G',
                  'I',
                  'F',
                  '8',
                  '9',
                  'a',
                  Width & 0xFF,
                  Width >> 8,
                  Height & 0xFF,
                  Height >> 8,
                  0,
                  0,
                  0,
                  0x2C,
                  0,
                  0,
                  0,
                  0,
                  1,
                  0,
                  1,
                  0,
                  0,
                  2,
                  2,
                  0x44,
                  0x01,
                  0,
                  0x3B});
}

// The limit is the same for every format and is read from the header: the
// file names its size, and no pixel is decoded to learn it.
TEST(ImageFilesTest, OneSizeLimitForEveryFormatReadFromTheHeader)
{
    QTemporaryDir Dir;
    struct TCase
    {
        int Width, Height;
        bool Fits;
    } Cases[] = {{6000, 4000, true}, {8192, 4096, true}, {8192, 4097, false}, {32769, 4, false}};
    for (const TCase &C : Cases) {
        TBmpLayout Bmp;
        Bmp.Width = C.Width;
        Bmp.Height = C.Height;
        // Sixteen bytes of pixels, far fewer than the claimed size needs, so a successful header
        // read proves no pixel was decoded.
        Bmp.Pixels = QByteArray(16, '\0');
        const QByteArray Files[] = {MakeBmp(Bmp),
                                    PngClaiming(uint32_t(C.Width), uint32_t(C.Height)),
                                    GifOnScreen(C.Width, C.Height)};
        const char *Names[] = {"a.bmp", "a.png", "a.gif"};
        for (int I = 0; I < 3; ++I) {
            SCOPED_TRACE(std::string(Names[I]) + " " + std::to_string(C.Width) + " x " +
                         std::to_string(C.Height));
            const QString Name = Dir.filePath(Names[I]);
            WriteAll(Name, Files[I]);
            try {
                // Fitting sizes must come back exactly; any exception must be for a size case
                // marked not to fit, with "too large" in its reason.
                const TImageHeader H = ReadImageFileHeader(Name, ImageFileTypeOf(Name));
                EXPECT_TRUE(C.Fits);
                EXPECT_EQ(H.Width, C.Width);
                EXPECT_EQ(H.Height, C.Height);
            } catch (const EImageFileError &E) {
                EXPECT_FALSE(C.Fits) << E.what();
                EXPECT_TRUE(E.Reason().contains("too large")) << E.what();
            }
        }
    }
}

// A 16-bit PNG of Width x Height, black but for its first pixel (0x12, 0xAB,
// 0xFE in 16 bits), made a row at a time so that the test holds no picture.
QByteArray Png16(uint32_t Width, uint32_t Height)
{
    // Each channel is given the same byte twice in 16 bits, so reducing it to 8 bits yields 0x12,
    // 0xAB and 0xFE whichever byte is kept.
    return HostileFiles::Png16(Width, Height, false, Bytes({0x12, 0x12, 0xAB, 0xAB, 0xFE, 0xFE}));
}

// Qt decodes a 16-bit PNG at 8 bytes a pixel; its own allocation limit must
// not refuse what the pixel limit lets through, such as a 6000 x 4000 photo.
TEST(ImageFilesTest, A16BitPngPhotoOpens)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath("photo.png");
    // At 8 bytes a pixel, Qt's decode of 6000 x 4000 needs 192,000,000 bytes.
    WriteAll(Name, Png16(6000, 4000));
    TBitmap Bmp;
    ASSERT_NO_THROW(ReadImageFile(Bmp, Name, TImageFileType::Png));
    EXPECT_EQ(Bmp.PixelFormat(), pf24bit);
    EXPECT_EQ(Bmp.Width(), 6000);
    EXPECT_EQ(Bmp.Height(), 4000);
    EXPECT_EQ(Bmp.GetPixel(0, 0), RGB(0x12, 0xAB, 0xFE));
    EXPECT_EQ(Bmp.GetPixel(5999, 3999), clBlack);
}

TEST(ImageFilesTest, TheHeaderGivesWhatReadingGives)
{
    QTemporaryDir Dir;
    TBitmap Bmp(37, 21, pf32bit);
    FillColors(Bmp, 100);
    MakeOpaque(Bmp); // with transparency, only the pixels tell
    for (const char *Ext : {"bmp", "png", "jpg", "gif"}) {
        SCOPED_TRACE(Ext);
        const QString Name = Dir.filePath(QStringLiteral("a.") + Ext);
        WriteImageFile(Bmp, Name, ImageFileTypeOf(Name));
        const TImageHeader H = ReadImageFileHeader(Name, ImageFileTypeOf(Name));
        TBitmap Back;
        ReadImageFile(Back, Name, ImageFileTypeOf(Name));
        EXPECT_EQ(H.Width, Back.Width());
        EXPECT_EQ(H.Height, Back.Height());
        // Bits must match the format the full read produces, for example 24 for a PNG without
        // alpha.
        EXPECT_EQ(H.Bits, PixelFormatBits(Back.PixelFormat()));
    }
}

// Each scan of a progressive JPEG costs a pass over the picture.
TEST(ImageFilesTest, AJpegWithTooManyScansIsRefusedUndecoded)
{
    QTemporaryDir Dir;
    QImage Image(16, 16, QImage::Format_RGB32);
    Image.fill(Qt::darkCyan);
    QByteArray Jpeg;
    {
        QBuffer Buffer(&Jpeg);
        Buffer.open(QIODevice::WriteOnly);
        QImageWriter Writer(&Buffer, "jpeg");
        Writer.setProgressiveScanWrite(true);
        ASSERT_TRUE(Writer.write(Image));
    }
    // The last scan repeated until there are more than any encoder writes.
    const qsizetype LastScan = Jpeg.lastIndexOf("\xFF\xDA");
    ASSERT_GT(LastScan, 0);
    const QByteArray Scan = Jpeg.mid(LastScan, Jpeg.size() - 2 - LastScan);
    // The file without its end marker, followed by 200 copies of the last scan, then the end
    // marker again.
    QByteArray Many = Jpeg.left(Jpeg.size() - 2);
    for (int I = 0; I < 200; ++I)
        Many += Scan;
    Many += "\xFF\xD9";
    const QString Name = Dir.filePath("scans.jpg");
    // The unmodified file must read at 16 pixels wide, and only the repeated one may be refused,
    // with a reason mentioning scans.
    for (const QByteArray &Data : {Jpeg, Many}) {
        WriteAll(Name, Data);
        TBitmap Bmp;
        try {
            ReadImageFile(Bmp, Name, TImageFileType::Jpeg);
            EXPECT_EQ(Data, Jpeg);
            EXPECT_EQ(Bmp.Width(), 16);
        } catch (const EImageFileError &E) {
            EXPECT_EQ(Data, Many);
            EXPECT_TRUE(E.Reason().contains("scans")) << E.what();
        }
    }
}

// Valid files of each format, written by us, to cut short.
QByteArray ValidFile(TImageFileType Type, const QString &Folder)
{
    TBitmap Bmp(40, 40, pf24bit);
    FillColors(Bmp, 200);
    // The name has no extension, so the type is given explicitly; each call overwrites the same
    // file.
    QString Name = Folder + "/valid";
    WriteImageFile(Bmp, Name, Type);
    return ReadAll(Name);
}

TEST(ImageFilesTest, BadFilesRaiseAnErrorNamingTheFileAndLeaveTheBitmapAlone)
{
    QTemporaryDir Dir;
    struct TCase
    {
        QString Name;
        QByteArray Data;
        const char *Reason;
    };
    // An empty Reason matches any reason, since every reason must also be nonempty. png-named.jpg
    // holds a valid PNG decoded as JPEG because the type comes from the name.
    std::vector<TCase> Cases = {
        {"empty.png", {}, ""},
        {"empty.jpg", {}, ""},
        {"empty.gif", {}, ""},
        {"empty.bmp", {}, "not a BMP file"},
        {"text.png", "hello, this is not a picture", ""},
        {"png-named.jpg", ValidFile(TImageFileType::Png, Dir.path()), ""},
        {"huge.png", PngClaiming(100000, 100000), "too large"},
        {"huge.gif", GifClaimingHuge(), "too large"},
    };
    for (TImageFileType Type :
         {TImageFileType::Bmp, TImageFileType::Png, TImageFileType::Jpeg, TImageFileType::Gif}) {
        QByteArray Valid = ValidFile(Type, Dir.path());
        // Indexed by the enum's integer value, so this order has to match TImageFileType's, with
        // None first.
        const char *Ext[] = {"", "bmp", "gif", "jpg", "png"};
        Cases.push_back(
            {QStringLiteral("cut.") + Ext[int(Type)], Valid.left(Valid.size() / 2), ""});
    }
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name.toStdString());
        QString Name = Dir.filePath(C.Name);
        WriteAll(Name, C.Data);
        // The target starts as a 5 x 4 picture with one red pixel; after every failed read, both
        // its size and that pixel must be unchanged.
        TBitmap Bmp(5, 4, pf24bit);
        Bmp.SetPixel(1, 1, clRed);
        try {
            ReadImageFile(Bmp, Name, ImageFileTypeOf(Name));
            ADD_FAILURE() << "no error";
        } catch (const EImageFileError &E) {
            EXPECT_TRUE(E.Message().contains(Name)) << E.what();
            EXPECT_FALSE(E.Reason().isEmpty());
            EXPECT_TRUE(E.Reason().contains(QLatin1String(C.Reason))) << E.what();
        }
        EXPECT_EQ(Bmp.Width(), 5);
        EXPECT_EQ(Bmp.GetPixel(1, 1), clRed);
    }
}

TEST(ImageFilesTest, MissingFilesFoldersAndPipesAreErrorsNotHangs)
{
    QTemporaryDir Dir;
    QString Folder = Dir.filePath("folder.png");
    QString Pipe = Dir.filePath("pipe.bmp");
    ASSERT_TRUE(QDir().mkdir(Folder));
    // Opening a FIFO for reading blocks until some writer opens it, so reading the pipe must
    // produce an error naming it rather than wait.
    ASSERT_EQ(mkfifo(Pipe.toLocal8Bit().constData(), 0600), 0);
    for (const QString &Name : {Dir.filePath("missing.png"), Folder, Pipe}) {
        TBitmap Bmp;
        try {
            ReadImageFile(Bmp, Name, ImageFileTypeOf(Name));
            ADD_FAILURE() << "no error for " << Name.toStdString();
        } catch (const EImageFileError &E) {
            EXPECT_TRUE(E.Message().contains(Name)) << E.what();
        }
    }
}

TEST(ImageFilesTest, AFailingSaveNamesTheFile)
{
    QTemporaryDir Dir;
    TBitmap Bmp(4, 4, pf24bit);
    for (const char *Ext : {"bmp", "gif", "jpg", "png"}) {
        // The folder "missing" is never created, so the save fails on opening the file, for every
        // format.
        QString Name = Dir.filePath(QStringLiteral("missing/x.") + Ext);
        try {
            WriteImageFile(Bmp, Name, ImageFileTypeOf(Name));
            ADD_FAILURE() << "no error for " << Ext;
        } catch (const EImageFileError &E) {
            EXPECT_TRUE(E.Message().startsWith("Cannot save \"" + Name + "\": ")) << E.what();
        }
    }
}

// A write that fails partway through the encoding (here past a file-size
// limit; every format's file is larger than the write buffer) leaves the old
// file as it was and is reported with its own reason.
TEST(ImageFilesTest, ASaveFailingPartwayKeepsTheOldFile)
{
    QTemporaryDir Dir;
    // Random noise barely compresses, so even PNG, GIF and JPEG files exceed 300000 bytes; the
    // fixed seed makes every run identical.
    TBitmap Bmp(800, 800, pf24bit);
    std::mt19937 Random(3);
    for (int Y = 0; Y < 800; ++Y)
        for (int X = 0; X < 800; ++X)
            Bmp.SetPixel(X, Y, TColor(Random() & 0xFFFFFF));
    const QByteArray Old = "the old contents";
    for (const char *Ext : {"bmp", "gif", "jpg", "png"}) {
        SCOPED_TRACE(Ext);
        const QString Name = Dir.filePath(QStringLiteral("x.") + Ext);
        WriteAll(Name, Old);
        QString Reason;
        try {
            // The limit lasts only for the try block, so the whole write further down runs without
            // it.
            const TFileSizeLimit Limit;
            ASSERT_TRUE(Limit.Set());
            WriteImageFile(Bmp, Name, ImageFileTypeOf(Name));
        } catch (const EImageFileError &E) {
            Reason = E.Reason();
        }
        // The reason must be the system's text for EFBIG, the error a write past the file-size
        // limit gets; if nothing was thrown, Reason stays empty and this fails.
        EXPECT_EQ(Reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
        EXPECT_EQ(ReadAll(Name), Old);
        // Only the old file remains in the folder: the failed save left no other file beside it.
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("x.") + Ext});
        QFile::remove(Name);
        const QString Whole = Dir.filePath(QStringLiteral("whole.") + Ext);
        WriteImageFile(Bmp, Whole, ImageFileTypeOf(Whole));
        // The full file must exceed 300000 bytes, so that the limited save failed partway through
        // encoding and not just on its last write.
        EXPECT_GT(QFileInfo(Whole).size(), 300000) << "the failure came at the end only";
        QFile::remove(Whole);
    }
}

} // namespace
