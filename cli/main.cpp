// vexlo-cli: batch access to the engine. No window system is started (draw uses
// the offscreen platform for its fonts), so the tool runs on a machine without
// a display. Built twice: vexlo-cli-full does everything; vexlo-cli links no
// Qt Gui, so it starts quickly, and hands the rest over (cli/Handover.h).
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliImage.h"

#include <QCoreApplication>
#ifdef VEXLO_CLI_LEAN
#include "cli/Handover.h"
#else
#include <QGuiApplication>
#endif
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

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
    {"draw",
     "draw pencil|brush|line|curve|rectangle|roundrect|ellipse|polygon|text X1 Y1 X2 Y2 "
     "[--fore RRGGBB] [--fore-gradient RRGGBB] [--back RRGGBB] [--back-gradient RRGGBB] "
     "[--pen 1-5] [--style both|outline|fill] [--gradient -1..7] [--polygon 3-6] [--square] "
     "[--smooth] [--whole-image-gradient] [--alpha 0-255] [--text S] [--font FAMILY] "
     "[--font-height N] IN OUT",
     RunDraw},
    {"fill",
     "fill X Y [--color RRGGBB] [--gradient-color RRGGBB] [--gradient -1..7] "
     "[--alpha 0-255] IN OUT",
     RunFill},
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
#ifdef VEXLO_CLI_LEAN
    KeepCommandLine(argv);
#endif
    QStringList Args;
    for (int I = 1; I < argc; ++I)
        Args << QString::fromLocal8Bit(argv[I]);
    if (Args.isEmpty()) {
        PrintUsage(stderr, nullptr);
        return 2;
    }
    if (Args[0] == "--help" || Args[0] == "-h" || Args[0] == "help") {
        PrintUsage(stdout, nullptr);
        return 0;
    }
    const TCliCommand *Command = nullptr;
    // Options may also come before the subcommand: it is then the first
    // argument that names one, and everything else goes to its parser.
    for (int i = 0; i < Args.size() && !Command; ++i) {
        for (const TCliCommand &C : Commands)
            if (Args[i] == QLatin1String(C.Name)) Command = &C;
        if (Command)
            Args.move(i, 0);
        else if (!Args[i].startsWith("--"))
            break;
        else if (i + 1 < Args.size() && !Args[i].contains('='))
            ++i; // the option's value
    }
    // Drawing text needs fonts, and fonts need a GUI application; the
    // offscreen platform gives one without any display. It is handed only the
    // program's name, since a GUI application takes options such as --style
    // and --font out of the arguments for itself.
    std::unique_ptr<QCoreApplication> App;
    int AppArgc = 1;
#ifndef VEXLO_CLI_LEAN
    if (Command && std::strcmp(Command->Name, "draw") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Its start-up notes (a missing runtime folder, say) are no business of the user's.
        QtMessageHandler Previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        App = std::make_unique<QGuiApplication>(AppArgc, argv);
        qInstallMessageHandler(Previous);
    }
#endif
    if (!App) App = std::make_unique<QCoreApplication>(AppArgc, argv);
    qInstallMessageHandler(CliMessageHandler);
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
