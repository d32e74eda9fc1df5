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

QString ProgramFolder()
{
    // Works before the application object exists, too.
    const QString Exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!Exe.isEmpty()) return QFileInfo(Exe).absolutePath();
    return QCoreApplication::applicationDirPath();
}
