// The floating selection in the real main window: one mouse-move step of a
// 128 x 128 selection on a 256 x 256 image at cell size 50 (composition and
// the repaints it causes), one stretching step at 256 x 256, and a quarter
// turn of the whole image with its repaint. The window is 1920 x 1080.
#include "app/VXMain.h"
#include "bench/AppBenchMain.h"
#include "document/VXClasses.h"
#include "document/VXVariables.h"

#include <QAction>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct TWindow
{
    std::unique_ptr<TMainForm> Form;
    TImageData *D = nullptr;

    TWindow()
    {
        Form = std::make_unique<TMainForm>();
        Form->resize(1920, 1080);
        Form->show();
        auto Data = std::make_unique<TImageData>(256, 256, pf24bit);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                Data->OrgBmp->SetPixel(x, y, RGB(x, y, (x * y) & 0xFF));
        Data->Size = 50;
        TImageData::SetTool(0);
        D = Form->AddDocument("Bench", std::move(Data));
        // The selection's area in view.
        Form->Part<QScrollArea>("ScrollBox")->horizontalScrollBar()->setValue(60 * 51);
        Form->Part<QScrollArea>("ScrollBox")->verticalScrollBar()->setValue(60 * 51);
        QApplication::processEvents();
    }
    void Lift(TRect R)
    {
        auto *Box = Form->Part<TPixelBox>("PixelBox");
        Box->SetSelection(R);
        emit Box->OnSelect(Box, spEnd); // as the end of a band reports it
        QApplication::processEvents();
    }
    // What a mouse move of the selection does: the new place, the composition
    // with its repaint, then the event loop's pending paints.
    void Step(TRect R)
    {
        auto *Box = Form->Part<TPixelBox>("PixelBox");
        Box->SetSelection(R);
        emit Box->OnMoveSelection(Box);
        QApplication::processEvents();
    }
};

void BM_MoveSelection128(benchmark::State &State)
{
    TWindow W;
    W.Lift({64, 64, 191, 191});
    int i = 0;
    for (auto _ : State) {
        const int d = (i++ & 1);
        W.Step({64 + d, 64, 191 + d, 191});
    }
}
BENCHMARK(BM_MoveSelection128)->Unit(benchmark::kMillisecond);

void BM_StretchSelectionTo256(benchmark::State &State)
{
    TWindow W;
    W.Lift({64, 64, 191, 191});
    int i = 0;
    for (auto _ : State) {
        const int d = (i++ & 1);
        W.Step({0, 0, 254 + d, 254 + d});
    }
}
BENCHMARK(BM_StretchSelectionTo256)->Unit(benchmark::kMillisecond);

void BM_RotateRight256(benchmark::State &State)
{
    TWindow W;
    for (auto _ : State) {
        W.Form->Action("RotateRightAction1")->trigger();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RotateRight256)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunAppBenchmarks(argc, argv);
}
