// The new-image dialog: size (a preset or a custom width and height with an
// optional square lock) and colour depth of a new image. It remembers the
// last choice in the options.
#pragma once

#include "dialogs/SizeChoice.h"
#include "platform/Types.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFormManager;
class TUpDownEdit;

class TNewForm : public QDialog
{
    Q_OBJECT
public:
    explicit TNewForm(QWidget *Parent = nullptr);

    // The answer: set by the caller, replaced when the dialog closes.
    int W = 16;
    int H = 16;
    TPixelFormat B = pf24bit;
    // With "Icon" chosen: the sides of the icon's square pages, smallest
    // first (the size group is not used then); empty otherwise.
    std::vector<int> IconSizes;
    bool Transparent = false; // a 32-bit image starts transparent

    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *RadioButton[10] = {}; // RadioButton1 ... RadioButton10
    QGroupBox *GroupBox2 = nullptr;
    QLabel *Label1 = nullptr;
    TUpDownEdit *UpDownEdit1 = nullptr;
    QLabel *Label2 = nullptr;
    TUpDownEdit *UpDownEdit2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QRadioButton *IconRadio = nullptr; // "Icon", beside the colour depths
    QGroupBox *IconSizesBox = nullptr; // a check box per icon size
    std::vector<QCheckBox *> IconSizeChecks;
    QCheckBox *CheckBox2 = nullptr; // start transparent (32 bits only)
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    TFormManager *FormManager1 = nullptr;
    TSizeChoice Size; // makes and runs the size group's controls above

    void FormShow();
    // The icon's sizes are chosen instead of the size group while "Icon" is.
    void UpdateIconChoice();
    // Fills W, H and B; with OK also stores the choice in the options.
    void FormClose(int Result);

    void done(int Result) override;

protected:
    void showEvent(QShowEvent *Event) override;
};
