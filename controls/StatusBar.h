// A status bar of owner-drawn panels: each panel has a width (the last one
// takes what is left) and is painted by OnDrawPanel on the bar's canvas.
#pragma once

#include "controls/CustomControl.h"

#include <vector>

class TStatusBar;
using TDrawPanelEvent = std::function<void(TStatusBar *StatusBar, int Panel, TRect Rect)>;

class TStatusBar : public TCustomControl
{
    Q_OBJECT
public:
    explicit TStatusBar(QWidget *Parent = nullptr);

    // Widths of the panels, left to right; the last panel is at least its width.
    const std::vector<int> &PanelWidths() const { return FWidths; }
    void SetPanelWidths(const std::vector<int> &Widths);
    int PanelCount() const { return static_cast<int>(FWidths.size()); }
    // The drawing area of a panel (inside its bevel), in client coordinates.
    TRect PanelRect(int Panel) const;
    // Repaints panels First .. Last only: later (update) or at once (repaint).
    void UpdatePanels(int First, int Last, bool Now = false);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    TDrawPanelEvent OnDrawPanel;
    // The text a panel shows, for screen readers.
    std::function<QString(int Panel)> OnPanelText;

protected:
    void Paint() override;

private:
    std::vector<int> FWidths;
};
