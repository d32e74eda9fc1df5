#include "raster/VXFilter_Internal.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace VXFilterDetail {

bool WideKernels = [] {
    // Static initialisers may run before the library's own detection.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
}();
bool ByteShuffles = WideKernels && __builtin_cpu_supports("avx512vbmi");

TPadded::TPadded(const TBitmap &Src, int PadX, int PadY)
    : FSrc(Src), FPadX(PadX), FBpp(BytesPerPixel(Src)), FSlots(2 * PadY + 1)
{
    FStride = size_t(Src.Width() + 2 * PadX) * size_t(FBpp);
    FBits.resize(FStride * size_t(FSlots));
    FSlotRow.assign(size_t(FSlots), INT_MIN);
}

const uint8_t *TPadded::Row(int Y) const
{
    const size_t Slot = size_t(((Y % FSlots) + FSlots) % FSlots);
    uint8_t *Row = FBits.data() + Slot * FStride;
    uint8_t *First = Row + size_t(FPadX) * size_t(FBpp);
    const int W = FSrc.Width(), H = FSrc.Height();
    if (FSlotRow[Slot] == Y || W == 0 || H == 0) return First;
    FSlotRow[Slot] = Y;
    const uint8_t *S = FSrc.ScanLine(std::clamp(Y, 0, H - 1));
    std::copy(S, S + size_t(W) * size_t(FBpp), First);
    if (FBpp == 4)
        // Fourth bytes of 0 make the kernels' sums there 0 as well, so they
        // cost the rounding caches nothing.
        for (int X = 0; X < W; ++X) {
            uint32_t V;
            std::memcpy(&V, First + X * 4, 4);
            V &= 0x00FFFFFFu;
            std::memcpy(First + X * 4, &V, 4);
        }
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
    for (int X = 0; X < W; ++X) {
        uint32_t V;
        std::memcpy(&V, Row + X * 4, 4);
        V &= 0x00FFFFFFu;
        std::memcpy(D + X * 4, &V, 4);
    }
}

std::unique_ptr<TBitmap> MapChannels(const TBitmap &Src, const uint8_t *Table)
{
    if (!IsTrueColor(Src)) return nullptr;
    auto Dst = NewLike(Src);
    const int W = Src.Width();
    const int Bpp = BytesPerPixel(Src);
    for (int Y = 0; Y < Src.Height(); ++Y) {
        const uint8_t *S = Src.ScanLine(Y);
        uint8_t *D = Dst->ScanLine(Y);
        // Pixel by pixel for both formats: a flat byte loop gets "vectorized"
        // into slow emulated gathers.
        for (int X = 0; X < W; ++X, S += Bpp, D += Bpp) {
            D[0] = Table[S[0]];
            D[1] = Table[S[1]];
            D[2] = Table[S[2]];
        }
    }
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
