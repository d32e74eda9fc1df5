// Colour noise and the program-wide generator behind it.
#include "raster/VXFilter.h"
#include "raster/VXFilter_Internal.h"

#include <bit>
#include <chrono>
#include <cstring>
#include <vector>

using namespace VXFilterDetail;

namespace {

constexpr uint64_t Golden = 0x9E3779B97F4A7C15ull;

inline uint64_t SplitMix(uint64_t Z)
{
    Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
    Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
    return Z ^ (Z >> 31);
}

// Out[2k], Out[2k + 1] = the low and high halves of the SplitMix64 outputs for
// the states State + (k + 1) Golden, k < Pairs: the state a plain induction
// (which vectorizes without a multiplication of its own).
void SplitMixPairs(uint64_t State, size_t Pairs, uint32_t *__restrict Out)
{
    // Little-endian: storing the whole output puts its low half first.
    static_assert(std::endian::native == std::endian::little);
    for (size_t k = 0; k < Pairs; ++k) {
        State += Golden;
        const uint64_t Z = SplitMix(State);
        std::memcpy(Out + 2 * k, &Z, 8);
    }
}

// SplitMix64: small, fast and well mixed; each 64-bit output serves two draws,
// low half first. A value uniform in 0 .. N - 1 is the high half of draw * N,
// drawing again while the low half is below 2^32 mod N (those values would
// favour low results).
class TNoiseRandom
{
public:
    explicit TNoiseRandom(uint64_t Seed) { Reseed(Seed); }
    void Reseed(uint64_t Seed)
    {
        FState = Seed;
        FHasSpare = false;
    }
    // The next Count draws of Next32 into Out, as if drawn one by one.
    void Fill(uint32_t *Out, size_t Count)
    {
        size_t i = 0;
        if (Count > 0 && FHasSpare) {
            Out[i++] = FSpare;
            FHasSpare = false;
        }
        const size_t Pairs = (Count - i) / 2;
        SplitMixPairs(FState, Pairs, Out + i);
        FState += Pairs * Golden;
        i += 2 * Pairs;
        if (i < Count) Out[i] = Next32();
    }

    // The next 32 random bits.
    uint32_t Next32()
    {
        if (FHasSpare) {
            FHasSpare = false;
            return FSpare;
        }
        const uint64_t Z = SplitMix(FState += Golden);
        FSpare = uint32_t(Z >> 32);
        FHasSpare = true;
        return uint32_t(Z);
    }

private:
    uint64_t FState = 0;
    uint32_t FSpare = 0;
    bool FHasSpare = false;
};

// Seeded from the clock once, when the program starts.
TNoiseRandom &Generator()
{
    static TNoiseRandom G(uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) ^
                          uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) *
                              Golden);
    return G;
}

[[maybe_unused]] const bool SeededAtStart = (Generator(), true);

// One row with the draws of Draw[3 X + 0, 1, 2] for the red, green and blue of
// pixel X, mapped to 0 .. N - 1 as above when none is rejected. Rejected[X]
// marks the pixels where one would be (then Below draws more, shifting what
// follows; words, as byte flags would make the loop's vectors four times as
// many); true if there is one. Bytes: BytesInPlace().
bool NoiseRow(const uint8_t *S, int W, int Bpp, bool Bytes, const uint32_t *__restrict Draw,
              uint32_t N, uint32_t Threshold, int32_t Half, uint8_t *D,
              int32_t *__restrict Rejected)
{
    uint32_t Any = 0;
    // Out[0, 1, 2]: the noisy blue, green and red of the pixel with those values.
    auto Pixel = [&](uint32_t B, uint32_t G, uint32_t R, uint32_t *Out) {
        const uint32_t *U = Draw;
        Draw += 3;
        uint32_t Rej = 0;
        auto Channel = [&](uint32_t u, uint32_t C) {
            const uint64_t M = uint64_t(u) * N;
            Rej |= uint32_t(M) < Threshold;
            const int32_t V = int32_t(M >> 32) - Half + int32_t(C);
            return uint32_t(std::clamp(V, 0, 255));
        };
        Out[2] = Channel(U[0], R);
        Out[1] = Channel(U[1], G);
        Out[0] = Channel(U[2], B);
        *Rejected++ = int32_t(Rej);
        Any |= Rej;
    };
    MapRowPixels(S, W, Bpp, D, Bytes, Pixel);
    return Any;
}

} // namespace

void SeedColorNoise(uint64_t Seed)
{
    Generator().Reseed(Seed);
}

std::unique_ptr<TBitmap> ColorNoiseFilter(const TBitmap &Src, int Amount)
{
    if (!IsTrueColor(Src) || Amount <= 0) return nullptr;
    // A local copy of the generator, written back at the end: the byte stores
    // of the loop could otherwise alias its state and force a reload per draw.
    TNoiseRandom G = Generator();
    const int32_t Half = Amount / 2;
    const uint32_t N = uint32_t(Amount), Threshold = uint32_t(-N) % N;
    const int W = Src.Width(), Bpp = BytesPerPixel(Src);
    auto Dst = NewLike(Src);
    // Each row takes three draws a pixel, drawn ahead in one go; after a
    // rejection (rare: fewer than Amount in 2^32 draws) the rest of the row
    // goes pixel by pixel, taking the drawn values first and then new ones.
    std::vector<uint32_t> Draw(size_t(W) * 3);
    std::vector<int32_t> Rejected(static_cast<size_t>(W));
    const bool Bytes = BytesInPlace();
    auto Rows = [&] {
        for (int Y = 0; Y < Src.Height(); ++Y) {
            const uint8_t *S = Src.ScanLine(Y);
            uint8_t *D = Dst->ScanLine(Y);
            G.Fill(Draw.data(), Draw.size());
            if (!NoiseRow(S, W, Bpp, Bytes, Draw.data(), N, Threshold, Half, D, Rejected.data()))
                continue;
            int X = 0;
            while (!Rejected[size_t(X)])
                ++X;
            // Pixel by pixel from the first rejected draw on.
            size_t Next = size_t(X) * 3;
            auto Uniform = [&] {
                uint64_t M;
                do {
                    const uint32_t u = Next < Draw.size() ? Draw[Next++] : G.Next32();
                    M = uint64_t(u) * N;
                } while (uint32_t(M) < Threshold);
                return int32_t(M >> 32);
            };
            for (; X < W; ++X) {
                uint8_t *P = D + X * Bpp;
                const uint8_t *Q = S + X * Bpp;
                // Red, green, blue: the order in which the values are drawn.
                for (int c = 2; c >= 0; --c)
                    P[c] = uint8_t(std::clamp(Uniform() - Half + Q[c], 0, 255));
            }
        }
    };
    if (Bpp == 3)
        VXKernels::Run<VXKernels::Narrow256>(Rows);
    else
        VXKernels::Run(Rows);
    Generator() = G;
    return Dst;
}
