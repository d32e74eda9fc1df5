// The program's own options, run as a user runs them from a terminal that
// has no display: they answer and end without opening a window.
#include "platform/Version.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct TRun
{
    int Code = -1;
    QString Out, Err;
};

TRun RunWithoutDisplay(const QStringList &Args)
{
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    for (const char *Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        Env.remove(Name);
    QProcess P;
    P.setProcessEnvironment(Env);
    P.start(VEXLO_PROGRAM, Args);
    TRun R;
    if (!P.waitForFinished(20000)) {
        P.kill();
        P.waitForFinished();
        return R;
    }
    R.Code = P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1;
    R.Out = QString::fromUtf8(P.readAllStandardOutput());
    R.Err = QString::fromUtf8(P.readAllStandardError());
    return R;
}

} // namespace

TEST(CommandLineTest, HelpAndVersionAnswerWithoutADisplay)
{
    for (const char *Option : {"--help", "-h"}) {
        const TRun R = RunWithoutDisplay({Option});
        EXPECT_EQ(R.Code, 0) << Option << ": " << R.Err.toStdString();
        EXPECT_TRUE(R.Out.startsWith("Usage: vexlo [FILE]...\n")) << R.Out.toStdString();
        EXPECT_TRUE(R.Out.contains("--version")) << R.Out.toStdString();
    }
    const TRun Version = RunWithoutDisplay({"--version"});
    EXPECT_EQ(Version.Code, 0);
    EXPECT_EQ(Version.Out, QStringLiteral("vexlo " VEXLO_VERSION "\n"));

    // Files after "--" are files, whatever their names; without a display the
    // program still says so and ends.
    const TRun NoDisplay = RunWithoutDisplay({"--", "--help"});
    EXPECT_EQ(NoDisplay.Code, 2);
    EXPECT_TRUE(NoDisplay.Out.isEmpty());
    EXPECT_TRUE(NoDisplay.Err.contains("no display")) << NoDisplay.Err.toStdString();
}
