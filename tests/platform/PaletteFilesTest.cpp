/*
 * Tests reading and writing palette files in the formats picked by the file's extension (.gpl,
 * .pal and .hex), the messages bad files give, the cap on how many colours are kept, and palettes
 * built from a bitmap's colours. Files are written into a temporary directory with Put and read
 * back with ReadPaletteFile and a capacity. Failures come as EImageFileError, whose message names
 * the file.
 */
#include "platform/PaletteFiles.h"

#include "platform/Bitmap.h"
#include "platform/ImageError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Ink is RGB(18, 52, 86), which is 0x12, 0x34, 0x56, so it matches "123456" in the hex files.
const TColor Red = RGB(255, 0, 0), Teal = RGB(0, 128, 128), Ink = RGB(18, 52, 86);

// A failed open is recorded with EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be
// used in a function that returns a value; the path is returned either way.
QString Put(const QTemporaryDir &Dir, const QString &Name, const QByteArray &Text)
{
    const QString Path = Dir.filePath(Name);
    QFile File(Path);
    EXPECT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Text);
    return Path;
}

// The message a bad file gives, or "" when it reads.
QString ReadError(const QString &Path, int Capacity = 256)
{
    // The colours of a good read are dropped: only whether it throws, and its message, matter
    // here.
    try {
        ReadPaletteFile(Path, Capacity);
    } catch (const EImageFileError &E) {
        return E.Message();
    }
    return QString();
}

struct TGoodFile
{
    const char *Name;
    QByteArray Text;
};

// Every file must give the same three colours and no warning. Between them they cover names after
// the numbers, a byte order mark, CRLF, blank lines, a last line with no newline, '#' before a hex
// colour, surrounding spaces, and ';' or '#' comment lines.
TEST(PaletteFiles, ReadsEveryFormatWithCommentsCrlfBlankLinesAndBom)
{
    const TGoodFile Files[] = {
        {"plain.gpl",
         "GIMP Palette\nName: Sea\nColumns: 4\n#\n255   0   0\tRed\n  0 128 128\n18 52 86 "
         "Ink blue\n"},
        {"crlf.gpl",
         "\xEF\xBB\xBFGIMP Palette\r\n\r\n# made by hand\r\n255 0 0\r\n0 128 128\r\n18 52 "
         "86\r\n"},
        {"plain.pal", "JASC-PAL\r\n0100\r\n3\r\n255 0 0\r\n0 128 128\r\n18 52 86\r\n"},
        {"lf-bom.pal", "\xEF\xBB\xBFJASC-PAL\n0100\n3\n\n255 0 0\n0 128 128\n18 52 86"},
        {"plain.hex", "ff0000\n008080\n123456\n"},
        {"comments.hex",
         "; lospec export\r\n# three colours\r\n\r\n#FF0000\r\n008080\r\n  123456  \r\n"},
    };
    QTemporaryDir Dir;
    for (const TGoodFile &F : Files) {
        SCOPED_TRACE(F.Name);
        const TPaletteRead Read = ReadPaletteFile(Put(Dir, F.Name, F.Text), 256);
        EXPECT_EQ(Read.Colors, (std::vector<TColor>{Red, Teal, Ink}));
        EXPECT_TRUE(Read.Warning.isEmpty());
    }
    // The name comes from the "Name:" line; a capacity of 16 still holds all three colours.
    EXPECT_EQ(ReadPaletteFile(Dir.filePath("plain.gpl"), 16).Name, "Sea");
}

TEST(PaletteFiles, BadFilesNameTheFileTheLineAndTheReason)
{
    struct TCase
    {
        const char *Name;
        QByteArray Text;
        const char *Expected; // part of the message after the file's name
    };
    const TCase Cases[] = {
        {"short.gpl", "GIMP Palette\n255 0 0\n0 128\n", "line 3: expected three numbers"},
        {"range.gpl", "GIMP Palette\n255 0 0\n0 256 0\n",
         "line 3: \"256\" is not a number from 0 to 255"},
        {"word.gpl", "GIMP Palette\nred green blue\n", "line 2: \"red\" is not a number"},
        {"nohead.gpl", "255 0 0\n", "line 1: the file does not begin with \"GIMP Palette\""},
        {"short.pal", "JASC-PAL\r\n0100\r\n3\r\n255 0 0\r\n0 128\r\n18 52 86\r\n",
         "line 5: expected three"},
        {"few.pal", "JASC-PAL\n0100\n3\n255 0 0\n", "ends after 1 of the 3 colours"},
        {"many.pal", "JASC-PAL\n0100\n1\n255 0 0\n1 2 3\n", "line 5: more colours than the 1"},
        {"count.pal", "JASC-PAL\n0100\nmany\n", "line 3: \"many\" is not a number of colours"},
        {"version.pal", "JASC-PAL\n0200\n1\n1 2 3\n", "line 2: expected the version"},
        {"short.hex", "ff0000\nfff\n", "line 2: \"fff\" is not a colour"},
        {"bad.hex", "ff0000\n00gg00\n", "line 2: \"00gg00\" is not a colour"},
        {"empty.hex", "; nothing\n\n", "holds no colours"},
        {"colours.txt", "ff0000\n", "\"txt\" is not a palette type"},
    };
    QTemporaryDir Dir;
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        const QString Path = Put(Dir, C.Name, C.Text);
        const QString Message = ReadError(Path);
        // Every message starts with the quoted path; the part expected from each case follows it.
        EXPECT_TRUE(Message.startsWith(QStringLiteral("Cannot open \"%1\": ").arg(Path)))
            << Message.toStdString();
        EXPECT_TRUE(Message.contains(QLatin1String(C.Expected))) << Message.toStdString();
    }
    EXPECT_TRUE(ReadError(Dir.filePath("missing.gpl")).contains("does not exist"));
}

TEST(PaletteFiles, KeepsTheFirstColoursAndWarnsWhenThereAreTooMany)
{
    QTemporaryDir Dir;
    const QString Path = Put(Dir, "five.hex", "000001\n000002\n000003\n000004\n000005\n");
    // With room for 3 of the 5 colours, the first three are kept in file order and the warning
    // names the file and the 5 it held.
    const TPaletteRead Read = ReadPaletteFile(Path, 3);
    EXPECT_EQ(Read.Colors, (std::vector<TColor>{RGB(0, 0, 1), RGB(0, 0, 2), RGB(0, 0, 3)}));
    EXPECT_TRUE(Read.Warning.contains(Path));
    EXPECT_TRUE(Read.Warning.contains("holds 5 colours")) << Read.Warning.toStdString();
    // A capacity equal to the count gives no warning.
    EXPECT_TRUE(ReadPaletteFile(Path, 5).Warning.isEmpty());
}

// 48 colours: red runs 0 to 235 in steps of 5, green 255 down to 208, and blue wraps through &
// 255. "OUT.GPL" checks that an upper-case extension is recognised. Only the gpl format is checked
// for the name, whose newline reads back as a space.
TEST(PaletteFiles, WrittenFilesReadBackInEveryFormat)
{
    std::vector<TColor> Colors;
    for (int I = 0; I < 48; ++I)
        Colors.push_back(RGB(I * 5, 255 - I, (I * 37) & 255));
    QTemporaryDir Dir;
    for (const char *Name : {"out.gpl", "out.pal", "out.hex", "OUT.GPL"}) {
        SCOPED_TRACE(Name);
        const QString Path = Dir.filePath(Name);
        WritePaletteFile(Colors, Path, "Two\nlines");
        const TPaletteRead Read = ReadPaletteFile(Path, 256);
        EXPECT_EQ(Read.Colors, Colors);
        if (PaletteFormatOf(Path) == TPaletteFormat::Gpl) {
            EXPECT_EQ(Read.Name, "Two lines");
        }
    }
    // Writing into a folder that does not exist throws rather than failing silently.
    EXPECT_THROW(WritePaletteFile(Colors, Dir.filePath("no/such/folder/p.gpl")), EImageFileError);
}

// One row holding each colour its count of times, in order.
void Fixture(TBitmap &B, TPixelFormat Format, const std::vector<std::pair<TColor, int>> &Counts)
{
    // The width is the sum of the counts: {Red 1, Teal 3, Ink 1, white 2} makes a 7 by 1 row.
    int Total = 0;
    for (const auto &[C, N] : Counts)
        Total += N;
    B.SetPixelFormat(Format);
    B.SetSize(Total, 1);
    int X = 0;
    for (const auto &[C, N] : Counts)
        for (int I = 0; I < N; ++I)
            B.SetPixel(X++, 0, C);
}

TEST(PaletteFromImage, MostFrequentFirstTiesInTheOrderSeen)
{
    for (TPixelFormat Format : {pf24bit, pf32bit}) {
        TBitmap B;
        Fixture(B, Format, {{Red, 1}, {Teal, 3}, {Ink, 1}, {clWhite, 2}});
        // Teal (3) and white (2) come first, then Red and Ink, tied at 1, in the order they
        // appear. Room for 16 still gives just the 4 colours present.
        EXPECT_EQ(PaletteFromImage(B, 4), (std::vector<TColor>{Teal, clWhite, Red, Ink}));
        EXPECT_EQ(PaletteFromImage(B, 16).size(), 4u);
    }
}

TEST(PaletteFromImage, MoreColoursThanThePaletteAreReducedByMedianCut)
{
    // Two clusters of near colours, the dark one larger: two entries, one for each, dark first.
    std::vector<std::pair<TColor, int>> Counts;
    // The dark cluster is 6 colours of 3 pixels each (18 pixels, red 10 to 15), the light one 4
    // single pixels with red 240. Only the red channel of each entry is checked.
    for (int I = 0; I < 6; ++I)
        Counts.push_back({RGB(10 + I, 10, 10), 3});
    for (int I = 0; I < 4; ++I)
        Counts.push_back({RGB(240, 240 - I, 240), 1});
    TBitmap B;
    Fixture(B, pf24bit, Counts);
    const std::vector<TColor> P = PaletteFromImage(B, 2);
    ASSERT_EQ(P.size(), 2u);
    EXPECT_LT(GetRValue(P[0]), 20);
    EXPECT_GT(GetRValue(P[1]), 230);
}

} // namespace
