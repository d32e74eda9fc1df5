// The real editor on a real X server: Xvfb with the openbox window manager,
// the program started with temporary settings and data folders, driven by
// xdotool with the mouse and keys, the grid found on a screenshot by the
// fixture's colour and the pencil by its picture, and the saved files read
// back pixel by pixel. Every wait is for something to happen (a window, a
// pixel on the screen, a file, the process ending), with a time limit.
#include "platform/IcoCodec.h"
#include "platform/Registry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

QString XDisplay;  // ":N" of our X server, empty when none could be started
QString NoXServer; // why not
constexpr QRgb FixtureColor = qRgb(0x13, 0xC7, 0x5B);
constexpr int FixtureSize = 8;

QProcessEnvironment XEnvironment()
{
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert("DISPLAY", XDisplay);
    Env.remove("QT_QPA_PLATFORM"); // the tests' offscreen platform is not for the program
    Env.remove("WAYLAND_DISPLAY");
    return Env;
}

// Runs a helper to its end; its standard output, trimmed.
QString RunTool(const QString &Program, const QStringList &Args, int *ExitCode = nullptr)
{
    QProcess P;
    P.setProcessEnvironment(XEnvironment());
    P.start(Program, Args);
    if (!P.waitForFinished(20000)) {
        P.kill();
        P.waitForFinished();
    }
    if (ExitCode) *ExitCode = P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1;
    return QString::fromUtf8(P.readAllStandardOutput()).trimmed();
}

void XDo(const QStringList &Args)
{
    int Code = 0;
    RunTool("xdotool", Args, &Code);
    EXPECT_EQ(Code, 0) << "xdotool " << Args.join(' ').toStdString();
}

// Polls Condition until it holds or Ms pass.
bool WaitFor(const std::function<bool()> &Condition, int Ms = 15000)
{
    QElapsedTimer T;
    T.start();
    while (!Condition()) {
        if (T.elapsed() > Ms) return false;
        QThread::msleep(25);
    }
    return true;
}

QImage Screen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// The fixture's cells on the screen: the bounding box of runs of the fixture
// colour wider than the image itself (the 1:1 preview has runs of 8 pixels).
struct TGrid
{
    QRect Box;
    int Size = FixtureSize; // cells a side
    QPoint Cell(int Col, int Row) const
    {
        return {Box.left() + (2 * Col + 1) * Box.width() / (2 * Size),
                Box.top() + (2 * Row + 1) * Box.height() / (2 * Size)};
    }
};

// The bounding box of the runs of Color wider than MinRun pixels.
QRect FindRuns(const QImage &Shot, QRgb Color, int MinRun)
{
    QRect Box;
    for (int Y = 0; Y < Shot.height(); ++Y) {
        const QRgb *Line = reinterpret_cast<const QRgb *>(Shot.constScanLine(Y));
        for (int X = 0; X < Shot.width();) {
            int End = X;
            while (End < Shot.width() && (Line[End] & 0xFFFFFF) == (Color & 0xFFFFFF))
                ++End;
            if (End - X > MinRun) Box |= QRect(X, Y, End - X, 1);
            X = End + 1;
        }
    }
    return Box;
}

std::optional<TGrid> FindGrid(const QImage &Shot)
{
    const QRect Box = FindRuns(Shot, FixtureColor, FixtureSize * 2);
    if (Box.width() < FixtureSize * 10 || Box.height() < FixtureSize * 10) return std::nullopt;
    return TGrid{Box};
}

QRgb ScreenPixel(QPoint P)
{
    return Screen().pixel(P) & 0xFFFFFF;
}

// Where the picture of a tool button is on the screen: its opaque pixels
// matched exactly, as drawn from the same SVG at the buttons' 24 pixels.
std::optional<QPoint> FindPicture(const QImage &Shot, const QString &Svg)
{
    QImage Pic(24, 24, QImage::Format_ARGB32);
    Pic.fill(Qt::transparent);
    QPainter Painter(&Pic);
    QSvgRenderer(Svg).render(&Painter);
    Painter.end();
    std::vector<QPoint> Opaque;
    for (int Y = 0; Y < 24; ++Y)
        for (int X = 0; X < 24; ++X)
            if (qAlpha(Pic.pixel(X, Y)) == 255) Opaque.push_back({X, Y});
    if (Opaque.size() < 20) return std::nullopt;
    for (int Y = 0; Y + 24 <= Shot.height(); ++Y)
        for (int X = 0; X + 24 <= Shot.width(); ++X) {
            bool Match = true;
            for (QPoint P : Opaque)
                if ((Shot.pixel(X + P.x(), Y + P.y()) & 0xFFFFFF) != (Pic.pixel(P) & 0xFFFFFF)) {
                    Match = false;
                    break;
                }
            if (Match) return QPoint(X + 12, Y + 12);
        }
    return std::nullopt;
}

class EndToEndTest : public testing::Test
{
protected:
    QTemporaryDir Home;
    QProcess Program;
    QString MainWindow;

    void SetUp() override
    {
        if (XDisplay.isEmpty())
            GTEST_SKIP() << "no X server could be started: " << NoXServer.toStdString();
        ASSERT_TRUE(Home.isValid());
    }
    void TearDown() override
    {
        if (Program.state() != QProcess::NotRunning) {
            Program.kill();
            Program.waitForFinished();
        }
    }

    QString Path(const QString &Name) const { return Home.filePath(Name); }

    // Starts the editor with a fresh home and waits for its main window,
    // which gets the focus unless a question comes up first (Activate false).
    void Start(const QStringList &Args = {}, bool Activate = true)
    {
        QProcessEnvironment Env = XEnvironment();
        Env.insert("HOME", Home.path());
        Env.insert("XDG_CONFIG_HOME", Path("config"));
        Env.insert("XDG_DATA_HOME", Path("data"));
        Env.insert("XDG_STATE_HOME", Path("state"));
        Program.setProcessEnvironment(Env);
        Program.setProcessChannelMode(QProcess::ForwardedChannels);
        Program.start(VEXLO_PROGRAM, Args);
        ASSERT_TRUE(Program.waitForStarted());
        ASSERT_TRUE(WaitFor([&] { return !Windows().isEmpty(); })) << "no window appeared";
        MainWindow = Windows().constFirst();
        if (Activate) XDo({"windowactivate", "--sync", MainWindow});
    }
    // The program's visible windows.
    QStringList Windows() const
    {
        return RunTool("xdotool",
                       {"search", "--onlyvisible", "--pid", QString::number(Program.processId())})
            .split('\n', Qt::SkipEmptyParts);
    }
    // Waits for a visible window of the program besides the main window.
    bool WaitForDialog()
    {
        return WaitFor([&] { return Windows().size() > 1; });
    }
    bool WaitForDialogGone()
    {
        return WaitFor([&] { return Windows().size() == 1; });
    }
    bool WaitForExit(int *Code)
    {
        if (!Program.waitForFinished(15000)) return false;
        *Code = Program.exitCode();
        return Program.exitStatus() == QProcess::NormalExit;
    }

    QString WriteFixture()
    {
        QImage Fixture(FixtureSize, FixtureSize, QImage::Format_RGB32);
        Fixture.fill(FixtureColor);
        const QString File = Path("fixture.png");
        EXPECT_TRUE(Fixture.save(File));
        return File;
    }
    TGrid Grid()
    {
        std::optional<TGrid> G;
        EXPECT_TRUE(WaitFor([&] { return (G = FindGrid(Screen())).has_value(); }))
            << "the fixture's grid is not on the screen";
        return G.value_or(TGrid{});
    }
    void ChoosePencil()
    {
        std::optional<QPoint> At;
        ASSERT_TRUE(WaitFor([&] {
            return (At = FindPicture(Screen(), VEXLO_ICONS "/tool_pencil.svg")).has_value();
        })) << "the pencil button is not on the screen";
        XDo({"mousemove", "--sync", QString::number(At->x()), QString::number(At->y()), "click",
             "1"});
    }
    // Presses on the first cell, moves through the others, releases on the last.
    void Drag(const TGrid &G, const std::vector<QPoint> &Cells)
    {
        QStringList Args;
        for (size_t i = 0; i < Cells.size(); ++i) {
            const QPoint P = G.Cell(Cells[i].x(), Cells[i].y());
            Args << "mousemove"
                 << "--sync" << QString::number(P.x()) << QString::number(P.y());
            if (i == 0)
                Args << "mousedown"
                     << "1";
        }
        Args << "mouseup"
             << "1";
        XDo(Args);
    }
    bool WaitForCell(const TGrid &G, QPoint Cell, QRgb Color)
    {
        return WaitFor(
            [&] { return ScreenPixel(G.Cell(Cell.x(), Cell.y())) == (Color & 0xFFFFFF); });
    }
    void Keys(const QString &Keys) { XDo({"key", "--clearmodifiers", Keys}); }

    // Autosave after one second, set where the program reads its settings.
    void AutosaveQuickly()
    {
        qputenv("XDG_CONFIG_HOME", Path("config").toUtf8());
        ASSERT_TRUE(RegSetInteger(HKEY_CURRENT_USER, "Software\\Kelmbridge\\Vexlo\\1.0",
                                  "AutosaveSeconds", 1));
    }
    // The recovery copies in the program's folder for them.
    QStringList Copies() const
    {
        return QDir(Path("state/vexlo/recovery")).entryList({"*.vxr"}, QDir::Files);
    }
    // Kills the program as a crash or a power cut would, once a copy is written.
    void KillAfterCopies(int Count)
    {
        ASSERT_TRUE(WaitFor([&] { return Copies().size() == Count; }))
            << "no recovery copy was written; the folder holds: "
            << QDir(Path("state/vexlo/recovery")).entryList(QDir::Files).join(' ').toStdString();
        Program.kill();
        Program.waitForFinished();
    }
    // Starts again and answers the recovery question with its default, restore all.
    void StartAndRestore()
    {
        ASSERT_NO_FATAL_FAILURE(Start({}, false));
        ASSERT_TRUE(WaitForDialog()) << "no recovery question";
        for (const QString &W : Windows())
            if (W != MainWindow) XDo({"windowactivate", "--sync", W});
        Keys("Return");
        ASSERT_TRUE(WaitForDialogGone());
    }
};

QByteArray ReadAll(const QString &File)
{
    QFile F(File);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

// Prints the cells that differ, so a failure shows where.
std::string Differences(const QImage &Got, const QImage &Want)
{
    if (Got.size() != Want.size()) return "size differs";
    std::string Out;
    for (int Y = 0; Y < Want.height(); ++Y)
        for (int X = 0; X < Want.width(); ++X)
            if ((Got.pixel(X, Y) & 0xFFFFFF) != (Want.pixel(X, Y) & 0xFFFFFF))
                Out += QString(" (%1,%2)=%3")
                           .arg(X)
                           .arg(Y)
                           .arg(Got.pixel(X, Y) & 0xFFFFFF, 6, 16)
                           .toStdString();
    return Out;
}

TEST_F(EndToEndTest, DrawUndoDrawSaveAndCloseWritesExactlyTheSecondLine)
{
    const QString File = WriteFixture();
    const QByteArray Before = ReadAll(File);
    ASSERT_NO_FATAL_FAILURE(Start({File}));
    const TGrid G = Grid();
    ASSERT_NO_FATAL_FAILURE(ChoosePencil());

    Drag(G, {{1, 1}, {3, 1}, {6, 1}});
    ASSERT_TRUE(WaitForCell(G, {6, 1}, qRgb(0, 0, 0))) << "the first line was not drawn";
    Keys("ctrl+z");
    ASSERT_TRUE(WaitForCell(G, {6, 1}, FixtureColor)) << "undo did not take the line back";
    Drag(G, {{1, 2}, {1, 4}, {1, 6}});
    ASSERT_TRUE(WaitForCell(G, {1, 6}, qRgb(0, 0, 0))) << "the second line was not drawn";
    Keys("ctrl+s");
    ASSERT_TRUE(WaitFor([&] { return ReadAll(File) != Before; })) << "nothing was saved";
    Keys("alt+F4");
    int Code = -1;
    ASSERT_TRUE(WaitForExit(&Code)) << "the window did not close";
    EXPECT_EQ(Code, 0);

    QImage Want(FixtureSize, FixtureSize, QImage::Format_RGB32);
    Want.fill(FixtureColor);
    for (int Row = 2; Row <= 6; ++Row)
        Want.setPixel(1, Row, qRgb(0, 0, 0));
    const QImage Got(File);
    EXPECT_EQ(Differences(Got, Want), "");
}

TEST_F(EndToEndTest, SaveAsOfANewImageByKeyboardOnly)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Keys("ctrl+n");
    ASSERT_TRUE(WaitForDialog()) << "no new-image dialog";
    Keys("Return"); // the dialog's defaults: 16 x 16, 24 bit
    ASSERT_TRUE(WaitForDialogGone());
    Keys("ctrl+shift+s");
    ASSERT_TRUE(WaitForDialog()) << "no save dialog";
    XDo({"type", "--delay", "5", Path("keyboard")});
    Keys("Return");
    // The first file type of the dialog is BMP, and the type decides the extension.
    const QString Saved = Path("keyboard.bmp");
    ASSERT_TRUE(WaitFor([&] { return !QImage(Saved).isNull(); }))
        << "nothing saved as " << Saved.toStdString();
    ASSERT_TRUE(WaitForDialogGone());
    Keys("ctrl+q");
    int Code = -1;
    ASSERT_TRUE(WaitForExit(&Code)) << "the program did not end";
    EXPECT_EQ(Code, 0);
    QImage Want(16, 16, QImage::Format_RGB32);
    Want.fill(Qt::white);
    EXPECT_EQ(Differences(QImage(Saved), Want), "");
}

TEST_F(EndToEndTest, ClosingAChangedImageAsksCancelKeepsTheWindowNoDiscards)
{
    const QString File = WriteFixture();
    const QByteArray Before = ReadAll(File);
    ASSERT_NO_FATAL_FAILURE(Start({File}));
    const TGrid G = Grid();
    ASSERT_NO_FATAL_FAILURE(ChoosePencil());
    Drag(G, {{2, 2}});
    ASSERT_TRUE(WaitForCell(G, {2, 2}, qRgb(0, 0, 0))) << "the dot was not drawn";

    Keys("alt+F4");
    ASSERT_TRUE(WaitForDialog()) << "no save question";
    Keys("Escape"); // Cancel
    ASSERT_TRUE(WaitForDialogGone());
    EXPECT_EQ(Program.state(), QProcess::Running);
    EXPECT_EQ(Windows(), QStringList{MainWindow}) << "the window must stay";

    Keys("alt+F4");
    ASSERT_TRUE(WaitForDialog()) << "no save question the second time";
    Keys("alt+n"); // No
    int Code = -1;
    ASSERT_TRUE(WaitForExit(&Code)) << "the program did not end after No";
    EXPECT_EQ(Code, 0);
    EXPECT_EQ(ReadAll(File), Before) << "No must not save";
}

TEST_F(EndToEndTest, AKilledRunsPaintingComesBackAndSavesToItsFile)
{
    ASSERT_NO_FATAL_FAILURE(AutosaveQuickly());
    const QString File = WriteFixture();
    ASSERT_NO_FATAL_FAILURE(Start({File}));
    TGrid G = Grid();
    ASSERT_NO_FATAL_FAILURE(ChoosePencil());
    Drag(G, {{1, 1}, {4, 1}});
    ASSERT_TRUE(WaitForCell(G, {4, 1}, qRgb(0, 0, 0))) << "the line was not drawn";
    ASSERT_NO_FATAL_FAILURE(KillAfterCopies(1));

    ASSERT_NO_FATAL_FAILURE(StartAndRestore());
    G = Grid();
    ASSERT_TRUE(WaitForCell(G, {4, 1}, qRgb(0, 0, 0))) << "the restored picture lacks the line";
    const QByteArray Before = ReadAll(File);
    Keys("ctrl+s"); // restored under its own name: saved without a question
    ASSERT_TRUE(WaitFor([&] { return ReadAll(File) != Before; })) << "nothing was saved";
    Keys("alt+F4");
    int Code = -1;
    ASSERT_TRUE(WaitForExit(&Code)) << "the window did not close";
    EXPECT_EQ(Code, 0);
    EXPECT_EQ(Copies(), QStringList()) << "a clean close leaves no copy";

    QImage Want(FixtureSize, FixtureSize, QImage::Format_RGB32);
    Want.fill(FixtureColor);
    for (int Col = 1; Col <= 4; ++Col)
        Want.setPixel(Col, 1, qRgb(0, 0, 0));
    EXPECT_EQ(Differences(QImage(File), Want), "");
}

TEST_F(EndToEndTest, AKilledRunsUntitledImageComesBack)
{
    ASSERT_NO_FATAL_FAILURE(AutosaveQuickly());
    ASSERT_NO_FATAL_FAILURE(Start({WriteFixture()}));
    const QPoint Corner = Grid().Box.topLeft(); // of the view, where every picture starts
    Keys("ctrl+n");
    ASSERT_TRUE(WaitForDialog()) << "no new-image dialog";
    Keys("Return"); // 16 x 16, white
    ASSERT_TRUE(WaitForDialogGone());
    // The new image fits the view at a size of its own: its white cells.
    TGrid G{{}, 16};
    ASSERT_TRUE(WaitFor([&] {
        const QImage Shot = Screen();
        G.Box =
            FindRuns(Shot.copy(QRect(Corner, Shot.rect().bottomRight())), qRgb(255, 255, 255), 16)
                .translated(Corner);
        return G.Box.width() > 16 * 10 && G.Box.height() > 16 * 10;
    })) << "the new image's cells are not on the screen";
    ASSERT_NO_FATAL_FAILURE(ChoosePencil());
    Drag(G, {{2, 3}, {2, 5}});
    ASSERT_TRUE(WaitForCell(G, {2, 5}, qRgb(0, 0, 0))) << "the line was not drawn";
    ASSERT_NO_FATAL_FAILURE(KillAfterCopies(1)); // the unchanged fixture has none

    ASSERT_NO_FATAL_FAILURE(StartAndRestore());
    Keys("ctrl+s"); // untitled: asks for a name
    ASSERT_TRUE(WaitForDialog()) << "no save dialog";
    XDo({"type", "--delay", "5", Path("restored")});
    Keys("Return");
    const QString Saved = Path("restored.bmp");
    ASSERT_TRUE(WaitFor([&] { return !QImage(Saved).isNull(); })) << "nothing saved";
    QImage Want(16, 16, QImage::Format_RGB32);
    Want.fill(Qt::white);
    for (int Row = 3; Row <= 5; ++Row)
        Want.setPixel(2, Row, qRgb(0, 0, 0));
    EXPECT_EQ(Differences(QImage(Saved), Want), "");
}

// The pages of the three-size icon the icon cases use, and their colours.
constexpr QRgb Page32Color = qRgb(0x20, 0x40, 0xA0);

// An icon of three sizes: the 16 x 16 page in the fixture's colour, the others
// in colours of their own (so that only the grid shows runs of the fixture's
// colour), the 48 x 48 page with a transparent corner.
TIconFile ThreeSizeIcon()
{
    TIconFile Icon;
    const std::pair<int, QRgb> Pages[] = {
        {16, FixtureColor}, {32, Page32Color}, {48, qRgb(0xA0, 0x30, 0x30)}};
    for (const auto &[Side, Color] : Pages) {
        TIconPage Page;
        Page.Bitmap.SetPixelFormat(pf32bit);
        Page.Bitmap.SetSize(Side, Side);
        for (int Y = 0; Y < Side; ++Y)
            for (int X = 0; X < Side; ++X) {
                uint8_t *P = Page.Bitmap.ScanLine(Y) + X * 4;
                P[0] = uint8_t(qBlue(Color));
                P[1] = uint8_t(qGreen(Color));
                P[2] = uint8_t(qRed(Color));
                P[3] = 255;
            }
        Icon.Pages.push_back(std::move(Page));
    }
    Icon.Pages[2].Bitmap.ScanLine(0)[3] = 0;
    return Icon;
}

TEST_F(EndToEndTest, AnIconFromTheCommandLineIsPaintedOnOnePageAndSavedWhole)
{
    const TIconFile Icon = ThreeSizeIcon();
    const QString File = Path("three.ico");
    WriteIconFile(Icon, File);
    const QByteArray Before = ReadAll(File);

    ASSERT_NO_FATAL_FAILURE(Start({File}));
    std::optional<TGrid> G;
    ASSERT_TRUE(WaitFor([&] {
        const QRect Box = FindRuns(Screen(), FixtureColor, 16);
        if (Box.width() < 160) return false;
        G = TGrid{Box, 16};
        return true;
    })) << "the 16 x 16 page's grid is not on the screen";
    ASSERT_NO_FATAL_FAILURE(ChoosePencil());
    Drag(*G, {{3, 5}});
    ASSERT_TRUE(WaitForCell(*G, {3, 5}, qRgb(0, 0, 0))) << "the dot was not drawn";
    Keys("ctrl+s");
    ASSERT_TRUE(WaitFor([&] { return ReadAll(File) != Before; })) << "nothing was saved";
    Keys("alt+F4"); // saved: no question
    int Code = -1;
    ASSERT_TRUE(WaitForExit(&Code)) << "the window did not close";
    EXPECT_EQ(Code, 0);

    TIconFile Saved;
    ReadIconFile(Saved, File);
    ASSERT_EQ(Saved.Pages.size(), 3u);
    for (size_t I = 0; I < 3; ++I) {
        const TBitmap &A = Saved.Pages[I].Bitmap, &B = Icon.Pages[I].Bitmap;
        ASSERT_EQ(A.Width(), B.Width());
        std::string Changed;
        for (int Y = 0; Y < A.Height(); ++Y)
            for (int X = 0; X < A.Width(); ++X)
                if (std::memcmp(A.ScanLine(Y) + X * 4, B.ScanLine(Y) + X * 4, 4) != 0)
                    Changed += QString(" %1:(%2,%3)").arg(I).arg(X).arg(Y).toStdString();
        // Only the painted pixel of the first page changed, and it is black.
        EXPECT_EQ(Changed, I == 0 ? " 0:(3,5)" : "");
    }
    EXPECT_EQ(Saved.Pages[0].Bitmap.GetPixel(3, 5), TColor(0));
}

// The page strip and the tabs with the mouse and keys: a click on the 32 x 32
// page's picture in the strip shows that page in the grid; Ctrl+Tab goes to
// the other tab and back.
TEST_F(EndToEndTest, APageIsChosenInTheStripAndCtrlTabSwitchesTabs)
{
    const QString File = Path("three.ico");
    WriteIconFile(ThreeSizeIcon(), File);
    ASSERT_NO_FATAL_FAILURE(Start({File, WriteFixture()}));
    const auto GridOf = [](QRgb Color) { return FindRuns(Screen(), Color, 16).width() >= 160; };
    ASSERT_TRUE(WaitFor([&] { return GridOf(FixtureColor); })) << "no grid on the screen";
    // Only the icon's tab has a strip; whichever tab is current, Ctrl+Tab
    // reaches the other.
    QRect Thumb;
    const auto StripShown = [&] {
        Thumb = FindRuns(Screen(), Page32Color, 8);
        return !Thumb.isEmpty() && Thumb.width() < 100;
    };
    if (!WaitFor(StripShown, 1500)) Keys("ctrl+Tab");
    ASSERT_TRUE(WaitFor(StripShown)) << "the icon's page strip is not on the screen";
    XDo({"mousemove", "--sync", QString::number(Thumb.center().x()),
         QString::number(Thumb.center().y()), "click", "1"});
    EXPECT_TRUE(WaitFor([&] { return GridOf(Page32Color); }))
        << "a click on the strip did not show the 32 x 32 page";
    Keys("ctrl+Tab");
    EXPECT_TRUE(WaitFor([&] { return !GridOf(Page32Color) && GridOf(FixtureColor); }))
        << "Ctrl+Tab did not go to the other tab";
}

// The fixture with a transparent 2 x 2 corner at the top left whose hidden
// colour is white, as an RGBA PNG.
QString WriteTransparentFixture(const QString &File)
{
    QImage Fixture(FixtureSize, FixtureSize, QImage::Format_ARGB32);
    Fixture.fill(FixtureColor);
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 2; ++X)
            Fixture.setPixel(X, Y, qRgba(255, 255, 255, 0));
    EXPECT_TRUE(Fixture.save(File));
    return File;
}

// The saved picture: the painted corner cell opaque black, the rest of the
// corner still transparent, everything else the fixture colour.
std::string AlphaDifferences(const QString &File)
{
    const QImage Got = QImage(File).convertToFormat(QImage::Format_ARGB32);
    if (Got.size() != QSize(FixtureSize, FixtureSize)) return "size differs";
    std::string Out;
    for (int Y = 0; Y < FixtureSize; ++Y)
        for (int X = 0; X < FixtureSize; ++X) {
            const QRgb P = Got.pixel(X, Y);
            const bool Ok = X == 0 && Y == 0 ? P == qRgba(0, 0, 0, 255)
                            : X < 2 && Y < 2 ? qAlpha(P) == 0
                                             : P == (FixtureColor | 0xFF000000);
            if (!Ok) Out += QString(" (%1,%2)=%3").arg(X).arg(Y).arg(P, 8, 16).toStdString();
        }
    return Out;
}

TEST_F(EndToEndTest, PaintingIntoATransparentCornerKeepsTheRestTransparent)
{
    const QString File = WriteTransparentFixture(Path("icon.png"));
    ASSERT_NO_FATAL_FAILURE(Start({File}));
    const TGrid G = Grid();
    // The transparent cells show a light checkerboard, not their hidden white.
    const int Quarter = G.Box.width() / FixtureSize / 4;
    const QPoint C = G.Cell(1, 1);
    ASSERT_TRUE(WaitFor([&] {
        const QImage Shot = Screen();
        return (Shot.pixel(C + QPoint(-Quarter, -Quarter)) & 0xFFFFFF) == 0xFFFFFF &&
               (Shot.pixel(C + QPoint(Quarter, -Quarter)) & 0xFFFFFF) == 0xCCCCCC;
    })) << "no checkerboard under the transparent corner";
    Screen().save(QDir::current().filePath("e2e-transparency.png"));

    ASSERT_NO_FATAL_FAILURE(ChoosePencil());
    Drag(G, {{0, 0}});
    ASSERT_TRUE(WaitForCell(G, {0, 0}, qRgb(0, 0, 0))) << "the dot was not drawn";
    const QByteArray Before = ReadAll(File);
    Keys("ctrl+s");
    ASSERT_TRUE(WaitFor([&] { return ReadAll(File) != Before; })) << "nothing was saved";
    Keys("alt+F4");
    int Code = -1;
    ASSERT_TRUE(WaitForExit(&Code)) << "the window did not close";
    EXPECT_EQ(Code, 0);
    EXPECT_EQ(AlphaDifferences(File), "");
}

TEST_F(EndToEndTest, AKilledRunsTransparentPictureComesBackWithItsAlpha)
{
    ASSERT_NO_FATAL_FAILURE(AutosaveQuickly());
    const QString File = WriteTransparentFixture(Path("icon.png"));
    ASSERT_NO_FATAL_FAILURE(Start({File}));
    TGrid G = Grid();
    ASSERT_NO_FATAL_FAILURE(ChoosePencil());
    Drag(G, {{0, 0}});
    ASSERT_TRUE(WaitForCell(G, {0, 0}, qRgb(0, 0, 0))) << "the dot was not drawn";
    ASSERT_NO_FATAL_FAILURE(KillAfterCopies(1));

    ASSERT_NO_FATAL_FAILURE(StartAndRestore());
    G = Grid();
    ASSERT_TRUE(WaitForCell(G, {0, 0}, qRgb(0, 0, 0))) << "the restored picture lacks the dot";
    const QByteArray Before = ReadAll(File);
    Keys("ctrl+s");
    ASSERT_TRUE(WaitFor([&] { return ReadAll(File) != Before; })) << "nothing was saved";
    Keys("alt+F4");
    int Code = -1;
    ASSERT_TRUE(WaitForExit(&Code)) << "the window did not close";
    EXPECT_EQ(AlphaDifferences(File), "");
}

// A cell of the grid, not the 1:1 preview's pixel.
QRect FindColor(const QImage &Shot, QRgb Color)
{
    return FindRuns(Shot, Color, 4);
}

TEST_F(EndToEndTest, CtrlWheelZoomsAtTheMouseAndTheMiddleButtonDragsTheView)
{
    // A picture that opens fitted to the view, with one marked cell near its
    // middle to find it by, so the view can scroll every way once zoomed in.
    constexpr QRgb Mark = qRgb(0xE0, 0x20, 0x90);
    QImage Big(96, 96, QImage::Format_RGB32);
    Big.fill(FixtureColor);
    Big.setPixel(48, 40, Mark);
    const QString File = Path("big.png");
    ASSERT_TRUE(Big.save(File));
    ASSERT_NO_FATAL_FAILURE(Start({File}));
    QRect Cell;
    ASSERT_TRUE(WaitFor([&] { return (Cell = FindColor(Screen(), Mark)).width() > 2; }))
        << "the marked cell is not on the screen";
    const QPoint At = Cell.center();
    XDo({"mousemove", "--sync", QString::number(At.x()), QString::number(At.y())});
    XDo({"keydown", "ctrl", "click", "4", "click", "4", "click", "4", "click", "4", "keyup",
         "ctrl"});
    QRect Zoomed;
    ASSERT_TRUE(WaitFor([&] {
        Zoomed = FindColor(Screen(), Mark);
        return Zoomed.width() > Cell.width() + 4;
    })) << "Ctrl+wheel did not zoom in";
    EXPECT_TRUE(Zoomed.contains(At)) << "the marked cell left the mouse";

    // Dragging with the middle button moves the picture with the hand.
    const QPoint By(-60, 45);
    XDo({"mousedown", "2", "mousemove", "--sync", QString::number(At.x() + By.x() / 2),
         QString::number(At.y() + By.y() / 2), "mousemove", "--sync",
         QString::number(At.x() + By.x()), QString::number(At.y() + By.y()), "mouseup", "2"});
    QRect Moved;
    EXPECT_TRUE(WaitFor([&] {
        Moved = FindColor(Screen(), Mark);
        return Moved.size() == Zoomed.size() && Moved.topLeft() == Zoomed.topLeft() + By;
    })) << "the view did not follow the middle button: "
        << Moved.x() << "," << Moved.y();
}

// The tool keys as typed: F fills, X swaps the colours, P takes the pencil.
TEST_F(EndToEndTest, ToolKeysChooseTheToolAndXSwapsTheColours)
{
    ASSERT_NO_FATAL_FAILURE(Start({WriteFixture()}));
    const TGrid G = Grid();
    const auto Click = [&](QPoint Cell) {
        const QPoint P = G.Cell(Cell.x(), Cell.y());
        XDo({"mousemove", "--sync", QString::number(P.x()), QString::number(P.y()), "click", "1"});
    };
    Keys("f");
    Click({2, 2});
    ASSERT_TRUE(WaitForCell(G, {6, 6}, qRgb(0, 0, 0))) << "F did not choose the fill";
    Keys("x");
    Click({3, 3}); // (a move to where the mouse is already would wait for ever)
    ASSERT_TRUE(WaitForCell(G, {6, 6}, qRgb(255, 255, 255))) << "X did not swap the colours";
    Keys("p");
    Keys("x");
    Click({1, 1});
    ASSERT_TRUE(WaitForCell(G, {1, 1}, qRgb(0, 0, 0))) << "P did not choose the pencil";
    EXPECT_EQ(ScreenPixel(G.Cell(2, 1)), qRgb(255, 255, 255) & 0xFFFFFF) << "more than a pixel";
}

// Starts Xvfb on a free display number and openbox on it; XDisplay stays empty
// (and the tests skip) only when no X server starts.
class TXServer
{
public:
    TXServer()
    {
        Server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                              "-nocursor"});
        if (!Server.waitForStarted(10000)) {
            NoXServer = "Xvfb cannot be run (" + Server.errorString() + ")";
            return;
        }
        QByteArray Number;
        while (!Number.contains('\n') && Server.waitForReadyRead(10000))
            Number += Server.readAllStandardOutput();
        if (Number.trimmed().isEmpty()) {
            NoXServer = "Xvfb did not report a display";
            return;
        }
        XDisplay = ':' + QString::fromLatin1(Number.trimmed());
        WindowManager.setProcessEnvironment(XEnvironment());
        WindowManager.start("openbox", {"--sm-disable"});
        // A window manager is required, not optional: without it the test would
        // not be what a person sees.
        if (!WindowManager.waitForStarted(10000) || !WaitFor([] {
                return RunTool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"})
                    .contains("window id");
            }))
            qFatal("openbox did not start on %s (scripts/install-deps.sh installs it)",
                   qPrintable(XDisplay));
    }
    ~TXServer()
    {
        for (QProcess *P : {&WindowManager, &Server}) {
            P->terminate();
            if (!P->waitForFinished(5000)) P->kill();
            P->waitForFinished();
        }
    }

private:
    QProcess Server, WindowManager;
};

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    TXServer X;
    // This program reads the screen through the same X server.
    if (!XDisplay.isEmpty()) {
        qputenv("DISPLAY", XDisplay.toUtf8());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication App(argc, argv);
    return RUN_ALL_TESTS();
}
