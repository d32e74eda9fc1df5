// The effect parameter dialog on a 256 x 256 image: one track-bar change (the
// spin edit set, the effect computed, the preview repainted) per effect, and
// opening the dialog until its first preview is painted.
#include "controls/PaintTable.h"
#include "controls/XTrackBar.h"
#include "dialogs/VXDefaultFilter.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <random>

namespace {

void Fill(TBitmap &B)
{
    std::mt19937 Gen(1);
    B.SetPixelFormat(pf24bit);
    B.SetSize(256, 256);
    for (int Y = 0; Y < 256; ++Y)
        for (int i = 0; i < B.BytesPerLine(); ++i)
            B.ScanLine(Y)[i] = uint8_t(Gen());
}

// Two positions of the effect's track bar to move between.
struct TMove
{
    int A, B;
};
constexpr TMove Moves[TDefaultFilterForm::FilterCount] = {{-30, -25}, {40, 45}, {3, 4},   {2, 3},
                                                          {5, 6},     {50, 51}, {90, 91}, {50, 51}};

void BM_TrackBarChange(benchmark::State &State)
{
    const int Index = int(State.range(0));
    TDefaultFilterForm F;
    Fill(*F.Bitmap);
    F.ShowPanel(Index);
    F.show();
    QApplication::processEvents();
    const TMove M = Moves[Index];
    bool Flip = false;
    for (auto _ : State) {
        Flip = !Flip;
        const int P = Flip ? M.A : M.B;
        if (Index == TDefaultFilterForm::fiColorize) {
            F.ColorizeRXTrackBar1->SetPosition(P);
            F.ColorizeRXTrackBar1Change();
        } else {
            const int Number = Index == TDefaultFilterForm::fiVignette ? 7 : Index + 1;
            F.XTrackBars[Number - 1]->SetPosition(P);
            F.XTrackBarChange(Number);
        }
        F.PaintTable1->repaint();
    }
}
BENCHMARK(BM_TrackBarChange)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_OpenVignetteDialog(benchmark::State &State)
{
    TBitmap Image;
    Fill(Image);
    for (auto _ : State) {
        TDefaultFilterForm F;
        F.Bitmap->Assign(Image);
        F.ShowPanel(TDefaultFilterForm::fiVignette);
        F.show();
        F.PaintTable1->repaint();
    }
}
BENCHMARK(BM_OpenVignetteDialog)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
