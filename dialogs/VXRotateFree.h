// The free rotation dialog: an angle of 0 ... 360 degrees, optionally smoothed,
// with the rotated picture previewed at its own size.
#pragma once

#include "platform/Bitmap.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class TFormManager;
class TPaintTable;
class TUpDownEdit;

class TRotateFreeForm : public QDialog
{
    Q_OBJECT
public:
    explicit TRotateFreeForm(QWidget *Parent = nullptr);

    // The picture to rotate, filled by the caller.
    std::unique_ptr<TBitmap> Bitmap;
    // The last rotation; null until the angle or the smoothing box changed.
    std::unique_ptr<TBitmap> RotatedBitmap;

    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    TUpDownEdit *UpDownEdit1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QFrame *Panel2 = nullptr;
    TPaintTable *PaintTable1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    TFormManager *FormManager1 = nullptr;

    void FormShow();
    void UpDownEdit1Change();
    void CheckBox1Click();
    void PaintTable1Paint();

protected:
    void showEvent(QShowEvent *Event) override;
};
