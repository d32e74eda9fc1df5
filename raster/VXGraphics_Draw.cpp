// The hard-edged drawing entry and the tool-to-shape dispatch shared with the
// smooth entry and the gradient mask.
#include "raster/VXGraphics.h"

#include "raster/VXGraphics_Internal.h"

#include <algorithm>

using namespace vxgraphics;

namespace vxgraphics {

// Endpoints go to the line and curve routines in the order given, so a curve always starts at (X1,
// Y1); the boxed shapes use the normalised corners. Pen width is not scaled here, so the smooth
// caller must triple it beforehand.
void DrawToolShape(TCanvas &Canvas, int Tool, int X1, int Y1, int X2, int Y2, const TFont &Font,
                   const QString &Text, int Polygon, bool RoundPen, bool Smooth)
{
    const int MinX = std::min(X1, X2), MinY = std::min(Y1, Y2);
    const int MaxX = std::max(X1, X2), MaxY = std::max(Y1, Y2);
    // At three-fold scale a point is the centre of its 3 x 3 block and a box
    // covers whole blocks.
    const int S = Smooth ? 3 : 1, C = Smooth ? 1 : 0, E = Smooth ? 2 : 0;
    // Example at three-fold scale: a box from x 2 to x 4 gives L = 6 and R = 14, which covers
    // source pixels 6 to 14, exactly the blocks of x 2, 3 and 4. The point x 2 becomes 7, the
    // middle pixel of its block.
    const int L = S * MinX, T = S * MinY, R = S * MaxX + E, B = S * MaxY + E;
    switch (Tool) {
    case toolPencil:
    case toolBrush:
    case toolLine:
        DrawLine(Canvas, S * X1 + C, S * Y1 + C, S * X2 + C, S * Y2 + C, RoundPen);
        break;
    case toolCurve:
        DrawCurve(Canvas, S * X1 + C, S * Y1 + C, S * X2 + C, S * Y2 + C, RoundPen);
        break;
    case toolRectangle:
        DrawRectangle(Canvas, L, T, R, B);
        break;
    case toolRoundRect:
        // The corners are 5 pixels across, tripled along with the rest of the shape when
        // smoothing.
        DrawRoundRect(Canvas, L, T, R, B, 5 * S, 5 * S);
        break;
    case toolEllipse:
        DrawEllipse(Canvas, L, T, R, B);
        break;
    case toolPolygon:
        DrawPolygon(Canvas, L, T, R, B, Polygon);
        break;
    case toolText: {
        // The font is copied so the caller's font keeps its height. The text's corner is scaled
        // but not moved to a block centre.
        TFont F = Font;
        F.Height *= S;
        DrawTextShape(Canvas, S * X1, S * Y1, Text, F);
        break;
    }
    default:
        // Selection, colour picker and fill draw no shape.
        break;
    }
}

} // namespace vxgraphics

void DrawShape(TBitmap &Bmp, std::unique_ptr<TBitmap> &RefBmp, int X1, int Y1, int X2, int Y2,
               TColor ForeColor, TColor ForeGradientColor, TColor BackColor,
               TColor BackGradientColor, TBrushStyle BrushStyle, TPenStyle PenStyle,
               const TFont &Font, const QString &Text, int Gradient, int PenWidth, int Tool,
               int Polygon, bool RoundPen, bool WholeImageGradient)
{
    // RefBmp stays with the caller between calls and is allocated only on first use.
    if (!RefBmp) RefBmp = std::make_unique<TBitmap>();
    X1 = LimitCoord(X1);
    Y1 = LimitCoord(Y1);
    X2 = LimitCoord(X2);
    Y2 = LimitCoord(Y2);
    // DrawToolShape draws with the pen and brush set below, and they stay on Bmp's canvas
    // afterwards. The mask is drawn on RefBmp's own canvas, so these settings do not reach it.
    TCanvas &C = *Bmp.Canvas();
    C.Brush.Color = BackColor;
    C.Pen.Color = ForeColor;
    C.Brush.Style = BrushStyle;
    C.Pen.Style = PenStyle;
    C.Pen.Width = PenWidth;
    if (Gradient >= 0)
        DrawShapeMask(*RefBmp, Bmp, X1, Y1, X2, Y2, BrushStyle, PenStyle, Font, Text, PenWidth,
                      Tool, Polygon, RoundPen, false);
    DrawToolShape(C, Tool, X1, Y1, X2, Y2, Font, Text, Polygon, RoundPen, false);
    // The scan box is the shape's corners grown by ShapeMargin on every side to catch the pen's
    // overhang. GradientShape clamps the box to the bitmap, so a shape starting at x = 2 is
    // scanned from 0, not from -3.
    if (Gradient >= 0)
        GradientShape(*RefBmp, Bmp, std::min(X1, X2) - ShapeMargin, std::min(Y1, Y2) - ShapeMargin,
                      std::max(X1, X2) + ShapeMargin, std::max(Y1, Y2) + ShapeMargin, ForeColor,
                      ForeGradientColor, BackColor, BackGradientColor, Gradient,
                      WholeImageGradient);
}
