// The editor's single keys: a letter per tool, X and D for the colours, [ and ]
// for the pen width, 1 ... 9 and 0 for the opacity, the arrows for a floating
// selection, Escape. They reach the window before its controls through the
// key filter of VXMain_Edit.cpp, which keeps them from text fields and dialogs.
#include "app/VXMain.h"
#include "app/VXSelection.h"

#include "controls/SelCtrls.h"
#include "controls/XTrackBar.h"
#include "document/VXClasses.h"

#include <QApplication>
#include <QToolButton>
#include <algorithm>

bool TMainForm::EditorKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    // Keys with Ctrl, Alt or Meta belong to the menus and the desktop.
    Shift &= ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (Shift & ~Qt::ShiftModifier) return false;
    const bool Shifted = Shift & Qt::ShiftModifier;
    // A stroke or a drag in progress goes on undisturbed (and stays one step).
    if (QGuiApplication::mouseButtons() != Qt::NoButton || StrokeImage != nullptr) return false;
    if (Key == Qt::Key_Escape) return EscapeKeyDown();

    switch (Key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Only a floating selection moves; otherwise the view scrolls.
        if (CurrentImage == nullptr || LockAction1->isChecked() ||
            !FSelection->FloatsUnderTool(CurrentImage))
            return false;
        const int By = Shifted ? 8 : 1;
        MoveSelection(Key == Qt::Key_Left    ? -By
                      : Key == Qt::Key_Right ? By
                                             : 0,
                      Key == Qt::Key_Up     ? -By
                      : Key == Qt::Key_Down ? By
                                            : 0);
        return true;
    }
    default:
        break;
    }
    if (Shifted) return false;
    if (const int Tool = ToolOfKey(Key); Tool >= 0) {
        if (ToolSB[Tool]->isEnabled()) ToolSB[Tool]->click();
        return true;
    }
    if (Key >= Qt::Key_0 && Key <= Qt::Key_9) {
        // 1 is 10 % ... 9 is 90 %, 0 is 100 %.
        const int Tenths = Key == Qt::Key_0 ? 10 : Key - Qt::Key_0;
        AlphaTrack->SetPosition((255 * Tenths + 5) / 10);
        AlphaTrackChange();
        UpdateControls();
        return true;
    }
    switch (Key) {
    case Qt::Key_X:
        SwapColorsSpeedClick();
        return true;
    case Qt::Key_D:
        DefaultColorsSpeedClick();
        return true;
    case Qt::Key_BracketLeft:
    case Qt::Key_BracketRight: {
        // The pen width picker: one column of five widths.
        const int Width = std::clamp(PenWidthStyle->Row() + (Key == Qt::Key_BracketLeft ? -1 : 1),
                                     0, PenWidthStyle->RowCount() - 1);
        PenWidthStyle->SetRow(Width);
        PenWidthStyle->update();
        return true;
    }
    default:
        return false;
    }
}

// Escape gives up a hotspot not yet clicked, puts a floating selection down
// where it is, or ends the selection of an area. (A shape ends with its drag: the polygon is
// dragged out too.)
bool TMainForm::EscapeKeyDown()
{
    if (CancelHotspot()) return true;
    if (CurrentImage == nullptr) return false;
    if (FSelection->Floats(CurrentImage)) {
        DropSelection(true);
        UpdateControls();
        return true;
    }
    if (PixelBox->Selection().Left >= 0) {
        PixelBox->SetSelection({-1, -1, -1, -1});
        UpdateControls();
        return true;
    }
    return false;
}
