// Special folders of the user and the program.
#pragma once

#include <QString>

// CSIDL numbers of the special folders the program asks for.
constexpr int CSIDL_APPDATA = 26;
constexpr int CSIDL_COMMON_APPDATA = 35;

// The folder of a CSIDL number without a trailing separator, or an empty text
// for a number this platform cannot name. The application-data folders become
// the user's data folder ($XDG_DATA_HOME, default ~/.local/share).
QString SpecialFolderPath(int Csidl);
// The folder of the running executable, without a trailing separator.
QString ProgramFolder();
// The folder of the program's own libraries (the languages): lib/vexlo beside
// the program's bin/ folder, found from ProgramFolder() so that a moved tree
// still finds them. No trailing separator.
QString LibraryFolder();
