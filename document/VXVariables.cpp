/*
 * Holds the program-wide settings and moves them between memory, the registry under RegistryKey
 * and a history text file in the data folder. LoadVariables reads the history file and then the
 * registry values, falling back to defaults and clamping ranges; SaveVariables writes the registry
 * values, then the history file, and gathers one message per store that failed. When registry
 * writes fail, SettingsFailure inspects the settings file's path without creating anything to name
 * a likely reason. The history file is read in bounded pieces, so a long line cannot grow memory
 * without limit.
 */
#include "document/VXVariables.h"

#include "framework/RegistryUtils.h"
#include "framework/ShellUtils.h"
#include "platform/AtomicFile.h"
#include "platform/Registry.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <system_error>
#include <unistd.h>

const QString RegistryKey = QStringLiteral("Software\\Kelmbridge\\Vexlo\\1.0");

bool PixelGrid = true;
int PixelSize = 25;
int AutosaveSeconds = 60;
QStringList HistoryList;
QString DataFolder;
std::array<uint8_t, 6> HasLinked = {};
std::array<QString, 6> LinkNames;

namespace {

const QString HistoryName = QStringLiteral("history.txt");

QString CurrentDataFolder()
{
    // An empty DataFolder means the default, which is itself empty when the common folder is
    // unknown.
    return DataFolder.isEmpty() ? DefaultDataFolder() : DataFolder;
}

QString HistoryPath()
{
    return CurrentDataFolder() + '/' + HistoryName;
}

// An empty text, or the reason Folder (and its parents) could not be created.
QString CreateFolders(const QString &Folder)
{
    std::error_code Error;
    std::filesystem::create_directories(
        std::filesystem::path(QFile::encodeName(Folder).toStdString()), Error);
    // create_directories reports no error for folders that already exist, so an empty result also
    // covers that case.
    return Error ? QString::fromLocal8Bit(Error.message()) : QString();
}

QString SystemReason(int Error)
{
    return QString::fromLocal8Bit(std::strerror(Error));
}

QString CannotSave(const QString &FileName, const QString &Reason)
{
    return QStringLiteral("Cannot save \"%1\": %2").arg(FileName, Reason);
}

// Why the settings file could not be written, found without creating
// anything: the system's reason for the nearest folder on its way that is no
// folder or not writable, for the file itself, or a full disk; else a file
// that does not parse is not a settings file.
QString SettingsFailure()
{
    const QString FileName = RegFileName(HKEY_CURRENT_USER);
    auto Reason = [&]() -> QString {
        const QByteArray File = QFile::encodeName(FileName);
        QByteArray Folder = QFile::encodeName(QFileInfo(FileName).absolutePath());
        struct stat Info = {};
        // Walks up from the file's folder to the first ancestor that exists; any error other than
        // not-found is the reason.
        while (stat(Folder.constData(), &Info) != 0) {
            if (errno != ENOENT) return SystemReason(errno);
            Folder = QFile::encodeName(QFileInfo(QFile::decodeName(Folder)).absolutePath());
        }
        if (!S_ISDIR(Info.st_mode)) return SystemReason(ENOTDIR);
        const bool Exists = stat(File.constData(), &Info) == 0;
        if (Exists && S_ISDIR(Info.st_mode)) return SystemReason(EISDIR);
        // An existing file needs write access; a new one needs write and search access on its
        // folder, and errno is then the one left by the failing access call.
        if (Exists ? access(File.constData(), W_OK) != 0
                   : access(Folder.constData(), W_OK | X_OK) != 0)
            return SystemReason(errno);
        struct statvfs Disk = {};
        // Only a disk with no blocks available to the user counts as full.
        if (statvfs(Folder.constData(), &Disk) == 0 && Disk.f_bavail == 0)
            return SystemReason(ENOSPC);
        if (Exists) return QStringLiteral("the file is not a settings file");
        return QStringLiteral("the file could not be written");
    };
    return CannotSave(FileName, Reason());
}

// A line that may be a path: valid UTF-8 without control characters.
bool IsPathText(const QByteArray &Line, QString &Text)
{
    // Stateless, so each line is decoded on its own and an incomplete sequence at its end counts
    // as an error.
    QStringDecoder Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    Text = Decoder(Line);
    if (Decoder.hasError()) return false;
    // Rejects C0 control characters and DEL; any other character, non-ASCII included, passes.
    return std::none_of(Text.cbegin(), Text.cend(),
                        [](QChar C) { return C.unicode() < 0x20 || C.unicode() == 0x7F; });
}

} // namespace

QString DefaultDataFolder()
{
    QString Base = GetSpecialFolder(CSIDL_COMMON_APPDATA);
    return Base.isEmpty() ? QString() : AddBackslash(Base) + QStringLiteral("Kelmbridge/Vexlo");
}

QStringList LoadHistoryFile(const QString &FileName)
{
    QStringList List;
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly)) return List;
    // Lines are read in bounded pieces, so an endless line costs no memory.
    const qint64 MaxLine = PATH_MAX;
    while (!File.atEnd()) {
        // Reads at most MaxLine + 1 bytes, so a path of MaxLine bytes plus its newline fits in one
        // piece and anything longer comes back without a newline.
        QByteArray Line = File.readLine(MaxLine + 2);
        if (Line.isEmpty()) break; // a read error
        // The file's last line need not end in a newline.
        bool Whole = Line.endsWith('\n') || File.atEnd();
        if (!Whole) {
            // Too long for a path: skip the rest of it.
            while (!File.atEnd() && !File.readLine(MaxLine + 2).endsWith('\n')) {
            }
            continue;
        }
        // Strips LF and CRLF endings alike.
        while (Line.endsWith('\n') || Line.endsWith('\r'))
            Line.chop(1);
        QString Text;
        if (Line.isEmpty() || Line.size() > MaxLine || !IsPathText(Line, Text)) continue;
        List.append(Text);
        // Drops from the front, so of a longer file only the last HistoryMax lines read are kept.
        if (List.size() > HistoryMax) List.removeFirst();
    }
    return List;
}

QString CreateDataFolder()
{
    const QString Folder = CurrentDataFolder();
    if (Folder.isEmpty()) return QStringLiteral("Cannot create the data folder: no home folder");
    const QString Reason = CreateFolders(Folder);
    return Reason.isEmpty()
               ? QString()
               : QStringLiteral("Cannot create the folder \"%1\": %2").arg(Folder, Reason);
}

QString SaveHistoryFile(const QString &FileName, const QStringList &List)
{
    QByteArray Data;
    for (const QString &Line : List)
        Data += Line.toUtf8() + '\n';
    // The first save on a new account finds no data folder yet.
    QString Reason = CreateFolders(QFileInfo(FileName).absolutePath());
    if (Reason.isEmpty()) Reason = WriteFileAtomic(FileName, Data);
    return Reason.isEmpty() ? QString() : CannotSave(FileName, Reason);
}

void LoadVariables()
{
    HistoryList = LoadHistoryFile(HistoryPath());
    // Only the low byte of the stored integer decides the flag, so a stored 256 reads as false.
    PixelGrid = (RegReadInteger(HKEY_CURRENT_USER, RegistryKey, "PixelGrid", 1) & 0xFF) != 0;
    // Out-of-range values are clamped: a stored 0 becomes 1 and 80 becomes 50.
    PixelSize = std::clamp(RegReadInteger(HKEY_CURRENT_USER, RegistryKey, "PixelSize", 25), 1, 50);
    AutosaveSeconds =
        std::clamp(RegReadInteger(HKEY_CURRENT_USER, RegistryKey, "AutosaveSeconds", 60), 0, 3600);
    for (int I = 0; I < 6; ++I) {
        QString Digit = QString::number(I);
        HasLinked[I] =
            uint8_t(RegReadInteger(HKEY_CURRENT_USER, RegistryKey, "HasLinked" + Digit, 0));
        LinkNames[I] =
            RegReadString(HKEY_CURRENT_USER, RegistryKey, "LinkNames" + Digit, QString());
    }
}

QString SaveVariables()
{
    // Every value is still attempted after a failure; the &= only records that one failed.
    bool Written = true;
    for (int I = 0; I < 6; ++I) {
        QString Digit = QString::number(I);
        Written &= RegSetInteger(HKEY_CURRENT_USER, RegistryKey, "HasLinked" + Digit, HasLinked[I]);
        Written &= RegSetString(HKEY_CURRENT_USER, RegistryKey, "LinkNames" + Digit, LinkNames[I]);
    }
    Written &= RegSetInteger(HKEY_CURRENT_USER, RegistryKey, "PixelGrid", PixelGrid ? 1 : 0);
    Written &= RegSetInteger(HKEY_CURRENT_USER, RegistryKey, "PixelSize", PixelSize);
    Written &= RegSetInteger(HKEY_CURRENT_USER, RegistryKey, "AutosaveSeconds", AutosaveSeconds);
    QStringList Failures;
    // One SettingsFailure message stands for all the registry writes together.
    if (!Written) Failures << SettingsFailure();
    if (QString Error = SaveHistoryFile(HistoryPath(), HistoryList); !Error.isEmpty())
        Failures << Error;
    // The list is emptied even when its file could not be written.
    HistoryList.clear();
    return Failures.join('\n');
}
