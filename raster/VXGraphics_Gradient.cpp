// Gradient colours, the mask that tells a shape's outline from its fill, and
// the pass that recolours a drawn shape by that mask.
#include "raster/VXGraphics.h"

#include "raster/VXGraphics_Internal.h"
#include "raster/VXMath.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>

using namespace vxgraphics;

namespace {

long double Sq(long double V)
{
    return V * V;
}

// Mask bytes: black marks the outline, white the fill, grey everything else.
constexpr uint8_t MaskOutline = 0, MaskFill = 255, MaskNone = 128;

} // namespace

// Width is the gradient's full run in pixels for the chosen direction, measured between the
// inclusive corners. Example: Rect (0, 0, 30, 40) gives W 30, H 40 and a diagonal of 50. Width is
// then 40 for direction 2, 30 for direction 3, 50 for directions 0, 1, 5 and 6, 25 for direction
// 7, and 26 for direction 4 after it is evened up below.
TGradient::TGradient(const TRect &rc, TColor sc, TColor ec, int di) : Rect(rc), Direction(di)
{
    const long double W = std::abs(static_cast<long double>(Rect.Right) - Rect.Left);
    const long double H = std::abs(static_cast<long double>(Rect.Bottom) - Rect.Top);
    const long double Diagonal = std::sqrt(W * W + H * H);
    switch (Direction) {
    case 2:
        Width = RoundHalfEven(H);
        break;
    case 3:
        Width = RoundHalfEven(W);
        break;
    case 4:
    case 7:
        Width = RoundHalfEven(Diagonal / 2);
        break;
    default:
        Width = RoundHalfEven(Diagonal);
        break;
    }
    // At least 1, so a single-pixel rectangle (W = H = 0) does not divide by zero below.
    Width = std::max(Width, 1);
    // The centre gradient runs the same distance either side of its middle.
    if (Direction == 4) Width += Width % 2;
    const TColor S = ColorToRGB(sc), E = ColorToRGB(ec);
    ra = uint8_t(GetRValue(S));
    ga = uint8_t(GetGValue(S));
    ba = uint8_t(GetBValue(S));
    re = uint8_t(GetRValue(E));
    ge = uint8_t(GetGValue(E));
    be = uint8_t(GetBValue(E));
    // The angle gradient runs over 180 degrees, the others over Width.
    const long double Span = Direction == 7 ? 180 : Width;
    dr = (re - ra) / Span;
    dg = (ge - ga) / Span;
    db = (be - ba) / Span;
}

// The point is first clamped into Rect, so anything outside takes the colour of its nearest edge
// point. M is then the point's distance, or for direction 7 its angle, along the chosen direction.
TColor TGradient::CalcGradientColor(int X, int Y) const
{
    if (X < Rect.Left)
        X = Rect.Left;
    else if (X > Rect.Right)
        X = Rect.Right;
    if (Y < Rect.Top)
        Y = Rect.Top;
    else if (Y > Rect.Bottom)
        Y = Rect.Bottom;
    const long double L = Rect.Left, T = Rect.Top, R = Rect.Right, B = Rect.Bottom;
    const int Cx = Rect.Left + (Rect.Right - Rect.Left) / 2;
    const int Cy = Rect.Top + (Rect.Bottom - Rect.Top) / 2;
    long double M = 0;
    switch (Direction) {
    case 0:
        M = std::sqrt(Sq(X - L) + Sq(Y - T));
        break;
    case 1:
        M = std::sqrt(Sq(R - X) + Sq(Y - T));
        break;
    case 2:
        M = Y - Rect.Top;
        break;
    case 3:
        M = X - Rect.Left;
        break;
    case 4:
        M = std::sqrt(Sq(X - Cx) + Sq(Y - Cy));
        break;
    case 5: {
        // Distance from the top-left corner to the foot of the perpendicular
        // from the point onto the falling diagonal.
        long double P = L - R, Q = T - B;
        // 0.1 replaces a zero extent, which would otherwise make the projection divide by zero for
        // a rectangle one column or one row wide.
        if (P == 0) P = 0.1L;
        if (Q == 0) Q = 0.1L;
        const long double Ux = (X * P * P + L * Q * Q - Q * P * (T - Y)) / (P * P + Q * Q);
        const long double Vy = Y + (P / Q) * (X - Ux) - T;
        M = std::sqrt(Sq(Ux - L) + Sq(Vy));
        break;
    }
    case 6: {
        // The same along the rising diagonal, from the top-right corner.
        long double P = R - L, Q = T - B;
        if (P == 0) P = 0.1L;
        if (Q == 0) Q = 0.1L;
        const long double Ux = (P * P * X + Q * Q * R - Q * P * (T - Y)) / (P * P + Q * Q);
        const long double Vy = (P / Q) * (X - Ux) + Y - T;
        M = std::sqrt(Sq(R - Ux) + Sq(Vy));
        break;
    }
    case 7: {
        // N is the dot product of the point's offset from the centre with the rightward
        // half-width, and int64 keeps that product from overflowing. The angle is measured from
        // the rightward horizontal and runs from 0 to 180, so points mirrored across the centre
        // row get the same colour.
        const long double N = static_cast<long double>(int64_t(X - Cx) * int64_t(Rect.Right - Cx));
        long double C = std::sqrt(Sq(Rect.Right - Cx)) * std::sqrt(Sq(Cx - X) + Sq(Cy - Y));
        // C is 0 at the centre itself, or when Rect is one column wide. N is then 0 too, so Cos is
        // 0 and the angle is 90 degrees.
        if (C == 0) C = 1;
        // Guard acos against a quotient a rounding step outside -1..1.
        const long double Cos = std::clamp(N / C, -1.0L, 1.0L);
        M = std::acos(Cos) * 180 / std::numbers::pi_v<long double>;
        break;
    }
    default:
        break;
    }
    // The result is clamped because M can exceed Width. For example, the far corner in direction 0
    // lies a full diagonal away, while Width is the diagonal rounded and possibly rounded down.
    return ColorFromRGB(ClampByte(RoundHalfEven(M * dr + ra)),
                        ClampByte(RoundHalfEven(M * dg + ga)),
                        ClampByte(RoundHalfEven(M * db + ba)));
}

void DrawShapeMask(TBitmap &Mask, const TBitmap &Src, int X1, int Y1, int X2, int Y2,
                   TBrushStyle BrushStyle, TPenStyle PenStyle, const TFont &Font,
                   const QString &Text, int PenWidth, int Tool, int Polygon, bool RoundPen,
                   bool Smooth)
{
    // Src's pixels would all be painted over, so only its size and format are taken.
    if (Mask.PixelFormat() != Src.PixelFormat()) Mask.SetPixelFormat(Src.PixelFormat());
    Mask.SetSize(Src.Width(), Src.Height());
    TCanvas &C = *Mask.Canvas();
    // Direct formats are set to grey byte by byte, including the fourth byte of 32-bit pixels and
    // any row padding. Other formats are filled through the canvas.
    if (DirectBytes(Mask) != 0) {
        for (int Y = 0; Y < Mask.Height(); ++Y)
            std::memset(Mask.ScanLine(Y), MaskNone, Mask.BytesPerLine());
    } else {
        C.RemoveClip();
        C.Brush.Style = bsSolid;
        C.Brush.Color = RGB(MaskNone, MaskNone, MaskNone);
        C.FillRect(Rect(0, 0, Mask.Width(), Mask.Height()));
    }
    // The white brush and black pen make fill pixels 255 and outline pixels 0. The caller's styles
    // are kept, so a clear brush leaves no fill pixels and a clear pen leaves no outline.
    C.Brush.Color = clWhite;
    C.Pen.Color = clBlack;
    C.Pen.Mode = pmCopy;
    C.Brush.Style = BrushStyle;
    C.Pen.Style = PenStyle;
    // The pen is tripled only for smooth masks, to match the three-fold coordinates DrawToolShape
    // uses then.
    C.Pen.Width = Smooth ? 3 * PenWidth : PenWidth;
    // The points are limited the same way DrawShape limits them, so the mask and the shape cover
    // the same pixels.
    DrawToolShape(C, Tool, LimitCoord(X1), LimitCoord(Y1), LimitCoord(X2), LimitCoord(Y2), Font,
                  Text, Polygon, RoundPen, Smooth);
}

namespace {

// An inclusive box that starts empty (Right -1 is below Left 0). The first Include makes it that
// single point, and later calls widen it.
struct TBox
{
    int Left = 0, Top = 0, Right = -1, Bottom = -1;
    bool Empty() const { return Right < Left || Bottom < Top; }
    void Include(int X, int Y)
    {
        if (Empty()) {
            *this = {X, Y, X, Y};
            return;
        }
        Left = std::min(Left, X);
        Top = std::min(Top, Y);
        Right = std::max(Right, X);
        Bottom = std::max(Bottom, Y);
    }
    TRect ToRect() const { return {Left, Top, Right, Bottom}; }
};

} // namespace

// Only the first byte of each mask pixel is read, so a pixel counts as outline or fill when that
// byte is 0 or 255. Both gradients are built even when one box is empty. The empty box's gradient
// is never used, because the recolour area lies inside the scanned region, which then holds no
// pixel of that kind.
void GradientShape(const TBitmap &Mask, TBitmap &Dst, int Left, int Top, int Right, int Bottom,
                   TColor ForeColor, TColor ForeGradientColor, TColor BackColor,
                   TColor BackGradientColor, int Direction, bool WholeImage)
{
    const int N = SameDirectFormat(Mask, Dst);
    if (N == 0) return;
    const int W = std::min(Mask.Width(), Dst.Width());
    const int H = std::min(Mask.Height(), Dst.Height());
    TBox Outline, Fill, Area;
    if (WholeImage) {
        Outline = Fill = Area = TBox{0, 0, W - 1, H - 1};
    } else {
        // The scan box is clamped to the extent the two bitmaps share.
        Left = std::max(Left, 0);
        Top = std::max(Top, 0);
        Right = std::min(Right, W - 1);
        Bottom = std::min(Bottom, H - 1);
        for (int Y = Top; Y <= Bottom; ++Y) {
            // The row's first and last pixel of each kind widen the boxes.
            const uint8_t *M = Mask.ScanLine(Y);
            int O0 = INT_MAX, O1 = -1, F0 = INT_MAX, F1 = -1;
            for (int X = Left; X <= Right; ++X) {
                const uint8_t Kind = M[X * N];
                if (Kind == MaskOutline) {
                    O0 = std::min(O0, X);
                    O1 = X;
                } else if (Kind == MaskFill) {
                    F0 = std::min(F0, X);
                    F1 = X;
                }
            }
            if (O1 >= 0) {
                Outline.Include(O0, Y);
                Outline.Include(O1, Y);
            }
            if (F1 >= 0) {
                Fill.Include(F0, Y);
                Fill.Include(F1, Y);
            }
        }
        if (Outline.Empty() && Fill.Empty()) return;
        // The recolour pass covers the outline's box when there is one, otherwise the fill's box.
        Area = Outline.Empty() ? Fill : Outline;
    }
    const TGradient OutlineGradient(Outline.ToRect(), ForeColor, ForeGradientColor, Direction);
    const TGradient FillGradient(Fill.ToRect(), BackColor, BackGradientColor, Direction);
    for (int Y = std::max(Area.Top, 0); Y <= std::min(Area.Bottom, H - 1); ++Y) {
        const uint8_t *M = Mask.ScanLine(Y);
        uint8_t *D = Dst.ScanLine(Y);
        for (int X = std::max(Area.Left, 0); X <= std::min(Area.Right, W - 1); ++X) {
            const uint8_t Kind = M[X * N];
            if (Kind != MaskOutline && Kind != MaskFill) continue;
            const TColor Col =
                (Kind == MaskOutline ? OutlineGradient : FillGradient).CalcGradientColor(X, Y);
            uint8_t *P = D + X * N;
            // Pixels are stored as blue, green, red; the fourth byte of a 32-bit pixel is left as
            // it was.
            P[0] = uint8_t(GetBValue(Col));
            P[1] = uint8_t(GetGValue(Col));
            P[2] = uint8_t(GetRValue(Col));
        }
    }
}
