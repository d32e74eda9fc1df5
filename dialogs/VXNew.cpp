#include "dialogs/VXNew.h"

#include "controls/UpDownEdit.h"
#include "framework/FormManager.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int PresetSizes[7] = {16, 24, 32, 48, 64, 128, 256};

TUpDownEdit *MakeSizeEdit(const char *Name, QWidget *Parent)
{
    auto *Edit = new TUpDownEdit(Parent);
    Edit->setObjectName(Name);
    Edit->SetMin(4);
    Edit->SetMax(256);
    Edit->SetStep(1);
    Edit->SetValue(4);
    Edit->setMinimumSize(81, 21);
    return Edit;
}

} // namespace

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
    auto *Presets = new QVBoxLayout;
    Presets->setSpacing(0);
    for (int i = 0; i < 8; ++i) {
        const QString Text = i < 7 ? QStringLiteral("%1x%1").arg(PresetSizes[i])
                                   : QStringLiteral("Benutzerdefiniert");
        RadioButton[i] = new QRadioButton(Text, GroupBox1);
        RadioButton[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        RadioButton[i]->setMinimumSize(113, 17);
        Presets->addWidget(RadioButton[i]);
    }
    Presets->addStretch();
    RadioButton[7]->setChecked(true);
    SizeRow->addLayout(Presets);

    GroupBox2 = new QGroupBox("Benutzerdefiniert", GroupBox1);
    GroupBox2->setObjectName("GroupBox2");
    GroupBox2->setMinimumSize(153, 113);
    auto *Custom = new QGridLayout(GroupBox2);
    Label1 = new QLabel("Breite:", GroupBox2);
    Label1->setObjectName("Label1");
    UpDownEdit1 = MakeSizeEdit("UpDownEdit1", GroupBox2);
    Label1->setBuddy(UpDownEdit1);
    Label2 = new QLabel("Höhe:", GroupBox2);
    Label2->setObjectName("Label2");
    UpDownEdit2 = MakeSizeEdit("UpDownEdit2", GroupBox2);
    Label2->setBuddy(UpDownEdit2);
    CheckBox1 = new QCheckBox("Quadratisch", GroupBox2);
    CheckBox1->setObjectName("CheckBox1");
    Custom->addWidget(Label1, 0, 0);
    Custom->addWidget(UpDownEdit1, 0, 1);
    Custom->addWidget(Label2, 1, 0);
    Custom->addWidget(UpDownEdit2, 1, 1);
    Custom->addWidget(CheckBox1, 2, 1);
    Custom->setRowStretch(3, 1);
    SizeRow->addWidget(GroupBox2, 0, Qt::AlignTop);
    Layout->addWidget(GroupBox1);

    GroupBox3 = new QGroupBox("Farben", this);
    GroupBox3->setObjectName("GroupBox3");
    GroupBox3->setMinimumSize(305, 57);
    auto *Colors = new QHBoxLayout(GroupBox3);
    for (int i = 8; i < 10; ++i) {
        RadioButton[i] = new QRadioButton(i == 8 ? QStringLiteral("True Color (24 Bit)")
                                                 : QStringLiteral("True Color (32 Bit)"),
                                          GroupBox3);
        RadioButton[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        RadioButton[i]->setMinimumSize(113, 17);
        Colors->addWidget(RadioButton[i], 1);
    }
    RadioButton[8]->setChecked(true);
    Layout->addWidget(GroupBox3);

    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Button1 = new QPushButton("&Ok", this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button1->setMinimumSize(75, 25);
    Button2 = new QPushButton("&Abbruch", this);
    Button2->setObjectName("Button2");
    Button2->setMinimumSize(75, 25);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    Buttons->addWidget(Button1);
    Buttons->addWidget(Button2);
    Layout->addLayout(Buttons);

    for (int i = 0; i < 8; ++i)
        connect(RadioButton[i], &QRadioButton::toggled, this, [this] { RadioButton1Click(); });
    UpDownEdit1->OnChange = [this](TObject *) { UpDownEdit1Change(); };
    UpDownEdit2->OnChange = [this](TObject *) { UpDownEdit2Change(); };
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });

    FormManager1 = new TFormManager(this);
    FormManager1->SetData({"NewForm\t20011\tSimpleUser",   "GroupBox1\t20201\tSimpleUser",
                           "RadioButton1\t0\tSimpleUser",  "RadioButton2\t0\tSimpleUser",
                           "RadioButton3\t0\tSimpleUser",  "RadioButton4\t0\tSimpleUser",
                           "RadioButton5\t0\tSimpleUser",  "RadioButton6\t0\tSimpleUser",
                           "RadioButton7\t0\tSimpleUser",  "RadioButton8\t20202\tSimpleUser",
                           "GroupBox2\t20202\tSimpleUser", "Label1\t20203\tSimpleUser",
                           "UpDownEdit1\t0\tSimpleUser",   "Label2\t20204\tSimpleUser",
                           "UpDownEdit2\t0\tSimpleUser",   "CheckBox1\t20205\tSimpleUser",
                           "GroupBox3\t20210\tSimpleUser", "RadioButton9\t0\tSimpleUser",
                           "RadioButton10\t0\tSimpleUser", "Button1\t1001\tSimpleUser",
                           "Button2\t1002\tSimpleUser"});
    FormManager1->Loaded();
}

void TNewForm::showEvent(QShowEvent *Event)
{
    if (!Event->spontaneous()) FormShow();
    QDialog::showEvent(Event);
}

void TNewForm::FormShow()
{
    const int N = std::clamp(TFormManager::ReadOption("NewSize", 0) + 1, 1, 8);
    findChild<QRadioButton *>(QStringLiteral("RadioButton%1").arg(N))->setChecked(true);
    // Only 0 (24 bit) and 1 (32 bit) have a button; anything else reads as 24 bit.
    const int C = TFormManager::ReadOption("NewColors", 0) + 9;
    RadioButton[C == 10 ? 9 : 8]->setChecked(true);
    UpDownEdit1->SetValue(TFormManager::ReadOption("NewWidth", 4));
    UpDownEdit2->SetValue(TFormManager::ReadOption("NewHeight", 4));
    CheckBox1->setChecked(TFormManager::ReadOption("NewSquare", false));
    RadioButton1Click();
}

void TNewForm::RadioButton1Click()
{
    const bool Custom = RadioButton[7]->isChecked();
    for (QWidget *W : std::initializer_list<QWidget *>{GroupBox2, Label1, UpDownEdit1, Label2,
                                                       UpDownEdit2, CheckBox1})
        W->setEnabled(Custom);
}

void TNewForm::UpDownEdit1Change()
{
    if (CheckBox1->isChecked()) UpDownEdit2->SetValue(UpDownEdit1->Value());
}

void TNewForm::UpDownEdit2Change()
{
    if (CheckBox1->isChecked()) UpDownEdit1->SetValue(UpDownEdit2->Value());
}

void TNewForm::CheckBox1Click()
{
    if (CheckBox1->isChecked()) UpDownEdit2->SetValue(UpDownEdit1->Value());
}

void TNewForm::done(int Result)
{
    FormClose(Result);
    QDialog::done(Result);
}

void TNewForm::FormClose(int Result)
{
    int Checked = 7;
    for (int i = 0; i < 8; ++i)
        if (RadioButton[i]->isChecked()) Checked = i;
    if (Checked < 7) {
        W = H = PresetSizes[Checked];
    } else {
        W = UpDownEdit1->Value();
        H = UpDownEdit2->Value();
    }
    B = RadioButton[9]->isChecked() ? pf32bit : pf24bit;
    if (Result != QDialog::Accepted) return;
    TFormManager::WriteOption("NewSize", Checked);
    TFormManager::WriteOption("NewColors", RadioButton[9]->isChecked() ? 1 : 0);
    TFormManager::WriteOption("NewWidth", UpDownEdit1->Value());
    TFormManager::WriteOption("NewHeight", UpDownEdit2->Value());
    TFormManager::WriteOption("NewSquare", CheckBox1->isChecked());
}
