#include "platform/Registry.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

#include <charconv>
#include <limits>

// Each registry value is stored as text carrying its type ("dword:42",
// "sz:text", "double:1.5"), since a settings file alone does not tell an
// integer from a string. Key segments and value names are escaped so that "/"
// and "\" (which the settings file treats as group separators) survive, and an
// empty value name (a key's default value) gets a name of its own.

namespace {

const QString StringTag = QStringLiteral("sz:");
const QString ExpandStringTag = QStringLiteral("expand_sz:");
const QString IntegerTag = QStringLiteral("dword:");
const QString DoubleTag = QStringLiteral("double:");
// Keeps an otherwise empty key in existence; no escaped name can take this form.
const QString KeyMarker = QStringLiteral("%key");
const QString DefaultValueName = QStringLiteral("@");

QString Escape(const QString &Name)
{
    if (Name.isEmpty()) return DefaultValueName;
    QString Result;
    Result.reserve(Name.size());
    for (QChar C : Name) {
        if (C == u'%' || C == u'/' || C == u'\\' || C == u'@')
            Result += QStringLiteral("%%1").arg(C.unicode(), 2, 16, QChar(u'0')).toUpper();
        else
            Result += C;
    }
    return Result;
}

bool IsHexDigit(QChar C)
{
    return (C >= u'0' && C <= u'9') || (C >= u'A' && C <= u'F') || (C >= u'a' && C <= u'f');
}

QString Unescape(const QString &Stored)
{
    if (Stored == DefaultValueName) return QString();
    QString Result;
    for (qsizetype I = 0; I < Stored.size(); ++I) {
        if (Stored[I] == u'%' && I + 2 < Stored.size() && IsHexDigit(Stored[I + 1]) &&
            IsHexDigit(Stored[I + 2])) {
            Result += QChar(Stored.mid(I + 1, 2).toInt(nullptr, 16));
            I += 2;
            continue;
        }
        Result += Stored[I];
    }
    return Result;
}

QStringList Segments(const QString &Key)
{
    return Key.split(u'\\', Qt::SkipEmptyParts);
}

QString ConfigHome()
{
    const QString Home = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!Home.isEmpty() && QDir::isAbsolutePath(Home)) return Home;
    return QDir::homePath() + QStringLiteral("/.config");
}

QString SystemConfigFolder()
{
    const QStringList Dirs =
        qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    for (const QString &Dir : Dirs)
        if (QDir::isAbsolutePath(Dir)) return Dir;
    return QStringLiteral("/etc/xdg");
}

// Enters the group of Key, matching each segment without regard to case.
// With Create, missing segments are entered under their given spelling;
// otherwise a missing segment gives false.
bool EnterKey(QSettings &S, const QString &Key, bool Create)
{
    for (const QString &Segment : Segments(Key)) {
        QString Found;
        const QStringList Groups = S.childGroups();
        for (const QString &G : Groups)
            if (Unescape(G).compare(Segment, Qt::CaseInsensitive) == 0) {
                Found = G;
                break;
            }
        if (Found.isEmpty()) {
            if (!Create) return false;
            Found = Escape(Segment);
        }
        S.beginGroup(Found);
    }
    return true;
}

// The stored name of value Name in the current group, or an empty text.
QString FindValue(QSettings &S, const QString &Name)
{
    const QStringList Keys = S.childKeys();
    for (const QString &K : Keys)
        if (K != KeyMarker && Unescape(K).compare(Name, Qt::CaseInsensitive) == 0) return K;
    return QString();
}

// The stored text of a value, or nothing when the key or the value is missing.
std::optional<QString> ReadRaw(HKEY Root, const QString &Key, const QString &Name)
{
    QSettings S(RegFileName(Root), QSettings::IniFormat);
    if (S.status() != QSettings::NoError || !EnterKey(S, Key, false)) return std::nullopt;
    const QString Stored = FindValue(S, Name);
    if (Stored.isEmpty()) return std::nullopt;
    const QVariant V = S.value(Stored);
    if (V.typeId() != QMetaType::QString) return std::nullopt;
    return V.toString();
}

// Runs Change inside Key (created when missing) and writes the file.
template <typename F> bool Modify(HKEY Root, F Change)
{
    if (Root != HKEY_CURRENT_USER) return false;
    QSettings S(RegFileName(Root), QSettings::IniFormat);
    // A file that did not parse is left alone rather than rewritten without its content.
    if (S.status() != QSettings::NoError || !S.isWritable()) return false;
    Change(S);
    S.sync();
    return S.status() == QSettings::NoError;
}

bool WriteRaw(HKEY Root, const QString &Key, const QString &Name, const QString &Text)
{
    return Modify(Root, [&](QSettings &S) {
        EnterKey(S, Key, true);
        QString Stored = FindValue(S, Name);
        if (Stored.isEmpty()) Stored = Escape(Name);
        S.setValue(Stored, Text);
    });
}

} // namespace

QString RegFileName(HKEY Root)
{
    const QString Folder = Root == HKEY_LOCAL_MACHINE ? SystemConfigFolder() : ConfigHome();
    return Folder + QStringLiteral("/Kelmbridge/Vexlo.conf");
}

bool RegKeyExists(HKEY Root, const QString &Key)
{
    QSettings S(RegFileName(Root), QSettings::IniFormat);
    if (S.status() != QSettings::NoError || !EnterKey(S, Key, false)) return false;
    // The root always exists; a key exists while anything is stored in it.
    return Segments(Key).isEmpty() || !S.childKeys().isEmpty() || !S.childGroups().isEmpty();
}

bool RegCreateKey(HKEY Root, const QString &Key)
{
    if (RegKeyExists(Root, Key)) return true;
    return Modify(Root, [&](QSettings &S) {
        EnterKey(S, Key, true);
        S.setValue(KeyMarker, QString());
    });
}

bool RegDeleteKey(HKEY Root, const QString &Key)
{
    if (Segments(Key).isEmpty()) return false;
    return Modify(Root, [&](QSettings &S) {
        if (EnterKey(S, Key, false))
            S.remove(QString()); // the current group with everything below it
    });
}

bool RegDeleteValue(HKEY Root, const QString &Key, const QString &Name)
{
    return Modify(Root, [&](QSettings &S) {
        if (!EnterKey(S, Key, false)) return;
        const QString Stored = FindValue(S, Name);
        if (!Stored.isEmpty()) S.remove(Stored);
    });
}

std::optional<QString> RegQueryString(HKEY Root, const QString &Key, const QString &Name)
{
    const std::optional<QString> Raw = ReadRaw(Root, Key, Name);
    if (!Raw) return std::nullopt;
    if (Raw->startsWith(StringTag)) return Raw->mid(StringTag.size());
    if (Raw->startsWith(ExpandStringTag)) return Raw->mid(ExpandStringTag.size());
    return std::nullopt;
}

std::optional<int32_t> RegQueryInteger(HKEY Root, const QString &Key, const QString &Name)
{
    const std::optional<QString> Raw = ReadRaw(Root, Key, Name);
    if (!Raw || !Raw->startsWith(IntegerTag)) return std::nullopt;
    bool Ok = false;
    const qlonglong V = Raw->mid(IntegerTag.size()).trimmed().toLongLong(&Ok);
    // A DWORD holds 32 bits; the unsigned spelling of a negative value is accepted too.
    if (!Ok || V < std::numeric_limits<int32_t>::min() || V > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(V));
}

std::optional<double> RegQueryDouble(HKEY Root, const QString &Key, const QString &Name)
{
    const std::optional<QString> Raw = ReadRaw(Root, Key, Name);
    if (!Raw || !Raw->startsWith(DoubleTag)) return std::nullopt;
    const QByteArray Text = Raw->mid(DoubleTag.size()).trimmed().toLatin1();
    double V = 0;
    const auto [End, Err] = std::from_chars(Text.constData(), Text.constData() + Text.size(), V);
    if (Err != std::errc() || End != Text.constData() + Text.size()) return std::nullopt;
    return V;
}

bool RegSetString(HKEY Root, const QString &Key, const QString &Name, const QString &Value)
{
    return WriteRaw(Root, Key, Name, StringTag + Value);
}

bool RegSetInteger(HKEY Root, const QString &Key, const QString &Name, int32_t Value)
{
    return WriteRaw(Root, Key, Name, IntegerTag + QString::number(Value));
}

bool RegSetDouble(HKEY Root, const QString &Key, const QString &Name, double Value)
{
    // The shortest text that reads back as the same double, "-0" and "inf" included.
    char Text[64];
    const auto Result = std::to_chars(Text, Text + sizeof(Text), Value);
    return WriteRaw(Root, Key, Name, DoubleTag + QLatin1StringView(Text, Result.ptr - Text));
}
