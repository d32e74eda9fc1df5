// The Picture menu: turns, mirrors, shifts, free rotation, change size and change colours.
#include "app/VXMain.h"
#include "app/VXSelection.h"

#include "controls/PaintTable.h"
#include "dialogs/VXChangeColors.h"
#include "dialogs/VXChangeSize.h"
#include "dialogs/VXRotateFree.h"
#include "document/VXClasses.h"
#include "raster/VXGraphics.h"
#include "raster/VXTransform.h"

#include <QComboBox>

void TMainForm::ConnectPictureCommands()
{
    Connect(RotateLeftAction1, &TMainForm::RotateLeftAction1Execute);
    Connect(RotateRightAction1, &TMainForm::RotateRightAction1Execute);
    Connect(RotateFreeAction1, &TMainForm::RotateFreeAction1Execute);
    Connect(MirrorVertAction1, &TMainForm::MirrorVertAction1Execute);
    Connect(MirrorHorzAction1, &TMainForm::MirrorHorzAction1Execute);
    Connect(MoveLeftAction1, &TMainForm::MoveLeftAction1Execute);
    Connect(MoveRightAction1, &TMainForm::MoveRightAction1Execute);
    Connect(MoveTopAction1, &TMainForm::MoveTopAction1Execute);
    Connect(MoveBottomAction1, &TMainForm::MoveBottomAction1Execute);
    Connect(ChangeSizeAction1, &TMainForm::ChangeSizeAction1Execute);
    Connect(ChangeColorsAction1, &TMainForm::ChangeColorsAction1Execute);
}

// ---- Quarter turns, mirrors and shifts ----

// The selection's transforms need no undo step of their own: the composition
// records one when the selection first changes.
void TMainForm::TransformSelection(std::unique_ptr<TBitmap> (*Transform)(const TBitmap &))
{
    TImageData *D = CurrentImage;
    D->SelBmp = Transform(*D->SelBmp);
    const TRect V = PixelBox->Selection();
    PixelBox->SetSelection(
        {V.Left, V.Top, V.Left + D->SelBmp->Width() - 1, V.Top + D->SelBmp->Height() - 1});
    PixelBoxChangeSelection();
}

void TMainForm::MoveSelection(int DX, int DY)
{
    const TRect V = PixelBox->Selection();
    PixelBox->SetSelection({V.Left + DX, V.Top + DY, V.Right + DX, V.Bottom + DY});
    PixelBoxChangeSelection();
}

void TMainForm::TransformImage(std::unique_ptr<TBitmap> (*Transform)(const TBitmap &))
{
    DropSelection(true);
    EditImage([Transform](TBitmap &Work) {
        Work.Swap(*Transform(Work));
        return true;
    });
}

void TMainForm::TransformCommand(std::unique_ptr<TBitmap> (*Transform)(const TBitmap &))
{
    if (CurrentImage == nullptr) return;
    if (FSelection->FloatsUnderTool(CurrentImage))
        TransformSelection(Transform);
    else
        TransformImage(Transform);
}

void TMainForm::RotateLeftAction1Execute()
{
    TransformCommand([](const TBitmap &B) { return RotateQuarter(B, -1); });
}

void TMainForm::RotateRightAction1Execute()
{
    TransformCommand([](const TBitmap &B) { return RotateQuarter(B, 1); });
}

void TMainForm::MirrorVertAction1Execute()
{
    TransformCommand([](const TBitmap &B) { return MirrorImage(B, false, true); });
}

void TMainForm::MirrorHorzAction1Execute()
{
    TransformCommand([](const TBitmap &B) { return MirrorImage(B, true, false); });
}

// The shifts move a floating selection by a pixel and wrap the image around otherwise.
void TMainForm::MoveLeftAction1Execute()
{
    if (CurrentImage == nullptr) return;
    if (FSelection->FloatsUnderTool(CurrentImage))
        MoveSelection(-1, 0);
    else
        TransformImage([](const TBitmap &B) { return ShiftImage(B, -1, true); });
}

void TMainForm::MoveRightAction1Execute()
{
    if (CurrentImage == nullptr) return;
    if (FSelection->FloatsUnderTool(CurrentImage))
        MoveSelection(1, 0);
    else
        TransformImage([](const TBitmap &B) { return ShiftImage(B, 1, true); });
}

void TMainForm::MoveTopAction1Execute()
{
    if (CurrentImage == nullptr) return;
    if (FSelection->FloatsUnderTool(CurrentImage))
        MoveSelection(0, -1);
    else
        TransformImage([](const TBitmap &B) { return ShiftImage(B, -1, false); });
}

void TMainForm::MoveBottomAction1Execute()
{
    if (CurrentImage == nullptr) return;
    if (FSelection->FloatsUnderTool(CurrentImage))
        MoveSelection(0, 1);
    else
        TransformImage([](const TBitmap &B) { return ShiftImage(B, 1, false); });
}

// ---- The dialogs ----

void TMainForm::RotateFreeAction1Execute()
{
    TImageData *D = CurrentImage;
    if (D == nullptr) return;
    DropSelection(true);
    auto Dialog = std::make_unique<TRotateFreeForm>(this);
    CopyBitmap(*Dialog->Bitmap, *D->OrgBmp);
    if (Dialog->exec() != QDialog::Accepted || Dialog->RotatedBitmap == nullptr) return;
    EditImage([&Dialog](TBitmap &Work) {
        Work.Assign(*Dialog->RotatedBitmap);
        return true;
    });
}

void TMainForm::ChangeSizeAction1Execute()
{
    TImageData *D = CurrentImage;
    if (D == nullptr) return;
    DropSelection(true);
    auto Dialog = std::make_unique<TChangeSizeForm>(this);
    Dialog->W = D->OrgBmp->Width();
    Dialog->H = D->OrgBmp->Height();
    if (Dialog->exec() != QDialog::Accepted) return;
    if (Dialog->W == D->OrgBmp->Width() && Dialog->H == D->OrgBmp->Height()) return;
    SyncImageData(true);
    EditImage([this, &Dialog](TBitmap &Work) {
        ResizeCanvas(Work, Dialog->W, Dialog->H, BackColorTable->Color(),
                     Dialog->ComboBox1->currentIndex());
        return true;
    });
    SyncImageData(false);
    UpdateControls();
}

void TMainForm::ChangeColorsAction1Execute()
{
    TImageData *D = CurrentImage;
    if (D == nullptr) return;
    DropSelection(true);
    auto Dialog = std::make_unique<TChangeColorsForm>(this);
    Dialog->PF = D->OrgBmp->PixelFormat();
    if (Dialog->exec() != QDialog::Accepted || Dialog->PF == D->OrgBmp->PixelFormat()) return;
    SyncImageData(true);
    EditImage([&Dialog](TBitmap &Work) {
        Work.SetPixelFormat(Dialog->PF);
        return true;
    });
    SyncImageData(false);
    UpdateControls();
}
