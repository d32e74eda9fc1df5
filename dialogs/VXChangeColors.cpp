/*
 * Builds the fixed-size colour-depth dialog with two radio buttons and the OK and cancel pair, and
 * hands its controls to a form manager. PF carries the format in and out: FormShow checks the
 * matching button when the program shows the dialog, and done calls FormClose, which writes the
 * choice back to PF on OK and on cancel alike.
 */
#include "dialogs/VXChangeColors.h"

#include "dialogs/DialogButtons.h"
#include "framework/DialogFrames.h"
#include "framework/FormManager.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

TChangeColorsForm::TChangeColorsForm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName("ChangeColorsForm");
    setWindowTitle("Farben ändern");
    setMinimumSize(321, 102);

    auto *Layout = new QVBoxLayout(this);
    KeepFixedSize(this);
    Layout->setContentsMargins(8, 8, 8, 8);
    GroupBox1 = new QGroupBox("Farben", this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setMinimumSize(305, 57);
    auto *Radios = new QHBoxLayout(GroupBox1);
    RadioButton1 = new QRadioButton("True Color (24 Bit)", GroupBox1);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton("True Color (32 Bit)", GroupBox1);
    RadioButton2->setObjectName("RadioButton2");
    for (QRadioButton *R : {RadioButton1, RadioButton2}) {
        R->setMinimumSize(113, 17);
        Radios->addWidget(R);
    }
    Layout->addWidget(GroupBox1);
    Layout->addStretch(1);

    Layout->addWidget(MakeOkCancelButtons(this, Button1, Button2));

    FormManager1 = new TFormManager(this);
    // Tab-separated rows of object name, a number and a role; the names match the setObjectName
    // calls above.
    FormManager1->SetData({"ChangeColorsForm\t20080\tSimpleUser", "GroupBox1\t20210\tSimpleUser",
                           "RadioButton1\t20211\tSimpleUser", "RadioButton2\t20212\tSimpleUser",
                           "Button1\t1001\tSimpleUser", "Button2\t1002\tSimpleUser"});
    FormManager1->Loaded();
}

void TChangeColorsForm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Spontaneous shows come from the window system; only shows made by the program rerun
    // FormShow, so those others leave the current pick alone.
    if (!Event->spontaneous()) FormShow();
}

// Another format leaves the choice as loaded: 24 bit.
void TChangeColorsForm::FormShow()
{
    if (PF == pf24bit) RadioButton1->setChecked(true);
    if (PF == pf32bit) RadioButton2->setChecked(true);
}

void TChangeColorsForm::FormClose()
{
    // Anything but the 32-bit button gives pf24bit, so PF always ends as one of the two formats.
    PF = RadioButton2->isChecked() ? pf32bit : pf24bit;
}

void TChangeColorsForm::done(int Result)
{
    // Runs before QDialog::done, so PF is set by the time exec returns or finished fires, whatever
    // the result.
    FormClose();
    QDialog::done(Result);
}
