#include "app/VXTools.h"

#include "document/VXClasses.h"
#include "raster/VXGraphics.h"

#include <algorithm>

namespace {

// A dot or a shape's first outline repaints the cells around it: wide pens
// and smoothing reach a few pixels past the pixel itself.
constexpr int Reach = 5;

void RepaintAround(TToolHost &Host, const TRect &R)
{
    Host.RepaintCells(R.Left - Reach, R.Top - Reach, R.Right + Reach, R.Bottom + Reach);
}

// One dot, committed at once: pencil and brush strokes grow more opaque where
// a translucent stroke crosses itself.
void Stamp(TToolHost &Host, TStroke &Stroke, int Col, int Row, bool Pencil)
{
    Host.DrawToolShape(Col, Row, Col, Row, Pencil || Host.RoundBrush(), Pencil);
    Host.ApplyToolAlpha();
    Stroke.Update = TRect{Col, Row, Col, Row};
    RepaintAround(Host, Stroke.Update);
    Host.StrokeDocument().CommitWork();
}

// Opens the stroke's edit on its document: the undo step.
TImageData &BeginStroke(TToolHost &Host)
{
    TImageData &D = Host.StrokeDocument();
    D.BeginEdit();
    return D;
}

// Picking a colour changes no pixel: no edit.
class TColorPickerTool : public TTool
{
public:
    unsigned Pickers() const override { return tpNone; }
    bool Edits() const override { return false; }
    void Press(TToolHost &Host, TStroke &, int Col, int Row, TPixelButton Button) const override
    {
        Host.PickColor(Col, Row, Button);
    }
    void Release(TToolHost &, TStroke &) const override {}
};

class TPencilTool : public TTool
{
public:
    unsigned Pickers() const override { return tpPenWidth; }
    void Press(TToolHost &Host, TStroke &Stroke, int Col, int Row, TPixelButton) const override
    {
        // The image has changed from here on, even if a command ends the
        // stroke before the release.
        BeginStroke(Host).MarkChanged();
        Stamp(Host, Stroke, Col, Row, true);
    }
    void Move(TToolHost &Host, TStroke &Stroke, int Col, int Row) const override
    {
        TImageData &D = Host.StrokeDocument();
        CopyBitmap(*D.TmpBmp, *D.OrgBmp);
        const TPoint L = Stroke.Last;
        Host.DrawToolShape(L.X, L.Y, Col, Row, true, true);
        Host.ApplyToolAlpha();
        TRect &U = Stroke.Update;
        U = TRect{std::min(U.Left, Col), std::min(U.Top, Row), std::max(U.Right, Col),
                  std::max(U.Bottom, Row)};
        // Only this segment can have changed: repainting the whole stroke's
        // box would grow with the stroke.
        RepaintAround(Host, TRect{std::min(L.X, Col), std::min(L.Y, Row), std::max(L.X, Col),
                                  std::max(L.Y, Row)});
        D.CommitWork();
    }
};

class TBrushTool : public TTool
{
public:
    unsigned Pickers() const override { return tpBrushMode; }
    void Press(TToolHost &Host, TStroke &Stroke, int Col, int Row, TPixelButton) const override
    {
        BeginStroke(Host).MarkChanged();
        Stamp(Host, Stroke, Col, Row, false);
    }
    // The brush stamps at the reported pixels only; it does not join them.
    void Move(TToolHost &Host, TStroke &Stroke, int Col, int Row) const override
    {
        TImageData &D = Host.StrokeDocument();
        CopyBitmap(*D.TmpBmp, *D.OrgBmp);
        Stamp(Host, Stroke, Col, Row, false);
    }
};

// Line, curve, rectangle, rounded rectangle, ellipse and polygon: the shape
// from the press to the pointer, drawn afresh at every move.
class TShapeTool : public TTool
{
public:
    explicit TShapeTool(unsigned Pickers) : FPickers(Pickers) {}
    unsigned Pickers() const override { return FPickers; }
    void Press(TToolHost &Host, TStroke &Stroke, int Col, int Row, TPixelButton) const override
    {
        BeginStroke(Host);
        Host.DrawToolShape(Col, Row, Col, Row, true, false);
        Host.ApplyToolAlpha();
        Stroke.Update = TRect{Col, Row, Col, Row};
        RepaintAround(Host, Stroke.Update);
    }
    void Move(TToolHost &Host, TStroke &Stroke, int Col, int Row) const override
    {
        TImageData &D = Host.StrokeDocument();
        // The previous outline goes with the fresh copy.
        CopyBitmap(*D.TmpBmp, *D.OrgBmp);
        const TPoint Dn = Stroke.Down, L = Stroke.Last;
        Host.DrawToolShape(Dn.X, Dn.Y, Col, Row, true, false);
        Host.ApplyToolAlpha();
        Stroke.Update = TRect{std::min({Dn.X, L.X, Col}), std::min({Dn.Y, L.Y, Row}),
                              std::max({Dn.X, L.X, Col}), std::max({Dn.Y, L.Y, Row})};
        RepaintAround(Host, Stroke.Update);
    }

private:
    unsigned FPickers;
};

class TFillTool : public TTool
{
public:
    unsigned Pickers() const override { return tpNone; }
    void Press(TToolHost &Host, TStroke &, int Col, int Row, TPixelButton) const override
    {
        BeginStroke(Host);
        Host.FillToolArea(Col, Row);
        Host.ApplyToolAlpha();
        Host.RepaintImage();
    }
};

class TTextTool : public TTool
{
public:
    unsigned Pickers() const override { return tpNone; }
    void Press(TToolHost &Host, TStroke &, int Col, int Row, TPixelButton) const override
    {
        BeginStroke(Host);
        const TPoint Size = Host.ToolTextExtent();
        Host.DrawToolShape(Col, Row, Col + Size.X, Row + Size.Y, true, false);
        Host.ApplyToolAlpha();
        Host.RepaintImage();
    }
};

} // namespace

void TTool::Release(TToolHost &Host, TStroke &) const
{
    Host.StrokeDocument().CommitEdit();
}

const TTool *ToolOf(int Tool)
{
    static const TColorPickerTool Picker;
    static const TPencilTool Pencil;
    static const TBrushTool Brush;
    static const TShapeTool Line(tpPenWidth);
    static const TShapeTool Box(tpPenWidth | tpBrushPen);
    static const TShapeTool Polygon(tpPenWidth | tpBrushPen | tpPolygon);
    static const TFillTool Fill;
    static const TTextTool Text;
    static const TTool *const Tools[12] = {nullptr, &Picker, &Pencil, &Brush,   &Line, &Line,
                                           &Box,    &Box,    &Box,    &Polygon, &Fill, &Text};
    return Tool >= 0 && Tool < 12 ? Tools[Tool] : nullptr;
}

unsigned ToolPickers(int Tool)
{
    if (Tool == toolSelection) return tpSelectionMode;
    const TTool *T = ToolOf(Tool);
    return T ? T->Pickers() : tpNone;
}

namespace {

// In tool-button order: selection, picker, pencil, brush, line, curve,
// rectangle, rounded rectangle, ellipse, polygon, fill, text.
constexpr char ToolKeys[12] = {'S', 'I', 'P', 'B', 'L', 'C', 'R', 'U', 'E', 'G', 'F', 'T'};

} // namespace

char ToolKey(int Tool)
{
    return Tool >= 0 && Tool < 12 ? ToolKeys[Tool] : '\0';
}

int ToolOfKey(int Key)
{
    for (int Tool = 0; Tool < 12; ++Tool)
        if (Key == ToolKeys[Tool]) return Tool;
    return -1;
}
