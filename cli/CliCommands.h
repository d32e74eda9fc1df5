// The subcommands of vexlo-cli. Each takes the arguments after its name and
// returns the exit code; it throws TUsageError or TCliFailure (CliArgs.h) on errors.
// Adding a subcommand: declare its Run function here and add one entry, with
// its help, to the table in main.cpp.
#pragma once

#include <QString>
#include <QStringList>

struct TCliCommand
{
    const char *Name;
    const char *Usage;   // the arguments after "vexlo-cli"; one line per form
    const char *Summary; // one line for the list of subcommands
    const char *Help;    // arguments, options, ranges, defaults and an example
    int (*Run)(const QStringList &Args);
};

// EffectCommands.cpp
int RunInfo(const QStringList &Args);
int RunConvert(const QStringList &Args);
int RunEffect(const QStringList &Args);
int RunCustomFilter(const QStringList &Args);
int RunTransform(const QStringList &Args);
int RunRotate(const QStringList &Args);
int RunResize(const QStringList &Args);
int RunDepth(const QStringList &Args);
// Every effect with its parameters and their ranges, one line each.
QString EffectList();

// IconCommands.cpp
int RunIcon(const QStringList &Args);

// DrawCommands.cpp
int RunDraw(const QStringList &Args);
int RunFill(const QStringList &Args);
