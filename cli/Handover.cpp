#include "cli/Handover.h"

#include "cli/CliCommands.h"
#include "platform/Types.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

char **KeptArgv = nullptr;

} // namespace

void KeepCommandLine(char **Argv)
{
    KeptArgv = Argv;
}

void HandOverToFullProgram()
{
    // This program's own folder from the kernel, never from a search of PATH:
    // the full program must be the one installed with it.
    const QString Self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString Full = (Self.isEmpty() ? QStringLiteral(".") : QFileInfo(Self).absolutePath()) +
                         QStringLiteral("/" VEXLO_CLI_FULL);
    int Error = ENOENT;
    if (!Self.isEmpty() && KeptArgv) {
        std::fflush(nullptr);
        execv(QFile::encodeName(Full).constData(), KeptArgv);
        Error = errno;
    }
    std::fprintf(stderr, "vexlo-cli: cannot run the full program \"%s\": %s\n",
                 QFile::encodeName(Full).constData(), std::strerror(Error));
    std::exit(1);
}

// Drawing needs the canvas and fonts, and the palette needs a GUI application:
// all of them Qt Gui, which only the full program loads.
int RunDraw(const QStringList &)
{
    HandOverToFullProgram();
}

int RunFill(const QStringList &)
{
    HandOverToFullProgram();
}

TColor SystemColorToRGB(int)
{
    HandOverToFullProgram();
}
