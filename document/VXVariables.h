// Program-wide editor settings: defaults for new documents, the recent-files
// list, the data folder and six pairs of link values carried from start to exit.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The registry key, below the current user's root, that holds the settings.
extern const QString RegistryKey;

extern bool PixelGrid;          // grid flag given to each new document
extern int PixelSize;           // cell size given to each new document, 1..50
extern int AutosaveSeconds;     // recovery copies this long after a change, 0..3600; 0 is off
extern QStringList HistoryList; // recently used files, full paths, oldest first
extern QString DataFolder;      // the user's data folder + "/Kelmbridge/Vexlo"
// Stored as "HasLinked0".."HasLinked5" and "LinkNames0".."LinkNames5"; nothing
// in the program reads or changes them.
extern std::array<uint8_t, 6> HasLinked;
extern std::array<QString, 6> LinkNames;

constexpr int HistoryMax = 10;

// The data folder: the common application-data folder followed by
// Kelmbridge/Vexlo (not created here).
QString DefaultDataFolder();
// Creates DataFolder (DefaultDataFolder() while it is empty) with its parents
// when missing, as the main window does at start-up. Returns an empty text, or
// a message naming the folder and the reason.
QString CreateDataFolder();

// Before the main window exists: the recent files from "history.txt" in the
// data folder, then "PixelGrid", "PixelSize" (clamped to 1..50),
// "AutosaveSeconds" (clamped to 0..3600) and the link
// values from the registry. Missing values give the defaults.
void LoadVariables();
// After the main window is gone: the link values, "PixelGrid", "PixelSize" and "AutosaveSeconds"
// to the registry, then HistoryList to "history.txt", replacing it (the data
// folder is created when missing). Returns an empty text, or one line per file
// that could not be written, naming the file and the reason; a history file
// that could not be written is kept as it was.
QString SaveVariables();

// One full path per line, UTF-8. A missing or unreadable file gives an empty
// list; empty lines, lines longer than a path can be and lines that are not
// text are dropped; only the newest HistoryMax entries are kept.
QStringList LoadHistoryFile(const QString &FileName);
// Writes the list, creating the file's folder when missing and replacing the
// file only when all of it was written. Returns an empty text, or a message
// naming the file and the reason.
QString SaveHistoryFile(const QString &FileName, const QStringList &List);
