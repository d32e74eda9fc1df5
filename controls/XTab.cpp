/*
 * Draws each tab in the classic shape for the current tab position, and after a change of the tab
 * list resets an out-of-range selection to the first tab, or to -1 when the list is empty.
 */
#include "controls/XTab.h"

#include "controls/XTabUtils.h"

TXTab::TXTab(QWidget *Parent) : TXTabBase(Parent)
{
}

void TXTab::DrawTabShape(TCanvas &Canvas, const TRect &R)
{
    DrawClassicTab(Canvas, R, TabsPos());
}

void TXTab::TabsChanged()
{
    if (TabIndex() < 0 || TabIndex() >= Tabs().Count()) StoreTabIndex(Tabs().Count() > 0 ? 0 : -1);
    Redraw();
}
