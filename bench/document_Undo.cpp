// The undo history of a 256 x 256 32-bit image: the cost of recording a step
// (time and the bytes it allocates), the memory of a long session of
// pencil-sized edits, and the time of an undo and a redo step within it.
// Allocations are counted by replacing the global allocator.
#include "document/VXClasses.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <random>

namespace {
std::atomic<size_t> Allocated{0}; // bytes asked for, ever
std::atomic<size_t> Live{0};      // bytes held now
} // namespace

void *operator new(size_t Size)
{
    Allocated += Size;
    if (void *P = std::malloc(Size ? Size : 1)) {
        Live += malloc_usable_size(P);
        return P;
    }
    throw std::bad_alloc();
}

void operator delete(void *P) noexcept
{
    if (P) Live -= malloc_usable_size(P);
    std::free(P);
}

void operator delete(void *P, size_t) noexcept
{
    operator delete(P);
}

namespace {

void BM_AddUndo(benchmark::State &State)
{
    TImageData Img(256, 256, pf32bit);
    size_t Bytes = 0, Steps = 0;
    for (auto _ : State) {
        Img.OrgBmp->SetPixel(int(Steps % 256), 100, RGB(int(Steps & 0xFF), 0, 0));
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

// A pencil stroke: a few pixels in a small area, as one edit records them.
void Pencil(TBitmap &B, std::mt19937 &Rng)
{
    const int X = int(Rng() % 250), Y = int(Rng() % 250);
    const TColor C = RGB(int(Rng() % 256), int(Rng() % 256), int(Rng() % 256));
    for (int I = 0; I < 5; ++I)
        B.SetPixel(X + I, Y + I / 2, C);
}

// 10,000 edits, then an undo and a redo step in the middle of the history
// per iteration. The history's memory is reported as counters.
void BM_PencilSessionUndoRedo(benchmark::State &State)
{
    const size_t LiveBefore = Live;
    TImageData Img(256, 256, pf32bit);
    std::mt19937 Rng(1);
    for (int Step = 0; Step < 10000; ++Step) {
        Img.AddUndo();
        Pencil(*Img.OrgBmp, Rng);
    }
    const double MiB = 1024.0 * 1024.0;
    State.counters["history_MiB"] = double(Img.UndoList.Bytes()) / MiB;
    State.counters["document_live_MiB"] = double(Live - LiveBefore) / MiB;
    State.counters["steps_kept"] = double(Img.UndoList.size());
    while (Img.UndoItem > 5000)
        Img.Undo();
    for (auto _ : State) {
        Img.Undo();
        Img.Redo();
    }
    State.SetItemsProcessed(State.iterations() * 2); // steps
}
BENCHMARK(BM_PencilSessionUndoRedo)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
