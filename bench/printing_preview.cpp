// The printed page of a 256 x 256 image: building its document for an A4
// PDF printer at 600 dots per inch, and repainting the preview's page at
// 100 % and at 1500 % (the visible part, over the image and the header).
#include "controls/PaintTable.h"
#include "platform/Bitmap.h"
#include "printing/ImagePage.h"
#include "printing/PreviewDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

struct TImage
{
    TBitmap Bmp{256, 256, pf24bit};
    TImage()
    {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                Bmp.SetPixel(x, y, RGB(x, y, (x * y) & 0xFF));
    }
};

void BM_BuildImagePage(benchmark::State &State)
{
    TImage Img;
    auto Printer = TPreviewDialog::CreatePdfPrinter();
    TDocument Doc;
    for (auto _ : State) {
        Doc.InitDoc(*Printer);
        BuildImagePage(Doc, "Vexlo 1.0", "/home/user/icons/picture.png", Img.Bmp);
    }
}
BENCHMARK(BM_BuildImagePage)->Unit(benchmark::kMicrosecond);

struct TPreview
{
    TImage Img;
    TPreviewDialog Dialog;
    std::unique_ptr<TPreviewForm> Form;
    explicit TPreview(int Zoom)
    {
        QObject::connect(&Dialog, &TPreviewDialog::OnChange, [this](QObject *) {
            Dialog.Document().InitDoc(Dialog.Printer());
            BuildImagePage(Dialog.Document(), "Vexlo 1.0", "picture.png", Img.Bmp);
        });
        Form = std::make_unique<TPreviewForm>(nullptr, &Dialog);
        Form->resize(1280, 1024);
        Form->show();
        Form->ComboBox1->lineEdit()->setText(QString::number(Zoom));
        Form->ComboBox1Change();
        // The image's top-left corner near the middle of the view.
        const long double S = Zoom / 100.0L / Form->Ratio();
        Form->ScrollBox1->horizontalScrollBar()->setValue(int(480 * S) - 300);
        Form->ScrollBox1->verticalScrollBar()->setValue(int(800 * S) - 300);
        QApplication::processEvents();
    }
};

void BM_RepaintPage(benchmark::State &State)
{
    TPreview P(int(State.range(0)));
    for (auto _ : State)
        P.Form->PaintBox1->repaint();
}
BENCHMARK(BM_RepaintPage)->Arg(100)->Arg(1500)->Unit(benchmark::kMillisecond);

// The painting alone, without the window system's flush.
void BM_RenderVisiblePage(benchmark::State &State)
{
    TPreview P(int(State.range(0)));
    QWidget *View = P.Form->ScrollBox1->viewport();
    const QRect R(P.Form->PaintBox1->mapFrom(View, QPoint(0, 0)), View->size());
    QImage Img(R.size(), QImage::Format_RGB32);
    for (auto _ : State)
        P.Form->PaintBox1->render(&Img, QPoint(), QRegion(R), QWidget::DrawChildren);
}
BENCHMARK(BM_RenderVisiblePage)->Arg(100)->Arg(1500)->Unit(benchmark::kMillisecond);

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
