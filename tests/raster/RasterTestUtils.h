// Small helpers for pixel-exact raster tests: bitmaps from colour tables and
// comparisons that print the differing region as a grid of colours.
#pragma once

#include "platform/Bitmap.h"
#include "raster/VXGraphics.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace rastertest {

// A bitmap filled with one colour.
inline TBitmap *Filled(TBitmap &Bmp, int W, int H, TColor Color, TPixelFormat Format = pf24bit)
{
    Bmp.SetPixelFormat(Format);
    Bmp.SetSize(W, H);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Bmp.SetPixel(X, Y, Color);
    return &Bmp;
}

// Rows of characters mapped to colours through Legend: {'.', clWhite}, {'#', clBlack}.
inline void FromTable(TBitmap &Bmp, const std::vector<std::string> &Rows,
                      const std::vector<std::pair<char, TColor>> &Legend,
                      TPixelFormat Format = pf24bit)
{
    Bmp.SetPixelFormat(Format);
    Bmp.SetSize(int(Rows[0].size()), int(Rows.size()));
    for (int Y = 0; Y < int(Rows.size()); ++Y)
        for (int X = 0; X < int(Rows[Y].size()); ++X)
            for (auto &[Ch, Col] : Legend)
                if (Rows[Y][X] == Ch) Bmp.SetPixel(X, Y, Col);
}

// The bitmap as rows of characters: Legend's character for a known colour, '?' otherwise.
inline std::vector<std::string> ToTable(const TBitmap &Bmp,
                                        const std::vector<std::pair<char, TColor>> &Legend)
{
    std::vector<std::string> Rows;
    for (int Y = 0; Y < Bmp.Height(); ++Y) {
        std::string Row;
        for (int X = 0; X < Bmp.Width(); ++X) {
            char Ch = '?';
            for (auto &[C, Col] : Legend)
                if (Bmp.GetPixel(X, Y) == Col) {
                    Ch = C;
                    break;
                }
            Row += Ch;
        }
        Rows.push_back(Row);
    }
    return Rows;
}

inline std::string Hex(TColor C)
{
    char Buf[8];
    std::snprintf(Buf, sizeof Buf, "%06X",
                  unsigned(GetRValue(C) << 16 | GetGValue(C) << 8 | GetBValue(C)));
    return Buf;
}

// Compares every pixel (blue, green, red) and prints both bitmaps around the
// differences as RRGGBB grids.
inline ::testing::AssertionResult SamePixels(const TBitmap &A, const TBitmap &B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height())
        return ::testing::AssertionFailure() << "sizes differ: " << A.Width() << "x" << A.Height()
                                             << " and " << B.Width() << "x" << B.Height();
    int L = A.Width(), T = A.Height(), R = -1, Bo = -1;
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X)
            if ((A.GetPixel(X, Y) & 0xFFFFFF) != (B.GetPixel(X, Y) & 0xFFFFFF)) {
                L = std::min(L, X);
                T = std::min(T, Y);
                R = std::max(R, X);
                Bo = std::max(Bo, Y);
            }
    if (R < 0) return ::testing::AssertionSuccess();
    std::ostringstream S;
    S << "pixels differ in (" << L << "," << T << ")-(" << R << "," << Bo << ")\n";
    const int R2 = std::min(R, L + 11), B2 = std::min(Bo, T + 11);
    for (const TBitmap *Bmp : {&A, &B}) {
        S << (Bmp == &A ? "first:\n" : "second:\n");
        for (int Y = T; Y <= B2; ++Y) {
            for (int X = L; X <= R2; ++X)
                S << Hex(Bmp->GetPixel(X, Y)) << ' ';
            S << '\n';
        }
    }
    return ::testing::AssertionFailure() << S.str();
}

} // namespace rastertest
