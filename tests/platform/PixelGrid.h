// Test helper: a bitmap as rows of characters, so a failing comparison shows
// the picture. Each colour in the legend maps to one character; others are '?'.
#pragma once

#include "platform/Bitmap.h"

#include <map>
#include <string>

inline std::string PixelGrid(const TBitmap &B, const std::map<TColor, char> &Legend, int X0 = 0,
                             int Y0 = 0, int X1 = -1, int Y1 = -1)
{
    if (X1 < 0) X1 = B.Width();
    if (Y1 < 0) Y1 = B.Height();
    std::string S;
    for (int Y = Y0; Y < Y1; ++Y) {
        for (int X = X0; X < X1; ++X) {
            auto It = Legend.find(B.GetPixel(X, Y));
            S += It == Legend.end() ? '?' : It->second;
        }
        S += '\n';
    }
    return S;
}

// A pf24bit bitmap filled with one colour.
inline void FillBitmap(TBitmap &B, int W, int H, TColor C, TPixelFormat F = pf24bit)
{
    B.SetPixelFormat(F);
    B.SetSize(W, H);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            B.SetPixel(X, Y, C);
}
