#include "raster/VXCustomFilter.h"

#include "raster/VXFilter_Internal.h"

#include <algorithm>
#include <climits>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdlib>
#include <cstring>
#include <type_traits>

using namespace VXFilterDetail;

TFilter CustomFilter;
long double CustomFilterScale = 1;
long double CustomFilterOffset = 0;

namespace {

// Out[i] = ClampByte(Round((Sum[i] + C) / D)) in single precision, eight sums
// a step; returns how many were done (the rest are left to the caller).
int Divide(const int16_t *Sum, int Count, float C, float D, uint8_t *Out)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128 CV = _mm_set1_ps(C), DV = _mm_set1_ps(D);
    for (; i + 8 <= Count; i += 8) {
        const __m128i S = _mm_loadu_si128(reinterpret_cast<const __m128i *>(Sum + i));
        // Sign-extended halves: each word in the high half, shifted down.
        const __m128i Lo = _mm_srai_epi32(_mm_unpacklo_epi16(S, S), 16);
        const __m128i Hi = _mm_srai_epi32(_mm_unpackhi_epi16(S, S), 16);
        // The conversion rounds in the current mode: to nearest, ties to even.
        const __m128i RL = _mm_cvtps_epi32(_mm_div_ps(_mm_add_ps(_mm_cvtepi32_ps(Lo), CV), DV));
        const __m128i RH = _mm_cvtps_epi32(_mm_div_ps(_mm_add_ps(_mm_cvtepi32_ps(Hi), CV), DV));
        // Saturating packs clamp to 0 ... 255.
        const __m128i B = _mm_packus_epi16(_mm_packs_epi32(RL, RH), RL);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(Out + i), B);
    }
#else
    (void)Sum, (void)Count, (void)C, (void)D, (void)Out;
#endif
    return i;
}

// Round(S / Scale + Offset) in extended precision for every sum the image can
// produce. The byte is monotone in S (dividing by a fixed scale, adding the
// offset, rounding and clamping each keep the order), so the table is at most
// 256 runs of equal bytes: each run's end is guessed from where the real value
// crosses the next half and confirmed, or found by bisection, with the exact
// rounding. That costs a few divisions a run instead of one per sum. A sum
// range too wide for a table is computed sum by sum.
class TRoundCache
{
public:
    TRoundCache(long long Min, long long Max, long double Scale, long double Offset)
        : FMin(Min), FScale(Scale), FOffset(Offset)
    {
        if (Max - Min >= (1 << 22)) return;
        FBytes.resize(size_t(Max - Min + 1));
        for (long long S = Min; S <= Max;) {
            const uint8_t V = Compute(S);
            const long long End = RunEnd(S, Max, V);
            std::fill(FBytes.begin() + (S - Min), FBytes.begin() + (End - Min + 1), V);
            S = End + 1;
        }
        FDivide = DivisionMatches(Max);
    }
    // Out[i] = the byte of Sum[i]. The table pointer lives in a local: byte
    // stores could otherwise alias this object and force reloads at every step.
    // Fourth bytes of 32-bit pixels (Bpp 4) are skipped: WriteRow drops them.
    template <class TAcc>
    void Map(const TAcc *__restrict Sum, int Count, int Bpp, uint8_t *__restrict Out) const
    {
        if (FBytes.empty()) {
            for (int i = 0; i < Count; ++i)
                Out[i] = Compute(Sum[i]);
            return;
        }
        const uint8_t *__restrict T = FBytes.data() - FMin;
        if constexpr (std::is_same_v<TAcc, int16_t>)
            if (FDivide) {
                int i = Divide(Sum, Count, FC, FD, Out);
                for (; i < Count; ++i)
                    Out[i] = T[Sum[i]];
                return;
            }
        if (Bpp == 4)
            for (int i = 0; i < Count; i += 4) {
                Out[i] = T[Sum[i]];
                Out[i + 1] = T[Sum[i + 1]];
                Out[i + 2] = T[Sum[i + 2]];
            }
        else
            for (int i = 0; i < Count; ++i)
                Out[i] = T[Sum[i]];
    }

private:
    // Whether (S + Offset Scale) / Scale in single precision, rounded to
    // nearest, gives the table's byte for every sum (checked, not assumed): a
    // vectorized division then stands in for the lookups. That holds for the
    // usual whole scales with offsets of whole or half numbers, where the sum
    // and the offset term are exact and ties fall on exact values.
    bool DivisionMatches(long long Max)
    {
        const long double Term = FOffset * FScale;
        if (!(FScale >= 1 && FScale <= 32768 && FScale == std::floor(FScale))) return false;
        if (!(std::fabs(Term) < (1 << 20)) || Term != (long double)(float)Term) return false;
        if (FMin < INT16_MIN || Max > INT16_MAX) return false;
        FC = float(Term);
        FD = float(FScale);
        // Every reachable sum through the very code that maps the rows.
        const int Count = int(Max - FMin + 1);
        std::vector<int16_t> Sums(static_cast<size_t>(Count));
        for (int i = 0; i < Count; ++i)
            Sums[size_t(i)] = int16_t(FMin + i);
        std::vector<uint8_t> Bytes(FBytes);
        const int Done = Divide(Sums.data(), Count, FC, FD, Bytes.data());
        return Done > 0 && Bytes == FBytes;
    }
    uint8_t Compute(long long S) const
    {
        return RoundToByte(static_cast<long double>(S) / FScale + FOffset);
    }
    // The last sum in From .. Max whose byte is V, the byte of From.
    long long RunEnd(long long From, long long Max, uint8_t V) const
    {
        // Where S / Scale + Offset passes V ± 0.5 towards the next byte.
        const long double Half = FScale > 0 ? 0.5L : -0.5L;
        const long double Edge = (V + Half - FOffset) * FScale;
        long long Lo = From, Hi = Max + 1; // Compute(Lo) == V, Compute(Hi) != V
        if (std::isfinite(Edge) && Edge > From && Edge < Max + 1) {
            // From the guess outwards in growing steps: a tie that rounds
            // to the even side moves the end by one.
            const long long G = std::clamp((long long)std::ceil(Edge) - 1, From, Max);
            const bool Inside = Compute(G) == V;
            (Inside ? Lo : Hi) = G;
            for (long long Step = 1;; Step *= 2) {
                const long long Probe = Inside ? Lo + Step : Hi - Step;
                if (Probe <= Lo || Probe >= Hi) break;
                const bool Same = Compute(Probe) == V;
                (Same ? Lo : Hi) = Probe;
                if (Same != Inside) break;
            }
        }
        while (Hi - Lo > 1) {
            const long long M = Lo + (Hi - Lo) / 2;
            (Compute(M) == V ? Lo : Hi) = M;
        }
        return Lo;
    }
    long long FMin;
    long double FScale, FOffset;
    std::vector<uint8_t> FBytes;
    bool FDivide = false;
    float FC = 0, FD = 1;
};

// SumRow for 16-bit sums, a few bytes at a time through all taps while the
// sums stay in a register: no sum array is read and written back once per tap.
// Taps of weight 1 need no multiplication.
void SumRow16(const TPadded &P, int N, int Y, const std::vector<TTap> &Taps,
              std::vector<const uint8_t *> &From, std::vector<int16_t> &Weights, int16_t *Sum)
{
    typedef int16_t TWords __attribute__((vector_size(16)));
    typedef uint8_t TBytes __attribute__((vector_size(8)));
    const int B = P.Bpp();
    // Unit weights first: From[0 .. Units) add, the rest multiply.
    From.clear();
    Weights.clear();
    for (const TTap &T : Taps)
        if (T.W == 1) From.push_back(P.Row(Y + T.DY) + T.DX * B);
    const size_t Units = From.size();
    for (const TTap &T : Taps)
        if (T.W != 1) {
            From.push_back(P.Row(Y + T.DY) + T.DX * B);
            Weights.push_back(int16_t(T.W));
        }
    const size_t Count = From.size();
    const uint8_t *const *F = From.data();
    // Weight of tap t (t >= Units) is Wt[t - Units].
    const int16_t *Wt = Weights.data();
    int i = 0;
#if defined(__SSE2__)
    // Sixteen bytes a step, widened to two registers of eight words.
    const __m128i Zero = _mm_setzero_si128();
    for (; i + 16 <= N; i += 16) {
        __m128i Lo = Zero, Hi = Zero;
        for (size_t t = 0; t < Units; ++t) {
            const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i *>(F[t] + i));
            Lo = _mm_add_epi16(Lo, _mm_unpacklo_epi8(V, Zero));
            Hi = _mm_add_epi16(Hi, _mm_unpackhi_epi8(V, Zero));
        }
        for (size_t t = Units; t < Count; ++t) {
            const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i *>(F[t] + i));
            const __m128i M = _mm_set1_epi16(Wt[t - Units]);
            Lo = _mm_add_epi16(Lo, _mm_mullo_epi16(_mm_unpacklo_epi8(V, Zero), M));
            Hi = _mm_add_epi16(Hi, _mm_mullo_epi16(_mm_unpackhi_epi8(V, Zero), M));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(Sum + i), Lo);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(Sum + i + 8), Hi);
    }
#endif
    for (; i + 8 <= N; i += 8) {
        TWords Acc = {};
        for (size_t t = 0; t < Units; ++t) {
            TBytes V;
            std::memcpy(&V, F[t] + i, 8);
            Acc += __builtin_convertvector(V, TWords);
        }
        for (size_t t = Units; t < Count; ++t) {
            TBytes V;
            std::memcpy(&V, F[t] + i, 8);
            Acc += __builtin_convertvector(V, TWords) * Wt[t - Units];
        }
        std::memcpy(Sum + i, &Acc, 16);
    }
    for (; i < N; ++i) {
        int16_t Acc = 0;
        for (size_t t = 0; t < Count; ++t)
            Acc = int16_t(Acc + (t < Units ? 1 : Wt[t - Units]) * F[t][i]);
        Sum[i] = Acc;
    }
}

template <class TAcc>
void Run(const TBitmap &Src, const TPadded &P, const std::vector<TTap> &Taps,
         const TRoundCache &Cache, TBitmap &Dst)
{
    const int W = Src.Width();
    const int N = W * P.Bpp();
    std::vector<TAcc> Sum(static_cast<size_t>(N));
    std::vector<uint8_t> Out(static_cast<size_t>(N));
    std::vector<const uint8_t *> From;
    std::vector<int16_t> Weights;
    for (int Y = 0; Y < Src.Height(); ++Y) {
        if constexpr (std::is_same_v<TAcc, int16_t>)
            SumRow16(P, N, Y, Taps, From, Weights, Sum.data());
        else
            SumRow(P, W, Y, Taps.data(), int(Taps.size()), Sum.data());
        Cache.Map(Sum.data(), N, P.Bpp(), Out.data());
        WriteRow(Dst, Y, Out.data());
    }
}

} // namespace

std::unique_ptr<TBitmap> ApplyCustomFilter(const TBitmap &Src, const TFilter &Filter,
                                           long double Scale, long double Offset)
{
    if (!IsTrueColor(Src)) return nullptr;
    if (Scale == 0) Scale = 0.1L;
    const int Cols = int(Filter.size());
    const int Rows = Cols > 0 ? int(Filter[0].size()) : 0;
    const int HX = Cols / 2, HY = Rows / 2;
    std::vector<TTap> Taps;
    long long Neg = 0, Pos = 0;
    for (int DY = -HY; DY <= HY; ++DY)
        for (int DX = -HX; DX <= HX; ++DX) {
            const size_t C = size_t(DX + HX), R = size_t(DY + HY);
            const int W = C < Filter.size() && R < Filter[C].size() ? Filter[C][R] : 0;
            if (W == 0) continue;
            Taps.push_back({DX, DY, W});
            (W < 0 ? Neg : Pos) += (long long)W * 255;
        }
    TRoundCache Cache(Neg, Pos, Scale, Offset);
    const TPadded P(Src, HX, HY);
    auto Dst = NewLike(Src);
    // The narrowest sums that cannot overflow: every partial sum lies in Neg .. Pos.
    const long long Bound = std::max(-Neg, Pos);
    if (Bound <= INT16_MAX)
        Run<int16_t>(Src, P, Taps, Cache, *Dst);
    else if (Bound <= INT32_MAX)
        Run<int32_t>(Src, P, Taps, Cache, *Dst);
    else
        Run<long long>(Src, P, Taps, Cache, *Dst);
    return Dst;
}

std::unique_ptr<TBitmap> ApplyCustomFilter(const TBitmap &Src)
{
    if (CustomFilterScale == 0) CustomFilterScale = 0.1L;
    return ApplyCustomFilter(Src, CustomFilter, CustomFilterScale, CustomFilterOffset);
}
