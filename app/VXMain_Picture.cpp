// The Picture menu: turns, mirrors, shifts, free rotation, change size and change colours.
#include "app/VXMain.h"
#include "app/VXSelection.h"

#include "controls/PaintTable.h"
#include "controls/UpDownEdit.h"
#include "dialogs/VXChangeColors.h"
#include "dialogs/VXChangeSize.h"
#include "dialogs/VXRotateFree.h"
#include "document/VXClasses.h"
#include "platform/BitmapAlpha.h"
#include "raster/VXGraphics.h"
#include "raster/VXTransform.h"

#include <QCheckBox>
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

// ---- Alpha ----

namespace {

// Routine's move of Src with alpha going with each pixel (MoveWithAlpha);
// with Clear, what the move uncovers becomes transparent (the back colour is
// the transparent colour). Routine fills uncovered pixels with a colour
// whose blue is 255 when ForAlpha is set.
std::unique_ptr<TBitmap> MoveKeepingAlpha(const TBitmap &Src, const TMoveRoutine &Routine,
                                          bool Blends, bool Clear)
{
    // MoveWithAlpha runs Routine on the colours and carries each pixel's alpha along. The code
    // below only changes that result when Clear is set, the result exists and the source is
    // 32-bit; in every other case the result is returned as it is.
    std::unique_ptr<TBitmap> Result = MoveWithAlpha(Src, Routine, Blends);
    if (!Clear || !Result || Src.PixelFormat() != pf32bit) return Result;
    // An opaque black picture moved the same way shows what was uncovered.
    TBitmap Black;
    // Black is a copy of Src of the same size and format, turned opaque black. Moving it the same
    // way gives a mask of the area the move uncovered.
    Black.Assign(Src);
    for (int Y = 0; Y < Black.Height(); ++Y) {
        uint8_t *P = Black.ScanLine(Y);
        for (int X = 0; X < Black.Width(); ++X, P += 4)
            P[0] = P[1] = P[2] = 0, P[3] = 255;
    }
    // Passing true as ForAlpha makes the routine fill uncovered pixels with its alpha colour. So
    // in the mask the first byte is 0 where picture pixels landed, 255 where nothing did, and in
    // between along blended edges.
    const std::unique_ptr<TBitmap> Uncovered = Routine(Black, true);
    // A mask whose size or format differs from the result cannot be laid over it pixel by pixel.
    // In that case the moved picture comes back without clearing.
    if (!Uncovered || Uncovered->Width() != Result->Width() ||
        Uncovered->Height() != Result->Height() || Uncovered->PixelFormat() != pf32bit)
        return Result;
    // Each alpha is scaled by (255 - mask) / 255 and rounded. With alpha 200: mask 0 keeps 200,
    // mask 255 gives 0, and mask 128 gives (200 * 127 + 127) / 255 = 100.
    for (int Y = 0; Y < Result->Height(); ++Y) {
        uint8_t *P = Result->ScanLine(Y);
        const uint8_t *U = Uncovered->ScanLine(Y);
        for (int X = 0; X < Result->Width(); ++X, P += 4, U += 4)
            P[3] = uint8_t((P[3] * (255 - U[0]) + 127) / 255);
    }
    return Result;
}

} // namespace

// ---- Quarter turns, mirrors and shifts ----

// The selection's transforms need no undo step of their own: the composition
// records one when the selection first changes.
void TMainForm::TransformSelection(std::unique_ptr<TBitmap> (*Transform)(const TBitmap &))
{
    // The callers first check that a selection floats under the tool, so D and D->SelBmp are set
    // here. Transform ignores the ForAlpha flag.
    TImageData *D = CurrentImage;
    D->SelBmp =
        MoveWithAlpha(*D->SelBmp, [Transform](const TBitmap &B, bool) { return Transform(B); });
    // The rectangle keeps its top-left corner and takes the new bitmap's size, with Right and
    // Bottom inclusive. A 10 by 4 selection at (5, 5), turned a quarter, becomes 4 by 10: {5, 5,
    // 8, 14}.
    const TRect V = PixelBox->Selection();
    PixelBox->SetSelection(
        {V.Left, V.Top, V.Left + D->SelBmp->Width() - 1, V.Top + D->SelBmp->Height() - 1});
    PixelBoxChangeSelection();
}

void TMainForm::MoveSelection(int DX, int DY)
{
    // All four edges move by the same amount, so the selection keeps its size.
    const TRect V = PixelBox->Selection();
    PixelBox->SetSelection({V.Left + DX, V.Top + DY, V.Right + DX, V.Bottom + DY});
    PixelBoxChangeSelection();
}

void TMainForm::TransformImage(std::unique_ptr<TBitmap> (*Transform)(const TBitmap &))
{
    // Any floating selection is put down first, so the whole picture, selection included, is
    // transformed as one.
    DropSelection(true);
    // Work is swapped with the transformed copy. The lambda returns true so that EditImage takes
    // the change.
    EditImage([this, Transform](TBitmap &Work) {
        Work.Swap(
            *MoveWithAlpha(Work, [Transform](const TBitmap &B, bool) { return Transform(B); }));
        CurrentImage->KeepWorkAlpha();
        return true;
    });
}

void TMainForm::TransformCommand(std::unique_ptr<TBitmap> (*Transform)(const TBitmap &))
{
    if (CurrentImage == nullptr) return;
    // A selection floating under the tool is transformed alone; otherwise the whole picture is.
    if (FSelection->FloatsUnderTool(CurrentImage))
        TransformSelection(Transform);
    else
        TransformImage(Transform);
}

void TMainForm::RotateLeftAction1Execute()
{
    // RotateQuarter takes -1 for a quarter turn to the left and 1 for one to the right.
    TransformCommand([](const TBitmap &B) { return RotateQuarter(B, -1); });
}

void TMainForm::RotateRightAction1Execute()
{
    TransformCommand([](const TBitmap &B) { return RotateQuarter(B, 1); });
}

void TMainForm::MirrorVertAction1Execute()
{
    // MirrorImage's second and third arguments choose the mirror axes. The vertical mirror passes
    // false, true and the horizontal one true, false.
    TransformCommand([](const TBitmap &B) { return MirrorImage(B, false, true); });
}

void TMainForm::MirrorHorzAction1Execute()
{
    TransformCommand([](const TBitmap &B) { return MirrorImage(B, true, false); });
}

// The shifts move a floating selection by a pixel and wrap the image around otherwise.
void TMainForm::MoveLeftAction1Execute()
{
    // ShiftImage's third argument is true for a horizontal shift and false for a vertical one; the
    // sign of the second gives the direction.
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
    // Cancelling, or a dialog that produced no rotated bitmap, leaves the picture untouched.
    if (Dialog->exec() != QDialog::Accepted || Dialog->RotatedBitmap == nullptr) return;
    // The dialog turned the colours; alpha goes the same way.
    const long double Angle = Dialog->UpDownEdit1->Value();
    const bool Smooth = Dialog->CheckBox1->isChecked();
    EditImage([&](TBitmap &Work) {
        // Pictures below 32 bits have no alpha to keep, so the dialog's own result is taken as it
        // is.
        if (Work.PixelFormat() != pf32bit) {
            Work.Assign(*Dialog->RotatedBitmap);
            return true;
        }
        // The turn is done again around the middle so alpha can follow it. For a 7 by 5 picture
        // the centre is (3, 2) by integer division. Smoothing also makes MoveWithAlpha blend.
        auto Turn = [&](const TBitmap &B, bool) {
            const int CX = B.Width() / 2, CY = B.Height() / 2;
            return Smooth ? RotateAngleSmooth(B, CX, CY, Angle) : RotateAngle(B, CX, CY, Angle);
        };
        // With a transparent back colour, corners the rotation uncovers become transparent.
        Work.Swap(*MoveKeepingAlpha(Work, Turn, Smooth, EditorState.BackTransparent));
        D->KeepWorkAlpha();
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
    // An unchanged size does nothing, not even an undo step.
    if (Dialog->W == D->OrgBmp->Width() && Dialog->H == D->OrgBmp->Height()) return;
    // SyncImageData(true) before the edit is matched by SyncImageData(false) after it.
    SyncImageData(true);
    const TColor Back = BackColorTable->Color();
    const int W = Dialog->W, H = Dialog->H, Anchor = Dialog->ComboBox1->currentIndex();
    EditImage([&](TBitmap &Work) {
        auto Resize = [&](const TBitmap &B, bool ForAlpha) {
            auto Result = std::make_unique<TBitmap>();
            Result->Assign(B);
            // The alpha pass fills new canvas with white, whose blue is 255, so MoveKeepingAlpha
            // sees it as uncovered. The colour pass fills it with the back colour, placed by the
            // anchor index from the combo box.
            ResizeCanvas(*Result, W, H, ForAlpha ? clWhite : Back, Anchor);
            return Result;
        };
        Work.Swap(*MoveKeepingAlpha(Work, Resize, false, EditorState.BackTransparent));
        D->KeepWorkAlpha();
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
    // Choosing the format the picture already has changes nothing.
    if (Dialog->exec() != QDialog::Accepted || Dialog->PF == D->OrgBmp->PixelFormat()) return;
    SyncImageData(true);
    EditImage([&Dialog](TBitmap &Work) {
        // Fewer bits have no alpha: the picture goes over white. More bits
        // start opaque.
        if (Dialog->PF != pf32bit && HasTransparency(Work)) Work.Swap(*OverColor(Work, clWhite));
        Work.SetPixelFormat(Dialog->PF);
        // Every target format ends fully opaque. A transparent picture going below 32 bits is
        // first laid over white, so its hidden colours do not show.
        MakeOpaque(Work);
        return true;
    });
    SyncImageData(false);
    UpdateControls();
}
