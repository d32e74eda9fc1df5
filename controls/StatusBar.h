// A status bar of owner-drawn panels: each panel has a width (the last one
// takes what is left) and is painted by OnDrawPanel on the bar's canvas.
#pragma once

#include "controls/CustomControl.h"

#include <vector>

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

    // The text panel Panel shows, as OnPanelText gives it (empty without one).
    QString PanelText(int Panel);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Paints a panel on the bar's canvas, clipped to the panel.
    void OnDrawPanel(TStatusBar *StatusBar, int Panel, TRect Rect);
    // The text a panel shows, for screen readers (connect directly: the bar
    // reads Text).
    void OnPanelText(int Panel, QString &Text);

protected:
    void Paint() override;

private:
    std::vector<int> FWidths;
};
