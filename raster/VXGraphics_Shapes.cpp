// Hard-edged shapes: stamped lines and curves, rectangles, rounded
// rectangles, ellipses and regular polygons.
#include "raster/VXGraphics.h"

#include "raster/VXGraphics_Internal.h"
#include "raster/VXMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace vxgraphics;

namespace {

// Stamp settings, set by the line and curve routines before stamping.
int StampHalfWidth = 0;
bool StampOdd = true;
bool StampRound = false;

// Sets the stamp settings from the pen width and switches the canvas to the
// one-pixel solid pen and brush of the pen colour that stamps are drawn with.
void BeginStamping(TCanvas &Canvas, bool RoundPen)
{
    const int W = Canvas.Pen.Width;
    StampHalfWidth = W / 2;
    StampOdd = W % 2 != 0;
    StampRound = RoundPen && W > 2;
    Canvas.Brush.Style = bsSolid;
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Mode = pmCopy;
    Canvas.Pen.Width = 1;
    Canvas.Brush.Color = Canvas.Pen.Color;
}

// Rectangles are normalised so that a box dragged up or left draws the same.
void Normalise(int &Left, int &Top, int &Right, int &Bottom)
{
    Left = LimitShapeCoord(Left);
    Top = LimitShapeCoord(Top);
    Right = LimitShapeCoord(Right);
    Bottom = LimitShapeCoord(Bottom);
    if (Left > Right) std::swap(Left, Right);
    if (Top > Bottom) std::swap(Top, Bottom);
}

bool TooSmall(const TCanvas &Canvas, int Left, int Top, int Right, int Bottom)
{
    const int W = Canvas.Pen.Width;
    return std::abs(Right - Left + 1) < 2 * W || std::abs(Bottom - Top + 1) < 2 * W;
}

// Gives a too-small shape its one visible colour: the outline colour when
// there is an outline, else the fill colour. False when neither is drawn.
bool SetSmallShapeColours(TCanvas &Canvas)
{
    const bool Pen = Canvas.Pen.Style != psClear;
    const bool Brush = Canvas.Brush.Style != bsClear;
    if (!Pen && !Brush) return false;
    if (Pen)
        Canvas.Brush.Color = Canvas.Pen.Color;
    else
        Canvas.Pen.Color = Canvas.Brush.Color;
    Canvas.Brush.Style = bsSolid;
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Mode = pmCopy;
    Canvas.Pen.Width = 1;
    return true;
}

void FillSmallRect(TCanvas &Canvas, int Left, int Top, int Right, int Bottom)
{
    TCanvasStateGuard Guard(Canvas);
    if (SetSmallShapeColours(Canvas)) Canvas.Rectangle(Left, Top, Right + 1, Bottom + 1);
}

void FillSmallEllipse(TCanvas &Canvas, int Left, int Top, int Right, int Bottom)
{
    TCanvasStateGuard Guard(Canvas);
    if (SetSmallShapeColours(Canvas)) {
        Canvas.Pen.Color = Canvas.Brush.Color;
        Canvas.Ellipse(Left, Top, Right + 1, Bottom + 1);
    }
}

enum class TBoxShape
{
    Rectangle,
    RoundRect,
    Ellipse
};

// The outline of pen width w lies inside the box: the path handed to the
// primitive is inset by half the pen and everything is clipped to the box.
void DrawBoxShape(TCanvas &Canvas, TBoxShape Shape, int Left, int Top, int Right, int Bottom,
                  int CornerWidth = 0, int CornerHeight = 0)
{
    Normalise(Left, Top, Right, Bottom);
    if (TooSmall(Canvas, Left, Top, Right, Bottom)) {
        if (Shape == TBoxShape::Ellipse)
            FillSmallEllipse(Canvas, Left, Top, Right, Bottom);
        else
            FillSmallRect(Canvas, Left, Top, Right, Bottom);
        return;
    }
    TCanvasStateGuard Guard(Canvas);
    const int W = Canvas.Pen.Width;
    const int H = W / 2, E = W % 2 != 0 ? 1 : 2;
    Canvas.RemoveClip();
    Canvas.SetClipRect(Rect(Left, Top, Right + 1, Bottom + 1));
    const TRect R = Rect(Left + H, Top + H, Right - H + E, Bottom - H + E);
    switch (Shape) {
    case TBoxShape::Rectangle:
        Canvas.Rectangle(R);
        break;
    case TBoxShape::RoundRect:
        Canvas.RoundRect(R.Left, R.Top, R.Right, R.Bottom, CornerWidth, CornerHeight);
        break;
    case TBoxShape::Ellipse:
        Canvas.Ellipse(R);
        break;
    }
    Canvas.RemoveClip();
}

} // namespace

TCanvasState SaveCanvasState(const TCanvas &Canvas)
{
    return {Canvas.Brush.Style, Canvas.Pen.Style,   Canvas.Pen.Mode,
            Canvas.Pen.Width,   Canvas.Brush.Color, Canvas.Pen.Color};
}

void RestoreCanvasState(TCanvas &Canvas, const TCanvasState &State)
{
    Canvas.Brush.Style = State.BrushStyle;
    Canvas.Pen.Style = State.PenStyle;
    Canvas.Pen.Mode = State.PenMode;
    Canvas.Pen.Width = State.PenWidth;
    Canvas.Brush.Color = State.BrushColor;
    Canvas.Pen.Color = State.PenColor;
}

void StampDot(TCanvas &Canvas, int X, int Y)
{
    const int H = StampHalfWidth;
    // A stamp wholly off the device changes nothing; skipping it keeps a
    // stroke to a far point cheap.
    const TRect D = Canvas.DeviceRect();
    if (X + H + 1 < D.Left || Y + H + 1 < D.Top || X - H - 1 >= D.Right || Y - H - 1 >= D.Bottom)
        return;
    if (StampRound) {
        if (StampOdd)
            Canvas.Ellipse(X - H, Y - H, X + H + 1, Y + H + 1);
        else
            Canvas.Ellipse(X - H + 1, Y - H + 1, X + H + 1, Y + H + 1);
    } else {
        if (StampOdd)
            Canvas.FillRect(Rect(X - H, Y - H, X + H + 1, Y + H + 1));
        else
            Canvas.FillRect(Rect(X - H, Y - H, X + H, Y + H));
    }
}

void DrawLine(TCanvas &Canvas, int X1, int Y1, int X2, int Y2, bool RoundPen)
{
    X1 = LimitShapeCoord(X1);
    Y1 = LimitShapeCoord(Y1);
    X2 = LimitShapeCoord(X2);
    Y2 = LimitShapeCoord(Y2);
    TCanvasStateGuard Guard(Canvas);
    BeginStamping(Canvas, RoundPen);
    LineDDA(X1, Y1, X2, Y2, [&Canvas](int X, int Y) { StampDot(Canvas, X, Y); });
    StampDot(Canvas, X2, Y2);
}

void DrawCurve(TCanvas &Canvas, int X1, int Y1, int X2, int Y2, bool RoundPen)
{
    X1 = LimitShapeCoord(X1);
    Y1 = LimitShapeCoord(Y1);
    X2 = LimitShapeCoord(X2);
    Y2 = LimitShapeCoord(Y2);
    const TPoint P[4] = {{X1, Y1}, {X1, Y2}, {X2, Y1}, {X2, Y2}};
    TPoint Prev = P[0];
    // t runs over 0, 0.01, ..., 1 by accumulation, as the curve always has:
    // at extended precision the sum stays at or below 1 for 101 steps, and
    // its tiny deviations decide the half-way roundings.
    int K = 0;
    for (long double T = 0; T <= 1; T += 0.01L, ++K) {
        auto Lerp = [T](TPoint A, TPoint B) {
            return TPoint{RoundHalfEven(A.X + (B.X - A.X) * T),
                          RoundHalfEven(A.Y + (B.Y - A.Y) * T)};
        };
        const TPoint Q0 = Lerp(P[0], P[1]), Q1 = Lerp(P[1], P[2]), Q2 = Lerp(P[2], P[3]);
        const TPoint R0 = Lerp(Q0, Q1), R1 = Lerp(Q1, Q2);
        const TPoint B = Lerp(R0, R1);
        if (K > 0) DrawLine(Canvas, Prev.X, Prev.Y, B.X, B.Y, RoundPen);
        Prev = B;
    }
    TCanvasStateGuard Guard(Canvas);
    BeginStamping(Canvas, RoundPen);
    StampDot(Canvas, X2, Y2);
}

void DrawRectangle(TCanvas &Canvas, int Left, int Top, int Right, int Bottom)
{
    DrawBoxShape(Canvas, TBoxShape::Rectangle, Left, Top, Right, Bottom);
}

void DrawRoundRect(TCanvas &Canvas, int Left, int Top, int Right, int Bottom, int CornerWidth,
                   int CornerHeight)
{
    DrawBoxShape(Canvas, TBoxShape::RoundRect, Left, Top, Right, Bottom, CornerWidth, CornerHeight);
}

void DrawEllipse(TCanvas &Canvas, int Left, int Top, int Right, int Bottom)
{
    DrawBoxShape(Canvas, TBoxShape::Ellipse, Left, Top, Right, Bottom);
}

void DrawPolygon(TCanvas &Canvas, int Left, int Top, int Right, int Bottom, int Corners)
{
    Normalise(Left, Top, Right, Bottom);
    if (TooSmall(Canvas, Left, Top, Right, Bottom)) {
        FillSmallRect(Canvas, Left, Top, Right, Bottom);
        return;
    }
    TCanvasStateGuard Guard(Canvas);
    const int W = Canvas.Pen.Width;
    const int H = W / 2, E = W % 2 != 0 ? 0 : 1;
    Canvas.RemoveClip();
    Canvas.SetClipRect(Rect(Left, Top, Right + 1, Bottom + 1));
    Canvas.Polygon(
        PolygonVertices(Rect(Left + H, Top + H, Right - H + E, Bottom - H + E), Corners));
    Canvas.RemoveClip();
}

std::vector<TPoint> PolygonVertices(const TRect &Box, int Corners)
{
    std::vector<TPoint> Points;
    if (Corners <= 0) return Points;
    constexpr long double Pi = std::numbers::pi_v<long double>;
    const long double A = std::abs(static_cast<long double>(Box.Right) - Box.Left) / 2;
    const long double B = std::abs(static_cast<long double>(Box.Bottom) - Box.Top) / 2;
    // Odd counts are turned by a quarter of a step so that a corner points up.
    const long double Offset = Corners % 2 != 0 ? Pi / (2 * Corners) : 0;
    for (int I = 0; I < Corners; ++I) {
        const long double Phi = 2 * I * Pi / Corners + Offset;
        Points.push_back({RoundHalfEven(std::cos(Phi) * A + A + Box.Left),
                          RoundHalfEven(std::sin(Phi) * B + B + Box.Top)});
    }
    return Points;
}
