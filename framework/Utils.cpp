/*
 * Text-parsing, formatting and geometry helpers with no shared state except a lazily made C
 * locale. Number texts pass through CleanIntStr or CleanFloatStr before conversion, so only
 * expected characters reach the C conversion; coordinate arithmetic widens to 64 bits and
 * saturates back into int.
 */
#include "framework/Utils.h"

#include "platform/KeyState.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

bool IsDigit(QChar C)
{
    return C >= u'0' && C <= u'9';
}

// Trims every control character and blank at both ends.
QString TrimBlanks(const QString &Text)
{
    // Only code points up to the space count as blanks, so other Unicode spaces such as the
    // no-break space stay.
    qsizetype First = 0, Last = Text.size();
    while (First < Last && Text[First].unicode() <= u' ')
        ++First;
    while (Last > First && Text[Last - 1].unicode() <= u' ')
        --Last;
    return Text.mid(First, Last - First);
}

int Saturate(int64_t V)
{
    return static_cast<int>(
        std::clamp<int64_t>(V, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// round(Percent * C / 100) with the product in whole numbers and ties to even.
int ScalePercent(int C, int Percent)
{
    // Worked example: C = -3, Percent = 50 gives P = -150, Q = -1, R = -50, corrected to Q = -2, R
    // = 50; the tie with even Q stays -2. C = 3 gives Q = 1, R = 50, odd, so 2.
    const int64_t P = int64_t(Percent) * C;
    int64_t Q = P / 100;
    int64_t R = P % 100;
    if (R < 0) { // floor division, so 0 <= R < 100
        --Q;
        R += 100;
    }
    if (R > 50 || (R == 50 && (Q & 1))) ++Q;
    return Saturate(Q);
}

// The C locale for number conversion, independent of the program's own.
locale_t CLocale()
{
    // Made once on the first call and kept for the rest of the program.
    static const locale_t Locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return Locale;
}

EConvertError ConvertError(const QString &Text)
{
    return EConvertError(
        QStringLiteral("\"%1\" is not a valid number.").arg(Text.left(200)).toStdString());
}

} // namespace

QString GetCaptionPart(const QString &Text)
{
    // Only the first bar splits, so the hint may itself contain bars.
    const qsizetype Bar = Text.indexOf(u'|');
    return Bar < 0 ? Text : Text.left(Bar);
}

QString GetHintPart(const QString &Text)
{
    const qsizetype Bar = Text.indexOf(u'|');
    return Bar < 0 ? QString() : Text.mid(Bar + 1);
}

QString WithoutAccelerators(const QString &Caption)
{
    QString Result;
    Result.reserve(Caption.size());
    for (qsizetype i = 0; i < Caption.size(); ++i) {
        // A lone "&" at the end is kept.
        if (Caption[i] == u'&' && i + 1 < Caption.size()) ++i;
        Result += Caption[i];
    }
    return Result;
}

QString GetTitlePart(const QString &Text)
{
    QString Title = WithoutAccelerators(GetCaptionPart(Text)).trimmed();
    // The first trim lets "Save As... " lose its dots; the second removes a blank left before
    // them, as in "Open ...".
    if (Title.endsWith(QLatin1String("..."))) Title.chop(3);
    return Title.trimmed();
}

QString CleanIntStr(const QString &Text)
{
    const QString T = TrimBlanks(Text);
    QString Result;
    // A sign counts only as the first character after trimming; elsewhere it is dropped like any
    // other character, so "12-3" gives "123".
    for (qsizetype I = 0; I < T.size(); ++I)
        if (IsDigit(T[I]) || (I == 0 && (T[I] == u'+' || T[I] == u'-'))) Result += T[I];
    if (Result.isEmpty() || Result == u"+" || Result == u"-") return QStringLiteral("0");
    return Result;
}

QString CleanFloatStr(const QString &Text, QChar Sep)
{
    const QString T = TrimBlanks(Text);
    QString Result;
    bool SepSeen = false;
    for (qsizetype I = 0; I < T.size(); ++I) {
        const QChar C = T[I];
        if (IsDigit(C)) {
            Result += C;
        } else if (I == 0 && (C == u'+' || C == u'-')) {
            Result += C;
        } else if (C == Sep && !SepSeen) {
            // Later separators are dropped: with Sep ".", "1.2.3" gives "1.23".
            Result += C;
            SepSeen = true;
        } else if ((C == u'E' || C == u'e') && T.size() - I - 1 >= 2 &&
                   (T[I + 1] == u'+' || T[I + 1] == u'-')) {
            // Only an exponent letter followed by a sign and at least one more character is kept;
            // the exponent's leading zeros are dropped ("1.5e-07" gives "1.5e-7") and nothing
            // after the exponent is read.
            Result += C;
            Result += T[I + 1];
            QString Exponent;
            for (qsizetype J = I + 2; J < T.size(); ++J)
                if (IsDigit(T[J]) && !(Exponent.isEmpty() && T[J] == u'0')) Exponent += T[J];
            Result += Exponent;
            break;
        }
    }
    if (Result.isEmpty() || Result == u"+" || Result == u"-" || Result == u"." ||
        Result == QString(Sep) || Result == u"E" || Result == u"e")
        return QStringLiteral("0");
    return Result;
}

long double StrToFloatSep(const QString &Text, QChar Sep)
{
    QString Clean = CleanFloatStr(Text, Sep);
    // The C locale reads only ".", so the chosen separator is turned into one before conversion.
    if (Sep != u'.') Clean.replace(Sep, u'.');
    const QByteArray Bytes = Clean.toLatin1();
    // Only digits, signs, one '.' and 'e' remain, so the C conversion sees no
    // "inf", "nan", hexadecimal or blanks; it keeps the extended precision.
    char *End = nullptr;
    // Cleared so that an ERANGE left by earlier code is not mistaken for an overflow here.
    errno = 0;
    const long double Value = strtold_l(Bytes.constData(), &End, CLocale());
    // The whole cleaned text must be consumed; a leftover such as "-." or "1e+" fails here.
    if (End == Bytes.constData() || End != Bytes.constData() + Bytes.size())
        throw ConvertError(Text);
    if (errno == ERANGE && std::isinf(Value)) throw ConvertError(Text);
    return Value; // an underflow gives 0 or the nearest subnormal
}

long double StrToFloatAny(const QString &Text, std::span<const QChar> Seps)
{
    if (Seps.empty()) {
        bool Ok = false;
        // toLongLong reports failure for a value beyond 64 bits, which becomes EConvertError.
        const qlonglong Value = CleanIntStr(Text).toLongLong(&Ok);
        if (!Ok) throw ConvertError(Text);
        return Value;
    }
    for (QChar Sep : Seps)
        if (Text.contains(Sep)) return StrToFloatSep(Text, Sep);
    return StrToFloatSep(Text, Seps.front());
}

long double StrToFloatAny(const QString &Text, std::initializer_list<QChar> Seps)
{
    return StrToFloatAny(Text, std::span<const QChar>(Seps.begin(), Seps.size()));
}

QString FloatToStrSep(long double Value, QChar Sep)
{
    char Buffer[64];
    // std::to_chars without a format gives the shortest text that reads back to the same double;
    // 64 characters hold any double.
    const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), static_cast<double>(Value));
    QString Text = QString::fromLatin1(Buffer, Result.ptr - Buffer);
    Text.replace(u'.', Sep);
    return Text;
}

void SplitStr(const QString &Text, const QString &Sep, QStringList &List)
{
    List.clear();
    if (Text.isEmpty()) return;
    if (Sep.isEmpty()) {
        List.append(Text);
        return;
    }
    qsizetype Start = 0;
    // Each search starts after the previous separator, so empty pieces between adjacent separators
    // are kept: "a,,b," with "," gives "a", "", "b".
    for (qsizetype At = Text.indexOf(Sep); At >= 0; At = Text.indexOf(Sep, Start)) {
        List.append(Text.mid(Start, At - Start));
        Start = At + Sep.size();
    }
    if (Start < Text.size()) List.append(Text.mid(Start));
}

int PosFrom(int Start, const QString &Text, const QString &Sub)
{
    if (Sub.isEmpty() || Start > Text.size()) return 0;
    // Start is 1-based and values below 1 count as 1; PosFrom(3, "abcabc", "bc") searches from
    // index 2, finds 4 and returns 5.
    const qsizetype At = Text.indexOf(Sub, std::max(Start, 1) - 1);
    return At < 0 ? 0 : static_cast<int>(At + 1);
}

QString RemoveChar(const QString &Text, QChar Ch, bool All)
{
    QString Result = Text;
    if (All)
        Result.remove(Ch);
    else if (const qsizetype At = Result.indexOf(Ch); At >= 0)
        Result.remove(At, 1);
    return Result;
}

int MinIntOf(std::span<const int> Values)
{
    return Values.empty() ? 0 : *std::min_element(Values.begin(), Values.end());
}

int MaxIntOf(std::span<const int> Values)
{
    return Values.empty() ? 0 : *std::max_element(Values.begin(), Values.end());
}

bool IsKeyDown(int Key)
{
    // Bit 0x8000 of the returned state marks the key as down at the moment of the call; the other
    // bits are ignored.
    return (GetAsyncKeyState(Key) & 0x8000) != 0;
}

TRect OffsetRectBy(const TRect &R, int DX, int DY)
{
    // Each sum is formed in 64 bits before clamping, so it cannot overflow.
    return {Saturate(int64_t(R.Left) + DX), Saturate(int64_t(R.Top) + DY),
            Saturate(int64_t(R.Right) + DX), Saturate(int64_t(R.Bottom) + DY)};
}

TRect ScaleRectPercent(const TRect &R, int Percent)
{
    return {ScalePercent(R.Left, Percent), ScalePercent(R.Top, Percent),
            ScalePercent(R.Right, Percent), ScalePercent(R.Bottom, Percent)};
}

std::vector<TPoint> ScalePointsPercent(std::span<const TPoint> Points, int Percent)
{
    std::vector<TPoint> Result;
    Result.reserve(Points.size());
    for (const TPoint &P : Points)
        Result.push_back({ScalePercent(P.X, Percent), ScalePercent(P.Y, Percent)});
    return Result;
}

QString FormatText(const QString &Format, const QStringList &Args)
{
    QString Out;
    qsizetype Next = 0;
    for (qsizetype I = 0; I < Format.size(); ++I) {
        const QChar C = Format[I];
        if (C == u'%' && I + 1 < Format.size()) {
            const QChar K = Format[I + 1];
            if (K == u'%') {
                Out += u'%';
                ++I;
                continue;
            }
            // %d and %s both insert the next argument as text, with no numeric formatting: "%s of
            // %d%%" with "3", "5" gives "3 of 5%".
            if (K == u'd' || K == u's') {
                if (Next < Args.size()) Out += Args[Next];
                ++Next;
                ++I;
                continue;
            }
        }
        // Any other "%" pair and a trailing "%" are copied unchanged.
        Out += C;
    }
    return Out;
}
