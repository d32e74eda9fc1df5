// Special folders and file-name edits.
//
// Paths on this platform are separated by "/". These routines treat "/" and
// "\" alike as separators, so Windows-style texts (from old settings, or typed
// by a user) keep their documented behaviour and native paths behave the same
// way: AddBackslash adds "\" only to a path written with backslashes alone,
// "/" otherwise; RemoveBackslash keeps the file-system root "/" as it keeps a
// drive root "C:\".
#pragma once

#include "platform/Folders.h"

#include <QString>

// The folder of a CSIDL number without a trailing separator; empty when the
// system cannot name it. CSIDL_COMMON_APPDATA is the user's data folder here.
QString GetSpecialFolder(int Folder);

// Path with a separator appended unless it already ends in one; "" gives "/".
QString AddBackslash(const QString &Path);
// Path without its final separator, except the roots "/", "C:\", "C:/" and
// the two-character texts "\\" and "//".
QString RemoveBackslash(const QString &Path);
// FileName without the final "." of its last component and what follows it.
QString RemoveFileExt(const QString &FileName);
// RemoveFileExt(FileName) + Ext; Ext includes its dot.
QString ReplaceFileExt(const QString &FileName, const QString &Ext);
bool FolderExists(const QString &Dir);
// Creates Dir with every missing parent. False when it does not exist afterwards.
bool MakeFolder(const QString &Dir);
