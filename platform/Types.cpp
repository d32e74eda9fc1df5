/*
 * Resolves colours, intersects rectangles and gives bit depths for the platform value types.
 */
#include "platform/Types.h"

#include <algorithm>

TColor ColorToRGB(TColor Color)
{
    // Non-negative means a plain colour; only its low 24 bits are kept.
    if (Color >= 0) return Color & 0xFFFFFF;
    // Negative means a system colour, whose low byte is the index passed on.
    return SystemColorToRGB(Color & 0xFF);
}

bool IsRectEmpty(const TRect &R)
{
    return R.Right <= R.Left || R.Bottom <= R.Top;
}

bool IntersectRect(TRect &Dst, const TRect &A, const TRect &B)
{
    TRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
            std::min(A.Bottom, B.Bottom)};
    if (IsRectEmpty(R)) {
        Dst = TRect{};
        return false;
    }
    Dst = R;
    return true;
}

int PixelFormatBits(TPixelFormat Format)
{
    switch (Format) {
    case pf1bit:
        return 1;
    case pf4bit:
        return 4;
    case pf8bit:
        return 8;
    // Both 15- and 16-bit formats take 16 bits per pixel.
    case pf15bit:
    case pf16bit:
        return 16;
    case pf24bit:
        return 24;
    case pf32bit:
        return 32;
    }
    // Reached only by a value outside the enumeration.
    return 24;
}
