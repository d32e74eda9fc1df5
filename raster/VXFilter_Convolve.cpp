// The neighbourhood effects: mean, Gaussian, sharpening, embossing, edges.
#include "raster/VXFilter.h"
#include "raster/VXFilter_Internal.h"

#include <cstdlib>

using namespace VXFilterDetail;

namespace {

// Round(S / Divisor + 0.5), clamped: the rounding of the averaging kernels. The
// sums are integers in a small range, so a table made once is exact and cheap.
const TSumTable &MeanTable()
{
    static const TSumTable T(0, 5 * 255, [](long double S) { return RoundToByte(S / 5 + 0.5L); });
    return T;
}

const TSumTable &GaussianTable()
{
    static const TSumTable T(0, 20 * 255, [](long double S) { return RoundToByte(S / 20 + 0.5L); });
    return T;
}

const TSumTable &SharpeningTable()
{
    static const TSumTable T(-8 * 255, 17 * 255,
                             [](long double S) { return RoundToByte(S / 9 + 0.5L); });
    return T;
}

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
    const TSumTable &Table = MeanTable();
    const int W = Src.Width(), H = Src.Height();
    // The vertical pass goes to a bitmap of its own, so that the horizontal pass
    // reads the vertical result as a whole.
    TBitmap Vertical(W, H, pf24bit);
    std::vector<int16_t> Sum(size_t(W) * 3);
    {
        const TPadded P(Src, 0, 2);
        static const TTap Taps[] = {{0, -2, 1}, {0, -1, 1}, {0, 0, 1}, {0, 1, 1}, {0, 2, 1}};
        for (int Y = 0; Y < H; ++Y) {
            SumRow(P, W, Y, Taps, 5, Sum.data());
            Table.Map(Sum.data(), W * 3, Vertical.ScanLine(Y));
        }
    }
    static const TTap Taps[] = {{-2, 0, 1}, {-1, 0, 1}, {0, 0, 1}, {1, 0, 1}, {2, 0, 1}};
    const TPadded P(Vertical, 2, 0);
    auto Dst = NewLike(Src);
    std::vector<uint8_t> Out(size_t(W) * 3);
    for (int Y = 0; Y < H; ++Y) {
        SumRow(P, W, Y, Taps, 5, Sum.data());
        Table.Map(Sum.data(), W * 3, Out.data());
        WriteRow(*Dst, Y, Out.data());
    }
    return Dst;
}

std::unique_ptr<TBitmap> GaussianFilter(const TBitmap &Src)
{
    static const std::vector<TTap> Taps = GaussianTaps();
    return Convolve(Src, Taps, GaussianTable());
}

std::unique_ptr<TBitmap> SharpeningFilter(const TBitmap &Src)
{
    static const std::vector<TTap> Taps = SharpeningTaps();
    return Convolve(Src, Taps, SharpeningTable());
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
