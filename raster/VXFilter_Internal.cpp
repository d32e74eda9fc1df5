#include "raster/VXFilter_Internal.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace VXFilterDetail {

TPadded::TPadded(const TBitmap &Src, int PadX, int PadY)
    : FSrc(Src), FPadX(PadX), FBpp(BytesPerPixel(Src)), FSlots(2 * PadY + 1)
{
    FStride = size_t(Src.Width() + 2 * PadX) * size_t(FBpp);
    FBits.resize(FStride * size_t(FSlots));
    FSlotRow.assign(size_t(FSlots), INT_MIN);
}

namespace {

// W 32-bit pixels from S to D, fourth bytes 0; in one pass (inside VXKernels::Run).
void CopyColours(const uint8_t *__restrict S, int W, uint8_t *__restrict D)
{
    for (int X = 0; X < W; ++X) {
        uint32_t V;
        std::memcpy(&V, S + X * 4, 4);
        V &= 0x00FFFFFFu;
        std::memcpy(D + X * 4, &V, 4);
    }
}

} // namespace

const uint8_t *TPadded::Row(int Y) const
{
    const size_t Slot = size_t(((Y % FSlots) + FSlots) % FSlots);
    uint8_t *Row = FBits.data() + Slot * FStride;
    uint8_t *First = Row + size_t(FPadX) * size_t(FBpp);
    const int W = FSrc.Width(), H = FSrc.Height();
    if (FSlotRow[Slot] == Y || W == 0 || H == 0) return First;
    FSlotRow[Slot] = Y;
    const uint8_t *S = FSrc.ScanLine(std::clamp(Y, 0, H - 1));
    if (FBpp == 4)
        // Fourth bytes of 0 make the kernels' sums there 0 as well, so they
        // cost the rounding caches nothing.
        VXKernels::Run([&] { CopyColours(S, W, First); });
    else
        std::copy(S, S + size_t(W) * size_t(FBpp), First);
    // The border pixels repeated into the side padding.
    uint8_t *Last = First + size_t(W - 1) * size_t(FBpp);
    for (int i = 1; i <= FPadX; ++i) {
        std::copy(First, First + FBpp, First - i * FBpp);
        std::copy(Last, Last + FBpp, Last + i * FBpp);
    }
    return First;
}

void WriteRow(TBitmap &Dst, int Y, const uint8_t *Row)
{
    uint8_t *D = Dst.ScanLine(Y);
    const int W = Dst.Width();
    if (Dst.PixelFormat() == pf24bit) {
        std::copy(Row, Row + W * 3, D);
        return;
    }
    // Whole pixels with the fourth byte cleared: a plain word loop vectorizes.
    VXKernels::Run([&] { CopyColours(Row, W, D); });
}

#if VX_X86
namespace {

// Each byte of V through the table T0 .. T3 of 256: two two-register shuffles
// look up the low and the high half (seven bits of each byte), the top bit
// chooses.
VX_VBMI inline __m512i Lookup(__m512i V, __m512i T0, __m512i T1, __m512i T2, __m512i T3)
{
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(V), _mm512_permutex2var_epi8(T0, V, T1),
                                  _mm512_permutex2var_epi8(T2, V, T3));
}

// Bits 0, 4, 8 ... and 0, 3, 6 ... of 64: the first bytes of 32-bit pixels, and
// of 24-bit pixels in a step of 48 bytes.
constexpr uint64_t EveryFourth = 0x1111111111111111ull, EveryThird = 0x9249249249249249ull;

// A row of N bytes, blue, green and red each through its own table of 256
// (one lookup when they are the same: Same), 64 bytes a step for 32-bit pixels
// and single tables, 48 (sixteen pixels) for 24-bit ones with three. Fourth
// bytes of 32-bit pixels (Bpp 4) become 0.
template <bool Same>
VX_VBMI void MapBytesVBMI(const uint8_t *S, int N, int Bpp, const uint8_t *TB, const uint8_t *TG,
                          const uint8_t *TR, uint8_t *D)
{
    const __m512i B0 = _mm512_loadu_si512(TB), B1 = _mm512_loadu_si512(TB + 64),
                  B2 = _mm512_loadu_si512(TB + 128), B3 = _mm512_loadu_si512(TB + 192);
    const __m512i G0 = _mm512_loadu_si512(TG), G1 = _mm512_loadu_si512(TG + 64),
                  G2 = _mm512_loadu_si512(TG + 128), G3 = _mm512_loadu_si512(TG + 192);
    const __m512i R0 = _mm512_loadu_si512(TR), R1 = _mm512_loadu_si512(TR + 64),
                  R2 = _mm512_loadu_si512(TR + 128), R3 = _mm512_loadu_si512(TR + 192);
    const int Step = Same || Bpp == 4 ? 64 : 48;
    const __mmask64 Blue = Bpp == 4 ? EveryFourth : EveryThird,
                    Green = Bpp == 4 ? EveryFourth << 1 : EveryThird << 1,
                    Colour = Bpp == 4 ? ~(EveryFourth << 3) : ~0ull;
    for (int i = 0; i < N; i += Step) {
        const int Take = std::min(Step, N - i);
        const __mmask64 M = Take >= 64 ? ~0ull : (1ull << Take) - 1;
        const __m512i V = _mm512_maskz_loadu_epi8(M, S + i);
        __m512i R = Lookup(V, R0, R1, R2, R3);
        if constexpr (!Same) {
            R = _mm512_mask_blend_epi8(Green, R, Lookup(V, G0, G1, G2, G3));
            R = _mm512_mask_blend_epi8(Blue, R, Lookup(V, B0, B1, B2, B3));
        }
        _mm512_mask_storeu_epi8(D + i, M, _mm512_maskz_mov_epi8(Colour, R));
    }
}

} // namespace
#endif

namespace {

// A row of W 24-bit pixels, each byte through its channel's table, pixel by
// pixel: twice as fast as the vectorized forms (words through word tables).
VX_SCALAR void MapRowBytes3(const uint8_t *__restrict S, int W, const uint8_t *__restrict TB,
                            const uint8_t *__restrict TG, const uint8_t *__restrict TR,
                            uint8_t *__restrict D)
{
    VX_SCALAR_LOOP
    for (int X = 0; X < W; ++X, S += 3, D += 3) {
        D[0] = TB[S[0]];
        D[1] = TG[S[1]];
        D[2] = TR[S[2]];
    }
}

// The same four pixels (three words) at a time, through word tables that hold
// each byte's new value in its place: Words[k] for byte k of the twelve,
// whose channel is k % 3. Fewer loads and stores than byte by byte.
VX_SCALAR void MapRowWords3(const uint8_t *__restrict S, int W, const uint32_t (*Words)[256],
                            const uint8_t *__restrict TB, const uint8_t *__restrict TG,
                            const uint8_t *__restrict TR, uint8_t *__restrict D)
{
    const int Whole = W & ~3;
    VX_SCALAR_LOOP
    for (int X = 0; X < Whole; X += 4)
        // Word by word: a copy of the three at once goes through the stack,
        // where a wide load of narrow stores stalls.
        for (int k = 0; k < 3; ++k) {
            uint32_t V;
            std::memcpy(&V, S + 3 * X + 4 * k, 4);
            const uint32_t Out = Words[4 * k][V & 255] | Words[4 * k + 1][(V >> 8) & 255] |
                                 Words[4 * k + 2][(V >> 16) & 255] | Words[4 * k + 3][V >> 24];
            std::memcpy(D + 3 * X + 4 * k, &Out, 4);
        }
    MapRowBytes3(S + 3 * Whole, W - Whole, TB, TG, TR, D + 3 * Whole);
}

// A row of W 32-bit pixels, a word at a time, through word tables that hold
// each channel's byte in its place (fourth bytes 0): scalar loads beat the
// vectorized form's gathers, and the tables spare the shifts.
VX_SCALAR void MapRowWords4(const uint8_t *__restrict S, int W, const uint32_t *__restrict B,
                            const uint32_t *__restrict G, const uint32_t *__restrict R,
                            uint8_t *__restrict D)
{
    VX_SCALAR_LOOP
    for (int X = 0; X < W; ++X) {
        uint32_t P;
        std::memcpy(&P, S + 4 * X, 4);
        const uint32_t Out = B[P & 255] | G[(P >> 8) & 255] | R[(P >> 16) & 255];
        std::memcpy(D + 4 * X, &Out, 4);
    }
}

} // namespace

std::unique_ptr<TBitmap> MapChannels(const TBitmap &Src, const uint8_t *Table)
{
    return MapChannels(Src, Table, Table, Table);
}

std::unique_ptr<TBitmap> MapChannels(const TBitmap &Src, const uint8_t *TableB,
                                     const uint8_t *TableG, const uint8_t *TableR)
{
    if (!IsTrueColor(Src)) return nullptr;
#if VX_X86
    if (VXKernels::ByteShuffles()) {
        auto Dst = NewLike(Src);
        const int N = Src.Width() * BytesPerPixel(Src), Bpp = BytesPerPixel(Src);
        const bool Same = TableB == TableG && TableG == TableR;
        for (int Y = 0; Y < Src.Height(); ++Y)
            (Same ? MapBytesVBMI<true> : MapBytesVBMI<false>)(Src.ScanLine(Y), N, Bpp, TableB,
                                                              TableG, TableR, Dst->ScanLine(Y));
        return Dst;
    }
#endif
    auto Dst = NewLike(Src);
    const int W = Src.Width();
    if (BytesPerPixel(Src) == 3) {
        const uint8_t *Tables[3] = {TableB, TableG, TableR};
        uint32_t Words[12][256];
        for (int k = 0; k < 12; ++k)
            for (int i = 0; i < 256; ++i)
                Words[k][i] = uint32_t(Tables[k % 3][i]) << (8 * (k % 4));
        for (int Y = 0; Y < Src.Height(); ++Y)
            MapRowWords3(Src.ScanLine(Y), W, Words, TableB, TableG, TableR, Dst->ScanLine(Y));
        return Dst;
    }
    uint32_t B[256], G[256], R[256];
    for (int i = 0; i < 256; ++i) {
        B[i] = TableB[i];
        G[i] = uint32_t(TableG[i]) << 8;
        R[i] = uint32_t(TableR[i]) << 16;
    }
    for (int Y = 0; Y < Src.Height(); ++Y)
        MapRowWords4(Src.ScanLine(Y), W, B, G, R, Dst->ScanLine(Y));
    return Dst;
}

std::unique_ptr<TBitmap> StretchThree(const TBitmap &Src)
{
    const int W = Src.Width(), H = Src.Height(), Bpp = BytesPerPixel(Src);
    auto Big = std::make_unique<TBitmap>(3 * W, 3 * H, Src.PixelFormat());
    const size_t Bytes = size_t(3 * W * Bpp);
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t *S = Src.ScanLine(Y);
        uint8_t *Row = Big->ScanLine(3 * Y);
        uint8_t *D = Row;
        for (int X = 0; X < W; ++X, S += Bpp)
            for (int k = 0; k < 3; ++k, D += Bpp)
                std::copy(S, S + Bpp, D);
        std::copy(Row, Row + Bytes, Big->ScanLine(3 * Y + 1));
        std::copy(Row, Row + Bytes, Big->ScanLine(3 * Y + 2));
    }
    return Big;
}

} // namespace VXFilterDetail
