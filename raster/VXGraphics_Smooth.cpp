// The smooth drawing entry: the shape is drawn at three times the size and
// averaged back, which gives its edges intermediate colours.
#include "raster/VXGraphics.h"

#include "raster/VXGraphics_Internal.h"

#include <algorithm>
#include <cstring>

using namespace vxgraphics;

namespace {

// Every pixel of Src becomes a 3 x 3 block of its colour in Dst (three times
// Src's size, same format).
void StretchThree(const TBitmap &Src, TBitmap &Dst)
{
    // N is 3 or 4 here, since the caller returns when DirectBytes gives 0; Bytes is one stretched
    // row, e.g. 10 pixels at 24 bits give 3 * 10 * 3 = 90 bytes.
    const int N = DirectBytes(Src);
    const size_t Bytes = size_t(3) * Src.Width() * N;
    for (int Y = 0; Y < Src.Height(); ++Y) {
        const uint8_t *S = Src.ScanLine(Y);
        uint8_t *D = Dst.ScanLine(3 * Y);
        for (int X = 0; X < Src.Width(); ++X, S += N)
            for (int K = 0; K < 3; ++K, D += N) {
                D[0] = S[0];
                D[1] = S[1];
                D[2] = S[2];
                // Only a 32-bit pixel has a fourth byte to copy.
                if (N == 4) D[3] = S[3];
            }
        // The second and third rows of each triple are copies of the first stretched row.
        std::memcpy(Dst.ScanLine(3 * Y + 1), Dst.ScanLine(3 * Y), Bytes);
        std::memcpy(Dst.ScanLine(3 * Y + 2), Dst.ScanLine(3 * Y), Bytes);
    }
}

} // namespace

void DrawShapeSmooth(TBitmap &Bmp, std::unique_ptr<TBitmap> &BakBmp,
                     std::unique_ptr<TBitmap> &RefBmp, int X1, int Y1, int X2, int Y2,
                     TColor ForeColor, TColor ForeGradientColor, TColor BackColor,
                     TColor BackGradientColor, TBrushStyle BrushStyle, TPenStyle PenStyle,
                     const TFont &Font, const QString &Text, int Gradient, int PenWidth, int Tool,
                     int Polygon, bool RoundPen, bool WholeImageGradient)
{
    // The two work bitmaps are created on first use and kept by the caller, so later calls reuse
    // them.
    if (!BakBmp) BakBmp = std::make_unique<TBitmap>();
    if (!RefBmp) RefBmp = std::make_unique<TBitmap>();
    // Only 24- and 32-bit bitmaps can be averaged back; others stay as they are.
    if (DirectBytes(Bmp) == 0) return;
    X1 = LimitCoord(X1);
    Y1 = LimitCoord(Y1);
    X2 = LimitCoord(X2);
    Y2 = LimitCoord(Y2);
    // StretchThree reads the byte count from Bmp alone, so BakBmp must have the same format.
    if (BakBmp->PixelFormat() != Bmp.PixelFormat()) BakBmp->SetPixelFormat(Bmp.PixelFormat());
    BakBmp->SetSize(3 * Bmp.Width(), 3 * Bmp.Height());
    StretchThree(Bmp, *BakBmp);

    TCanvas &C = *BakBmp->Canvas();
    C.Brush.Color = BackColor;
    C.Pen.Color = ForeColor;
    C.Brush.Style = BrushStyle;
    C.Pen.Style = PenStyle;
    // The pen is tripled along with the shape, e.g. width 2 becomes 6.
    C.Pen.Width = 3 * PenWidth;
    // A negative Gradient skips both the mask and the gradient fill.
    if (Gradient >= 0)
        DrawShapeMask(*RefBmp, *BakBmp, X1, Y1, X2, Y2, BrushStyle, PenStyle, Font, Text, PenWidth,
                      Tool, Polygon, RoundPen, true);
    DrawToolShape(C, Tool, X1, Y1, X2, Y2, Font, Text, Polygon, RoundPen, true);

    // The corners may come in any order, so the box is normalised first.
    const int MinX = std::min(X1, X2), MinY = std::min(Y1, Y2);
    const int MaxX = std::max(X1, X2), MaxY = std::max(Y1, Y2);
    if (Gradient >= 0)
        GradientShape(*RefBmp, *BakBmp, 3 * (MinX - ShapeMargin), 3 * (MinY - ShapeMargin),
                      3 * (MaxX + ShapeMargin) + 2, 3 * (MaxY + ShapeMargin) + 2, ForeColor,
                      ForeGradientColor, BackColor, BackGradientColor, Gradient,
                      WholeImageGradient);
    // Only the shape's box, widened by the margin, is averaged back, so Bmp's other pixels stay as
    // they were.
    DownsampleThree(Bmp, *BakBmp, MinX - ShapeMargin, MinY - ShapeMargin, MaxX + ShapeMargin,
                    MaxY + ShapeMargin);
}
