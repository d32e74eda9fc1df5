// vexlo-cli draw and fill as a user runs them: small pictures on disk, checked
// pixel by pixel, and the exit codes of every kind of mistake.
#include "../raster/RasterTestUtils.h"

#include "platform/ImageFiles.h"
#include "raster/VXGraphics.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

using namespace rastertest;

namespace {

// Keeps only the exit code and stderr, which is all these tests check.
struct TRun
{
    int Code;
    QString Err;
};

// The code is -1 when the program did not end normally. It waits at most 30 seconds.
TRun RunCli(const QStringList &Args)
{
    QProcess P;
    P.start(QStringLiteral(VEXLO_CLI), Args);
    P.waitForFinished(30000);
    return {P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1,
            QString::fromUtf8(P.readAllStandardError())};
}

// Maps table characters to colours for FromTable and ToTable, so pictures can be written and
// checked as rows of text.
const std::vector<std::pair<char, TColor>> Legend = {
    {'.', clWhite}, {'#', clBlack}, {'r', clRed}, {'g', clLime}, {'b', clBlue}};

// Picture stays in memory as the reference for the untouched input written to in.bmp.
class DrawCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A white 8 x 6 picture with a black frame.
        FromTable(Picture,
                  {
                      "########",
                      "#......#",
                      "#......#",
                      "#......#",
                      "#......#",
                      "########",
                  },
                  Legend);
        In = Path("in.bmp");
        Out = Path("out.bmp");
        WriteImageFile(Picture, In, TImageFileType::Bmp);
    }
    QString Path(const char *Name) const { return Dir.filePath(QLatin1String(Name)); }
    std::unique_ptr<TBitmap> Read(const QString &Name) const
    {
        auto B = std::make_unique<TBitmap>();
        ReadImageFile(*B, Name, ImageFileTypeOf(Name));
        return B;
    }
    QTemporaryDir Dir;
    TBitmap Picture;
    QString In, Out;
};

} // namespace

// Each case draws on the framed picture and writes out.bmp. Coordinates are inclusive: rectangle 1
// 1 6 4 covers columns 1 to 6 and rows 1 to 4, with its border in --fore and its inside in --back.
// The outline style leaves the inside white.
TEST_F(DrawCliTest, DrawsOneShapeWithItsOptions)
{
    const struct
    {
        QStringList Args;
        std::vector<std::string> Expected;
    } Cases[] = {
        {{"draw", "rectangle", "1", "1", "6", "4", "--fore", "FF0000", "--back", "00FF00"},
         {"########", "#rrrrrr#", "#rggggr#", "#rggggr#", "#rrrrrr#", "########"}},
        {{"draw", "rectangle", "2", "1", "5", "4", "--style", "outline", "--fore", "0000FF"},
         {"########", "#.bbbb.#", "#.b..b.#", "#.b..b.#", "#.bbbb.#", "########"}},
        // Options anywhere, negative coordinates as values, a line past both edges.
        {{"draw", "--fore", "0000FF", "line", "-3", "2", "--pen", "2", "20", "2", "--square"},
         {"########", "bbbbbbbb", "bbbbbbbb", "#......#", "#......#", "########"}},
        {{"draw", "pencil", "3", "3", "3", "3", "--pen", "3", "--square", "--fore", "FF0000"},
         {"########", "#......#", "#.rrr..#", "#.rrr..#", "#.rrr..#", "########"}},
        {{"draw", "ellipse", "2", "2", "2", "2", "--style", "fill", "--back", "00FF00"},
         {"########", "#......#", "#.g....#", "#......#", "#......#", "########"}},
    };
    // The input is never changed, so every case starts from the same framed picture.
    for (auto &C : Cases) {
        const TRun R = RunCli(C.Args + QStringList{In, Out});
        ASSERT_EQ(R.Code, 0) << qPrintable(R.Err);
        EXPECT_EQ(ToTable(*Read(Out), Legend), C.Expected) << qPrintable(C.Args.join(' '));
    }
}

// Each case repeats the program's drawing with the engine call on a copy of Picture, then blends
// it with Picture by Alpha / 255. The result must match and must differ from Picture.
// --font-height 9 appears in the engine call as Font.Height -9, and curve passes -1 as the
// gradient where no --gradient is given.
TEST_F(DrawCliTest, SmoothGradientTextAndAlphaMatchTheEngine)
{
    // The program's result equals the engine's on the same picture.
    TFont Font;
    Font.Color = RGB(0, 0, 255);
    Font.Height = -9;
    const struct
    {
        QStringList Args;
        std::function<void(TBitmap &)> Draw;
        int Alpha;
    } Cases[] = {
        {{"draw", "ellipse", "0", "0", "7", "5", "--smooth", "--pen", "2", "--gradient", "4",
          "--fore", "102030", "--fore-gradient", "F0E0D0", "--back-gradient", "0000FF"},
         [](TBitmap &B) {
             std::unique_ptr<TBitmap> Bak, Ref;
             DrawShapeSmooth(B, Bak, Ref, 0, 0, 7, 5, RGB(0x10, 0x20, 0x30), RGB(0xF0, 0xE0, 0xD0),
                             clWhite, RGB(0, 0, 255), bsSolid, psSolid, TFont(), QString(), 4, 2,
                             toolEllipse, 3, true, false);
         },
         255},
        {{"draw", "curve", "1", "4", "6", "1", "--alpha", "100", "--fore", "00FF00", "--pen", "3"},
         [](TBitmap &B) {
             std::unique_ptr<TBitmap> Ref;
             DrawShape(B, Ref, 1, 4, 6, 1, clLime, clBlack, clWhite, clWhite, bsSolid, psSolid,
                       TFont(), QString(), -1, 3, toolCurve, 3, true, false);
         },
         100},
        {{"draw", "text", "1", "0", "8", "6", "--text", "Hi", "--fore", "0000FF", "--font-height",
          "9"},
         [&Font](TBitmap &B) {
             std::unique_ptr<TBitmap> Ref;
             DrawShape(B, Ref, 1, 0, 8, 6, RGB(0, 0, 255), clBlack, clWhite, clWhite, bsSolid,
                       psSolid, Font, QStringLiteral("Hi"), -1, 1, toolText, 3, true, false);
         },
         255},
        {{"draw", "polygon", "0", "0", "7", "5", "--polygon", "5", "--whole-image-gradient",
          "--gradient", "7", "--back", "FF0000", "--back-gradient", "0000FF", "--smooth"},
         [](TBitmap &B) {
             std::unique_ptr<TBitmap> Bak, Ref;
             DrawShapeSmooth(B, Bak, Ref, 0, 0, 7, 5, clBlack, clBlack, clRed, clBlue, bsSolid,
                             psSolid, TFont(), QString(), 7, 1, toolPolygon, 5, true, true);
         },
         255},
    };
    for (auto &C : Cases) {
        const TRun R = RunCli(C.Args + QStringList{In, Out});
        ASSERT_EQ(R.Code, 0) << qPrintable(R.Err);
        TBitmap Expected;
        CopyBitmap(Expected, Picture);
        C.Draw(Expected);
        // The factor is C.Alpha / 255, e.g. 100 / 255 for the curve; the other cases pass 255.
        ApplyAlpha(Picture, Expected, C.Alpha / 255.0L);
        const auto Owned = Read(Out);
        const TBitmap &Got = *Owned;
        EXPECT_TRUE(SamePixels(Got, Expected)) << qPrintable(C.Args.join(' '));
        // Guards against a case where neither the program nor the engine draws anything, which the
        // match alone would accept.
        EXPECT_FALSE(SamePixels(Got, Picture)) << "nothing drawn: " << qPrintable(C.Args.join(' '));
    }
}

// A GIF copy of the picture gives an indexed input. Drawing on it still works, and row 1 reads
// back in the 24-bit legend colours.
TEST_F(DrawCliTest, IndexedPictureBecomesTwentyFourBit)
{
    const QString Gif = Path("in.gif");
    WriteImageFile(Picture, Gif, TImageFileType::Gif);
    const QString Png = Path("out.png");
    ASSERT_EQ(RunCli({"draw", "line", "1", "1", "6", "1", "--fore", "00FF00", Gif, Png}).Code, 0);
    const auto Got = Read(Png);
    EXPECT_EQ(ToTable(*Got, Legend)[1], "#gggggg#");
}

// The press at (3, 2) floods the white inside, bounded by the black frame: rows 1 to 4, columns 1
// to 6 turn red, and the frame stays.
TEST_F(DrawCliTest, FillsTheRegionPlainOrWithAGradient)
{
    ASSERT_EQ(RunCli({"fill", "3", "2", "--color", "FF0000", In, Out}).Code, 0);
    EXPECT_EQ(ToTable(*Read(Out), Legend),
              (std::vector<std::string>{"########", "#rrrrrr#", "#rrrrrr#", "#rrrrrr#", "#rrrrrr#",
                                        "########"}));
    // The fill colour equals the region's: the gradient still covers it, columns 1..6.
    ASSERT_EQ(RunCli({"fill", "3", "2", "--color", "FFFFFF", "--gradient-color", "00FFFF",
                      "--gradient", "3", "--alpha", "128", In, Out})
                  .Code,
              0);
    const auto Owned = Read(Out);
    const TBitmap &Got = *Owned;
    // Worked values: X = 1 gives 255; X = 2 gives 255 - lrint(25.6) = 229; X = 6 gives 255 - 128 =
    // 127. Green and blue stay 255 because both colours have them at full.
    for (int X = 1; X <= 6; ++X) {
        // Red runs 255 -> 0 in steps of 51, then half of it is kept: 255 - Round(51 (X - 1) * 128 /
        // 255).
        const int Red = 255 - int(std::lrint(51 * (X - 1) * 128 / 255.0));
        EXPECT_EQ(Got.GetPixel(X, 3), RGB(Red, 255, 255)) << X;
    }
    // Column 0 is the frame, outside the region, so it stays black.
    EXPECT_EQ(Got.GetPixel(0, 3), clBlack);
    // A press off the picture changes nothing but still writes OUT.
    ASSERT_EQ(RunCli({"fill", "-1", "40", In, Out}).Code, 0);
    EXPECT_TRUE(SamePixels(*Read(Out), Picture));
}

// Before each case Out is reset to a copy of In, so any write would show. Afterwards its pixels
// must still be Picture, and out.tiff and the missing folder must never appear. Usage errors (2)
// print the usage text; run-time errors (1) start with "vexlo-cli: ".
TEST_F(DrawCliTest, ErrorsExitWithoutTouchingOut)
{
    QFile Garbage(Path("garbage.png"));
    ASSERT_TRUE(Garbage.open(QIODevice::WriteOnly));
    Garbage.write("not a picture at all");
    Garbage.close();
    // Both sizes are refused when read, as run-time errors: small.bmp by draw and wide.bmp by
    // fill.
    TBitmap Small(3, 3), Wide(300, 8);
    WriteImageFile(Small, Path("small.bmp"), TImageFileType::Bmp);
    WriteImageFile(Wide, Path("wide.bmp"), TImageFileType::Bmp);
    const QString Missing = Path("missing.bmp");
    const QString NoDir = Path("no/such/dir/out.bmp");

    const struct
    {
        QStringList Args;
        int Code;
    } Cases[] = {
        {{"draw", "star", "1", "1", "2", "2", In, Out}, 2},
        {{"draw", "line", "1", "1", "2", In, Out}, 2},
        {{"draw", "line", "1", "1x", "2", "2", In, Out}, 2},
        {{"draw", "line", "1", "1", "2", "99999", In, Out}, 2},
        {{"draw", "line", "1", "1", "2", "2", "--pen", "9", In, Out}, 2},
        {{"draw", "line", "1", "1", "2", "2", "--style", "dotted", In, Out}, 2},
        {{"draw", "line", "1", "1", "2", "2", "--fore", "red", In, Out}, 2},
        {{"draw", "line", "1", "1", "2", "2", "--gradient", "8", In, Out}, 2},
        {{"draw", "line", "1", "1", "2", "2", "--bold", In, Out}, 2},
        {{"draw", "line", "1", "1", "2", "2", In, Out, "--alpha"}, 2},
        {{"fill", "1", In, Out}, 2},
        {{"fill", "1", "1", "--color", "12345", In, Out}, 2},
        {{"fill", "1", "1", "--alpha", "256", In, Out}, 2},
        {{"draw", "line", "1", "1", "2", "2", Missing, Out}, 1},
        {{"draw", "line", "1", "1", "2", "2", Path("garbage.png"), Out}, 1},
        {{"draw", "line", "1", "1", "2", "2", Path("small.bmp"), Out}, 1},
        {{"fill", "1", "1", Path("wide.bmp"), Out}, 1},
        {{"fill", "1", "1", In, Path("out.tiff")}, 2}, // no picture type: a usage error
        {{"draw", "line", "1", "1", "2", "2", In, NoDir}, 1},
    };
    for (auto &C : Cases) {
        QFile::remove(Out);
        ASSERT_TRUE(QFile::copy(In, Out));
        const TRun R = RunCli(C.Args);
        EXPECT_EQ(R.Code, C.Code) << qPrintable(C.Args.join(' ') + "\n" + R.Err);
        if (C.Code == 2) {
            EXPECT_TRUE(R.Err.contains("usage: vexlo-cli")) << qPrintable(R.Err);
        } else {
            EXPECT_TRUE(R.Err.startsWith("vexlo-cli: ")) << qPrintable(R.Err);
            // The message names the file it is about.
            const QString File = C.Args.contains(Missing)         ? Missing
                                 : C.Args.contains(NoDir)         ? QStringLiteral("out.bmp")
                                 : C.Args.last().endsWith("tiff") ? QStringLiteral("out.tiff")
                                                                  : C.Args[C.Args.size() - 2];
            EXPECT_TRUE(R.Err.contains(QFileInfo(File).fileName())) << qPrintable(R.Err);
        }
        EXPECT_TRUE(SamePixels(*Read(Out), Picture)) << qPrintable(C.Args.join(' '));
        EXPECT_FALSE(QFile::exists(Path("out.tiff")));
        EXPECT_FALSE(QFile::exists(NoDir));
    }
}
