/*
 * A bar of owner-drawn panels laid side by side from a list of widths. PanelRect adds up the
 * earlier widths, stretches the last panel to the bar's right edge and removes the bevel. Paint
 * draws every bevel and then emits OnDrawPanel with the canvas clipped to that panel. UpdatePanels
 * invalidates just the span of a panel range, and PanelText asks OnPanelText for a panel's text.
 */
#include "controls/StatusBar.h"

#include "controls/Accessibility.h"

#include <QFontMetrics>

TStatusBar::TStatusBar(QWidget *Parent) : TCustomControl(Parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    InstallControlsAccessibility(); // its panels for screen readers
}

void TStatusBar::SetPanelWidths(const std::vector<int> &Widths)
{
    FWidths = Widths;
    updateGeometry();
    update();
}

TRect TStatusBar::PanelRect(int Panel) const
{
    int X = 0;
    // Panel must lie in 0 .. PanelCount() - 1, because FWidths is indexed without a check. With
    // widths {50, 80} on a 200-pixel bar, panel 0 gives {1, 3, 47, H - 1} and panel 1 gives {51,
    // 3, 199, H - 1}.
    for (int i = 0; i < Panel; ++i)
        X += FWidths[i];
    const bool Last = Panel == PanelCount() - 1;
    const int Right = Last ? std::max(width(), X + FWidths[Panel]) : X + FWidths[Panel];
    // One pixel of bevel on each side and a two-pixel gap between panels.
    return {X + 1, 3, Right - (Last ? 1 : 3), height() - 1};
}

void TStatusBar::UpdatePanels(int First, int Last, bool Now)
{
    // An empty, reversed or out-of-range span does nothing.
    if (First < 0 || Last >= PanelCount() || First > Last) return;
    const TRect A = PanelRect(First), B = PanelRect(Last);
    // The span reaches one pixel left of the first panel, to include its bevel, and covers the
    // full height.
    const QRect R(QPoint(A.Left - 1, 0), QPoint(B.Right, height() - 1));
    if (Now)
        repaint(R);
    else
        update(R);
}

QSize TStatusBar::sizeHint() const
{
    int W = 0;
    for (int Width : FWidths)
        W += Width;
    return {W, QFontMetrics(font()).height() + 8};
}

QSize TStatusBar::minimumSizeHint() const
{
    // Zero minimum width lets a layout shrink the bar below the sum of the widths.
    return {0, sizeHint().height()};
}

void TStatusBar::Paint()
{
    TCanvas &C = *Canvas();
    C.Brush.Color = clBtnFace;
    C.FillRect(TRect{0, 0, width(), height()});
    for (int i = 0; i < PanelCount(); ++i) {
        const TRect R = PanelRect(i);
        // A lowered bevel around each panel.
        C.Pen.Color = clBtnShadow;
        C.MoveTo(R.Left - 1, R.Bottom);
        C.LineTo(R.Left - 1, R.Top - 1);
        C.LineTo(R.Right + 1, R.Top - 1);
        C.Pen.Color = clBtnHighlight;
        C.LineTo(R.Right + 1, R.Bottom);
        C.LineTo(R.Left - 1, R.Bottom);
        C.Brush.Color = clBtnFace;
        const std::optional<TRect> Clip = C.ClipRect();
        TRect Inner = R;
        // The handler is clipped to the overlap of the panel and the current clip. With no overlap
        // it gets an empty rectangle and draws nothing. With no current clip it gets the panel
        // itself.
        if (Clip && !IntersectRect(Inner, *Clip, R)) Inner = {0, 0, 0, 0};
        C.SetClipRect(Inner);
        emit OnDrawPanel(this, i, R);
        // The caller's clip state is put back before the next panel.
        if (Clip)
            C.SetClipRect(*Clip);
        else
            C.RemoveClip();
    }
}

QString TStatusBar::PanelText(int Panel)
{
    QString Text;
    // Text stays empty when no receiver fills it.
    emit OnPanelText(Panel, Text);
    return Text;
}
