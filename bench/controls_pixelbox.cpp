// Repaint speed of the pixel view: the visible part of a 256 x 256 image at
// cell size 50 with grid in a 1920 x 1080 viewport, and a partial update of
// an 11 x 11 block of cells, with a cell painter like the main window's.
#include "controls/PixelBox.h"
#include "platform/Bitmap.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct TView
{
    QScrollArea Area;
    TPixelBox *Box = new TPixelBox;
    TBitmap Image{256, 256, pf24bit};

    TView()
    {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                Image.SetPixel(x, y, RGB(x, y, (x * y) & 0xFF));
        Box->SetPixelCount({256, 256});
        Box->SetPixelSize(50);
        Box->SetPixelGrid(true);
        Box->SetCanSelect(true);
        QObject::connect(Box, &TPixelBox::OnDrawPixel,
                         [this](TObject *, TRect R, int Col, int Row) {
                             TCanvas &C = *Box->Canvas();
                             C.Brush.Color = Image.GetPixel(Col, Row);
                             C.FillRect(R);
                         });
        Area.setFrameShape(QFrame::NoFrame);
        Area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Area.resize(1920, 1080);
        Area.setWidget(Box);
        Area.show();
        Area.horizontalScrollBar()->setValue(4000);
        Area.verticalScrollBar()->setValue(5000);
        QApplication::processEvents();
    }
};

void BM_FullVisibleRepaint(benchmark::State &State)
{
    TView V;
    for (auto _ : State)
        V.Box->repaint();
}
BENCHMARK(BM_FullVisibleRepaint)->Unit(benchmark::kMillisecond);

void BM_Update11x11(benchmark::State &State)
{
    TView V;
    // Cells in view: columns from 4000 / 51, rows from 5000 / 51.
    const int c = 4000 / 51 + 5, r = 5000 / 51 + 5;
    for (auto _ : State)
        V.Box->Update(c, r, c + 10, r + 10, true);
}
BENCHMARK(BM_Update11x11)->Unit(benchmark::kMicrosecond);

// The painting alone, without the window system's flush: the same regions
// rendered into an image.
void BM_RenderVisible(benchmark::State &State)
{
    TView V;
    const QRect R(4000, 5000, 1920, 1080);
    QImage Img(R.size(), QImage::Format_RGB32);
    for (auto _ : State)
        V.Box->render(&Img, QPoint(), QRegion(R), QWidget::DrawChildren);
}
BENCHMARK(BM_RenderVisible)->Unit(benchmark::kMillisecond);

void BM_Render11x11(benchmark::State &State)
{
    TView V;
    const int c = 4000 / 51 + 5, r = 5000 / 51 + 5;
    const QRect R(QPoint(c * 51, r * 51), QPoint(c * 51 + 560, r * 51 + 560));
    QImage Img(R.size(), QImage::Format_RGB32);
    for (auto _ : State)
        V.Box->render(&Img, QPoint(), QRegion(R), QWidget::DrawChildren);
}
BENCHMARK(BM_Render11x11)->Unit(benchmark::kMicrosecond);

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
