// Every control takes any key without crashing, hanging or changing what a
// key has no meaning for.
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

#include <gtest/gtest.h>
#include <memory>
#include <vector>

TEST(KeyboardTest, AnyKeyIsHarmless)
{
    std::vector<std::unique_ptr<QWidget>> Controls;
    Controls.emplace_back(new TPixelBox);
    Controls.emplace_back(new TSelStyle);
    Controls.emplace_back(new TSelColor);
    Controls.emplace_back(new TRGBField);
    Controls.emplace_back(new TBCWField);
    Controls.emplace_back(new TPaintTable);
    Controls.emplace_back(new TXTrackBar);
    Controls.emplace_back(new TUpDownEdit);
    auto *Tabs = new TXTabCtrl;
    Tabs->SetTabs({"&One", "Two"});
    Controls.emplace_back(Tabs);
    auto *Pages = new TXTab;
    Controls.emplace_back(Pages);
    const Qt::Key Keys[] = {Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
                            Qt::Key_Tab,  Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space,
                            Qt::Key_Home, Qt::Key_End,    Qt::Key_PageUp, Qt::Key_Delete,
                            Qt::Key_A,    Qt::Key_O,      Qt::Key_F1,     Qt::Key_0};
    for (auto &W : Controls) {
        W->show();
        W->setFocus();
        for (Qt::Key K : Keys)
            for (Qt::KeyboardModifiers M :
                 {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
                QTest::keyClick(W.get(), K, M);
        W->grab();
    }
    // Alt+O picked the tab with that accelerator; nothing else moved.
    EXPECT_EQ(Tabs->TabIndex(), 0);
    EXPECT_EQ(Pages->TabIndex(), -1);
    EXPECT_EQ(static_cast<TXTrackBar *>(Controls[6].get())->Position(), 0);
}
