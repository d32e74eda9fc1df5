// The icon the icon benches read, write and open: six sizes, 16 to 256.
#pragma once

#include "platform/IcoCodec.h"

#include <algorithm>

// Six pages of smooth colours with soft edges, as icons have.
inline TIconFile SixSizeIcon()
{
    TIconFile Icon;
    for (int Side : {16, 24, 32, 48, 64, 256}) {
        TIconPage Page;
        Page.Bitmap.SetPixelFormat(pf32bit);
        Page.Bitmap.SetSize(Side, Side);
        for (int Y = 0; Y < Side; ++Y) {
            uint8_t *L = Page.Bitmap.ScanLine(Y);
            for (int X = 0; X < Side; ++X, L += 4) {
                const int Edge = std::min({X, Y, Side - 1 - X, Side - 1 - Y});
                L[0] = uint8_t(X * 255 / Side);
                L[1] = uint8_t(Y * 255 / Side);
                L[2] = uint8_t((X + Y) * 127 / Side);
                L[3] = uint8_t(std::min(255, Edge * 64));
            }
        }
        Icon.Pages.push_back(std::move(Page));
    }
    return Icon;
}
