// vexlo-cli reads and writes every format and runs every command but draw and
// fill without Qt Gui, which keeps its start-up short. Those two draw with Qt
// Gui: it hands them over to vexlo-cli-full, installed in the program's library
// folder (lib/vexlo beside bin/, as the language libraries), with the same
// command line, so that only they pay for loading it. The full program runs
// the command from the start, so output, messages and exit codes are the same
// whichever program does the work; nothing has been printed or written before.
#pragma once

// Keeps the command line for a handover; main calls it first.
void KeepCommandLine(char **Argv);

// Replaces this process with the full program. When that cannot be run, says
// so naming it and exits 1.
[[noreturn]] void HandOverToFullProgram();
