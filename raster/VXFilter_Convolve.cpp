// The neighbourhood effects: mean, Gaussian, sharpening, embossing, edges.
#include "raster/VXFilter.h"
#include "raster/VXFilter_Internal.h"

#include <cstdlib>

using namespace VXFilterDetail;

namespace {

std::vector<TTap> GaussianTaps()
{
    static const int K[5][5] = {
        {0, 0, 1, 0, 0}, {0, 1, 2, 1, 0}, {1, 2, 4, 2, 1}, {0, 1, 2, 1, 0}, {0, 0, 1, 0, 0}};
    std::vector<TTap> Taps;
    for (int DY = -2; DY <= 2; ++DY)
        for (int DX = -2; DX <= 2; ++DX)
            if (K[DY + 2][DX + 2]) Taps.push_back({DX, DY, K[DY + 2][DX + 2]});
    return Taps;
}

std::vector<TTap> SharpeningTaps()
{
    std::vector<TTap> Taps;
    for (int DY = -1; DY <= 1; ++DY)
        for (int DX = -1; DX <= 1; ++DX)
            Taps.push_back({DX, DY, DX == 0 && DY == 0 ? 17 : -1});
    return Taps;
}

} // namespace

std::unique_ptr<TBitmap> MeanFilter(const TBitmap &Src)
{
    if (!IsTrueColor(Src)) return nullptr;
    const int W = Src.Width(), H = Src.Height();
    // The vertical pass goes to a buffer of its own, padded by two repeated
    // pixels at each side, so that the horizontal pass reads the vertical result
    // as a whole and with clamped neighbours.
    const size_t Stride = size_t(W + 4) * 3;
    std::vector<uint8_t> Vertical(Stride * size_t(H));
    std::vector<int16_t> Sum(size_t(W) * 3);
    {
        const TPadded P(Src, 0, 2);
        static const TTap Taps[] = {{0, -2, 1}, {0, -1, 1}, {0, 0, 1}, {0, 1, 1}, {0, 2, 1}};
        for (int Y = 0; Y < H; ++Y) {
            SumRow(P, W, Y, Taps, 5, Sum.data());
            uint8_t *Row = Vertical.data() + size_t(Y) * Stride;
            RoundHalfUpRow<5, 0>(Sum.data(), W * 3, Row + 6);
            for (int i = 0; i < 2; ++i) {
                std::copy(Row + 6, Row + 9, Row + i * 3);
                std::copy(Row + 6 + (W - 1) * 3, Row + 9 + (W - 1) * 3, Row + (W + 2 + i) * 3);
            }
        }
    }
    auto Dst = NewLike(Src);
    std::vector<uint8_t> Out(size_t(W) * 3);
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t *Row = Vertical.data() + size_t(Y) * Stride + 6;
        for (int i = 0; i < W * 3; ++i)
            Sum[size_t(i)] = int16_t(Row[i - 6] + Row[i - 3] + Row[i] + Row[i + 3] + Row[i + 6]);
        RoundHalfUpRow<5, 0>(Sum.data(), W * 3, Out.data());
        WriteRow(*Dst, Y, Out.data());
    }
    return Dst;
}

std::unique_ptr<TBitmap> GaussianFilter(const TBitmap &Src)
{
    static const std::vector<TTap> Taps = GaussianTaps();
    return Convolve(Src, Taps, RoundHalfUpRow<20, 0>);
}

std::unique_ptr<TBitmap> SharpeningFilter(const TBitmap &Src)
{
    static const std::vector<TTap> Taps = SharpeningTaps();
    // Sums reach down to -8 * 255: a bias of 9 * 227 lifts them above 0.
    return Convolve(Src, Taps, RoundHalfUpRow<9, 227>);
}

std::unique_ptr<TBitmap> EmbossingFilter(const TBitmap &Src)
{
    if (!IsTrueColor(Src)) return nullptr;
    const int W = Src.Width();
    const TPadded P(Src, 1, 1);
    auto Dst = NewLike(Src);
    std::vector<uint8_t> Out(size_t(W) * 3);
    for (int Y = 0; Y < Src.Height(); ++Y) {
        const uint8_t *Up = P.Row(Y - 1) - 3;
        const uint8_t *Down = P.Row(Y + 1) + 3;
        for (int i = 0; i < W * 3; ++i) {
            const int V = 128 + Down[i] - Up[i];
            Out[i] = uint8_t(V < 0 ? 0 : V > 255 ? 255 : V);
        }
        WriteRow(*Dst, Y, Out.data());
    }
    return Dst;
}

std::unique_ptr<TBitmap> EdgeDetectionFilter(const TBitmap &Src)
{
    if (!IsTrueColor(Src)) return nullptr;
    const int W = Src.Width();
    const TPadded P(Src, 1, 1);
    auto Dst = NewLike(Src);
    std::vector<uint8_t> Out(size_t(W) * 3);
    for (int Y = 0; Y < Src.Height(); ++Y) {
        const uint8_t *A = P.Row(Y - 1), *B = P.Row(Y), *C = P.Row(Y + 1);
        for (int X = 0; X < W; ++X) {
            const int i = X * 3; // blue byte of pixel X; its neighbours are 3 bytes away
            const int V = (C[i - 3] + 2 * C[i] + C[i + 3]) - (A[i - 3] + 2 * A[i] + A[i + 3]);
            const int Hz =
                (A[i - 3] + 2 * B[i - 3] + C[i - 3]) - (A[i + 3] + 2 * B[i + 3] + C[i + 3]);
            // Round(sqrt(V² + H²) + 0.5) >= 128 exactly when V² + H² >= 127²: the
            // tie at 127.5 rounds to the even 128, anything below 127 stays under.
            const uint8_t Value = V * V + Hz * Hz >= 127 * 127 ? 255 : 0;
            Out[i] = Out[i + 1] = Out[i + 2] = Value;
        }
        WriteRow(*Dst, Y, Out.data());
    }
    return Dst;
}
