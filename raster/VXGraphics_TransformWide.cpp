// The transforms' hand-written kernels for processors with AVX-512, sixteen
// pixels at a time, kept where plain loops built for AVX-512 take longer: the
// free rotations (the plain ones, VXGraphics_Turn.cpp, take 10 to 35 % longer
// there and run at the other levels), whose cells come from the same
// fixed-point tables, lanes near a cell boundary rounded again exactly, and
// whose colours are fetched with gathers or paired loads and transposes;
// quarter turns, which transpose 16 x 16 blocks in registers (plain: three to
// five times as long); mirrors of 24-bit rows, reversed in registers (plain:
// three times). The compiler makes no in-register transposes, nor good
// shuffles of 24-bit pixels, of plain code.
#include "raster/VXKernels.h"
#include "raster/VXTransform_Internal.h"

#include <cmath>
#include <cstdint>
#include <vector>

#if VX_X86
namespace VXTransformDetail {

namespace {

// The source cells of sixteen sub-pixels and the lanes that fall inside the
// picture (of Lanes).
struct TCells
{
    __m512i X, Y;
    __mmask16 In;
};

VX_AVX512 inline TCells Cells(const TGrid &G, int i, int X0, long long RY, int32_t RowX,
                              int32_t RowY, __mmask16 Lanes, int W, int H)
{
    const __m512i TX = _mm512_sub_epi32(_mm512_loadu_si512(G.AX(i) + X0), _mm512_set1_epi32(RowX));
    const __m512i TY = _mm512_add_epi32(_mm512_loadu_si512(G.AY(i) + X0), _mm512_set1_epi32(RowY));
    const __m512i NM = _mm512_set1_epi32(NearMask);
    const __mmask16 Near =
        (_mm512_testn_epi32_mask(TX, NM) | _mm512_testn_epi32_mask(TY, NM)) & Lanes;
    TCells C{_mm512_srai_epi32(TX, Frac), _mm512_srai_epi32(TY, Frac), 0};
    if (Near) {
        alignas(64) int32_t CX[16], CY[16];
        _mm512_store_si512(CX, C.X);
        _mm512_store_si512(CY, C.Y);
        G.Fix(CX, CY, Near, X0, i, RY, true);
        C.X = _mm512_load_si512(CX);
        C.Y = _mm512_load_si512(CY);
    }
    C.In = _mm512_mask_cmplt_epu32_mask(Lanes, C.X, _mm512_set1_epi32(W)) &
           _mm512_cmplt_epu32_mask(C.Y, _mm512_set1_epi32(H));
    return C;
}

// Sixteen pixel words (blue low, fourth byte ignored) into a row: three bytes
// each for 24-bit rows, the colour bytes of 32-bit pixels leaving the fourth.
VX_AVX512 inline void StoreColours(uint8_t *D, __m512i P, int N, int Bpp)
{
    if (Bpp == 4) {
        const __mmask64 All = N == 16 ? ~0ULL : (1ULL << (4 * N)) - 1;
        _mm512_mask_storeu_epi8(D, All & 0x7777777777777777ULL, P);
        return;
    }
    // Each 128-bit lane packs its four pixels into its first twelve bytes,
    // then the lanes' twelve-byte runs (three words each) close up.
    const __m512i InLane = _mm512_broadcast_i32x4(
        _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
    const __m512i Runs = _mm512_setr_epi32(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 15, 15, 15);
    const __m512i Packed = _mm512_permutexvar_epi32(Runs, _mm512_shuffle_epi8(P, InLane));
    _mm512_mask_storeu_epi8(D, (1ULL << (3 * N)) - 1, Packed);
}

// Sixteen pixels of a row as words (blue low, the rest 0).
VX_AVX512 inline __m512i LoadColours(const uint8_t *S, int N, int Bpp)
{
    if (Bpp == 4)
        return _mm512_and_si512(_mm512_maskz_loadu_epi32(__mmask16((1U << N) - 1), S),
                                _mm512_set1_epi32(0x00FFFFFF));
    // The reverse of StoreColours: three words of each twelve-byte run to each
    // 128-bit lane, then each lane widens its four pixels.
    const __m512i Runs = _mm512_setr_epi32(0, 1, 2, 2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 11, 11);
    const __m512i InLane =
        _mm512_broadcast_i32x4(_mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1));
    const __m512i Bytes = _mm512_maskz_loadu_epi8((1ULL << (3 * N)) - 1, S);
    return _mm512_shuffle_epi8(_mm512_permutexvar_epi32(Runs, Bytes), InLane);
}

VX_AVX512 void TurnRows(const TGrid &G, const TBitmap &Src, TBitmap &R, int CY)
{
    const int W = Src.Width(), H = Src.Height(), Bpp = Src.PixelFormat() == pf32bit ? 4 : 3;
    const int Stride = Src.BytesPerLine();
    const uint8_t *Bits = Src.ScanLine(0);
    // A 24-bit word read at the very last pixel would take one byte past the
    // bitmap: that lane reads one byte earlier and shifts.
    const __m512i Last = _mm512_set1_epi32((H - 1) * Stride + 3 * (W - 1));
    const __m512i Blue = _mm512_set1_epi32(0xFF);
    const __m512i StrideV = _mm512_set1_epi32(Stride), BppV = _mm512_set1_epi32(Bpp);
    for (int Y = 0; Y < H; ++Y) {
        const long long RY = (long long)Y - CY;
        const int32_t RowX = G.RowX(RY), RowY = G.RowY(RY);
        uint8_t *D = R.ScanLine(Y);
        for (int X0 = 0; X0 < W; X0 += 16) {
            const int N = std::min(16, W - X0);
            const TCells C = Cells(G, 0, X0, RY, RowX, RowY, __mmask16((1U << N) - 1), W, H);
            __m512i Off =
                _mm512_add_epi32(_mm512_mullo_epi32(C.Y, StrideV), _mm512_mullo_epi32(C.X, BppV));
            __mmask16 End = 0;
            if (Bpp == 3) {
                End = _mm512_mask_cmpeq_epi32_mask(C.In, Off, Last);
                Off = _mm512_mask_sub_epi32(Off, End, Off, _mm512_set1_epi32(1));
            }
            __m512i P = _mm512_mask_i32gather_epi32(Blue, C.In, Off, Bits, 1);
            if (End) P = _mm512_mask_srli_epi32(P, End, P, 8);
            StoreColours(D + X0 * Bpp, P, N, Bpp);
        }
    }
}

// Round(S / 9) of sums S of nine bytes in 16-bit lanes: (S + 4) * 7282 >> 16
// (S / 9 is never a tie).
VX_AVX512 inline __m512i Ninths(__m512i S)
{
    return _mm512_mulhi_epu16(_mm512_add_epi16(S, _mm512_set1_epi16(4)), _mm512_set1_epi16(7282));
}

// How many of the nine sub-pixels of each of sixteen pixels fall in the four
// cells (CX0 + dx, CY0 + dy), dx, dy = 0, 1: Right counts those with dx = 1,
// Down those with dy = 1, Both those with both (each count in both 16-bit
// halves of its lane); with every sub-pixel near a
// cell boundary rounded exactly. The way for the rare rows where the fixed
// point cannot decide everything (Out: CX0, CY0, Right, Down, Both).
[[gnu::noinline]] VX_AVX512 void CountExactly(const TGrid &G, int X0, __mmask16 Lanes,
                                              const long long *RY, const int32_t *RowX,
                                              const int32_t *RowY, int KX, int KY, __m512i *Out)
{
    alignas(64) int32_t CX[9][16], CY[9][16];
    const __m512i NM = _mm512_set1_epi32(NearMask);
    for (int k = 0; k < 9; ++k) {
        const int i = k % 3, r = k / 3;
        const __m512i TX =
            _mm512_sub_epi32(_mm512_loadu_si512(G.AX(i) + X0), _mm512_set1_epi32(RowX[r]));
        const __m512i TY =
            _mm512_add_epi32(_mm512_loadu_si512(G.AY(i) + X0), _mm512_set1_epi32(RowY[r]));
        _mm512_store_si512(CX[k], _mm512_srai_epi32(TX, Frac));
        _mm512_store_si512(CY[k], _mm512_srai_epi32(TY, Frac));
        const __mmask16 Near =
            (_mm512_testn_epi32_mask(TX, NM) | _mm512_testn_epi32_mask(TY, NM)) & Lanes;
        if (Near) G.Fix(CX[k], CY[k], Near, X0, i, RY[r], false);
    }
    const __m512i CX0 = _mm512_load_si512(CX[KX]), CY0 = _mm512_load_si512(CY[KY]);
    __m512i Right = _mm512_setzero_si512(), Down = Right, Both = Right;
    for (int k = 0; k < 9; ++k) {
        const __m512i DX = _mm512_sub_epi32(_mm512_load_si512(CX[k]), CX0);
        const __m512i DY = _mm512_sub_epi32(_mm512_load_si512(CY[k]), CY0);
        Right = _mm512_add_epi32(Right, DX);
        Down = _mm512_add_epi32(Down, DY);
        Both = _mm512_add_epi32(Both, _mm512_and_si512(DX, DY));
    }
    Out[0] = CX0;
    Out[1] = CY0;
    const __m512i Twice = _mm512_set1_epi32(0x00010001);
    Out[2] = _mm512_mullo_epi32(Right, Twice);
    Out[3] = _mm512_mullo_epi32(Down, Twice);
    Out[4] = _mm512_mullo_epi32(Both, Twice);
}

// The four cells (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1) of sixteen
// pixels whose first cells lie at Idx in T (rows TW words apart), as four
// vectors of sixteen words. Each pixel's cells come with two scalar loads into
// one 128-bit register; a 4 x 4 transpose in each 128-bit lane then puts them
// in order. On wide processors this is faster than four gathers.
VX_AVX512 inline void FourCells(const int32_t *T, __m512i Idx, int TW, __m512i *P)
{
    alignas(64) int32_t I[16];
    _mm512_store_si512(I, Idx);
    auto Cells = [&](int k) VX_AVX512 {
        const int32_t *C = T + I[k];
        const __m128d Top = _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(C)));
        return _mm_castpd_si128(_mm_loadh_pd(Top, reinterpret_cast<const double *>(C + TW)));
    };
    // Z[m] holds pixel 4 j + m in its 128-bit lane j.
    __m512i Z[4];
    for (int m = 0; m < 4; ++m) {
        __m512i V = _mm512_castsi128_si512(Cells(m));
        V = _mm512_inserti32x4(V, Cells(4 + m), 1);
        V = _mm512_inserti32x4(V, Cells(8 + m), 2);
        Z[m] = _mm512_inserti32x4(V, Cells(12 + m), 3);
    }
    const __m512i A = _mm512_unpacklo_epi32(Z[0], Z[1]), B = _mm512_unpackhi_epi32(Z[0], Z[1]);
    const __m512i C = _mm512_unpacklo_epi32(Z[2], Z[3]), D = _mm512_unpackhi_epi32(Z[2], Z[3]);
    P[0] = _mm512_unpacklo_epi64(A, C);
    P[1] = _mm512_unpackhi_epi64(A, C);
    P[2] = _mm512_unpacklo_epi64(B, D);
    P[3] = _mm512_unpackhi_epi64(B, D);
}

VX_AVX512 void SmoothRows(const TGrid &G, const TBitmap &Src, TBitmap &R)
{
    const int W = Src.Width(), H = Src.Height(), Bpp = Src.PixelFormat() == pf32bit ? 4 : 3;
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
    Table.resize(size_t(TW) * size_t(H + 4) + 16);
    int32_t *Origin = Table.data() + 2 * TW + 2;
    std::fill(Table.begin(), Table.begin() + 2 * TW, 0xFF);
    std::fill(Table.end() - 16 - 2 * TW, Table.end(), 0xFF);
    const uint8_t *Bits = Src.ScanLine(0);
    const size_t SrcStride = size_t(Src.BytesPerLine());
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t *S = Bits + size_t(Y) * SrcStride;
        int32_t *T = Origin + Y * TW;
        T[-2] = T[-1] = T[W] = T[W + 1] = 0xFF;
        for (int X0 = 0; X0 < W; X0 += 16) {
            const int N = std::min(16, W - X0);
            _mm512_mask_storeu_epi32(T + X0, __mmask16((1U << N) - 1),
                                     LoadColours(S + X0 * Bpp, N, Bpp));
        }
    }
    // The rows' parts of the cell coordinates, for every sub-row.
    std::vector<long long> RY(size_t(3 * H));
    std::vector<int32_t> RowX(RY.size()), RowY(RY.size());
    for (size_t r = 0; r < RY.size(); ++r) {
        RY[r] = (long long)r - G.CY();
        RowX[r] = G.RowX(RY[r]);
        RowY[r] = G.RowY(RY[r]);
    }
    // The sub-pixels with the smallest cell column and row: the turn's
    // offsets grow or shrink monotonically along sub-columns and sub-rows.
    const TAngle &A = G.Angle();
    const int KX = (A.CD >= 0 ? 0 : 2) + 3 * (A.SD >= 0 ? 2 : 0);
    const int KY = (A.SD >= 0 ? 0 : 2) + 3 * (A.CD >= 0 ? 0 : 2);
    // Counts are kept twice, in both 16-bit halves of a lane, ready to weigh
    // blue and red at once.
    const __m512i NM = _mm512_set1_epi32(NearMask), Nine = _mm512_set1_epi32(0x00090009);
    const __m512i One = _mm512_set1_epi32(1), Doubt = _mm512_set1_epi32(2 * Margin);
    const __m512i TWV = _mm512_set1_epi32(TW);
    // Row addresses without a call in the loop (a call costs the vector registers).
    uint8_t *Dst = R.ScanLine(0);
    const size_t DstStride = size_t(R.BytesPerLine());
    // Strips sixteen pixels wide, top to bottom: the cells of one row lie next
    // to those of the row above, still in the cache.
    for (int X0 = 0; X0 < W; X0 += 16) {
        const int N = std::min(16, W - X0);
        const __mmask16 Lanes = __mmask16((1U << N) - 1);
        const __m512i AX[3] = {_mm512_loadu_si512(G.AX(0) + X0), _mm512_loadu_si512(G.AX(1) + X0),
                               _mm512_loadu_si512(G.AX(2) + X0)};
        const __m512i AY[3] = {_mm512_loadu_si512(G.AY(0) + X0), _mm512_loadu_si512(G.AY(1) + X0),
                               _mm512_loadu_si512(G.AY(2) + X0)};
        for (int Y = 0; Y < H; ++Y) {
            const size_t R0 = size_t(3 * Y);
            // The cells of the corner sub-pixels; every other sub-pixel lies in
            // the same cell or the next, whose start is Next.
            const __m512i TX0 = _mm512_sub_epi32(AX[KX % 3], _mm512_set1_epi32(RowX[R0 + KX / 3]));
            const __m512i TY0 = _mm512_add_epi32(AY[KY % 3], _mm512_set1_epi32(RowY[R0 + KY / 3]));
            const __m512i CX0 = _mm512_srai_epi32(TX0, Frac), CY0 = _mm512_srai_epi32(TY0, Frac);
            const __m512i NextX = _mm512_slli_epi32(_mm512_add_epi32(CX0, One), Frac);
            const __m512i NextY = _mm512_slli_epi32(_mm512_add_epi32(CY0, One), Frac);
            // For each sub-pixel the distance D past the next cell's start: its
            // sign bit is set for the corner's cell, clear for the next. With
            // the corners' cells certain, a sub-pixel is in doubt only for D in
            // 0 ... 2 Margin (the fixed point's bias and error): the least D as
            // an unsigned number tells. Plain arithmetic throughout: compares
            // into mask registers run on fewer units.
            __m512i NotRight = _mm512_setzero_si512(), NotDown = NotRight, NotBoth = NotRight;
            __m512i LeastX = _mm512_set1_epi32(-1), LeastY = LeastX;
#pragma GCC unroll 3
            for (int j = 0; j < 3; ++j) {
                const __m512i RX = _mm512_add_epi32(NextX, _mm512_set1_epi32(RowX[R0 + j]));
                const __m512i RY = _mm512_sub_epi32(NextY, _mm512_set1_epi32(RowY[R0 + j]));
#pragma GCC unroll 3
                for (int i = 0; i < 3; ++i) {
                    const __m512i DX = _mm512_sub_epi32(AX[i], RX);
                    const __m512i DY = _mm512_sub_epi32(AY[i], RY);
                    const __m512i SX = _mm512_srai_epi32(DX, 31), SY = _mm512_srai_epi32(DY, 31);
                    NotRight = _mm512_add_epi32(NotRight, SX);
                    NotDown = _mm512_add_epi32(NotDown, SY);
                    NotBoth = _mm512_add_epi32(NotBoth, _mm512_or_si512(SX, SY));
                    LeastX = _mm512_min_epu32(LeastX, DX);
                    LeastY = _mm512_min_epu32(LeastY, DY);
                }
            }
            // The counts, in both 16-bit halves.
            auto Twice = [&](__m512i NotCount) VX_AVX512 {
                const __m512i C = _mm512_add_epi32(NotCount, _mm512_set1_epi32(9));
                return _mm512_or_si512(C, _mm512_slli_epi32(C, 16));
            };
            __m512i Right = Twice(NotRight), Down = Twice(NotDown), Both = Twice(NotBoth);
            const __mmask16 Near =
                (_mm512_testn_epi32_mask(TX0, NM) | _mm512_testn_epi32_mask(TY0, NM) |
                 _mm512_cmplt_epu32_mask(_mm512_min_epu32(LeastX, LeastY), Doubt)) &
                Lanes;
            __m512i BaseX = CX0, BaseY = CY0;
            if (Near) {
                __m512i C[5];
                CountExactly(G, X0, Lanes, &RY[R0], &RowX[R0], &RowY[R0], KX, KY, C);
                BaseX = C[0];
                BaseY = C[1];
                Right = C[2];
                Down = C[3];
                Both = C[4];
            }
            const __m512i Wt[4] = {
                _mm512_add_epi32(_mm512_sub_epi32(Nine, _mm512_add_epi32(Right, Down)), Both),
                _mm512_sub_epi32(Right, Both), _mm512_sub_epi32(Down, Both), Both};
            // The four cells, two words side by side in each of two rows.
            const __m512i BX = _mm512_min_epi32(_mm512_max_epi32(BaseX, _mm512_set1_epi32(-2)),
                                                _mm512_set1_epi32(W));
            const __m512i BY = _mm512_min_epi32(_mm512_max_epi32(BaseY, _mm512_set1_epi32(-2)),
                                                _mm512_set1_epi32(H));
            const __m512i Idx0 = _mm512_add_epi32(_mm512_mullo_epi32(BY, TWV), BX);
            __m512i P[4];
            FourCells(Origin, Idx0, TW, P);
            // Blue and red weighed in the 16-bit halves of a lane (the weight
            // in bytes 0 and 2), green in the low half of another (bytes 1 and
            // 3; the fourth bytes are 0): sums of nine bytes stay in their halves.
            __m512i BR = _mm512_setzero_si512(), Gr = _mm512_setzero_si512();
#pragma GCC unroll 4
            for (int q = 0; q < 4; ++q) {
                BR = _mm512_add_epi16(BR, _mm512_maddubs_epi16(P[q], Wt[q]));
                Gr = _mm512_add_epi16(Gr, _mm512_maddubs_epi16(P[q], _mm512_slli_epi32(Wt[q], 8)));
            }
            const __m512i Out = _mm512_or_si512(Ninths(BR), _mm512_slli_epi32(Ninths(Gr), 8));
            StoreColours(Dst + size_t(Y) * DstStride + size_t(X0 * Bpp), Out, N, Bpp);
        }
    }
    if (Table.size() <= (size_t(1) << 20)) Kept.swap(Table);
}

// A 16 x 16 block of words transposed: row k of R becomes column k.
VX_AVX512 inline void Transpose16(__m512i *R)
{
    __m512i T[16];
    for (int k = 0; k < 8; ++k) {
        T[2 * k] = _mm512_unpacklo_epi32(R[2 * k], R[2 * k + 1]);
        T[2 * k + 1] = _mm512_unpackhi_epi32(R[2 * k], R[2 * k + 1]);
    }
    for (int k = 0; k < 4; ++k) {
        R[4 * k] = _mm512_unpacklo_epi64(T[4 * k], T[4 * k + 2]);
        R[4 * k + 1] = _mm512_unpackhi_epi64(T[4 * k], T[4 * k + 2]);
        R[4 * k + 2] = _mm512_unpacklo_epi64(T[4 * k + 1], T[4 * k + 3]);
        R[4 * k + 3] = _mm512_unpackhi_epi64(T[4 * k + 1], T[4 * k + 3]);
    }
    for (int h = 0; h < 2; ++h)
        for (int k = 0; k < 4; ++k) {
            T[8 * h + k] = _mm512_shuffle_i32x4(R[8 * h + k], R[8 * h + k + 4], 0x88);
            T[8 * h + k + 4] = _mm512_shuffle_i32x4(R[8 * h + k], R[8 * h + k + 4], 0xDD);
        }
    for (int k = 0; k < 8; ++k) {
        R[k] = _mm512_shuffle_i32x4(T[k], T[k + 8], 0x88);
        R[k + 8] = _mm512_shuffle_i32x4(T[k], T[k + 8], 0xDD);
    }
}

// Lane l takes lane N - 1 - l (lanes from N on are left undefined).
VX_AVX512 inline __m512i Reversed(__m512i V, int N)
{
    const __m512i Iota = _mm512_set_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    return _mm512_permutexvar_epi32(_mm512_sub_epi32(_mm512_set1_epi32(N - 1), Iota), V);
}

} // namespace

bool RotateAngleWide(const TBitmap &Src, TBitmap &R, int CX, int CY, const TAngle &A)
{
    const int W = Src.Width(), H = Src.Height();
    // Byte offsets of the gathers stay in 32 bits.
    if (W == 0 || H == 0 || 1LL * Src.BytesPerLine() * H >= (1LL << 30)) return false;
    const TGrid G(A, 1, W, H, CX, CY);
    if (!G.Valid()) return false;
    TurnRows(G, Src, R, CY);
    return true;
}

bool RotateAngleSmoothWide(const TBitmap &Src, TBitmap &R, int CX, int CY, const TAngle &A)
{
    const int W = Src.Width(), H = Src.Height();
    if (W == 0 || H == 0 || 4LL * W * H >= (1LL << 30)) return false;
    const TGrid G(A, 3, W, H, CX, CY);
    if (!G.Valid()) return false;
    SmoothRows(G, Src, R);
    return true;
}

VX_AVX512 void RotateQuarterWide(const TBitmap &Src, TBitmap &R, bool Left)
{
    const int W = Src.Width(), H = Src.Height(), Bpp = Src.PixelFormat() == pf32bit ? 4 : 3;
    if (W == 0 || H == 0) return;
    const uint8_t *S = Src.ScanLine(0);
    uint8_t *D = R.ScanLine(0);
    const size_t SS = size_t(Src.BytesPerLine()), DS = size_t(R.BytesPerLine());
    // Blocks of 16 x 16 pixels: source rows in, columns out as result rows
    // (column x becomes row W - 1 - x turning left, row x turning right, read
    // upwards).
    for (int Y0 = 0; Y0 < H; Y0 += 16) {
        const int NY = std::min(16, H - Y0);
        for (int X0 = 0; X0 < W; X0 += 16) {
            const int NX = std::min(16, W - X0);
            __m512i Block[16];
            for (int k = 0; k < 16; ++k)
                Block[k] = k < NY ? LoadColours(S + size_t(Y0 + k) * SS + size_t(X0) * Bpp, NX, Bpp)
                                  : _mm512_setzero_si512();
            Transpose16(Block);
            for (int c = 0; c < NX; ++c) {
                const int X = X0 + c;
                if (Left)
                    StoreColours(D + size_t(W - 1 - X) * DS + size_t(Y0) * Bpp, Block[c], NY, Bpp);
                else
                    StoreColours(D + size_t(X) * DS + size_t(H - Y0 - NY) * Bpp,
                                 Reversed(Block[c], NY), NY, Bpp);
            }
        }
    }
}

VX_AVX512 void ReverseColoursWide(uint8_t *D, const uint8_t *S, int N, int Bpp)
{
    for (int X0 = 0; X0 < N; X0 += 16) {
        const int Count = std::min(16, N - X0);
        const __m512i V = LoadColours(S + size_t(N - X0 - Count) * Bpp, Count, Bpp);
        StoreColours(D + size_t(X0) * Bpp, Reversed(V, Count), Count, Bpp);
    }
}

} // namespace VXTransformDetail
#endif
