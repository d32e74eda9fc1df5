// Rounding shared by the raster routines: to the nearest integer, ties to the
// even neighbour, on extended-precision values.
#pragma once

#include <climits>
#include <cmath>
#include <limits>

// The rounding in any binary floating-point type T (Digits bits of mantissa),
// exact whatever the type and the arithmetic: the integer part is taken off,
// which is exact for every value in the int range, and the remainder decides.
// NaN gives 0 and values beyond the int range are clamped.
template <typename T> int RoundHalfEvenExact(T V)
{
    if (!(V == V)) return 0;
    if (V >= static_cast<T>(INT_MAX)) return INT_MAX;
    if (V <= static_cast<T>(INT_MIN)) return INT_MIN;
    const long long I = static_cast<long long>(V); // toward zero
    const T Rest = V - static_cast<T>(I);
    long long R = I;
    if (Rest > static_cast<T>(0.5) || (Rest == static_cast<T>(0.5) && (I & 1)))
        ++R;
    else if (Rest < static_cast<T>(-0.5) || (Rest == static_cast<T>(-0.5) && (I & 1)))
        --R;
    return static_cast<int>(R);
}

// The same, quickly: adding and taking away 1.5 * 2^(Digits - 1) rounds V to
// an integer in the current mode, which this program never changes from the
// default (nearest, ties to even), since the format's unit in the last place
// is 1 there; the magic number follows the format (2^63 for the x87 extended
// format, 2^112 where long double is 128 bits wide, as on 64-bit ARM). Where
// the arithmetic is narrower than the type (a 53-bit precision control, an
// emulator) the result is no integer within a half of V, and the exact way
// decides.
template <typename T, int Digits = std::numeric_limits<T>::digits> int RoundHalfEvenOf(T V)
{
    if (!(V == V)) return 0;
    if (V >= static_cast<T>(INT_MAX)) return INT_MAX;
    if (V <= static_cast<T>(INT_MIN)) return INT_MIN;
    constexpr T Magic = [] {
        T M = 1.5;
        for (int I = 0; I < Digits - 1; ++I)
            M *= 2;
        return M;
    }();
    const T Quick = (V + Magic) - Magic;
    const long long I = static_cast<long long>(Quick);
    if (static_cast<T>(I) == Quick && Quick - V <= static_cast<T>(0.5) &&
        V - Quick <= static_cast<T>(0.5))
        return static_cast<int>(I);
    return RoundHalfEvenExact(V);
}

// Round(2.5) = 2, Round(3.5) = 4, Round(-0.5) = 0. NaN gives 0 and values
// beyond the int range are clamped, so no caller can hit undefined behaviour.
inline int RoundHalfEven(long double V)
{
    return RoundHalfEvenOf(V);
}
