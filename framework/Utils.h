// Small stateless routines shared by the whole program: number texts, string
// splitting and searching, message boxes, conditional picks, key state,
// rectangle scaling, canvas clipping, pattern pens and bitmap depth.
// Registry routines are in RegistryUtils.h, file names in ShellUtils.h.
#pragma once

#include "platform/Canvas.h"
#include "platform/Types.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <vector>

class TBitmap;

// A text that is not a number.
class EConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Texts of the form "Caption|Hint".
QString GetCaptionPart(const QString &Text);
QString GetHintPart(const QString &Text);
// A caption without its accelerator marks: "&&" keeps one "&", "&x" keeps "x".
QString WithoutAccelerators(const QString &Caption);
// A window's title made from such a text: the caption part without its
// accelerator marks and trailing "...", "Save As...|Hint" giving "Save As".
QString GetTitlePart(const QString &Text);

// Blanks trimmed, then only digits and a leading sign kept; "", "+", "-" give "0".
QString CleanIntStr(const QString &Text);
// Digits, a leading sign, the first Sep and an exponent "E+nn"/"e-nn" kept;
// "", "+", "-", "." and a lone Sep give "0".
QString CleanFloatStr(const QString &Text, QChar Sep);
// CleanFloatStr(Text, Sep) read with Sep as the decimal separator, without
// touching any program-wide locale. Throws EConvertError naming the text when
// the cleaned text is still no number (an exponent without digits as in
// "1e+000", a sign or separator without digits, a value beyond the range).
long double StrToFloatSep(const QString &Text, QChar Sep);
// StrToFloatSep with the first of Seps that occurs in Text (the first of Seps
// when none does); with no Seps, Text is read as an integer (EConvertError
// beyond the 64-bit range).
long double StrToFloatAny(const QString &Text, std::initializer_list<QChar> Seps);
long double StrToFloatAny(const QString &Text, std::span<const QChar> Seps);
// The shortest text that reads back as Value (narrowed to double), with Sep as
// the decimal separator: 0.1 gives "0.1", 1e20 gives "1e+20".
QString FloatToStrSep(long double Value, QChar Sep);

// Replaces List by the pieces of Text between occurrences of Sep; an empty
// last piece is left out. An empty Sep gives Text as one piece.
void SplitStr(const QString &Text, const QString &Sep, QStringList &List);
// 1-based position of Sub in Text at or after Start, or 0.
int PosFrom(int Start, const QString &Text, const QString &Sub);
// Text without its first (or, with All, every) Ch.
QString RemoveChar(const QString &Text, QChar Ch, bool All);

// A message box with an OK button, captioned with the application's display
// name and owned by the active window.
void InfoBox(const QString &Text);
// The same with Yes and No: 6 for Yes, 7 for No (also when closed otherwise).
int QuestionBox(const QString &Text);
constexpr int IDYES = 6;
constexpr int IDNO = 7;

inline int IfThenInt(bool Cond, int A, int B)
{
    return Cond ? A : B;
}
inline QString IfThenStr(bool Cond, const QString &A, const QString &B)
{
    return Cond ? A : B;
}
inline uint8_t IfThenByte(bool Cond, uint8_t A, uint8_t B)
{
    return Cond ? A : B;
}

// Smallest or largest element; 0 for none.
int MinIntOf(std::span<const int> Values);
int MaxIntOf(std::span<const int> Values);
inline int MinIntOf(std::initializer_list<int> Values)
{
    return MinIntOf(std::span<const int>(Values.begin(), Values.size()));
}
inline int MaxIntOf(std::initializer_list<int> Values)
{
    return MaxIntOf(std::span<const int>(Values.begin(), Values.size()));
}

// True while the key with that virtual-key code (platform/KeyState.h) is held down.
bool IsKeyDown(int Key);

// R moved by (DX, DY). Coordinates saturate at the integer range.
TRect OffsetRectBy(const TRect &R, int DX, int DY);
// Each coordinate c becomes round(Percent * c / 100), ties to even.
TRect ScaleRectPercent(const TRect &R, int Percent);
std::vector<TPoint> ScalePointsPercent(std::span<const TPoint> Points, int Percent);

// Removes any clipping, then limits drawing to R / removes any clipping.
void ClipCanvas(TCanvas &Canvas, const TRect &R);
void UnclipCanvas(TCanvas &Canvas);
// A one-pixel pen drawing the pixels of Bitmap (a copy) tiled from the origin.
TPen CreatePatternPen(const TBitmap &Bitmap);
// 1, 4, 8, 24 or 32; a bitmap of any other format is converted to pf24bit first.
int GetBitsPerPixel(TBitmap &Bitmap);

// Text clipped to Rect and centred in it both ways (integer halves, rounded
// toward zero).
void DrawCenteredText(TCanvas &Canvas, const TRect &Rect, const QString &Text);
// Path made to fit MaxWidth on Canvas by replacing folders after the first
// separator with "..", one at a time from the left; the file name itself is
// never shortened. A trailing separator is dropped first (not from a root).
// Both "/" and "\" separate; the first one met is kept throughout.
QString ShortenPath(TCanvas &Canvas, const QString &Path, int MaxWidth);

// A language text with its %s and %d places filled by Args in order and %%
// turned into %. The text comes from a language library, so it never goes to
// printf; places beyond Args stay empty.
QString FormatText(const QString &Format, const QStringList &Args);
