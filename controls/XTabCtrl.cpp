/*
 * Gives the document strip flat tabs and clears its selection whenever the attached tab list
 * changes; BeginUpdate and EndUpdate detach and reattach the list.
 */
#include "controls/XTabCtrl.h"

TXTabCtrl::TXTabCtrl(QWidget *Parent) : TXTabBase(Parent)
{
}

void TXTabCtrl::BeginUpdate()
{
    AttachTabs(false);
}

void TXTabCtrl::EndUpdate(bool Redraw)
{
    AttachTabs(true);
    if (Redraw) TXTabBase::Redraw();
}

void TXTabCtrl::DrawTabShape(TCanvas &Canvas, const TRect &R)
{
    DrawFlatTab(Canvas, R, TabsPos());
}

void TXTabCtrl::TabsChanged()
{
    // Stored without OnChangingTab or OnChangeTab, so no receiver hears of the cleared selection.
    StoreTabIndex(-1);
    Redraw();
}
