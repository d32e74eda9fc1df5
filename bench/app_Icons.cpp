// Icon documents through the real main window (offscreen): opening an icon of
// six sizes (16 to 64 as BMP entries, 256 as PNG, with alpha) until its tab,
// grid view and page strip have painted, and the icon preview's update after
// a change of a 256 x 256 page until the preview has painted it.
#include "app/VXMain.h"
#include "bench/AppBenchMain.h"
#include "bench/SixSizeIcon.h"
#include "controls/IconPreview.h"
#include "document/VXClasses.h"
#include "document/VXVariables.h"
#include "platform/IcoCodec.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString WriteSixSizes()
{
    const QString Path = BenchHome + "/six.ico";
    WriteIconFile(SixSizeIcon(), Path);
    return Path;
}

void BM_OpenSixSizeIcon(benchmark::State &State)
{
    const QString Path = WriteSixSizes();
    auto Form = MakeWindow();
    for (auto _ : State) {
        Form->FilesDropped({Path});    // the open command's steps after its dialog
        QApplication::processEvents(); // paints the tab, grid view, strip and preview
        State.PauseTiming();
        Form->Action("CloseAllAction1")->trigger();
        QApplication::processEvents();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSixSizeIcon)->Unit(benchmark::kMillisecond);

// A pixel of the 256 page changes as a stroke's step changes it; the preview
// repaints that page's row (1:1 and 2:1 on three backgrounds).
void BM_PreviewUpdate256(benchmark::State &State)
{
    const QString Path = WriteSixSizes();
    auto Form = MakeWindow();
    Form->FilesDropped({Path});
    QApplication::processEvents();
    Form->Action("IconPreviewAction1")->trigger();
    QApplication::processEvents();
    auto *Preview = Form->Part<TIconPreview>("IconPreview");
    TImageData &Page = Form->Documents().Page(0, 5);
    int N = 0;
    for (auto _ : State) {
        Page.OrgBmp->SetPixel(N % 256, 40, RGB(N & 0xFF, 0, 0));
        ++N;
        Preview->UpdatePage(5);
        Preview->repaint(Preview->RowRect(5)); // the paint the update asks for
    }
}
BENCHMARK(BM_PreviewUpdate256)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunAppBenchmarks(argc, argv);
}
