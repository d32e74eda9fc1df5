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

std::unique_ptr<TBitmap> MapChannels(const TBitmap &Src, const uint8_t *Table)
{
    return MapChannels(Src, Table, Table, Table);
}

std::unique_ptr<TBitmap> MapChannels(const TBitmap &Src, const uint8_t *TableB,
                                     const uint8_t *TableG, const uint8_t *TableR)
{
    // Words with each table's byte already in its place: a pixel is then three
    // lookups joined and, for 32-bit pixels, one store.
    uint32_t B[256], G[256], R[256];
    for (int i = 0; i < 256; ++i) {
        B[i] = TableB[i];
        G[i] = uint32_t(TableG[i]) << 8;
        R[i] = uint32_t(TableR[i]) << 16;
    }
    return MapRows(Src, [&](const uint8_t *S, int W, int Bpp, uint8_t *D) {
        auto Fn = [&](uint32_t P) { return B[P & 255] | G[(P >> 8) & 255] | R[P >> 16]; };
        Bpp == 4 ? MapRowWords<4>(S, W, D, Fn) : MapRowWords<3>(S, W, D, Fn);
    });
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
