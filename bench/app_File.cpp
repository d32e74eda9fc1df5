// File commands through the real main window (offscreen): opening a 256 x 256
// PNG, a new 256 x 256 image and saving a changed one, each until the window
// has painted. Settings and data go to a temporary home.
#include "app/VXMain.h"
#include "bench/AppBenchMain.h"
#include "controls/XTabCtrl.h"
#include "dialogs/VXNew.h"
#include "document/VXClasses.h"
#include "document/VXUtils.h"
#include "document/VXVariables.h"
#include "platform/Bitmap.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString WritePicture(const QString &Name)
{
    TBitmap B(256, 256, pf24bit);
    for (int Y = 0; Y < 256; ++Y)
        for (int X = 0; X < 256; ++X)
            B.SetPixel(X, Y, RGB(X, Y, (X * Y) & 0xFF));
    const QString Path = BenchHome + '/' + Name;
    SaveImageFile(B, Path);
    return Path;
}

// Closes every tab (nothing is changed, so nothing asks).
void CloseAll(TMainForm &Form)
{
    Form.Action("CloseAllAction1")->trigger();
    QApplication::processEvents();
}

void BM_Open256Png(benchmark::State &State)
{
    const QString Path = WritePicture("open.png");
    auto Form = MakeWindow();
    for (auto _ : State) {
        Form->FilesDropped({Path});    // the open command's steps after its dialog
        QApplication::processEvents(); // paints the tab, grid view and preview
        State.PauseTiming();
        CloseAll(*Form);
        State.ResumeTiming();
    }
}
BENCHMARK(BM_Open256Png)->Unit(benchmark::kMillisecond);

// The whole command: the dialog is made, shown and answered with OK.
void BM_New256(benchmark::State &State)
{
    auto Form = MakeWindow();
    for (auto _ : State) {
        QTimer::singleShot(0, [] {
            if (auto *F = qobject_cast<TNewForm *>(QApplication::activeModalWidget())) {
                F->RadioButton[6]->setChecked(true); // 256x256
                F->Button1->click();
            }
        });
        Form->Action("NewAction1")->trigger();
        QApplication::processEvents();
        State.PauseTiming();
        CloseAll(*Form);
        State.ResumeTiming();
    }
}
BENCHMARK(BM_New256)->Unit(benchmark::kMillisecond);

// From OK on: the document, its tab and the painting.
void BM_New256AfterDialog(benchmark::State &State)
{
    auto Form = MakeWindow();
    for (auto _ : State) {
        Form->AddDocument(NewUntitledName(Form->Documents().Names()),
                          std::make_unique<TImageData>(256, 256, pf24bit));
        QApplication::processEvents();
        State.PauseTiming();
        CloseAll(*Form);
        State.ResumeTiming();
    }
}
BENCHMARK(BM_New256AfterDialog)->Unit(benchmark::kMillisecond);

// Includes the sync to disk of the safe save.
void BM_Save256Png(benchmark::State &State)
{
    const QString Path = WritePicture("save.png");
    auto Form = MakeWindow();
    Form->FilesDropped({Path});
    TImageData *D = Form->CurrentImage;
    int N = 0;
    for (auto _ : State) {
        State.PauseTiming();
        D->OrgBmp->SetPixel(N % 256, 0, RGB(N & 0xFF, 0, 0));
        ++N;
        D->HasChanged = true;
        Form->UpdateControls(); // the save command is offered for a changed picture only
        State.ResumeTiming();
        Form->Action("SaveAction1")->trigger();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_Save256Png)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunAppBenchmarks(argc, argv);
}
