// Registry values by root, key path and value name, with defaults. Each call
// opens the key for this one access; nothing is cached. A value that is missing
// or stored with another type reads as the default; a key that cannot be
// written is left unchanged without a report.
#pragma once

#include "platform/Registry.h"

#include <QString>

QString RegReadString(HKEY Root, const QString &Key, const QString &Name, const QString &Default);
void RegWriteString(HKEY Root, const QString &Key, const QString &Name, const QString &Value);
int RegReadInteger(HKEY Root, const QString &Key, const QString &Name, int Default);
void RegWriteInteger(HKEY Root, const QString &Key, const QString &Name, int Value);
// Floats are stored as doubles: a wider Value is narrowed on writing.
long double RegReadFloat(HKEY Root, const QString &Key, const QString &Name, long double Default);
void RegWriteFloat(HKEY Root, const QString &Key, const QString &Name, long double Value);
