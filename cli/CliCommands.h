// The subcommands of vexlo-cli. Each takes the arguments after its name and
// returns the exit code; it throws TUsageError or TCliFailure (CliArgs.h) on errors.
// Adding a subcommand: declare its Run function here and add one line to the
// table in main.cpp.
#pragma once

#include <QStringList>

struct TCliCommand
{
    const char *Name;
    const char *Usage; // the arguments after "vexlo-cli"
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

// DrawCommands.cpp
int RunDraw(const QStringList &Args);
int RunFill(const QStringList &Args);
