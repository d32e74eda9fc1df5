/*
 * Builds the shared size group: a column of eight radio buttons, seven presets and a custom
 * choice, and a custom box with width and height editors and a square checkbox. Each radio toggle
 * calls UpdateEnabled, which enables the custom box only while the last button is checked, and
 * with the square box checked either editor copies its value to the other. Chosen reads the
 * checked button back, giving the preset square or the two editor values.
 */
#include "dialogs/SizeChoice.h"

#include "controls/UpDownEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <initializer_list>

void TSizeChoice::Build(QGroupBox *Box)
{
    auto *Column = new QVBoxLayout;
    Column->setSpacing(0);
    for (int i = 0; i < 8; ++i) {
        // Preset labels repeat the size, so 32 gives "32x32"; the eighth button is the custom one.
        const QString Text = i < 7 ? QStringLiteral("%1x%1").arg(PresetSizes[i])
                                   : QStringLiteral("Benutzerdefiniert");
        RadioButton[i] = new QRadioButton(Text, Box);
        RadioButton[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        RadioButton[i]->setMinimumSize(113, 17);
        Column->addWidget(RadioButton[i]);
    }
    Column->addStretch();
    // Only kept, not placed: the column has no parent, and the caller must add it to a layout.
    Presets = Column;
    // Checked before the toggled signals are connected, so UpdateEnabled is called once by hand at
    // the end.
    RadioButton[7]->setChecked(true);

    GroupBox2 = new QGroupBox(QStringLiteral("Benutzerdefiniert"), Box);
    GroupBox2->setObjectName("GroupBox2");
    GroupBox2->setMinimumSize(153, 113);
    auto *Custom = new QGridLayout(GroupBox2);
    auto MakeEdit = [this](const char *Name) {
        auto *E = new TUpDownEdit(GroupBox2);
        E->setObjectName(Name);
        E->SetMin(4);
        E->SetMax(256);
        E->SetStep(1);
        E->SetValue(4);
        E->setMinimumSize(81, 21);
        return E;
    };
    Label1 = new QLabel(QStringLiteral("Breite:"), GroupBox2);
    Label1->setObjectName("Label1");
    UpDownEdit1 = MakeEdit("UpDownEdit1");
    Label1->setBuddy(UpDownEdit1);
    Label2 = new QLabel(QStringLiteral("Höhe:"), GroupBox2);
    Label2->setObjectName("Label2");
    UpDownEdit2 = MakeEdit("UpDownEdit2");
    Label2->setBuddy(UpDownEdit2);
    CheckBox1 = new QCheckBox(QStringLiteral("Quadratisch"), GroupBox2);
    CheckBox1->setObjectName("CheckBox1");
    Custom->addWidget(Label1, 0, 0);
    Custom->addWidget(UpDownEdit1, 0, 1);
    Custom->addWidget(Label2, 1, 0);
    Custom->addWidget(UpDownEdit2, 1, 1);
    Custom->addWidget(CheckBox1, 2, 1);
    Custom->setRowStretch(3, 1);

    // Box is the context object, so these connections end when Box is destroyed.
    for (QRadioButton *R : RadioButton)
        QObject::connect(R, &QRadioButton::toggled, Box, [this] { UpdateEnabled(); });
    // The square lock: either field, or the lock itself, makes both the same.
    QObject::connect(UpDownEdit1, &TUpDownEdit::OnChange, Box, [this] {
        // With the lock on, width 40 entered in UpDownEdit1 sets UpDownEdit2 to 40.
        if (CheckBox1->isChecked()) UpDownEdit2->SetValue(UpDownEdit1->Value());
    });
    QObject::connect(UpDownEdit2, &TUpDownEdit::OnChange, Box, [this] {
        if (CheckBox1->isChecked()) UpDownEdit1->SetValue(UpDownEdit2->Value());
    });
    QObject::connect(CheckBox1, &QCheckBox::toggled, Box, [this] {
        // Turning the lock on makes the width the common value; turning it off leaves both as they
        // are.
        if (CheckBox1->isChecked()) UpDownEdit2->SetValue(UpDownEdit1->Value());
    });
    UpdateEnabled();
}

void TSizeChoice::UpdateEnabled()
{
    const bool Custom = RadioButton[7]->isChecked();
    for (QWidget *W : std::initializer_list<QWidget *>{GroupBox2, Label1, UpDownEdit1, Label2,
                                                       UpDownEdit2, CheckBox1})
        W->setEnabled(Custom);
}

int TSizeChoice::ChosenIndex() const
{
    for (int i = 0; i < 8; ++i)
        if (RadioButton[i]->isChecked()) return i;
    // With no button checked it reports custom, index 7.
    return 7;
}

QSize TSizeChoice::Chosen() const
{
    const int i = ChosenIndex();
    // Index 2 gives 32 x 32; index 7 reads the editors.
    if (i < 7) return {PresetSizes[i], PresetSizes[i]};
    return {UpDownEdit1->Value(), UpDownEdit2->Value()};
}
