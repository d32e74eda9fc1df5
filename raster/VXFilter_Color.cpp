// The per-pixel effects: tables over a channel value, and the grey family.
#include "raster/VXFilter.h"
#include "raster/VXFilter_Internal.h"

#include <algorithm>
#include <array>
#include <cmath>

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
    // The formula runs in double; RoundNear falls back to extended precision
    // where the two could round apart, so every pixel equals the extended formula.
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

std::unique_ptr<TBitmap> InvertFilter(const TBitmap &Src)
{
    static const TTable T = MakeTable([](int i) { return uint8_t(255 - i); });
    return MapChannels(Src, T.data());
}

std::unique_ptr<TBitmap> GrayscaleFilter(const TBitmap &Src)
{
    return MapPixels(Src, [](uint8_t B, uint8_t G, uint8_t R, uint8_t *Out) {
        Out[0] = Out[1] = Out[2] = uint8_t(Luminance(R, G, B));
    });
}

std::unique_ptr<TBitmap> MonochromeFilter(const TBitmap &Src)
{
    return MapPixels(Src, [](uint8_t B, uint8_t G, uint8_t R, uint8_t *Out) {
        Out[0] = Out[1] = Out[2] = Luminance(R, G, B) >= 128 ? 255 : 0;
    });
}

std::unique_ptr<TBitmap> ColorizeFilter(const TBitmap &Src, TColor Color)
{
    const TColor C = ColorToRGB(Color);
    // Non-negative sums, so the shift is the truncating div; the largest is 255.
    auto Tint = [](int K) {
        return MakeTable([K](int c) { return uint8_t((c * 56 + K * 200) >> 8); });
    };
    const TTable TB = Tint(GetBValue(C)), TG = Tint(GetGValue(C)), TR = Tint(GetRValue(C));
    return MapPixels(Src, [&](uint8_t B, uint8_t G, uint8_t R, uint8_t *Out) {
        Out[0] = TB[B];
        Out[1] = TG[G];
        Out[2] = TR[R];
    });
}

std::unique_ptr<TBitmap> DisabledFilter(const TBitmap &Src)
{
    static const TTable T = MakeTable([](int L) { return RoundToByte(L - (L - 150) * 0.7L + 25); });
    return MapPixels(Src, [](uint8_t B, uint8_t G, uint8_t R, uint8_t *Out) {
        Out[0] = Out[1] = Out[2] = T[size_t(Luminance(R, G, B))];
    });
}
