// What the transforms share between their baseline and their AVX-512
// kernels; not for other units.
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

#if VX_X86
// The kernels (x86 only). RotateAngleWide writes the colour bytes of every pixel of R, a
// copy of Src; RotateAngleSmoothWide those of R, a new bitmap of Src's size and
// format. Both need a true-colour Src and return false, writing nothing, for
// sizes and centres whose offsets leave their fixed-point range.
bool RotateAngleWide(const TBitmap &Src, TBitmap &R, int CX, int CY, const TAngle &A);
bool RotateAngleSmoothWide(const TBitmap &Src, TBitmap &R, int CX, int CY, const TAngle &A);
// The same with AVX2 only.
bool RotateAngleSmoothAvx2(const TBitmap &Src, TBitmap &R, int CX, int CY, const TAngle &A);
// The colour bytes of a quarter turn of Src into R (Src's height wide, its
// width tall); a 32-bit R keeps its fourth bytes.
void RotateQuarterWide(const TBitmap &Src, TBitmap &R, bool Left);
// The colour bytes of N pixels of S into D in reverse order; a 32-bit D keeps
// its fourth bytes.
void ReverseColoursWide(uint8_t *D, const uint8_t *S, int N, int Bpp);
// The colour bytes of N 32-bit pixels of S into D, D's fourth bytes kept.
void CopyColoursWide(uint8_t *D, const uint8_t *S, int N);
#endif

} // namespace VXTransformDetail
