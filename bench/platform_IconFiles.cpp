// Reading and writing an icon of six sizes (16, 24, 32, 48, 64 and 256, the
// last as PNG) with alpha, from and to a file. Saves include the sync to disk
// that makes a save safe.
#include "platform/IcoCodec.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Six pages of smooth colours with soft edges, as icons have.
TIconFile SixSizes()
{
    TIconFile Icon;
    for (int Side : {16, 24, 32, 48, 64, 256}) {
        TIconPage Page;
        Page.Bitmap.SetPixelFormat(pf32bit);
        Page.Bitmap.SetSize(Side, Side);
        for (int Y = 0; Y < Side; ++Y) {
            uint8_t *L = Page.Bitmap.ScanLine(Y);
            for (int X = 0; X < Side; ++X, L += 4) {
                const int Edge = std::min({X, Y, Side - 1 - X, Side - 1 - Y});
                L[0] = uint8_t(X * 255 / Side);
                L[1] = uint8_t(Y * 255 / Side);
                L[2] = uint8_t((X + Y) * 127 / Side);
                L[3] = uint8_t(std::min(255, Edge * 64));
            }
        }
        Icon.Pages.push_back(std::move(Page));
    }
    return Icon;
}

void BM_ReadSixSizes(benchmark::State &State)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath(QStringLiteral("app.ico"));
    WriteIconFile(SixSizes(), Name);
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
    const TIconFile Icon = SixSizes();
    for (auto _ : State)
        WriteIconFile(Icon, Name);
}

BENCHMARK(BM_ReadSixSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSixSizes)->Unit(benchmark::kMillisecond);

} // namespace

// Every format is read and written by the program's own codecs: no Qt
// application is needed.
BENCHMARK_MAIN();
