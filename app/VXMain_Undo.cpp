// Undo and redo over the document's snapshots, and the whole-image edit that
// every command runs through.
#include "app/VXMain.h"

#include "controls/PaintTable.h"
#include "document/VXClasses.h"

#include <QAction>

void TMainForm::ConnectUndoCommands()
{
    Connect(UndoAction1, &TMainForm::UndoAction1Execute);
    Connect(RedoAction1, &TMainForm::RedoAction1Execute);
}

void TMainForm::UndoAction1Execute()
{
    if (CurrentImage == nullptr) return;
    DropSelection(true);
    SyncImageData(true);
    UndoStep();
    SyncImageData(false);
    UpdateControls();
}

void TMainForm::RedoAction1Execute()
{
    if (CurrentImage == nullptr) return;
    DropSelection(true);
    SyncImageData(true);
    RedoStep();
    SyncImageData(false);
    UpdateControls();
}

// The document records the image on screen first when it is not yet in the
// list, so that redo can come back to it.
void TMainForm::UndoStep()
{
    if (CurrentImage->Undo()) ShowOrgBmpSize();
}

void TMainForm::RedoStep()
{
    if (CurrentImage->Redo()) ShowOrgBmpSize();
}

void TMainForm::EditImage(const std::function<bool(TBitmap &Work)> &Change)
{
    TImageData *D = CurrentImage;
    if (D == nullptr) return;
    D->BeginEdit();
    if (Change(*D->TmpBmp))
        D->CommitEdit();
    else
        D->CancelEdit();
    ShowOrgBmpSize();
    UpdateControls();
}

void TMainForm::ShowOrgBmpSize()
{
    const TBitmap &Org = *CurrentImage->OrgBmp;
    PixelBox->SetPixelCount({Org.Width(), Org.Height()});
    PreviewTable->resize(Org.Width(), Org.Height());
    PixelBox->update();
    PreviewTable->update();
}
