#include "raster/VXFilter_Internal.h"

#include <algorithm>

namespace VXFilterDetail {

TPadded::TPadded(const TBitmap &Src, int PadX, int PadY) : FPadX(PadX), FPadY(PadY)
{
    const int W = Src.Width(), H = Src.Height(), Bpp = BytesPerPixel(Src);
    FStride = size_t(W + 2 * PadX) * 3;
    FBits.resize(FStride * size_t(H + 2 * PadY));
    if (W == 0 || H == 0) return; // nothing to read, and no border to repeat
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t *S = Src.ScanLine(Y);
        uint8_t *Row = FBits.data() + size_t(Y + PadY) * FStride;
        uint8_t *D = Row + size_t(PadX) * 3;
        if (Bpp == 3) {
            std::copy(S, S + W * 3, D);
        } else {
            for (int X = 0; X < W; ++X, S += 4, D += 3) {
                D[0] = S[0];
                D[1] = S[1];
                D[2] = S[2];
            }
        }
        // The border pixels repeated into the side padding.
        uint8_t *First = Row + size_t(PadX) * 3, *Last = First + size_t(W - 1) * 3;
        for (int i = 0; i < PadX; ++i) {
            std::copy(First, First + 3, Row + size_t(i) * 3);
            std::copy(Last, Last + 3, Last + size_t(i + 1) * 3);
        }
    }
    // The top and bottom rows repeated into the padding rows.
    const uint8_t *Top = FBits.data() + size_t(PadY) * FStride;
    const uint8_t *Bottom = FBits.data() + size_t(PadY + H - 1) * FStride;
    for (int i = 0; i < PadY; ++i) {
        std::copy(Top, Top + FStride, FBits.data() + size_t(i) * FStride);
        std::copy(Bottom, Bottom + FStride, FBits.data() + size_t(PadY + H + i) * FStride);
    }
}

void WriteRow(TBitmap &Dst, int Y, const uint8_t *Bgr)
{
    uint8_t *D = Dst.ScanLine(Y);
    const int W = Dst.Width();
    if (Dst.PixelFormat() == pf24bit) {
        std::copy(Bgr, Bgr + W * 3, D);
        return;
    }
    for (int X = 0; X < W; ++X, D += 4, Bgr += 3) {
        D[0] = Bgr[0];
        D[1] = Bgr[1];
        D[2] = Bgr[2];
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

std::unique_ptr<TBitmap> Convolve(const TBitmap &Src, const std::vector<TTap> &Taps,
                                  TRoundRow Round)
{
    if (!IsTrueColor(Src)) return nullptr;
    int Pad = 0;
    for (const TTap &T : Taps)
        Pad = std::max({Pad, std::abs(T.DX), std::abs(T.DY)});
    const TPadded P(Src, Pad, Pad);
    auto Dst = NewLike(Src);
    const int W = Src.Width();
    std::vector<int16_t> Sum(size_t(W) * 3);
    std::vector<uint8_t> Out(size_t(W) * 3);
    for (int Y = 0; Y < Src.Height(); ++Y) {
        SumRow(P, W, Y, Taps.data(), int(Taps.size()), Sum.data());
        Round(Sum.data(), W * 3, Out.data());
        WriteRow(*Dst, Y, Out.data());
    }
    return Dst;
}

} // namespace VXFilterDetail
