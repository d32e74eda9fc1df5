// Colour noise and the program-wide generator behind it.
#include "raster/VXFilter.h"
#include "raster/VXFilter_Internal.h"

#include <chrono>

using namespace VXFilterDetail;

namespace {

// SplitMix64: small, fast and well mixed; each 64-bit output serves two draws.
class TNoiseRandom
{
public:
    explicit TNoiseRandom(uint64_t Seed) { Reseed(Seed); }
    void Reseed(uint64_t Seed)
    {
        FState = Seed;
        FHasSpare = false;
    }
    // Uniform in 0 .. N - 1 (N > 0), without bias: the multiply-shift mapping
    // with rejection of the few values that would favour low results.
    uint32_t Below(uint32_t N)
    {
        uint64_t M = uint64_t(Next32()) * N;
        if (uint32_t(M) < N) {
            const uint32_t Threshold = uint32_t(-N) % N;
            while (uint32_t(M) < Threshold)
                M = uint64_t(Next32()) * N;
        }
        return uint32_t(M >> 32);
    }

private:
    uint32_t Next32()
    {
        if (FHasSpare) {
            FHasSpare = false;
            return FSpare;
        }
        uint64_t Z = (FState += 0x9E3779B97F4A7C15ull);
        Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
        Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
        Z ^= Z >> 31;
        FSpare = uint32_t(Z >> 32);
        FHasSpare = true;
        return uint32_t(Z);
    }

    uint64_t FState = 0;
    uint32_t FSpare = 0;
    bool FHasSpare = false;
};

// Seeded from the clock once, when the program starts.
TNoiseRandom &Generator()
{
    static TNoiseRandom G(uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) ^
                          uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) *
                              0x9E3779B97F4A7C15ull);
    return G;
}

[[maybe_unused]] const bool SeededAtStart = (Generator(), true);

} // namespace

void SeedColorNoise(uint64_t Seed)
{
    Generator().Reseed(Seed);
}

std::unique_ptr<TBitmap> ColorNoiseFilter(const TBitmap &Src, int Amount)
{
    if (!IsTrueColor(Src) || Amount <= 0) return nullptr;
    TNoiseRandom &G = Generator();
    const int Half = Amount / 2;
    const uint32_t N = uint32_t(Amount);
    auto Noisy = [&](int C) {
        const long long V = (long long)G.Below(N) + C - Half;
        return uint8_t(V < 0 ? 0 : V > 255 ? 255 : V);
    };
    return MapPixels(Src, [&](uint8_t B, uint8_t Gr, uint8_t R, uint8_t *Out) {
        // Red, green, blue: the order in which the values are drawn.
        Out[2] = Noisy(R);
        Out[1] = Noisy(Gr);
        Out[0] = Noisy(B);
    });
}
