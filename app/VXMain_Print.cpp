// Printing the current image: one page built for the preview's printer.
#include "app/VXMain.h"

#include "document/VXClasses.h"
#include "platform/BitmapAlpha.h"
#include "printing/ImagePage.h"
#include "printing/ImagePageBar.h"
#include "printing/PreviewDialog.h"

#include <memory>

void TMainForm::ConnectPrintCommands()
{
    Connect(PrintAction1, &TMainForm::PrintAction1Execute);
}

void TMainForm::PrintAction1Execute()
{
    if (CurrentImage == nullptr) return;
    // A floating selection is part of the printed image.
    DropSelection(true);
    auto Dialog = std::make_unique<TPreviewDialog>();
    PreviewDialog1 = Dialog.get();
    connect(Dialog.get(), &TPreviewDialog::OnChange, this, &TMainForm::PreviewDialog1Change);
    connect(Dialog.get(), &TPreviewDialog::OnCreatePageBar, this,
            [this](QWidget *Parent, QWidget *&Bar) {
                auto *PageBar = new TImagePageBar(Parent, PrintOptions);
                if (auto *Form = qobject_cast<TPreviewForm *>(Parent))
                    connect(PageBar, &TImagePageBar::OnChange, Form, &TPreviewForm::RebuildPages);
                Bar = PageBar;
            });
    Dialog->Execute(this);
    PreviewDialog1 = nullptr;
    Dialog.reset();
    PrintBmp.reset();
}

void TMainForm::PreviewDialog1Change(QObject *)
{
    if (PreviewDialog1 == nullptr || CurrentImage == nullptr) return;
    TDocument &Doc = PreviewDialog1->Document();
    Doc.InitDoc(PreviewDialog1->Printer());
    // Paper is white: the picture goes over it, with no hidden colours.
    // The page keeps the bitmap: it lives until the preview closes.
    const TBitmap &Org = *CurrentImage->OrgBmp;
    PrintBmp = HasTransparency(Org) ? OverColor(Org, clWhite) : nullptr;
    BuildImagePage(Doc, ProgramTitle, CurrentImage->Filename, PrintBmp ? *PrintBmp : Org,
                   PrintOptions);
}
