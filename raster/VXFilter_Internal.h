// Shared pieces of the effect kernels: the padded three-channel copy that lets
// every neighbourhood read without clamping per pixel, row writers, and the
// lookup tables that turn integer sums into rounded bytes.
#pragma once

#include "platform/Bitmap.h"
#include "raster/VXKernels.h"
#include "raster/VXMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace VXFilterDetail {

inline bool IsTrueColor(const TBitmap &Bmp)
{
    return Bmp.PixelFormat() == pf24bit || Bmp.PixelFormat() == pf32bit;
}

inline int BytesPerPixel(const TBitmap &Bmp)
{
    return Bmp.PixelFormat() == pf32bit ? 4 : 3;
}

// A new bitmap of Src's size and pixel format (fourth bytes 0).
inline std::unique_ptr<TBitmap> NewLike(const TBitmap &Src)
{
    return std::make_unique<TBitmap>(Src.Width(), Src.Height(), Src.PixelFormat());
}

// ClampByte(Round(V)) with Round to nearest, ties to even.
inline uint8_t RoundToByte(long double V)
{
    int R = RoundHalfEven(V);
    return uint8_t(R < 0 ? 0 : R > 255 ? 255 : R);
}

// Round(V) for a double V that stands in for an extended-precision value: the
// double stays within far less than 1e-7 of it for the magnitudes used here, so
// the two round alike unless V is that close to a half (a possible tie) or too
// large, where Exact() (the extended-precision rounding) decides.
template <class TExact> inline int RoundNear(double V, TExact Exact)
{
    if (!(std::fabs(V) < 1e6)) return Exact();
    // Adding and taking away 1.5 * 2^52 rounds to an integer in the current
    // rounding mode; a result more than 0.5 - 1e-7 away (a possible tie, or a
    // mode other than to-nearest) goes to the extended-precision rounding.
    constexpr double Magic = 6755399441055744.0;
    const double R = (V + Magic) - Magic;
    if (!(std::fabs(V - R) < 0.5 - 1e-7)) return Exact();
    return int(R);
}

// Src's rows (3 or 4 bytes a pixel, as in Src) widened by PadX pixels at each
// side that repeat the border pixel, and rows beyond the top and bottom read as
// the border rows: reading at (x + dx, y + dy) then gives what a clamping
// accessor would. Only the 2 PadY + 1 rows around the current one are kept (a
// kernel asks for rows Y - PadY ... Y + PadY for each Y in turn), so no copy of
// the whole image is made. The fourth bytes of 32-bit pixels read as 0; kernels
// work on every byte and WriteRow drops the fourth ones again.
class TPadded
{
public:
    TPadded(const TBitmap &Src, int PadX, int PadY);
    // Row Y (any number; clamped into the image), pointing at column 0. Valid
    // until a row 2 PadY + 1 or more away is asked for.
    const uint8_t *Row(int Y) const;
    // Bytes per pixel: the distance between horizontal neighbours.
    int Bpp() const { return FBpp; }

private:
    const TBitmap &FSrc;
    int FPadX, FBpp, FSlots;
    size_t FStride;
    mutable std::vector<uint8_t> FBits;
    mutable std::vector<int> FSlotRow; // the row each slot holds
};

// Writes a computed row (Dst's own layout) into row Y of Dst, a new bitmap:
// the fourth bytes of 32-bit pixels stay 0.
void WriteRow(TBitmap &Dst, int Y, const uint8_t *Row);

// Calls Fn(Blue, Green, Red, Out) for every pixel of Src; Out[0..2] (blue, green,
// red) becomes the pixel of the new image.
template <class TFn> std::unique_ptr<TBitmap> MapPixels(const TBitmap &Src, TFn Fn)
{
    if (!IsTrueColor(Src)) return nullptr;
    auto Dst = NewLike(Src);
    const int Bpp = BytesPerPixel(Src);
    for (int Y = 0; Y < Src.Height(); ++Y) {
        const uint8_t *S = Src.ScanLine(Y);
        uint8_t *D = Dst->ScanLine(Y);
        for (int X = 0; X < Src.Width(); ++X, S += Bpp, D += Bpp)
            Fn(S[0], S[1], S[2], D);
    }
    return Dst;
}

// Out = Fn(P) for every pixel of a row of W pixels, P holding blue, green and
// red from the low byte up (the fourth byte 0); the low three bytes of Out are
// written, the fourth byte of a 32-bit pixel becomes 0. Whole words for 32-bit
// pixels: byte lanes of stride 4 vectorize badly. Meant to run inside
// VXKernels::Run (see MapRows).
template <int Bpp, class TFn>
[[gnu::always_inline]] inline void MapRowWords(const uint8_t *__restrict S, int W,
                                               uint8_t *__restrict D, TFn Fn)
{
    for (int X = 0; X < W; ++X) {
        uint32_t P;
        if constexpr (Bpp == 4) {
            std::memcpy(&P, S + X * 4, 4);
            P &= 0x00FFFFFFu;
        } else {
            P = S[X * 3] | uint32_t(S[X * 3 + 1]) << 8 | uint32_t(S[X * 3 + 2]) << 16;
        }
        const uint32_t Out = Fn(P) & 0x00FFFFFFu;
        if constexpr (Bpp == 4) {
            std::memcpy(D + X * 4, &Out, 4);
        } else {
            D[X * 3] = uint8_t(Out);
            D[X * 3 + 1] = uint8_t(Out >> 8);
            D[X * 3 + 2] = uint8_t(Out >> 16);
        }
    }
}

// W 24-bit pixels from S widened to 32 bits in D (fourth bytes 0), and back.
[[gnu::always_inline]] inline void WidenPixels(const uint8_t *__restrict S, int W,
                                               uint8_t *__restrict D)
{
    VX_INDEPENDENT
    for (int X = 0; X < W; ++X) {
        const uint32_t P = S[3 * X] | uint32_t(S[3 * X + 1]) << 8 | uint32_t(S[3 * X + 2]) << 16;
        std::memcpy(D + 4 * X, &P, 4);
    }
}
[[gnu::always_inline]] inline void NarrowPixels(const uint8_t *__restrict S, int W,
                                                uint8_t *__restrict D)
{
    VX_INDEPENDENT
    for (int X = 0; X < W; ++X) {
        D[3 * X] = S[4 * X];
        D[3 * X + 1] = S[4 * X + 1];
        D[3 * X + 2] = S[4 * X + 2];
    }
}

// Fn(B, G, R, Out) for every pixel of a row of W 24-bit pixels, Out pointing at
// the pixel's three bytes in D. Bytes read and written in place: the AVX2 and
// AVX-512 builds vectorize that with byte shuffles, two to three times as fast
// as composing words (MapRowWords<3>), which the baseline does better. Meant to
// run inside VXKernels::Run.
template <class TFn>
[[gnu::always_inline]] inline void MapRowBytes(const uint8_t *__restrict S, int W,
                                               uint8_t *__restrict D, TFn Fn)
{
    VX_INDEPENDENT
    for (int X = 0; X < W; ++X)
        Fn(uint32_t(S[3 * X]), uint32_t(S[3 * X + 1]), uint32_t(S[3 * X + 2]), D + 3 * X);
}

// Pixel(B, G, R, Out) for every pixel of a row of W pixels of Bpp bytes, Out
// the three new channel values: by words for 32-bit rows and for 24-bit ones
// unless Bytes (BytesInPlace()), by bytes in place otherwise.
template <class TPixel>
[[gnu::always_inline]] inline void MapRowPixels(const uint8_t *__restrict S, int W, int Bpp,
                                                uint8_t *__restrict D, bool Bytes, TPixel Pixel)
{
    auto Word = [&](uint32_t P) {
        uint32_t Out[3];
        Pixel(P & 255, (P >> 8) & 255, P >> 16, Out);
        return Out[0] | Out[1] << 8 | Out[2] << 16;
    };
    if (Bpp == 4)
        MapRowWords<4>(S, W, D, Word);
    else if (!Bytes)
        MapRowWords<3>(S, W, D, Word);
    else
        MapRowBytes(S, W, D, [&](uint32_t B, uint32_t G, uint32_t R, uint8_t *P) {
            uint32_t Out[3];
            Pixel(B, G, R, Out);
            P[0] = uint8_t(Out[0]);
            P[1] = uint8_t(Out[1]);
            P[2] = uint8_t(Out[2]);
        });
}

// Whether 24-bit rows go through MapRowBytes (the AVX2 and AVX-512 builds)
// rather than MapRowWords<3>.
inline bool BytesInPlace()
{
    return VXKernels::Chosen() >= 1;
}

// Row(S, W, Bpp, D, Bytes) for every row of Src into a new bitmap, in the build
// of the chosen level (Row inlined, so pass a lambda rather than a function
// pointer; 24-bit rows with 256-bit vectors); Bytes: BytesInPlace().
template <class TRow> std::unique_ptr<TBitmap> MapRows(const TBitmap &Src, const TRow &Row)
{
    if (!IsTrueColor(Src)) return nullptr;
    auto Dst = NewLike(Src);
    const int W = Src.Width(), Bpp = BytesPerPixel(Src);
    const bool Bytes = BytesInPlace();
    auto Rows = [&] {
        for (int Y = 0; Y < Src.Height(); ++Y)
            Row(Src.ScanLine(Y), W, Bpp, Dst->ScanLine(Y), Bytes);
    };
    if (Bpp == 3)
        VXKernels::Run<VXKernels::Narrow256>(Rows);
    else
        VXKernels::Run(Rows);
    return Dst;
}

// Luminance of a pixel word (blue low): (77 R + 151 G + 28 B) div 256.
inline uint32_t WordLuminance(uint32_t P)
{
    return (77 * ((P >> 16) & 255) + 151 * ((P >> 8) & 255) + 28 * (P & 255)) >> 8;
}

// Src stretched three-fold in both directions, each pixel a 3 x 3 block.
std::unique_ptr<TBitmap> StretchThree(const TBitmap &Src);

// Each channel through one table of 256 bytes.
std::unique_ptr<TBitmap> MapChannels(const TBitmap &Src, const uint8_t *Table);
// Blue, green and red each through its own table of 256 bytes.
std::unique_ptr<TBitmap> MapChannels(const TBitmap &Src, const uint8_t *TableB,
                                     const uint8_t *TableG, const uint8_t *TableR);

// ClampByte(Round(S / D + 0.5)) of the averaging kernels, in integers: S / D + 0.5
// is a tie only when D divides S (then the even neighbour of the two), and
// otherwise rounds to floor(S / D) + 1. Bias = D * M makes every sum of the
// kernel non-negative, so the compiler can vectorize the division.
// Written in 16-bit steps throughout so that the loop vectorizes.
template <int D, int M>
inline void RoundHalfUpRow(const int16_t *__restrict Sum, int Count, uint8_t *__restrict Out)
{
    for (int i = 0; i < Count; ++i) {
        const uint16_t S = uint16_t(Sum[i] + D * M);
        const uint16_t Q = uint16_t(S / D);
        const uint16_t R = uint16_t(S - uint16_t(Q * D));
        const uint16_t Even = uint16_t(~uint16_t(Q - M) & 1);
        const uint16_t Tie = uint16_t(R == 0 ? Even : 0);
        const int16_t V = int16_t(uint16_t(Q - uint16_t(M - 1)) - Tie);
        Out[i] = uint8_t(std::min<int16_t>(std::max<int16_t>(V, 0), 255));
    }
}

// One weight of a convolution kernel: Src(x + DX, y + DY) times W.
struct TTap
{
    int DX, DY, W;
};

// Sum[x * Bpp + c] = the kernel's sum for byte c of pixel (x, Y).
template <class TAcc>
void SumRow(const TPadded &P, int Width, int Y, const TTap *Taps, int Count, TAcc *Sum)
{
    const int N = Width * P.Bpp();
    for (int i = 0; i < N; ++i)
        Sum[i] = 0;
    for (int t = 0; t < Count; ++t) {
        const uint8_t *Row = P.Row(Y + Taps[t].DY) + Taps[t].DX * P.Bpp();
        const TAcc W = TAcc(Taps[t].W);
        for (int i = 0; i < N; ++i)
            Sum[i] += W * TAcc(Row[i]);
    }
}

} // namespace VXFilterDetail
