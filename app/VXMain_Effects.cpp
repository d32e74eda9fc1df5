// The Effects menu: the built-in effects and the custom filter.
#include "app/VXMain.h"

#include "controls/PaintTable.h"
#include "dialogs/VXCustomFilter.h"
#include "dialogs/VXDefaultFilter.h"
#include "document/VXClasses.h"
#include "framework/ResourceManager.h"
#include "raster/VXCustomFilter.h"
#include "raster/VXEffects.h"
#include "raster/VXGraphics.h"

#include <QAction>
#include <algorithm>

namespace {

// Result becomes the image of the current document as one undo step.
void ApplyResult(TMainForm &Form, const TBitmap &Result)
{
    TImageData &D = *Form.CurrentImage;
    D.AddUndo();
    D.HasChanged = true;
    CopyBitmap(*D.OrgBmp, Result);
    D.OutBmp = D.OrgBmp.get();
}

// The undo step is taken before the effect runs, so a failing effect leaves a
// step that Undo walks back over without harm.
void ApplyDirect(TMainForm &Form, const TEffectDef &Effect)
{
    TImageData &D = *Form.CurrentImage;
    D.AddUndo();
    D.HasChanged = true;
    if (std::unique_ptr<TBitmap> Result = Effect.Apply(*D.OrgBmp, {}))
        CopyBitmap(*D.OrgBmp, *Result);
    D.OutBmp = D.OrgBmp.get();
}

// The effect dialog with the effect's panel; OK applies its last preview, when
// it made one.
void ApplyDialog(TMainForm &Form, const TEffectDef &Effect, QAction *Action)
{
    auto Dialog = std::make_unique<TDefaultFilterForm>(&Form);
    Dialog->Bitmap->Assign(*Form.CurrentImage->OrgBmp);
    // The menu's caption, without its ellipsis and accelerator, names the dialog.
    Dialog->setWindowTitle(GetResTitleDef(Effect.ResID, Action->text()));
    const auto List = DialogEffects();
    Dialog->ShowPanel(int(std::find(List.begin(), List.end(), &Effect) - List.begin()));
    if (Effect.Color == TEffectColor::BackColor) Dialog->FilterColor = Form.BackColorTable->Color();
    if (Dialog->exec() == QDialog::Accepted && Dialog->FilterBitmap)
        ApplyResult(Form, *Dialog->FilterBitmap);
}

} // namespace

void TMainForm::ConnectEffectCommands()
{
    for (size_t i = 0; i < FilterActions.size(); ++i) {
        QAction *A = FilterActions[i];
        const TEffectDef &E = Effects()[i];
        A->setProperty("Connected", true);
        connect(A, &QAction::triggered, this, [this, &E, A] { EffectActionExecute(E, A); });
    }
    Connect(CustomFilterAction1, &TMainForm::CustomFilterAction1Execute);
}

void TMainForm::EffectActionExecute(const TEffectDef &Effect, QAction *Action)
{
    if (CurrentImage == nullptr) return;
    DropSelection(true);
    if (Effect.NeedsDialog)
        ApplyDialog(*this, Effect, Action);
    else
        ApplyDirect(*this, Effect);
    UpdateControls();
}

void TMainForm::CustomFilterAction1Execute()
{
    if (CurrentImage == nullptr) return;
    DropSelection(true);
    if (EditCustomFilter(this)) {
        TImageData &D = *CurrentImage;
        D.AddUndo();
        D.HasChanged = true;
        if (std::unique_ptr<TBitmap> Result = ApplyCustomFilter(*D.OrgBmp))
            CopyBitmap(*D.OrgBmp, *Result);
        D.OutBmp = D.OrgBmp.get();
    }
    UpdateControls();
}
