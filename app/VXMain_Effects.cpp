// The Effects menu: the built-in effects and the custom filter.
#include "app/VXMain.h"

#include "controls/PaintTable.h"
#include "dialogs/VXCustomFilter.h"
#include "dialogs/VXDefaultFilter.h"
#include "document/VXClasses.h"
#include "framework/ResourceManager.h"
#include "raster/VXFilter.h"
#include "raster/VXGraphics.h"

#include <QAction>

namespace {

using TEffect = std::unique_ptr<TBitmap> (*)(const TBitmap &);

// An effect's result becomes the image as one undo step; an effect that
// gives none changes nothing.
bool TakeResult(TBitmap &Work, std::unique_ptr<TBitmap> Result)
{
    if (Result == nullptr) return false;
    Work.Swap(*Result);
    return true;
}

void ApplyDirect(TMainForm &Form, TEffect Effect)
{
    if (Form.CurrentImage == nullptr) return;
    Form.DropSelection(true);
    Form.EditImage([Effect](TBitmap &Work) { return TakeResult(Work, Effect(Work)); });
}

// The parameter dialog with the panel of effect Index; OK applies its last
// preview, when it made one.
void ApplyDialog(TMainForm &Form, QAction *Action, int ResID, int Index)
{
    if (Form.CurrentImage == nullptr) return;
    Form.DropSelection(true);
    auto Dialog = std::make_unique<TDefaultFilterForm>(&Form);
    Dialog->Bitmap->Assign(*Form.CurrentImage->OrgBmp);
    // The menu's caption, without its ellipsis and accelerator, names the dialog.
    Dialog->setWindowTitle(GetResTitleDef(ResID, Action->text()));
    Dialog->ShowPanel(Index);
    if (Index == TDefaultFilterForm::fiVignette) Dialog->FilterColor = Form.BackColorTable->Color();
    if (Dialog->exec() == QDialog::Accepted && Dialog->FilterBitmap)
        Form.EditImage([&Dialog](TBitmap &Work) {
            Work.Assign(*Dialog->FilterBitmap);
            return true;
        });
    Form.UpdateControls();
}

} // namespace

void TMainForm::ConnectEffectCommands()
{
    Connect(MeanFilterAction1, &TMainForm::MeanFilterAction1Execute);
    Connect(GaussianFilterAction1, &TMainForm::GaussianFilterAction1Execute);
    Connect(SharpeningFilterAction1, &TMainForm::SharpeningFilterAction1Execute);
    Connect(EmbossingFilterAction1, &TMainForm::EmbossingFilterAction1Execute);
    Connect(EdgeDetectionFilterAction1, &TMainForm::EdgeDetectionFilterAction1Execute);
    Connect(BrighteningDarkeningFilterAction1,
            &TMainForm::BrighteningDarkeningFilterAction1Execute);
    Connect(ContrastFilterAction1, &TMainForm::ContrastFilterAction1Execute);
    Connect(BlockFilterAction1, &TMainForm::BlockFilterAction1Execute);
    Connect(ColorSaturationFilterAction1, &TMainForm::ColorSaturationFilterAction1Execute);
    Connect(InvertFilterAction1, &TMainForm::InvertFilterAction1Execute);
    Connect(GrayscaleFilterAction1, &TMainForm::GrayscaleFilterAction1Execute);
    Connect(MonochromeFilterAction1, &TMainForm::MonochromeFilterAction1Execute);
    Connect(SplitBlurFilterAction1, &TMainForm::SplitBlurFilterAction1Execute);
    Connect(ColorNoiseFilterAction1, &TMainForm::ColorNoiseFilterAction1Execute);
    Connect(ColorizeFilterAction1, &TMainForm::ColorizeFilterAction1Execute);
    Connect(DisabledFilterAction1, &TMainForm::DisabledFilterAction1Execute);
    Connect(VignetteFilterAction1, &TMainForm::VignetteFilterAction1Execute);
    Connect(CustomFilterAction1, &TMainForm::CustomFilterAction1Execute);
}

void TMainForm::MeanFilterAction1Execute()
{
    ApplyDirect(*this, MeanFilter);
}

void TMainForm::GaussianFilterAction1Execute()
{
    ApplyDirect(*this, GaussianFilter);
}

void TMainForm::SharpeningFilterAction1Execute()
{
    ApplyDirect(*this, SharpeningFilter);
}

void TMainForm::EmbossingFilterAction1Execute()
{
    ApplyDirect(*this, EmbossingFilter);
}

void TMainForm::EdgeDetectionFilterAction1Execute()
{
    ApplyDirect(*this, EdgeDetectionFilter);
}

void TMainForm::BrighteningDarkeningFilterAction1Execute()
{
    ApplyDialog(*this, BrighteningDarkeningFilterAction1, 20096,
                TDefaultFilterForm::fiBrighteningDarkening);
}

void TMainForm::ContrastFilterAction1Execute()
{
    ApplyDialog(*this, ContrastFilterAction1, 20097, TDefaultFilterForm::fiContrast);
}

void TMainForm::BlockFilterAction1Execute()
{
    ApplyDialog(*this, BlockFilterAction1, 20098, TDefaultFilterForm::fiBlock);
}

void TMainForm::ColorSaturationFilterAction1Execute()
{
    ApplyDialog(*this, ColorSaturationFilterAction1, 20099, TDefaultFilterForm::fiSaturation);
}

void TMainForm::InvertFilterAction1Execute()
{
    ApplyDirect(*this, InvertFilter);
}

void TMainForm::GrayscaleFilterAction1Execute()
{
    ApplyDirect(*this, GrayscaleFilter);
}

void TMainForm::MonochromeFilterAction1Execute()
{
    ApplyDirect(*this, MonochromeFilter);
}

void TMainForm::SplitBlurFilterAction1Execute()
{
    ApplyDialog(*this, SplitBlurFilterAction1, 20102, TDefaultFilterForm::fiSplitBlur);
}

void TMainForm::ColorNoiseFilterAction1Execute()
{
    ApplyDialog(*this, ColorNoiseFilterAction1, 20103, TDefaultFilterForm::fiColorNoise);
}

void TMainForm::ColorizeFilterAction1Execute()
{
    ApplyDialog(*this, ColorizeFilterAction1, 20104, TDefaultFilterForm::fiColorize);
}

void TMainForm::DisabledFilterAction1Execute()
{
    ApplyDirect(*this, DisabledFilter);
}

void TMainForm::VignetteFilterAction1Execute()
{
    ApplyDialog(*this, VignetteFilterAction1, 20108, TDefaultFilterForm::fiVignette);
}

void TMainForm::CustomFilterAction1Execute()
{
    if (CurrentImage == nullptr) return;
    DropSelection(true);
    if (EditCustomFilter(this))
        EditImage([](TBitmap &Work) { return TakeResult(Work, ApplyCustomFilter(Work)); });
    UpdateControls();
}
