#include "raster/VXKernels.h"

namespace VXKernels {

namespace {

TCpu Detect()
{
#if VX_X86
    // Static initialisers may run before the library's own detection.
    __builtin_cpu_init();
    const bool Avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
    return {Avx512, Avx512 && __builtin_cpu_supports("avx512vbmi"),
            bool(__builtin_cpu_supports("avx2"))};
#else
    return {false, false, false};
#endif
}

} // namespace

const TCpu Cpu = Detect();
int Level = 2;

} // namespace VXKernels
