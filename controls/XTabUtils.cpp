/*
 * Draws the classic raised tab of the page strip: a face-filled polygon with two cut corners, then
 * highlight, dark and shadow edge lines over it.
 */
#include "controls/XTabUtils.h"

void DrawClassicTab(TCanvas &Canvas, const TRect &R, TXTabsPos Pos)
{
    const int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
    Canvas.Brush = TBrush();
    Canvas.Brush.Color = clBtnFace;
    Canvas.Pen = TPen();
    // Sets the pen colour and strokes an open polyline; unlike Polygon, it fills nothing.
    auto Line = [&](TColor Color, std::vector<TPoint> Points) {
        Canvas.Pen.Color = Color;
        Canvas.Polyline(Points);
    };
    // Tabs on top: the cut corners are at the top and the fill reaches one pixel below R, on the
    // side that faces the page.
    if (Pos == tpTop) {
        Canvas.Pen.Color = clBtnFace;
        Canvas.Polygon(
            {{L, B + 1}, {L, T + 2}, {L + 2, T}, {Rt - 3, T}, {Rt - 1, T + 2}, {Rt - 1, B + 1}});
        Line(clBtnHighlight, {{L, B}, {L, T + 2}, {L + 2, T}, {Rt - 3, T}, {Rt - 2, T + 1}});
        Line(clBtnText, {{Rt - 2, T + 1}, {Rt - 1, T + 2}, {Rt - 1, B + 1}});
        Line(clBtnShadow, {{Rt - 2, T + 2}, {Rt - 2, B + 1}});
    } else {
        // Mirrored for tabs at the bottom: the cut corners are at the bottom and the fill starts
        // one pixel above R.
        Canvas.Pen.Color = clBtnFace;
        Canvas.Polygon({{L, T - 1},
                        {L, B - 3},
                        {L + 2, B - 1},
                        {Rt - 3, B - 1},
                        {Rt - 1, B - 3},
                        {Rt - 1, T - 1}});
        Line(clBtnHighlight, {{L, T}, {L, B - 2}});
        Line(clBtnText,
             {{L + 1, B - 2}, {L + 2, B - 1}, {Rt - 3, B - 1}, {Rt - 1, B - 3}, {Rt - 1, T - 1}});
        Line(clBtnShadow, {{L + 2, B - 2}, {Rt - 3, B - 2}, {Rt - 2, B - 3}, {Rt - 2, T - 1}});
    }
}
