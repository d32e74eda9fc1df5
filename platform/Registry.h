// The registry of the current user and of the local machine, kept in settings
// files: the current user's in $XDG_CONFIG_HOME/Kelmbridge/Vexlo.conf (default
// ~/.config), the local machine's in the first folder of $XDG_CONFIG_DIRS
// (default /etc/xdg), read only. The environment is read at each call.
//
// Key paths are Windows paths relative to the root ("Software\Kelmbridge\Vexlo\1.0");
// empty segments are ignored, so "\Options" names "Options". Key and value
// names compare without regard to case, as in the registry, and keep the
// spelling they were first written with. Each call opens the file and closes
// it again; nothing is cached. A value holds one of three types and reads as
// missing through a query for another type.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

enum HKEY : uint8_t
{
    HKEY_CURRENT_USER,
    HKEY_LOCAL_MACHINE
};

// The settings file that holds Root's keys.
QString RegFileName(HKEY Root);

// True when Key exists: it was created, or a value was written in it or below it.
bool RegKeyExists(HKEY Root, const QString &Key);
// Creates Key (and its parents) when missing. False when the file cannot be written.
bool RegCreateKey(HKEY Root, const QString &Key);
// Removes Key with its values and sub-keys. False when the file cannot be written.
bool RegDeleteKey(HKEY Root, const QString &Key);
// Removes one value. False when the file cannot be written.
bool RegDeleteValue(HKEY Root, const QString &Key, const QString &Name);

// The value Name of Key if it exists and has that type, otherwise nothing.
std::optional<QString> RegQueryString(HKEY Root, const QString &Key, const QString &Name);
std::optional<int32_t> RegQueryInteger(HKEY Root, const QString &Key, const QString &Name);
std::optional<double> RegQueryDouble(HKEY Root, const QString &Key, const QString &Name);

// Stores a value (replacing one of any type), creating Key when missing.
// False when the file cannot be written; HKEY_LOCAL_MACHINE is never written.
bool RegSetString(HKEY Root, const QString &Key, const QString &Name, const QString &Value);
bool RegSetInteger(HKEY Root, const QString &Key, const QString &Name, int32_t Value);
bool RegSetDouble(HKEY Root, const QString &Key, const QString &Name, double Value);
