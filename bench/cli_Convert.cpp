// BMP to PNG of a noisy 256 x 256 picture as a whole process, side by side in
// one run: vexlo-cli convert, and ImageMagick's convert at the same zlib level
// and filter choice (-quality 65: level 6, adaptive filters, as vexlo-cli
// writes). Wall-clock time per run; the parent only waits. ImageMagick is a
// test and bench package only (scripts/install-deps.sh).
#include "platform/Bitmap.h"
#include "platform/ImageFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <random>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

const char ImageMagick[] = "/usr/bin/convert";

void BM_BmpToPng(benchmark::State &State)
{
    const bool Ours = State.range(0) == 0;
    State.SetLabel(Ours ? "vexlo-cli" : "ImageMagick -quality 65");
    QTemporaryDir Dir;
    TBitmap Bmp(256, 256, pf24bit);
    std::mt19937 Random(5);
    for (int Y = 0; Y < 256; ++Y)
        for (int X = 0; X < 256; ++X)
            Bmp.SetPixel(X, Y, TColor(Random() & 0xFFFFFF));
    const QByteArray In = QFile::encodeName(Dir.filePath(QStringLiteral("in.bmp")));
    const QByteArray Out = QFile::encodeName(Dir.filePath(QStringLiteral("out.png")));
    WriteImageFile(Bmp, QString::fromLocal8Bit(In), TImageFileType::Bmp);
    std::vector<char *> Argv;
    auto Arg = [&](const char *A) { Argv.push_back(const_cast<char *>(A)); };
    const char *Program = Ours ? VEXLO_CLI : ImageMagick;
    Arg(Program);
    if (Ours) Arg("convert");
    Arg(In.constData());
    if (!Ours) {
        Arg("-quality");
        Arg("65");
    }
    Arg(Out.constData());
    Argv.push_back(nullptr);
    for (auto _ : State) {
        pid_t Pid = 0;
        int Status = 0;
        if (posix_spawn(&Pid, Program, nullptr, nullptr, Argv.data(), environ) != 0 ||
            waitpid(Pid, &Status, 0) != Pid || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0) {
            State.SkipWithError(Ours ? "vexlo-cli failed"
                                     : "ImageMagick's convert failed or is not installed");
            break;
        }
    }
    State.counters["PngKiB"] = double(QFile(QString::fromLocal8Bit(Out)).size()) / 1024;
}
BENCHMARK(BM_BmpToPng)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
