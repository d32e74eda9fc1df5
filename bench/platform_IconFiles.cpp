// Reading and writing an icon of six sizes (16, 24, 32, 48, 64 and 256, the
// last as PNG) with alpha, from and to a file. Saves include the sync to disk
// that makes a save safe.
#include "bench/SixSizeIcon.h"
#include "platform/IcoCodec.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_ReadSixSizes(benchmark::State &State)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath(QStringLiteral("app.ico"));
    WriteIconFile(SixSizeIcon(), Name);
    for (auto _ : State) {
        TIconFile Icon;
        ReadIconFile(Icon, Name);
        benchmark::DoNotOptimize(Icon.Pages.data());
    }
}

void BM_WriteSixSizes(benchmark::State &State)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath(QStringLiteral("app.ico"));
    const TIconFile Icon = SixSizeIcon();
    for (auto _ : State)
        WriteIconFile(Icon, Name);
}

BENCHMARK(BM_ReadSixSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSixSizes)->Unit(benchmark::kMillisecond);

} // namespace

// Every format is read and written by the program's own codecs: no Qt
// application is needed.
BENCHMARK_MAIN();
