// Rounding shared by the raster routines: to the nearest integer, ties to the
// even neighbour, on extended-precision values.
#pragma once

#include <cfenv>
#include <climits>
#include <cmath>

// Round(2.5) = 2, Round(3.5) = 4, Round(-0.5) = 0. NaN gives 0 and values
// beyond the int range are clamped, so no caller can hit undefined behaviour.
inline int RoundHalfEven(long double V)
{
    if (std::isnan(V)) return 0;
    if (V >= static_cast<long double>(INT_MAX)) return INT_MAX;
    if (V <= static_cast<long double>(INT_MIN)) return INT_MIN;
    // The default rounding mode rounds ties to even; do not depend on whoever
    // changed it last.
    const int Saved = std::fegetround();
    if (Saved != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const long double R = std::nearbyintl(V);
    if (Saved != FE_TONEAREST) std::fesetround(Saved);
    return static_cast<int>(R);
}
