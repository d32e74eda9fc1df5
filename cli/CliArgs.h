// The one argument parser of vexlo-cli. Each subcommand names the options it
// knows; options may stand anywhere among the arguments, and a negative number
// ("-50", "-0.5") is a value, never an option.
#pragma once

#include "platform/FileNames.h"
#include "platform/Types.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

// A mistake in the command line: main prints the subcommand's usage line and exits 2.
class TUsageError : public std::runtime_error
{
public:
    explicit TUsageError(const QString &Message)
        : std::runtime_error(FileNameToBytes(Message).toStdString())
    {
    }
};

// A failure on a file (unreadable input, unsupported extension, failed save): main
// prints "vexlo-cli: " and the message, which names the file and the reason, and exits 1.
class TCliFailure : public std::runtime_error
{
public:
    TCliFailure(const QString &FileName, const QString &Reason)
        : std::runtime_error(FileNameToBytes(FileName + ": " + Reason).toStdString())
    {
    }
};

struct TCliOption
{
    const char *Name; // with the leading "--"
    bool TakesValue;
};

class TCliArgs
{
public:
    // Splits Args (everything after the subcommand's name). An unknown option, or an
    // option without its value, is a usage error. "--name=value" is accepted too,
    // and "--" ends the options.
    TCliArgs(const QStringList &Args, const std::vector<TCliOption> &Options = {});

    // Positional arguments in order; a count outside Min..Max is a usage error.
    int Count() const { return int(FPositional.size()); }
    void RequireCount(int Min, int Max) const;
    const QString &At(int Index) const;
    const QStringList &Positional() const { return FPositional; }
    // The last Count positionals are the usual IN and OUT.
    const QString &FromEnd(int Index) const { return At(Count() - 1 - Index); }

    bool Flag(const char *Name) const;
    std::optional<QString> Value(const char *Name) const;
    int IntValue(const char *Name, int Default, int Min, int Max) const;
    TColor ColorValue(const char *Name, TColor Default) const;

private:
    QStringList FPositional;
    std::map<QString, QString> FOptions;
};

// True for "-5", "-0.5", "-.5": such an argument is a value.
bool IsNegativeNumber(const QString &Text);

// Conversions that name the argument (What) in their usage error.
int ParseInt(const QString &Text, const QString &What, int Min, int Max);
long double ParseFloat(const QString &Text, const QString &What, long double Min, long double Max);
// RRGGBB, red first as on the web (an optional leading "#"); the result is a TColor.
TColor ParseColor(const QString &Text, const QString &What);
// Index of Text in Names (exact match), or a usage error listing the names.
int ParseName(const QString &Text, const QString &What, const QStringList &Names);
