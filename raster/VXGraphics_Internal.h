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
