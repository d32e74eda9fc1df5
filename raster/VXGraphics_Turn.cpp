// The free rotations' kernels: plain loops over fixed-point tables that the
// compiler vectorizes, built for each instruction set (VXKernels::Run). The
// source cell of a pixel (or sub-pixel) comes from fixed-point tables; where
// the fixed point lies too near a cell boundary to decide, that one is rounded
// again exactly, so the pixels equal the extended-precision formula's.
#include "raster/VXKernels.h"
#include "raster/VXTransform_Internal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace VXTransformDetail {

namespace {

// The byte offsets in the source of the cells of a row of W pixels (-1 for
// a cell outside the picture), and whether each lies too near a cell
// boundary to decide; true if any does.
bool OffsetsRow(const int32_t *__restrict AX, const int32_t *__restrict AY, int W, int H,
                int32_t Stride, int32_t Bpp, int32_t RowX, int32_t RowY, int32_t *__restrict Off,
                uint8_t *__restrict Near)
{
    uint32_t Any = 0;
    VX_INDEPENDENT
    for (int X = 0; X < W; ++X) {
        const int32_t TX = AX[X] - RowX, TY = AY[X] + RowY;
        const int32_t CX = TX >> Frac, CY = TY >> Frac;
        const bool In = uint32_t(CX) < uint32_t(W) && uint32_t(CY) < uint32_t(H);
        Off[X] = In ? CY * Stride + CX * Bpp : -1;
        const uint32_t N = ((TX & NearMask) == 0) | ((TY & NearMask) == 0);
        Near[X] = uint8_t(N);
        Any |= N;
    }
    return Any != 0;
}

// The colour bytes of each pixel of a row from its offset, pure blue for -1;
// a 32-bit D keeps its fourth bytes.
template <int Bpp> void FetchRow(const uint8_t *Bits, int W, const int32_t *Off, uint8_t *D)
{
    static const uint8_t Blue[4] = {255, 0, 0, 0};
    for (int X = 0; X < W; ++X, D += Bpp) {
        const uint8_t *S = Off[X] >= 0 ? Bits + Off[X] : Blue;
        if constexpr (Bpp == 4) {
            uint32_t V, Old;
            std::memcpy(&V, S, 4);
            std::memcpy(&Old, D, 4);
            V = (V & 0x00FFFFFFu) | (Old & 0xFF000000u);
            std::memcpy(D, &V, 4);
        } else {
            D[0] = S[0];
            D[1] = S[1];
            D[2] = S[2];
        }
    }
}

// For each pixel of a row: the corner cells, the counts of sub-pixels right of,
// below and both, less nine (NotRight = Right - 9 ...), and whether any
// sub-pixel is in doubt. AX and AY: the grid's tables of the three sub-columns.
void CountRow(const int32_t *__restrict AX0, const int32_t *__restrict AX1,
              const int32_t *__restrict AX2, const int32_t *__restrict AY0,
              const int32_t *__restrict AY1, const int32_t *__restrict AY2, int W,
              const int32_t *RowX, const int32_t *RowY, int KX, int KY, int32_t *__restrict CX0,
              int32_t *__restrict CY0, int32_t *__restrict NotRight, int32_t *__restrict NotDown,
              int32_t *__restrict NotBoth, uint8_t *__restrict Near)
{
    const int32_t *AX[3] = {AX0, AX1, AX2}, *AY[3] = {AY0, AY1, AY2};
    const int32_t *KXA = AX[KX % 3], *KYA = AY[KY % 3];
    const int32_t KXR = RowX[KX / 3], KYR = RowY[KY / 3];
    const int32_t RX[3] = {RowX[0], RowX[1], RowX[2]}, RY[3] = {RowY[0], RowY[1], RowY[2]};
    VX_INDEPENDENT
    for (int X = 0; X < W; ++X) {
        const int32_t TX0 = KXA[X] - KXR, TY0 = KYA[X] + KYR;
        const int32_t NextX = int32_t(uint32_t((TX0 >> Frac) + 1) << Frac);
        const int32_t NextY = int32_t(uint32_t((TY0 >> Frac) + 1) << Frac);
        const int32_t A[3] = {AX0[X], AX1[X], AX2[X]}, B[3] = {AY0[X], AY1[X], AY2[X]};
        int32_t R = 0, D = 0, Both = 0;
        uint32_t Least = ~0U;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const int32_t DX = A[i] - (RX[j] + NextX), DY = B[i] - (NextY - RY[j]);
                const int32_t SX = DX >> 31, SY = DY >> 31;
                R += SX;
                D += SY;
                Both += SX | SY;
                Least = std::min(Least, std::min(uint32_t(DX), uint32_t(DY)));
            }
        CX0[X] = TX0 >> Frac;
        CY0[X] = TY0 >> Frac;
        NotRight[X] = R;
        NotDown[X] = D;
        NotBoth[X] = Both;
        Near[X] = ((TX0 & NearMask) == 0) | ((TY0 & NearMask) == 0) | (Least < 2 * Margin);
    }
}

// Weighs the four cells of each pixel of a row (table words blue low; blue and
// red at once in 16-bit halves) and writes the rounded means into D.
void WeighRow(const int32_t *__restrict Origin, int TW, int W, int H, const int32_t *__restrict CX0,
              const int32_t *__restrict CY0, const int32_t *__restrict NotRight,
              const int32_t *__restrict NotDown, const int32_t *__restrict NotBoth,
              uint8_t *__restrict D, int Bpp)
{
    for (int X = 0; X < W; ++X) {
        const int32_t Idx = std::clamp(CY0[X], -2, H) * TW + std::clamp(CX0[X], -2, W);
        const uint32_t P[4] = {uint32_t(Origin[Idx]), uint32_t(Origin[Idx + 1]),
                               uint32_t(Origin[Idx + TW]), uint32_t(Origin[Idx + TW + 1])};
        const uint32_t Wt[4] = {uint32_t(NotBoth[X] - NotRight[X] - NotDown[X]),
                                uint32_t(NotRight[X] - NotBoth[X]),
                                uint32_t(NotDown[X] - NotBoth[X]), uint32_t(NotBoth[X] + 9)};
        uint32_t BR = 0, G = 0;
        for (int q = 0; q < 4; ++q) {
            BR += Wt[q] * (P[q] & 0x00FF00FF);
            G += Wt[q] * (P[q] >> 8 & 0xFF);
        }
        D[X * Bpp] = uint8_t(((BR & 0xFFFF) + 4) * 7282 >> 16);
        D[X * Bpp + 1] = uint8_t((G + 4) * 7282 >> 16);
        D[X * Bpp + 2] = uint8_t(((BR >> 16) + 4) * 7282 >> 16);
    }
}

} // namespace

bool TurnNearest(const TBitmap &Src, TBitmap &R, int CX, int CY, const TAngle &A)
{
    const int W = Src.Width(), H = Src.Height(), Bpp = Src.PixelFormat() == pf32bit ? 4 : 3;
    // Byte offsets stay in 32 bits.
    if (W == 0 || H == 0 || 1LL * Src.BytesPerLine() * H >= (1LL << 31)) return false;
    const TGrid G(A, 1, W, H, CX, CY);
    if (!G.Valid()) return false;
    const uint8_t *Bits = Src.ScanLine(0);
    const int32_t Stride = Src.BytesPerLine();
    std::vector<int32_t> Off(static_cast<size_t>(W));
    std::vector<uint8_t> Near(static_cast<size_t>(W));
    VXKernels::Run([&] {
        for (int Y = 0; Y < H; ++Y) {
            const long long RY = (long long)Y - CY;
            if (OffsetsRow(G.AX(0), G.AY(0), W, H, Stride, Bpp, G.RowX(RY), G.RowY(RY), Off.data(),
                           Near.data()))
                for (int X = 0; X < W; ++X) {
                    if (!Near[size_t(X)]) continue;
                    int32_t SX, SY;
                    G.Fix(&SX, &SY, 1U, X, 0, RY, true);
                    Off[size_t(X)] = SX < 0 || SY < 0 ? -1 : SY * Stride + SX * Bpp;
                }
            uint8_t *D = R.ScanLine(Y);
            if (Bpp == 4)
                FetchRow<4>(Bits, W, Off.data(), D);
            else
                FetchRow<3>(Bits, W, Off.data(), D);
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
    std::vector<int32_t> Table(size_t(TW) * size_t(H + 4), 0xFF);
    int32_t *Origin = Table.data() + 2 * TW + 2;
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t *S = Src.ScanLine(Y);
        for (int X = 0; X < W; ++X, S += Bpp)
            Origin[Y * TW + X] = int32_t(S[0] | uint32_t(S[1]) << 8 | uint32_t(S[2]) << 16);
    }
    const int KX = (A.CD >= 0 ? 0 : 2) + 3 * (A.SD >= 0 ? 2 : 0);
    const int KY = (A.SD >= 0 ? 0 : 2) + 3 * (A.CD >= 0 ? 0 : 2);
    const size_t N = size_t(W);
    std::vector<int32_t> CX0(N), CY0(N), NotRight(N), NotDown(N), NotBoth(N);
    std::vector<uint8_t> Near(N);
    VXKernels::Run([&] {
        for (int Y = 0; Y < H; ++Y) {
            long long RY[3];
            int32_t RowX[3], RowY[3];
            for (int j = 0; j < 3; ++j) {
                RY[j] = 3LL * Y + j - G.CY();
                RowX[j] = G.RowX(RY[j]);
                RowY[j] = G.RowY(RY[j]);
            }
            CountRow(G.AX(0), G.AX(1), G.AX(2), G.AY(0), G.AY(1), G.AY(2), W, RowX, RowY, KX, KY,
                     CX0.data(), CY0.data(), NotRight.data(), NotDown.data(), NotBoth.data(),
                     Near.data());
            for (int X = 0; X < W; ++X) {
                if (!Near[size_t(X)]) continue;
                // Every sub-pixel of this pixel rounded exactly.
                int32_t CXs[9], CYs[9];
                for (int k = 0; k < 9; ++k)
                    G.Fix(&CXs[k], &CYs[k], 1U, X, k % 3, RY[k / 3], false);
                int32_t Right = 0, Down = 0, Both = 0;
                for (int k = 0; k < 9; ++k) {
                    const int32_t DX = CXs[k] - CXs[KX], DY = CYs[k] - CYs[KY];
                    Right += DX;
                    Down += DY;
                    Both += DX & DY;
                }
                CX0[size_t(X)] = CXs[KX];
                CY0[size_t(X)] = CYs[KY];
                NotRight[size_t(X)] = Right - 9;
                NotDown[size_t(X)] = Down - 9;
                NotBoth[size_t(X)] = Both - 9;
            }
            WeighRow(Origin, TW, W, H, CX0.data(), CY0.data(), NotRight.data(), NotDown.data(),
                     NotBoth.data(), R.ScanLine(Y), Bpp);
        }
    });
    return true;
}

} // namespace VXTransformDetail
