/*
 * Checks the icon and cursor codec from both sides: pages written by WriteIcon must come back from
 * ReadIcon with the same pixels, alpha, hotspots and storage kind, and hand-built BMP and PNG
 * entries must decode to known ARGB values. Files assembled with MakeIco and MakeIconDib exercise
 * each refusal, and every refused read must leave the target TIconFile as it was. PatternPage
 * supplies pictures whose pixels and alpha values vary, MakeIcon and ReadBack wrap the codec
 * calls, and the last test covers file names in error messages and saves that fail.
 */
#include "platform/IcoCodec.h"
#include "tests/platform/IconTestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr TColor K = clBlack, W = clWhite, R = clRed, G = clLime, B = clBlue;

// A picture whose every pixel differs, with every kind of alpha: transparent
// pixels keep a colour, so that losing it shows.
TIconPage PatternPage(int Width, int Height, TPixelFormat Format = pf32bit)
{
    TIconPage Page;
    Page.Bitmap.SetPixelFormat(Format);
    Page.Bitmap.SetSize(Width, Height);
    // Index (X + 2 * Y) % 5 walks these five alphas along a row and shifts the cycle by two on
    // each row, so (0,0) gets 0, (1,0) gets 1 and (0,1) gets 128; both extremes and their near
    // neighbours appear in any page at least 3 pixels wide.
    static const uint8_t Alphas[] = {0, 1, 128, 254, 255};
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            Page.Bitmap.SetPixel(X, Y, RGB(X * 7 + Y, Y * 13 + X, (X ^ Y) * 3));
            // Only 32-bit pages have a fourth byte per pixel to carry alpha, so pages in other
            // formats are left without it.
            if (Format == pf32bit) Page.Bitmap.ScanLine(Y)[4 * X + 3] = Alphas[(X + 2 * Y) % 5];
        }
    return Page;
}

TIconFile MakeIcon(TIconKind Kind, std::vector<TIconPage> Pages)
{
    TIconFile Icon;
    Icon.Kind = Kind;
    Icon.Pages = std::move(Pages);
    return Icon;
}

TIconFile ReadBack(const QByteArray &Data)
{
    TIconFile Icon;
    ReadIcon(Icon, Data);
    return Icon;
}

TEST(IcoCodec, PagesComeBackWithAlphaHotspotsAndTheirStorage)
{
    std::vector<TIconPage> IconPages;
    // The sizes include 1 x 1, a non-square page and 256 x 40, so the 256 rule below is hit with
    // only one side at 256.
    for (auto [Width, Height] : {std::pair{1, 1}, {16, 16}, {48, 32}, {256, 256}, {256, 40}})
        IconPages.push_back(PatternPage(Width, Height));
    std::vector<TIconPage> CursorPages;
    CursorPages.push_back(PatternPage(32, 32));
    // Hotspots sit on the pages' edges, including the largest coordinates 31 and 255, so an
    // off-by-one in their storage shows.
    CursorPages.back().Hotspot = {5, 31};
    CursorPages.push_back(PatternPage(256, 256));
    CursorPages.back().Hotspot = {255, 0};

    for (const TIconFile &Icon : {MakeIcon(TIconKind::Icon, std::move(IconPages)),
                                  MakeIcon(TIconKind::Cursor, std::move(CursorPages))}) {
        const QByteArray Data = WriteIcon(Icon);
        const TIconFile Back = ReadBack(Data);
        EXPECT_EQ(Back.Kind, Icon.Kind);
        ASSERT_EQ(Back.Pages.size(), Icon.Pages.size());
        for (size_t I = 0; I < Icon.Pages.size(); ++I) {
            SCOPED_TRACE(I);
            const TIconPage &Page = Icon.Pages[I], &Got = Back.Pages[I];
            const bool Large = Page.Bitmap.Width() == 256 || Page.Bitmap.Height() == 256;
            // A page with either side equal to 256 must come back stored as PNG and every other
            // page as BMP, yet all of them come back as 32 bits.
            EXPECT_EQ(Got.Png, Large);
            EXPECT_EQ(Got.Bits, 32);
            EXPECT_EQ(Got.Hotspot, Page.Hotspot);
            EXPECT_TRUE(SameArgb(Got.Bitmap, Page.Bitmap));
            // The directory's sizes, 256 as 0.
            EXPECT_EQ(uint8_t(Data[int(6 + 16 * I)]), Page.Bitmap.Width() & 0xFF);
            EXPECT_EQ(uint8_t(Data[int(7 + 16 * I)]), Page.Bitmap.Height() & 0xFF);
        }
    }
}

TEST(IcoCodec, MaskIsSetWhereAlphaIsZeroAndOtherFormatsAreOpaque)
{
    TIconFile Icon;
    Icon.Pages.push_back(PatternPage(9, 1));
    for (int X = 0; X < 9; ++X)
        Icon.Pages[0].Bitmap.ScanLine(0)[4 * X + 3] = X == 0 || X == 8 ? 0 : 200;
    const QByteArray Data = WriteIcon(Icon);
    // One mask row: a bit for each pixel from the left, padded to four bytes.
    EXPECT_EQ(Data.right(4), Bytes({0x80, 0x80, 0, 0}));

    TIconFile Opaque;
    Opaque.Pages.push_back(PatternPage(3, 2, pf24bit));
    // The 256-wide page goes through the PNG path and the 3 x 2 page through BMP; both must read
    // back as 32 bits with alpha 255.
    Opaque.Pages.push_back(PatternPage(256, 2, pf24bit));
    const TIconFile Back = ReadBack(WriteIcon(Opaque));
    for (size_t I = 0; I < 2; ++I) {
        TBitmap Expected;
        Expected.Assign(Opaque.Pages[I].Bitmap);
        Expected.SetPixelFormat(pf32bit);
        for (int Y = 0; Y < Expected.Height(); ++Y)
            for (int X = 0; X < Expected.Width(); ++X)
                Expected.ScanLine(Y)[4 * X + 3] = 255;
        EXPECT_TRUE(SameArgb(Back.Pages[I].Bitmap, Expected)) << I;
    }
}

struct TBmpEntryCase
{
    const char *Name;
    TBmpLayout Layout; // the colour rows, then the mask rows
    int Width;
    std::vector<uint32_t> Expected; // AARRGGBB, top row first
};

// Height is doubled because an icon's bitmap header counts the colour rows and the mask rows
// together; Dib(2, 2, ...) stores 4. ColorsUsed follows the palette size, so it is 0 for the
// true-colour cases.
TBmpLayout Dib(int Width, int Height, int Bits, std::vector<TColor> Palette, QByteArray Rows)
{
    TBmpLayout L;
    L.Width = Width;
    L.Height = 2 * Height;
    L.Bits = Bits;
    L.ColorsUsed = uint32_t(Palette.size());
    L.Palette = std::move(Palette);
    L.Pixels = std::move(Rows);
    return L;
}

TEST(IcoCodec, BmpEntriesOfEveryDepthTakeTransparencyFromMaskOrAlpha)
{
    // Rows run bottom-up, so in the 1-bit case the top colour row is 0x80, giving W then K, and
    // the top mask row 0x40 makes its second pixel transparent black. The bottom row, 0x40, gives
    // an opaque K then W. In the 32-bit cases, a single nonzero alpha byte makes alpha count and
    // the mask is ignored; with every alpha byte 0 the mask decides.
    const std::vector<TBmpEntryCase> Cases = {
        {"1 bit",
         Dib(2, 2, 1, {K, W}, Bytes({0x40, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0})),
         2,
         {0xFFFFFFFF, 0x00000000, 0xFF000000, 0xFFFFFFFF}},
        {"4 bits, transparent pixel keeps its colour",
         Dib(3, 1, 4, {K, R, G, B}, Bytes({0x12, 0x30, 0, 0, 0x20, 0, 0, 0})),
         3,
         {0xFFFF0000, 0xFF00FF00, 0x000000FF}},
        {"8 bits",
         Dib(2, 1, 8, {R, B}, Bytes({1, 0, 0, 0, 0x80, 0, 0, 0})),
         2,
         {0x000000FF, 0xFFFF0000}},
        {"24 bits, two rows bottom-up",
         Dib(1, 2, 24, {},
             Bytes({0x33, 0x22, 0x11, 0, 0x66, 0x55, 0x44, 0, 0, 0, 0, 0, 0x80, 0, 0, 0})),
         1,
         {0x00445566, 0xFF112233}},
        {"32 bits: alpha, mask ignored",
         Dib(2, 1, 32, {}, Bytes({1, 2, 3, 0x80, 4, 5, 6, 0, 0xC0, 0, 0, 0})),
         2,
         {0x80030201, 0x00060504}},
        {"32 bits without alpha: the mask",
         Dib(2, 1, 32, {}, Bytes({1, 2, 3, 0, 4, 5, 6, 0, 0x40, 0, 0, 0})),
         2,
         {0xFF030201, 0x00060504}},
        {"32 bits, alpha, no mask rows",
         Dib(2, 1, 32, {}, Bytes({1, 2, 3, 9, 4, 5, 6, 0})),
         2,
         {0x09030201, 0x00060504}},
        {"32 bits, neither alpha nor mask rows: opaque",
         Dib(1, 1, 32, {}, Bytes({1, 2, 3, 0})),
         1,
         {0xFF030201}},
    };
    for (const TBmpEntryCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        // The entry is read from a one-entry file, so Pages[0] is the decoded DIB.
        const TIconFile Icon = ReadBack(MakeIco({{MakeIconDib(C.Layout), C.Width, 1}}));
        ASSERT_EQ(Icon.Pages.size(), 1u);
        const TIconPage &Page = Icon.Pages[0];
        TBitmap Expected;
        SetArgb(Expected, C.Width, C.Expected);
        EXPECT_TRUE(SameArgb(Page.Bitmap, Expected));
        // Bits reports the depth stored in the entry, not the 32 bits of the decoded bitmap.
        EXPECT_EQ(Page.Bits, C.Layout.Bits);
        EXPECT_FALSE(Page.Png);
        // Written back as 32 bits, the same pixels.
        const TIconFile Back = ReadBack(WriteIcon(Icon));
        EXPECT_TRUE(SameArgb(Back.Pages.at(0).Bitmap, Expected));
    }
}

TEST(IcoCodec, PngEntriesKeepAlphaAndTheirOwnSize)
{
    QImage Rgba(3, 2, QImage::Format_ARGB32);
    const QRgb Pixels[] = {0xFF102030, 0x00405060, 0x80FF0000, 0x01000000, 0xFFFFFFFF, 0x7F00FF00};
    for (int I = 0; I < 6; ++I)
        Rgba.setPixel(I % 3, I / 3, Pixels[I]);
    QImage Indexed(2, 1, QImage::Format_Indexed8);
    Indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    Indexed.setPixel(0, 0, 1);
    Indexed.setPixel(1, 0, 0);

    // The directory says 256 x 256 and 16 x 16; the pictures' own sizes count.
    const TIconFile Cursor =
        ReadBack(MakeIco({{PngBytes(Rgba), 0, 0, 2, 1}, {PngBytes(Indexed), 16, 16, 0, 0}}, 2));
    ASSERT_EQ(Cursor.Pages.size(), 2u);
    EXPECT_EQ(Cursor.Kind, TIconKind::Cursor);
    EXPECT_EQ(ArgbGrid(Cursor.Pages[0].Bitmap), ArgbGrid(Rgba));
    EXPECT_EQ(ArgbGrid(Cursor.Pages[1].Bitmap), ArgbGrid(Indexed));
    EXPECT_EQ(Cursor.Pages[0].Bits, 32);
    // The indexed PNG reports 8 bits, not the 32 of the bitmap it decodes to.
    EXPECT_EQ(Cursor.Pages[1].Bits, 8);
    EXPECT_TRUE(Cursor.Pages[0].Png && Cursor.Pages[1].Png);
    EXPECT_EQ(Cursor.Pages[0].Hotspot, (TPoint{2, 1}));

    // In an icon the same fields are planes and depth, not a hotspot.
    const TIconFile Icon = ReadBack(MakeIco({{PngBytes(Rgba), 3, 2, 1, 32}}));
    EXPECT_EQ(Icon.Kind, TIconKind::Icon);
    EXPECT_EQ(Icon.Pages[0].Hotspot, (TPoint{0, 0}));
}

// The output holds the PNG signature and an IHDR chunk of length 13: big-endian width and height,
// depth 8, colour type 6, three zero method bytes and four zero bytes where the CRC goes. No image
// data follows, so only checks made on the header alone can decide about such an entry.
QByteArray PngHeaderOnly(uint32_t Width, uint32_t Height)
{
    QByteArray A("\x89PNG\r\n\x1a\n", 8);
    A += Bytes({0, 0, 0, 13}) + QByteArray("IHDR");
    for (uint32_t V : {Width, Height})
        A += Bytes({int(V >> 24), int((V >> 16) & 0xFF), int((V >> 8) & 0xFF), int(V & 0xFF)});
    return A + Bytes({8, 6, 0, 0, 0, 0, 0, 0, 0});
}

// Offset 14 is the size field of entry 1 and offset 18 its data offset. For a two-entry file,
// offset 34 is entry 2's data offset, and 38 (6 + 2 * 16) is where entry 1's picture starts, which
// makes the two entries overlap.
QByteArray WithDirectoryField(QByteArray Data, int At, uint32_t Value)
{
    QByteArray V;
    Put32(V, Value);
    return Data.replace(At, 4, V);
}

TEST(IcoCodec, HostileFilesAreRefusedWithTheReasonBeforeDecoding)
{
    const QByteArray Pixel = MakeIconDib(Dib(1, 1, 32, {}, Bytes({1, 2, 3, 255, 0, 0, 0, 0})));
    const QByteArray One = MakeIco({{Pixel, 1, 1}});
    const QByteArray Two = MakeIco({{Pixel, 1, 1}, {Pixel, 1, 1}});
    QByteArray ManyEntries = One;
    // The entry count in bytes 4 and 5 becomes 0x03E8, that is 1000, while the file still holds
    // bytes for one entry.
    ManyEntries[4] = char(0xE8);
    ManyEntries[5] = char(0x03);
    // The header claims 30000 x 15000 over 4 bytes of pixels, so the size refusal has to come
    // before any pixel is read.
    TBmpLayout Huge = Dib(30000, 15000, 32, {}, Bytes({0, 0, 0, 0}));
    TBmpLayout Rle = Dib(1, 1, 8, {K}, Bytes({1, 0, 0, 1}));
    Rle.Compression = 1;
    TBmpLayout OddHeight = Dib(1, 1, 32, {}, Bytes({0, 0, 0, 0, 0, 0, 0, 0}));
    OddHeight.Height = 3;
    QByteArray BrokenPng = PngBytes(QImage(4, 4, QImage::Format_ARGB32));
    // Cutting the last 20 bytes removes the closing chunk and part of the image data; only the
    // "entry 1: " prefix is checked because the decoder words the rest.
    BrokenPng.truncate(BrokenPng.size() - 20);
    // A single 4096 x 4096 entry does not trip the per-entry check, as the "together" case shows,
    // but three of them exceed the combined limit.
    const QByteArray Big = PngHeaderOnly(4096, 4096);

    // Unlike a 32-bit entry, an 8-bit one must have its mask rows, so a missing mask reads as
    // truncation.
    const struct
    {
        const char *Name;
        QByteArray Data;
        const char *Reason;
    } Cases[] = {
        {"empty file", QByteArray(), "not an icon or cursor file"},
        {"a BMP", MakeBmp(Dib(1, 1, 24, {}, Bytes({0, 0, 0, 0}))), "not an icon or cursor file"},
        {"unknown type", MakeIco({{Pixel, 1, 1}}, 3), "not an icon or cursor file"},
        {"no entries", Bytes({0, 0, 1, 0, 0, 0}), "the file holds no pictures"},
        {"directory past the end", ManyEntries, "the file is truncated (its directory lists 1000"},
        {"empty entry", WithDirectoryField(One, 14, 0), "entry 1: the picture is empty"},
        {"entry inside the directory", WithDirectoryField(One, 18, 6),
         "entry 1: the picture starts inside the directory"},
        {"entry past the end", WithDirectoryField(One, 18, 0xFFFFFFF0),
         "entry 1: the picture lies outside the file"},
        {"entry longer than the file", WithDirectoryField(One, 14, 0xFFFFFFFF),
         "entry 1: the picture lies outside the file"},
        {"two entries sharing bytes", WithDirectoryField(Two, 34, 38), "entries 1 and 2 overlap"},
        {"picture above the limit", MakeIco({{MakeIconDib(Huge), 0, 0}}),
         "entry 1: the image is too large"},
        {"PNG above the limit", MakeIco({{PngHeaderOnly(40000, 1), 0, 0}}),
         "entry 1: the image is too large"},
        {"pictures above the limit together", MakeIco({{Big, 0, 0}, {Big, 0, 0}, {Big, 0, 0}}),
         "the pictures are too large together"},
        {"PNG without its header", MakeIco({{Big.left(20), 0, 0}}),
         "entry 1: the PNG picture has no header"},
        {"PNG cut short", MakeIco({{BrokenPng, 4, 4}}), "entry 1: "},
        {"8 bits without mask rows",
         MakeIco({{MakeIconDib(Dib(1, 1, 8, {K}, Bytes({0, 0, 0, 0}))), 1, 1}}),
         "entry 1: the file is truncated"},
        {"RLE", MakeIco({{MakeIconDib(Rle), 1, 1}}), "entry 1: unsupported compression 1"},
        {"odd height", MakeIco({{MakeIconDib(OddHeight), 1, 1}}), "entry 1: invalid height 3"},
        {"second entry bad", MakeIco({{Pixel, 1, 1}, {Pixel.left(30), 1, 1}}),
         "entry 2: the file is truncated"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        TIconFile Icon;
        // A page is put in beforehand so that the checks after the catch can see whether a refused
        // read disturbed the target.
        Icon.Pages.push_back(PatternPage(2, 2));
        try {
            ReadIcon(Icon, C.Data);
            ADD_FAILURE() << "read";
        } catch (const EImageFormatError &E) {
            // The reasons are matched as prefixes because several go on with details, such as the
            // count after "lists 1000".
            EXPECT_TRUE(E.Reason().startsWith(QString::fromLatin1(C.Reason))) << E.what();
        }
        // Unchanged on failure.
        ASSERT_EQ(Icon.Pages.size(), 1u);
        EXPECT_EQ(Icon.Pages[0].Bitmap.Width(), 2);
    }
}

TEST(IcoCodec, WritingRefusesWhatTheFormatCannotHold)
{
    const struct
    {
        const char *Name;
        int Width, Height;
        TPoint Hotspot;
        const char *Reason;
    } Cases[] = {
        {"wider than 256", 257, 1, {0, 0}, "entry 1: an icon picture is at most 256 x 256"},
        {"hotspot below 0", 4, 4, {-1, 0}, "entry 1: invalid hotspot -1, 0"},
        {"hotspot above 65535", 4, 4, {0, 65536}, "entry 1: invalid hotspot 0, 65536"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        TIconFile Cursor;
        Cursor.Kind = TIconKind::Cursor;
        Cursor.Pages.push_back(PatternPage(C.Width, C.Height));
        Cursor.Pages[0].Hotspot = C.Hotspot;
        try {
            WriteIcon(Cursor);
            ADD_FAILURE() << "written";
        } catch (const EImageFormatError &E) {
            EXPECT_TRUE(E.Reason().startsWith(QString::fromLatin1(C.Reason))) << E.what();
        }
    }
    // An icon with no pages is refused as well.
    EXPECT_THROW(WriteIcon(TIconFile()), EImageFormatError);
}

TEST(IcoCodec, FilesNameTheFileAndAFailedSaveKeepsTheOldOne)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath(QStringLiteral("app.ico"));
    TIconFile Icon;
    Icon.Pages.push_back(PatternPage(16, 16));
    WriteIconFile(Icon, Name);
    TIconFile Back;
    ReadIconFile(Back, Name);
    ASSERT_EQ(Back.Pages.size(), 1u);
    EXPECT_TRUE(SameArgb(Back.Pages[0].Bitmap, Icon.Pages[0].Bitmap));

    QFile File(Name);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QByteArray Before = File.readAll();
    File.close();
    // A second page 300 pixels wide makes the save fail, and the message names that entry and its
    // size.
    Icon.Pages.push_back(PatternPage(300, 16));
    try {
        WriteIconFile(Icon, Name);
        ADD_FAILURE() << "saved";
    } catch (const EImageFileError &E) {
        EXPECT_EQ(E.Message(),
                  QStringLiteral("Cannot save \"%1\": entry 2: an icon picture is at most 256 x "
                                 "256 pixels, not 300 x 16")
                      .arg(Name));
    }
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_EQ(File.readAll(), Before);
    // Besides the old bytes being intact, the directory must hold only app.ico, so a failed save
    // leaves no other file behind.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("app.ico")});

    const QString Bad = Dir.filePath(QStringLiteral("bad.cur"));
    // Opening for writing creates an empty file, which must be refused with the reading wording
    // "Cannot open".
    ASSERT_TRUE(QFile(Bad).open(QIODevice::WriteOnly));
    try {
        ReadIconFile(Back, Bad);
        ADD_FAILURE() << "read";
    } catch (const EImageFileError &E) {
        EXPECT_EQ(E.Message(),
                  QStringLiteral("Cannot open \"%1\": not an icon or cursor file").arg(Bad));
    }
}

} // namespace
