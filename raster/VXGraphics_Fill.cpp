// The fill tool: a plain surface fill, or a gradient across the filled region.
#include "raster/VXGraphics.h"

#include "raster/VXGraphics_Internal.h"

#include <algorithm>

using namespace vxgraphics;

// Pressed is read from TmpBmp. With fsSurface the fill covers every pixel of exactly that colour
// that is connected to (X, Y).
void FloodFillArea(const TBitmap &OrgBmp, TBitmap &TmpBmp, int X, int Y, TColor Color,
                   TColor GradientColor, int Gradient)
{
    if (X < 0 || Y < 0 || X >= TmpBmp.Width() || Y >= TmpBmp.Height()) return;
    TCanvas &C = *TmpBmp.Canvas();
    const TColor Pressed = C.GetPixel(X, Y);
    TColor FillColor = ColorToRGB(Color);
    // ColorFromRGB keeps only the low byte of each channel, so the +64 wraps: red 200 becomes 8. A
    // shift of 64 can never leave a byte unchanged.
    if (Gradient >= 0 && FillColor == Pressed) {
        // The region must change for the gradient pass to find it: fill with a
        // colour that differs from the pressed one in every byte.
        FillColor =
            ColorFromRGB(GetRValue(Pressed) + 64, GetGValue(Pressed) + 64, GetBValue(Pressed) + 64);
    }
    // Any clip left on the canvas would otherwise stop the fill short.
    C.RemoveClip();
    C.Brush.Style = bsSolid;
    C.Brush.Color = FillColor;
    C.FloodFill(X, Y, Pressed, fsSurface);
    // The gradient starts from Color itself, not from the substitute fill colour. It finds the
    // region by comparing TmpBmp with OrgBmp, so it relies on TmpBmp having matched OrgBmp before
    // the fill.
    if (Gradient >= 0) GradientFillChanged(OrgBmp, TmpBmp, Color, GradientColor, Gradient);
}

// Works in two passes. The first finds the bounding box of the changed pixels. The second
// recolours only the changed pixels inside that box, so unchanged pixels within it, such as
// islands of another colour, keep their colour.
void GradientFillChanged(const TBitmap &OrgBmp, TBitmap &TmpBmp, TColor StartColor, TColor EndColor,
                         int Direction)
{
    const int N = SameDirectFormat(OrgBmp, TmpBmp);
    if (N == 0) return;
    const int W = std::min(OrgBmp.Width(), TmpBmp.Width());
    const int H = std::min(OrgBmp.Height(), TmpBmp.Height());
    int Left = W - 1, Top = H - 1, Right = 0, Bottom = 0;
    bool Any = false;
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t *O = OrgBmp.ScanLine(Y);
        const uint8_t *T = TmpBmp.ScanLine(Y);
        for (int X = 0; X < W; ++X)
            if (!SameRGB(O + X * N, T + X * N)) {
                Left = std::min(Left, X);
                Top = std::min(Top, Y);
                Right = std::max(Right, X);
                Bottom = std::max(Bottom, Y);
                Any = true;
            }
    }
    // When no pixel changed there is no box to build a gradient over.
    if (!Any) return;
    const TGradient Gradient(Rect(Left, Top, Right, Bottom), StartColor, EndColor, Direction);
    for (int Y = Top; Y <= Bottom; ++Y) {
        const uint8_t *O = OrgBmp.ScanLine(Y);
        uint8_t *T = TmpBmp.ScanLine(Y);
        for (int X = Left; X <= Right; ++X) {
            uint8_t *P = T + X * N;
            if (SameRGB(O + X * N, P)) continue;
            const TColor Col = Gradient.CalcGradientColor(X, Y);
            P[0] = uint8_t(GetBValue(Col));
            P[1] = uint8_t(GetGValue(Col));
            P[2] = uint8_t(GetRValue(Col));
        }
    }
}
