#include "raster/VXFilter_Internal.h"

#include <algorithm>

namespace VXFilterDetail {

TPadded::TPadded(const TBitmap &Src, int PadX, int PadY) : FPadX(PadX), FPadY(PadY)
{
    const int W = Src.Width(), H = Src.Height(), Bpp = BytesPerPixel(Src);
    FStride = size_t(W + 2 * PadX) * 3;
    FBits.resize(FStride * size_t(H + 2 * PadY));
    for (int Y = -PadY; Y < H + PadY; ++Y) {
        const uint8_t *S = Src.ScanLine(std::clamp(Y, 0, H - 1));
        uint8_t *D = FBits.data() + size_t(Y + PadY) * FStride;
        for (int X = -PadX; X < W + PadX; ++X, D += 3) {
            const uint8_t *P = S + std::clamp(X, 0, W - 1) * Bpp;
            D[0] = P[0];
            D[1] = P[1];
            D[2] = P[2];
        }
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
    const bool Packed = Src.PixelFormat() == pf24bit;
    for (int Y = 0; Y < Src.Height(); ++Y) {
        const uint8_t *S = Src.ScanLine(Y);
        uint8_t *D = Dst->ScanLine(Y);
        if (Packed) {
            for (int i = 0; i < W * 3; ++i)
                D[i] = Table[S[i]];
        } else {
            for (int X = 0; X < W; ++X, S += 4, D += 4) {
                D[0] = Table[S[0]];
                D[1] = Table[S[1]];
                D[2] = Table[S[2]];
            }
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

TSumTable::TSumTable(int Min, int Max, const std::function<uint8_t(long double)> &Formula)
    : FMin(Min), FBytes(size_t(Max - Min + 1))
{
    for (int S = Min; S <= Max; ++S)
        FBytes[size_t(S - Min)] = Formula(static_cast<long double>(S));
}

std::unique_ptr<TBitmap> Convolve(const TBitmap &Src, const std::vector<TTap> &Taps,
                                  const TSumTable &Table)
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
        for (int i = 0; i < W * 3; ++i)
            Out[i] = Table[Sum[i]];
        WriteRow(*Dst, Y, Out.data());
    }
    return Dst;
}

} // namespace VXFilterDetail
