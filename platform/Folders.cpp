/*
 * Finds the user's data folder and, from the running executable's real location, the program and
 * library folders.
 */
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString SpecialFolderPath(int Csidl)
{
    switch (Csidl) {
    case CSIDL_APPDATA:
    case CSIDL_COMMON_APPDATA: {
        // Per-machine data is kept per user here: /usr/share is not writable.
        const QString Path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        return Path.isEmpty() ? QString() : QDir::cleanPath(Path);
    }
    default:
        return QString();
    }
}

#ifndef VEXLO_LIBS_FROM_BIN
#error "VEXLO_LIBS_FROM_BIN (the library folder relative to the program folder) comes from CMake"
#endif

QString ProgramFolder()
{
    // Works before the application object exists, too.
    const QString Exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!Exe.isEmpty()) return QFileInfo(Exe).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString LibraryFolder()
{
    const QString Program = ProgramFolder();
    if (Program.isEmpty()) return QString();
    // cleanPath folds any .. segments of the relative part and drops a trailing separator.
    return QDir::cleanPath(Program + u'/' + QStringLiteral(VEXLO_LIBS_FROM_BIN));
}
