// vexlo-cli's batch form as a whole process: 1,000 pictures of 256 x 256 at
// 24 bits through a Gaussian blur into one folder, each save synced to disk,
// against the same files done by one process each. Wall-clock time per run.
#include "platform/Bitmap.h"
#include "platform/ImageFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

constexpr int Files = 1000;

bool Run(const std::vector<QByteArray> &Args)
{
    std::vector<char *> Argv;
    for (const QByteArray &A : Args)
        Argv.push_back(const_cast<char *>(A.constData()));
    Argv.push_back(nullptr);
    pid_t Pid = 0;
    int Status = 0;
    return posix_spawn(&Pid, Argv[0], nullptr, nullptr, Argv.data(), environ) == 0 &&
           waitpid(Pid, &Status, 0) == Pid && WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

// The inputs in a folder of the working directory's disk (not /tmp, which may
// be memory), so that the sync of each save costs what it costs for a user.
struct TFixture
{
    TFixture() : Dir(QDir::current().filePath(QStringLiteral("bench-batch-XXXXXX")))
    {
        QDir().mkpath(Dir.filePath(QStringLiteral("out")));
        TBitmap Bmp(256, 256, pf24bit);
        for (int I = 0; I < Files; ++I) {
            for (int Y = 0; Y < 256; ++Y)
                for (int X = 0; X < 256; ++X)
                    Bmp.SetPixel(X, Y, RGB(X + I, Y, (X * Y + I) & 0xFF));
            const QString Name = Dir.filePath(QStringLiteral("in%1.bmp").arg(I, 4, 10, QChar('0')));
            WriteImageFile(Bmp, Name, TImageFileType::Bmp);
            Inputs.push_back(QFile::encodeName(Name));
        }
        Out = QFile::encodeName(Dir.filePath(QStringLiteral("out")));
    }
    QTemporaryDir Dir;
    std::vector<QByteArray> Inputs;
    QByteArray Out;
};

TFixture &Fixture()
{
    static TFixture F;
    return F;
}

void BM_CliBatchGaussian(benchmark::State &State)
{
    TFixture &F = Fixture();
    std::vector<QByteArray> Args = {VEXLO_CLI, "effect", "gaussian", "--out-dir", F.Out};
    Args.insert(Args.end(), F.Inputs.begin(), F.Inputs.end());
    for (auto _ : State)
        if (!Run(Args)) {
            State.SkipWithError("the program failed");
            break;
        }
    State.SetItemsProcessed(State.iterations() * Files);
}
BENCHMARK(BM_CliBatchGaussian)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CliProcessPerFileGaussian(benchmark::State &State)
{
    TFixture &F = Fixture();
    for (auto _ : State)
        for (int I = 0; I < Files; ++I)
            if (!Run({VEXLO_CLI, "effect", "gaussian", F.Inputs[size_t(I)],
                      F.Out + "/single.bmp"})) {
                State.SkipWithError("the program failed");
                return;
            }
    State.SetItemsProcessed(State.iterations() * Files);
}
BENCHMARK(BM_CliProcessPerFileGaussian)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
