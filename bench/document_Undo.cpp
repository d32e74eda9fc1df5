// The cost of one undo step on a 256 x 256 32-bit image: time and the bytes
// the snapshot allocates (counted by replacing the global allocator).
#include "document/VXClasses.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> Allocated{0};
}

void *operator new(size_t Size)
{
    Allocated += Size;
    if (void *P = std::malloc(Size ? Size : 1)) return P;
    throw std::bad_alloc();
}

void operator delete(void *P) noexcept
{
    std::free(P);
}

void operator delete(void *P, size_t) noexcept
{
    std::free(P);
}

namespace {

void BM_AddUndo(benchmark::State &State)
{
    TImageData Img(256, 256, pf32bit);
    size_t Bytes = 0, Steps = 0;
    for (auto _ : State) {
        size_t Before = Allocated;
        Img.AddUndo();
        Bytes += Allocated - Before;
        ++Steps;
        if (Img.UndoList.size() >= 64) { // keep the history from growing without bound
            State.PauseTiming();
            Img.UndoItem = 0;
            Img.DelRedo();
            State.ResumeTiming();
        }
    }
    State.counters["bytes_per_step"] = double(Bytes) / double(Steps);
}

BENCHMARK(BM_AddUndo)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
