#include "dialogs/VXChangeSize.h"

#include "controls/UpDownEdit.h"
#include "framework/FormManager.h"
#include "framework/ResourceManager.h"
#include "raster/VXTransform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const int PresetSizes[7] = {16, 24, 32, 48, 64, 128, 256};

} // namespace

QPixmap AnchorPicture(int Index)
{
    QPixmap P(16, 16);
    P.fill(Qt::transparent);
    QPainter G(&P);
    // A page with a folded-looking frame, and a 4 x 4 square at the anchor.
    G.setPen(QColor(128, 128, 128));
    G.setBrush(Qt::white);
    G.drawRect(1, 1, 13, 13);
    static const int Cols[9] = {0, 1, 2, 2, 2, 1, 0, 0, 1};
    static const int Rows[9] = {0, 0, 0, 1, 2, 2, 2, 1, 1};
    if (Index >= 0 && Index < 9)
        G.fillRect(3 + 4 * Cols[Index], 3 + 4 * Rows[Index], 3, 3, QColor(128, 128, 128));
    return P;
}

TChangeSizeForm::TChangeSizeForm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName("ChangeSizeForm");
    setWindowTitle("Größe ändern");
    setMinimumSize(321, 286);

    auto *Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(8, 8, 8, 8);
    GroupBox1 = new QGroupBox("Größe", this);
    GroupBox1->setObjectName("GroupBox1");
    auto *Size = new QGridLayout(GroupBox1);
    auto *Radios = new QVBoxLayout;
    Radios->setSpacing(0);
    for (int i = 0; i < 8; ++i) {
        const QString Text = i < 7 ? QStringLiteral("%1x%1").arg(PresetSizes[i])
                                   : QStringLiteral("Benutzerdefiniert");
        RadioButton[i] = new QRadioButton(Text, GroupBox1);
        RadioButton[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        RadioButton[i]->setMinimumSize(113, 17);
        Radios->addWidget(RadioButton[i]);
    }
    RadioButton[7]->setChecked(true);
    Size->addLayout(Radios, 0, 0, Qt::AlignTop);

    GroupBox2 = new QGroupBox("Benutzerdefiniert", GroupBox1);
    GroupBox2->setObjectName("GroupBox2");
    GroupBox2->setMinimumSize(153, 113);
    auto *Custom = new QGridLayout(GroupBox2);
    Label1 = new QLabel("Breite:", GroupBox2);
    Label1->setObjectName("Label1");
    Label2 = new QLabel("Höhe:", GroupBox2);
    Label2->setObjectName("Label2");
    auto MakeEdit = [this](const char *Name) {
        auto *E = new TUpDownEdit(GroupBox2);
        E->setObjectName(Name);
        E->SetMin(4);
        E->SetMax(256);
        E->SetValue(4);
        E->SetStep(1);
        E->setMinimumSize(81, 21);
        return E;
    };
    UpDownEdit1 = MakeEdit("UpDownEdit1");
    UpDownEdit2 = MakeEdit("UpDownEdit2");
    Label1->setBuddy(UpDownEdit1);
    Label2->setBuddy(UpDownEdit2);
    CheckBox1 = new QCheckBox("Quadratisch", GroupBox2);
    CheckBox1->setObjectName("CheckBox1");
    Custom->addWidget(Label1, 0, 0);
    Custom->addWidget(UpDownEdit1, 0, 1);
    Custom->addWidget(Label2, 1, 0);
    Custom->addWidget(UpDownEdit2, 1, 1);
    Custom->addWidget(CheckBox1, 2, 1);
    Custom->setRowStretch(3, 1);
    Size->addWidget(GroupBox2, 0, 1, Qt::AlignTop);

    GroupBox3 = new QGroupBox("Position", GroupBox1);
    GroupBox3->setObjectName("GroupBox3");
    auto *Anchor = new QVBoxLayout(GroupBox3);
    ComboBox1 = new QComboBox(GroupBox3);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setMinimumSize(257, 22);
    ComboBox1->setMaxVisibleItems(10);
    ComboBox1->setIconSize(QSize(16, 16));
    for (int i = 0; i < 9; ++i)
        ComboBox1->addItem(QIcon(AnchorPicture(i)), QString::fromLatin1(AnchorNames[i]));
    Anchor->addWidget(ComboBox1);
    Size->addWidget(GroupBox3, 1, 0, 1, 2);
    Layout->addWidget(GroupBox1, 1);

    auto *Bottom = new QHBoxLayout;
    Label3 = new QLabel("Akt. Breite, Höhe: ", this);
    Label3->setObjectName("Label3");
    Label4 = new QLabel("0x0", this);
    Label4->setObjectName("Label4");
    Button1 = new QPushButton("&Ok", this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton("&Abbruch", this);
    Button2->setObjectName("Button2");
    Bottom->addWidget(Label3);
    Bottom->addWidget(Label4);
    Bottom->addStretch(1);
    Bottom->addWidget(Button1);
    Bottom->addWidget(Button2);
    Layout->addLayout(Bottom);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    for (QRadioButton *R : RadioButton)
        connect(R, &QRadioButton::toggled, this, [this] { RadioButton1Click(); });
    UpDownEdit1->OnChange = [this](QObject *) { UpDownEdit1Change(); };
    UpDownEdit2->OnChange = [this](QObject *) { UpDownEdit2Change(); };
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });

    FormManager1 = new TFormManager(this);
    QStringList Lines{"ChangeSizeForm\t20081\tSimpleUser", "GroupBox1\t20201\tSimpleUser"};
    for (int i = 1; i <= 7; ++i)
        Lines << QStringLiteral("RadioButton%1\t0\tSimpleUser").arg(i);
    Lines << "RadioButton8\t20202\tSimpleUser"
          << "GroupBox2\t20202\tSimpleUser"
          << "Label1\t20203\tSimpleUser"
          << "UpDownEdit1\t0\tSimpleUser"
          << "Label2\t20204\tSimpleUser"
          << "UpDownEdit2\t0\tSimpleUser"
          << "CheckBox1\t20205\tSimpleUser"
          << "GroupBox3\t0\tSimpleUser"
          << "ComboBox1\t0\tSimpleUser"
          << "Label3\t20250\tSimpleUser"
          << "Label4\t0\tSimpleUser"
          << "Button1\t1001\tSimpleUser"
          << "Button2\t1002\tSimpleUser";
    FormManager1->SetData(Lines);
    FormManager1->Loaded();
}

void TChangeSizeForm::RadioButton1Click()
{
    const bool Custom = RadioButton[7]->isChecked();
    for (QWidget *W : std::initializer_list<QWidget *>{GroupBox2, Label1, UpDownEdit1, Label2,
                                                       UpDownEdit2, CheckBox1})
        W->setEnabled(Custom);
}

void TChangeSizeForm::UpDownEdit1Change()
{
    if (CheckBox1->isChecked()) UpDownEdit2->SetValue(UpDownEdit1->Value());
}

void TChangeSizeForm::UpDownEdit2Change()
{
    if (CheckBox1->isChecked()) UpDownEdit1->SetValue(UpDownEdit2->Value());
}

void TChangeSizeForm::CheckBox1Click()
{
    if (CheckBox1->isChecked()) UpDownEdit2->SetValue(UpDownEdit1->Value());
}

void TChangeSizeForm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (!Event->spontaneous()) FormShow();
}

void TChangeSizeForm::FormShow()
{
    const int n = std::clamp(TFormManager::ReadOption("ChangeSize", 0) + 1, 1, 8);
    RadioButton[n - 1]->setChecked(true);
    UpDownEdit1->SetValue(TFormManager::ReadOption("ChangeWidth", 4));
    UpDownEdit2->SetValue(TFormManager::ReadOption("ChangeHeight", 4));
    CheckBox1->setChecked(TFormManager::ReadOption("ChangeSquare", false));
    // A stored anchor outside the list means the first one.
    const int Pos = TFormManager::ReadOption("ChangePos", 0);
    ComboBox1->setCurrentIndex(Pos >= 0 && Pos < 9 ? Pos : 0);
    RadioButton1Click();
    for (int i = 0; i < 7; ++i)
        if (W == H && W == PresetSizes[i]) RadioButton[i]->setChecked(true);
    // In this order: with the square lock on, both end at H.
    UpDownEdit1->SetValue(W);
    UpDownEdit2->SetValue(H);
    Label4->setText(QStringLiteral("%1x%2").arg(W).arg(H));
    RadioButton1Click();
}

void TChangeSizeForm::FormClose(int Result)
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
    if (Result != QDialog::Accepted) return;
    TFormManager::WriteOption("ChangeSize", Checked);
    TFormManager::WriteOption("ChangeWidth", UpDownEdit1->Value());
    TFormManager::WriteOption("ChangeHeight", UpDownEdit2->Value());
    TFormManager::WriteOption("ChangeSquare", CheckBox1->isChecked());
    TFormManager::WriteOption("ChangePos", ComboBox1->currentIndex());
}

void TChangeSizeForm::done(int Result)
{
    FormClose(Result);
    QDialog::done(Result);
}
