/*
 * Reads, edits and writes INI text kept as a list of lines, so lines it does not understand and
 * blank lines are written back as they were. Load reads a regular file of at most MaxSize bytes
 * and hands the text to Parse, which splits it into lines. Read and the typed readers find a
 * section header and then a key below it, and the writers replace or insert one line. Text joins
 * the lines again, and Save writes that text through WriteFileAtomic. Numbers go through
 * ParseDecimal and FormatDecimal so that they read and write the same in any locale.
 */
#include "framework/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/FileNames.h"

#include <QFile>
#include <QLocale>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The exception thrown by Load and Save; its text is the file name, a colon and the reason.
std::runtime_error FileError(const QString &FileName, const QString &Reason)
{
    return std::runtime_error(FileNameToBytes(FileName + ": " + Reason).toStdString());
}

} // namespace

std::optional<long double> ParseDecimal(const QString &Text)
{
    QString T = Text.trimmed();
    T.replace(',', '.');
    // from_chars accepts no leading "+", so it is removed here: " +1,5 " becomes "1.5" and parses
    // as 1.5.
    if (T.startsWith('+')) T.remove(0, 1);
    const QByteArray Bytes = T.toLatin1();
    // Empty text gives nothing, and so does text longer than 64 characters.
    if (Bytes.isEmpty() || T.size() > 64) return std::nullopt;
    long double V = 0;
    auto [End, Error] = std::from_chars(Bytes.constData(), Bytes.constData() + Bytes.size(), V);
    // The whole text must be used, so "1.5x" gives nothing; "inf" and "nan" parse but fail
    // isfinite.
    if (Error != std::errc() || End != Bytes.constData() + Bytes.size() || !std::isfinite(V))
        return std::nullopt;
    // Files keep doubles: a number beyond their range (or too small to tell from
    // 0 in them) would be saved as "inf" or 0, and so read back as another number.
    const double D = double(V);
    // Both "1e400" and "1e-400" give nothing: the first cannot be held by a double at all, and the
    // second becomes 0 in one.
    if (!std::isfinite(D) || (D == 0 && V != 0)) return std::nullopt;
    return V;
}

QString FormatDecimal(long double Value)
{
    // QString::number ignores the locale: the separator is always ".".
    return QString::number(double(Value), 'g', QLocale::FloatingPointShortest);
}

void TIniFile::Load(const QString &FileName)
{
    // Opened by the name's own bytes, without waiting for a writer should it be
    // a pipe; anything but a regular file is refused.
    const int Fd = open(FileNameToBytes(FileName).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (Fd < 0) throw FileError(FileName, QString::fromLocal8Bit(std::strerror(errno)));
    // fstat checks the descriptor that is already open, not the name looked up again.
    struct stat Info = {};
    if (fstat(Fd, &Info) != 0 || !S_ISREG(Info.st_mode)) {
        close(Fd);
        throw FileError(FileName, QStringLiteral("not a regular file"));
    }
    QFile F;
    // Once open succeeds, QFile owns Fd and closes it; only on failure is it closed by hand.
    if (!F.open(Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(Fd);
        throw FileError(FileName, F.errorString());
    }
    if (F.size() > MaxSize)
        throw FileError(FileName, QStringLiteral("the file is too large for a settings file"));
    // In pieces: one read of the whole limit would take that much memory for any file.
    QByteArray Bytes;
    // Up to MaxSize + 1 bytes are read in pieces of at most 16 KiB. One byte past the limit is
    // enough to show that the file grew after the size check and is now too large.
    while (Bytes.size() <= MaxSize) {
        const QByteArray Piece = F.read(qMin<qint64>(16 * 1024, MaxSize + 1 - Bytes.size()));
        if (Piece.isEmpty()) break;
        Bytes += Piece;
    }
    if (F.error() != QFileDevice::NoError) throw FileError(FileName, F.errorString());
    if (Bytes.size() > MaxSize)
        throw FileError(FileName, QStringLiteral("the file is too large for a settings file"));
    Parse(QString::fromUtf8(Bytes)); // drops a byte-order mark
}

void TIniFile::Parse(const QString &Text)
{
    // The text "a\r\nb\n" splits into "a\r", "b" and "". The "\r" is chopped, and the single
    // trailing empty entry is dropped, leaving "a" and "b". Empty text leaves no lines at all.
    FLines = Text.split('\n');
    for (QString &L : FLines)
        if (L.endsWith('\r')) L.chop(1);
    if (!FLines.isEmpty() && FLines.last().isEmpty()) FLines.removeLast();
}

std::optional<QString> TIniFile::SectionName(const QString &Line)
{
    const QString T = Line.trimmed();
    // "  [ Main ] " gives "Main", and "[]" gives an empty name.
    if (T.size() >= 2 && T.startsWith('[') && T.endsWith(']'))
        return T.mid(1, T.size() - 2).trimmed();
    return std::nullopt;
}

int TIniFile::FindSection(const QString &Section) const
{
    // Only the first matching header counts, so keys under a repeated section header are never
    // found.
    for (int i = 0; i < FLines.size(); ++i)
        if (auto Name = SectionName(FLines[i]);
            Name && Name->compare(Section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TIniFile::FindKey(int Start, const QString &Key) const
{
    // The scan stops at the next header. Eq > 0 skips lines without "=" and lines that begin with
    // "=", and the first matching key wins.
    for (int i = Start + 1; i < FLines.size() && !SectionName(FLines[i]); ++i) {
        const int Eq = FLines[i].indexOf('=');
        if (Eq > 0 && FLines[i].left(Eq).trimmed().compare(Key, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

std::optional<QString> TIniFile::Read(const QString &Section, const QString &Key) const
{
    const int S = FindSection(Section);
    const int K = S < 0 ? -1 : FindKey(S, Key);
    if (K < 0) return std::nullopt;
    // The value is everything after the first "=", trimmed: "a = b=c" gives "b=c".
    return FLines[K].mid(FLines[K].indexOf('=') + 1).trimmed();
}

QString TIniFile::ReadString(const QString &Section, const QString &Key,
                             const QString &Default) const
{
    return Read(Section, Key).value_or(Default);
}

int TIniFile::ReadInteger(const QString &Section, const QString &Key, int Default) const
{
    const std::optional<QString> V = Read(Section, Key);
    if (!V) return Default;
    bool Ok = false;
    // Text outside the int range, such as "3000000000", fails here and reads as Default.
    const int N = V->toInt(&Ok, 10); // plain digits with a sign; no locale grouping
    return Ok ? N : Default;
}

long double TIniFile::ReadFloat(const QString &Section, const QString &Key,
                                long double Default) const
{
    const std::optional<QString> V = Read(Section, Key);
    if (!V) return Default;
    return ParseDecimal(*V).value_or(Default);
}

void TIniFile::WriteString(const QString &Section, const QString &Key, const QString &Value)
{
    int S = FindSection(Section);
    if (S < 0) {
        // A missing section is added at the end of the text, and the key then goes directly below
        // it.
        FLines << QStringLiteral("[%1]").arg(Section);
        S = int(FLines.size()) - 1;
    }
    // Key is written exactly as passed, so replacing a line also replaces the case and spacing the
    // key had in the file.
    const QString Line = Key + '=' + Value;
    if (const int K = FindKey(S, Key); K >= 0) {
        FLines[K] = Line;
        return;
    }
    // After the section's last key, before any blank lines that close it.
    int End = S + 1;
    while (End < FLines.size() && !SectionName(FLines[End]))
        ++End;
    while (End > S + 1 && FLines[End - 1].trimmed().isEmpty())
        --End;
    FLines.insert(End, Line);
}

void TIniFile::WriteInteger(const QString &Section, const QString &Key, int Value)
{
    WriteString(Section, Key, QString::number(Value));
}

void TIniFile::WriteFloat(const QString &Section, const QString &Key, long double Value)
{
    WriteString(Section, Key, FormatDecimal(Value));
}

QString TIniFile::Text() const
{
    QString T;
    // Every line, the last one included, ends with "\n".
    for (const QString &L : FLines)
        T += L + '\n';
    return T;
}

// The text is written as UTF-8 with no byte-order mark.
void TIniFile::Save(const QString &FileName) const
{
    if (const QString Reason = WriteFileAtomic(FileName, Text().toUtf8()); !Reason.isEmpty())
        throw FileError(FileName, Reason);
}
