// The per-pixel effects: tables over a channel value, and the grey family.
#include "raster/VXFilter.h"
#include "raster/VXFilter_Internal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

using namespace VXFilterDetail;

namespace {

using TTable = std::array<uint8_t, 256>;

template <class TFn> TTable MakeTable(TFn Fn)
{
    TTable T{};
    for (int i = 0; i < 256; ++i)
        T[size_t(i)] = Fn(i);
    return T;
}

// The saturation formula in extended precision: the reference result.
uint8_t SaturateExact(int C, int R, int G, int B, long double Factor)
{
    const long double L = 0.299L * R + 0.587L * G + 0.114L * B;
    return RoundToByte(Factor * (C - L) + L);
}

// The saturation formula per channel in double, each value falling back to
// extended precision where the two could round apart; right for any factor.
std::unique_ptr<TBitmap> SaturateAnyFactor(const TBitmap &Src, long double Factor)
{
    const double F = double(Factor);
    // Captures by value: the byte stores of the loop could otherwise alias them.
    auto Channel = [F, Factor](int C, int R, int G, int B, double L) -> uint8_t {
        const int V =
            RoundNear(F * (C - L) + L, [=] { return int(SaturateExact(C, R, G, B, Factor)); });
        return uint8_t(std::clamp(V, 0, 255));
    };
    return MapPixels(Src, [Channel](uint8_t B, uint8_t G, uint8_t R, uint8_t *Out) {
        const double L = 0.299 * R + 0.587 * G + 0.114 * B;
        Out[0] = Channel(B, R, G, B, L);
        Out[1] = Channel(G, R, G, B, L);
        Out[2] = Channel(R, R, G, B, L);
    });
}

// Saturation by a whole factor F, |F| <= 1000, in integers: with M = 299 R +
// 587 G + 114 B the value is N / 1000 where N = 1000 F c + (1 - F) M, exactly.
// A quotient that is not a tie is at least 0.001 from one, far beyond the error
// of the extended formula, so both round alike; ties (N mod 1000 = 500) are
// marked for the extended formula, which may put them a hair to either side.
// N clamped to -499 ... 256000 rounds to the same byte. Q = (N + 500.5) / 1000
// truncated is the rounded quotient: the float product is off by less than
// 5e-5, while the exact fraction is 0.0005 at a tie and at least 0.0015 (at
// most 0.9995) otherwise.
// One channel value of the whole-factor saturation; T collects the ties.
[[gnu::always_inline]] inline uint32_t SaturateChannel(int32_t Fc, uint32_t C, int32_t KM,
                                                       uint32_t &T)
{
    const int32_t V = std::clamp(Fc * int32_t(C) + KM, -499, 256000);
    const float F = (float(V) + 500.5f) * 0.001f;
    const int32_t R = int32_t(F);
    T |= F - float(R) < 0.001f;
    return uint32_t(std::min(R, 255));
}

// Pixel by pixel so that the loop vectorizes; Tie[X] marks the ties of pixel X
// (words: byte flags would make the loop's vectors four times as many).
// Bytes: BytesInPlace().
bool SaturateRow(const uint8_t *S, int W, int Bpp, bool Bytes, int32_t Fc, int32_t K, uint8_t *D,
                 int32_t *Tie)
{
    uint32_t AnyTie = 0;
    auto Pixel = [&](uint32_t B, uint32_t G, uint32_t R, uint32_t *Out) {
        const int32_t KM = K * int32_t(299 * R + 587 * G + 114 * B);
        uint32_t T = 0;
        Out[0] = SaturateChannel(Fc, B, KM, T);
        Out[1] = SaturateChannel(Fc, G, KM, T);
        Out[2] = SaturateChannel(Fc, R, KM, T);
        *Tie++ = int32_t(T);
        AnyTie |= T;
    };
    MapRowPixels(S, W, Bpp, D, Bytes, Pixel);
    return AnyTie;
}

std::unique_ptr<TBitmap> SaturateWholeFactor(const TBitmap &Src, long double Factor)
{
    const int32_t Fc = 1000 * int32_t(Factor), K = 1 - int32_t(Factor);
    const int W = Src.Width(), Bpp = BytesPerPixel(Src);
    auto Dst = NewLike(Src);
    std::vector<int32_t> Tie(static_cast<size_t>(W));
    const bool Bytes = BytesInPlace();
    auto Rows = [&] {
        for (int Y = 0; Y < Src.Height(); ++Y) {
            const uint8_t *S = Src.ScanLine(Y);
            uint8_t *D = Dst->ScanLine(Y);
            if (!SaturateRow(S, W, Bpp, Bytes, Fc, K, D, Tie.data())) continue;
            for (int X = 0; X < W; ++X)
                if (Tie[size_t(X)]) {
                    const uint8_t *P = S + X * Bpp;
                    for (int c = 0; c < 3; ++c)
                        D[X * Bpp + c] = SaturateExact(P[c], P[2], P[1], P[0], Factor);
                }
        }
    };
    if (Bpp == 3)
        VXKernels::Run<VXKernels::Narrow256>(Rows);
    else
        VXKernels::Run(Rows);
    return Dst;
}

// A row of the grey family: every pixel becomes Grey(its luminance) in all
// three colour bytes.
template <class TGrey>
[[gnu::always_inline]] inline void GreyRow(const uint8_t *S, int W, int Bpp, uint8_t *D, bool Bytes,
                                           TGrey Grey)
{
    // Shifts rather than a multiplication by 0x010101: SSE2 has no 32-bit one.
    auto Word = [=](uint32_t P) {
        const uint32_t V = Grey(WordLuminance(P));
        return V | V << 8 | V << 16;
    };
    if (Bpp == 4) return MapRowWords<4>(S, W, D, Word);
    if (!Bytes) return MapRowWords<3>(S, W, D, Word);
    MapRowBytes(S, W, D, [=](uint32_t B, uint32_t G, uint32_t R, uint8_t *Out) {
        Out[0] = Out[1] = Out[2] = uint8_t(Grey((77 * R + 151 * G + 28 * B) >> 8));
    });
}

const auto GrayscaleRow = [](const uint8_t *S, int W, int Bpp, uint8_t *D, bool Bytes) {
    GreyRow(S, W, Bpp, D, Bytes, [](uint32_t L) { return L; });
};

const auto MonochromeRow = [](const uint8_t *S, int W, int Bpp, uint8_t *D, bool Bytes) {
    GreyRow(S, W, Bpp, D, Bytes, [](uint32_t L) { return L >= 128 ? 255u : 0u; });
};

// Disabled: Round(L - (L - 150) 0.7 + 25) = Round((3 L + 1300) / 10), ties to
// even; the extended formula lands on the same side at every one of the 256
// luminances (a test checks them all). E / 10 is (E * 6554) >> 16 for E < 2100.
const auto DisabledRow = [](const uint8_t *S, int W, int Bpp, uint8_t *D, bool Bytes) {
    GreyRow(S, W, Bpp, D, Bytes, [](uint32_t L) {
        const uint32_t E = 3 * L + 1300, Q = (E * 6554) >> 16, R = E - 10 * Q;
        return Q + (R > 5 || (R == 5 && (Q & 1)));
    });
};

} // namespace

std::unique_ptr<TBitmap> BrighteningDarkeningFilter(const TBitmap &Src, long double Gamma)
{
    // pow(0, 0) is 1, as the effect wants for Gamma 0. The double power stands in
    // for the extended one (which is many times slower) except near a tie.
    const double G = double(Gamma);
    const TTable T = MakeTable([&](int i) {
        const int V = RoundNear(std::pow(i / 255.0, G) * 255,
                                [&] { return RoundHalfEven(std::pow(i / 255.0L, Gamma) * 255); });
        return uint8_t(std::clamp(V, 0, 255));
    });
    return MapChannels(Src, T.data());
}

std::unique_ptr<TBitmap> ContrastFilter(const TBitmap &Src, long double Factor)
{
    const TTable T = MakeTable([&](int i) { return RoundToByte(Factor * (i - 128) + 128); });
    return MapChannels(Src, T.data());
}

std::unique_ptr<TBitmap> ColorSaturationFilter(const TBitmap &Src, long double Factor)
{
    if (!IsTrueColor(Src)) return nullptr;
    if (std::fabs(Factor) <= 1000 && Factor == std::trunc(Factor))
        return SaturateWholeFactor(Src, Factor);
    // F (c - L) + L = F c + (1 - F) L: four tables of doubles give each value in
    // four additions. With |F| <= 1000 every term stays below 3e5, so the table
    // sums lie within 1e-9 of the extended formula, and they round alike unless
    // a value is within 1e-7 of a half; such a pixel (rare) takes the exact path.
    if (!(std::fabs(Factor) <= 1000)) return SaturateAnyFactor(Src, Factor);
    const double F = double(Factor), K = 1 - F;
    std::array<double, 256> TC, TR, TG, TB;
    for (int i = 0; i < 256; ++i) {
        TC[size_t(i)] = F * i;
        TR[size_t(i)] = K * (0.299 * i);
        TG[size_t(i)] = K * (0.587 * i);
        TB[size_t(i)] = K * (0.114 * i);
    }
    // Adding and taking away 1.5 * 2^52 rounds to an integer, ties to even.
    constexpr double Magic = 6755399441055744.0, Near = 0.5 - 1e-7;
    auto Dst = NewLike(Src);
    const int Bpp = BytesPerPixel(Src);
    for (int Y = 0; Y < Src.Height(); ++Y) {
        const uint8_t *S = Src.ScanLine(Y);
        uint8_t *D = Dst->ScanLine(Y);
        for (int X = 0; X < Src.Width(); ++X, S += Bpp, D += Bpp) {
            const int B = S[0], G = S[1], R = S[2];
            const double L = TR[size_t(R)] + TG[size_t(G)] + TB[size_t(B)];
            const double V0 = TC[size_t(B)] + L, V1 = TC[size_t(G)] + L, V2 = TC[size_t(R)] + L;
            const double R0 = (V0 + Magic) - Magic, R1 = (V1 + Magic) - Magic,
                         R2 = (V2 + Magic) - Magic;
            const bool Tie = (std::fabs(V0 - R0) >= Near) | (std::fabs(V1 - R1) >= Near) |
                             (std::fabs(V2 - R2) >= Near);
            if (Tie) [[unlikely]] {
                D[0] = SaturateExact(B, R, G, B, Factor);
                D[1] = SaturateExact(G, R, G, B, Factor);
                D[2] = SaturateExact(R, R, G, B, Factor);
                continue;
            }
            D[0] = uint8_t(std::clamp(int(R0), 0, 255));
            D[1] = uint8_t(std::clamp(int(R1), 0, 255));
            D[2] = uint8_t(std::clamp(int(R2), 0, 255));
        }
    }
    return Dst;
}

std::unique_ptr<TBitmap> InvertFilter(const TBitmap &Src)
{
    // 255 - c for every channel at once: no table needed. A 24-bit row has
    // colour bytes only, so it is inverted as bytes.
    return MapRows(Src,
                   [](const uint8_t *__restrict S, int W, int Bpp, uint8_t *__restrict D, bool) {
                       if (Bpp == 4) return MapRowWords<4>(S, W, D, [](uint32_t P) { return ~P; });
                       VX_INDEPENDENT
                       for (int i = 0; i < 3 * W; ++i)
                           D[i] = uint8_t(~S[i]);
                   });
}

std::unique_ptr<TBitmap> GrayscaleFilter(const TBitmap &Src)
{
    return MapRows(Src, GrayscaleRow);
}

std::unique_ptr<TBitmap> MonochromeFilter(const TBitmap &Src)
{
    return MapRows(Src, MonochromeRow);
}

std::unique_ptr<TBitmap> ColorizeFilter(const TBitmap &Src, TColor Color)
{
    const TColor C = ColorToRGB(Color);
    // Non-negative sums, so the shift is the truncating div; the largest is 255.
    auto Tint = [](int K) {
        return MakeTable([K](int c) { return uint8_t((c * 56 + K * 200) >> 8); });
    };
    const TTable TB = Tint(GetBValue(C)), TG = Tint(GetGValue(C)), TR = Tint(GetRValue(C));
    return MapChannels(Src, TB.data(), TG.data(), TR.data());
}

std::unique_ptr<TBitmap> DisabledFilter(const TBitmap &Src)
{
    return MapRows(Src, DisabledRow);
}
