/*
 * Opens, queries and closes shared libraries with dlopen, dlsym and dlclose, taking only a bare
 * file name that LoadLibrary joins to LibraryFolder() and checks before any load.
 */
#include "platform/DynLib.h"

#include "platform/Folders.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

HMODULE LoadLibrary(const QString &FileName, QString *Error)
{
    auto Fail = [&](const QString &Reason) -> HMODULE {
        if (Error) *Error = Reason;
        return nullptr;
    };
    // Separators, NUL and the names . and .. are refused, so the joined path cannot leave
    // LibraryFolder().
    if (FileName.isEmpty() || FileName.contains(u'/') || FileName.contains(u'\\') ||
        FileName.contains(QChar(0)) || FileName == u"." || FileName == u"..")
        return Fail(QStringLiteral("\"%1\" is not a plain library file name.").arg(FileName));
    const QString Folder = LibraryFolder();
    if (Folder.isEmpty())
        return Fail(QStringLiteral("The program's folder is unknown; \"%1\" was not loaded.")
                        .arg(FileName));
    // An absolute path: dlopen then never searches the library path.
    const QString Path = Folder + u'/' + FileName;
    if (!QFileInfo(Path).isFile())
        return Fail(QStringLiteral("The library \"%1\" does not exist.").arg(Path));
    // RTLD_NOW resolves every symbol at load, so a missing one fails here rather than at a later
    // call; RTLD_LOCAL keeps the library's symbols out of the global namespace.
    HMODULE Module = dlopen(QFile::encodeName(Path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!Module) {
        const char *Reason = dlerror();
        return Fail(QStringLiteral("The library \"%1\" could not be loaded: %2")
                        .arg(Path, QString::fromLocal8Bit(Reason ? Reason : "unknown error")));
    }
    // A reason left from an earlier failure is cleared on success.
    if (Error) Error->clear();
    return Module;
}

void *GetProcAddress(HMODULE Module, const char *Name)
{
    if (!Module || !Name) return nullptr;
    return dlsym(Module, Name);
}

void FreeLibrary(HMODULE Module)
{
    if (Module) dlclose(Module);
}
