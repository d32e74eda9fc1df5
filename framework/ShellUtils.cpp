/*
 * Path-text helpers that treat "/" and "\" alike as separators; the wrappers build on
 * RemoveBackslash, RemoveFileExt and FolderExists.
 */
#include "framework/ShellUtils.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool IsSeparator(QChar C)
{
    return C == u'/' || C == u'\\';
}

bool IsDriveRoot(const QString &Path)
{
    return Path.size() == 3 && Path[0].isLetter() && Path[1] == u':' && IsSeparator(Path[2]);
}

} // namespace

QString GetSpecialFolder(int Folder)
{
    return RemoveBackslash(SpecialFolderPath(Folder));
}

QString AddBackslash(const QString &Path)
{
    if (!Path.isEmpty() && IsSeparator(Path.back())) return Path;
    // A path counts as Windows-style only when it holds a backslash and no slash, so "C:\Data"
    // gains "\" while a mixed "C:\Data/x" gains "/".
    const bool Windows = Path.contains(u'\\') && !Path.contains(u'/');
    return Path + (Windows ? u'\\' : u'/');
}

QString RemoveBackslash(const QString &Path)
{
    if (Path.isEmpty() || !IsSeparator(Path.back()) || Path == u"/" || IsDriveRoot(Path) ||
        (Path.size() == 2 && Path[0] == Path[1]))
        return Path;
    return Path.chopped(1);
}

QString RemoveFileExt(const QString &FileName)
{
    for (qsizetype I = FileName.size() - 1; I >= 0; --I) {
        // Stopping at a separator keeps a dot in a folder name from counting: "dir.v2/file" comes
        // back unchanged.
        if (IsSeparator(FileName[I])) break;
        if (FileName[I] == u'.') return FileName.left(I);
    }
    return FileName;
}

QString ReplaceFileExt(const QString &FileName, const QString &Ext)
{
    return RemoveFileExt(FileName) + Ext;
}

bool FolderExists(const QString &Dir)
{
    return !Dir.isEmpty() && QFileInfo(Dir).isDir();
}

bool MakeFolder(const QString &Dir)
{
    if (Dir.isEmpty()) return false;
    // The result of mkpath is not used; the check afterwards also answers true for a folder that
    // already existed.
    QDir().mkpath(Dir);
    return FolderExists(Dir);
}
