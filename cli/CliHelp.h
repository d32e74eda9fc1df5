// Help and usage texts of vexlo-cli, drawn from the table of subcommands.
#pragma once

#include "cli/CliCommands.h"

#include <cstdio>
#include <span>

// The table of subcommands (main.cpp).
std::span<const TCliCommand> CliCommands();
// The subcommand called Name, or null.
const TCliCommand *FindCommand(const QString &Name);

// "usage: vexlo-cli ..." lines of one subcommand, or of all of them.
void PrintUsage(FILE *Out, const TCliCommand *Only);
// vexlo-cli --help: the subcommands with one line each.
void PrintOverview();
// vexlo-cli COMMAND --help: its arguments, options, ranges, defaults, an example.
void PrintCommandHelp(const TCliCommand &Command);
// vexlo-cli --version.
void PrintVersion();
