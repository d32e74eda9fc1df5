// vexlo-cli for its users: the help of every subcommand, the version, and many
// files in one run (--out-dir), checked against single-file runs byte for byte.
#include "../raster/FilterTestUtils.h"

#include "platform/ImageFiles.h"
#include "platform/Version.h"
#include "tests/cli/CliRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace FilterTest;

namespace {

// Reads a whole file for a byte comparison. A file that cannot be opened gives the marker
// "<missing>" instead of failing, so an absent batch output compared with a real single-run file
// fails the expectation rather than the test crashing.
QByteArray Bytes(const QString &Name)
{
    QFile F(Name);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray("<missing>");
}

TEST(CliHelpTest, EverySubcommandExplainsItselfAndExitsZero)
{
    // Each row pairs a subcommand with strings its help page must contain. They are checked as
    // substrings only, so their order and layout on the page are free.
    struct
    {
        const char *Command;
        QStringList Names; // what its page must name
    } Rows[] = {
        {"info", {"IN"}},
        {"convert", {"IN", "OUT", "--out-dir", "--format"}},
        {"effect",
         {"NAME", "ARGS", "--seed", "--raw", "gaussian", "color-noise", "AMOUNT: 0 ... 255",
          "vignette", "RRGGBB WIDTH", "GAMMA: -100 ... 100", "--out-dir"}},
        {"custom-filter", {"FILTER.vxf", "MATRIX", "SCALE", "--out-dir"}},
        {"transform", {"OP", "rotate-left", "move-down", "--out-dir"}},
        {"rotate", {"ANGLE", "-360 ... 360", "--smooth", "--out-dir"}},
        {"resize", {"W", "H", "ANCHOR", "Center", "RRGGBB", "4 ... 256", "--out-dir"}},
        {"depth", {"24|32", "--out-dir"}},
        {"draw", {"TOOL", "X1", "--fore", "--font-height", "Example"}},
        {"fill", {"X Y", "--gradient-color", "Example"}},
    };
    // The top-level page must list each command indented by two spaces and followed by a space,
    // which a bare substring check would not require.
    const TRun Overview = Cli({"--help"});
    EXPECT_EQ(Overview.Code, 0);
    for (const auto &R : Rows) {
        SCOPED_TRACE(R.Command);
        EXPECT_TRUE(Overview.Out.contains(QStringLiteral("  %1 ").arg(R.Command)));
        // Three ways of asking for help must give the same page. The third puts -h among stray
        // arguments ("x -h y"), so help has to win over arguments that would otherwise be invalid
        // and still exit 0.
        for (const QStringList &Args :
             {QStringList{R.Command, "--help"}, QStringList{"help", R.Command},
              QStringList{R.Command, "x", "-h", "y"}}) {
            const TRun Run = Cli(Args);
            EXPECT_EQ(Run.Code, 0) << qPrintable(Args.join(' ') + ": " + Run.Err);
            EXPECT_TRUE(Run.Out.startsWith(QStringLiteral("usage: vexlo-cli %1").arg(R.Command)));
            for (const QString &Name : R.Names)
                EXPECT_TRUE(Run.Out.contains(Name)) << qPrintable(Name);
        }
    }
    // The version line is exactly the program name, VEXLO_VERSION and a newline. Asking for help
    // on an unknown command is a usage error with code 2.
    const TRun Version = Cli({"--version"});
    EXPECT_EQ(Version.Code, 0);
    EXPECT_EQ(Version.Out, QStringLiteral("vexlo-cli " VEXLO_VERSION "\n"));
    EXPECT_EQ(Cli({"help", "paint"}).Code, 2);
}

// Writes three BMP inputs in/p0.bmp, in/p1.bmp and in/p2.bmp, 12, 13 and 14 pixels wide and 9
// high. p2 is 32-bit and the others 24-bit, so a batch always mixes depths.
class BatchCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int I = 0; I < 3; ++I) {
            In << Dir.filePath(QStringLiteral("in/p%1.bmp").arg(I));
            QDir().mkpath(Dir.filePath("in"));
            WriteImageFile(*RandomImage(12 + I, 9, I == 2 ? pf32bit : pf24bit, 40 + I), In[I],
                           TImageFileType::Bmp);
        }
        // The output folder starts empty so that tests can compare its listing exactly.
        QDir().mkpath(OutDir);
    }
    QTemporaryDir Dir;
    QStringList In;
    // Dir is declared before OutDir, so it is constructed first; swapping the two members would
    // call filePath on a QTemporaryDir not yet constructed.
    const QString OutDir = Dir.filePath("out");
};

// Only the middle input is broken. The run exits 1, writes p0.bmp and p2.bmp under the inputs'
// base names, prints one stderr line naming p1 and the reason, and the stdout summary counts 2 of
// 3 with 1 failed.
TEST_F(BatchCliTest, AFileThatFailsIsReportedAndTheOthersAreDone)
{
    QFile Bad(In[1]);
    ASSERT_TRUE(Bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Bad.write("not a picture");
    Bad.close();
    const TRun Run = Cli(QStringList{"effect", "invert", "--out-dir", OutDir} + In);
    EXPECT_EQ(Run.Code, 1);
    EXPECT_EQ(QDir(OutDir).entryList(QDir::Files), (QStringList{"p0.bmp", "p2.bmp"}));
    EXPECT_EQ(Run.Err.count('\n'), 1) << qPrintable(Run.Err);
    EXPECT_TRUE(Run.Err.contains(In[1]) && Run.Err.contains("not a BMP file"))
        << qPrintable(Run.Err);
    EXPECT_EQ(Run.Out, QStringLiteral("2 of 3 files written to %1; 1 failed\n").arg(OutDir));
}

// Whatever the subcommand, each output of a batch is byte for byte the file a
// single run gives; --format changes the extension and with it the format.
TEST_F(BatchCliTest, ABatchGivesWhatSingleRunsGive)
{
    // A minimal filter file for custom-filter, written fresh in the temporary folder.
    const QString Filter = Dir.filePath("f.vxf");
    QFile F(Filter);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("[GENERAL]\nMATRIX=3\nCOEFFS11=5\nCOEFFS01=-1\nSCALE=1\n");
    F.close();
    // Every subcommand that takes --out-dir appears at least once. The last three also pass
    // --format, so the batch writes png, gif and ico instead of the inputs' bmp.
    const QStringList Cases[] = {
        {"effect", "gaussian"},
        {"effect", "color-noise", "60", "--seed", "9"},
        {"custom-filter", Filter},
        {"transform", "rotate-left"},
        {"rotate", "--smooth", "20"},
        {"resize", "20", "8", "Center", "00FF00"},
        {"depth", "32"},
        {"convert", "--format", "png"},
        {"effect", "invert", "--format", "gif"},
        {"transform", "mirror-vert", "--format", "ico"},
    };
    for (const QStringList &Args : Cases) {
        SCOPED_TRACE(Args.join(' ').toStdString());
        // The folder is emptied for every case, so a file left by an earlier case cannot satisfy a
        // later comparison.
        QDir(OutDir).removeRecursively();
        QDir().mkpath(OutDir);
        const TRun Batch = Cli(Args + QStringList{"--out-dir", OutDir} + In);
        ASSERT_EQ(Batch.Code, 0) << qPrintable(Batch.Err);
        EXPECT_EQ(Batch.Err, QString());
        // FormatAt is -1 without --format, and the extension then stays bmp. For {"convert",
        // "--format", "png"}, FormatAt is 1, Ext is "png" and Single becomes {"convert"}.
        const int FormatAt = int(Args.indexOf("--format"));
        const QString Ext = FormatAt >= 0 ? Args[FormatAt + 1] : QStringLiteral("bmp");
        QStringList Single = Args;
        // --format is refused without --out-dir (see BadNamesAreRefusedBeforeAnyWork). The single
        // run therefore drops the option and its value and lets the extension of Out choose the
        // format.
        if (FormatAt >= 0) Single.remove(FormatAt, 2);
        for (int I = 0; I < In.size(); ++I) {
            // One output name serves every input; each single run overwrites it before its
            // comparison.
            const QString Out = Dir.filePath(QStringLiteral("single.") + Ext);
            ASSERT_EQ(Cli(Single + QStringList{In[I], Out}).Code, 0);
            // A batch output is the out folder, the input's base name and the chosen extension,
            // e.g. OUT/p2.gif for the third input with --format gif.
            EXPECT_EQ(Bytes(QStringLiteral("%1/p%2.%3").arg(OutDir).arg(I).arg(Ext)), Bytes(Out))
                << I;
        }
    }
}

// Each row must fail before any file is written. Name clashes and misuse of --format are usage
// errors (2); a folder that cannot be used is exit 1. Nothing goes to stdout, the out folder stays
// empty, "new" is never made and p1 keeps its bytes.
TEST_F(BatchCliTest, BadNamesAreRefusedBeforeAnyWork)
{
    // This copy has the same base name as in/p0.bmp, so a batch over both would write OUT/p0.bmp
    // twice.
    QFile::copy(In[0], Dir.filePath("p0.bmp")); // another p0.bmp in another folder
    struct
    {
        QStringList Args;
        int Code;
        QString Says;
    } Rows[] = {
        {{"--out-dir", Dir.filePath("in"), In[0], In[1]}, 2, "would overwrite the input"},
        {{"--out-dir", Dir.filePath("in/../in"), In[2]}, 2, "would overwrite the input"},
        {{"--out-dir", OutDir, In[0], Dir.filePath("p0.bmp")}, 2, "would both be written"},
        {{"--out-dir", In[0] + "/sub", In[1]}, 1, "p0.bmp/sub: the folder could not be made"},
        {{"--out-dir", Dir.filePath("new"), "--format", "tga", In[0]}, 2, "--format"},
        {{"--out-dir", In[0], In[1]}, 1, "not a folder"},
        {{"--out-dir", OutDir, "--format", "tga", In[0]}, 2, "--format"},
        {{"--format", "png", In[0], Dir.filePath("x.png")}, 2, "--format goes with --out-dir"},
        {{"--out-dir", OutDir}, 2, "missing arguments"},
    };
    // The first row points --out-dir at in/, where invert would overwrite p0 and p1. Comparing
    // p1's bytes afterwards proves nothing was written there. The second row, "in/../in", shows
    // the check resolves the path rather than comparing strings.
    const QByteArray Before = Bytes(In[1]);
    for (const auto &R : Rows) {
        const TRun Run = Cli(QStringList{"effect", "invert"} + R.Args);
        EXPECT_EQ(Run.Code, R.Code) << qPrintable(R.Args.join(' '));
        EXPECT_TRUE(Run.Err.contains(R.Says)) << qPrintable(R.Args.join(' ') + " -> " + Run.Err);
        EXPECT_EQ(Run.Out, QString());
    }
    EXPECT_TRUE(QDir(OutDir).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Dir.filePath("new")));
    EXPECT_EQ(Bytes(In[1]), Before);
}

// A folder two levels deep that does not exist yet is created. The summary says "file" for one and
// "files" otherwise, and leaves out the "; N failed" part when nothing failed.
TEST_F(BatchCliTest, AMissingOutputFolderIsMadeAndTheSummaryCountsInWords)
{
    const QString Deep = Dir.filePath("made/deeper");
    const TRun One = Cli({"effect", "invert", "--out-dir", Deep, In[0]});
    ASSERT_EQ(One.Code, 0) << qPrintable(One.Err);
    EXPECT_EQ(One.Out, QStringLiteral("1 of 1 file written to %1\n").arg(Deep));
    EXPECT_EQ(QDir(Deep).entryList(QDir::Files), QStringList{"p0.bmp"});
    const TRun Two = Cli({"convert", "--out-dir", Deep, In[1], In[2]});
    EXPECT_EQ(Two.Out, QStringLiteral("2 of 2 files written to %1\n").arg(Deep));
}

} // namespace
