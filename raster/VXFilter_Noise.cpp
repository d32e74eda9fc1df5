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
// the states State + (k + 1) Golden, k < Pairs: the states in closed form, so
// that the loop vectorizes.
VX_WIDE_ROW void SplitMixPairs(uint64_t State, size_t Pairs, uint32_t *__restrict Out)
{
    // Little-endian: storing the whole output puts its low half first.
    static_assert(std::endian::native == std::endian::little);
    for (size_t k = 0; k < Pairs; ++k) {
        const uint64_t Z = SplitMix(State + (k + 1) * Golden);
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
// pixel X, mapped to 0 .. N - 1 as above when none is rejected. Rejected[X] marks the
// pixels where one would be (then Below draws more, shifting what follows);
// true if there is one.
VX_WIDE_ROW bool NoiseRow(const uint8_t *S, int W, int Bpp, const uint32_t *__restrict Draw,
                          uint32_t N, uint32_t Threshold, int32_t Half, uint8_t *D,
                          uint8_t *__restrict Rejected)
{
    uint32_t Any = 0;
    auto Fn = [&](uint32_t P) {
        const uint32_t *U = Draw;
        Draw += 3;
        uint32_t Rej = 0;
        auto Channel = [&](uint32_t u, uint32_t C) {
            const uint64_t M = uint64_t(u) * N;
            Rej |= uint32_t(M) < Threshold;
            const int32_t V = int32_t(M >> 32) - Half + int32_t(C);
            return uint32_t(std::clamp(V, 0, 255));
        };
        const uint32_t Out = Channel(U[0], P >> 16) << 16 | Channel(U[1], (P >> 8) & 255) << 8 |
                             Channel(U[2], P & 255);
        *Rejected++ = uint8_t(Rej);
        Any |= Rej;
        return Out;
    };
    Bpp == 4 ? MapRowWords<4>(S, W, D, Fn) : MapRowWords<3>(S, W, D, Fn);
    return Any;
}

#if VX_X86
// The same row in AVX-512 with word shuffles (the 16-bit forms of AVX-512BW),
// sixteen pixels a step (masked at the end of the row); it returns whether any
// draw is rejected, and the caller then redoes the row from the pixel of the
// first.

// Sixteen draws from P (those in mask M) mapped to r - Half, r in 0 .. N - 1.
VX_AVX512 inline __m512i NoiseOffsets(const uint32_t *P, __mmask16 M, __m512i N, __m512i Threshold,
                                      __m512i Half, __mmask16 &Rejects)
{
    const __m512i U = _mm512_maskz_loadu_epi32(M, P);
    const __m512i Even = _mm512_mul_epu32(U, N);
    const __m512i Odd = _mm512_mul_epu32(_mm512_srli_epi64(U, 32), N);
    // The low halves of the products sit in the even lanes of both.
    Rejects |= _mm512_mask_cmplt_epu32_mask(M & 0x5555, Even, Threshold) |
               _mm512_mask_cmplt_epu32_mask(__mmask16(M >> 1) & 0x5555, Odd, Threshold);
    // r < N < 2^31 and Half < 2^30: the difference fits 32 bits.
    return _mm512_sub_epi32(_mm512_mask_blend_epi32(0xAAAA, _mm512_srli_epi64(Even, 32), Odd),
                            Half);
}

VX_AVX512 inline __mmask16 Mask16(int Count)
{
    return Count >= 16 ? __mmask16(0xFFFF) : Count <= 0 ? 0 : __mmask16((1u << Count) - 1);
}

// The 48 offsets of sixteen pixels, packed to 16 bits with saturation (which
// keeps every sum's clamped byte), sit in two registers: draw d at word Word(d),
// counting the second register's from 32. Byte j of the pixels takes draw
// 3 (j / Bpp) + 2 - j % Bpp: red, green and blue are drawn in that order. The
// bytes are widened in-lane (bytes 0 .. 7 of each lane to Lo, 8 .. 15 to Hi), so
// that the saturating pack restores their order.
struct TNoiseIndex
{
    alignas(64) uint16_t Lo[32], Hi[32];
};

constexpr TNoiseIndex MakeNoiseIndex(int Bpp)
{
    auto Word = [](int d) {
        return d < 16   ? 8 * (d / 4) + d % 4
               : d < 32 ? 8 * ((d - 16) / 4) + 4 + d % 4
                        : 32 + 8 * ((d - 32) / 4) + d % 4;
    };
    TNoiseIndex I{};
    for (int l = 0; l < 4; ++l)
        for (int k = 0; k < 8; ++k)
            for (int h = 0; h < 2; ++h) {
                const int j = 16 * l + 8 * h + k, c = j % Bpp;
                const int d = std::min(3 * (j / Bpp) + 2 - std::min(c, 2), 47);
                (h ? I.Hi : I.Lo)[8 * l + k] = uint16_t(Word(d));
            }
    return I;
}

constexpr TNoiseIndex NoiseIndex3 = MakeNoiseIndex(3), NoiseIndex4 = MakeNoiseIndex(4);

VX_AVX512 bool NoiseRow512(const uint8_t *S, int W, int Bpp, const uint32_t *Draw, uint32_t N,
                           uint32_t Threshold, int32_t Half, uint8_t *D)
{
    const __m512i NV = _mm512_set1_epi32(int(N)), TV = _mm512_set1_epi32(int(Threshold)),
                  HV = _mm512_set1_epi32(Half), Zero = _mm512_setzero_si512();
    const TNoiseIndex &Index = Bpp == 4 ? NoiseIndex4 : NoiseIndex3;
    const __m512i LoI = _mm512_load_si512(Index.Lo), HiI = _mm512_load_si512(Index.Hi);
    // The fourth bytes of 32-bit pixels stay 0.
    const __mmask64 Colour = Bpp == 4 ? 0x7777777777777777ull : ~0ull;
    __mmask16 Rejects = 0;
    for (int X = 0; X < W; X += 16) {
        const int Draws = 3 * std::min(16, W - X), Bytes = std::min(16, W - X) * Bpp;
        const uint32_t *P = Draw + 3 * X;
        const __m512i V0 = NoiseOffsets(P, Mask16(Draws), NV, TV, HV, Rejects);
        const __m512i V1 = NoiseOffsets(P + 16, Mask16(Draws - 16), NV, TV, HV, Rejects);
        const __m512i V2 = NoiseOffsets(P + 32, Mask16(Draws - 32), NV, TV, HV, Rejects);
        const __m512i W01 = _mm512_packs_epi32(V0, V1), W2 = _mm512_packs_epi32(V2, V2);
        const __mmask64 M = Bytes >= 64 ? ~0ull : (1ull << Bytes) - 1;
        const __m512i Src = _mm512_maskz_loadu_epi8(M, S + X * Bpp);
        const __m512i Lo = _mm512_adds_epi16(_mm512_unpacklo_epi8(Src, Zero),
                                             _mm512_permutex2var_epi16(W01, LoI, W2));
        const __m512i Hi = _mm512_adds_epi16(_mm512_unpackhi_epi8(Src, Zero),
                                             _mm512_permutex2var_epi16(W01, HiI, W2));
        _mm512_mask_storeu_epi8(D + X * Bpp, M,
                                _mm512_maskz_mov_epi8(Colour, _mm512_packus_epi16(Lo, Hi)));
    }
    return Rejects != 0;
}
#endif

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
    std::vector<uint8_t> Rejected(static_cast<size_t>(W));
    for (int Y = 0; Y < Src.Height(); ++Y) {
        const uint8_t *S = Src.ScanLine(Y);
        uint8_t *D = Dst->ScanLine(Y);
        G.Fill(Draw.data(), Draw.size());
        int X = 0;
#if VX_X86
        if (VXKernels::Wide()) {
            if (!NoiseRow512(S, W, Bpp, Draw.data(), N, Threshold, Half, D)) continue;
            // The pixel of the first rejected draw.
            while (uint32_t(uint64_t(Draw[size_t(X) * 3]) * N) >= Threshold &&
                   uint32_t(uint64_t(Draw[size_t(X) * 3 + 1]) * N) >= Threshold &&
                   uint32_t(uint64_t(Draw[size_t(X) * 3 + 2]) * N) >= Threshold)
                ++X;
        } else
#endif
        {
            if (!NoiseRow(S, W, Bpp, Draw.data(), N, Threshold, Half, D, Rejected.data())) continue;
            while (!Rejected[size_t(X)])
                ++X;
        }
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
    Generator() = G;
    return Dst;
}
