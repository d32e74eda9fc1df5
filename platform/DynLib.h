// Dynamic libraries of the program's own library folder. A library is always
// opened by its absolute path in LibraryFolder(), never through a search of
// the library path or the working folder, so a file dropped elsewhere cannot
// be loaded in its place.
#pragma once

#include <QString>

// An open library; nullptr when none.
using HMODULE = void *;

// Opens FileName (a bare file name such as "lgeng.so") from LibraryFolder().
// A name that is empty or contains a path separator is refused. Returns nullptr
// on failure and, when Error is given, the reason naming the file.
HMODULE LoadLibrary(const QString &FileName, QString *Error = nullptr);
// The address of the export Name, or nullptr when Module is null or lacks it.
void *GetProcAddress(HMODULE Module, const char *Name);
// Closes Module; a null Module is ignored.
void FreeLibrary(HMODULE Module);
