// The change-colours dialog: 24- or 32-bit colour for the image.
#pragma once

#include "platform/Types.h"

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;
class TFormManager;

class TChangeColorsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TChangeColorsForm(QWidget *Parent = nullptr);

    // In: the image's pixel format. Out: pf24bit or pf32bit after the choice.
    TPixelFormat PF = pf24bit;

    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr; // 24 bit
    QRadioButton *RadioButton2 = nullptr; // 32 bit
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    TFormManager *FormManager1 = nullptr;

    void FormShow();
    void FormClose();
    void done(int Result) override;

protected:
    void showEvent(QShowEvent *Event) override;
};
