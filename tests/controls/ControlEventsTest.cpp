// A control's events reach only receivers that still exist: a receiver
// deleted before the control fires is never called, one that lives on is.
#include "controls/PaintTable.h"
#include "controls/PixelBox.h"
#include "controls/XTabCtrl.h"
#include "controls/XTrackBar.h"

#include "ControlTestUtils.h"

#include <QObject>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace {

using TCount = std::function<void()>;

// One kind of control event: how to make the control, connect to the event and fire it.
struct TEventCase
{
    const char *Name;
    std::function<QWidget *()> Make;
    // Connects Count to the event with Receiver as context.
    std::function<void(QWidget *Control, QObject *Receiver, TCount Count)> Connect;
    // Makes the control fire the event.
    std::function<void(QWidget *Control)> Fire;
};

// One entry for each control and event; each is run as its own test.
const TEventCase Cases[] = {
    {"PixelBoxDownPixel",
     [] {
         auto *Box = new TPixelBox;
         // A 4 by 4 grid of 10-pixel squares, so (5, 5) falls in the first square.
         Box->SetPixelCount({4, 4});
         Box->SetPixelSize(10);
         return Box;
     },
     [](QWidget *C, QObject *Receiver, TCount Count) {
         // Receiver is the context object, so the connection ends when Receiver is deleted.
         QObject::connect(static_cast<TPixelBox *>(C), &TPixelBox::OnDownPixel, Receiver, Count);
     },
     [](QWidget *C) {
         Press(C, 5, 5);
         Release(C, 5, 5);
     }},
    {"TrackBarChange",
     [] {
         auto *Bar = new TXTrackBar;
         Bar->resize(100, 16);
         return Bar;
     },
     [](QWidget *C, QObject *Receiver, TCount Count) {
         QObject::connect(static_cast<TXTrackBar *>(C), &TXTrackBar::OnChange, Receiver, Count);
     },
     [](QWidget *C) {
         // A press near the right end of a bar 100 wide moves its position, which sends OnChange.
         Press(C, 90, 8);
         Release(C, 90, 8);
     }},
    {"PaintTablePaint",
     [] {
         auto *Table = new TPaintTable;
         Table->resize(20, 20);
         return Table;
     },
     [](QWidget *C, QObject *Receiver, TCount Count) {
         QObject::connect(static_cast<TPaintTable *>(C), &TPaintTable::OnPaint, Receiver, Count);
     },
     [](QWidget *C) { C->grab(); }},
    {"TabStripChangingTab",
     [] {
         auto *Strip = new TXTabCtrl;
         Strip->resize(300, 21);
         // Two tabs, so switching between index 0 and 1 always changes the tab.
         Strip->SetTabs({"One", "Two"});
         return Strip;
     },
     [](QWidget *C, QObject *Receiver, TCount Count) {
         // The strip reads the answer: a receiver that is gone cannot veto.
         QObject::connect(static_cast<TXTabCtrl *>(C), &TXTabCtrl::OnChangingTab, Receiver,
                          [Count](TObject *, int, bool &) { Count(); });
     },
     [](QWidget *C) {
         auto *Strip = static_cast<TXTabCtrl *>(C);
         // Moves to the other tab, whichever is current.
         Strip->SetTabIndex(Strip->TabIndex() == 1 ? 0 : 1);
     }},
};

// Lets the test framework print a case by its name.
void PrintTo(const TEventCase &Case, std::ostream *Out)
{
    *Out << Case.Name;
}

class ControlEvents : public testing::TestWithParam<TEventCase>
{
};

TEST_P(ControlEvents, ADeletedReceiverIsNeverCalled)
{
    const TEventCase &Case = GetParam();
    // The control is deleted at the end of the test, after both receivers have been connected.
    std::unique_ptr<QWidget> Control(Case.Make());
    auto Gone = std::make_unique<QObject>();
    QObject Living; // shows that the event did fire
    int GoneCalls = 0, LivingCalls = 0;
    // Both receivers are connected before Gone is deleted, so only its deletion can keep it from
    // being called.
    Case.Connect(Control.get(), Gone.get(), [&GoneCalls] { ++GoneCalls; });
    Case.Connect(Control.get(), &Living, [&LivingCalls] { ++LivingCalls; });
    Gone.reset();
    Case.Fire(Control.get());
    EXPECT_EQ(GoneCalls, 0);
    // Living must be called at least once; a paint may fire more than once.
    EXPECT_GE(LivingCalls, 1);
}

// Each test is named after its case's Name.
INSTANTIATE_TEST_SUITE_P(Controls, ControlEvents, testing::ValuesIn(Cases),
                         [](const auto &Info) { return std::string(Info.param.Name); });

} // namespace
