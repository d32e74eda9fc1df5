// vexlo-cli: batch access to the engine. No window system is started, so the
// tool runs on a machine without a display and starts quickly.
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>

namespace {

const TCliCommand Commands[] = {
    {"info", "info IN", RunInfo},
    {"convert", "convert IN OUT", RunConvert},
    {"effect", "effect NAME [ARGS] [--seed N] IN OUT", RunEffect},
    {"custom-filter", "custom-filter FILTER.vxf IN OUT", RunCustomFilter},
    {"transform", "transform OP IN OUT", RunTransform},
    {"rotate", "rotate ANGLE [--smooth] IN OUT", RunRotate},
    {"resize", "resize W H ANCHOR RRGGBB IN OUT", RunResize},
    {"depth", "depth 24|32 IN OUT", RunDepth},
};

void PrintError(const QString &Text)
{
    std::fprintf(stderr, "vexlo-cli: %s\n", Text.toLocal8Bit().constData());
}

void PrintUsage(FILE *Out, const TCliCommand *Only)
{
    for (const TCliCommand &C : Commands)
        if (!Only || &C == Only) std::fprintf(Out, "usage: vexlo-cli %s\n", C.Usage);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication App(argc, argv);
    QStringList Args = QCoreApplication::arguments().mid(1);
    if (Args.isEmpty()) {
        PrintUsage(stderr, nullptr);
        return 2;
    }
    if (Args[0] == "--help" || Args[0] == "-h" || Args[0] == "help") {
        PrintUsage(stdout, nullptr);
        return 0;
    }
    const TCliCommand *Command = nullptr;
    for (const TCliCommand &C : Commands)
        if (Args[0] == QLatin1String(C.Name)) Command = &C;
    if (!Command) {
        PrintError(QStringLiteral("unknown command \"%1\"").arg(Args[0]));
        PrintUsage(stderr, nullptr);
        return 2;
    }
    try {
        return Command->Run(Args.mid(1));
    } catch (const TUsageError &E) {
        PrintError(QString::fromStdString(E.what()));
        PrintUsage(stderr, Command);
        return 2;
    } catch (const std::bad_alloc &) {
        PrintError(QStringLiteral("out of memory"));
        return 1;
    } catch (const std::exception &E) {
        // TCliFailure and the image files' errors name the file and the reason.
        PrintError(QString::fromStdString(E.what()));
        return 1;
    }
}
