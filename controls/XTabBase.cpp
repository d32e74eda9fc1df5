/*
 * A tab strip whose tab list reports each change to TabsChanged. Layout places tabs from FLeftTab
 * onwards until one no longer fits, and Paint, TabRect and MouseToTab all use that one result.
 * Selection goes through SetTabIndex, which lets OnChangingTab veto the change. The arrow buttons
 * shift FLeftTab, and Alt with an accelerator letter selects a tab.
 */
#include "controls/XTabBase.h"

#include "controls/Accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

TXTabBase::TXTabBase(QWidget *Parent) : TCustomControl(Parent)
{
    resize(120, 21);
    setFocusPolicy(Qt::StrongFocus);
    // From here on every change of the list calls TabsChanged.
    AttachTabs(true);
    InstallControlsAccessibility(); // its tabs for screen readers
}

void TXTabBase::AttachTabs(bool Attach)
{
    if (Attach)
        FTabs.OnChange = [this] { TabsChanged(); };
    else
        FTabs.OnChange = nullptr;
}

void TXTabBase::Redraw()
{
    // A visible strip is painted at once and a hidden one is queued.
    if (isVisible())
        repaint();
    else
        update();
}

void TXTabBase::SetLeftFrame(int Value)
{
    // A negative frame width is clamped to 0.
    Value = std::max(Value, 0);
    if (Value == FLeftFrame) return;
    FLeftFrame = Value;
    Redraw();
}

void TXTabBase::SetDithering(bool Value)
{
    if (Value == FDithering) return;
    FDithering = Value;
    Redraw();
}

void TXTabBase::SetOwnerDraw(bool Value)
{
    if (Value == FOwnerDraw) return;
    FOwnerDraw = Value;
    Redraw();
}

void TXTabBase::SetTabsPos(TXTabsPos Value)
{
    if (Value == FTabsPos) return;
    FTabsPos = Value;
    Redraw();
}

void TXTabBase::SetTabIndex(int Value)
{
    // The same index or an out-of-range index is ignored. A handler can set CanChange to false to
    // block the change. OnChangeTab fires after the redraw.
    if (Value == FTabIndex || Value < 0 || Value >= FTabs.Count()) return;
    bool CanChange = true;
    emit OnChangingTab(this, Value, CanChange);
    if (!CanChange) return;
    FTabIndex = Value;
    Redraw();
    emit OnChangeTab(this);
}

void TXTabBase::SetTabs(const QStringList &Texts)
{
    // Assign notifies through the attached handler like any other change.
    const bool Attached = static_cast<bool>(FTabs.OnChange);
    FTabs.Assign(Texts);
    if (!Attached) TabsChanged();
}

void TXTabBase::Loaded()
{
    // This sets the index directly, with no signals and no redraw.
    FTabIndex = FTabs.Count() > 0 ? 0 : -1;
}

int TXTabBase::TabWidth(int Index)
{
    // A separate measuring canvas lets widths be taken outside Paint.
    TCanvas &C = *FMeasure.Canvas();
    C.Font = Font();
    int W = C.TextWidth(StripAccelerator(FTabs.Strings(Index)));
    emit OnMeasureTab(this, Index, W);
    // OnMeasureTab may change W first. A 20-pixel text gives 32, raised to the 40-pixel minimum,
    // and a 60-pixel text gives 72.
    return std::max(W + 12, 40);
}

std::vector<TXTabBase::TSlot> TXTabBase::Layout(bool &Scroller)
{
    std::vector<TSlot> Slots;
    const int W = width();
    // Tabs hidden on the left always need the arrows.
    Scroller = FLeftTab > 0;
    int x = FLeftFrame + 2;
    for (int i = FLeftTab; i < FTabs.Count(); ++i) {
        const int w = TabWidth(i);
        // Room is kept for the arrow buttons unless every tab fits without them.
        const bool Fits =
            x + w <= W - 35 || (i == FTabs.Count() - 1 && FLeftTab == 0 && x + w <= W - 2);
        if (!Fits) {
            Scroller = true;
            // Tabs after the first one that does not fit are not laid out at all.
            break;
        }
        Slots.push_back({i, x, w});
        x += w;
    }
    return Slots;
}

QString TXTabBase::TabName(int Index) const
{
    return StripAccelerator(FTabs.Strings(Index));
}

QRect TXTabBase::TabRect(int Index)
{
    const bool top = FTabsPos == tpTop;
    bool Scroller;
    for (const TSlot &S : Layout(Scroller))
        if (S.Index == Index) return {S.X, top ? 3 : 0, S.W, height() - 3};
    return {};
}

int TXTabBase::MouseToTab(TPoint pt)
{
    const bool top = FTabsPos == tpTop;
    const int W = width(), H = height();
    bool Scroller;
    for (const TSlot &S : Layout(Scroller))
        if (PtInRect({S.X, top ? 3 : 0, S.X + S.W, top ? H : H - 3}, pt)) return S.Index;
    if (Scroller) {
        if (PtInRect({W - 30, 4, W - 16, H - 4}, pt)) return -2;
        if (PtInRect({W - 15, 4, W - 1, H - 4}, pt)) return -3;
    }
    return -1;
}

void TXTabBase::SetBackground(TCanvas &C)
{
    C.Brush = TBrush();
    // A dither bitmap replaces the plain colour.
    if (FDithering)
        C.Brush.Bitmap = XTabDitherBitmap();
    else
        C.Brush.Color = Color();
}

void TXTabBase::DrawContents(TCanvas &C, const TRect &R, int Index)
{
    // OnDrawTab is used only when owner drawing is on and a receiver is connected; otherwise the
    // text is drawn.
    if (FOwnerDraw && HasReceiver(&TXTabBase::OnDrawTab))
        emit OnDrawTab(this, R, Index);
    else
        DrawTabText(C, R, FTabs.Strings(Index));
}

void TXTabBase::Paint()
{
    TCanvas &C = *Canvas();
    const int W = width(), H = height();
    const bool top = FTabsPos == tpTop;
    C.Brush = TBrush();
    C.Pen = TPen();
    C.Font = Font();
    // Layout also records for this paint whether the arrows are needed.
    const std::vector<TSlot> Slots = Layout(FShowScroller);
    int x = FLeftFrame + 2;
    int sx = -1, sw = 0;
    SetBackground(C);
    C.FillRect({0, top ? 0 : 1, x + 2, top ? H - 1 : H});
    for (const TSlot &S : Slots) {
        SetBackground(C);
        // Each slot's background is cleared 2 pixels wider than the tab. Unselected tabs sit 3
        // pixels in from the page side.
        C.FillRect({S.X, top ? 0 : 2, S.X + S.W + 2, top ? H - 1 : H});
        if (S.Index == FTabIndex) {
            sx = S.X;
            sw = S.W;
        } else {
            TRect T{S.X, top ? 3 : 0, S.X + S.W, top ? H : H - 3};
            DrawTabShape(C, T);
            DrawContents(C, {T.Left + 6, T.Top + 4, T.Right - 6, T.Bottom - 4}, S.Index);
        }
        x = S.X + S.W;
    }
    // The selected tab comes last, so it stands in front of its neighbours.
    if (sx >= 0) {
        SetBackground(C);
        // The selected tab is 2 pixels wider on each side and fills the full height, covering its
        // neighbours' edges. Its contents are inset 8 pixels instead of 6.
        C.FillRect({sx - 2, 0, sx + sw + 2, H});
        const TRect S{sx - 2, top ? 1 : 0, sx + sw + 2, top ? H : H - 1};
        DrawTabShape(C, S);
        DrawContents(C, {S.Left + 8, S.Top + 4, S.Right - 8, S.Bottom - 4}, FTabIndex);
    }
    SetBackground(C);
    // This clears everything right of the last laid-out tab.
    C.FillRect({x + 2, top ? 0 : 1, W, top ? H - 1 : H});
    if (FShowScroller) {
        DrawArrowButton(C, {W - 30, 4, W - 16, H - 4}, XTabArrowLeft());
        DrawArrowButton(C, {W - 15, 4, W - 1, H - 4}, XTabArrowRight());
    }
    // Page edge, left open under the selected tab.
    C.Pen = TPen();
    auto Edge = [&](int y, TColor Color) {
        C.Pen.Color = Color;
        if (sx < 0) {
            C.MoveTo(0, y);
            C.LineTo(W, y);
            return;
        }
        C.MoveTo(0, y);
        C.LineTo(sx - 2, y);
        // The gap from sx - 2 to sx + sw + 1 matches the selected tab's widened span.
        C.MoveTo(sx + sw + 1, y);
        C.LineTo(W, y);
    };
    if (top) {
        Edge(H - 1, clBtnHighlight);
    } else {
        Edge(0, clBtnShadow);
        Edge(1, clBtnText);
    }
}

void TXTabBase::mousePressEvent(QMouseEvent *Event)
{
    const QPoint P = Event->position().toPoint();
    const int t = MouseToTab({P.x(), P.y()});
    if (t >= 0) {
        SetTabIndex(t);
    } else if (t == -2 || t == -3) {
        const int Old = FLeftTab;
        // Left stops at 0. Right advances up to the last tab even when the rest already fit. A
        // redraw happens only if the value changed.
        FLeftTab = t == -2 ? std::max(FLeftTab - 1, 0)
                           : std::max(0, std::min(FLeftTab + 1, FTabs.Count() - 1));
        if (FLeftTab != Old) Redraw();
    }
    TCustomControl::mousePressEvent(Event);
}

bool TXTabBase::DialogChar(QChar Ch)
{
    for (int i = 0; i < FTabs.Count(); ++i) {
        const QChar A = AcceleratorOf(FTabs.Strings(i));
        if (!A.isNull() && A.toUpper() == Ch.toUpper()) {
            // The first matching tab decides, so a disabled, hidden or unfocusable strip refuses
            // without searching further.
            if (!isEnabled() || !isVisible() || focusPolicy() == Qt::NoFocus) return false;
            SetTabIndex(i);
            return true;
        }
    }
    return false;
}

void TXTabBase::keyPressEvent(QKeyEvent *Event)
{
    if ((Event->modifiers() & Qt::AltModifier) && !Event->text().isEmpty() &&
        DialogChar(Event->text()[0]))
        return;
    TCustomControl::keyPressEvent(Event);
}

void TXTabBase::wheelEvent(QWheelEvent *Event)
{
    const int Delta = Event->angleDelta().y();
    bool Handled = false;
    const QPoint P = Event->position().toPoint();
    const TShiftState Shift{Event->modifiers(), Event->buttons()};
    // A zero delta emits neither signal and goes to the base class unhandled.
    if (Delta > 0)
        emit OnMouseWheelUp(this, Shift, {P.x(), P.y()}, Handled);
    else if (Delta < 0)
        emit OnMouseWheelDown(this, Shift, {P.x(), P.y()}, Handled);
    if (Handled)
        Event->accept();
    else
        TCustomControl::wheelEvent(Event);
}

void TXTabBase::resizeEvent(QResizeEvent *Event)
{
    // Any resize scrolls back to the first tab.
    FLeftTab = 0;
    TCustomControl::resizeEvent(Event);
}
