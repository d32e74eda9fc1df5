// The raster engine: the drawing tools' shapes (hard-edged and three-fold
// supersampled), gradients, the fill tool, the opacity blend and the pixel
// access routines the rest of the editor shares.
//
// Pixel routines work on 24- and 32-bit bitmaps through their scanlines and
// never touch the fourth byte of a 32-bit pixel. Shape routines draw through a
// canvas, which discards whatever falls outside the bitmap.
#pragma once

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Types.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// Tool numbers handed to the drawing entries.
enum : int
{
    toolSelection = 0,
    toolColorPicker = 1,
    toolPencil = 2,
    toolBrush = 3,
    toolLine = 4,
    toolCurve = 5,
    toolRectangle = 6,
    toolRoundRect = 7,
    toolEllipse = 8,
    toolPolygon = 9,
    toolFill = 10,
    toolText = 11
};

// ---- Pixel routines --------------------------------------------------------

// Dest becomes an independent copy of Source: size, pixel format, pixels.
void CopyBitmap(TBitmap &Dest, const TBitmap &Source);

// Blue, green and red of pixel (X, Y); X and Y are clamped into the bitmap.
// An empty bitmap reads as black.
void GetPixelRGB(const TBitmap &Bmp, int X, int Y, uint8_t &Blue, uint8_t &Green, uint8_t &Red);

// The TColor of pixel (X, Y), clamped into the bitmap as above.
TColor GetPixelColor(const TBitmap &Bmp, int X, int Y);

// Writes a stored-order colour (blue in the low byte, then green, then red:
// the byte-swapped form of a TColor) to pixel (X, Y); X and Y are clamped.
void SetPixelRGB(TBitmap &Bmp, int X, int Y, uint32_t Value);

// True when pixel (Col, Row) has the same blue, green and red in all three.
bool PixelsEqual(const TBitmap &Bmp1, const TBitmap &Bmp2, const TBitmap &Bmp3, int Row, int Col);

// Red + Green * 256 + Blue * 65536, each taken as a byte.
TColor ColorFromRGB(int Red, int Green, int Blue);

// V limited to 0..255.
int ClampByte(int V);

// Blends the stroke just drawn into TmpBmp back towards OrgBmp: every pixel
// that differs becomes Round(org - (org - tmp) * Alpha) per byte. Nothing
// happens for Alpha = 1, for formats other than 24/32 bit, or when the two
// bitmaps differ in format.
void ApplyAlpha(const TBitmap &OrgBmp, TBitmap &TmpBmp, long double Alpha);

// Blends Src onto Dst with Src's top-left pixel at (X, Y), the same way as
// ApplyAlpha; the caller copies Src itself when Alpha is 1.
void BlendBitmapAt(const TBitmap &Src, TBitmap &Dst, int X, int Y, long double Alpha);

// Writes the inclusive box (Left, Top)-(Right, Bottom) of Dst, limited to Dst,
// with the rounded average of each pixel's 3 x 3 block in Src (three times
// Dst's size, same pixel format).
void DownsampleThree(TBitmap &Dst, const TBitmap &Src, int Left, int Top, int Right, int Bottom);

// Copies every pixel of Bitmap that is not TransparentColor to the canvas
// with Bitmap's top-left at (X, Y).
void DrawTransparent(TCanvas &Canvas, int X, int Y, const TBitmap &Bitmap, TColor TransparentColor);

// ---- Shape routines --------------------------------------------------------

// The canvas settings every shape routine saves on entry and restores on exit.
struct TCanvasState
{
    TBrushStyle BrushStyle = bsSolid;
    TPenStyle PenStyle = psSolid;
    TPenMode PenMode = pmCopy;
    int PenWidth = 1;
    TColor BrushColor = clWhite;
    TColor PenColor = clBlack;
};

TCanvasState SaveCanvasState(const TCanvas &Canvas);
void RestoreCanvasState(TCanvas &Canvas, const TCanvasState &State);

// One dot of a line or curve at (X, Y) with the current stamp settings (set
// by DrawLine and DrawCurve from the pen width): a square or, for round pens
// wider than 2 pixels, a disc of the pen width.
void StampDot(TCanvas &Canvas, int X, int Y);

// A line stamped with the pen width and colour from (X1, Y1) to (X2, Y2), both
// ends included. RoundPen stamps discs for pen widths above 2.
void DrawLine(TCanvas &Canvas, int X1, int Y1, int X2, int Y2, bool RoundPen);

// An S-shaped cubic curve from (X1, Y1) to (X2, Y2) that leaves and arrives
// vertically, stamped like DrawLine.
void DrawCurve(TCanvas &Canvas, int X1, int Y1, int X2, int Y2, bool RoundPen);

// Shapes inside the inclusive box (Left, Top)-(Right, Bottom): an outline of
// the pen width that touches the box's edges, filled by the brush. A box
// smaller than twice the pen width is drawn as a solid shape instead.
void DrawRectangle(TCanvas &Canvas, int Left, int Top, int Right, int Bottom);
void DrawRoundRect(TCanvas &Canvas, int Left, int Top, int Right, int Bottom, int CornerWidth,
                   int CornerHeight);
void DrawEllipse(TCanvas &Canvas, int Left, int Top, int Right, int Bottom);
void DrawPolygon(TCanvas &Canvas, int Left, int Top, int Right, int Bottom, int Corners);

// The Corners vertices of a regular polygon inscribed in Box (apex at the top
// for odd counts).
std::vector<TPoint> PolygonVertices(const TRect &Box, int Corners);

// Text in the font's colour, unsmoothed, with its top-left at (X, Y); the
// background leaves the canvas unchanged, and white text draws nothing.
void DrawTextShape(TCanvas &Canvas, int X, int Y, const QString &Text, const TFont &Font);

// ---- Drawing entries -------------------------------------------------------

// Draws the tool's shape from (X1, Y1) to (X2, Y2) on Bmp, hard-edged. Pen
// colour ForeColor, brush colour BackColor; Gradient -1 for none or 0..7 for a
// direction, recolouring the outline from ForeColor to ForeGradientColor and
// the fill from BackColor to BackGradientColor. RefBmp is the caller's scratch
// mask, created when null. Leaves its pen and brush settings on Bmp's canvas.
void DrawShape(TBitmap &Bmp, std::unique_ptr<TBitmap> &RefBmp, int X1, int Y1, int X2, int Y2,
               TColor ForeColor, TColor ForeGradientColor, TColor BackColor,
               TColor BackGradientColor, TBrushStyle BrushStyle, TPenStyle PenStyle,
               const TFont &Font, const QString &Text, int Gradient, int PenWidth, int Tool,
               int Polygon, bool RoundPen, bool WholeImageGradient);

// As DrawShape, smoothed: drawn at three times the size in BakBmp and
// averaged back into the shape's box plus a margin of 5 pixels.
void DrawShapeSmooth(TBitmap &Bmp, std::unique_ptr<TBitmap> &BakBmp,
                     std::unique_ptr<TBitmap> &RefBmp, int X1, int Y1, int X2, int Y2,
                     TColor ForeColor, TColor ForeGradientColor, TColor BackColor,
                     TColor BackGradientColor, TBrushStyle BrushStyle, TPenStyle PenStyle,
                     const TFont &Font, const QString &Text, int Gradient, int PenWidth, int Tool,
                     int Polygon, bool RoundPen, bool WholeImageGradient);

// ---- Gradients and fill ----------------------------------------------------

// The colour of a gradient over an inclusive rectangle in one of eight
// directions: 0 from the top-left corner, 1 from the top-right corner, 2
// vertical, 3 horizontal, 4 from the centre, 5 and 6 along the diagonals,
// 7 by angle around the centre.
class TGradient
{
public:
    TGradient(const TRect &rc, TColor sc, TColor ec, int di);
    TColor CalcGradientColor(int X, int Y) const;

    TRect Rect;
    int Direction = 0;
    int Width = 1;
    uint8_t ra = 0, ga = 0, ba = 0;
    uint8_t re = 0, ge = 0, be = 0;
    long double dr = 0, dg = 0, db = 0;
};

// Mask of the shape DrawShape (Smooth false) or DrawShapeSmooth (Smooth true)
// is about to draw on Src: Src's size and format, grey everywhere, outline
// pixels black, fill pixels white, text in its font colour.
void DrawShapeMask(TBitmap &Mask, const TBitmap &Src, int X1, int Y1, int X2, int Y2,
                   TBrushStyle BrushStyle, TPenStyle PenStyle, const TFont &Font,
                   const QString &Text, int PenWidth, int Tool, int Polygon, bool RoundPen,
                   bool Smooth);

// Recolours Dst where Mask is black (outline gradient) or white (fill
// gradient), each gradient spanning its own pixels' extent within the
// inclusive scan box, or the whole image with WholeImage.
void GradientShape(const TBitmap &Mask, TBitmap &Dst, int Left, int Top, int Right, int Bottom,
                   TColor ForeColor, TColor ForeGradientColor, TColor BackColor,
                   TColor BackGradientColor, int Direction, bool WholeImage);

// The fill tool: fills the connected region of pixel (X, Y)'s exact colour in
// TmpBmp (a fresh copy of OrgBmp) with Color, or with a gradient from Color to
// GradientColor across the region when Gradient is 0..7.
void FloodFillArea(const TBitmap &OrgBmp, TBitmap &TmpBmp, int X, int Y, TColor Color,
                   TColor GradientColor, int Gradient);

// Paints every pixel where TmpBmp differs from OrgBmp with a gradient spanning
// the bounding box of those pixels.
void GradientFillChanged(const TBitmap &OrgBmp, TBitmap &TmpBmp, TColor StartColor, TColor EndColor,
                         int Direction);
