// A small reader and writer of INI text ("[SECTION]" lines, "KEY=VALUE" lines).
// Made for files that users share, so it only ever yields texts and numbers:
// values are never decoded into objects, malformed lines are skipped, numbers
// that do not parse read as the caller's default, and the decimal separator is
// "." on writing and "." or "," on reading, whatever the locale.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class TIniFile
{
public:
    // Files above this size are refused: no INI file of ours comes near it.
    static constexpr qint64 MaxSize = 1 << 20;

    // An empty text, or the lines of an existing regular file: Load throws
    // std::runtime_error naming the file and the reason when it cannot be read.
    TIniFile() = default;
    void Load(const QString &FileName);
    void Parse(const QString &Text);

    // Section and key names compare without regard to case.
    std::optional<QString> Read(const QString &Section, const QString &Key) const;
    QString ReadString(const QString &Section, const QString &Key, const QString &Default) const;
    // A decimal integer within the int range (optional sign), else Default.
    int ReadInteger(const QString &Section, const QString &Key, int Default) const;
    // A decimal number with "." or "," as separator that a double can hold, else Default.
    long double ReadFloat(const QString &Section, const QString &Key, long double Default) const;

    // Replaces the key's value where it stands, or adds the key at the end of its
    // section (adding the section at the end when missing).
    void WriteString(const QString &Section, const QString &Key, const QString &Value);
    void WriteInteger(const QString &Section, const QString &Key, int Value);
    void WriteFloat(const QString &Section, const QString &Key, long double Value);

    QString Text() const;
    // Writes the text to FileName through a temporary file renamed over it, so a
    // failure leaves an existing file as it was; throws std::runtime_error
    // naming the file and the reason.
    void Save(const QString &FileName) const;

private:
    // Index of the section's header line, or -1.
    int FindSection(const QString &Section) const;
    // Index of the key's line within the section starting at header Start, or -1.
    int FindKey(int Start, const QString &Key) const;
    static std::optional<QString> SectionName(const QString &Line);

    QStringList FLines;
};

// Parses a whole text as a long double with "." or "," as decimal separator;
// nothing for a number a double cannot hold (beyond its range, or so small
// that it would become 0).
std::optional<long double> ParseDecimal(const QString &Text);
// Value as the shortest text that reads back the same double, "." as separator.
QString FormatDecimal(long double Value);
