// vexlo-cli as a user runs it: scripted runs on small files, checked pixel by
// pixel, and its exit codes.
#include "../raster/FilterTestUtils.h"

#include "../platform/BmpTestFiles.h"
#include "platform/ImageFiles.h"
#include "raster/VXCustomFilter.h"
#include "raster/VXFilter.h"
#include "raster/VXTransform.h"
#include "raster/VXVignette.h"
#include "tests/cli/CliRun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Declared for posix_spawn below, so the child starts with this process's environment.
extern char **environ;

using namespace FilterTest;

namespace {

// Each test gets a fresh 13 x 9 24-bit random picture written as in.bmp. out.bmp is only a path
// until a run writes it.
class CliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Src = RandomImage(13, 9, pf24bit, 77);
        In = Dir.filePath(QStringLiteral("in.bmp"));
        Out = Dir.filePath(QStringLiteral("out.bmp"));
        WriteImageFile(*Src, In, TImageFileType::Bmp);
    }
    // Chooses the reader from the file's extension. The InfoAndConvert test relies on the
    // upper-case ".PNG" being accepted both by the program and here.
    std::unique_ptr<TBitmap> Output(const QString &Name) const
    {
        auto B = std::make_unique<TBitmap>();
        ReadImageFile(*B, Name, ImageFileTypeOf(Name));
        return B;
    }
    QTemporaryDir Dir;
    std::unique_ptr<TBitmap> Src;
    QString In, Out;
};

} // namespace

// info prints width x height and bits per pixel on one line.
TEST_F(CliTest, InfoAndConvert)
{
    TRun R = Cli({"info", In});
    EXPECT_EQ(R.Code, 0) << qPrintable(R.Err);
    EXPECT_EQ(R.Out, QStringLiteral("13x9 24bpp\n"));
    const QString Png = Dir.filePath(QStringLiteral("x.PNG"));
    EXPECT_EQ(Cli({"convert", In, Png}).Code, 0);
    EXPECT_TRUE(SameImage(*Output(Png), *Src));
    // A 2 x 2 picture converts too: info and convert keep any size.
    TBitmap Tiny(2, 2, pf32bit);
    const QString TinyName = Dir.filePath(QStringLiteral("tiny.bmp"));
    WriteImageFile(Tiny, TinyName, TImageFileType::Bmp);
    EXPECT_EQ(Cli({"info", TinyName}).Out, QStringLiteral("2x2 32bpp\n"));
    EXPECT_EQ(Cli({"convert", TinyName, Png}).Code, 0);
    // The same 2 x 2 picture that info and convert accept is refused by effect invert as a
    // run-time error (1), not a usage error.
    EXPECT_EQ(Cli({"effect", "invert", TinyName, Out}).Code, 1);
}

// Each row runs the program and compares its output pixel for pixel with the library routine
// called directly on Src. Rows with no expected picture compare with Noise when they name
// color-noise, and otherwise with Src unchanged (split-blur 0).
TEST_F(CliTest, EffectsTransformsAndFiltersGiveTheRoutinesPixels)
{
    struct
    {
        QStringList Args;
        std::unique_ptr<TBitmap> Expected;
    } Rows[] = {
        {{"effect", "gaussian"}, GaussianFilter(*Src)},
        {{"effect", "saturation", "-50"}, ColorSaturationFilter(*Src, -50)},
        // Numbers as the effect dialog shows them, or the routine's own with --raw.
        {{"effect", "brightness", "-50"}, BrighteningDarkeningFilter(*Src, 0.5L)},
        {{"effect", "brightness", "--raw", "0.5"}, BrighteningDarkeningFilter(*Src, 0.5L)},
        {{"effect", "contrast", "40"}, ContrastFilter(*Src, 1.4L)},
        {{"effect", "saturation", "--raw", "0.5"}, ColorSaturationFilter(*Src, 0.5L)},
        {{"effect", "block", "--raw", "3"}, BlockFilter(*Src, 3)},
        {{"effect", "vignette", "FF0000", "3"}, VignetteFilter(*Src, clRed, 3)},
        {{"effect", "colorize", "00FF00"}, ColorizeFilter(*Src, clLime)},
        {{"--seed", "5", "effect", "color-noise", "40"}, nullptr}, // checked below
        {{"effect", "split-blur", "0"}, nullptr},
        {{"effect", "color-noise", "--seed", "5", "40"}, nullptr}, // unchanged
        {{"transform", "rotate-left"}, RotateQuarter(*Src, -1)},
        {{"transform", "move-down"}, ShiftImage(*Src, 1, false)},
        {{"rotate", "--smooth", "30"}, RotateAngleSmooth(*Src, 6, 4, 30)},
        {{"rotate", "-45"}, RotateAngle(*Src, 6, 4, -45)},
    };
    // Seeding before calling the routine makes Noise reproducible. Both color-noise rows must
    // match it, so the program must seed the same way whether --seed comes before the command or
    // after its name.
    SeedColorNoise(5);
    auto Noise = ColorNoiseFilter(*Src, 40);
    for (auto &R : Rows) {
        // The argument lists are used as written; the program itself must find options before the
        // command or between its values.
        const QStringList &Args = R.Args; // options may stand anywhere, even first
        const TRun Run = Cli(Args + QStringList{In, Out});
        ASSERT_EQ(Run.Code, 0) << qPrintable(R.Args.join(' ')) << qPrintable(Run.Err);
        // A row's own expected picture wins; otherwise color-noise rows use Noise and the
        // split-blur row uses the source.
        const TBitmap &Expected = R.Expected                     ? *R.Expected
                                  : Args.contains("color-noise") ? *Noise
                                                                 : *Src;
        EXPECT_TRUE(SameImage(*Output(Out), Expected)) << qPrintable(R.Args.join(' '));
    }

    const QString Filter = Dir.filePath(QStringLiteral("edge.vxf"));
    QFile F(Filter);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    // SCALE is written with a comma, and the direct call passes 2.5, so the file reader must take
    // the comma as the decimal separator.
    F.write("[GENERAL]\nMATRIX=3\nCOEFFS11=9\nCOEFFS00=-1\nSCALE=2,5\nOFFSET=10\n");
    F.close();
    EXPECT_EQ(Cli({"custom-filter", Filter, In, Out}).Code, 0);
    const TFilterSettings S = ReadFilterFile(Filter);
    EXPECT_TRUE(SameImage(*Output(Out), *ApplyCustomFilter(*Src, S.Filter, 2.5L, 10)));

    // The anchor may be given by name or by number. Both runs must equal ResizeCanvas with
    // anCenter, so "8" selects the same anchor as "Center".
    EXPECT_EQ(Cli({"resize", "20", "6", "Center", "0000FF", In, Out}).Code, 0);
    TBitmap Resized;
    CopyBitmap(Resized, *Src);
    ResizeCanvas(Resized, 20, 6, clBlue, anCenter);
    EXPECT_TRUE(SameImage(*Output(Out), Resized));
    EXPECT_EQ(Cli({"resize", "20", "6", "8", "0000FF", In, Out}).Code, 0);
    EXPECT_TRUE(SameImage(*Output(Out), Resized));

    // depth changes only the bits per pixel; the size stays 13 x 9.
    EXPECT_EQ(Cli({"depth", "32", In, Out}).Code, 0);
    EXPECT_EQ(Cli({"info", Out}).Out, QStringLiteral("13x9 32bpp\n"));
}

// out.bmp is first filled with "old bytes", and no failing run may touch it; this is checked once
// after all rows. Argument errors exit 2; file errors exit 1 and begin with "vexlo-cli: ". An
// unknown output type (.tga, or no extension) is a usage error because it is found before reading.
TEST_F(CliTest, ErrorsExitWithTheirCodesAndLeaveTheOutputAlone)
{
    QFile Old(Out);
    ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
    Old.write("old bytes");
    Old.close();
    const QString Missing = Dir.filePath(QStringLiteral("missing.bmp"));
    const QString Garbage = Dir.filePath(QStringLiteral("garbage.png"));
    // A folder whose name ends in .png tests that an existing folder is reported as a folder, not
    // read as a picture.
    const QString Folder = Dir.filePath(QStringLiteral("pics.png"));
    ASSERT_TRUE(QDir().mkpath(Folder));
    QFile G(Garbage);
    ASSERT_TRUE(G.open(QIODevice::WriteOnly));
    G.write("not a picture");
    G.close();
    struct
    {
        QStringList Args;
        int Code;
        QString Says;
    } Rows[] = {
        {{}, 2, "usage:"},
        {{"paint"}, 2, "unknown command"},
        {{"effect", "blur", In, Out}, 2, "usage: vexlo-cli effect"},
        {{"effect", "block", "9", In, Out}, 2, "SIZE"},
        {{"effect", "brightness", "0.5", In, Out}, 2, "GAMMA"},
        {{"effect", "contrast", "101", In, Out}, 2, "ALPHA"},
        {{"effect", "contrast", "--raw", "2.5", In, Out}, 2, "ALPHA"},
        {{"effect", "invert", "--raw", In, Out}, 2, "--raw"},
        {{"effect", "gaussian", "--fast", In, Out}, 2, "--fast"},
        {{"effect", "gaussian", In}, 2, "missing"},
        {{"transform", "spin", In, Out}, 2, "operation"},
        {{"resize", "20", "20", "Middle", "000000", In, Out}, 2, "anchor"},
        {{"resize", "20", "20", "9", "000000", In, Out}, 2, "anchor"},
        {{"resize", "20", "20", "0", "red", In, Out}, 2, "RRGGBB"},
        {{"effect", "invert", Missing, Out}, 1, "missing.bmp"},
        {{"effect", "invert", Garbage, Out}, 1, "garbage.png"},
        {{"effect", "invert", In, Dir.filePath("out.tga")}, 2, "out.tga"},
        {{"draw", "line", "0", "0", "3", "3", In, Dir.filePath("out")}, 2, "out\" names no"},
        {{"info", Folder}, 1, "pics.png: is a folder"},
        {{"effect", "invert", Folder, Out}, 1, "pics.png: is a folder"},
        {{"effect", "invert", In, Dir.filePath("no/such/dir/x.bmp")}, 1, "x.bmp"},
        {{"custom-filter", Dir.filePath("none.vxf"), In, Out}, 1, "none.vxf"},
    };
    for (const auto &R : Rows) {
        const TRun Run = Cli(R.Args);
        EXPECT_EQ(Run.Code, R.Code) << qPrintable(R.Args.join(' '));
        EXPECT_TRUE(Run.Err.contains(R.Says)) << qPrintable(R.Args.join(' ') + " -> " + Run.Err);
        // Only run-time errors are checked for the prefix; usage errors print the usage text
        // instead.
        if (R.Code == 1) {
            EXPECT_TRUE(Run.Err.startsWith(QStringLiteral("vexlo-cli: "))) << qPrintable(Run.Err);
        }
    }
    // Reopening after every row proves the pre-existing output survived all of them.
    ASSERT_TRUE(Old.open(QIODevice::ReadOnly));
    EXPECT_EQ(Old.readAll(), QByteArray("old bytes"));
}

TEST_F(CliTest, IndexedPicturesAreReportedAsLoadedAndEditedAs24Bit)
{
    // A 4 x 4 picture of 8 bits with four palette colours, one per row.
    TBmpLayout L;
    L.Width = 4;
    L.Height = 4;
    L.Bits = 8;
    L.Palette = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(10, 20, 30)};
    // BMP rows run bottom to top, so index 0 (red) is the bottom row, y = 3 from the top, and
    // index 3 is the top row.
    L.Pixels = Bytes({0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}); // bottom row first
    const QString Indexed = Dir.filePath(QStringLiteral("indexed.bmp"));
    QFile F(Indexed);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(MakeBmp(L));
    F.close();
    // info reports the depth as loaded (8 bpp), while the edited result is written as 24 bpp.
    EXPECT_EQ(Cli({"info", Indexed}).Out, QStringLiteral("4x4 8bpp\n"));
    ASSERT_EQ(Cli({"effect", "invert", Indexed, Out}).Code, 0);
    EXPECT_EQ(Cli({"info", Out}).Out, QStringLiteral("4x4 24bpp\n"));
    const auto Got = Output(Out);
    // Red (255, 0, 0) inverts to (0, 255, 255). With blue stored first, as the expected value
    // shows, that is TBgr{255, 255, 0}.
    EXPECT_EQ(Pixel(*Got, 0, 3), (TBgr{255, 255, 0})); // red inverted: cyan
    // The top row's colour RGB(10, 20, 30) inverts to (245, 235, 225), stored blue first as {225,
    // 235, 245}.
    EXPECT_EQ(Pixel(*Got, 2, 0), (TBgr{225, 235, 245}));
}

// Library notes stay off the screen; damage the decoder had to skip is one
// line of ours that names the file.
TEST_F(CliTest, SuccessIsQuietAndDamageIsOneLine)
{
    // A picture saved by Qt itself, whose conversion must leave stderr empty.
    QImage Image(8, 8, QImage::Format_RGB32);
    Image.fill(Qt::darkRed);
    const QString Clean = Dir.filePath(QStringLiteral("clean.png"));
    ASSERT_TRUE(Image.save(Clean));
    QFile F(Clean);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    QByteArray Png = F.readAll();
    F.close();
    // A text chunk with a wrong checksum before the pixel data.
    const QByteArray Text = QByteArray("\0\0\0\x0DtEXtComment\0hello\0\0\0\0", 25);
    // A PNG chunk begins with a 4-byte length before its type name, so stepping back 4 from "IDAT"
    // inserts the new chunk just before the pixel data chunk.
    Png.insert(Png.indexOf("IDAT") - 4, Text);
    const QString Damaged = Dir.filePath(QStringLiteral("damaged.png"));
    QFile D(Damaged);
    ASSERT_TRUE(D.open(QIODevice::WriteOnly));
    D.write(Png);
    D.close();

    const TRun Quiet = Cli({"convert", Clean, Out});
    EXPECT_EQ(Quiet.Code, 0);
    EXPECT_EQ(Quiet.Err, QString());
    // The damaged file still converts with exit 0, but exactly one stderr line must appear,
    // beginning with the program name, the file name and "warning: ".
    const TRun Noted = Cli({"convert", Damaged, Out});
    EXPECT_EQ(Noted.Code, 0);
    EXPECT_EQ(Noted.Err.count('\n'), 1) << qPrintable(Noted.Err);
    EXPECT_TRUE(Noted.Err.startsWith("vexlo-cli: " + Damaged + ": warning: "))
        << qPrintable(Noted.Err);
}

// Old names in Latin-1 are not UTF-8: their bytes reach the files unchanged,
// for reading, for writing and in messages.
TEST_F(CliTest, NamesThatAreNotUtf8KeepTheirBytes)
{
    // encodeName gives the folder in the file system's byte encoding. The names appended to it are
    // raw bytes that are not valid UTF-8.
    const QByteArray Folder = QFile::encodeName(Dir.path());
    const QByteArray Latin1 = Folder + "/caf\xE9.bmp", Out1 = Folder + "/\xE9t\xE9.bmp";
    const QByteArray OutPng = Folder + "/\xE9t\xE9.png", OutDir = Folder + "/d\xFCr";
    // POSIX calls take the names as bytes. Going through QString could change bytes that are not
    // UTF-8.
    ASSERT_EQ(mkdir(OutDir.constData(), 0700), 0);
    {
        QFile Src(In);
        ASSERT_TRUE(Src.open(QIODevice::ReadOnly));
        const QByteArray Data = Src.readAll();
        // O_EXCL makes the copy fail if the name already exists, so the input is surely the bytes
        // just read from in.bmp.
        const int Fd = open(Latin1.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(Fd, 0);
        ASSERT_EQ(write(Fd, Data.constData(), size_t(Data.size())), Data.size());
        close(Fd);
    }
    // Runs the program with these exact bytes as arguments; gives the exit code
    // and what it wrote on stderr.
    auto Run = [](std::vector<QByteArray> Args, QByteArray *Err = nullptr) {
        Args.insert(Args.begin(), QByteArray(VEXLO_CLI));
        std::vector<char *> Argv;
        for (QByteArray &A : Args)
            Argv.push_back(A.data());
        Argv.push_back(nullptr);
        int Pipe[2];
        if (pipe(Pipe) != 0) return -1;
        posix_spawn_file_actions_t Actions;
        posix_spawn_file_actions_init(&Actions);
        // The child's stderr becomes the pipe's write end, and its copy of the read end is closed.
        posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 2);
        posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
        pid_t Pid = 0;
        const int Spawned = posix_spawn(&Pid, Argv[0], &Actions, nullptr, Argv.data(), environ);
        posix_spawn_file_actions_destroy(&Actions);
        // The parent's write end must be closed, or read below would never see end of file.
        close(Pipe[1]);
        char Buffer[4096];
        // stderr is drained before waitpid, so a child writing more than the pipe holds cannot
        // block while the parent waits.
        for (ssize_t N; (N = read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
            if (Err) Err->append(Buffer, N);
        close(Pipe[0]);
        int Status = 0;
        if (Spawned != 0 || waitpid(Pid, &Status, 0) != Pid || !WIFEXITED(Status)) return -1;
        return WEXITSTATUS(Status);
    };
    EXPECT_EQ(Run({"effect", "invert", Latin1, Out1}), 0);
    EXPECT_EQ(Run({"convert", Latin1, OutPng}), 0); // through the full program
    EXPECT_EQ(Run({"depth", "32", "--out-dir", OutDir, Latin1}), 0);
    // stat with the exact bytes proves each output exists under its non-UTF-8 name. The batch
    // output keeps the input's base name in the new folder.
    for (const QByteArray &Name : {Out1, OutPng, OutDir + "/caf\xE9.bmp"}) {
        struct stat Info = {};
        EXPECT_EQ(stat(Name.constData(), &Info), 0) << Name.toHex().constData();
    }
    QByteArray Err;
    // The literal is split because \xFC followed directly by "de" would be read as one longer hex
    // escape, d and e being hex digits.
    EXPECT_EQ(Run({"info", Folder + "/m\xFC"
                                    "de.bmp"},
                  &Err),
              1);
    EXPECT_TRUE(Err.contains("m\xFC"
                             "de.bmp"))
        << Err.constData();
}
