// The neighbourhood effects: mean, Gaussian, sharpening, embossing, edges.
#include "raster/VXFilter.h"
#include "raster/VXFilter_Internal.h"

#include <cstdlib>

using namespace VXFilterDetail;

namespace {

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

// Runs Row(P, Y, Sum) for every row and rounds its sums with Round<D, M>.
template <int D, int M, class TRowSums>
std::unique_ptr<TBitmap> ConvolveRows(const TBitmap &Src, int Pad, TRowSums RowSums)
{
    if (!IsTrueColor(Src)) return nullptr;
    const int W = Src.Width();
    const TPadded P(Src, Pad, Pad);
    auto Dst = NewLike(Src);
    std::vector<int16_t> Sum(size_t(W) * 3);
    std::vector<uint8_t> Out(size_t(W) * 3);
    for (int Y = 0; Y < Src.Height(); ++Y) {
        RowSums(P, Y, W * 3, Sum.data());
        RoundHalfUpRow<D, M>(Sum.data(), W * 3, Out.data());
        WriteRow(*Dst, Y, Out.data());
    }
    return Dst;
}

std::unique_ptr<TBitmap> GaussianFilter(const TBitmap &Src)
{
    // The 5 x 5 kernel written out, so that all of its taps are summed in one
    // vectorized pass (neighbours along a row are 3 bytes apart).
    return ConvolveRows<20, 0>(Src, 2, [](const TPadded &P, int Y, int N, int16_t *__restrict Sum) {
        const uint8_t *A = P.Row(Y - 2), *B = P.Row(Y - 1), *C = P.Row(Y), *D = P.Row(Y + 1),
                      *E = P.Row(Y + 2);
        for (int i = 0; i < N; ++i)
            Sum[i] = int16_t(A[i] + E[i] + B[i - 3] + B[i + 3] + D[i - 3] + D[i + 3] + C[i - 6] +
                             C[i + 6] + 2 * (B[i] + D[i] + C[i - 3] + C[i + 3]) + 4 * C[i]);
    });
}

std::unique_ptr<TBitmap> SharpeningFilter(const TBitmap &Src)
{
    // 17 at the centre and -1 around it: 18 times the centre less the sum of all
    // nine. Sums reach down to -8 * 255: a bias of 9 * 227 lifts them above 0.
    return ConvolveRows<9, 227>(
        Src, 1, [](const TPadded &P, int Y, int N, int16_t *__restrict Sum) {
            const uint8_t *A = P.Row(Y - 1), *B = P.Row(Y), *C = P.Row(Y + 1);
            for (int i = 0; i < N; ++i)
                Sum[i] = int16_t(18 * B[i] - (A[i - 3] + A[i] + A[i + 3] + B[i - 3] + B[i] +
                                              B[i + 3] + C[i - 3] + C[i] + C[i + 3]));
        });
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
