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

// The taps of one row: From[t] points at the byte that tap t multiplies (by
// W[t]) for the row's first byte.
struct TRowTaps
{
    const uint8_t *const *From;
    const int16_t *W;
    int Count;
};

// How the 16-bit sums become bytes: ClampByte(Round((S + C) * R)) in single
// precision, R the reciprocal of the scale, rounded to nearest, ties to even.
struct TDivision
{
    float C, R;
};

// Sum[i] (+)= the sums of taps First .. First + G - 1 for byte i, wrapping at
// 16 bits (the caller has made sure that the full sums fit). A fixed number of
// taps per pass, so that the loop over the row vectorizes.
template <int G, bool Add>
inline void SumTaps(const TRowTaps &T, int First, int N, int16_t *__restrict Sum)
{
    const uint8_t *From[G];
    uint16_t W[G];
    for (int k = 0; k < G; ++k) {
        From[k] = T.From[First + k];
        W[k] = uint16_t(T.W[First + k]);
    }
    VX_INDEPENDENT
    for (int i = 0; i < N; ++i) {
        uint16_t S = Add ? uint16_t(Sum[i]) : 0;
        for (int k = 0; k < G; ++k)
            S = uint16_t(S + W[k] * From[k][i]);
        Sum[i] = int16_t(S);
    }
}

template <bool Add> void SumGroup(const TRowTaps &T, int First, int G, int N, int16_t *Sum)
{
    switch (G) {
    case 1:
        return SumTaps<1, Add>(T, First, N, Sum);
    case 2:
        return SumTaps<2, Add>(T, First, N, Sum);
    case 3:
        return SumTaps<3, Add>(T, First, N, Sum);
    case 4:
        return SumTaps<4, Add>(T, First, N, Sum);
    default:
        return SumTaps<5, Add>(T, First, N, Sum);
    }
}

// The 16-bit sums of a row of N bytes, five taps a pass.
void SumRow16(const TRowTaps &T, int N, int16_t *Sum)
{
    if (T.Count == 0) {
        std::fill(Sum, Sum + N, int16_t(0));
        return;
    }
    SumGroup<false>(T, 0, std::min(T.Count, 5), N, Sum);
    for (int First = 5; First < T.Count; First += 5)
        SumGroup<true>(T, First, std::min(T.Count - First, 5), N, Sum);
}

// Out[i] = the byte of Sum[i] by the division. The caller keeps quotients
// below 2^21 in magnitude, where adding and taking away 1.5 * 2^23 rounds to
// an integer, ties to even.
void DivideSums(const int16_t *__restrict Sum, int N, TDivision Div, uint8_t *__restrict Out)
{
    constexpr float Magic = 12582912.0f;
    VX_INDEPENDENT
    for (int i = 0; i < N; ++i) {
        const float Q = (float(Sum[i]) + Div.C) * Div.R;
        const int V = int((Q + Magic) - Magic);
        Out[i] = uint8_t(V < 0 ? 0 : V > 255 ? 255 : V);
    }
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
    // Whether the rows may use DivideSums with Division() instead of the table.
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
        // Quotients stay below 2^21 in magnitude, where the division rounds
        // them (see DivideSums): |S + Offset Scale| / |Scale| < 2^21.
        const long double Term = FOffset * FScale;
        if (!(std::fabs(FScale) >= 1.0L / 256 && std::fabs(FScale) <= 1e30L)) return false;
        if (!(std::fabs(Term) < (1 << 20))) return false;
        if (FMin < INT16_MIN || Max > INT16_MAX) return false;
        const long double Largest = std::max(-FMin, Max) + std::fabs(Term);
        if (!(Largest / std::fabs(FScale) < (1 << 21))) return false;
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
    TTaps(const std::vector<TTap> &Taps, const TPadded &P, int PadY)
        : FPad(PadY), FPadded(P), FOrder(Taps)
    {
        for (const TTap &T : Taps)
            FWeights.push_back(int16_t(T.W));
        FRows.Count = int(Taps.size());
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
    TRowTaps FRows{nullptr, nullptr, 0};
};

// 16-bit sums: by the division when it matches the table, else through it.
void Run16(const TBitmap &Src, const TPadded &P, TTaps &Taps, const TRoundCache &Cache,
           TBitmap &Dst)
{
    const int N = Src.Width() * P.Bpp();
    std::vector<int16_t> Sum(static_cast<size_t>(N));
    std::vector<uint8_t> Out(static_cast<size_t>(N));
    VXKernels::Run([&] {
        for (int Y = 0; Y < Src.Height(); ++Y) {
            SumRow16(Taps.Row(Y), N, Sum.data());
            if (Cache.Divides()) {
                DivideSums(Sum.data(), N, Cache.Division(), Out.data());
                WriteRow(Dst, Y, Out.data());
            } else {
                Cache.Map(Sum.data(), N, P.Bpp(), Dst.ScanLine(Y));
            }
        }
    });
}

// Wider sums, for large weights.
template <class TAcc>
void RunWide(const TBitmap &Src, const TPadded &P, const std::vector<TTap> &Taps,
             const TRoundCache &Cache, TBitmap &Dst)
{
    const int W = Src.Width();
    std::vector<TAcc> Sum(static_cast<size_t>(W * P.Bpp()));
    VXKernels::Run([&] {
        for (int Y = 0; Y < Src.Height(); ++Y) {
            SumRow(P, W, Y, Taps.data(), int(Taps.size()), Sum.data());
            Cache.Map(Sum.data(), W * P.Bpp(), P.Bpp(), Dst.ScanLine(Y));
        }
    });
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
