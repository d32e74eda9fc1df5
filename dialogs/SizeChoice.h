// The size group the new-image and change-size dialogs share: seven preset
// squares and "custom" (RadioButton1 ... RadioButton8), and the custom width
// and height (4 ... 256) with the square lock, usable only while "custom" is
// chosen.
#pragma once

#include <QSize>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLayout;
class QRadioButton;
class TUpDownEdit;

struct TSizeChoice
{
    static constexpr int PresetSizes[7] = {16, 24, 32, 48, 64, 128, 256};

    QRadioButton *RadioButton[8] = {};
    QGroupBox *GroupBox2 = nullptr; // the custom fields
    QLabel *Label1 = nullptr;
    TUpDownEdit *UpDownEdit1 = nullptr; // width
    QLabel *Label2 = nullptr;
    TUpDownEdit *UpDownEdit2 = nullptr; // height
    QCheckBox *CheckBox1 = nullptr;     // square
    QLayout *Presets = nullptr;         // the column of radio buttons, for the caller to place

    // Makes the controls as children of Box (not placed) and wires the enable
    // rule and the square lock; "custom" starts chosen.
    void Build(QGroupBox *Box);
    // The custom fields are usable exactly while "custom" is chosen.
    void UpdateEnabled();
    // The preset's size, or the custom width and height.
    QSize Chosen() const;
    // Index of the chosen button, 0 ... 7.
    int ChosenIndex() const;
};
