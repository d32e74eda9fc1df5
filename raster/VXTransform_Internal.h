// What the transforms share with their free rotations' kernels; not for
// other units.
#pragma once

#include "platform/Bitmap.h"
#include "raster/VXKernels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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

constexpr int Frac = 18; // fraction bits of the fixed-point cell coordinates
// In units of 2^-Frac, far more than the tables' error (one unit and a little).
constexpr int32_t Margin = 8;
// A coordinate (biased by Margin) whose fraction is below 2 Margin may lie on
// either side of a cell boundary: its lane is decided exactly.
constexpr int32_t NearMask = ((1 << Frac) - 1) & ~(2 * Margin - 1);
// Cell coordinates stay below this in magnitude, so fixed-point sums keep far
// from the 32-bit limit.
constexpr double Limit = 4000;

// Where the sub-pixels of a turn sampled Div-fold (1: plain, 3: smooth) come
// from. For sub-pixel column Div X + i and sub-row r, with RX and RY their
// offsets from the sub-pixel centre (Div CX, Div CY) and v = RX c - RY s, the
// source sub-pixel column is Round(v) + Div CX, its pixel column that divided
// by Div: floor((v + Div CX + 1/2) / Div), unless the value in the floor lies
// at a whole number, where Round's ties matter (likewise for rows with
// RX s + RY c). The tables hold, per column, the column offset's part of that
// value in fixed point (biased by Margin); a row adds its own part.
class TGrid
{
public:
    TGrid(const TAngle &A, int Div, int W, int H, int CX, int CY)
        : FA(A), FDiv(Div), FW(W), FH(H), FLanes((W + 15) & ~15), FCX(1LL * Div * CX),
          FCY(1LL * Div * CY)
    {
        const double RX = std::max(std::fabs(double(FCX)), std::fabs(double(Div * FLanes - FCX)));
        const double RY = std::max(std::fabs(double(FCY)), std::fabs(double(Div * H - FCY)));
        const double C = std::fabs(A.CD), S = std::fabs(A.SD);
        FValid = W > 0 && H > 0 && (RX * C + RY * S + std::fabs(double(FCX)) + 1) / Div < Limit &&
                 (RX * S + RY * C + std::fabs(double(FCY)) + 1) / Div < Limit;
        if (!FValid) return;
        for (int i = 0; i < Div; ++i) {
            FAX[i].resize(size_t(FLanes));
            FAY[i].resize(size_t(FLanes));
            for (int X = 0; X < FLanes; ++X) {
                const double OX = double(1LL * Div * X + i - FCX);
                FAX[i][size_t(X)] = Fixed((OX * A.CD + (double(FCX) + 0.5)) / Div) + Margin;
                FAY[i][size_t(X)] = Fixed((OX * A.SD + (double(FCY) + 0.5)) / Div) + Margin;
            }
        }
    }
    bool Valid() const { return FValid; }
    // The rows' parts, for the offset RY of sub-row r: subtracted from the
    // column tables' X values, added to their Y values.
    int32_t RowX(long long RY) const { return Fixed(double(RY) * FA.SD / FDiv); }
    int32_t RowY(long long RY) const { return Fixed(double(RY) * FA.CD / FDiv); }
    const int32_t *AX(int i) const { return FAX[i].data(); }
    const int32_t *AY(int i) const { return FAY[i].data(); }

    // The exact cells of the lanes in Near (columns X0 + lane, sub-column i,
    // sub-row offset RY). With Clip a sub-pixel outside the picture gets -1,
    // else its cell, floor(sub-pixel / Div), wherever it is.
    void Fix(int32_t *CX, int32_t *CY, unsigned Near, int X0, int i, long long RY, bool Clip) const
    {
        for (; Near; Near &= Near - 1) {
            const int L = __builtin_ctz(Near);
            const long long RX = 1LL * FDiv * (X0 + L) + i - FCX;
            const long long SX = FA.RoundX(RX, RY) + FCX, SY = FA.RoundY(RX, RY) + FCY;
            CX[L] = Cell(SX, FW, Clip);
            CY[L] = Cell(SY, FH, Clip);
        }
    }
    long long CY() const { return FCY; }
    const TAngle &Angle() const { return FA; }

private:
    int32_t Cell(long long S, int Size, bool Clip) const
    {
        if (Clip) return S >= 0 && S < 1LL * FDiv * Size ? int32_t(S / FDiv) : -1;
        return int32_t(S >= 0 ? S / FDiv : -((-S + FDiv - 1) / FDiv));
    }
    static int32_t Fixed(double V) { return int32_t(std::llrint(V * (1 << Frac))); }
    const TAngle &FA;
    int FDiv, FW, FH, FLanes;
    long long FCX, FCY;
    bool FValid;
    std::vector<int32_t> FAX[3], FAY[3];
};

// The free rotations' kernels. TurnNearest writes the colour bytes of every
// pixel of R, a copy of Src; TurnSmooth those of R, a new bitmap of Src's size
// and format. Both need a true-colour Src and return false, writing nothing,
// for sizes and centres whose offsets leave their fixed-point range.
bool TurnNearest(const TBitmap &Src, TBitmap &R, int CX, int CY, const TAngle &A);
bool TurnSmooth(const TBitmap &Src, TBitmap &R, int CX, int CY, const TAngle &A);

#if VX_X86
// With AVX-512 intrinsics, for VXKernels::Wide() only:
// The colour bytes of a quarter turn of Src into R (Src's height wide, its
// width tall); a 32-bit R keeps its fourth bytes.
void RotateQuarterWide(const TBitmap &Src, TBitmap &R, bool Left);
// The colour bytes of N pixels of S into D in reverse order (used for 24-bit
// ones, where a plain loop is slow); a 32-bit D keeps its fourth bytes.
void ReverseColoursWide(uint8_t *D, const uint8_t *S, int N, int Bpp);
#endif

} // namespace VXTransformDetail
