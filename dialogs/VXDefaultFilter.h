// The parameter dialog shared by the effects that take a parameter: one panel
// of controls (the command shows the effect's own) above a one-to-one preview
// of the filtered image. On OK the command takes the last preview.
#pragma once

#include "platform/Bitmap.h"

#include <QDialog>
#include <climits>
#include <memory>

class QLabel;
class QPushButton;
class TCustomControl;
class TFormManager;
class TPaintTable;
class TUpDownEdit;
class TXTrackBar;

class TDefaultFilterForm : public QDialog
{
    Q_OBJECT
public:
    explicit TDefaultFilterForm(QWidget *Parent = nullptr);
    ~TDefaultFilterForm() override;

    // Effect indices of UpdateFilter, in panel order.
    enum
    {
        fiBrighteningDarkening = 0,
        fiContrast,
        fiBlock,
        fiSaturation,
        fiSplitBlur,
        fiColorNoise,
        fiColorize,
        fiVignette,
        FilterCount
    };

    std::unique_ptr<TBitmap> Bitmap;       // the image to filter; the command fills it
    TColor FilterColor = clWhite;          // the vignette's colour
    std::unique_ptr<TBitmap> FilterBitmap; // the latest filtered image, null until one is made

    // Makes the panel of an effect index visible (the others stay hidden).
    void ShowPanel(int Index);
    // Recomputes FilterBitmap from Bitmap with the effect of Index and the
    // panel's current setting, then repaints the preview.
    void UpdateFilter(int Index);

    // Spin edit and track bar Number (1 ... 7) keep each other in step.
    void UpDownEditChange(int Number);
    void XTrackBarChange(int Number);
    // Shared by the three colorize track bars.
    void ColorizeRXTrackBar1Change();
    void PaintTable1Paint();

    QWidget *Panels[FilterCount] = {}; // by effect index
    QWidget *BrighteningDarkeningPanel1 = nullptr, *ContrastPanel1 = nullptr,
            *BlockPanel1 = nullptr, *SaturationPanel1 = nullptr, *SplitBlurPanel1 = nullptr,
            *ColorNoisePanel1 = nullptr, *ColorizePanel1 = nullptr, *VignettePanel1 = nullptr;
    // XTrackBar1 ... XTrackBar7 and UpDownEdit1 ... UpDownEdit7.
    TXTrackBar *XTrackBars[7] = {};
    TUpDownEdit *UpDownEdits[7] = {};
    TXTrackBar *ColorizeRXTrackBar1 = nullptr, *ColorizeGXTrackBar1 = nullptr,
               *ColorizeBXTrackBar1 = nullptr;
    QLabel *ColorizeRLabel1 = nullptr, *ColorizeGLabel1 = nullptr, *ColorizeBLabel1 = nullptr;
    TCustomControl *ColorizePanel2 = nullptr; // the swatch of the colorize colour
    QWidget *Panel2 = nullptr;                // frames the preview
    TPaintTable *PaintTable1 = nullptr;       // the preview, one to one
    QPushButton *Button1 = nullptr;           // OK
    QPushButton *Button2 = nullptr;           // Cancel
    TFormManager *FormManager1 = nullptr;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void FormShow();
    // Recomputes unless the preview already shows this value of the control,
    // so that a drag which does not move the thumb costs nothing.
    void Recompute(int Number, int Value);

    QString ColorizeFormats[3];   // "R: %d" ... in the current language
    int FComputedValue = INT_MIN; // the value the preview was made with
    bool FSyncing = false;        // a handler is setting the other control
    bool FShown = false;
};
