/*
 * Splits the arguments of a vexlo-cli subcommand into positionals and options, and turns argument
 * text into checked whole numbers, floats, colours and names. The TCliArgs constructor walks the
 * list once. It matches each option by exact name against the subcommand's table and takes its
 * value either after "=" or from the next argument; a repeated option keeps its last value. The
 * accessors and the Parse functions then read that result, and any bad count, value or range
 * throws TUsageError.
 */
#include "cli/CliArgs.h"

#include <QLocale>
#include <QRegularExpression>
#include <charconv>
#include <cmath>

// Matches "-" followed by digits with an optional point and more digits, or by a point and digits,
// then an optional exponent. "-5", "-5.", "-.5" and "-1e3" match; "--5", "-e5" and "-5x" do not.
bool IsNegativeNumber(const QString &Text)
{
    static const QRegularExpression Re(QStringLiteral("^-(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?$"));
    return Re.match(Text).hasMatch();
}

TCliArgs::TCliArgs(const QStringList &Args, const std::vector<TCliOption> &Options)
{
    bool OptionsEnded = false;
    for (int i = 0; i < Args.size(); ++i) {
        const QString &Arg = Args[i];
        // After "--" every argument is positional, and a later "--" is too. A lone "-" and
        // negative numbers never reach the option matching below.
        if (OptionsEnded || !Arg.startsWith('-') || Arg == "-" || IsNegativeNumber(Arg)) {
            FPositional << Arg;
            continue;
        }
        if (Arg == "--") {
            OptionsEnded = true;
            continue;
        }
        QString Name = Arg;
        std::optional<QString> Inline;
        // When "=" is present it sits past index 0, because the argument starts with "-". The
        // split is at the first "=": "--a=b=c" gives the name "--a" and the value "b=c", and
        // "--a=" gives an empty value.
        if (int Eq = Arg.indexOf('='); Eq > 0) {
            Name = Arg.left(Eq);
            Inline = Arg.mid(Eq + 1);
        }
        const TCliOption *Known = nullptr;
        // There is no break, so if the table named an option twice the last entry would be the one
        // used.
        for (const TCliOption &O : Options)
            if (Name == QLatin1String(O.Name)) Known = &O;
        if (!Known) throw TUsageError(QStringLiteral("unknown option \"%1\"").arg(Name));
        if (!Known->TakesValue) {
            if (Inline) throw TUsageError(QStringLiteral("option %1 takes no value").arg(Name));
            // A flag is stored with an empty value; Flag only asks whether the name is present.
            FOptions[Name] = QString();
        } else if (Inline) {
            FOptions[Name] = *Inline;
        } else if (i + 1 < Args.size()) {
            // The next argument is taken as the value whatever it looks like, even "--other".
            FOptions[Name] = Args[++i];
        } else {
            throw TUsageError(QStringLiteral("option %1 needs a value").arg(Name));
        }
    }
}

void TCliArgs::RequireCount(int Min, int Max) const
{
    if (Count() < Min) throw TUsageError(QStringLiteral("missing arguments"));
    if (Count() > Max) throw TUsageError(QStringLiteral("too many arguments"));
}

const QString &TCliArgs::At(int Index) const
{
    // An out-of-range index is reported the same way as too few positionals.
    if (Index < 0 || Index >= Count()) throw TUsageError(QStringLiteral("missing arguments"));
    return FPositional[Index];
}

bool TCliArgs::Flag(const char *Name) const
{
    // Also true for an option that takes a value, once it has been given.
    return FOptions.count(QLatin1String(Name)) > 0;
}

std::optional<QString> TCliArgs::Value(const char *Name) const
{
    auto It = FOptions.find(QLatin1String(Name));
    if (It == FOptions.end()) return std::nullopt;
    return It->second;
}

// The Default is returned as it is, without a check against Min..Max.
int TCliArgs::IntValue(const char *Name, int Default, int Min, int Max) const
{
    std::optional<QString> V = Value(Name);
    return V ? ParseInt(*V, QLatin1String(Name), Min, Max) : Default;
}

TColor TCliArgs::ColorValue(const char *Name, TColor Default) const
{
    std::optional<QString> V = Value(Name);
    return V ? ParseColor(*V, QLatin1String(Name)) : Default;
}

int ParseInt(const QString &Text, const QString &What, int Min, int Max)
{
    bool Ok = false;
    // The C locale accepts no group separators. Text that is not a whole number, or that does not
    // fit an int, leaves Ok false.
    int V = QLocale::c().toInt(Text, &Ok);
    if (!Ok) throw TUsageError(QStringLiteral("%1: \"%2\" is not a whole number").arg(What, Text));
    if (V < Min || V > Max)
        throw TUsageError(
            QStringLiteral("%1: %2 is outside %3 ... %4").arg(What, Text).arg(Min).arg(Max));
    return V;
}

long double ParseFloat(const QString &Text, const QString &What, long double Min, long double Max)
{
    // from_chars ignores the locale: "0.5" means one half whatever LC_NUMERIC says.
    const QByteArray Bytes = Text.toLatin1();
    const char *First = Bytes.constData();
    const char *Last = First + Bytes.size();
    long double V = 0;
    // std::from_chars also reads "inf" and "nan", which isfinite then refuses. Out-of-range text
    // such as "1e5000" sets Error, and trailing characters leave End short of Last. Characters
    // outside Latin-1 become "?" in toLatin1, so such text fails too.
    auto [End, Error] = std::from_chars(First, Last, V);
    if (Bytes.isEmpty() || Error != std::errc() || End != Last || !std::isfinite(V))
        throw TUsageError(QStringLiteral("%1: \"%2\" is not a number").arg(What, Text));
    if (V < Min || V > Max)
        throw TUsageError(QStringLiteral("%1: %2 is outside %3 ... %4")
                              .arg(What, Text)
                              .arg(double(Min))
                              .arg(double(Max)));
    return V;
}

TColor ParseColor(const QString &Text, const QString &What)
{
    // Only one "#" is removed, so "##FF8000" fails the pattern.
    QString Hex = Text.startsWith('#') ? Text.mid(1) : Text;
    static const QRegularExpression Re(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    if (!Re.match(Hex).hasMatch())
        throw TUsageError(
            QStringLiteral("%1: \"%2\" is not a colour written RRGGBB").arg(What, Text));
    // For example "FF8000" gives V = 0xFF8000, and so RGB(255, 128, 0).
    unsigned V = Hex.toUInt(nullptr, 16);
    return RGB(int((V >> 16) & 0xFF), int((V >> 8) & 0xFF), int(V & 0xFF));
}

int ParseName(const QString &Text, const QString &What, const QStringList &Names)
{
    // The match is case-sensitive, and if Names held a name twice its first index would be
    // returned.
    int Index = Names.indexOf(Text);
    if (Index < 0)
        throw TUsageError(
            QStringLiteral("unknown %1 \"%2\" (one of: %3)").arg(What, Text, Names.join(", ")));
    return Index;
}
