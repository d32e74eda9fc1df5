// The small vexlo-cli serves BMP files and every command but draw and fill
// without Qt Gui, which keeps its start-up short. Anything else it hands over
// to vexlo-cli-full, installed beside it, with the same command line: the full
// program then runs the command from the start, so output, messages and exit
// codes are the same whichever program does the work. The handover happens
// before anything is printed or written.
#pragma once

// Keeps the command line for a handover; main calls it first.
void KeepCommandLine(char **Argv);

// Replaces this process with the full program. When that cannot be run, says
// so naming it and exits 1.
[[noreturn]] void HandOverToFullProgram();
