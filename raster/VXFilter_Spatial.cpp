// Block (pixelation) and split blur: effects that move samples around.
#include "raster/VXFilter.h"
#include "raster/VXFilter_Internal.h"

#include <algorithm>
#include <array>

using namespace VXFilterDetail;

namespace {

// Round(S / D) for 0 <= S <= 255 D, D > 0, ties to even, in integers: exact,
// and the same as the extended-precision quotient rounded, since a quotient
// that is not a tie is at least 1 / D away from one. The quotient comes from a
// multiplication by M = floor(2^32 / D) + 1, which overshoots S / D by less
// than S / 2^32 <= 255 D / 2^32 < 1 / D while D < 4104, so it cannot pass the
// next integer; larger divisors divide (a division per tile is slow).
class TDivideRound
{
public:
    explicit TDivideRound(int D) : FD(uint32_t(D)), FM((uint64_t(1) << 32) / uint32_t(D) + 1) {}
    int operator()(int S) const
    {
        const uint32_t Q = FD < 4104 ? uint32_t((uint64_t(S) * FM) >> 32) : uint32_t(S) / FD;
        const uint32_t R2 = 2 * (uint32_t(S) - Q * FD);
        return int(Q + (R2 > FD || (R2 == FD && (Q & 1))));
    }

private:
    uint32_t FD;
    uint64_t FM;
};

// The rounded mean of every sum a tile of CN x CN pixels can have, built once.
template <int CN> const uint8_t *MeanTable()
{
    static const auto T = [] {
        std::array<uint8_t, 255 * CN * CN + 1> M{};
        const TDivideRound Divide(CN * CN);
        for (size_t S = 0; S < M.size(); ++S)
            M[S] = uint8_t(Divide(int(S)));
        return M;
    }();
    return T.data();
}

// The tiles of one size: column sums over a row of tiles, then the tiles' sums
// from them; the mean row is built once and copied to every row of the tile.
// TSum holds a column of N bytes; a fixed size CN (0: any) unrolls the loops.
template <class TSum, int CN> void BlockTiles(const TBitmap &Src, int Size, TBitmap &Dst)
{
    const int N = CN ? CN : Size;
    const int W = Src.Width(), H = Src.Height(), Bpp = BytesPerPixel(Src);
    const TDivideRound Divide(N * N);
    const uint8_t *Table = nullptr;
    if constexpr (CN > 0) Table = MeanTable<CN>();
    const size_t Bytes = size_t(W) * size_t(Bpp);
    std::vector<TSum> Col(Bytes);
    std::vector<uint8_t> Row(Bytes);
    for (int TY = 0; TY < H; TY += N) {
        std::fill(Col.begin(), Col.end(), TSum(0));
        // Reads beyond the image are clamped, so a partial tile at the right or
        // bottom counts its edge pixels repeatedly.
        for (int j = 0; j < N; ++j) {
            const uint8_t *S = Src.ScanLine(std::min(TY + j, H - 1));
            for (size_t i = 0; i < Bytes; ++i)
                Col[i] = TSum(Col[i] + S[i]);
        }
        for (int TX = 0; TX < W; TX += N) {
            int Sum[3] = {0, 0, 0};
            for (int i = 0; i < N; ++i) {
                const TSum *P = Col.data() + std::min(TX + i, W - 1) * Bpp;
                Sum[0] += P[0];
                Sum[1] += P[1];
                Sum[2] += P[2];
            }
            uint8_t Mean[3];
            for (int c = 0; c < 3; ++c)
                Mean[c] = Table ? Table[Sum[c]] : uint8_t(std::min(Divide(Sum[c]), 255));
            // Writes beyond the image would land on the tile's own edge pixels with
            // the same colour, so writing the part inside the image is the same.
            uint8_t *D = Row.data() + TX * Bpp;
            for (int X = TX; X < std::min(TX + N, W); ++X, D += Bpp) {
                D[0] = Mean[0];
                D[1] = Mean[1];
                D[2] = Mean[2];
            }
        }
        for (int Y = TY; Y < std::min(TY + N, H); ++Y)
            WriteRow(Dst, Y, Row.data());
    }
}

} // namespace

std::unique_ptr<TBitmap> BlockFilter(const TBitmap &Src, int Size)
{
    if (!IsTrueColor(Src)) return nullptr;
    // A size below 1 would make no tile at all; it copies like size 1.
    const int N = std::max(Size, 1);
    auto Dst = NewLike(Src);
    // Columns of up to 257 bytes of 255 fit 16 bits.
    switch (N) {
    case 2:
        BlockTiles<uint16_t, 2>(Src, N, *Dst);
        break;
    case 3:
        BlockTiles<uint16_t, 3>(Src, N, *Dst);
        break;
    case 4:
        BlockTiles<uint16_t, 4>(Src, N, *Dst);
        break;
    case 5:
        BlockTiles<uint16_t, 5>(Src, N, *Dst);
        break;
    default:
        if (N <= 257)
            BlockTiles<uint16_t, 0>(Src, N, *Dst);
        else
            BlockTiles<int, 0>(Src, N, *Dst);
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
    // Columns N ... W - N - 1 read their neighbours N to either side: there a
    // flat byte loop does the work; the others go through the sample tables.
    const int Lo = N > 0 ? int(std::min<long long>(N, W)) : W;
    const int Hi = N > 0 ? int(std::max<long long>(W - N, Lo)) : W;
    const size_t Bytes = size_t(W) * size_t(Bpp), Off = size_t(Lo) * size_t(Bpp);
    std::vector<uint16_t> AB(Bytes);
    std::vector<uint8_t> Row(Bytes);
    auto Dst = NewLike(Src);
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t *A = Src.ScanLine(Y1[size_t(Y)]), *B = Src.ScanLine(Y2[size_t(Y)]);
        for (size_t i = 0; i < Bytes; ++i)
            AB[i] = uint16_t(A[i] + B[i]);
        auto Edge = [&](int X) {
            const int P = X1[size_t(X)] * Bpp, Q = X2[size_t(X)] * Bpp;
            for (int c = 0; c < 3; ++c)
                Row[size_t(X * Bpp + c)] = uint8_t((AB[size_t(P + c)] + AB[size_t(Q + c)]) >> 2);
        };
        for (int X = 0; X < Lo; ++X)
            Edge(X);
        for (size_t i = size_t(Lo) * Bpp; i < size_t(Hi) * Bpp; ++i)
            Row[i] = uint8_t((AB[i - Off] + AB[i + Off]) >> 2);
        for (int X = Hi; X < W; ++X)
            Edge(X);
        WriteRow(*Dst, Y, Row.data());
    }
    return Dst;
}
