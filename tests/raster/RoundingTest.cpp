// The rounding helper in every floating-point format: the x87 extended one of
// this machine, double, and the 128-bit format long double has on 64-bit ARM
// (__float128 on x86), where a magic number made for the x87 format rounds
// nothing and 2.7 became 2.
#include "raster/VXMath.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// The 128-bit binary format: GCC's __float128 on x86, long double elsewhere
// (64-bit ARM).
#if defined(__x86_64__) || defined(__i386__)
using TQuad = __float128;
#else
using TQuad = long double;
#endif

struct TCase
{
    long double V;
    int Want;
};
const TCase Cases[] = {
    {2.7L, 3},           {2.5L, 2},
    {3.5L, 4},           {-0.5L, 0},
    {-2.5L, -2},         {-2.7L, -3},
    {0.49L, 0},          {-1.5L, -2},
    {1e10L, INT_MAX},    {-1e10L, INT_MIN},
    {123456.5L, 123456}, {123457.5L, 123458},
    {0.0L, 0},           {2147483646.5L, 2147483646},
};

template <typename T, int Digits> void CheckFormat(const char *Name)
{
    SCOPED_TRACE(Name);
    for (const TCase &C : Cases) {
        const T V = static_cast<T>(C.V);
        EXPECT_EQ((RoundHalfEvenOf<T, Digits>(V)), C.Want) << double(C.V);
        EXPECT_EQ(RoundHalfEvenExact(V), C.Want) << double(C.V);
    }
    const T NaN = static_cast<T>(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ((RoundHalfEvenOf<T, Digits>(NaN)), 0);
    EXPECT_EQ(RoundHalfEvenExact(NaN), 0);
}

TEST(RoundingTest, EveryFormatRoundsHalfToEven)
{
    CheckFormat<long double, std::numeric_limits<long double>::digits>("long double");
    CheckFormat<double, 53>("double");
    CheckFormat<TQuad, 113>("128 bits");
}

// The quick way and the exact way agree on values near halves and elsewhere.
TEST(RoundingTest, QuickAndExactAgree)
{
    std::mt19937_64 Rng(3);
    std::uniform_real_distribution<double> Any(-70000, 70000);
    for (int I = 0; I < 100000; ++I) {
        const long double V = I % 2 ? Any(Rng) : std::floor(Any(Rng)) + 0.5L;
        ASSERT_EQ(RoundHalfEven(V), RoundHalfEvenExact(V)) << double(V);
        ASSERT_EQ(RoundHalfEven(V), static_cast<int>(std::rintl(V))) << double(V);
        ASSERT_EQ((RoundHalfEvenOf<TQuad, 113>(V)), RoundHalfEvenExact(V)) << double(V);
    }
}

} // namespace
