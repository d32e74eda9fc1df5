// The main window as a person feels it: start-up to the first painted window
// (a whole process), switching between two 256 x 256 documents at cell size
// 50 with the repaint of what is visible, one zoom step with its repaint, the
// status bar's repaint on a mouse move, and a repaint of the whole grid view.
#include "app/VXMain.h"
#include "bench/AppBenchMain.h"
#include "controls/PaintTable.h"
#include "controls/StatusBar.h"
#include "controls/XTabCtrl.h"
#include "document/VXClasses.h"
#include "document/VXVariables.h"
#include "raster/VXGraphics.h"

#include <QAction>
#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <memory>

#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

// The window at 1024 x 768 with two 256 x 256 documents at cell size 50.
std::unique_ptr<TMainForm> MakeForm()
{
    PixelSize = 50;
    auto Form = std::make_unique<TMainForm>();
    Form->resize(1024, 768);
    Form->show();
    for (int i = 0; i < 2; ++i) {
        auto D = std::make_unique<TImageData>(256, 256, pf24bit);
        for (int Y = 0; Y < 256; ++Y)
            for (int X = 0; X < 256; ++X)
                SetPixelRGB(*D->OrgBmp, X, Y, uint32_t(X * 257 + Y * i));
        Form->AddDocument(QStringLiteral("Bild%1").arg(i + 1), std::move(D));
    }
    QApplication::processEvents();
    return Form;
}

// Paints whatever the last change left to paint, now.
void RepaintVisible(TMainForm &Form)
{
    Form.Part<QScrollArea>("ScrollBox")->viewport()->repaint();
    Form.Part<TPaintTable>("PreviewTable")->repaint();
}

void BM_Startup(benchmark::State &State)
{
    char *Argv[] = {const_cast<char *>(VEXLO_PROGRAM), nullptr};
    std::vector<QByteArray> Env;
    for (char **E = environ; *E; ++E)
        Env.emplace_back(*E);
    Env.emplace_back("VEXLO_QUIT_AFTER_FIRST_PAINT=1");
    Env.emplace_back("QT_QPA_PLATFORM=offscreen");
    Env.emplace_back(("XDG_CONFIG_HOME=" + BenchHome + "/config").toUtf8());
    Env.emplace_back(("XDG_DATA_HOME=" + BenchHome + "/data").toUtf8());
    Env.emplace_back(("XDG_STATE_HOME=" + BenchHome + "/state").toUtf8());
    std::vector<char *> Envp;
    for (QByteArray &E : Env)
        Envp.push_back(E.data());
    Envp.push_back(nullptr);
    for (auto _ : State) {
        pid_t Pid = 0;
        int Status = 0;
        if (posix_spawn(&Pid, VEXLO_PROGRAM, nullptr, nullptr, Argv, Envp.data()) != 0 ||
            waitpid(Pid, &Status, 0) != Pid || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0) {
            State.SkipWithError("the program failed");
            break;
        }
    }
}
BENCHMARK(BM_Startup)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SwitchTabs(benchmark::State &State)
{
    auto Form = MakeForm();
    int Tab = 0;
    for (auto _ : State) {
        Tab = 1 - Tab;
        Form->Part<TXTabCtrl>("XTabCtrl1")->SetTabIndex(Tab);
        Form->Part<TXTabCtrl>("XTabCtrl1")->repaint();
        RepaintVisible(*Form);
    }
}
BENCHMARK(BM_SwitchTabs)->Unit(benchmark::kMillisecond);

void BM_ZoomStep(benchmark::State &State)
{
    auto Form = MakeForm();
    bool In = false;
    for (auto _ : State) {
        In = !In;
        (In ? Form->Action("ZoomOutAction1") : Form->Action("ZoomInAction1"))->trigger();
        RepaintVisible(*Form);
    }
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

// Ctrl+wheel over the grid view, one notch in and one out in turn: the zoom
// step that keeps the cell under the mouse, with its repaint.
void BM_ZoomAtCursor(benchmark::State &State)
{
    auto Form = MakeForm();
    QWidget *Port = Form->Part<QScrollArea>("ScrollBox")->viewport();
    const QPoint Local = Port->rect().center();
    bool In = false;
    for (auto _ : State) {
        In = !In;
        QWheelEvent E(QPointF(Port->mapTo(Form.get(), Local)), QPointF(Port->mapToGlobal(Local)),
                      QPoint(), QPoint(0, In ? -120 : 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&E);
        qApp->notify(Form->windowHandle(), &E);
        RepaintVisible(*Form);
    }
}
BENCHMARK(BM_ZoomAtCursor)->Unit(benchmark::kMillisecond);

// A repaint of the whole grid view at cell size 50 in a 1920 x 1080 window:
// every cell in view and the grid lines, as after a command changed the image.
void BM_GridRepaint(benchmark::State &State)
{
    auto Form = MakeForm();
    Form->resize(1920, 1080);
    QApplication::processEvents();
    int n = 0;
    for (auto _ : State) {
        // A different picture each time, so nothing can be skipped as unchanged.
        State.PauseTiming();
        Form->Part<TXTabCtrl>("XTabCtrl1")->SetTabIndex(++n % 2);
        QApplication::processEvents();
        State.ResumeTiming();
        Form->Part<TPixelBox>("PixelBox")->repaint();
    }
}
BENCHMARK(BM_GridRepaint)->Unit(benchmark::kMillisecond);

void BM_StatusBarRepaint(benchmark::State &State)
{
    auto Form = MakeForm();
    QCursor::setPos(Form->Part<TPixelBox>("PixelBox")->mapToGlobal(QPoint(120, 120)));
    for (auto _ : State)
        Form->Part<TStatusBar>("StatusBar1")
            ->UpdatePanels(1, 3, true); // what a mouse move repaints
}
BENCHMARK(BM_StatusBarRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return RunAppBenchmarks(argc, argv);
}
