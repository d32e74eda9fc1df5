#pragma once
// The layer's pixel kernels are plain C++ loops written once and built for
// several instruction sets: VXKernels::Run(Fn) runs Fn with everything it calls
// inlined into a copy compiled for the level the processor has (detected when
// the program loads), unless the tests or the benchmarks have held the level
// lower to compare the builds on one machine. Not for other layers.

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
// Only x86 has builds beyond the baseline; elsewhere VX_X86 is 0 and the
// baseline (NEON on arm64) is the only build.
#define VX_X86 1
// Instruction-set names only, no "arch=": GCC inlines a function into one built
// for a superset of its instructions, but not across a change of processor model.
#define VX_TARGET_AVX2 "avx2,fma,bmi,bmi2"
#define VX_TARGET_AVX512 VX_TARGET_AVX2 ",avx512f,avx512bw,avx512dq,avx512vl"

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
#else
#define VX_X86 0
#endif

// Before a loop whose stores never overlap what it reads: the restrict of a
// row function's pointers no longer holds once it is inlined into a level's
// build, and the loop would otherwise not vectorize, or only behind checks.
#if defined(__clang__)
#define VX_INDEPENDENT _Pragma("clang loop vectorize(assume_safety)")
#elif defined(__GNUC__)
#define VX_INDEPENDENT _Pragma("GCC ivdep")
#else
#define VX_INDEPENDENT
#endif

// A function left scalar, for loops that vectorized run slower (byte table
// lookups, which the vectorizer makes of element-wise loads): not inlined into
// a level's build, and not vectorized (GCC: the function's optimization;
// Clang: VX_SCALAR_LOOP before the loop).
#if defined(__clang__)
#define VX_SCALAR [[gnu::noinline]]
#define VX_SCALAR_LOOP _Pragma("clang loop vectorize(disable)")
#elif defined(__GNUC__)
#define VX_SCALAR [[gnu::noinline, gnu::optimize("no-tree-vectorize")]]
#define VX_SCALAR_LOOP
#else
#define VX_SCALAR
#define VX_SCALAR_LOOP
#endif

namespace VXKernels {

// 2: AVX-512 (F, BW, DQ, VL), 1: AVX2 (with FMA, BMI1 and 2), 0: the baseline.
// What the processor has, found once when the program loads.
extern const int Best;
// Whether the processor also shuffles bytes across a whole AVX-512 register
// (VBMI), which the table lookups' AVX-512 kernel needs.
extern const bool Vbmi;
// The highest level the kernels may use: 2 unless the tests or the
// benchmarks hold it lower.
extern int Level;

inline int Chosen()
{
    return std::min(Level, Best);
}

#if VX_X86
// Hand-written AVX-512 kernels, kept where no plain loop comes near them
// (transposes, shuffles of 24-bit pixels and table lookups in registers, which
// the compiler does not make of plain code).
#define VX_AVX512 __attribute__((target(VX_TARGET_AVX512)))
#define VX_VBMI __attribute__((target(VX_TARGET_AVX512 ",avx512vbmi")))
inline bool Wide()
{
    return Chosen() >= 2;
}
inline bool ByteShuffles()
{
    return Wide() && Vbmi;
}
#endif

#if VX_X86
// One copy of Fn per level, everything it calls (that is defined in the same
// file) inlined and vectorized for that level's instructions.
template <class TFn>
[[gnu::flatten, gnu::target(VX_TARGET_AVX512)]] inline decltype(auto) RunAvx512(const TFn &Fn)
{
    return Fn();
}
// The same with 256-bit vectors (and AVX-512's other instructions), for loops
// over 24-bit pixels: their 64-byte shuffles cost more than the width gains.
// (Clang takes no vector width in a target attribute: it builds these as the
// wide ones; only the speed differs.)
#if defined(__clang__)
#define VX_TARGET_AVX512_NARROW VX_TARGET_AVX512
#else
#define VX_TARGET_AVX512_NARROW VX_TARGET_AVX512 ",prefer-vector-width=256"
#endif
template <class TFn>
[[gnu::flatten, gnu::target(VX_TARGET_AVX512_NARROW)]] inline decltype(auto)
RunAvx512Narrow(const TFn &Fn)
{
    return Fn();
}
template <class TFn>
[[gnu::flatten, gnu::target(VX_TARGET_AVX2)]] inline decltype(auto) RunAvx2(const TFn &Fn)
{
    return Fn();
}
#endif

// How a kernel's AVX-512 build uses its vectors: whole (Wide512) or in 256-bit
// halves (Narrow256, see RunAvx512Narrow).
enum TWidth
{
    Wide512,
    Narrow256
};

// Fn() in the build of the chosen level.
template <TWidth Width = Wide512, class TFn> decltype(auto) Run(const TFn &Fn)
{
#if VX_X86
    switch (Chosen()) {
    case 2:
        if constexpr (Width == Narrow256) return RunAvx512Narrow(Fn);
        return RunAvx512(Fn);
    case 1:
        return RunAvx2(Fn);
    default:
        break;
    }
#endif
    // The baseline needs no copy: the functions Fn calls are built for it.
    return Fn();
}

} // namespace VXKernels
