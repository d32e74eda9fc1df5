// The colour panel: swatches, palette, hue and shade strips, opacity, and the
// one-to-one preview.
#include "app/VXMain.h"
#include "app/VXSelection.h"

#include "controls/BCWField.h"
#include "controls/Checkerboard.h"
#include "controls/PaintTable.h"
#include "controls/RGBField.h"
#include "controls/SelCtrls.h"
#include "controls/XTrackBar.h"
#include "document/VXClasses.h"
#include "framework/ResourceManager.h"
#include "framework/TextNumbers.h"
#include "platform/BitmapAlpha.h"
#include "platform/KeyState.h"
#include "raster/VXMath.h"

#include <QColorDialog>
#include <QMessageBox>
#include <QToolButton>
#include <memory>

void TMainForm::ConnectColorPanel()
{
    connect(PreviewTable, &TPaintTable::OnPaint, this, &TMainForm::PreviewTablePaint);
    for (TPaintTable *Table : {ForeColorTable, BackColorTable})
        connect(Table, &TPaintTable::OnMouseDown, this, &TMainForm::ColorTableMouseDown);
    connect(ColorField, &TSelColor::OnSelect, this, &TMainForm::ColorFieldSelect);
    connect(RGBField, &TRGBField::OnMouseDown, this, &TMainForm::RGBFieldMouseDown);
    connect(RGBField, &TRGBField::OnMouseMove, this, &TMainForm::RGBFieldMouseMove);
    connect(BCWField, &TBCWField::OnMouseDown, this, &TMainForm::BCWFieldMouseDown);
    connect(BCWField, &TBCWField::OnMouseMove, this, &TMainForm::BCWFieldMouseMove);
    connect(DefaultColorsSpeed, &QToolButton::clicked, this, [this] { DefaultColorsSpeedClick(); });
    connect(SwapColorsSpeed, &QToolButton::clicked, this, [this] { SwapColorsSpeedClick(); });
    connect(AlphaTrack, &TXTrackBar::OnChange, this, &TMainForm::AlphaTrackChange);
    // The transparent-colour cell paints a single 16×16 checkered cell; without a canvas it paints
    // nothing.
    connect(TransparentTable, &TPaintTable::OnPaint, this, [this] {
        if (TCanvas *C = TransparentTable->Canvas())
            DrawCheckeredCell(*C, TRect{0, 0, 16, 16}, 0, 0, clWhite, 0);
    });
    connect(TransparentTable, &TPaintTable::OnMouseDown, this,
            &TMainForm::TransparentTableMouseDown);
}

// With no document the preview is filled with the button face colour; otherwise the document's
// OutBmp is drawn at the origin.
void TMainForm::PreviewTablePaint()
{
    TCanvas *C = PreviewTable->Canvas();
    if (C == nullptr) return;
    if (CurrentImage == nullptr) {
        C->Brush.Color = clBtnFace;
        C->FillRect(TRect{0, 0, PreviewTable->width(), PreviewTable->height()});
        return;
    }
    DrawCheckered(*C, 0, 0, *CurrentImage->OutBmp);
}

// ---- Choosing colours ----

void TMainForm::TakeShadeColor(TMouseButton Button)
{
    // The middle button picks no colour.
    if (Button == mbMiddle) return;
    // The high bit of GetAsyncKeyState means Ctrl is down right now. With Ctrl the colour goes to
    // the panel, which is the lower-right gradient half in ColorTablePaint.
    const bool Ctrl = GetAsyncKeyState(VK_CONTROL) & 0x8000;
    // The colour comes from BCWField, so callers set that strip first, as ColorFieldSelect does at
    // its second step.
    const TColor Color = BCWField->BCWColor();
    TPaintTable *Table = Button == mbLeft ? ForeColorTable : BackColorTable;
    TCustomControl *Panel = Button == mbLeft ? ForeColorPanel : BackColorPanel;
    if (Ctrl)
        Panel->SetColor(Color);
    else
        Table->SetColor(Color);
    // Picking a colour ends the swatch's transparent state, so it shows colours again instead of
    // the checkerboard, even when only the panel changed.
    ClearTransparentColor(Table);
    Table->update();
}

void TMainForm::ColorFieldSelect(TObject *, TColor Color, TMouseButton Button)
{
    RGBField->SetRGBColor(Color);
    BCWField->SetBCWColor(Color);
    TakeShadeColor(Button);
}

// Mouse-down reuses the move handler, so a single click already picks a colour; that handler
// ignores X and Y and reads everything from RGBField.
void TMainForm::RGBFieldMouseDown(TObject *Sender, TMouseButton, TShiftState Shift, int X, int Y)
{
    RGBFieldMouseMove(Sender, Shift, X, Y);
}

// The shade strip takes the new hue and keeps its marker, so the shade
// follows the hue.
void TMainForm::RGBFieldMouseMove(TObject *, TShiftState, int, int)
{
    // Nothing happens while RGBField->mc is false; the button passed on is RGBField->mb, not the
    // one from this event.
    if (!RGBField->mc) return;
    // TakeShadeColor reads BCWField, so the strip must take the new hue before that call.
    BCWField->SetRGBColor(RGBField->RGBColor());
    TakeShadeColor(RGBField->mb);
}

void TMainForm::BCWFieldMouseDown(TObject *Sender, TMouseButton, TShiftState Shift, int X, int Y)
{
    BCWFieldMouseMove(Sender, Shift, X, Y);
}

// As with the hue strip, BCWField->mc gates the pick and BCWField->mb chooses foreground or
// background.
void TMainForm::BCWFieldMouseMove(TObject *, TShiftState, int, int)
{
    if (!BCWField->mc) return;
    TakeShadeColor(BCWField->mb);
}

// ---- Swatches ----

// The upper-left half shows the swatch's own colour, the lower-right half its
// panel's (the gradient colour).
void TMainForm::ColorTablePaint(TObject *Sender)
{
    // The casts are unchecked: the sender must be a TPaintTable whose parent widget is its colour
    // panel.
    auto *Table = static_cast<TPaintTable *>(Sender);
    auto *Panel = static_cast<TCustomControl *>(Table->parentWidget());
    TCanvas *C = Table->Canvas();
    if (C == nullptr) return;
    // A transparent swatch shows only the checkerboard and hides both colours.
    if (Table == ForeColorTable ? EditorState.ForeTransparent : EditorState.BackTransparent) {
        DrawCheckeredCell(*C, TRect{0, 0, 16, 16}, 0, 0, clWhite, 0);
        return;
    }
    C->Brush.Color = Table->Color();
    C->Pen.Color = Table->Color();
    C->Polygon({{0, 0}, {15, 0}, {0, 15}});
    C->Brush.Color = Panel->Color();
    C->Pen.Color = Panel->Color();
    C->Polygon({{15, 0}, {15, 15}, {0, 15}});
}

// Shift copies one half into the other, Ctrl swaps them, a plain click opens
// the colour dialog for the half under the mouse. The button does not matter.
void TMainForm::ColorTableMouseDown(TObject *Sender, TMouseButton, TShiftState Shift, int X, int Y)
{
    auto *Table = static_cast<TPaintTable *>(Sender);
    auto *Panel = static_cast<TCustomControl *>(Table->parentWidget());
    // W is clamped to 1 so that the division below cannot be by zero; H is not clamped.
    const int W = std::max(1, Table->width()), H = Table->height();
    // d is the y of the diagonal from (0,H) to (W,0) at column X. For W=H=16 and X=4, d = 16−64/16
    // = 12, so Y=13 lands in the gradient half and Y=12 in the swatch's own half.
    const int d = RoundHalfEven(H - static_cast<long double>(H) * X / W);
    const bool GradientHalf = Y > d;
    // Shift is tested first, so Shift+Ctrl copies rather than swaps. Shift comes from the event,
    // Ctrl from the live key state.
    if (Shift.Modifiers.testFlag(Qt::ShiftModifier)) {
        // A Shift-click on the gradient half copies the panel colour into the swatch; on the plain
        // half it copies the swatch colour into the panel.
        if (GradientHalf)
            Table->SetColor(Panel->Color());
        else
            Panel->SetColor(Table->Color());
        RGBField->SetRGBColor(Table->Color());
    } else if (GetAsyncKeyState(VK_CONTROL) & 0x8000) {
        const TColor Plain = Table->Color();
        Table->SetColor(Panel->Color());
        Panel->SetColor(Plain);
        RGBField->SetRGBColor(Table->Color());
    } else {
        TCustomControl *Half = GradientHalf ? static_cast<TCustomControl *>(Panel) : Table;
        // The colour is converted to RGB before its channels are split for the dialog.
        const TColor Old = ColorToRGB(Half->Color());
        auto Dialog = std::make_unique<QColorDialog>(
            QColor(GetRValue(Old), GetGValue(Old), GetBValue(Old)), this);
        Dialog->setObjectName("ColorDialog1");
        if (Dialog->exec() == QDialog::Accepted) {
            const QColor Q = Dialog->selectedColor();
            Half->SetColor(RGB(Q.red(), Q.green(), Q.blue()));
            // Transparency is cleared only on accept, and always on the swatch, even when the
            // gradient half was the one edited.
            ClearTransparentColor(Table);
        }
        // RGBField is synced even after a cancel, showing the unchanged colour.
        RGBField->SetRGBColor(Half->Color());
    }
    // In every branch, BCWField follows RGBField.
    BCWField->SetBCWColor(RGBField->RGBColor());
    // Only this swatch is repainted.
    Table->update();
}

// ---- Colour buttons and opacity ----

void TMainForm::DefaultColorsSpeedClick()
{
    // Without a document, black and white are used directly; with one, its defaults are reset to
    // the same pair first.
    TColor Fore = clBlack, Back = clWhite;
    if (CurrentImage != nullptr) {
        CurrentImage->DefaultForeColor = clBlack;
        CurrentImage->DefaultBackColor = clWhite;
        Fore = CurrentImage->DefaultForeColor;
        Back = CurrentImage->DefaultBackColor;
    }
    ForeColorTable->SetColor(Fore);
    ForeColorPanel->SetColor(Fore);
    BackColorTable->SetColor(Back);
    BackColorPanel->SetColor(Back);
    ClearTransparentColor(ForeColorTable);
    ClearTransparentColor(BackColorTable);
    // Both strips follow the new foreground colour.
    RGBField->SetRGBColor(ForeColorTable->Color());
    BCWField->SetBCWColor(RGBField->RGBColor());
    ForeColorTable->update();
    BackColorTable->update();
}

void TMainForm::SwapColorsSpeedClick()
{
    // Both foreground colours are saved before they are overwritten.
    const TColor Fore = ForeColorTable->Color(), ForeGradient = ForeColorPanel->Color();
    ForeColorTable->SetColor(BackColorTable->Color());
    ForeColorPanel->SetColor(BackColorPanel->Color());
    BackColorTable->SetColor(Fore);
    BackColorPanel->SetColor(ForeGradient);
    // The transparent flags change sides with the colours; the hue and shade strips are left as
    // they were.
    std::swap(EditorState.ForeTransparent, EditorState.BackTransparent);
    ForeColorTable->update();
    BackColorTable->update();
}

// Strokes read the opacity when they are drawn; only a floating selection
// shows it at once.
void TMainForm::AlphaTrackChange()
{
    // PixelBoxChangeSelection recomposes the floating selection with AlphaTrack's current
    // position.
    if (!FSelection->FloatsUnderTool(CurrentImage)) return;
    PixelBoxChangeSelection();
}

// ---- The transparent colour ----

void TMainForm::TransparentTableMouseDown(TObject *, TMouseButton Button, TShiftState, int, int)
{
    // A left click makes the foreground transparent, a right click the background, but only once
    // the image is 32-bit.
    if (Button == mbMiddle || !OfferTransparency()) return;
    SetTransparentColor(Button == mbLeft);
}

// Returns true when the image already has 32 bits or the user agreed and it was converted; returns
// false with no document or on No.
bool TMainForm::OfferTransparency()
{
    TImageData *D = CurrentImage;
    if (D == nullptr) return false;
    if (D->OrgBmp->PixelFormat() == pf32bit) return true;
    if (QMessageBox::question(this, GetResStringDef(txConfirm, "Bestätigung"),
                              GetResStringDef(txConvertTo32Bit,
                                              "Die transparente Farbe braucht ein 32-Bit-Bild. "
                                              "Dieses Bild in 32 Bit umwandeln?"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    // Any floating selection is dropped before the format changes, without clearing the view's
    // selection.
    DropSelection(false);
    EditImage([](TBitmap &Work) {
        Work.SetPixelFormat(pf32bit);
        // After widening, MakeOpaque runs, as in ClipboardBitmap for a picture without alpha.
        MakeOpaque(Work);
        return true;
    });
    return true;
}

// Only the flag changes; the swatch keeps its colour, which reappears when the flag is cleared.
void TMainForm::SetTransparentColor(bool Fore)
{
    (Fore ? EditorState.ForeTransparent : EditorState.BackTransparent) = true;
    (Fore ? ForeColorTable : BackColorTable)->update();
}

// No repaint happens here; each caller updates the swatch itself afterwards.
void TMainForm::ClearTransparentColor(const TPaintTable *Table)
{
    (Table == ForeColorTable ? EditorState.ForeTransparent : EditorState.BackTransparent) = false;
}
