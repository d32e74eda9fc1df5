// The drawing tools as a person feels them: on a 256 x 256 image at cell size
// 50 in a 1920 x 1080 window, one mouse move of a pencil or brush drag, of a
// smooth ellipse drag with a gradient, a press of the fill tool over the whole
// image, and the release that ends a stroke - each from the event to the
// changed cells painted on the grid view and the preview.
#include "app/VXMain.h"
#include "bench/AppBenchMain.h"
#include "controls/PaintTable.h"
#include "controls/SelCtrls.h"
#include "document/VXClasses.h"
#include "document/VXRecovery.h"
#include "document/VXVariables.h"
#include "platform/BitmapAlpha.h"
#include "raster/VXGraphics.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolButton>
#include <atomic>
#include <benchmark/benchmark.h>
#include <memory>
#include <thread>

namespace {

struct TDrawing
{
    std::unique_ptr<TMainForm> Form;
    TImageData *Image = nullptr;

    // Picture: 24-bit white, or 32-bit white, opaque or fully transparent.
    enum TPicture
    {
        Plain,
        Opaque32,
        Transparent32
    };
    explicit TDrawing(int Tool, TPicture Picture = Plain)
    {
        PixelSize = 50;
        Form = std::make_unique<TMainForm>();
        Form->resize(1920, 1080);
        Form->show();
        auto Data = std::make_unique<TImageData>(256, 256, Picture == Plain ? pf24bit : pf32bit);
        if (Picture == Transparent32)
            SetAlphaPlane(*Data->OrgBmp, std::vector<uint8_t>(256 * 256, 0));
        Image = Form->AddDocument("Bild1", std::move(Data));
        Form->Part<QToolButton>(QStringLiteral("ToolSB%1").arg(Tool + 1))->click();
        QApplication::processEvents();
    }

    QPoint CellPoint(int Col, int Row) const
    {
        const TRect R = Form->Part<TPixelBox>("PixelBox")->PixelToRect(Col, Row);
        return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }
    void Send(QEvent::Type Type, int Col, int Row, Qt::MouseButtons Held)
    {
        const QPoint P = CellPoint(Col, Row);
        QMouseEvent E(Type, QPointF(P), QPointF(Form->Part<TPixelBox>("PixelBox")->mapToGlobal(P)),
                      Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Held,
                      Qt::NoModifier);
        QApplication::sendEvent(Form->Part<TPixelBox>("PixelBox"), &E);
    }
    void Press(int Col, int Row) { Send(QEvent::MouseButtonPress, Col, Row, Qt::LeftButton); }
    void Move(int Col, int Row) { Send(QEvent::MouseMove, Col, Row, Qt::LeftButton); }
    void Release(int Col, int Row) { Send(QEvent::MouseButtonRelease, Col, Row, Qt::NoButton); }
    // Keeps the undo list from growing over thousands of presses.
    void ForgetUndo()
    {
        Image->UndoList.clear();
        Image->UndoItem = 0;
    }
};

// A drag around a ring of visible cells, a new colour each lap, so every move
// really changes the cells of its segment.
void MoveAround(benchmark::State &State, int Tool, TDrawing::TPicture Picture = TDrawing::Plain)
{
    TDrawing T(Tool, Picture);
    std::vector<QPoint> Ring;
    for (int i = 0; i < 24; ++i)
        Ring.push_back({3 + i, 3 + (i * 7) % 14});
    T.Press(Ring[0].x(), Ring[0].y());
    size_t i = 0;
    int Lap = 0;
    for (auto _ : State) {
        if (++i == Ring.size()) {
            i = 0;
            T.Form->Part<TPaintTable>("ForeColorTable")->SetColor(++Lap % 2 ? clRed : clBlue);
        }
        T.Move(Ring[i].x(), Ring[i].y());
    }
    T.Release(Ring[i].x(), Ring[i].y());
}

void BM_PencilMove(benchmark::State &State)
{
    MoveAround(State, toolPencil);
}
BENCHMARK(BM_PencilMove)->Unit(benchmark::kMillisecond);

// A 32-bit picture, opaque and fully transparent: painting over transparency
// also draws on the black and white probes that tell what the stroke covers.
void BM_PencilMove32(benchmark::State &State)
{
    MoveAround(State, toolPencil, State.range(0) ? TDrawing::Transparent32 : TDrawing::Opaque32);
}
BENCHMARK(BM_PencilMove32)->Arg(0)->Arg(1)->ArgName("transparent")->Unit(benchmark::kMillisecond);

// The same while recovery copies of ten changed 256 x 256 documents are
// written over and over beside it, as autosave does off the paint path: the
// move should take its usual time.
void BM_PencilMoveDuringRecoveryWrites(benchmark::State &State)
{
    QTemporaryDir Dir;
    TRecoveryStore Store(Dir.path());
    if (!Store.Open().isEmpty()) return State.SkipWithError("no recovery folder");
    std::vector<TRecoveryCopy> Copies(10);
    std::vector<std::pair<int, const TRecoveryCopy *>> Batch;
    const TImageData Image(256, 256, pf32bit);
    for (TRecoveryCopy &Copy : Copies) {
        Copy.AssignPages({Image.OrgBmp.get()});
        Batch.emplace_back(Store.NewDocument(), &Copy);
    }
    std::atomic<bool> Stop = false;
    std::atomic<int> Rounds = 0;
    std::thread Writer([&] {
        while (!Stop) {
            Store.WriteAll(Batch);
            ++Rounds;
        }
    });
    MoveAround(State, toolPencil);
    Stop = true;
    Writer.join();
    State.counters["recovery_rounds"] = double(Rounds.load());
}
BENCHMARK(BM_PencilMoveDuringRecoveryWrites)->Unit(benchmark::kMillisecond);

void BM_BrushMove(benchmark::State &State)
{
    MoveAround(State, toolBrush);
}
BENCHMARK(BM_BrushMove)->Unit(benchmark::kMillisecond);

// A smooth ellipse with a radial gradient, redrawn from the press point to
// alternating corners about 30 x 18 cells away.
void BM_SmoothGradientEllipseMove(benchmark::State &State)
{
    TDrawing T(toolEllipse);
    T.Form->Part<QToolButton>("SmoothSpeed")->setChecked(true);
    T.Form->Part<TSelStyle>("GradientStyle")->SetCol(2);
    T.Form->Part<TSelStyle>("GradientStyle")->SetRow(1);
    T.Press(1, 1);
    bool Far = false;
    for (auto _ : State) {
        Far = !Far;
        T.Move(Far ? 31 : 28, Far ? 18 : 16);
    }
    T.Release(31, 18);
}
BENCHMARK(BM_SmoothGradientEllipseMove)->Unit(benchmark::kMillisecond);

// The fill tool pressed on a one-colour image: the region is the whole image.
void BM_FillPress(benchmark::State &State)
{
    TDrawing T(toolFill, TDrawing::TPicture(State.range(0)));
    int n = 0;
    for (auto _ : State) {
        T.Form->Part<TPaintTable>("ForeColorTable")->SetColor(++n % 2 ? clRed : clBlue);
        T.Press(5, 5);
        State.PauseTiming();
        T.Release(5, 5);
        T.ForgetUndo();
        State.ResumeTiming();
    }
}
// Argument: 0 a 24-bit picture, 1 a 32-bit opaque one, 2 a 32-bit transparent one.
BENCHMARK(BM_FillPress)->Arg(0)->Arg(1)->Arg(2)->ArgName("picture")->Unit(benchmark::kMillisecond);

// The release of a pencil stroke: commit, full repaint of the visible cells
// and the preview, and the command update.
void BM_StrokeRelease(benchmark::State &State)
{
    TDrawing T(toolPencil);
    int n = 0;
    for (auto _ : State) {
        State.PauseTiming();
        T.Form->Part<TPaintTable>("ForeColorTable")->SetColor(++n % 2 ? clRed : clBlue);
        T.Press(4, 4);
        T.Move(9, 6);
        T.ForgetUndo();
        State.ResumeTiming();
        T.Release(9, 6);
    }
}
BENCHMARK(BM_StrokeRelease)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunAppBenchmarks(argc, argv);
}
