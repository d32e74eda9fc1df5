// The colour panel: swatches, palette, hue and shade strips, opacity, and the
// one-to-one preview.
#include "app/VXMain.h"

#include "controls/PaintTable.h"
#include "document/VXClasses.h"

void TMainForm::ConnectColorPanel()
{
    PreviewTable->OnPaint = [this](TObject *) { PreviewTablePaint(); };
}

void TMainForm::PreviewTablePaint()
{
    TCanvas *C = PreviewTable->Canvas();
    if (C == nullptr) return;
    if (CurrentImage == nullptr) {
        C->Brush.Color = clBtnFace;
        C->FillRect(TRect{0, 0, PreviewTable->width(), PreviewTable->height()});
        return;
    }
    C->Draw(0, 0, *CurrentImage->OutBmp);
}

// The upper-left half shows the swatch's own colour, the lower-right half its
// panel's (the gradient colour).
void TMainForm::ColorTablePaint(TObject *Sender)
{
    auto *Table = static_cast<TPaintTable *>(Sender);
    auto *Panel = static_cast<TCustomControl *>(Table->parentWidget());
    TCanvas *C = Table->Canvas();
    if (C == nullptr) return;
    C->Brush.Color = Table->Color();
    C->Pen.Color = Table->Color();
    C->Polygon({{0, 0}, {15, 0}, {0, 15}});
    C->Brush.Color = Panel->Color();
    C->Pen.Color = Panel->Color();
    C->Polygon({{15, 0}, {15, 15}, {0, 15}});
}
