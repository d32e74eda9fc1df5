// The text tool's shape and the transparent copy it is put down with.
#include "raster/VXGraphics.h"

#include "raster/VXGraphics_Internal.h"

#include <algorithm>

using namespace vxgraphics;

void DrawTransparent(TCanvas &Canvas, int X, int Y, const TBitmap &Bitmap, TColor TransparentColor)
{
    const TColor Transparent = ColorToRGB(TransparentColor);
    // Only the part of Bitmap that lands on the device is visited.
    const TRect D = Canvas.DeviceRect();
    const int64_t X0 = std::max<int64_t>(0, int64_t(D.Left) - X);
    const int64_t Y0 = std::max<int64_t>(0, int64_t(D.Top) - Y);
    const int64_t X1 = std::min<int64_t>(Bitmap.Width(), int64_t(D.Right) - X);
    const int64_t Y1 = std::min<int64_t>(Bitmap.Height(), int64_t(D.Bottom) - Y);
    for (int64_t SY = Y0; SY < Y1; ++SY)
        for (int64_t SX = X0; SX < X1; ++SX) {
            const TColor C = Bitmap.GetPixel(int(SX), int(SY));
            if (C != Transparent) Canvas.SetPixel(int(X + SX), int(Y + SY), C);
        }
}

void DrawTextShape(TCanvas &Canvas, int X, int Y, const QString &Text, const TFont &Font)
{
    if (Text.isEmpty()) return;
    // A two-colour bitmap cannot hold smoothed edges, so the text comes out
    // in exactly the font colour on white; white text therefore draws nothing.
    const TColor FontColor = ColorToRGB(Font.Color);
    TBitmap TextBmp(1, 1, pf1bit);
    TextBmp.SetPalette({clWhite, FontColor});
    TCanvas &C = *TextBmp.Canvas();
    C.Brush.Color = clWhite;
    C.Brush.Style = bsSolid;
    C.Pen.Color = FontColor;
    C.Font.Name = Font.Name;
    C.Font.Style = Font.Style;
    C.Font.Height = Font.Height;
    C.Font.Color = FontColor;
    const int W = C.TextWidth(Text), H = C.TextHeight(Text);
    // Only the part of the text that lands on the device is rendered, so a
    // huge font or a far position costs no more than the visible pixels.
    const TRect D = Canvas.DeviceRect();
    const int64_t L = std::max<int64_t>(X, D.Left), T = std::max<int64_t>(Y, D.Top);
    const int64_t R = std::min<int64_t>(int64_t(X) + W, D.Right);
    const int64_t B = std::min<int64_t>(int64_t(Y) + H, D.Bottom);
    if (R <= L || B <= T) return;
    TextBmp.SetSize(int(R - L), int(B - T));
    C.FillRect(Rect(0, 0, int(R - L), int(B - T)));
    C.TextOut(int(X - L), int(Y - T), Text);
    DrawTransparent(Canvas, int(L), int(T), TextBmp, clWhite);
}
