/*
 * Builds the new-image dialog, loads the last choice from the options each time it is shown, and
 * on closing writes the answer into W, H, B, IconSizes and Transparent. The size group is made by
 * the TSizeChoice member and its widgets are copied into the form's own fields. The colour row
 * holds 24-bit, 32-bit and Icon buttons; Icon disables the size group and enables a grid of icon
 * side check boxes instead. done sends each close through FormClose before the dialog hides, and
 * only an accepted close stores the choice.
 */
#include "dialogs/VXNew.h"

#include "controls/UpDownEdit.h"
#include "dialogs/DialogButtons.h"
#include "dialogs/SizeChoice.h"
#include "document/VXIconDocument.h"
#include "framework/FormManager.h"
#include "framework/ResourceManager.h"
#include "framework/TextNumbers.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

TNewForm::TNewForm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName("NewForm");
    setWindowTitle("Neu");

    auto *Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(8, 8, 8, 8);
    Layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog that fits its texts

    GroupBox1 = new QGroupBox("Größe", this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setMinimumSize(305, 169);
    auto *SizeRow = new QHBoxLayout(GroupBox1);
    Size.Build(GroupBox1);
    SizeRow->addLayout(Size.Presets);
    SizeRow->addWidget(Size.GroupBox2, 0, Qt::AlignTop);
    // Size's preset buttons fill the front of RadioButton; slots 8 and 9 take the colour buttons
    // made below.
    std::copy(std::begin(Size.RadioButton), std::end(Size.RadioButton), RadioButton);
    GroupBox2 = Size.GroupBox2;
    Label1 = Size.Label1;
    UpDownEdit1 = Size.UpDownEdit1;
    Label2 = Size.Label2;
    UpDownEdit2 = Size.UpDownEdit2;
    CheckBox1 = Size.CheckBox1;
    Layout->addWidget(GroupBox1);

    GroupBox3 = new QGroupBox("Farben", this);
    GroupBox3->setObjectName("GroupBox3");
    GroupBox3->setMinimumSize(305, 57);
    auto *ColorsColumn = new QVBoxLayout(GroupBox3);
    auto *Colors = new QHBoxLayout;
    ColorsColumn->addLayout(Colors);
    // Slots 8 and 9 get the object names RadioButton9 and RadioButton10.
    for (int i = 8; i < 10; ++i) {
        RadioButton[i] = new QRadioButton(i == 8 ? QStringLiteral("True Color (24 Bit)")
                                                 : QStringLiteral("True Color (32 Bit)"),
                                          GroupBox3);
        RadioButton[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        RadioButton[i]->setMinimumSize(113, 17);
        Colors->addWidget(RadioButton[i], 1);
    }
    IconRadio = new QRadioButton(GetResStringDef(txNewIcon, QStringLiteral("Symbol")), GroupBox3);
    IconRadio->setObjectName("RadioButton11");
    Colors->addWidget(IconRadio, 1);
    // The three buttons share GroupBox3 as parent, so checking one unchecks the other two.
    RadioButton[8]->setChecked(true);
    CheckBox2 = new QCheckBox("Transparent beginnen", GroupBox3);
    CheckBox2->setObjectName("CheckBox2");
    CheckBox2->setEnabled(false);
    ColorsColumn->addWidget(CheckBox2);
    // toggled fires on checking and on unchecking, so the check box is enabled exactly while 32
    // bit is chosen.
    connect(RadioButton[9], &QRadioButton::toggled, CheckBox2, &QCheckBox::setEnabled);
    Layout->addWidget(GroupBox3);

    // The sizes of a new icon; the usual set is ticked.
    IconSizesBox =
        new QGroupBox(GetResStringDef(txNewIconSizes, QStringLiteral("Symbolgrößen")), this);
    IconSizesBox->setObjectName("IconSizesBox");
    auto *IconGrid = new QGridLayout(IconSizesBox);
    const std::vector<int> &Sides = StandardIconSizes();
    for (size_t i = 0; i < Sides.size(); ++i) {
        auto *Check = new QCheckBox(QStringLiteral("%1 × %1").arg(Sides[i]), IconSizesBox);
        Check->setObjectName(QStringLiteral("IconSize%1").arg(Sides[i]));
        Check->setChecked(Sides[i] == 16 || Sides[i] == 24 || Sides[i] == 32 || Sides[i] == 48 ||
                          Sides[i] == 256);
        // Five boxes a row: the side at index 7 goes to row 1, column 2.
        IconGrid->addWidget(Check, int(i) / 5, int(i) % 5);
        IconSizeChecks.push_back(Check);
    }
    Layout->addWidget(IconSizesBox);
    connect(IconRadio, &QRadioButton::toggled, this, &TNewForm::UpdateIconChoice);

    Layout->addWidget(MakeOkCancelButtons(this, Button1, Button2));

    FormManager1 = new TFormManager(this);
    FormManager1->SetData({"NewForm\t20011\tSimpleUser",       "GroupBox1\t20201\tSimpleUser",
                           "RadioButton1\t0\tSimpleUser",      "RadioButton2\t0\tSimpleUser",
                           "RadioButton3\t0\tSimpleUser",      "RadioButton4\t0\tSimpleUser",
                           "RadioButton5\t0\tSimpleUser",      "RadioButton6\t0\tSimpleUser",
                           "RadioButton7\t0\tSimpleUser",      "RadioButton8\t20202\tSimpleUser",
                           "GroupBox2\t20202\tSimpleUser",     "Label1\t20203\tSimpleUser",
                           "UpDownEdit1\t0\tSimpleUser",       "Label2\t20204\tSimpleUser",
                           "UpDownEdit2\t0\tSimpleUser",       "CheckBox1\t20205\tSimpleUser",
                           "GroupBox3\t20210\tSimpleUser",     "RadioButton9\t20211\tSimpleUser",
                           "RadioButton10\t20212\tSimpleUser", "RadioButton11\t30917\tSimpleUser",
                           "IconSizesBox\t30918\tSimpleUser",  "CheckBox2\t30842\tSimpleUser",
                           "Button1\t1001\tSimpleUser",        "Button2\t1002\tSimpleUser"});
    FormManager1->Loaded();
}

void TNewForm::showEvent(QShowEvent *Event)
{
    // Only a show the program asks for reloads the options; a show the window system makes, such
    // as after minimizing, keeps what the user has set.
    if (!Event->spontaneous()) FormShow();
    QDialog::showEvent(Event);
}

void TNewForm::FormShow()
{
    // The option holds a 0-based preset index and the button names count from 1; a stored value
    // outside 0 ... 7 picks the nearest end.
    const int N = std::clamp(TFormManager::ReadOption("NewSize", 0) + 1, 1, 8);
    findChild<QRadioButton *>(QStringLiteral("RadioButton%1").arg(N))->setChecked(true);
    // 0 (24 bit), 1 (32 bit) and 2 (icon) have a button; anything else reads as 24 bit.
    const int C = TFormManager::ReadOption("NewColors", 0) + 9;
    // Stored 1 gives C 10 and the 32-bit button; stored 2 gives C 11, so 24 bit is checked first
    // and then replaced by Icon; stored 5 gives C 14 and falls back to 24 bit.
    RadioButton[C == 10 ? 9 : 8]->setChecked(true);
    if (C == 11) IconRadio->setChecked(true);
    UpDownEdit1->SetValue(TFormManager::ReadOption("NewWidth", 4));
    UpDownEdit2->SetValue(TFormManager::ReadOption("NewHeight", 4));
    CheckBox1->setChecked(TFormManager::ReadOption("NewSquare", false));
    CheckBox2->setChecked(TFormManager::ReadOption("NewTransparent", false));
    // Set explicitly because toggled does not fire when the 32-bit button keeps its state.
    CheckBox2->setEnabled(RadioButton[9]->isChecked());
    Size.UpdateEnabled();
    // Called directly for the same reason: IconRadio may not have changed, so its toggled signal
    // is not sent.
    UpdateIconChoice();
}

void TNewForm::UpdateIconChoice()
{
    IconSizesBox->setEnabled(IconRadio->isChecked());
    GroupBox1->setEnabled(!IconRadio->isChecked());
}

void TNewForm::done(int Result)
{
    // FormClose runs first, while the widgets still hold the user's values.
    FormClose(Result);
    QDialog::done(Result);
}

void TNewForm::FormClose(int Result)
{
    const int Checked = Size.ChosenIndex();
    W = Size.Chosen().width();
    H = Size.Chosen().height();
    // An icon is always made with 32 bits.
    B = RadioButton[9]->isChecked() || IconRadio->isChecked() ? pf32bit : pf24bit;
    IconSizes.clear();
    if (IconRadio->isChecked())
        for (size_t i = 0; i < IconSizeChecks.size(); ++i)
            if (IconSizeChecks[i]->isChecked()) IconSizes.push_back(StandardIconSizes()[i]);
    // Only the 32-bit button can start transparent; with Icon chosen Transparent is false.
    Transparent = RadioButton[9]->isChecked() && CheckBox2->isChecked();
    // The answer fields are filled on Cancel too; only the stored options wait for OK.
    if (Result != QDialog::Accepted) return;
    TFormManager::WriteOption("NewTransparent", CheckBox2->isChecked());
    TFormManager::WriteOption("NewSize", Checked);
    // The same 0, 1, 2 coding that FormShow reads back.
    TFormManager::WriteOption("NewColors", IconRadio->isChecked()        ? 2
                                           : RadioButton[9]->isChecked() ? 1
                                                                         : 0);
    TFormManager::WriteOption("NewWidth", UpDownEdit1->Value());
    TFormManager::WriteOption("NewHeight", UpDownEdit2->Value());
    TFormManager::WriteOption("NewSquare", CheckBox1->isChecked());
}
