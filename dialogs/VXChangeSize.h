// The change-size dialog: the new size of the image and where the old picture
// is anchored in it. It only collects the answer; the caller resizes.
#pragma once

#include "dialogs/SizeChoice.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFormManager;
class TUpDownEdit;

class TChangeSizeForm : public QDialog
{
    Q_OBJECT
public:
    explicit TChangeSizeForm(QWidget *Parent = nullptr);

    // In: the current size of the image. Out: the requested size.
    int W = 0;
    int H = 0;

    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *RadioButton[8] = {}; // RadioButton1 ... RadioButton8 (custom)
    QGroupBox *GroupBox2 = nullptr;
    QLabel *Label1 = nullptr;
    TUpDownEdit *UpDownEdit1 = nullptr;
    QLabel *Label2 = nullptr;
    TUpDownEdit *UpDownEdit2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QComboBox *ComboBox1 = nullptr; // the anchor; the caller reads its index
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    TFormManager *FormManager1 = nullptr;
    TSizeChoice Size; // makes and runs the size group's controls above

    void FormShow();
    // Every way of closing: W and H from the choice; with OK the choice is stored.
    void FormClose(int Result);

    void done(int Result) override;

protected:
    void showEvent(QShowEvent *Event) override;
};

// The anchor list's picture for Index (0 ... 8): a white page, 16 x 16, with a
// small grey square at the anchor.
QPixmap AnchorPicture(int Index);
