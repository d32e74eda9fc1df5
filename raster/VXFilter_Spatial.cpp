// Block (pixelation) and split blur: effects that move samples around.
#include "raster/VXFilter.h"
#include "raster/VXFilter_Internal.h"

#include <algorithm>

using namespace VXFilterDetail;

namespace {

// Round(S / D) for S >= 0, D > 0, ties to even, in integers: exact, and the same
// as the extended-precision quotient rounded, since a quotient that is not a tie
// is at least 1 / D away from one.
int DivideRound(int S, int D)
{
    const int Q = S / D, R2 = 2 * (S % D);
    return R2 > D || (R2 == D && (Q & 1)) ? Q + 1 : Q;
}

} // namespace

std::unique_ptr<TBitmap> BlockFilter(const TBitmap &Src, int Size)
{
    if (!IsTrueColor(Src)) return nullptr;
    // A size below 1 would make no tile at all; it copies like size 1.
    const int N = std::max(Size, 1);
    const int W = Src.Width(), H = Src.Height(), Bpp = BytesPerPixel(Src);
    auto Dst = NewLike(Src);
    for (int TY = 0; TY < H; TY += N)
        for (int TX = 0; TX < W; TX += N) {
            // Reads beyond the image are clamped, so a partial tile at the right or
            // bottom counts its edge pixels repeatedly.
            int Sum[3] = {0, 0, 0};
            for (int j = 0; j < N; ++j) {
                const uint8_t *Row = Src.ScanLine(std::min(TY + j, H - 1));
                for (int i = 0; i < N; ++i) {
                    const uint8_t *P = Row + std::min(TX + i, W - 1) * Bpp;
                    Sum[0] += P[0];
                    Sum[1] += P[1];
                    Sum[2] += P[2];
                }
            }
            uint8_t Mean[3];
            for (int c = 0; c < 3; ++c)
                Mean[c] = uint8_t(std::min(DivideRound(Sum[c], N * N), 255));
            // Writes beyond the image would land on the tile's own edge pixels with
            // the same colour, so writing the part inside the image is the same.
            for (int Y = TY; Y < std::min(TY + N, H); ++Y) {
                uint8_t *D = Dst->ScanLine(Y) + TX * Bpp;
                for (int X = TX; X < std::min(TX + N, W); ++X, D += Bpp) {
                    D[0] = Mean[0];
                    D[1] = Mean[1];
                    D[2] = Mean[2];
                }
            }
        }
    return Dst;
}

std::unique_ptr<TBitmap> SplitBlurFilter(const TBitmap &Src, int Distance)
{
    if (!IsTrueColor(Src) || Distance == 0) return nullptr;
    const int W = Src.Width(), H = Src.Height(), Bpp = BytesPerPixel(Src);
    const long long N = Distance;
    // The two sample positions of each column and row, clamped for reading.
    auto Samples = [N](int Count, std::vector<int> &First, std::vector<int> &Second) {
        First.resize(size_t(Count));
        Second.resize(size_t(Count));
        for (int i = 0; i < Count; ++i) {
            const long long A = i - N >= 0 ? i - N : i;
            const long long B = i + N < Count ? i + N : Count - i;
            First[size_t(i)] = int(std::clamp<long long>(A, 0, Count - 1));
            Second[size_t(i)] = int(std::clamp<long long>(B, 0, Count - 1));
        }
    };
    std::vector<int> X1, X2, Y1, Y2;
    Samples(W, X1, X2);
    Samples(H, Y1, Y2);
    auto Dst = NewLike(Src);
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t *A = Src.ScanLine(Y1[size_t(Y)]), *B = Src.ScanLine(Y2[size_t(Y)]);
        uint8_t *D = Dst->ScanLine(Y);
        for (int X = 0; X < W; ++X, D += Bpp) {
            const int P = X1[size_t(X)] * Bpp, Q = X2[size_t(X)] * Bpp;
            for (int c = 0; c < 3; ++c)
                D[c] = uint8_t((A[P + c] + B[P + c] + A[Q + c] + B[Q + c]) >> 2);
        }
    }
    return Dst;
}
