/*
 * Detects once, at load, the processor's instruction level and VBMI support, and holds Level, the
 * cap that tests may lower.
 */
#include "raster/VXKernels.h"

namespace VXKernels {

namespace {

int Detect()
{
#if VX_X86
    // Static initialisers may run before the library's own detection.
    __builtin_cpu_init();
    const bool Avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
                      __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    const bool Avx512 = Avx2 && __builtin_cpu_supports("avx512f") &&
                        __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
                        __builtin_cpu_supports("avx512vl");
    // Level 2 also implies every AVX2 feature, since Avx512 requires Avx2.
    return Avx512 ? 2 : Avx2 ? 1 : 0;
#else
    return 0;
#endif
}

} // namespace

const int Best = Detect();
#if VX_X86
// This line must stay below Best: initialisers in one file run in order, so Best is already set
// here.
const bool Vbmi = Best >= 2 && __builtin_cpu_supports("avx512vbmi");
#else
const bool Vbmi = false;
#endif
int Level = 2;

} // namespace VXKernels
