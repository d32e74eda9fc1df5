#pragma once
// Which hand-written vector kernels of this layer run: those the processor has
// instructions for, unless the tests have switched the level down to hold the
// baseline kernels against the wide ones on a machine that has them all. Not
// for other layers.

#if defined(__x86_64__) || defined(__i386__)
// Only x86 has these kernels; elsewhere the plain C++ paths run and VX_X86 is 0.
#define VX_X86 1

// GCC 12 reports the "undefined" pass-through operand inside some AVX-512
// intrinsics as possibly uninitialized when they are inlined (a known false
// report of its headers); it concerns the header's lines only. Clang (the
// fuzzing build) knows no such warning group.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

// Kernels written with AVX-512 intrinsics, and those that also shuffle bytes
// across a whole register (VBMI) or use AVX2 only. (The GNU spelling, which
// lambdas take too.)
#define VX_AVX512 __attribute__((target("avx512f,avx512bw,avx512dq,avx512vl")))
#define VX_VBMI __attribute__((target("avx512f,avx512bw,avx512dq,avx512vl,avx512vbmi")))
#define VX_AVX2 __attribute__((target("avx2")))
#else
#define VX_X86 0
#endif

namespace VXKernels {

struct TCpu
{
    bool Avx512, Vbmi, Avx2;
};
extern const TCpu Cpu;
// 2: every kernel the processor has (the default), 1: AVX2 ones only, 0: the
// baseline's (SSE2 on x86-64), -1: plain C++ only, as on other processors.
extern int Level;

// AVX-512 F, BW, DQ and VL.
inline bool Wide()
{
    return Level >= 2 && Cpu.Avx512;
}
// Wide and VBMI.
inline bool ByteShuffles()
{
    return Wide() && Cpu.Vbmi;
}
inline bool Avx2()
{
    return Level >= 1 && Cpu.Avx2;
}

} // namespace VXKernels
