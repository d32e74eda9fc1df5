// Selection, clipboard and region commands.
#include "app/VXMain.h"

#include "controls/PaintTable.h"
#include "document/VXClasses.h"
#include "raster/VXGraphics.h"

void TMainForm::ConnectEditCommands()
{
}

// No undo step and no change mark here: the first composition of the
// selection recorded them.
void TMainForm::DropSelection(bool ClearViewSelection)
{
    TImageData *D = CurrentImage;
    if (D == nullptr || !D->HasSelected) return;
    CopyBitmap(*D->OrgBmp, *D->TmpBmp);
    D->OutBmp = D->OrgBmp.get();
    if (ClearViewSelection) PixelBox->SetSelection({-1, -1, -1, -1});
    PreviewTable->update();
    D->HasSelected = false;
    D->HasSelectionChanged = false;
}
