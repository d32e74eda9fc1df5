// The help texts of vexlo-cli: the list of subcommands and each one's page.
#include "cli/CliHelp.h"

#include "platform/Version.h"

#include <cstdio>

namespace {

// The options every subcommand that edits whole pictures takes for a batch.
const char *const BatchHelp =
    "Many files in one run: with --out-dir DIR, every IN is processed into DIR\n"
    "under its own file name; --format png|bmp|gif|jpg|ico changes the extension\n"
    "(ico: an icon of one entry).\n"
    "A file that fails is reported on one line and the others are still done;\n"
    "the exit code is then 1. An output that would overwrite an input, or two\n"
    "inputs with the same file name, are refused before any work. A missing\n"
    "DIR is made.\n";

// Shown by PrintCommandHelp for subcommands whose usage has "IN OUT" or the batch form.
const char *const FileHelp =
    "IN and OUT are .bmp, .gif, .jpg, .jpeg, .png, .ico or .cur files (any letter\n"
    "case); the extension of OUT picks its format. OUT is replaced only when all\n"
    "of it was written. Pictures are edited as the editor does (convert takes any\n"
    "size): 4 ... 256 pixels a side, indexed pictures as 24 bits, 32-bit pictures\n"
    "kept at 32 bits with their transparency, which every command keeps (JPEG\n"
    "puts it over white). An icon or cursor gives its largest picture.\n";

} // namespace

// A linear, case-sensitive scan of the table; the first entry with the name wins.
const TCliCommand *FindCommand(const QString &Name)
{
    for (const TCliCommand &C : CliCommands())
        if (Name == QLatin1String(C.Name)) return &C;
    return nullptr;
}

// With Only null, the forms of every subcommand are printed. Each Usage is split at "\n": its
// first form gets "usage:" and the rest get six spaces, the width of "usage:", so that the forms
// line up.
void PrintUsage(FILE *Out, const TCliCommand *Only)
{
    for (const TCliCommand &C : CliCommands()) {
        if (Only && &C != Only) continue;
        const QStringList Forms = QString::fromLatin1(C.Usage).split('\n');
        for (int I = 0; I < Forms.size(); ++I)
            std::fprintf(Out, "%s vexlo-cli %s\n", I == 0 ? "usage:" : "      ",
                         Forms[I].toLatin1().constData());
    }
}

void PrintOverview()
{
    std::printf("vexlo-cli %s: batch access to the Vexlo icon editor's engine.\n\n"
                "usage: vexlo-cli COMMAND [ARGUMENTS] [OPTIONS]\n\n"
                "Commands:\n",
                VEXLO_VERSION);
    // Names are padded to 14 columns; a longer name pushes its summary to the right.
    for (const TCliCommand &C : CliCommands())
        std::printf("  %-14s %s\n", C.Name, C.Summary);
    std::printf("\n"
                "vexlo-cli COMMAND --help (or vexlo-cli help COMMAND) describes one command.\n"
                "vexlo-cli --version prints the version.\n"
                "Exit codes: 0 done, 1 a file could not be read or written, 2 a usage error.\n");
}

void PrintCommandHelp(const TCliCommand &Command)
{
    PrintUsage(stdout, &Command);
    std::printf("\n%s\n\n%s", Command.Summary, Command.Help);
    // Only the effect subcommand gets the list of effects appended.
    if (QLatin1String(Command.Name) == QLatin1String("effect"))
        std::printf("\nEffects (NAME and ARGS):\n%s", EffectList().toLocal8Bit().constData());
    // The batch form, not the icon command's own --out-dir.
    const bool EditsFiles = QByteArray(Command.Usage).contains("--out-dir DIR [--format");
    // A usage that holds "IN OUT" but not the batch form gets the file rules without the batch
    // text.
    if (EditsFiles || QByteArray(Command.Usage).contains("IN OUT")) std::printf("\n%s", FileHelp);
    if (EditsFiles) std::printf("\n%s", BatchHelp);
}

void PrintVersion()
{
    std::printf("vexlo-cli %s\n", VEXLO_VERSION);
}
