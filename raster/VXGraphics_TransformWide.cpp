// The transforms' hand-written kernels for processors with AVX-512, sixteen
// pixels at a time, kept where plain loops built for AVX-512 take three to
// five times as long (the compiler makes no in-register transposes, nor good
// shuffles of 24-bit pixels, of plain code): quarter turns transpose 16 x 16
// blocks in registers; mirrors reverse 24-bit rows in registers.
#include "raster/VXKernels.h"
#include "raster/VXTransform_Internal.h"

#include <cmath>
#include <cstdint>
#include <vector>

#if VX_X86
namespace VXTransformDetail {

namespace {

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
