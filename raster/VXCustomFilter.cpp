#include "raster/VXCustomFilter.h"

#include "raster/VXFilter_Internal.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace VXFilterDetail;

TFilter CustomFilter;
long double CustomFilterScale = 1;
long double CustomFilterOffset = 0;

namespace {

// The taps of one row: From[t] points at the byte that tap t multiplies for the
// row's first byte. Weights of 1 come first (Plus of them), then weights of -1
// (Minus), then the others (weight W[t]): the first two need no multiplication.
struct TRowTaps
{
    const uint8_t *const *From;
    const int16_t *W;
    int Plus, Minus, Count;
};

// How the 16-bit sums become bytes: ClampByte(Round((S + C) * R)) in single
// precision, R the reciprocal of the scale, rounded by the conversion in the
// current mode: to nearest, ties to even.
struct TDivision
{
    float C, R;
};

// The rows of 16-bit sums (which wrap; the caller has made sure that the full
// sums fit) and their division. Three builds that give the same bytes: AVX-512BW,
// 64 bytes a step with masked loads and stores at the end of a row, SSE2, 16
// bytes a step, and plain C++ for other processors.
#if VX_X86

// Sixteen sums; negative values to 0, then unsigned saturation clamps to 255.
VX_AVX512 inline __m128i Divide512Half(__m256i S, __m512 C, __m512 R)
{
    const __m512 F = _mm512_add_ps(_mm512_cvtepi32_ps(_mm512_cvtepi16_epi32(S)), C);
    const __m512 Q = _mm512_mul_ps(F, R);
    return _mm512_cvtusepi32_epi8(_mm512_max_epi32(_mm512_cvtps_epi32(Q), _mm512_setzero_si512()));
}

VX_AVX512 inline __m256i Divide512(__m512i S, __m512 C, __m512 R)
{
    return _mm256_inserti128_si256(
        _mm256_castsi128_si256(Divide512Half(_mm512_castsi512_si256(S), C, R)),
        Divide512Half(_mm512_extracti64x4_epi64(S, 1), C, R), 1);
}

// Thirty-two bytes from P widened to words; bytes outside mask M read as 0.
VX_AVX512 inline __m512i Load512(const uint8_t *P, __mmask32 M)
{
    return _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi8(M, P));
}

// The sums of bytes I .. I + 63 into A (the first 32) and B; bytes beyond the
// row (masks M and L) read as 0.
VX_AVX512 inline void Sum512(const TRowTaps &T, int I, __mmask32 M, __mmask32 L, __m512i &A,
                             __m512i &B)
{
    A = B = _mm512_setzero_si512();
    int t = 0;
    for (; t < T.Plus; ++t) {
        A = _mm512_add_epi16(A, Load512(T.From[t] + I, M));
        B = _mm512_add_epi16(B, Load512(T.From[t] + I + 32, L));
    }
    for (; t < T.Plus + T.Minus; ++t) {
        A = _mm512_sub_epi16(A, Load512(T.From[t] + I, M));
        B = _mm512_sub_epi16(B, Load512(T.From[t] + I + 32, L));
    }
    for (; t < T.Count; ++t) {
        const __m512i W = _mm512_set1_epi16(T.W[t]);
        A = _mm512_add_epi16(A, _mm512_mullo_epi16(Load512(T.From[t] + I, M), W));
        B = _mm512_add_epi16(B, _mm512_mullo_epi16(Load512(T.From[t] + I + 32, L), W));
    }
}

// The bytes I .. I + 31 of a row of N bytes.
VX_AVX512 inline __mmask32 Mask512(int I, int N)
{
    return N - I >= 32 ? ~__mmask32(0) : N <= I ? 0 : (__mmask32(1) << (N - I)) - 1;
}

VX_AVX512 void DivideRow512(const TRowTaps &T, int N, int Bpp, TDivision Div, uint8_t *Out)
{
    const __m512 C = _mm512_set1_ps(Div.C), R = _mm512_set1_ps(Div.R);
    const __m256i Keep = _mm256_set1_epi32(Bpp == 4 ? 0x00FFFFFF : -1);
    for (int i = 0; i < N; i += 64) {
        const __mmask32 M = Mask512(i, N), L = Mask512(i + 32, N);
        __m512i A, B;
        Sum512(T, i, M, L, A, B);
        _mm256_mask_storeu_epi8(Out + i, M, _mm256_and_si256(Divide512(A, C, R), Keep));
        _mm256_mask_storeu_epi8(Out + i + 32, L, _mm256_and_si256(Divide512(B, C, R), Keep));
    }
}

VX_AVX512 void SumRow512(const TRowTaps &T, int N, int16_t *Sum)
{
    for (int i = 0; i < N; i += 64) {
        const __mmask32 M = Mask512(i, N), L = Mask512(i + 32, N);
        __m512i A, B;
        Sum512(T, i, M, L, A, B);
        _mm512_mask_storeu_epi16(Sum + i, M, A);
        _mm512_mask_storeu_epi16(Sum + i + 32, L, B);
    }
}

VX_AVX512 void DivideSums512(const int16_t *Sum, int N, TDivision Div, uint8_t *Out)
{
    const __m512 C = _mm512_set1_ps(Div.C), R = _mm512_set1_ps(Div.R);
    for (int i = 0; i < N; i += 32) {
        const __mmask32 M = Mask512(i, N);
        _mm256_mask_storeu_epi8(Out + i, M, Divide512(_mm512_maskz_loadu_epi16(M, Sum + i), C, R));
    }
}
#endif

#if defined(__SSE2__)
#define VX_SSE2 1
// Sixteen sums, in two registers of eight.
inline __m128i Divide128(__m128i Lo, __m128i Hi, __m128 C, __m128 R)
{
    auto Quarter = [&](__m128i S) {
        const __m128 F = _mm_add_ps(_mm_cvtepi32_ps(S), C);
        return _mm_cvtps_epi32(_mm_mul_ps(F, R));
    };
    // Sign-extended: each word in the high half, shifted down.
    auto Half = [&](__m128i S) {
        return _mm_packs_epi32(Quarter(_mm_srai_epi32(_mm_unpacklo_epi16(S, S), 16)),
                               Quarter(_mm_srai_epi32(_mm_unpackhi_epi16(S, S), 16)));
    };
    // Saturating packs clamp to 0 ... 255.
    return _mm_packus_epi16(Half(Lo), Half(Hi));
}

// Sixteen bytes from P, only Take of them read when fewer (the rest 0).
inline __m128i Load128(const uint8_t *P, int Take)
{
    if (Take >= 16) return _mm_loadu_si128(reinterpret_cast<const __m128i *>(P));
    alignas(16) uint8_t B[16] = {};
    std::memcpy(B, P, size_t(Take));
    return _mm_load_si128(reinterpret_cast<const __m128i *>(B));
}

inline void Sum128(const TRowTaps &T, int I, int Take, __m128i &Lo, __m128i &Hi)
{
    const __m128i Zero = _mm_setzero_si128();
    Lo = Hi = Zero;
    int t = 0;
    for (; t < T.Plus; ++t) {
        const __m128i V = Load128(T.From[t] + I, Take);
        Lo = _mm_add_epi16(Lo, _mm_unpacklo_epi8(V, Zero));
        Hi = _mm_add_epi16(Hi, _mm_unpackhi_epi8(V, Zero));
    }
    for (; t < T.Plus + T.Minus; ++t) {
        const __m128i V = Load128(T.From[t] + I, Take);
        Lo = _mm_sub_epi16(Lo, _mm_unpacklo_epi8(V, Zero));
        Hi = _mm_sub_epi16(Hi, _mm_unpackhi_epi8(V, Zero));
    }
    for (; t < T.Count; ++t) {
        const __m128i V = Load128(T.From[t] + I, Take);
        const __m128i W = _mm_set1_epi16(T.W[t]);
        Lo = _mm_add_epi16(Lo, _mm_mullo_epi16(_mm_unpacklo_epi8(V, Zero), W));
        Hi = _mm_add_epi16(Hi, _mm_mullo_epi16(_mm_unpackhi_epi8(V, Zero), W));
    }
}

// Out[0 .. Take) from B.
inline void Store128(uint8_t *Out, int Take, __m128i B)
{
    if (Take >= 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(Out), B);
        return;
    }
    alignas(16) uint8_t R[16];
    _mm_store_si128(reinterpret_cast<__m128i *>(R), B);
    std::memcpy(Out, R, size_t(Take));
}

void DivideRow128(const TRowTaps &T, int N, int Bpp, TDivision Div, uint8_t *Out)
{
    const __m128 C = _mm_set1_ps(Div.C), R = _mm_set1_ps(Div.R);
    const __m128i Keep = _mm_set1_epi32(Bpp == 4 ? 0x00FFFFFF : -1);
    for (int i = 0; i < N; i += 16) {
        __m128i Lo, Hi;
        Sum128(T, i, N - i, Lo, Hi);
        Store128(Out + i, N - i, _mm_and_si128(Divide128(Lo, Hi, C, R), Keep));
    }
}

void SumRow128(const TRowTaps &T, int N, int16_t *Sum)
{
    for (int i = 0; i < N; i += 16) {
        const int Take = std::min(16, N - i);
        alignas(16) int16_t R[16];
        __m128i Lo, Hi;
        Sum128(T, i, Take, Lo, Hi);
        _mm_store_si128(reinterpret_cast<__m128i *>(R), Lo);
        _mm_store_si128(reinterpret_cast<__m128i *>(R + 8), Hi);
        std::memcpy(Sum + i, R, size_t(Take) * 2);
    }
}

void DivideSums128(const int16_t *Sum, int N, TDivision Div, uint8_t *Out)
{
    const __m128 C = _mm_set1_ps(Div.C), R = _mm_set1_ps(Div.R);
    for (int i = 0; i < N; i += 16) {
        const int Take = std::min(16, N - i);
        alignas(16) int16_t S[16] = {};
        std::memcpy(S, Sum + i, size_t(Take) * 2);
        Store128(Out + i, Take,
                 Divide128(_mm_load_si128(reinterpret_cast<const __m128i *>(S)),
                           _mm_load_si128(reinterpret_cast<const __m128i *>(S + 8)), C, R));
    }
}

#else
#define VX_SSE2 0
#endif

// One sum divided as the vector builds do: rounded to nearest even in single
// precision, clamped to 0 ... 255; a quotient outside the 32-bit range gives
// 0, as their conversion's "indefinite" result does after the clamps.
inline uint8_t DivideOne(int16_t S, TDivision Div)
{
    const float Q = (float(S) + Div.C) * Div.R;
    if (!(Q > -2147483648.0f && Q < 2147483648.0f)) return 0;
    return uint8_t(std::clamp(std::lrint(Q), 0L, 255L));
}

// The sum for byte I of the row, wrapping at 16 bits.
inline int16_t SumOne(const TRowTaps &T, int I)
{
    uint32_t S = 0;
    int t = 0;
    for (; t < T.Plus; ++t)
        S += T.From[t][I];
    for (; t < T.Plus + T.Minus; ++t)
        S -= T.From[t][I];
    for (; t < T.Count; ++t)
        S += uint32_t(T.W[t]) * T.From[t][I];
    return int16_t(uint16_t(S));
}

void DivideRowPlain(const TRowTaps &T, int N, int Bpp, TDivision Div, uint8_t *Out)
{
    for (int i = 0; i < N; ++i)
        Out[i] = Bpp == 4 && i % 4 == 3 ? 0 : DivideOne(SumOne(T, i), Div);
}

void SumRowPlain(const TRowTaps &T, int N, int16_t *Sum)
{
    for (int i = 0; i < N; ++i)
        Sum[i] = SumOne(T, i);
}

void DivideSumsPlain(const int16_t *Sum, int N, TDivision Div, uint8_t *Out)
{
    for (int i = 0; i < N; ++i)
        Out[i] = DivideOne(Sum[i], Div);
}

// SSE2 is the x86-64 baseline; the tests step below it to check the plain
// path on such a machine.
inline bool UseSse2()
{
    return VX_SSE2 && VXKernels::Level >= 0;
}

void DivideRow(const TRowTaps &T, int N, int Bpp, TDivision D, uint8_t *Out)
{
#if VX_X86
    if (VXKernels::Wide()) return DivideRow512(T, N, Bpp, D, Out);
#endif
#if VX_SSE2
    if (UseSse2()) return DivideRow128(T, N, Bpp, D, Out);
#endif
    DivideRowPlain(T, N, Bpp, D, Out);
}

void SumRow16(const TRowTaps &T, int N, int16_t *Sum)
{
#if VX_X86
    if (VXKernels::Wide()) return SumRow512(T, N, Sum);
#endif
#if VX_SSE2
    if (UseSse2()) return SumRow128(T, N, Sum);
#endif
    SumRowPlain(T, N, Sum);
}

void DivideSums(const int16_t *Sum, int N, TDivision D, uint8_t *Out)
{
#if VX_X86
    if (VXKernels::Wide()) return DivideSums512(Sum, N, D, Out);
#endif
#if VX_SSE2
    if (UseSse2()) return DivideSums128(Sum, N, D, Out);
#endif
    DivideSumsPlain(Sum, N, D, Out);
}

// Round(S / Scale + Offset) in extended precision for every sum the image can
// produce. The byte is monotone in S (dividing by a fixed scale, adding the
// offset, rounding and clamping each keep the order), so the table is at most
// 256 runs of equal bytes: each run's end is guessed from where the real value
// crosses the next half and confirmed, or found by bisection, with the exact
// rounding. That costs a few roundings a run instead of one per sum. A sum
// range too wide for a table is computed sum by sum.
class TRoundCache
{
public:
    TRoundCache(long long Min, long long Max, long double Scale, long double Offset)
        : FMin(Min), FScale(Scale), FOffset(Offset), FScaleD(double(Scale)),
          FOffsetD(double(Offset)), FNear(std::fabs(Offset) < 1e6L)
    {
        if (Max - Min >= (1 << 22)) return;
        FBytes.resize(size_t(Max - Min + 1));
        // The byte after a run is usually found while looking for its end.
        int Next = -1;
        for (long long S = Min; S <= Max;) {
            const uint8_t V = Next >= 0 ? uint8_t(Next) : Compute(S);
            const long long End = RunEnd(S, Max, V, Next);
            std::fill(FBytes.begin() + (S - Min), FBytes.begin() + (End - Min + 1), V);
            S = End + 1;
        }
        FDivide = DivisionMatches(Max);
    }
    // Whether the rows may use DivideRow with Division() instead of the table.
    bool Divides() const { return FDivide; }
    TDivision Division() const { return FDivision; }
    // Out[i] = the byte of Sum[i]. The table pointer lives in a local: byte
    // stores could otherwise alias this object and force reloads at every step.
    // Fourth bytes of 32-bit pixels (Bpp 4) become 0 or are left alone.
    template <class TAcc>
    void Map(const TAcc *__restrict Sum, int Count, int Bpp, uint8_t *__restrict Out) const
    {
        const int Step = Bpp == 4 ? 4 : 1, Take = Bpp == 4 ? 3 : 1;
        if (FBytes.empty()) {
            for (int i = 0; i < Count; i += Step)
                for (int k = 0; k < Take; ++k)
                    Out[i + k] = Compute(Sum[i + k]);
            return;
        }
        const uint8_t *__restrict T = FBytes.data() - FMin;
        // Eight bytes gathered into a word and stored at once: a store per
        // byte costs more than its lookup.
        int i = 0;
        for (; i + 8 <= Count; i += 8) {
            uint64_t V = 0;
            for (int k = 0; k < 8; ++k)
                if (Bpp != 4 || k % 4 != 3) V |= uint64_t(T[Sum[i + k]]) << (8 * k);
            std::memcpy(Out + i, &V, 8);
        }
        for (; i < Count; ++i)
            if (Bpp != 4 || i % 4 != 3) Out[i] = T[Sum[i]];
    }

private:
    // Whether (S + Offset Scale) times the reciprocal of the scale, in single
    // precision and rounded to nearest, gives the table's byte for every sum
    // (checked, not assumed): vectorized arithmetic then stands in for the
    // lookups. That holds for powers of two, for the usual whole scales with
    // offsets of whole or half numbers (a tie's product rounds to the tie: the
    // reciprocal is off by less than half a unit in the last place), and for
    // many other scales whose quotients come nowhere near a half.
    bool DivisionMatches(long long Max)
    {
        // Quotients stay far within what the conversion to integers takes:
        // |S + Offset Scale| < 2^21 and |1 / Scale| <= 2^8.
        const long double Term = FOffset * FScale;
        if (!(std::fabs(FScale) >= 1.0L / 256 && std::fabs(FScale) <= 1e30L)) return false;
        if (!(std::fabs(Term) < (1 << 20))) return false;
        if (FMin < INT16_MIN || Max > INT16_MAX) return false;
        // Every reachable sum through the very code that maps the rows.
        const int Count = int(Max - FMin + 1);
        std::vector<int16_t> Sums(static_cast<size_t>(Count));
        for (int i = 0; i < Count; ++i)
            Sums[size_t(i)] = int16_t(FMin + i);
        std::vector<uint8_t> Bytes(static_cast<size_t>(Count));
        FDivision = {float(Term), 1 / float(FScale)};
        DivideSums(Sums.data(), Count, FDivision, Bytes.data());
        return Bytes == FBytes;
    }
    // The byte of sum S. The double quotient stands in for the extended one
    // where it provably rounds alike: with |S / Scale| and |Offset| below 1e6
    // the two stay within 1e-9 of each other, and RoundNear takes the exact
    // path within 1e-7 of a half.
    uint8_t Compute(long long S) const
    {
        auto Exact = [&] { return RoundHalfEven(static_cast<long double>(S) / FScale + FOffset); };
        const double Q = double(S) / FScaleD;
        const int R = FNear && std::llabs(S) < (1ll << 53) && std::fabs(Q) < 1e6
                          ? RoundNear(Q + FOffsetD, Exact)
                          : Exact();
        return uint8_t(std::clamp(R, 0, 255));
    }
    // The last sum in From .. Max whose byte is V, the byte of From. Next gets
    // the byte of the sum after it when that was computed on the way, else -1.
    long long RunEnd(long long From, long long Max, uint8_t V, int &Next) const
    {
        long long Lo = From, Hi = Max + 1; // Compute(Lo) == V, Compute(Hi) != V
        int HiByte = -1;
        auto Same = [&](long long S) {
            const uint8_t B = Compute(S);
            if (B == V) {
                Lo = S;
                return true;
            }
            Hi = S;
            HiByte = B;
            return false;
        };
        // Where S / Scale + Offset passes V ± 0.5 towards the next byte.
        // A guess only, so in double: extended-precision rounding is slow.
        const double Half = FScale > 0 ? 0.5 : -0.5;
        const double Edge = (V + Half - FOffsetD) * FScaleD;
        if (std::isfinite(Edge) && Edge > double(From) && Edge < double(Max) + 1) {
            // From the guess outwards in growing steps: a tie that rounds
            // to the even side moves the end by one.
            const long long G = std::clamp((long long)std::ceil(Edge) - 1, From, Max);
            const bool Inside = G == From || Same(G);
            for (long long Step = 1;; Step *= 2) {
                const long long Probe = Inside ? Lo + Step : Hi - Step;
                if (Probe <= Lo || Probe >= Hi) break;
                if (Same(Probe) != Inside) break;
            }
        }
        while (Hi - Lo > 1)
            Same(Lo + (Hi - Lo) / 2);
        Next = HiByte;
        return Lo;
    }
    long long FMin;
    long double FScale, FOffset;
    double FScaleD, FOffsetD;
    bool FNear;
    std::vector<uint8_t> FBytes;
    bool FDivide = false;
    TDivision FDivision{0, 1};
};

// The matrix as a list of taps, and the byte pointers of each row.
class TTaps
{
public:
    TTaps(const std::vector<TTap> &Taps, const TPadded &P, int PadY) : FPad(PadY), FPadded(P)
    {
        // Weights of 1, then of -1, then the others.
        for (int Pass = 0; Pass < 3; ++Pass)
            for (const TTap &T : Taps)
                if ((T.W == 1 ? 0 : T.W == -1 ? 1 : 2) == Pass) {
                    FOrder.push_back(T);
                    FWeights.push_back(int16_t(T.W));
                    (Pass == 0 ? FRows.Plus : Pass == 1 ? FRows.Minus : FRows.Count) += 1;
                }
        FRows.Count += FRows.Plus + FRows.Minus;
        FFrom.resize(FOrder.size());
        FLines.resize(size_t(2 * PadY + 1));
        FRows.From = FFrom.data();
        FRows.W = FWeights.data();
    }
    // The taps of row Y, each row of the padded copy asked for once.
    const TRowTaps &Row(int Y)
    {
        for (int DY = -FPad; DY <= FPad; ++DY)
            FLines[size_t(DY + FPad)] = FPadded.Row(Y + DY);
        for (size_t t = 0; t < FOrder.size(); ++t)
            FFrom[t] = FLines[size_t(FOrder[t].DY + FPad)] + FOrder[t].DX * FPadded.Bpp();
        return FRows;
    }

private:
    int FPad;
    const TPadded &FPadded;
    std::vector<TTap> FOrder;
    std::vector<int16_t> FWeights;
    std::vector<const uint8_t *> FLines, FFrom;
    TRowTaps FRows{nullptr, nullptr, 0, 0, 0};
};

// 16-bit sums: by the division when it matches the table, else through it.
void Run16(const TBitmap &Src, const TPadded &P, TTaps &Taps, const TRoundCache &Cache,
           TBitmap &Dst)
{
    const int N = Src.Width() * P.Bpp();
    std::vector<int16_t> Sum(static_cast<size_t>(N));
    for (int Y = 0; Y < Src.Height(); ++Y) {
        const TRowTaps &T = Taps.Row(Y);
        if (Cache.Divides()) {
            DivideRow(T, N, P.Bpp(), Cache.Division(), Dst.ScanLine(Y));
        } else {
            SumRow16(T, N, Sum.data());
            Cache.Map(Sum.data(), N, P.Bpp(), Dst.ScanLine(Y));
        }
    }
}

// Wider sums, for large weights.
template <class TAcc>
void RunWide(const TBitmap &Src, const TPadded &P, const std::vector<TTap> &Taps,
             const TRoundCache &Cache, TBitmap &Dst)
{
    const int W = Src.Width();
    std::vector<TAcc> Sum(static_cast<size_t>(W * P.Bpp()));
    for (int Y = 0; Y < Src.Height(); ++Y) {
        SumRow(P, W, Y, Taps.data(), int(Taps.size()), Sum.data());
        Cache.Map(Sum.data(), W * P.Bpp(), P.Bpp(), Dst.ScanLine(Y));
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
    if (Bound <= INT16_MAX) {
        TTaps Rows(Taps, P, HY);
        Run16(Src, P, Rows, Cache, *Dst);
    } else if (Bound <= INT32_MAX) {
        RunWide<int32_t>(Src, P, Taps, Cache, *Dst);
    } else {
        RunWide<long long>(Src, P, Taps, Cache, *Dst);
    }
    return Dst;
}

std::unique_ptr<TBitmap> ApplyCustomFilter(const TBitmap &Src)
{
    if (CustomFilterScale == 0) CustomFilterScale = 0.1L;
    return ApplyCustomFilter(Src, CustomFilter, CustomFilterScale, CustomFilterOffset);
}
