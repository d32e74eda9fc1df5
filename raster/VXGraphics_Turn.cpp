// The free rotations' kernels: plain loops over fixed-point tables that the
// compiler vectorizes, built for each instruction set (VXKernels::Run). The
// source cell of a pixel (or sub-pixel) comes from fixed-point tables; where
// the fixed point lies too near a cell boundary to decide, that one is rounded
// again exactly, so the pixels equal the extended-precision formula's.
#include "raster/VXFilter_Internal.h"
#include "raster/VXKernels.h"
#include "raster/VXTransform_Internal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace VXTransformDetail {

namespace {

using VXFilterDetail::NarrowPixels;
using VXFilterDetail::WidenPixels;

// The byte offsets in the source of the cells of a row of W pixels (-1 for
// a cell outside the picture), and whether each lies too near a cell
// boundary to decide; true if any does.
bool OffsetsRow(const int32_t *__restrict AX, const int32_t *__restrict AY, int W, int H,
                int32_t Stride, int32_t Bpp, int32_t RowX, int32_t RowY, int32_t *__restrict Off,
                int32_t *__restrict Near)
{
    uint32_t Any = 0;
    VX_INDEPENDENT
    for (int X = 0; X < W; ++X) {
        const int32_t TX = AX[X] - RowX, TY = AY[X] + RowY;
        const int32_t CX = TX >> Frac, CY = TY >> Frac;
        const bool In = uint32_t(CX) < uint32_t(W) && uint32_t(CY) < uint32_t(H);
        Off[X] = In ? CY * Stride + CX * Bpp : -1;
        const uint32_t N = ((TX & NearMask) == 0) | ((TY & NearMask) == 0);
        Near[X] = int32_t(N);
        Any |= N;
    }
    return Any != 0;
}

// The first X from X on with Near[X] set, or W. Marks are rare: the flags
// are skipped 32 bytes at a time, then one at a time in the block that has one.
template <class TFlag> int NextNear(const TFlag *__restrict Near, int X, int W)
{
    constexpr int Block = 32 / int(sizeof(TFlag));
    for (; X + Block <= W; X += Block) {
        uint64_t V[4];
        std::memcpy(V, Near + X, 32);
        if (V[0] | V[1] | V[2] | V[3]) break;
    }
    while (X < W && !Near[X])
        ++X;
    return X;
}

// The offsets of the pixels of a row marked in Near with their cells rounded
// exactly; the rare way, out of the vectorized loops.
[[gnu::noinline]] void FixOffsets(const TGrid &G, long long RY, int W, int32_t Stride, int32_t Bpp,
                                  const int32_t *Near, int32_t *Off)
{
    for (int X = 0; X < W; ++X) {
        if (!Near[X] && (X = NextNear(Near, X, W)) == W) break;
        int32_t SX, SY;
        G.Fix(&SX, &SY, 1U, X, 0, RY, true);
        Off[X] = SX < 0 || SY < 0 ? -1 : SY * Stride + SX * Bpp;
    }
}

// The pixel word at each offset of a row, pure blue for -1 (bytes above the
// colour ones undefined). A word at the bitmap's last bytes is read from Last,
// the last whole word, and shifted.
void FetchWords(const uint8_t *Bits, int32_t Last, const int32_t *__restrict Off, int W,
                uint32_t *__restrict Out)
{
    for (int X = 0; X < W; ++X) {
        const int32_t O = Off[X], In = std::max(O, 0), At = std::min(In, Last);
        uint32_t V;
        std::memcpy(&V, Bits + At, 4);
        V >>= 8 * (In - At);
        Out[X] = O < 0 ? 0xFFu : V;
    }
}

// The colour bytes of a row of pixel words into D; a 32-bit D keeps its
// fourth bytes.
void StoreWords(const uint32_t *__restrict S, int W, int Bpp, uint8_t *__restrict D)
{
    if (Bpp == 3) return NarrowPixels(reinterpret_cast<const uint8_t *>(S), W, D);
    VX_INDEPENDENT
    for (int X = 0; X < W; ++X) {
        uint32_t Old;
        std::memcpy(&Old, D + 4 * X, 4);
        const uint32_t V = (S[X] & 0x00FFFFFFu) | (Old & 0xFF000000u);
        std::memcpy(D + 4 * X, &V, 4);
    }
}

// The table index of the cell (CX, CY), clamped into the border: cells wholly
// outside the picture read blue there.
inline int32_t CellIndex(int32_t CX, int32_t CY, int W, int H, int TW)
{
    return std::clamp(CY, -2, H) * TW + std::clamp(CX, -2, W);
}

// The sixteen-bit steps of the smooth turn's counting: a cell's fraction in
// units of 2^Quant (fifteen bits), and how many steps past a boundary a
// sub-pixel's fraction may lie and still be in doubt (fractions within 2 Margin
// of it, or in the boundary's own step).
constexpr int Quant = 3;
constexpr int Doubt = 2 * Margin >> Quant;
static_assert(Frac - Quant == 15);

// For each pixel of a row: the table index of its corner cell (the cell of the
// sub-pixels with the smallest column, TX, and row, TY) and the fractions of
// TX and TY in sixteen-bit steps.
void CornerRow(const int32_t *__restrict AX, const int32_t *__restrict AY, int W, int32_t RowX,
               int32_t RowY, int H, int TW, int32_t *__restrict Idx, uint16_t *__restrict FX,
               uint16_t *__restrict FY)
{
    VX_INDEPENDENT
    for (int X = 0; X < W; ++X) {
        const int32_t TX = AX[X] - RowX, TY = AY[X] + RowY;
        Idx[X] = CellIndex(TX >> Frac, TY >> Frac, W, H, TW);
        FX[X] = uint16_t((TX >> Quant) & 0x7FFF);
        FY[X] = uint16_t((TY >> Quant) & 0x7FFF);
    }
}

// The counts of a row's pixels from the fractions of their corners: the nine
// sub-pixels lie at fixed distances from the corner in fixed point, so
// sub-pixel k is in the next cell column when the corner's fraction reaches
// TX[k] (one cell less its distance), likewise in rows with TY. The counts of
// sub-pixels right of, below and both, less nine (NotRight = Right - 9 ...);
// Near marks a pixel with a fraction at most Doubt steps past a threshold (or
// past 0, the corner's own boundary); true if any is.
bool CountRow(const uint16_t *__restrict FX, const uint16_t *__restrict FY, int W,
              const uint16_t *TXs, const uint16_t *TYs, int16_t *__restrict NotRight,
              int16_t *__restrict NotDown, int16_t *__restrict NotBoth, int16_t *__restrict Near)
{
    uint16_t T[2][9];
    for (int k = 0; k < 9; ++k) {
        T[0][k] = TXs[k];
        T[1][k] = TYs[k];
    }
    uint16_t Any = 0;
    VX_INDEPENDENT
    for (int X = 0; X < W; ++X) {
        const uint16_t F = FX[X], G = FY[X];
        int16_t R = 0, D = 0, Both = 0;
        uint16_t Least = std::min(F, G);
        for (int k = 0; k < 9; ++k) {
            // Negative (-1 when shifted) while the fraction is below the
            // threshold; thresholds of a whole cell (32768) wrap to below.
            const int16_t DX = int16_t(F - T[0][k]), DY = int16_t(G - T[1][k]);
            const int16_t SX = int16_t(DX >> 15), SY = int16_t(DY >> 15);
            R = int16_t(R + SX);
            D = int16_t(D + SY);
            Both = int16_t(Both + (SX | SY));
            Least = std::min(Least, std::min(uint16_t(DX), uint16_t(DY)));
        }
        NotRight[X] = R;
        NotDown[X] = D;
        NotBoth[X] = Both;
        const uint16_t N = Least <= Doubt;
        Near[X] = int16_t(N);
        Any |= N;
    }
    return Any != 0;
}

// The pixels of a row marked in Near counted again, every sub-pixel whose
// fixed point lies near a cell boundary rounded exactly (RY, RowX, RowY: the
// three sub-rows' offsets and parts); the rare way, out of the vectorized loops.
[[gnu::noinline]] void CountExactly(const TGrid &G, const long long *RY, const int32_t *RowX,
                                    const int32_t *RowY, int KX, int KY, int W, int H, int TW,
                                    const int16_t *Near, int32_t *Idx, int16_t *NotRight,
                                    int16_t *NotDown, int16_t *NotBoth)
{
    for (int X = 0; X < W; ++X) {
        if (!Near[X] && (X = NextNear(Near, X, W)) == W) break;
        int32_t CXs[9], CYs[9];
        for (int k = 0; k < 9; ++k) {
            const int32_t TX = G.AX(k % 3)[X] - RowX[k / 3], TY = G.AY(k % 3)[X] + RowY[k / 3];
            CXs[k] = TX >> Frac;
            CYs[k] = TY >> Frac;
            if ((TX & NearMask) == 0 || (TY & NearMask) == 0)
                G.Fix(&CXs[k], &CYs[k], 1U, X, k % 3, RY[k / 3], false);
        }
        int32_t Right = 0, Down = 0, Both = 0;
        for (int k = 0; k < 9; ++k) {
            const int32_t DX = CXs[k] - CXs[KX], DY = CYs[k] - CYs[KY];
            Right += DX;
            Down += DY;
            Both += DX & DY;
        }
        Idx[X] = CellIndex(CXs[KX], CYs[KY], W, H, TW);
        NotRight[X] = int16_t(Right - 9);
        NotDown[X] = int16_t(Down - 9);
        NotBoth[X] = int16_t(Both - 9);
    }
}

// The four cells of each pixel, fetched by scalar loads of a pair at a time
// in a pass of their own: faster than gathers (two cells at once), and the
// passes around it vectorize. Into two rows of W pairs (the first cell and the
// one right of it, and the two below), or with Apart into four rows of W
// cells: the weighing then needs no shuffles to part the pairs, which pays
// where they cost many (AVX2 and the baseline), while in 64-byte vectors one
// two-register permute does it, and the fewer stores win.
template <bool Apart>
[[gnu::noinline]] void FetchCells(const int32_t *__restrict Origin, int TW,
                                  const int32_t *__restrict Idx, int W, uint32_t *__restrict P)
{
    for (int X = 0; X < W; ++X) {
        const int32_t *C = Origin + Idx[X];
        if constexpr (Apart) {
            uint64_t Top, Bottom;
            std::memcpy(&Top, C, 8);
            std::memcpy(&Bottom, C + TW, 8);
            P[X] = uint32_t(Top);
            P[W + X] = uint32_t(Top >> 32);
            P[2 * W + X] = uint32_t(Bottom);
            P[3 * W + X] = uint32_t(Bottom >> 32);
        } else {
            std::memcpy(P + 2 * X, C, 8);
            std::memcpy(P + 2 * (W + X), C + TW, 8);
        }
    }
}

// Weighs the four cells of each pixel of a row (as FetchCells<Apart> left
// them; table words blue low, blue and red weighed at once in 16-bit halves)
// into pixel words, the rounded means.
template <bool Apart>
void WeighRow(const uint32_t *__restrict P, int W, const int16_t *__restrict NotRight,
              const int16_t *__restrict NotDown, const int16_t *__restrict NotBoth,
              uint32_t *__restrict Out)
{
    VX_INDEPENDENT
    for (int X = 0; X < W; ++X) {
        const uint32_t Wt[4] = {uint32_t(NotBoth[X] - NotRight[X] - NotDown[X]),
                                uint32_t(NotRight[X] - NotBoth[X]),
                                uint32_t(NotDown[X] - NotBoth[X]), uint32_t(NotBoth[X] + 9)};
        const uint32_t C[4] = {Apart ? P[X] : P[2 * X], Apart ? P[W + X] : P[2 * X + 1],
                               Apart ? P[2 * W + X] : P[2 * (W + X)],
                               Apart ? P[3 * W + X] : P[2 * (W + X) + 1]};
        uint32_t BR = 0, G = 0;
        for (int q = 0; q < 4; ++q) {
            BR += Wt[q] * (C[q] & 0x00FF00FF);
            G += Wt[q] * (C[q] >> 8 & 0xFF);
        }
        Out[X] = (((BR & 0xFFFF) + 4) * 7282 >> 16) | (((G + 4) * 7282 >> 16) << 8) |
                 ((((BR >> 16) + 4) * 7282 >> 16) << 16);
    }
}

// A row of pixels as words (blue low, the rest 0), and back.
void RowToWords(const uint8_t *__restrict S, int W, int Bpp, int32_t *__restrict D)
{
    if (Bpp == 4) {
        VX_INDEPENDENT
        for (int X = 0; X < W; ++X) {
            uint32_t V;
            std::memcpy(&V, S + 4 * X, 4);
            D[X] = int32_t(V & 0x00FFFFFFu);
        }
    } else {
        WidenPixels(S, W, reinterpret_cast<uint8_t *>(D));
    }
}
void WordsToRow(const uint32_t *__restrict S, int W, int Bpp, uint8_t *__restrict D)
{
    if (Bpp == 4)
        std::memcpy(D, S, size_t(W) * 4);
    else
        NarrowPixels(reinterpret_cast<const uint8_t *>(S), W, D);
}

} // namespace

bool TurnNearest(const TBitmap &Src, TBitmap &R, int CX, int CY, const TAngle &A)
{
    const int W = Src.Width(), H = Src.Height(), Bpp = Src.PixelFormat() == pf32bit ? 4 : 3;
    // Byte offsets stay in 32 bits, and a whole word can be read.
    const long long Bytes = 1LL * Src.BytesPerLine() * H;
    if (W == 0 || H == 0 || Bytes >= (1LL << 31) || Bytes < 4) return false;
    const TGrid G(A, 1, W, H, CX, CY);
    if (!G.Valid()) return false;
    const uint8_t *Bits = Src.ScanLine(0);
    const int32_t Stride = Src.BytesPerLine(), Last = int32_t(Bytes - 4);
    std::vector<int32_t> Off(static_cast<size_t>(W));
    std::vector<int32_t> Near(static_cast<size_t>(W));
    std::vector<uint32_t> Words(static_cast<size_t>(W));
    VXKernels::Run([&] {
        for (int Y = 0; Y < H; ++Y) {
            const long long RY = (long long)Y - CY;
            int32_t *O = Off.data();
            if (OffsetsRow(G.AX(0), G.AY(0), W, H, Stride, Bpp, G.RowX(RY), G.RowY(RY), O,
                           Near.data()))
                FixOffsets(G, RY, W, Stride, Bpp, Near.data(), O);
            FetchWords(Bits, Last, O, W, Words.data());
            StoreWords(Words.data(), W, Bpp, R.ScanLine(Y));
        }
    });
    return true;
}

bool TurnSmooth(const TBitmap &Src, TBitmap &R, int CX, int CY, const TAngle &A)
{
    const int W = Src.Width(), H = Src.Height(), Bpp = Src.PixelFormat() == pf32bit ? 4 : 3;
    if (W == 0 || H == 0 || 4LL * W * H >= (1LL << 30)) return false;
    const TGrid G(A, 3, W, H, CX, CY);
    if (!G.Valid()) return false;
    // The source as words (blue low, fourth byte 0) inside a border two cells
    // wide of pure blue: a pixel's nine sub-pixels lie in two neighbouring cell
    // columns and two cell rows (they span at most 2 sqrt 2 sub-pixels either
    // way, so their rounded positions at most 3), and a pair of cells that lies
    // entirely outside the picture can be read anywhere in the border.
    const int TW = W + 4;
    // Kept between calls (up to a size): a fresh buffer each time costs more
    // in page faults than the turn itself.
    thread_local std::vector<int32_t> Kept;
    std::vector<int32_t> Table;
    Table.swap(Kept);
    Table.resize(size_t(TW) * size_t(H + 4));
    int32_t *Origin = Table.data() + 2 * TW + 2;
    // The border; the rows between get their pixels below.
    std::fill(Table.begin(), Table.begin() + 2 * TW, 0xFF);
    std::fill(Table.end() - 2 * TW, Table.end(), 0xFF);
    for (int Y = 0; Y < H; ++Y) {
        int32_t *T = Origin + Y * TW;
        T[-2] = T[-1] = T[W] = T[W + 1] = 0xFF;
    }
    // The sub-pixels with the smallest cell column and row: the turn's
    // offsets grow or shrink monotonically along sub-columns and sub-rows.
    const int KX = (A.CD >= 0 ? 0 : 2) + 3 * (A.SD >= 0 ? 2 : 0);
    const int KY = (A.SD >= 0 ? 0 : 2) + 3 * (A.CD >= 0 ? 0 : 2);
    // Every sub-pixel's distance from the corner's in fixed point, (i c - j s) / 3
    // and (i s + j c) / 3 from the corner's sub-column and sub-row, as the
    // fraction of the corner at which it reaches the next cell (in CountRow's
    // steps).
    uint16_t TXs[9], TYs[9];
    for (int k = 0; k < 9; ++k) {
        const int i = k % 3, j = k / 3;
        const double DX = ((i - KX % 3) * A.CD - (j - KX / 3) * A.SD) / 3;
        const double DY = ((i - KY % 3) * A.SD + (j - KY / 3) * A.CD) / 3;
        TXs[k] = uint16_t(((1 << Frac) - std::llrint(DX * (1 << Frac))) >> Quant);
        TYs[k] = uint16_t(((1 << Frac) - std::llrint(DY * (1 << Frac))) >> Quant);
    }
    const size_t N = size_t(W);
    std::vector<int16_t> NotRight(N), NotDown(N), NotBoth(N), Near(N);
    std::vector<uint16_t> FX(N), FY(N);
    std::vector<int32_t> Idx(N);
    std::vector<uint32_t> Cells(4 * N);
    const bool Wide = VXKernels::Chosen() >= 2; // see FetchCells
    std::vector<uint32_t> Out(N);
    VXKernels::Run([&] {
        for (int Y = 0; Y < H; ++Y)
            RowToWords(Src.ScanLine(Y), W, Bpp, Origin + Y * TW);
        for (int Y = 0; Y < H; ++Y) {
            long long RY[3];
            int32_t RowX[3], RowY[3];
            for (int j = 0; j < 3; ++j) {
                RY[j] = 3LL * Y + j - G.CY();
                RowX[j] = G.RowX(RY[j]);
                RowY[j] = G.RowY(RY[j]);
            }
            CornerRow(G.AX(KX % 3), G.AY(KY % 3), W, RowX[KX / 3], RowY[KY / 3], H, TW, Idx.data(),
                      FX.data(), FY.data());
            if (CountRow(FX.data(), FY.data(), W, TXs, TYs, NotRight.data(), NotDown.data(),
                         NotBoth.data(), Near.data()))
                CountExactly(G, RY, RowX, RowY, KX, KY, W, H, TW, Near.data(), Idx.data(),
                             NotRight.data(), NotDown.data(), NotBoth.data());
            if (Wide) {
                FetchCells<false>(Origin, TW, Idx.data(), W, Cells.data());
                WeighRow<false>(Cells.data(), W, NotRight.data(), NotDown.data(), NotBoth.data(),
                                Out.data());
            } else {
                FetchCells<true>(Origin, TW, Idx.data(), W, Cells.data());
                WeighRow<true>(Cells.data(), W, NotRight.data(), NotDown.data(), NotBoth.data(),
                               Out.data());
            }
            WordsToRow(Out.data(), W, Bpp, R.ScanLine(Y));
        }
    });
    if (Table.size() <= (size_t(1) << 20)) Kept.swap(Table);
    return true;
}

} // namespace VXTransformDetail
