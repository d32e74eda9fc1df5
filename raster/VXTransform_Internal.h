// What the transforms share with their free rotations' kernels; not for
// other units.
#pragma once

#include "platform/Bitmap.h"
#include "raster/VXKernels.h"

namespace VXTransformDetail {

// The turn by Angle degrees: s and c, the sine and cosine of -Angle in extended
// precision (and as doubles), and the rounded source offsets of the rotation.
struct TAngle
{
    explicit TAngle(long double Angle);
    // Round(RX c - RY s) and Round(RX s + RY c), ties to even on the extended
    // values; a double stands in where it provably rounds alike.
    int RoundX(long long RX, long long RY) const;
    int RoundY(long long RX, long long RY) const;
    long double S, C;
    double SD, CD;
};

// The free rotations' kernels. TurnNearest writes the colour bytes of every
// pixel of R, a copy of Src; TurnSmooth those of R, a new bitmap of Src's size
// and format. Both need a true-colour Src and return false, writing nothing,
// for sizes and centres whose offsets leave their fixed-point range.
bool TurnNearest(const TBitmap &Src, TBitmap &R, int CX, int CY, const TAngle &A);
bool TurnSmooth(const TBitmap &Src, TBitmap &R, int CX, int CY, const TAngle &A);

} // namespace VXTransformDetail
