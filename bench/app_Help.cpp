// Help › Contents as a person waits for it: from the command to the help
// window painted with the contents page, the first time (the window is
// created) and again (the window exists and shows another page, from which
// it returns to the contents).
#include "app/VXMain.h"
#include "bench/AppBenchMain.h"
#include "framework/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QTextBrowser>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void OpenAndPaint(TMainForm &Form)
{
    Form.Action("ContentAction1")->trigger();
    auto *Help = Form.Part<THelpForm>("HelpForm");
    Help->repaint();
    Help->Browser->viewport()->repaint();
}

void BM_OpenHelpFirstTime(benchmark::State &State)
{
    auto Form = std::make_unique<TMainForm>();
    Form->show();
    QApplication::processEvents();
    for (auto _ : State) {
        delete Form->Part<THelpForm>("HelpForm"); // the window makes it anew
        OpenAndPaint(*Form);
    }
    if (!Form->Part<THelpForm>("HelpForm") ||
        Form->Part<THelpForm>("HelpForm")->Browser->toPlainText().isEmpty())
        State.SkipWithError("the help did not open");
}
BENCHMARK(BM_OpenHelpFirstTime)->Unit(benchmark::kMillisecond);

void BM_OpenHelpAgain(benchmark::State &State)
{
    auto Form = std::make_unique<TMainForm>();
    Form->show();
    OpenAndPaint(*Form);
    const QUrl Other =
        Form->Part<THelpForm>("HelpForm")->Browser->source().resolved(QUrl("menus.html"));
    for (auto _ : State) {
        State.PauseTiming();
        Form->Part<THelpForm>("HelpForm")->Browser->setSource(Other);
        State.ResumeTiming();
        OpenAndPaint(*Form);
    }
}
BENCHMARK(BM_OpenHelpAgain)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunAppBenchmarks(argc, argv);
}
