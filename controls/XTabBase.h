// What the two tab strips share: the tab list, selection with its events,
// layout (tab widths, fit rule, arrow buttons), painting order, hit-testing,
// arrow scrolling and accelerator characters. The strips differ in the tab
// shape and in what a change of the tab list does to the selection.
#pragma once

#include "controls/CustomControl.h"
#include "controls/XTabUtls.h"
#include "platform/TabStrings.h"

#include <vector>

class TXTabBase : public TCustomControl
{
    Q_OBJECT
public:
    explicit TXTabBase(QWidget *Parent = nullptr);

    int LeftTab() const { return FLeftTab; }
    int LeftFrame() const { return FLeftFrame; }
    void SetLeftFrame(int Value);
    bool Dithering() const { return FDithering; }
    void SetDithering(bool Value);
    bool OwnerDraw() const { return FOwnerDraw; }
    void SetOwnerDraw(bool Value);
    TXTabsPos TabsPos() const { return FTabsPos; }
    void SetTabsPos(TXTabsPos Value);
    int TabIndex() const { return FTabIndex; }
    // Asks OnChangingTab, then selects, repaints and fires OnChangeTab; an index
    // outside the tabs or equal to the current one does nothing.
    void SetTabIndex(int Value);

    TTabStrings &Tabs() { return FTabs; }
    const TTabStrings &Tabs() const { return FTabs; }
    void SetTabs(const QStringList &Texts);

    // Index of the visible tab at pt, -2 on the left arrow button, -3 on the
    // right one, -1 elsewhere.
    int MouseToTab(TPoint pt);
    // Selects the first tab whose accelerator is Ch; true when one was taken.
    bool DialogChar(QChar Ch);
    // Call once the tabs are filled in: selects the first tab, if any.
    void Loaded();
    bool ShowScroller() const { return FShowScroller; }
    // Width of tab Index: measured text (+ OnMeasureTab) + 12, at least 40.
    int TabWidth(int Index);
    // Tab Index as a screen reader gives it: its text without the accelerator
    // mark, and its place (empty while it is scrolled out of view).
    QString TabName(int Index) const;
    QRect TabRect(int Index);

    QSize sizeHint() const override { return {120, 21}; }

signals:
    // The out-parameters are read back by the strip: connect directly.
    void OnChangingTab(TObject *Sender, int NewIndex, bool &CanChange);
    void OnChangeTab(TObject *Sender);
    void OnMeasureTab(TObject *Sender, int Index, int &Width);
    // Paints a tab's contents when OwnerDraw is set and a receiver is connected.
    void OnDrawTab(TObject *Sender, TRect Rect, int Index);
    void OnMouseWheelUp(TObject *Sender, TShiftState Shift, TPoint MousePos, bool &Handled);
    void OnMouseWheelDown(TObject *Sender, TShiftState Shift, TPoint MousePos, bool &Handled);

protected:
    void Paint() override;
    void mousePressEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

    virtual void DrawTabShape(TCanvas &Canvas, const TRect &R) = 0;
    // The tab list changed while attached.
    virtual void TabsChanged() = 0;
    void AttachTabs(bool Attach);
    // Stores the index without events.
    void StoreTabIndex(int Value) { FTabIndex = Value; }
    // Paints at once when the control is showing, else at its next paint.
    void Redraw();

private:
    struct TSlot
    {
        int Index, X, W;
    };
    // The visible tabs, walked the same way by painting and hit-testing.
    std::vector<TSlot> Layout(bool &Scroller);
    void SetBackground(TCanvas &C);
    void DrawContents(TCanvas &C, const TRect &R, int Index);

    int FLeftTab = 0;
    int FLeftFrame = 10;
    bool FDithering = false;
    bool FOwnerDraw = false;
    int FTabIndex = -1;
    TXTabsPos FTabsPos = tpBottom;
    TTabStrings FTabs;
    bool FShowScroller = false;
    TBitmap FMeasure{1, 1};
};
