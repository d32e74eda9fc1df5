// vexlo-cli and transparency: every command keeps alpha, and a picture
// without transparency gives the very bytes it always gave.
#include "platform/BitmapAlpha.h"
#include "platform/IcoCodec.h"
#include "platform/ImageFiles.h"
#include "tests/cli/CliRun.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The file type comes from the name, so "out.png" is read as a PNG.
std::unique_ptr<TBitmap> Read(const QString &Name)
{
    auto B = std::make_unique<TBitmap>();
    ReadImageFile(*B, Name, ImageFileTypeOf(Name));
    return B;
}

// Only the first twelve hex digits are kept, to match the table. A file that cannot be opened
// gives an empty array, which never equals a row, so a missing output fails the comparison.
QByteArray Sha1(const QString &Name)
{
    QFile F(Name);
    if (!F.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(F.readAll(), QCryptographicHash::Sha1).toHex().left(12);
}

// A failed ASSERT here ends only this helper.
void WriteText(const QString &Name, const char *Text)
{
    QFile F(Name);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Text);
}

// A 24 x 20 opaque picture with a colour of its own for most pixels.
std::unique_ptr<TBitmap> OpaquePicture()
{
    // The "& 255" keeps each channel in 0..255. For example, (23, 19) gives red 1060 & 255 = 36,
    // green 1464 & 255 = 184 and blue 5721 & 255 = 89.
    auto B = std::make_unique<TBitmap>(24, 20, pf24bit);
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 24; ++X)
            B->SetPixel(
                X, Y,
                RGB((X * 37 + Y * 11) & 255, (X * 5 + Y * 71) & 255, (X * Y * 13 + 40) & 255));
    return B;
}

// A 12 x 10 picture: transparent (hidden green) around an opaque red 6 x 4
// block at (3, 3), with a half-transparent blue pixel at (1, 1).
std::unique_ptr<TBitmap> TransparentPicture()
{
    // In a 32-bit scan line byte 4 * X + 3 holds alpha. It is written after SetPixel, so the
    // colour stays under it: lime with alpha 0 outside the block (X 3..8, Y 3..6), red with alpha
    // 255 inside it.
    auto B = std::make_unique<TBitmap>(12, 10, pf32bit);
    for (int Y = 0; Y < 10; ++Y)
        for (int X = 0; X < 12; ++X) {
            const bool Red = X >= 3 && X < 9 && Y >= 3 && Y < 7;
            B->SetPixel(X, Y, Red ? clRed : clLime);
            B->ScanLine(Y)[4 * X + 3] = Red ? 255 : 0;
        }
    B->SetPixel(1, 1, clBlue);
    // Byte 7 is 4 * 1 + 3, the alpha of pixel (1, 1), which becomes 128.
    B->ScanLine(1)[7] = 128;
    return B;
}

// A picture that is not 32-bit counts as fully opaque, 255 at every pixel.
int AlphaAt(const TBitmap &B, int X, int Y)
{
    return B.PixelFormat() == pf32bit ? B.ScanLine(Y)[4 * X + 3] : 255;
}

// Visible pixels that show the hidden green.
int GreenVisible(const TBitmap &B)
{
    // Only pixels with nonzero alpha count, and only when their green exceeds 8. The visible
    // source pixels (red and blue) have green 0.
    int N = 0;
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X)
            if (AlphaAt(B, X, Y) && GetGValue(B.GetPixel(X, Y)) > 8) ++N;
    return N;
}

// Every test gets a fresh temporary folder with three inputs: an opaque 24-bit BMP, the
// transparent PNG, and a filter file that the tables call "F".
class AlphaCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteImageFile(*OpaquePicture(), Path("a.bmp"), TImageFileType::Bmp);
        WriteImageFile(*TransparentPicture(), Path("t.png"), TImageFileType::Png);
        WriteText(Path("f.vxf"), "[GENERAL]\nMATRIX=3\nCOEFFS11=9\nCOEFFS00=-1\nSCALE=2\n");
    }
    // Every file of a test lives in Dir, which is removed with the fixture.
    QString Path(const QString &Name) const { return Dir.filePath(Name); }
    QTemporaryDir Dir;
};

} // namespace

// The files each command wrote before transparency came in, by the first
// twelve hex digits of their SHA-1, for the same inputs: a 24-bit BMP, the
// PNG, 32-bit BMP and GIF made of it.
TEST_F(AlphaCliTest, PicturesWithoutTransparencyGiveTheSameBytesAsBefore)
{
    // The CLI itself makes the PNG, GIF and 32-bit BMP from a.bmp, so four inputs exist for each
    // row.
    ASSERT_EQ(Cli({"convert", Path("a.bmp"), Path("a.png")}).Code, 0);
    ASSERT_EQ(Cli({"convert", Path("a.bmp"), Path("a.gif")}).Code, 0);
    ASSERT_EQ(Cli({"depth", "32", Path("a.bmp"), Path("a32.bmp")}).Code, 0);
    // Each row gives the command, the output extension and the hash for each of the four inputs.
    // The a.bmp and a.png columns match in every row, so both readings give the same pixels.
    struct
    {
        QStringList Args;
        const char *Out;
        // For a.bmp, a.png, a32.bmp and a.gif.
        const char *Sha1[4];
    } Rows[] = {
        {{"convert"}, "bmp", {"376dadc45727", "376dadc45727", "05b790234d75", "bf58d19bcb39"}},
        {{"convert"}, "png", {"78bc12c53d4f", "78bc12c53d4f", "78bc12c53d4f", "fbfe00a78a2b"}},
        {{"convert"}, "gif", {"37903212aa6b", "37903212aa6b", "37903212aa6b", "97708a8e434b"}},
        {{"convert"}, "jpg", {"4c3f63cb736d", "4c3f63cb736d", "4c3f63cb736d", "fb48858fff6e"}},
        {{"effect", "invert"},
         "bmp",
         {"e9636bffeb1c", "e9636bffeb1c", "93d644242cb8", "de30edcad66b"}},
        {{"effect", "gaussian"},
         "bmp",
         {"e4beb5e92b25", "e4beb5e92b25", "e686e1a34cfc", "543b4a0cfa5a"}},
        {{"effect", "--seed", "3", "color-noise", "40"},
         "bmp",
         {"b9c7bb7dc95f", "b9c7bb7dc95f", "848f23523ea5", "2e1b2fb9808d"}},
        {{"effect", "vignette", "FF0000", "30"},
         "bmp",
         {"86542037f267", "86542037f267", "9c7767856808", "1661ffda4173"}},
        {{"effect", "sharpening"},
         "png",
         {"64467834bac3", "64467834bac3", "64467834bac3", "b2e7edd6b58a"}},
        {{"custom-filter", "F"},
         "bmp",
         {"082bd2a92484", "082bd2a92484", "1b7d1120febc", "161206390874"}},
        {{"transform", "mirror-horz"},
         "bmp",
         {"79ad70e1c6ec", "79ad70e1c6ec", "862193cbb9f3", "c155d19d71c0"}},
        {{"transform", "rotate-left"},
         "bmp",
         {"ecaa2ae32595", "ecaa2ae32595", "db24d269a9a9", "f27c9959d42d"}},
        {{"transform", "move-up"},
         "bmp",
         {"d81c6cd6cc99", "d81c6cd6cc99", "d8a06767c547", "e75507f17800"}},
        {{"rotate", "30"}, "bmp", {"504aded30175", "504aded30175", "af60b0eb6635", "a240a2f670d2"}},
        {{"rotate", "--smooth", "30"},
         "bmp",
         {"b40fe24fe707", "b40fe24fe707", "611282d51b04", "4251fb1b4b9a"}},
        {{"resize", "30", "26", "Center", "00FF00"},
         "bmp",
         {"7118d43fa078", "7118d43fa078", "c0e8067a1deb", "64cbdd1e65cf"}},
        {{"depth", "24"}, "bmp", {"376dadc45727", "376dadc45727", "376dadc45727", "bf58d19bcb39"}},
        {{"depth", "32"}, "bmp", {"05b790234d75", "05b790234d75", "05b790234d75", "5ae30426bc27"}},
        {{"draw", "ellipse", "2", "2", "18", "15", "--fore", "0000FF", "--back", "FFFF00"},
         "bmp",
         {"5aa655d19f10", "5aa655d19f10", "9616d83dac52", "716b83e85202"}},
        {{"draw", "line", "0", "0", "23", "19", "--smooth", "--pen", "3", "--alpha", "128"},
         "bmp",
         {"04ad605bfb2b", "04ad605bfb2b", "7de278068779", "234ba81ee64d"}},
        {{"fill", "0", "0", "--color", "FF0000"},
         "bmp",
         {"2fd302b44602", "2fd302b44602", "92317c2996d0", "aafc0e78722e"}},
        {{"fill", "5", "5", "--color", "00FF00", "--gradient", "2", "--alpha", "200"},
         "bmp",
         {"35eac17e50ca", "35eac17e50ca", "e1829accad26", "881d8705a285"}},
    };
    // Must keep the order of the Sha1 columns.
    const char *Inputs[] = {"a.bmp", "a.png", "a32.bmp", "a.gif"};
    for (const auto &R : Rows)
        for (int I = 0; I < 4; ++I) {
            // A null entry would skip that input for the row.
            if (!R.Sha1[I]) continue;
            const QString Out = Path(QStringLiteral("out.") + QLatin1String(R.Out));
            // The old output is removed first, so a command that writes nothing cannot be judged
            // by the file of an earlier row.
            QFile::remove(Out);
            QStringList Args = R.Args;
            // "F" stands for the filter file, whose path in the temporary folder is only known at
            // run time.
            for (QString &A : Args)
                if (A == QLatin1String("F")) A = Path("f.vxf");
            // The input and the output come last, after the command's own arguments.
            const TRun Run = Cli(Args + QStringList{Path(QLatin1String(Inputs[I])), Out});
            ASSERT_EQ(Run.Code, 0) << qPrintable(R.Args.join(' ')) << qPrintable(Run.Err);
            EXPECT_EQ(Sha1(Out), QByteArray(R.Sha1[I]))
                << qPrintable(R.Args.join(' ')) << " on " << Inputs[I];
        }
    // The inputs themselves are what they were, too.
    EXPECT_EQ(Sha1(Path("a.bmp")), QByteArray("376dadc45727"));
    // Running every row must not have rewritten any of the inputs.
    EXPECT_EQ(Sha1(Path("a.png")), QByteArray("78bc12c53d4f"));
    EXPECT_EQ(Sha1(Path("a32.bmp")), QByteArray("05b790234d75"));
    EXPECT_EQ(Sha1(Path("a.gif")), QByteArray("37903212aa6b"));
}

// For each command the output must stay 32-bit, must not show the hidden green, and, where Alpha
// is given, must have alpha at each pixel equal to the source alpha at the pixel it came from.
TEST_F(AlphaCliTest, EveryCommandKeepsAlpha)
{
    const std::unique_ptr<TBitmap> Src = TransparentPicture();
    // How each result's alpha at a pixel follows from the source's.
    using TAlphaAt = std::function<int(int X, int Y)>;
    // The alpha is taken from the source at the same place.
    const TAlphaAt Same = [&](int X, int Y) { return AlphaAt(*Src, X, Y); };
    struct
    {
        QStringList Args;
        const char *Out;
        TAlphaAt Alpha;
        bool MakesGreen = false; // inverting red does
    } Rows[] = {
        {{"convert"}, "png", Same},
        {{"convert"}, "bmp", Same},
        {{"effect", "invert"}, "png", Same, true},
        {{"effect", "gaussian"}, "png", Same},
        {{"effect", "sharpening"}, "bmp", Same},
        {{"custom-filter", "F"}, "png", Same},
        {{"transform", "mirror-horz"}, "png", [&](int X, int Y) { return Same(11 - X, Y); }},
        {{"transform", "mirror-vert"}, "png", [&](int X, int Y) { return Same(X, 9 - Y); }},
        {{"transform", "move-left"}, "png", [&](int X, int Y) { return Same((X + 1) % 12, Y); }},
        {{"transform", "rotate-right"}, "png", [&](int X, int Y) { return Same(Y, 9 - X); }},
        {{"rotate", "--smooth", "20"}, "png", nullptr},
        {{"resize", "16", "14", "Center", "0000FF"},
         "png",
         [&](int X, int Y) {
             // The 12 x 10 picture is centred in 16 x 14, 2 pixels in from each side, and the
             // border is opaque. (2, 2) takes the source's (0, 0), which has alpha 0, and (14, 5)
             // is border, 255.
             return X < 2 || Y < 2 || X >= 14 || Y >= 12 ? 255 : Same(X - 2, Y - 2);
         }},
        {{"depth", "32"}, "png", Same},
        {{"--out-dir", Path("batch"), "effect", "invert"}, nullptr, Same, true},
    };
    for (const auto &R : Rows) {
        // The batch row names no output: with --out-dir the result keeps the input's name inside
        // that folder.
        const QString Out = R.Out ? Path(QStringLiteral("out.") + QLatin1String(R.Out))
                                  : Path(QStringLiteral("batch/t.png"));
        QStringList Args = R.Args;
        for (QString &A : Args)
            if (A == QLatin1String("F")) A = Path("f.vxf");
        const TRun Run =
            Cli(Args + QStringList{Path("t.png")} + (R.Out ? QStringList{Out} : QStringList()));
        ASSERT_EQ(Run.Code, 0) << qPrintable(R.Args.join(' ')) << qPrintable(Run.Err);
        const auto B = Read(Out);
        // The file read back must still be 32-bit, or no alpha would remain to check.
        ASSERT_EQ(B->PixelFormat(), pf32bit) << qPrintable(R.Args.join(' '));
        // The hidden green of transparent pixels never shows in visible ones.
        if (!R.MakesGreen) {
            EXPECT_EQ(GreenVisible(*B), 0) << qPrintable(R.Args.join(' '));
        }
        // The smooth rotation by 20 has no mapping, so only the format and green checks apply to
        // it.
        if (!R.Alpha) continue;
        for (int Y = 0; Y < B->Height(); ++Y)
            for (int X = 0; X < B->Width(); ++X)
                ASSERT_EQ(AlphaAt(*B, X, Y), R.Alpha(X, Y))
                    << qPrintable(R.Args.join(' ')) << " at " << X << "," << Y;
    }
    // Turned half round about (6, 5): (X, Y) comes from (12 - X, 10 - Y).
    ASSERT_EQ(Cli({"rotate", "180", Path("t.png"), Path("half.png")}).Code, 0);
    // (6, 5) comes from (6, 5), inside the red block; (2, 2) from (10, 8), transparent; (11, 9)
    // from (1, 1), alpha 128.
    const auto Half = Read(Path("half.png"));
    EXPECT_EQ(AlphaAt(*Half, 6, 5), 255);
    EXPECT_EQ(Half->GetPixel(6, 5), clRed);
    EXPECT_EQ(AlphaAt(*Half, 2, 2), 0);
    EXPECT_EQ(AlphaAt(*Half, 11, 9), 128);
}

TEST_F(AlphaCliTest, EffectsChangeTheVisibleColoursOnly)
{
    ASSERT_EQ(Cli({"effect", "invert", Path("t.png"), Path("i.png")}).Code, 0);
    const auto B = Read(Path("i.png"));
    // At (4, 4) red is inverted to aqua.
    EXPECT_EQ(B->GetPixel(4, 4), clAqua);   // red inverted
    // The blue pixel is inverted too, though half transparent.
    EXPECT_EQ(B->GetPixel(1, 1), clYellow); // the translucent blue too
    // A fully transparent pixel keeps its hidden lime.
    EXPECT_EQ(B->GetPixel(0, 0), clLime);   // transparent: as it was
    ASSERT_EQ(Cli({"effect", "gaussian", Path("t.png"), Path("g.png")}).Code, 0);
    // The blur at the centre of the block takes in no green from the transparent ground around it.
    EXPECT_EQ(Read(Path("g.png"))->GetPixel(6, 5), clRed); // no green from around the block
}

TEST_F(AlphaCliTest, InfoDepthAndJpegOverWhite)
{
    // The output reads width x height, bit depth, then "alpha" when the picture has transparency.
    EXPECT_EQ(Cli({"info", Path("t.png")}).Out, QStringLiteral("12x10 32bpp alpha\n"));
    ASSERT_EQ(Cli({"convert", Path("t.png"), Path("t.bmp")}).Code, 0);
    // Converting to BMP or GIF keeps the alpha, which info reports again.
    EXPECT_EQ(Cli({"info", Path("t.bmp")}).Out, QStringLiteral("12x10 32bpp alpha\n"));
    ASSERT_EQ(Cli({"convert", Path("t.png"), Path("t.gif")}).Code, 0);
    EXPECT_EQ(Cli({"info", Path("t.gif")}).Out, QStringLiteral("12x10 32bpp alpha\n"));
    // An opaque picture says nothing of alpha.
    EXPECT_EQ(Cli({"info", Path("a.bmp")}).Out, QStringLiteral("24x20 24bpp\n"));
    // Going down to 24 bits lays the picture over white. At (1, 1), alpha 128 gives red and green
    // 255 * 127 / 255 = 127 and blue 255.
    ASSERT_EQ(Cli({"depth", "24", Path("t.png"), Path("w.bmp")}).Code, 0);
    const auto W = Read(Path("w.bmp"));
    EXPECT_EQ(W->PixelFormat(), pf24bit);
    EXPECT_EQ(W->GetPixel(0, 0), clWhite);
    EXPECT_EQ(W->GetPixel(4, 4), clRed);
    EXPECT_EQ(W->GetPixel(1, 1), RGB(127, 127, 255));
    ASSERT_EQ(Cli({"convert", Path("t.png"), Path("t.jpg")}).Code, 0);
    const auto J = Read(Path("t.jpg"));
    // JPEG is lossy, so only nearness to white (at least 240) is checked at a pixel that is
    // transparent in the source.
    EXPECT_GE(GetGValue(J->GetPixel(11, 9)), 240); // white, not the hidden green...
    EXPECT_GE(GetRValue(J->GetPixel(11, 9)), 240); // ...nor black
}

TEST_F(AlphaCliTest, DrawingAndFillingMakeWhatTheyCoverOpaque)
{
    // A line across the top row: its pixels opaque black, the rest as it was.
    ASSERT_EQ(Cli({"draw", "line", "0", "0", "12", "0", Path("t.png"), Path("d.png")}).Code, 0);
    // The line from (0, 0) to (12, 0) covers the whole top row. Pixels off the line keep their
    // alpha.
    auto D = Read(Path("d.png"));
    for (int X = 0; X < 12; ++X) {
        EXPECT_EQ(AlphaAt(*D, X, 0), 255) << X;
        EXPECT_EQ(D->GetPixel(X, 0), clBlack) << X;
    }
    EXPECT_EQ(AlphaAt(*D, 0, 2), 0);
    EXPECT_EQ(AlphaAt(*D, 1, 1), 128);
    // At half opacity over transparency the paint is half transparent, in its own colour.
    ASSERT_EQ(Cli({"draw", "line", "0", "0", "12", "0", "--fore", "0000FF", "--alpha", "128",
                   Path("t.png"), Path("d.png")})
                  .Code,
              0);
    // A blue line at alpha 128 over alpha 0 leaves alpha 128 and pure blue, with no green from
    // beneath.
    D = Read(Path("d.png"));
    EXPECT_EQ(AlphaAt(*D, 5, 0), 128);
    EXPECT_EQ(D->GetPixel(5, 0), clBlue);
    // A fill in the transparent ground takes all of it (whatever its hidden
    // colours) and no more.
    ASSERT_EQ(Cli({"fill", "0", "0", "--color", "FFFF00", Path("t.png"), Path("f.png")}).Code, 0);
    // The fill starts at (0, 0). Every pixel with alpha 0 becomes opaque yellow, and the red block
    // and (1, 1) keep their colour and alpha.
    const auto F = Read(Path("f.png"));
    const auto Src = TransparentPicture();
    for (int Y = 0; Y < 10; ++Y)
        for (int X = 0; X < 12; ++X) {
            const bool Ground = AlphaAt(*Src, X, Y) == 0;
            EXPECT_EQ(AlphaAt(*F, X, Y), Ground ? 255 : AlphaAt(*Src, X, Y)) << X << "," << Y;
            EXPECT_EQ(F->GetPixel(X, Y), Ground ? clYellow : Src->GetPixel(X, Y)) << X << "," << Y;
        }
}

TEST_F(AlphaCliTest, IconsAreMadeListedTakenApartAndConverted)
{
    // Two pictures make a two-entry icon, in order, with their alpha.
    ASSERT_EQ(Cli({"resize", "16", "16", "Center", "000000", Path("t.png"), Path("16.png")}).Code,
              0);
    // The info lines come in the order of the input pictures, each keeping its alpha.
    const TRun Made = Cli({"icon", "create", Path("app.ico"), Path("t.png"), Path("16.png")});
    ASSERT_EQ(Made.Code, 0) << qPrintable(Made.Err);
    EXPECT_EQ(Cli({"info", Path("app.ico")}).Out,
              QStringLiteral("12x10 32bpp alpha\n16x16 32bpp alpha\n"));
    // --sizes: every size from one picture, 256 stored as PNG.
    ASSERT_EQ(Cli({"icon", "create", "--sizes", "16,24,256", Path("s.ico"), Path("16.png")}).Code,
              0);
    // The 256 entry is listed with "png", the form it is stored in.
    EXPECT_EQ(Cli({"info", Path("s.ico")}).Out,
              QStringLiteral("16x16 32bpp alpha\n24x24 32bpp alpha\n256x256 32bpp alpha png\n"));
    // The same size twice gets -2 when taken apart.
    ASSERT_EQ(
        Cli({"icon", "create", Path("d.ico"), Path("16.png"), Path("16.png"), Path("t.png")}).Code,
        0);
    // Extracted files are named after the icon and the size of each entry. The second 16 x 16
    // entry gets "-2".
    const TRun Extracted = Cli({"icon", "extract", Path("d.ico"), "--out-dir", Path("x")});
    ASSERT_EQ(Extracted.Code, 0) << qPrintable(Extracted.Err);
    for (const char *Name : {"x/d-16x16.png", "x/d-16x16-2.png", "x/d-12x10.png"})
        EXPECT_TRUE(QFile::exists(Path(QLatin1String(Name)))) << Name;
    // Every pixel comes back as it went in.
    const auto Src = TransparentPicture();
    const auto Back = Read(Path("x/d-12x10.png"));
    // Alpha must match everywhere, but colour only where alpha is nonzero, as the hidden colour
    // need not survive.
    for (int Y = 0; Y < 10; ++Y)
        for (int X = 0; X < 12; ++X) {
            ASSERT_EQ(AlphaAt(*Back, X, Y), AlphaAt(*Src, X, Y)) << X << "," << Y;
            if (AlphaAt(*Src, X, Y)) {
                ASSERT_EQ(Back->GetPixel(X, Y), Src->GetPixel(X, Y));
            }
        }
    // convert: a picture to a one-entry icon, an icon to its largest picture.
    ASSERT_EQ(Cli({"convert", Path("t.png"), Path("one.ico")}).Code, 0);
    // Converting a picture to .ico gives one entry, and converting an icon to a picture takes the
    // largest entry, 256 wide here.
    EXPECT_EQ(Cli({"info", Path("one.ico")}).Out, QStringLiteral("12x10 32bpp alpha\n"));
    ASSERT_EQ(Cli({"convert", Path("s.ico"), Path("big.png")}).Code, 0);
    EXPECT_EQ(Read(Path("big.png"))->Width(), 256);
}

TEST_F(AlphaCliTest, CursorsKeepTheirHotspotAndMistakesAreRefused)
{
    // The hotspot is written to the cursor's single page.
    ASSERT_EQ(Cli({"icon", "create", "--hotspot", "3,4", Path("c.cur"), Path("t.png")}).Code, 0);
    TIconFile Cursor;
    ReadIconFile(Cursor, Path("c.cur"));
    ASSERT_EQ(Cursor.Pages.size(), 1u);
    EXPECT_EQ(Cursor.Kind, TIconKind::Cursor);
    EXPECT_EQ(Cursor.Pages[0].Hotspot.X, 3);
    EXPECT_EQ(Cursor.Pages[0].Hotspot.Y, 4);
    // With --sizes the hotspot is scaled with the picture: 12 x 10 onto 24 x 24
    // is twice as large, 2 rows down.
    ASSERT_EQ(
        Cli({"icon", "create", "--sizes", "24", "--hotspot", "3,4", Path("c.cur"), Path("t.png")})
            .Code,
        0);
    // 12 x 10 scaled by 2 is 24 x 20, centred in 24 x 24 with 2 rows above it: X 3 * 2 = 6, Y 4 *
    // 2 + 2 = 10.
    ReadIconFile(Cursor, Path("c.cur"));
    EXPECT_EQ(Cursor.Pages[0].Hotspot.X, 6);
    EXPECT_EQ(Cursor.Pages[0].Hotspot.Y, 10);
    // Each case gives the arguments and the exit code expected for them.
    struct
    {
        QStringList Args;
        int Code;
    } Mistakes[] = {
        {{"icon", "create", "--hotspot", "1,1", Path("i.ico"), Path("t.png")}, 2},
        {{"icon", "create", "--hotspot", "99,1", Path("i.cur"), Path("t.png")}, 1},
        {{"icon", "create", "--sizes", "16,16", Path("i.ico"), Path("t.png")}, 2},
        {{"icon", "create", "--sizes", "0", Path("i.ico"), Path("t.png")}, 2},
        {{"icon", "create", Path("i.png"), Path("t.png")}, 2},
        {{"icon", "create", Path("i.ico"), Path("missing.png")}, 1},
        {{"icon", "extract", Path("t.png"), "--out-dir", Path("y")}, 1},
        {{"icon", "extract", Path("missing.ico")}, 2},
        {{"icon", "unpack", Path("i.ico")}, 2},
    };
    for (const auto &M : Mistakes) {
        const TRun Run = Cli(M.Args);
        EXPECT_EQ(Run.Code, M.Code) << qPrintable(M.Args.join(' ')) << qPrintable(Run.Err);
        // After every refused case neither i.ico nor i.cur may exist.
        EXPECT_FALSE(QFile::exists(Path("i.ico")) || QFile::exists(Path("i.cur")));
    }
    // A picture too large for an icon is refused, naming the file.
    TBitmap Large(300, 20, pf24bit);
    // 300 pixels wide, larger than the 256 of the largest icon entry made above.
    WriteImageFile(Large, Path("large.bmp"), TImageFileType::Bmp);
    const TRun Run = Cli({"icon", "create", Path("i.ico"), Path("large.bmp")});
    EXPECT_EQ(Run.Code, 1);
    EXPECT_TRUE(Run.Err.contains(QStringLiteral("large.bmp"))) << qPrintable(Run.Err);
}
