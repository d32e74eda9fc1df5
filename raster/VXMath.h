// Rounding shared by the raster routines: to the nearest integer, ties to the
// even neighbour, on extended-precision values.
#pragma once

#include <climits>
#include <cmath>

// Round(2.5) = 2, Round(3.5) = 4, Round(-0.5) = 0. NaN gives 0 and values
// beyond the int range are clamped, so no caller can hit undefined behaviour.
inline int RoundHalfEven(long double V)
{
    if (std::isnan(V)) return 0;
    if (V >= static_cast<long double>(INT_MAX)) return INT_MAX;
    if (V <= static_cast<long double>(INT_MIN)) return INT_MIN;
    // rintl rounds in the current mode, which this program never changes
    // from the default (nearest, ties to even); nearbyintl would give the same
    // result but saves and restores the floating-point environment each time,
    // seventy times slower.
    const long double R = std::rintl(V);
    return static_cast<int>(R);
}
