// The readers give the pixels that Qt's image readers gave for the same files
// (what the program read before it used the formats' own libraries), over
// files of every kind the encoders make: PNG colour types, depths,
// transparency and interlacing, JPEG colour spaces, subsampling and
// progressive scans, GIF interlacing, screens, backgrounds and palettes.
// Files made to cost far more than their picture are read or refused by
// what they hold; how long they take is measured in bench/.
#include "platform/Bitmap.h"
#include "platform/ImageFiles.h"
#include "platform/ImageLimits.h"

#include "tests/FileBytes.h"
#include "tests/platform/HostileFiles.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <png.h>
#include <random>
#include <vector>

using namespace HostileFiles;

namespace {

std::mt19937 Random(7);

// The first difference of the two bitmaps' colours, or an empty text.
std::string FirstDifference(const TBitmap &A, const TBitmap &B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height())
        return "size " + std::to_string(A.Width()) + "x" + std::to_string(A.Height()) + " vs " +
               std::to_string(B.Width()) + "x" + std::to_string(B.Height());
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X)
            if (A.GetPixel(X, Y) != B.GetPixel(X, Y)) {
                char Text[80];
                std::snprintf(Text, sizeof Text, "(%d, %d): %06X vs %06X", X, Y,
                              unsigned(A.GetPixel(X, Y)), unsigned(B.GetPixel(X, Y)));
                return Text;
            }
    return {};
}

// What Qt's reader makes of the file, as the program took it over.
bool ReadWithQt(TBitmap &Bitmap, const QString &Name, const char *Format)
{
    QImageReader::setAllocationLimit(MaxImageAllocationMb);
    QImageReader Reader(Name, Format);
    Reader.setAutoDetectImageFormat(false);
    QImage Image;
    if (!Reader.read(&Image)) return false;
    Bitmap.FromImage(std::move(Image));
    return true;
}

void ExpectSameAsQt(const QString &Name, const char *Format, const std::string &Case)
{
    SCOPED_TRACE(Case);
    TBitmap Qt, Ours;
    ASSERT_TRUE(ReadWithQt(Qt, Name, Format));
    try {
        ReadImageFile(Ours, Name, ImageFileTypeOf(Name));
    } catch (const EImageFileError &E) {
        FAIL() << E.what();
    }
    EXPECT_EQ(FirstDifference(Ours, Qt), "");
}

// ---- PNG

void WritePngFile(const QString &Name, int W, int H, int Type, int Depth, bool Interlaced,
                  int Transparent)
{
    FILE *F = std::fopen(QFile::encodeName(Name).constData(), "wb");
    png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop Info = png_create_info_struct(Png);
    png_init_io(Png, F);
    png_set_IHDR(Png, Info, W, H, Depth, Type,
                 Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, 0, 0);
    const int MaxValue = (1 << Depth) - 1;
    if (Type == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> Palette(size_t(1) << Depth);
        for (png_color &C : Palette)
            C = {png_byte(Random()), png_byte(Random()), png_byte(Random())};
        png_set_PLTE(Png, Info, Palette.data(), int(Palette.size()));
        if (Transparent >= 0) {
            std::vector<png_byte> Alpha(size_t(Transparent) + 1, 255);
            Alpha[size_t(Transparent)] = 0;
            Alpha[0] = 100;
            png_set_tRNS(Png, Info, Alpha.data(), int(Alpha.size()), nullptr);
        }
    } else if (Transparent >= 0) {
        png_color_16 Color = {};
        Color.gray = Color.red = Color.green = Color.blue = png_uint_16(Transparent & MaxValue);
        png_set_tRNS(Png, Info, nullptr, 0, &Color);
    }
    png_write_info(Png, Info);
    std::vector<png_byte> Row(png_get_rowbytes(Png, Info));
    const int Passes = png_set_interlace_handling(Png);
    std::vector<std::vector<png_byte>> Rows(static_cast<size_t>(H));
    for (auto &R : Rows) {
        for (png_byte &B : Row)
            B = png_byte(Random());
        if (Transparent >= 0 && Depth == 8 && Type == PNG_COLOR_TYPE_GRAY)
            Row[0] = png_byte(Transparent);
        R = Row;
    }
    for (int Pass = 0; Pass < Passes; ++Pass)
        for (auto &R : Rows)
            png_write_row(Png, R.data());
    png_write_end(Png, Info);
    png_destroy_write_struct(&Png, &Info);
    std::fclose(F);
}

TEST(ImageReadersTest, PngGivesWhatQtGave)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath("a.png");
    struct
    {
        int Type, Depth, Transparent;
    } Kinds[] = {
        {PNG_COLOR_TYPE_GRAY, 1, -1},        {PNG_COLOR_TYPE_GRAY, 1, 0},
        {PNG_COLOR_TYPE_GRAY, 1, 1},         {PNG_COLOR_TYPE_GRAY, 2, -1},
        {PNG_COLOR_TYPE_GRAY, 4, 3},         {PNG_COLOR_TYPE_GRAY, 8, -1},
        {PNG_COLOR_TYPE_GRAY, 8, 77},        {PNG_COLOR_TYPE_GRAY, 16, -1},
        {PNG_COLOR_TYPE_GRAY, 16, 0x1234},   {PNG_COLOR_TYPE_GRAY_ALPHA, 8, -1},
        {PNG_COLOR_TYPE_GRAY_ALPHA, 16, -1}, {PNG_COLOR_TYPE_PALETTE, 1, -1},
        {PNG_COLOR_TYPE_PALETTE, 2, 1},      {PNG_COLOR_TYPE_PALETTE, 4, -1},
        {PNG_COLOR_TYPE_PALETTE, 8, 200},    {PNG_COLOR_TYPE_RGB, 8, -1},
        {PNG_COLOR_TYPE_RGB, 8, 5},          {PNG_COLOR_TYPE_RGB, 16, -1},
        {PNG_COLOR_TYPE_RGB, 16, 9},         {PNG_COLOR_TYPE_RGB_ALPHA, 8, -1},
        {PNG_COLOR_TYPE_RGB_ALPHA, 16, -1},
    };
    for (const auto &K : Kinds)
        for (bool Interlaced : {false, true}) {
            WritePngFile(Name, 13, 11, K.Type, K.Depth, Interlaced, K.Transparent);
            if (K.Type == PNG_COLOR_TYPE_RGB && K.Depth == 16 && K.Transparent >= 0) {
                // Qt shifted these pixels by a channel: the colours must be
                // those of the same file without its transparent colour.
                QFile F(Name);
                ASSERT_TRUE(F.open(QIODevice::ReadOnly));
                QByteArray Data = F.readAll();
                const qsizetype Chunk = Data.indexOf("tRNS") - 4;
                ASSERT_GT(Chunk, 0);
                const QString Opaque = Dir.filePath("opaque.png");
                QFile O(Opaque);
                ASSERT_TRUE(O.open(QIODevice::WriteOnly));
                O.write(Data.remove(Chunk, 12 + uint8_t(Data[Chunk + 3])));
                O.close();
                TBitmap Ours, Expected;
                ReadImageFile(Ours, Name, TImageFileType::Png);
                ASSERT_TRUE(ReadWithQt(Expected, Opaque, "png"));
                EXPECT_EQ(FirstDifference(Ours, Expected), "");
                continue;
            }
            ExpectSameAsQt(Name, "png",
                           "type " + std::to_string(K.Type) + " depth " + std::to_string(K.Depth) +
                               " transparent " + std::to_string(K.Transparent) +
                               (Interlaced ? " interlaced" : ""));
        }
}

// ---- JPEG

TEST(ImageReadersTest, JpegGivesWhatQtGave)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath("a.jpg");
    struct
    {
        J_COLOR_SPACE Space;
        int Components, Sampling;
        const char *Name;
    } Kinds[] = {
        {JCS_GRAYSCALE, 1, 1, "grey"},
        {JCS_RGB, 3, 2, "colour 4:2:0"},
        {JCS_RGB, 3, 1, "colour 4:4:4"},
        {JCS_CMYK, 4, 1, "CMYK"},
    };
    for (const auto &K : Kinds)
        for (bool Progressive : {false, true}) {
            WriteAll(Name, MakeJpeg(37, 19, K.Space, K.Components, Progressive, 90, K.Sampling));
            ExpectSameAsQt(Name, "jpeg", std::string(K.Name) + (Progressive ? " progressive" : ""));
        }
}

// ---- GIF

struct TGifCase
{
    const char *Name;
    int ScreenW, ScreenH, Left, Top, W, H;
    bool Interlaced;
    int GlobalColors; // 0: none
    int LocalColors;  // 0: none
    int Transparent;  // -1: none
    int Background;
    int MaxIndex; // pixels use indices 0 ... MaxIndex
};

QByteArray MakeGif(const TGifCase &C)
{
    QByteArray Out;
    int Error = 0;
    GifFileType *F = EGifOpen(&Out, AppendGif, &Error);
    auto Map = [](int Colors) -> ColorMapObject * {
        if (!Colors) return nullptr;
        std::vector<GifColorType> Table(static_cast<size_t>(Colors));
        for (GifColorType &T : Table)
            T = {GifByteType(Random()), GifByteType(Random()), GifByteType(Random())};
        return GifMakeMapObject(Colors, Table.data());
    };
    ColorMapObject *Global = Map(C.GlobalColors), *Local = Map(C.LocalColors);
    EGifSetGifVersion(F, true);
    EGifPutScreenDesc(F, C.ScreenW, C.ScreenH, 8, C.Background, Global);
    if (C.Transparent >= 0) {
        GifByteType Gce[4] = {1, 0, 0, GifByteType(C.Transparent)};
        EGifPutExtension(F, GRAPHICS_EXT_FUNC_CODE, 4, Gce);
    }
    EGifPutImageDesc(F, C.Left, C.Top, C.W, C.H, C.Interlaced, Local);
    // giflib writes the rows in the order given: for an interlaced image
    // that is the order of the passes.
    std::vector<GifPixelType> Line(size_t(C.W));
    for (int Y = 0; Y < C.H; ++Y) {
        for (int X = 0; X < C.W; ++X)
            Line[size_t(X)] = GifPixelType((X * 3 + Y * 5 + int(Random() % 4)) % (C.MaxIndex + 1));
        EGifPutLine(F, Line.data(), C.W);
    }
    EGifCloseFile(F, &Error);
    GifFreeMapObject(Global);
    GifFreeMapObject(Local);
    return Out;
}

TEST(ImageReadersTest, GifGivesWhatQtGave)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath("a.gif");
    const TGifCase Cases[] = {
        {"plain", 16, 12, 0, 0, 16, 12, false, 16, 0, -1, 0, 15},
        {"interlaced", 9, 13, 0, 0, 9, 13, true, 16, 0, -1, 0, 15},
        {"interlaced 8 rows", 5, 8, 0, 0, 5, 8, true, 4, 0, 2, 0, 3},
        {"on a larger screen, background", 20, 20, 3, 4, 8, 9, false, 8, 0, -1, 5, 7},
        {"on a larger screen, transparent", 20, 20, 3, 4, 8, 9, false, 8, 0, 6, 5, 7},
        {"past the screen's edge", 10, 10, 4, 5, 12, 9, false, 8, 0, -1, 1, 7},
        {"local colours", 7, 7, 0, 0, 7, 7, false, 4, 8, -1, 0, 7},
        {"local colours only", 7, 7, 0, 0, 7, 7, false, 0, 8, -1, 0, 7},
        {"indices past the colours", 7, 7, 0, 0, 7, 7, false, 4, 0, -1, 0, 7},
        {"a screen far larger than the image", 3000, 3000, 2, 1, 5, 5, false, 4, 0, -1, 1, 3},
    };
    for (const TGifCase &C : Cases) {
        QFile F(Name);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(MakeGif(C));
        F.close();
        ExpectSameAsQt(Name, "gif", C.Name);
    }
}

// An interlaced GIF of fewer than five rows, whose rows Qt misplaced, reads as
// the same picture stored row by row.
TEST(ImageReadersTest, ShortInterlacedGifsHaveTheirRowsInPlace)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath("a.gif");
    auto Make = [](int Height, bool Interlaced) {
        QByteArray Out;
        int Error = 0;
        GifFileType *F = EGifOpen(&Out, AppendGif, &Error);
        GifColorType Colors[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
        ColorMapObject *Map = GifMakeMapObject(4, Colors);
        EGifPutScreenDesc(F, 3, Height, 2, 0, Map);
        EGifPutImageDesc(F, 0, 0, 3, Height, Interlaced, nullptr);
        // The passes start at rows 0, 4, 2 and 1, every 8, 8, 4 and 2 rows.
        std::vector<int> Rows;
        for (const auto &[Start, Step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (int Y = Start; Y < Height; Y += Step)
                Rows.push_back(Y);
        if (!Interlaced) std::sort(Rows.begin(), Rows.end());
        for (int Y : Rows) {
            GifPixelType Line[3] = {GifPixelType(Y), GifPixelType((Y + 1) % 4),
                                    GifPixelType(Y % 2)};
            EGifPutLine(F, Line, 3);
        }
        EGifCloseFile(F, &Error);
        GifFreeMapObject(Map);
        return Out;
    };
    for (int Height : {2, 3, 4, 5}) {
        SCOPED_TRACE(Height);
        TBitmap Plain, Interlaced;
        WriteAll(Name, Make(Height, false));
        ReadImageFile(Plain, Name, TImageFileType::Gif);
        WriteAll(Name, Make(Height, true));
        ReadImageFile(Interlaced, Name, TImageFileType::Gif);
        EXPECT_EQ(FirstDifference(Interlaced, Plain), "");
    }
}

// ---- Files that cost far more than their picture

// Compressed text that inflates to 40 MB a chunk: a few hundred kilobytes of
// them would ask for gigabytes. They are skipped unread, so the decoder has
// nothing to say about them (inflated, they would pass its chunk limit).
TEST(ImageReadersTest, PngCompressedTextIsSkippedUnread)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath("text.png");
    TBitmap Picture;
    SmallPicture(Picture);
    WriteAll(Name, PngWithText(Picture, Dir.filePath("plain.png"), 20));
    TBitmap Back;
    QStringList Warnings;
    ReadImageFile(Back, Name, TImageFileType::Png, &Warnings);
    EXPECT_EQ(Warnings, QStringList());
    EXPECT_EQ(FirstDifference(Back, Picture), "");
}

struct THostileCase
{
    const char *Name;
    QByteArray Data;
    const char *Reason; // null: read as Expected
};

// Each case's file is read as Expected, or refused with a reason holding Reason.
void ExpectOutcomes(const QString &Name, const std::vector<THostileCase> &Cases,
                    const TBitmap &Expected)
{
    for (const THostileCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        WriteAll(Name, C.Data);
        TBitmap Back;
        try {
            ReadImageFile(Back, Name, ImageFileTypeOf(Name));
            EXPECT_EQ(C.Reason, nullptr);
            EXPECT_EQ(FirstDifference(Back, Expected), "");
        } catch (const EImageFileError &E) {
            ASSERT_NE(C.Reason, nullptr) << E.what();
            EXPECT_TRUE(E.Reason().contains(QLatin1String(C.Reason))) << E.what();
        }
    }
}

TEST(ImageReadersTest, GifDataIsDecodedUpToThePictureOnly)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath("a.gif");
    TBitmap Picture;
    SmallPicture(Picture);
    const QByteArray Plain = PlainGif(Picture);
    WriteAll(Name, Plain);
    TBitmap Expected;
    ReadImageFile(Expected, Name, TImageFileType::Gif);
    // The image descriptor's size, just before the code size byte.
    QByteArray Huge = Plain;
    Huge.replace(GifDataStart(Plain) - 6, 4, QByteArray(4, '\xFF'));
    ExpectOutcomes(Name,
                   {
                       // A megabyte of codes after the last pixel: the rest is left alone.
                       {"codes past the last pixel", GifWithTrailingCodes(Plain, 1 << 20), nullptr},
                       // Codes that make no pixel spend the work of a megabyte on nothing.
                       {"clear codes only", GifOfClearCodes(Plain, 1 << 20), "damaged"},
                       {"cut within the pixels", Plain.left(GifDataStart(Plain) + 40), "truncated"},
                       // Its pixels would be decoded even off the screen.
                       {"an image far larger than its screen", Huge, "too large"},
                   },
                   Expected);
}

// Kinds the decoder does not handle say so; a progressive CMYK file whose
// header claims a picture whose coefficients need far more memory than the
// picture itself is refused before anything is allocated for them. Comment
// segments, however many, are skipped.
TEST(ImageReadersTest, JpegKindsAndMemoryBeyondTheDecoderAreRefusedWithTheirReason)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath("a.jpg");
    const QByteArray Baseline = MakeJpeg(16, 16, JCS_RGB, 3, false);
    const qsizetype Sof = JpegFrameHeader(Baseline);
    ASSERT_GT(Sof, 0);
    QByteArray Twelve = Baseline, Lossless = Baseline;
    Twelve[Sof + 4] = 12;
    Lossless[Sof + 1] = char(0xC3);
    WriteAll(Name, Baseline);
    TBitmap Expected;
    ReadImageFile(Expected, Name, TImageFileType::Jpeg);
    ExpectOutcomes(
        Name,
        {
            {"12-bit", Twelve, "this kind of JPEG is not supported (12-bit samples)"},
            {"lossless", Lossless, "this kind of JPEG is not supported (lossless)"},
            {"CMYK coefficients", JpegClaiming(MakeJpeg(16, 16, JCS_CMYK, 4, true, 10), 8000, 4000),
             "more memory"},
            {"comments", JpegWithComments(Baseline, 30), nullptr},
        },
        Expected);
}

} // namespace
