#include "cli/Handover.h"

#include "cli/CliCommands.h"
#include "platform/Folders.h"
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
    // The library folder is found from this program's own file (from the
    // kernel), never from a search of PATH: the full program must be the one
    // installed with it. It is no program people run, so it is not in bin/.
    const QString Folder = LibraryFolder();
    if (Folder.isEmpty()) {
        std::fprintf(stderr,
                     "vexlo-cli: cannot run the full program \"%s\": this program's folder "
                     "is unknown\n",
                     VEXLO_CLI_FULL);
        std::exit(1);
    }
    const QByteArray Full = QFile::encodeName(Folder + QStringLiteral("/" VEXLO_CLI_FULL));
    std::fflush(nullptr);
    execv(Full.constData(), KeptArgv);
    std::fprintf(stderr, "vexlo-cli: cannot run the full program \"%s\": %s\n", Full.constData(),
                 std::strerror(errno));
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
