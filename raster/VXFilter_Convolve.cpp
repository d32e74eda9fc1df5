// The neighbourhood effects: mean, Gaussian, sharpening, embossing, edges.
#include "raster/VXFilter.h"
#include "raster/VXFilter_Internal.h"

#include <algorithm>
#include <cstring>

using namespace VXFilterDetail;

namespace {

// The row functions sum a row into Sum and round it into Out, inlined into
// the build of the chosen level (VXKernels::Run); B is the distance between
// horizontal neighbours.

// Mean: the vertical pass of rows R[0 .. 4] into V (padded by two repeated
// pixels at each side), then the horizontal pass over V into Out.
void MeanRow(const uint8_t *const *R, int W, int B, int16_t *__restrict Sum, uint8_t *__restrict V,
             uint8_t *__restrict Out)
{
    const int N = W * B;
    const uint8_t *R0 = R[0], *R1 = R[1], *R2 = R[2], *R3 = R[3], *R4 = R[4];
    for (int i = 0; i < N; ++i)
        Sum[i] = int16_t(R0[i] + R1[i] + R2[i] + R3[i] + R4[i]);
    RoundHalfUpRow<5, 0>(Sum, N, V);
    for (int i = 1; i <= 2; ++i)
        for (int c = 0; c < B; ++c) {
            V[c - i * B] = V[c];
            V[(W - 1 + i) * B + c] = V[(W - 1) * B + c];
        }
    for (int i = 0; i < N; ++i)
        Sum[i] = int16_t(V[i - 2 * B] + V[i - B] + V[i] + V[i + B] + V[i + 2 * B]);
    RoundHalfUpRow<5, 0>(Sum, N, Out);
}

// The 5 x 5 Gaussian written out, so that all of its taps are summed in one
// pass; R[k] is row Y + k - 2 of the padded copy.
void GaussianRow(const uint8_t *const *R, int N, int B, int16_t *__restrict Sum,
                 uint8_t *__restrict Out)
{
    const uint8_t *R0 = R[0], *R1 = R[1], *R2 = R[2], *R3 = R[3], *R4 = R[4];
    for (int i = 0; i < N; ++i)
        Sum[i] =
            int16_t(R0[i] + R4[i] + R1[i - B] + R1[i + B] + R3[i - B] + R3[i + B] + R2[i - 2 * B] +
                    R2[i + 2 * B] + 2 * (R1[i] + R3[i] + R2[i - B] + R2[i + B]) + 4 * R2[i]);
    RoundHalfUpRow<20, 0>(Sum, N, Out);
}

// Sharpening: 17 at the centre and -1 around it, 18 times the centre less the
// sum of all nine. Sums reach down to -8 * 255: a bias of 9 * 227 lifts them
// above 0.
void SharpeningRow(const uint8_t *const *R, int N, int B, int16_t *__restrict Sum,
                   uint8_t *__restrict Out)
{
    const uint8_t *R0 = R[0], *R1 = R[1], *R2 = R[2];
    for (int i = 0; i < N; ++i)
        Sum[i] = int16_t(18 * R1[i] - (R0[i - B] + R0[i] + R0[i + B] + R1[i - B] + R1[i] +
                                       R1[i + B] + R2[i - B] + R2[i] + R2[i + B]));
    RoundHalfUpRow<9, 227>(Sum, N, Out);
}

// Runs Row(Rows, N, Bpp, Sum, Out) for every row, Rows[k] being row Y + k -
// Pad of the padded copy.
template <auto Row> std::unique_ptr<TBitmap> ConvolveRows(const TBitmap &Src, int Pad)
{
    if (!IsTrueColor(Src)) return nullptr;
    const TPadded P(Src, Pad, Pad);
    const int N = Src.Width() * P.Bpp();
    auto Dst = NewLike(Src);
    std::vector<int16_t> Sum(static_cast<size_t>(N));
    std::vector<uint8_t> Out(static_cast<size_t>(N));
    const uint8_t *Rows[5];
    VXKernels::Run([&] {
        for (int Y = 0; Y < Src.Height(); ++Y) {
            for (int k = 0; k <= 2 * Pad; ++k)
                Rows[k] = P.Row(Y + k - Pad);
            Row(Rows, N, P.Bpp(), Sum.data(), Out.data());
            WriteRow(*Dst, Y, Out.data());
        }
    });
    return Dst;
}

} // namespace

std::unique_ptr<TBitmap> MeanFilter(const TBitmap &Src)
{
    if (!IsTrueColor(Src)) return nullptr;
    const int W = Src.Width(), H = Src.Height();
    const int B = BytesPerPixel(Src), N = W * B;
    auto Dst = NewLike(Src);
    if (W == 0) return Dst;
    // Row by row: the vertical pass over the clamped rows around Y goes to a row
    // of its own, padded by two repeated pixels at each side, and the horizontal
    // pass reads that whole rounded row with clamped neighbours.
    std::vector<uint8_t> Vertical(size_t(W + 4) * size_t(B));
    std::vector<int16_t> Sum(static_cast<size_t>(N));
    std::vector<uint8_t> Out(static_cast<size_t>(N));
    const uint8_t *Rows[5];
    VXKernels::Run([&] {
        for (int Y = 0; Y < H; ++Y) {
            for (int k = 0; k < 5; ++k)
                Rows[k] = Src.ScanLine(std::clamp(Y + k - 2, 0, H - 1));
            MeanRow(Rows, W, B, Sum.data(), Vertical.data() + 2 * B, Out.data());
            WriteRow(*Dst, Y, Out.data());
        }
    });
    return Dst;
}

std::unique_ptr<TBitmap> GaussianFilter(const TBitmap &Src)
{
    return ConvolveRows<GaussianRow>(Src, 2);
}

std::unique_ptr<TBitmap> SharpeningFilter(const TBitmap &Src)
{
    return ConvolveRows<SharpeningRow>(Src, 1);
}

namespace {

// A row of embossing from the rows above and below, already shifted left and
// right. (A function of its own, so that the pointers are values here and the
// byte stores cannot be taken to change them.)
void EmbossRow(const uint8_t *__restrict Up, const uint8_t *__restrict Down, int N,
               uint8_t *__restrict Out)
{
    VX_INDEPENDENT
    for (int i = 0; i < N; ++i) {
        const int V = 128 + Down[i] - Up[i];
        Out[i] = uint8_t(V < 0 ? 0 : V > 255 ? 255 : V);
    }
}

} // namespace

std::unique_ptr<TBitmap> EmbossingFilter(const TBitmap &Src)
{
    if (!IsTrueColor(Src)) return nullptr;
    const TPadded P(Src, 1, 1);
    const int B = P.Bpp(), N = Src.Width() * B;
    auto Dst = NewLike(Src);
    std::vector<uint8_t> Out(static_cast<size_t>(N));
    VXKernels::Run([&] {
        for (int Y = 0; Y < Src.Height(); ++Y) {
            EmbossRow(P.Row(Y - 1) - B, P.Row(Y + 1) + B, N, Out.data());
            WriteRow(*Dst, Y, Out.data());
        }
    });
    return Dst;
}

namespace {

// The blue bytes of W pixels of Bpp bytes into Plane; constant strides so that
// the loops vectorize.
void BlueBytes(const uint8_t *__restrict S, int W, int Bpp, uint8_t *__restrict Plane)
{
    if (Bpp == 4)
        for (int X = 0; X < W; ++X)
            Plane[X] = S[4 * X];
    else
        for (int X = 0; X < W; ++X)
            Plane[X] = S[3 * X];
}

// One row of edges from the padded blue rows R0, R1, R2 (W + 2 bytes, the
// first being the repeated left pixel), written to all three bytes of Row's
// pixels; fourth bytes stay 0.
void EdgeRow(const uint8_t *__restrict R0, const uint8_t *__restrict R1,
             const uint8_t *__restrict R2, int W, int Bpp, int16_t *__restrict C,
             int16_t *__restrict D, uint8_t *__restrict E, uint8_t *__restrict Row)
{
    // Both gradients are separable: the vertical one smooths the difference of
    // the rows below and above along the row, the horizontal one differences
    // the column-smoothed row. Each row's two sums are made once, padding
    // included.
    for (int i = 0; i < W + 2; ++i) {
        C[i] = int16_t(R0[i] + 2 * R1[i] + R2[i]);
        D[i] = int16_t(R2[i] - R0[i]);
    }
    // In 16 bits so that the loop vectorizes. Round(sqrt(V² + H²) + 0.5) >=
    // 128 exactly when V² + H² >= 127²: the tie at 127.5 rounds to the even
    // 128, anything below 127 stays under. A component of 127 or more decides
    // alone, so clamping both to 127 keeps the sum of squares within 16 bits.
    for (int X = 0; X < W; ++X) {
        const int16_t V = int16_t(D[X] + 2 * D[X + 1] + D[X + 2]);
        const int16_t G = int16_t(C[X] - C[X + 2]);
        const int16_t AV = std::min<int16_t>(int16_t(V < 0 ? -V : V), 127);
        const int16_t AG = std::min<int16_t>(int16_t(G < 0 ? -G : G), 127);
        E[X] = int16_t(AV * AV + AG * AG) >= 127 * 127 ? 255 : 0;
    }
    if (Bpp == 4)
        for (int X = 0; X < W; ++X) {
            const uint32_t V = E[X] * 0x010101u;
            std::memcpy(Row + 4 * X, &V, 4);
        }
    else
        for (int X = 0; X < W; ++X)
            Row[3 * X] = Row[3 * X + 1] = Row[3 * X + 2] = E[X];
}

} // namespace

std::unique_ptr<TBitmap> EdgeDetectionFilter(const TBitmap &Src)
{
    if (!IsTrueColor(Src)) return nullptr;
    const int B = BytesPerPixel(Src), W = Src.Width(), H = Src.Height();
    auto Dst = NewLike(Src);
    if (W == 0 || H == 0) return Dst;
    // Only blue decides, so the blue bytes are gathered once into a plane
    // padded by one repeated pixel all round (clamped reads).
    const int PW = W + 2;
    std::vector<uint8_t> Plane(size_t(PW) * size_t(H + 2));
    auto PlaneRow = [&](int Y) { return Plane.data() + size_t(Y + 1) * size_t(PW); };
    std::vector<int16_t> ColSum(static_cast<size_t>(PW)), RowDiff(static_cast<size_t>(PW));
    std::vector<uint8_t> Edge(static_cast<size_t>(W));
    VXKernels::Run([&] {
        for (int Y = 0; Y < H; ++Y) {
            uint8_t *Pl = PlaneRow(Y) + 1;
            BlueBytes(Src.ScanLine(Y), W, B, Pl);
            Pl[-1] = Pl[0];
            Pl[W] = Pl[W - 1];
        }
        std::copy(PlaneRow(0), PlaneRow(0) + PW, PlaneRow(-1));
        std::copy(PlaneRow(H - 1), PlaneRow(H - 1) + PW, PlaneRow(H));
        for (int Y = 0; Y < H; ++Y)
            EdgeRow(PlaneRow(Y - 1), PlaneRow(Y), PlaneRow(Y + 1), W, B, ColSum.data(),
                    RowDiff.data(), Edge.data(), Dst->ScanLine(Y));
    });
    return Dst;
}
