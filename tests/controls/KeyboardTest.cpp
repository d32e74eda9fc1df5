// What typed keys do to each control: the keys a control has a meaning for do
// that, and every other key leaves it as it was (and neither crashes nor hangs).
#include "controls/BCWField.h"
#include "controls/PaintTable.h"
#include "controls/PixelBox.h"
#include "controls/RGBField.h"
#include "controls/SelCtrls.h"
#include "controls/UpDownEdit.h"
#include "controls/XTab.h"
#include "controls/XTabCtrl.h"
#include "controls/XTrackBar.h"

#include "ControlTestUtils.h"

#include <QKeySequence>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Keys and modifiers that reach every control below.
const Qt::Key SweepKeys[] = {Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
                             Qt::Key_Tab,  Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space,
                             Qt::Key_Home, Qt::Key_End,    Qt::Key_PageUp, Qt::Key_Delete,
                             Qt::Key_A,    Qt::Key_O,      Qt::Key_F1,     Qt::Key_0};
const Qt::KeyboardModifiers SweepModifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                                Qt::ControlModifier, Qt::AltModifier};

void Sweep(QWidget *W)
{
    for (Qt::Key K : SweepKeys)
        for (Qt::KeyboardModifiers M : SweepModifiers)
            QTest::keyClick(W, K, M);
}

// A control and the state that keys could change, as text.
struct TControl
{
    const char *Name;
    std::unique_ptr<QWidget> Widget;
    std::function<QString()> State;
};

} // namespace

TEST(KeyboardTest, KeysWithoutAMeaningChangeNothing)
{
    auto *Style = new TSelStyle;
    Style->SetCol(1);
    auto *Color = new TSelColor;
    int Selections = 0; // the pickers choose by mouse only
    QObject::connect(Style, &TSelStyle::OnSelect, [&](TObject *) { ++Selections; });
    QObject::connect(Color, &TSelColor::OnSelect,
                     [&](TObject *, TColor, TMouseButton) { ++Selections; });
    auto *Rgb = new TRGBField;
    Rgb->SetRGBColor(clTeal);
    auto *Bcw = new TBCWField;
    Bcw->SetBCWColor(clMaroon);
    auto *Track = new TXTrackBar;
    Track->SetMax(10);
    Track->SetPosition(4);
    auto *Pages = new TXTab;
    auto Hex = [](TColor C) { return QString::number(uint32_t(C), 16); };
    TControl Rows[] = {
        {"pixel box", std::make_unique<TPixelBox>(), [] { return QString(); }},
        {"style picker", std::unique_ptr<QWidget>(Style),
         [=] { return QString("%1,%2").arg(Style->Col()).arg(Style->Row()); }},
        {"colour picker", std::unique_ptr<QWidget>(Color),
         [=] { return QString::number(Color->PaletteEntryCount()); }},
        {"RGB field", std::unique_ptr<QWidget>(Rgb),
         [=] { return Hex(Rgb->RGBColor()) + " " + QString::number(Rgb->RGBPixel()); }},
        {"BCW field", std::unique_ptr<QWidget>(Bcw),
         [=] { return Hex(Bcw->BCWColor()) + " " + QString::number(Bcw->BCWPixel()); }},
        {"track bar", std::unique_ptr<QWidget>(Track),
         [=] { return QString::number(Track->Position()); }},
        {"pages", std::unique_ptr<QWidget>(Pages),
         [=] { return QString::number(Pages->TabIndex()); }},
    };
    for (auto &R : Rows) {
        R.Widget->show();
        R.Widget->setFocus();
        const QString Before = R.State();
        Sweep(R.Widget.get());
        EXPECT_EQ(R.State(), Before) << R.Name;
        R.Widget->grab();
    }
    EXPECT_EQ(Selections, 0);
}

TEST(KeyboardTest, TabAcceleratorsPickTheirTab)
{
    TXTabCtrl Tabs;
    Tabs.SetTabs({"One", "&Two", "Th&ree"});
    Tabs.show();
    Tabs.setFocus();
    Tabs.SetTabIndex(0);
    struct
    {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Tab;
    } Steps[] = {
        {Qt::Key_T, Qt::AltModifier, 1}, // Alt and the accelerator
        {Qt::Key_O, Qt::AltModifier, 1}, // "One" has none
        {Qt::Key_R, Qt::NoModifier, 1},  // the letter alone is no accelerator
        {Qt::Key_R, Qt::AltModifier, 2}, // not only the first letter
        {Qt::Key_T, Qt::ControlModifier, 2},
    };
    for (const auto &S : Steps) {
        QTest::keyClick(&Tabs, S.Key, S.Modifiers);
        EXPECT_EQ(Tabs.TabIndex(), S.Tab)
            << QKeySequence(S.Key | S.Modifiers).toString().toStdString();
    }
    // Everything else leaves the choice alone.
    Sweep(&Tabs);
    EXPECT_EQ(Tabs.TabIndex(), 2);
}

TEST(KeyboardTest, NumberEditTakesOnlyDigitsAndSigns)
{
    TUpDownEdit Edit;
    Edit.SetMax(1000);
    Edit.show();
    Edit.setFocus();
    Edit.setText("");
    struct
    {
        const char *Typed;
        const char *Text;
    } Steps[] = {
        {"4a2", "42"}, // letters are dropped
        {".x ", "42"}, // and so are points and spaces
        {"-", "42-"},  // signs are taken as typed
        {"\b\b", "4"}, // control characters edit
    };
    for (const auto &S : Steps) {
        QTest::keyClicks(&Edit, S.Typed);
        EXPECT_EQ(Edit.text(), S.Text) << S.Typed;
    }
    // The arrows belong to the spin button's mouse use, not the edit's keys.
    QTest::keyClick(&Edit, Qt::Key_Up);
    QTest::keyClick(&Edit, Qt::Key_Down);
    EXPECT_EQ(Edit.text(), "4");
}

TEST(KeyboardTest, PaintTableHandsEveryKeyToItsHandler)
{
    TPaintTable Table;
    QStringList Log;
    bool Swallow = false;
    QObject::connect(&Table, &TPaintTable::OnKeyDown,
                     [&](TObject *, int &Key, Qt::KeyboardModifiers Shift) {
                         // The modifiers arrive as keys of their own first.
                         if (Key != Qt::Key_Shift && Key != Qt::Key_Control)
                             Log << QKeySequence(Key | Shift).toString();
                         if (Swallow) Key = 0;
                     });
    Table.show();
    Table.setFocus();
    QTest::keyClick(&Table, Qt::Key_Left);
    QTest::keyClick(&Table, Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClick(&Table, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Log, QStringList({"Left", "Shift+A", "Ctrl+Del"}));
    // A handler that clears the key takes the event: it goes no further.
    QKeyEvent Press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    Swallow = true;
    QApplication::sendEvent(&Table, &Press);
    EXPECT_TRUE(Press.isAccepted());
    Swallow = false;
    QKeyEvent Other(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    QApplication::sendEvent(&Table, &Other);
    EXPECT_FALSE(Other.isAccepted());
    // Arrow keys stay with the table rather than moving the focus or firing
    // a shortcut.
    QKeyEvent Override(QEvent::ShortcutOverride, Qt::Key_Right, Qt::NoModifier);
    Override.ignore();
    QApplication::sendEvent(&Table, &Override);
    EXPECT_TRUE(Override.isAccepted());
}
