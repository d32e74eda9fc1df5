// The two builds of vexlo-cli: the lean one must not load Qt Gui, must give
// exactly what the full one gives in every format, and hands drawing over to it.
#include "../raster/FilterTestUtils.h"

#include "platform/ImageFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace FilterTest;

namespace {

// The outcome of one run: exit code, standard output, standard error and the bytes of the output
// file.
struct TResult
{
    // The program's exit code, or -1 when it did not end with a normal exit, for example after a
    // crash.
    int Code;
    // File stays empty when no output path is given or that file cannot be opened.
    QByteArray Out, Err, File;
};

// Starts Program, waits at most 30 seconds for it, collects both streams, and reads Output only
// after the run so that File holds what the program wrote.
TResult Exec(const QString &Program, const QStringList &Args, const QString &Output = {})
{
    QProcess P;
    P.start(Program, Args);
    P.waitForFinished(30000);
    TResult R{P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1,
              P.readAllStandardOutput(),
              P.readAllStandardError(),
              {}};
    QFile F(Output);
    if (!Output.isEmpty() && F.open(QIODevice::ReadOnly)) R.File = F.readAll();
    return R;
}

// The libraries a program names in its dynamic section.
QStringList Needed(const QString &Program)
{
    QProcess P;
    P.start(QStringLiteral("readelf"), {QStringLiteral("-d"), Program});
    P.waitForFinished(30000);
    // readelf -d prints lines such as "(NEEDED) Shared library: [libQt6Core.so.6]": the text after
    // '[' without the last character gives "libQt6Core.so.6".
    QStringList Names;
    for (const QByteArray &Line : P.readAllStandardOutput().split('\n'))
        if (Line.contains("(NEEDED)"))
            Names << QString::fromUtf8(Line.mid(Line.indexOf('[') + 1).chopped(1));
    return Names;
}

// Paths of the two builds, fixed when the test is compiled.
const QString Lean = QStringLiteral(VEXLO_CLI);
const QString Full = QStringLiteral(VEXLO_CLI_FULL);

// Before each test, writes two random BMP inputs into a fresh temporary folder, which is removed
// with the fixture.
class LeanCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A 37x23 24-bit picture and a 19x30 32-bit one, so that every command runs on both pixel
        // formats and on both orientations.
        In24 = Dir.filePath(QStringLiteral("in24.bmp"));
        In32 = Dir.filePath(QStringLiteral("in32.bmp"));
        WriteImageFile(*RandomImage(37, 23, pf24bit, 3), In24, TImageFileType::Bmp);
        WriteImageFile(*RandomImage(19, 30, pf32bit, 4), In32, TImageFileType::Bmp);
    }
    // Only names a file in the folder; nothing is created.
    QString Path(const char *Name) const { return Dir.filePath(QLatin1String(Name)); }
    QTemporaryDir Dir;
    QString In24, In32;
};

} // namespace

TEST(LeanCliLibraries, TheLeanProgramLoadsNoQtGui)
{
    const QStringList LeanLibs = Needed(Lean);
    // Checked first, so that an empty list (for example when readelf fails) cannot pass the Gui
    // check below.
    ASSERT_TRUE(LeanLibs.contains(QStringLiteral("libQt6Core.so.6")))
        << qPrintable(LeanLibs.join(' '));
    // A prefix check, so that any Gui library name fails, whatever its suffix.
    for (const QString &Lib : LeanLibs)
        EXPECT_FALSE(Lib.startsWith(QStringLiteral("libQt6Gui"))) << qPrintable(Lib);
    // The full program does load it, so the check above can see it.
    EXPECT_TRUE(Needed(Full).contains(QStringLiteral("libQt6Gui.so.6")));
}

TEST_F(LeanCliTest, BothProgramsGiveTheSameBytesOutputAndExitCode)
{
    const QString Filter = Path("f.vxf");
    QFile F(Filter);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    // A custom filter for the custom-filter command.
    F.write("[GENERAL]\nMATRIX=5\nCOEFFS00=2\nCOEFFS22=7\nCOEFFS41=-3\nSCALE=1.5\nOFFSET=-4\n");
    F.close();
    const QStringList Commands[] = {
        {"effect", "gaussian"},
        {"effect", "vignette", "102030", "40"},
        {"effect", "saturation", "-50"},
        {"effect", "color-noise", "60", "--seed", "9"},
        {"custom-filter", Filter},
        {"rotate", "--smooth", "33.5"},
        {"rotate", "-100"},
        {"transform", "mirror-horz"},
        {"resize", "40", "9", "RightBottom", "FF8000"},
        {"depth", "32"},
        {"convert"},
        {"effect", "block", "9"},               // usage error
        {"custom-filter", Path("missing.vxf")}, // unreadable filter
    };
    const char *Formats[] = {"bmp", "png", "jpg", "gif"};
    for (const QString &In : {In24, In32}) {
        for (const QStringList &C : Commands) {
            // The position of the command picks the format: the sixth command ("rotate --smooth
            // 33.5") is at index 5, and 5 % 4 = 1 gives png; each format serves at least three of
            // the thirteen commands.
            const QString Ext = QLatin1String(Formats[(&C - Commands) % 4]);
            const QString LeanOut = Path("lean.") + Ext, FullOut = Path("full.") + Ext;
            // Removed first, so that a run which writes nothing cannot leave a file from an
            // earlier command to compare.
            QFile::remove(LeanOut);
            QFile::remove(FullOut);
            const TResult L = Exec(Lean, C + QStringList{In, LeanOut}, LeanOut);
            const TResult R = Exec(Full, C + QStringList{In, FullOut}, FullOut);
            // A label such as "rotate -100 on in24.bmp" for the failure messages.
            const QString What = C.join(' ') + " on " + QDir(Dir.path()).relativeFilePath(In);
            EXPECT_EQ(L.Code, R.Code) << qPrintable(What);
            EXPECT_EQ(L.Out, R.Out) << qPrintable(What);
            // Error text may name the output file, which differs only by its prefix, so the lean
            // prefix is turned into the full one before the comparison.
            EXPECT_EQ(QByteArray(L.Err).replace("lean.", "full."), R.Err) << qPrintable(What);
            EXPECT_EQ(L.File, R.File) << qPrintable(What);
            // A successful run must write something; otherwise two missing files would compare
            // equal.
            if (R.Code == 0) {
                EXPECT_FALSE(R.File.isEmpty()) << qPrintable(What);
            }
        }
        // info writes no file, so only its printed text is compared.
        EXPECT_EQ(Exec(Lean, {"info", In}).Out, Exec(Full, {"info", In}).Out);
    }
}

// A copy of the lean program alone in a folder: only drawing needs the full
// program, and says that it is missing and changes nothing.
TEST_F(LeanCliTest, WithoutTheFullProgramEveryFormatWorksAndDrawingFailsNamingIt)
{
    const QString Alone = Path("alone/vexlo-cli");
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("alone")));
    // The copy's folder has no library folder beside it, so the full program cannot be found from
    // it.
    ASSERT_TRUE(QFile::copy(Lean, Alone));
    // The copied permissions keep the copy runnable.
    ASSERT_TRUE(QFile::setPermissions(Alone, QFile::permissions(Lean)));
    const QString Out = Path("out.bmp");
    TResult R = Exec(Alone, {"effect", "gaussian", In24, Out}, Out);
    EXPECT_EQ(R.Code, 0) << R.Err.constData();
    // The same command on the full program must give the same bytes.
    EXPECT_EQ(R.File, Exec(Full, {"effect", "gaussian", In24, Out}, Out).File);

    for (const char *Ext : {"png", "jpg", "gif"}) {
        const QString Converted = Path("converted.") + Ext;
        R = Exec(Alone, {"convert", In24, Converted}, Converted);
        EXPECT_EQ(R.Code, 0) << R.Err.constData();
        // Each converted file must read back with the input's size and depth.
        EXPECT_EQ(Exec(Alone, {"info", Converted}).Out, "37x23 24bpp\n");
    }
    const QString Png = Path("out.png");
    for (const QStringList &Args : {QStringList{"fill", "1", "1", In24, Png},
                                    QStringList{"draw", "line", "0", "0", "3", "3", In24, Png}}) {
        R = Exec(Alone, Args);
        EXPECT_EQ(R.Code, 1) << qPrintable(Args.join(' '));
        EXPECT_TRUE(R.Err.startsWith("vexlo-cli: ")) << R.Err.constData();
        // The message names the path where the full program is looked for: lib/vexlo beside the
        // folder that holds the program's folder, here the temporary folder.
        EXPECT_TRUE(R.Err.contains(QFile::encodeName(Path("lib/vexlo/vexlo-cli-full"))))
            << R.Err.constData();
        // Exactly one line of error output.
        EXPECT_EQ(R.Err.count('\n'), 1) << R.Err.constData();
    }
    // Neither failed command may have written the output.
    EXPECT_FALSE(QFile::exists(Png));
}

// Started through a link in another folder, the lean program still finds the
// full program in the library folder beside its own file, never through PATH.
TEST_F(LeanCliTest, HandsOverThroughALinkToTheFullProgramBesideIt)
{
    const QString Link = Path("vexlo-cli");
    // The link sits in the temporary folder, away from the real program, so the full program can
    // be found only through the file the link points to.
    ASSERT_TRUE(QFile::link(Lean, Link));
    const QString Png = Path("out.png"), FullPng = Path("full.png");
    const QStringList Fill = {"fill", "0", "0", "--color", "FF0000"};
    const TResult R = Exec(Link, Fill + QStringList{In32, Png});
    EXPECT_EQ(R.Code, 0) << R.Err.constData();
    ASSERT_EQ(Exec(Full, Fill + QStringList{In32, FullPng}).Code, 0);
    TBitmap Back, Expected;
    ReadImageFile(Back, Png, TImageFileType::Png);
    ReadImageFile(Expected, FullPng, TImageFileType::Png);
    // Compares the decoded pixels, not the file bytes.
    EXPECT_TRUE(SameImage(Back, Expected));
}
