// Helpers of the effect and transform tests: fixtures, a clamped reader, and a
// comparison that prints the first differing pixel.
#pragma once

#include "platform/Bitmap.h"
#include "raster/VXGraphics.h"
#include "raster/VXKernels.h"
#include "raster/VXTransform_Internal.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace FilterTest {

using TBgr = std::array<int, 3>;

inline TBgr Pixel(const TBitmap &B, int X, int Y)
{
    uint8_t b, g, r;
    GetPixelRGB(B, X, Y, b, g, r);
    return {b, g, r};
}

inline void Put(TBitmap &B, int X, int Y, TBgr P)
{
    SetPixelRGB(B, X, Y, uint32_t(P[0]) | uint32_t(P[1]) << 8 | uint32_t(P[2]) << 16);
}

// Reproducible noise with some flat areas and extremes, so that rounding and
// clamping are both exercised.
inline std::unique_ptr<TBitmap> RandomImage(int W, int H, TPixelFormat Format, unsigned Seed)
{
    auto B = std::make_unique<TBitmap>(W, H, Format);
    std::mt19937 Gen(Seed);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            TBgr P;
            for (int &C : P) {
                const unsigned V = Gen() % 10;
                C = V == 0 ? 0 : V == 1 ? 255 : int(Gen() % 256);
            }
            if (X > 0 && Gen() % 4 == 0) P = Pixel(*B, X - 1, Y);
            Put(*B, X, Y, P);
        }
    if (Format == pf32bit) // a fourth byte that effects must not copy
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X)
                B->ScanLine(Y)[X * 4 + 3] = uint8_t(X + Y);
    return B;
}

inline std::unique_ptr<TBitmap> Uniform(int W, int H, TPixelFormat Format, TBgr P)
{
    auto B = std::make_unique<TBitmap>(W, H, Format);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Put(*B, X, Y, P);
    return B;
}

// Same size, format and blue, green, red everywhere.
inline ::testing::AssertionResult SameImage(const TBitmap &A, const TBitmap &B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height() || A.PixelFormat() != B.PixelFormat())
        return ::testing::AssertionFailure()
               << "size/format " << A.Width() << "x" << A.Height() << "/" << int(A.PixelFormat())
               << " vs " << B.Width() << "x" << B.Height() << "/" << int(B.PixelFormat());
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X)
            if (Pixel(A, X, Y) != Pixel(B, X, Y)) {
                const TBgr P = Pixel(A, X, Y), Q = Pixel(B, X, Y);
                return ::testing::AssertionFailure()
                       << "pixel (" << X << ", " << Y << ") of " << A.Width() << "x" << A.Height()
                       << ": BGR " << P[0] << "," << P[1] << "," << P[2] << " vs " << Q[0] << ","
                       << Q[1] << "," << Q[2];
            }
    return ::testing::AssertionSuccess();
}

// Same size, format and every byte of every row: fourth bytes of 32-bit pixels
// and row padding included.
inline ::testing::AssertionResult SameBytes(const TBitmap &A, const TBitmap &B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height() || A.PixelFormat() != B.PixelFormat() ||
        A.BytesPerLine() != B.BytesPerLine())
        return ::testing::AssertionFailure() << "size/format " << A.Width() << "x" << A.Height()
                                             << " vs " << B.Width() << "x" << B.Height();
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int i = 0; i < A.BytesPerLine(); ++i)
            if (A.ScanLine(Y)[i] != B.ScanLine(Y)[i])
                return ::testing::AssertionFailure()
                       << "row " << Y << " byte " << i << ": " << int(A.ScanLine(Y)[i]) << " vs "
                       << int(B.ScanLine(Y)[i]);
    return ::testing::AssertionSuccess();
}

// Runs Check(Level) with the layer's kernels built for each level the
// processor has, from the best down to the baseline (0): a machine with
// AVX-512 checks all three builds. Other processors have the baseline only.
template <class TCheck> void AllKernelPaths(TCheck Check)
{
    for (int Level = VXKernels::Best; Level >= 0; --Level) {
        VXKernels::Level = Level;
        Check(Level);
    }
    VXKernels::Level = 2;
}

// Sizes that catch edge handling: the smallest image, odd and prime sides, a
// large one.
inline const std::vector<std::pair<int, int>> &Sizes()
{
    static const std::vector<std::pair<int, int>> S = {{4, 4},   {5, 7},   {7, 4},   {13, 9},
                                                       {31, 17}, {64, 33}, {97, 101}};
    return S;
}

} // namespace FilterTest
