// libFuzzer target for the batch tool's argument parser and its conversions.
// The input is the argument list, one argument a line. Besides surviving any
// input, every mistake must be a usage error (anything else would end the tool
// with the wrong message and exit code), and what is accepted must lie within
// the bounds asked for.
#include "cli/CliArgs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char *What, const QString &Arg)
{
    std::fprintf(stderr, "argument parser: %s (\"%s\")\n", What, Arg.toUtf8().constData());
    std::abort();
}

// The parser is the same whatever the table: these are flags and options with
// values as the subcommands declare them.
const std::vector<TCliOption> Options = {{"--seed", true},  {"--smooth", false},
                                         {"--fore", true},  {"--square", false},
                                         {"--alpha", true}, {"--text", true}};

template <typename Fn> void Usage(Fn &&F)
{
    try {
        F();
    } catch (const TUsageError &) {
    }
}

// Every conversion on one argument.
void Convert(const QString &Text)
{
    Usage([&] {
        const int V = ParseInt(Text, QStringLiteral("N"), -4096, 4096);
        if (V < -4096 || V > 4096) Fail("whole number out of bounds", Text);
    });
    Usage([&] {
        const long double V = ParseFloat(Text, QStringLiteral("ANGLE"), -360, 360);
        if (!std::isfinite(V) || V < -360 || V > 360) Fail("number out of bounds", Text);
    });
    Usage([&] {
        const TColor C = ParseColor(Text, QStringLiteral("RRGGBB"));
        const QString Hex = QStringLiteral("%1%2%3")
                                .arg(GetRValue(C), 2, 16, QLatin1Char('0'))
                                .arg(GetGValue(C), 2, 16, QLatin1Char('0'))
                                .arg(GetBValue(C), 2, 16, QLatin1Char('0'));
        if (Hex.compare(Text.startsWith('#') ? Text.mid(1) : Text, Qt::CaseInsensitive) != 0)
            Fail("colour read wrongly", Text);
    });
    Usage([&] {
        static const QStringList Names = {"pencil", "brush", "24", "32"};
        if (Names[ParseName(Text, QStringLiteral("tool"), Names)] != Text)
            Fail("wrong name picked", Text);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    QStringList Args;
    for (const QByteArray &Line :
         QByteArray::fromRawData(reinterpret_cast<const char *>(Data), qsizetype(Size)).split('\n'))
        Args << QString::fromLocal8Bit(Line);
    // The conversions do not depend on where an argument stands; the first few
    // are enough, and every refusal costs an exception.
    for (const QString &A : Args.mid(0, 8))
        Convert(A);
    Usage([&] {
        const TCliArgs A(Args, Options);
        if (A.Count() > Args.size()) Fail("more positionals than arguments", Args.join(' '));
        for (const QString &P : A.Positional())
            if (!Args.contains(P)) Fail("a positional that was not given", P);
        if (A.Count() > 0 && &A.FromEnd(0) != &A.At(A.Count() - 1))
            Fail("the last positional is not the last", Args.join(' '));
        for (const TCliOption &O : Options)
            if (auto V = A.Value(O.Name); V && !O.TakesValue && !V->isEmpty())
                Fail("a flag with a value", *V);
        Usage([&] {
            const int Alpha = A.IntValue("--alpha", 255, 0, 255);
            if (Alpha < 0 || Alpha > 255) Fail("option value out of bounds", Args.join(' '));
        });
        Usage([&] { A.ColorValue("--fore", 0); });
        Usage([&] { A.RequireCount(3, 5); });
        Usage([&] { A.At(A.Count()); });
    });
    return 0;
}
