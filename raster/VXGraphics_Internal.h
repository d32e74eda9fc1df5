// Helpers shared by the VXGraphics source files; not for other units.
#pragma once

#include "raster/VXGraphics.h"

namespace vxgraphics {

// Bytes per pixel of a 24- or 32-bit bitmap, 0 for any other format.
inline int DirectBytes(const TBitmap &Bmp)
{
    switch (Bmp.PixelFormat()) {
    case pf24bit:
        return 3;
    case pf32bit:
        return 4;
    default:
        return 0;
    }
}

// Both bitmaps 24- or 32-bit and of the same format: the condition under which
// the scanline routines work at all.
inline int SameDirectFormat(const TBitmap &A, const TBitmap &B)
{
    int N = DirectBytes(A);
    return N != 0 && A.PixelFormat() == B.PixelFormat() ? N : 0;
}

inline bool SameRGB(const uint8_t *A, const uint8_t *B)
{
    return A[0] == B[0] && A[1] == B[1] && A[2] == B[2];
}

// Saves the canvas settings on construction and restores them on destruction.
class TCanvasStateGuard
{
public:
    explicit TCanvasStateGuard(TCanvas &Canvas) : FCanvas(Canvas), FState(SaveCanvasState(Canvas))
    {
    }
    ~TCanvasStateGuard() { RestoreCanvasState(FCanvas, FState); }
    TCanvasStateGuard(const TCanvasStateGuard &) = delete;
    TCanvasStateGuard &operator=(const TCanvasStateGuard &) = delete;

private:
    TCanvas &FCanvas;
    TCanvasState FState;
};

} // namespace vxgraphics

namespace vxgraphics {

// The drawing entries limit their points to this distance from the origin:
// far beyond any image or drag, yet small enough that three-fold coordinates
// cannot overflow and a stroke to a wild point stays bounded work.
constexpr int CoordLimit = 1 << 14;

inline int LimitCoord(int V)
{
    return V < -CoordLimit ? -CoordLimit : V > CoordLimit ? CoordLimit : V;
}

// The shape routines' own limit, wide enough for three-fold coordinates of
// limited points, so that it never bends a smooth shape.
constexpr int ShapeCoordLimit = 3 * CoordLimit + 2;

inline int LimitShapeCoord(int V)
{
    return V < -ShapeCoordLimit ? -ShapeCoordLimit : V > ShapeCoordLimit ? ShapeCoordLimit : V;
}

// Draws the tool's shape from (X1, Y1) to (X2, Y2) with the canvas's current
// pen and brush: at the given coordinates, or at three times them for the
// smooth entry (Smooth; the caller has set the three-fold pen width).
void DrawToolShape(TCanvas &Canvas, int Tool, int X1, int Y1, int X2, int Y2, const TFont &Font,
                   const QString &Text, int Polygon, bool RoundPen, bool Smooth);

// The margin around a shape's box that covers the widest pen: 5 pixels.
constexpr int ShapeMargin = 5;

} // namespace vxgraphics
