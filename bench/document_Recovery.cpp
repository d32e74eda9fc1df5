// Recovery copies of ten 256 x 256 32-bit documents: taking the copy of the
// pixels (on the GUI thread) and writing all ten (off it), each write atomic
// and synced to disk, one after the other and all at once (WriteAll). The folder is made below the
// working directory, since /tmp may live in memory; start it from a folder on the disk users work
// on.
#include "document/VXRecovery.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Documents = 10;

std::vector<TBitmap> Pictures()
{
    std::vector<TBitmap> Out(Documents);
    for (int D = 0; D < Documents; ++D) {
        Out[size_t(D)].SetPixelFormat(pf32bit);
        Out[size_t(D)].SetSize(256, 256);
        for (int Y = 0; Y < 256; ++Y) {
            uint8_t *L = Out[size_t(D)].ScanLine(Y);
            for (int X = 0; X < 256 * 4; ++X)
                L[X] = uint8_t(X ^ (Y + D));
        }
    }
    return Out;
}

std::vector<TRecoveryCopy> Copies(const std::vector<TBitmap> &Pictures)
{
    std::vector<TRecoveryCopy> Out(Pictures.size());
    for (size_t D = 0; D < Pictures.size(); ++D) {
        Out[D].FileName = QStringLiteral("/home/user/icons/picture%1.png").arg(D);
        Out[D].FileType = QStringLiteral("png");
        Out[D].AssignPages({&Pictures[D]});
    }
    return Out;
}

void BM_CopyTenDocuments(benchmark::State &State)
{
    const std::vector<TBitmap> Source = Pictures();
    for (auto _ : State)
        benchmark::DoNotOptimize(Copies(Source).data());
}

void BM_WriteTenDocuments(benchmark::State &State)
{
    QTemporaryDir Dir(QDir::currentPath() + QStringLiteral("/bench-recovery-XXXXXX"));
    TRecoveryStore Store(Dir.filePath(QStringLiteral("recovery")));
    if (!Store.Open().isEmpty()) State.SkipWithError("cannot open the store");
    const std::vector<TRecoveryCopy> Work = Copies(Pictures());
    std::vector<int> Numbers;
    for (int D = 0; D < Documents; ++D)
        Numbers.push_back(Store.NewDocument());
    std::vector<std::pair<int, const TRecoveryCopy *>> Batch;
    for (int D = 0; D < Documents; ++D)
        Batch.push_back({Numbers[size_t(D)], &Work[size_t(D)]});
    const bool Together = State.range(0);
    for (auto _ : State) {
        if (Together) {
            for (const QString &Failure : Store.WriteAll(Batch))
                if (!Failure.isEmpty()) State.SkipWithError("a write failed");
        } else {
            for (const auto &[N, Copy] : Batch)
                if (!Store.Write(N, *Copy).isEmpty()) State.SkipWithError("a write failed");
        }
    }
    for (int N : Numbers)
        Store.Remove(N);
}

BENCHMARK(BM_CopyTenDocuments)->Unit(benchmark::kMillisecond);
// 0: one after the other; 1: WriteAll, side by side.
BENCHMARK(BM_WriteTenDocuments)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
