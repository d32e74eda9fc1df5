// vexlo-cli as a whole process: start-up, a Gaussian blur of a 256 x 256 BMP
// and the save (with its sync to disk), for the lean program and the full one.
// Wall-clock time per run; the parent only waits.
#include "platform/Bitmap.h"
#include "platform/ImageFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

void BM_CliGaussian(benchmark::State &State)
{
    const char *Program = State.range(0) ? VEXLO_CLI_FULL : VEXLO_CLI;
    State.SetLabel(State.range(0) ? "vexlo-cli-full" : "vexlo-cli");
    QTemporaryDir Dir;
    TBitmap Bmp(256, 256, pf24bit);
    for (int Y = 0; Y < 256; ++Y)
        for (int X = 0; X < 256; ++X)
            Bmp.SetPixel(X, Y, RGB(X, Y, (X * Y) & 0xFF));
    const QByteArray In = QFile::encodeName(Dir.filePath(QStringLiteral("in.bmp")));
    const QByteArray Out = QFile::encodeName(Dir.filePath(QStringLiteral("out.bmp")));
    WriteImageFile(Bmp, QString::fromLocal8Bit(In), TImageFileType::Bmp);
    char *Argv[] = {const_cast<char *>(Program),         const_cast<char *>("effect"),
                    const_cast<char *>("gaussian"),      const_cast<char *>(In.constData()),
                    const_cast<char *>(Out.constData()), nullptr};
    for (auto _ : State) {
        pid_t Pid = 0;
        int Status = 0;
        if (posix_spawn(&Pid, Program, nullptr, nullptr, Argv, environ) != 0 ||
            waitpid(Pid, &Status, 0) != Pid || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0) {
            State.SkipWithError("the program failed");
            break;
        }
    }
}
BENCHMARK(BM_CliGaussian)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
