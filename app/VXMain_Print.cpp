// Printing the current image: one page built for the preview's printer.
#include "app/VXMain.h"

#include "document/VXClasses.h"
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
    Dialog->OnChange = [this](QObject *Sender) { PreviewDialog1Change(Sender); };
    Dialog->OnCreatePageBar = [this](QWidget *Parent, std::function<void()> Rebuild) {
        auto *Bar = new TImagePageBar(Parent, PrintOptions);
        Bar->OnChange = std::move(Rebuild);
        return Bar;
    };
    Dialog->Execute(this);
    PreviewDialog1 = nullptr;
}

void TMainForm::PreviewDialog1Change(QObject *)
{
    if (PreviewDialog1 == nullptr || CurrentImage == nullptr) return;
    TDocument &Doc = PreviewDialog1->Document();
    Doc.InitDoc(PreviewDialog1->Printer());
    BuildImagePage(Doc, windowTitle(), CurrentImage->Filename, *CurrentImage->OrgBmp, PrintOptions);
}
