// The Effects menu: the built-in effects and the custom filter.
#include "app/VXMain.h"

#include "controls/PaintTable.h"
#include "dialogs/VXCustomFilter.h"
#include "dialogs/VXDefaultFilter.h"
#include "document/VXClasses.h"
#include "framework/ResourceManager.h"
#include "platform/BitmapAlpha.h"
#include "raster/VXCustomFilter.h"
#include "raster/VXEffects.h"
#include "raster/VXGraphics.h"

#include <QAction>
#include <algorithm>

namespace {

// An effect's result becomes the image as one undo step; an effect that
// gives none changes nothing.
bool TakeResult(TBitmap &Work, std::unique_ptr<TBitmap> Result)
{
    if (Result == nullptr) return false;
    Work.Swap(*Result);
    return true;
}

void ApplyDirect(TMainForm &Form, const TEffectDef &Effect)
{
    Form.EditImage([&Effect](TBitmap &Work) {
        return TakeResult(Work, ApplyKeepingAlpha(Work, [&Effect](const TBitmap &S) {
                              return Effect.Apply(S, {});
                          }));
    });
}

// The effect dialog with the effect's panel; OK applies its last preview, when
// it made one.
void ApplyDialog(TMainForm &Form, const TEffectDef &Effect, QAction *Action, TColor Back)
{
    auto Dialog = std::make_unique<TDefaultFilterForm>(&Form);
    // The dialog works on the picture with its hidden colours filled in, so
    // that none bleeds into visible pixels; alpha is put back afterwards.
    Dialog->Bitmap->Assign(*Form.CurrentImage->OrgBmp);
    if (HasTransparency(*Dialog->Bitmap)) FillHiddenColors(*Dialog->Bitmap);
    // The menu's caption, without its ellipsis and accelerator, names the dialog.
    Dialog->setWindowTitle(GetResTitleDef(Effect.ResID, Action->text()));
    const auto List = DialogEffects();
    Dialog->ShowPanel(int(std::find(List.begin(), List.end(), &Effect) - List.begin()));
    if (Effect.Color == TEffectColor::BackColor) Dialog->FilterColor = Back;
    if (Dialog->exec() == QDialog::Accepted && Dialog->FilterBitmap)
        Form.EditImage([&Dialog](TBitmap &Work) {
            return TakeResult(Work, ApplyKeepingAlpha(Work, [&Dialog](const TBitmap &) {
                                  auto Result = std::make_unique<TBitmap>();
                                  Result->Assign(*Dialog->FilterBitmap);
                                  return Result;
                              }));
        });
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
        ApplyDialog(*this, Effect, Action, BackColorTable->Color());
    else
        ApplyDirect(*this, Effect);
    UpdateControls();
}

void TMainForm::CustomFilterAction1Execute()
{
    if (CurrentImage == nullptr) return;
    DropSelection(true);
    if (EditCustomFilter(this))
        EditImage([](TBitmap &Work) {
            return TakeResult(Work, ApplyKeepingAlpha(Work, [](const TBitmap &S) {
                                  return ApplyCustomFilter(S);
                              }));
        });
    UpdateControls();
}
