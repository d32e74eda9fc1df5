// The form manager's registry side: language, window placement and options.
#include "framework/FormManager.h"

#include "framework/RegistryUtils.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>

namespace {

// One value name for reading and writing; ReadLanguage looks for it under the current user first,
// then the local machine.
const QString LanguageValue = QStringLiteral("Language");

struct TLanguageCode
{
    TLanguage Language;
    int Code; // the primary language identifier stored in the registry
};

// Both lookups scan in order and stop at the first match, so each language and each code must
// appear only once.
constexpr std::array<TLanguageCode, 8> LanguageCodes = {{{lgEnglish, 9},
                                                         {lgGerman, 7},
                                                         {lgFrench, 12},
                                                         {lgItalian, 16},
                                                         {lgSpanish, 10},
                                                         {lgRussian, 25},
                                                         {lgJapanese, 17},
                                                         {lgChinese, 4}}};

int CodeOfLanguage(TLanguage Language)
{
    for (const TLanguageCode &Entry : LanguageCodes)
        if (Entry.Language == Language) return Entry.Code;
    // A language missing from the table is stored as 9, the code the table gives lgEnglish, so it
    // reads back as English.
    return 9;
}

TLanguage LanguageOfCode(int Code)
{
    for (const TLanguageCode &Entry : LanguageCodes)
        if (Entry.Code == Code) return Entry.Language;
    // An unknown stored code, say 99, also reads as lgEnglish.
    return lgEnglish;
}

// The ten placement values in the order of a window placement record.
struct TPlacementValue
{
    const char *Name;
    // Used when the value is missing from the registry.
    int Default;
};

// The defaults give a normal rectangle from (5,5) to (645,485), 640 by 480; show command 5 matches
// no case in ApplyPlacement, so such a window stays normal.
constexpr std::array<TPlacementValue, 10> PlacementValues = {{{"WinFlags", 2},
                                                              {"WinShowCmd", 5},
                                                              {"WinMinPosX", -1},
                                                              {"WinMinPosY", -1},
                                                              {"WinMaxPosX", -1},
                                                              {"WinMaxPosY", -1},
                                                              {"WinNormPosLeft", 5},
                                                              {"WinNormPosTop", 5},
                                                              {"WinNormPosRight", 645},
                                                              {"WinNormPosBottom", 485}}};

// Indexes into a placement; pvLeft jumps to 6, past the four minimized and maximized positions,
// which GetPlacement always writes as -1 and ApplyPlacement never reads.
enum
{
    pvFlags,
    pvShowCmd,
    pvLeft = 6,
    pvTop,
    pvRight,
    pvBottom
};
using TPlacement = std::array<int, 10>;

// Show commands and flags as the placement record has them.
constexpr int ShowNormal = 1, ShowMinimized = 2, ShowMaximized = 3, Minimize = 6,
              ShowMinNoActive = 7;
// The flag bit that makes a minimized window come back maximized.
constexpr int RestoreToMaximized = 2;

// The normal (restored) rectangle is the window's client area, the part Qt
// places exactly whether or not the window manager has framed the window yet,
// so a stored placement comes back unchanged and never creeps by a frame.
// Qt has no minimized or maximized positions: those are -1.
TPlacement GetPlacement(const QWidget *Form)
{
    QRect Normal = Form->normalGeometry();
    // Falls back to the current geometry when Qt gives no valid normal geometry.
    if (!Normal.isValid()) Normal = Form->geometry();
    const Qt::WindowStates State = Form->windowState();
    TPlacement P;
    P.fill(-1);
    // Set only for a window both minimized and maximized, that is one that returns maximized.
    P[pvFlags] =
        (State & Qt::WindowMinimized) && (State & Qt::WindowMaximized) ? RestoreToMaximized : 0;
    // Minimized wins over maximized, matching how ApplyPlacement reads the two back.
    P[pvShowCmd] = (State & Qt::WindowMinimized)   ? ShowMinimized
                   : (State & Qt::WindowMaximized) ? ShowMaximized
                                                   : ShowNormal;
    P[pvLeft] = Normal.left();
    P[pvTop] = Normal.top();
    // Right and bottom are exclusive: left 5 and width 640 give right 645, and ApplyPlacement
    // subtracts 1 to rebuild QRect's inclusive corner.
    P[pvRight] = Normal.left() + Normal.width();
    P[pvBottom] = Normal.top() + Normal.height();
    return P;
}

// The free area of the screen Rect overlaps most; empty when it is on none.
QRect BestScreen(const QRect &Rect)
{
    QRect Best;
    qint64 BestArea = 0;
    // The strict comparison keeps the first screen on a tie and leaves Best empty when nothing
    // overlaps.
    for (const QScreen *Screen : QGuiApplication::screens()) {
        const QRect Common = Screen->availableGeometry() & Rect;
        const qint64 Area = qint64(Common.width()) * Common.height();
        if (Area > BestArea) {
            BestArea = Area;
            Best = Screen->availableGeometry();
        }
    }
    return Best;
}

// Rect moved, and shrunk where it is larger, to lie within Area.
QRect Clamped(QRect Rect, const QRect &Area)
{
    // Shrinking first keeps each clamp range valid. With area 0..1919 and a rectangle 2000 wide at
    // x -50, the width becomes 1920 and left is clamped into 0..0, giving 0.
    Rect.setSize(Rect.size().boundedTo(Area.size()));
    Rect.moveLeft(std::clamp(Rect.left(), Area.left(), Area.right() + 1 - Rect.width()));
    Rect.moveTop(std::clamp(Rect.top(), Area.top(), Area.bottom() + 1 - Rect.height()));
    return Rect;
}

// Applies a placement unless its rectangle is empty (left not below right, or
// top not below bottom) or would put the window entirely off every screen,
// where the user could not reach it. A hidden window is not shown.
void ApplyPlacement(QWidget *Form, const TPlacement &P)
{
    // A rectangle of zero or negative width is ignored before any screen is consulted.
    if (P[pvLeft] >= P[pvRight]) return;
    QRect Rect(QPoint(P[pvLeft], P[pvTop]), QPoint(P[pvRight] - 1, P[pvBottom] - 1));
    const QRect Screen = BestScreen(Rect);
    // Catches zero or negative height, and a rectangle on no screen.
    if (Rect.isEmpty() || Screen.isEmpty()) return;
    // A screen taken away or made smaller since: the window comes back whole.
    Rect = Clamped(Rect, Screen);
    // Minimized and maximized are cleared first, so setGeometry sets the normal rectangle.
    Form->setWindowState(Form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    Form->setGeometry(Rect);
    Qt::WindowStates State = Form->windowState();
    // Show command 1, and any number not listed, leaves the window normal; the three minimizing
    // commands all minimize.
    switch (P[pvShowCmd]) {
    case ShowMaximized:
        State |= Qt::WindowMaximized;
        break;
    case ShowMinimized:
    case Minimize:
    case ShowMinNoActive:
        State |= Qt::WindowMinimized;
        // With the flag, maximized is added so the window restores maximized.
        if (P[pvFlags] & RestoreToMaximized) State |= Qt::WindowMaximized;
        break;
    default:
        break;
    }
    Form->setWindowState(State);
}

void ReadPlacementFrom(const QString &Key, QWidget *Form)
{
    // Without a program key or a stored sub-key nothing changes, and the window keeps the
    // placement it already has, such as one from PlaceCentred.
    if (TFormManager::RegistryKey().isEmpty() || Form == nullptr ||
        !RegKeyExists(HKEY_CURRENT_USER, Key))
        return;
    TPlacement P;
    // Each value is read on its own, so a missing one takes its default while the others keep
    // their stored values.
    for (size_t i = 0; i < PlacementValues.size(); ++i)
        P[i] = RegReadInteger(HKEY_CURRENT_USER, Key, QString::fromLatin1(PlacementValues[i].Name),
                              PlacementValues[i].Default);
    ApplyPlacement(Form, P);
}

void WritePlacementTo(const QString &Key, QWidget *Form)
{
    // All ten values are written, the -1 positions included, so a later read finds every value.
    if (TFormManager::RegistryKey().isEmpty() || Form == nullptr) return;
    const TPlacement P = GetPlacement(Form);
    for (size_t i = 0; i < PlacementValues.size(); ++i)
        RegWriteInteger(HKEY_CURRENT_USER, Key, QString::fromLatin1(PlacementValues[i].Name), P[i]);
}

QString SubKey(const QString &Key)
{
    // A sub-key is joined with a backslash: registry key K and Key Dlg give K\Dlg.
    return TFormManager::RegistryKey() + u'\\' + Key;
}

QString OptionsKey()
{
    // Built on each call, so options follow a changed registry key.
    return SubKey(QStringLiteral("Options"));
}

} // namespace

TLanguage TFormManager::ReadLanguage()
{
    const QString Key = RegistryKey();
    // With no key set the registry is not read and English is used.
    if (Key.isEmpty()) return lgEnglish;
    std::optional<int32_t> Code = RegQueryInteger(HKEY_CURRENT_USER, Key, LanguageValue);
    // The local machine is only a fallback for a user who has stored no choice.
    if (!Code) Code = RegQueryInteger(HKEY_LOCAL_MACHINE, Key, LanguageValue);
    // The first start follows the desktop; a choice once stored wins.
    return Code ? LanguageOfCode(*Code) : DesktopLanguage();
}

void TFormManager::WriteLanguage(TLanguage ALanguage)
{
    const QString Key = RegistryKey();
    // Only the current user's hive is written; with no key set nothing is stored.
    if (!Key.isEmpty())
        RegWriteInteger(HKEY_CURRENT_USER, Key, LanguageValue, CodeOfLanguage(ALanguage));
}

void TFormManager::ReadPlacement(QWidget *Form)
{
    ReadPlacementFrom(RegistryKey(), Form);
}

void TFormManager::WritePlacement(QWidget *Form)
{
    WritePlacementTo(RegistryKey(), Form);
}

void TFormManager::PlaceCentred(QWidget *Form, double Share)
{
    const QScreen *Screen = QGuiApplication::primaryScreen();
    if (Form == nullptr || Screen == nullptr) return;
    const QRect Area = Screen->availableGeometry();
    // Share is forced into 0..1; a free area of 1920 by 1040 and Share 0.5 give 960 by 520, raised
    // to the window's minimum size where that is larger.
    const QSize Size = (QSizeF(Area.size()) * std::clamp(Share, 0.0, 1.0))
                           .toSize()
                           .expandedTo(Form->minimumSize());
    QRect Rect(QPoint(), Size);
    // Centred on the free area; Clamped then keeps it inside, shrinking it if the minimum size
    // exceeds the area.
    Rect.moveCenter(Area.center());
    Form->setGeometry(Clamped(Rect, Area));
}

void TFormManager::ReadPlacementEx(const QString &Key, QWidget *Form)
{
    ReadPlacementFrom(SubKey(Key), Form);
}

void TFormManager::WritePlacementEx(const QString &Key, QWidget *Form)
{
    WritePlacementTo(SubKey(Key), Form);
}

bool TFormManager::ReadOptionEx(HKEY Key, const QString &Valuename, bool Default)
{
    // Booleans are stored as 1 or 0; any nonzero stored number reads as true.
    return RegReadInteger(Key, OptionsKey(), Valuename, Default ? 1 : 0) != 0;
}

int TFormManager::ReadOptionEx(HKEY Key, const QString &Valuename, int Default)
{
    return RegReadInteger(Key, OptionsKey(), Valuename, Default);
}

long double TFormManager::ReadOptionEx(HKEY Key, const QString &Valuename, long double Default)
{
    return RegReadFloat(Key, OptionsKey(), Valuename, Default);
}

double TFormManager::ReadOptionEx(HKEY Key, const QString &Valuename, double Default)
{
    // Reads through the long double overload and narrows the result.
    return static_cast<double>(ReadOptionEx(Key, Valuename, static_cast<long double>(Default)));
}

QString TFormManager::ReadOptionEx(HKEY Key, const QString &Valuename, const QString &Default)
{
    return RegReadString(Key, OptionsKey(), Valuename, Default);
}

QString TFormManager::ReadOptionEx(HKEY Key, const QString &Valuename, const char *Default)
{
    // A string literal would otherwise convert to bool and select the bool overload; this one
    // takes it as UTF-8 text.
    return ReadOptionEx(Key, Valuename, QString::fromUtf8(Default));
}

void TFormManager::WriteOptionEx(HKEY Key, const QString &Valuename, bool Value)
{
    RegWriteInteger(Key, OptionsKey(), Valuename, Value ? 1 : 0);
}

void TFormManager::WriteOptionEx(HKEY Key, const QString &Valuename, int Value)
{
    RegWriteInteger(Key, OptionsKey(), Valuename, Value);
}

void TFormManager::WriteOptionEx(HKEY Key, const QString &Valuename, long double Value)
{
    RegWriteFloat(Key, OptionsKey(), Valuename, Value);
}

void TFormManager::WriteOptionEx(HKEY Key, const QString &Valuename, double Value)
{
    RegWriteFloat(Key, OptionsKey(), Valuename, Value);
}

void TFormManager::WriteOptionEx(HKEY Key, const QString &Valuename, const QString &Value)
{
    RegWriteString(Key, OptionsKey(), Valuename, Value);
}

void TFormManager::WriteOptionEx(HKEY Key, const QString &Valuename, const char *Value)
{
    // Same role as the const char* read: a literal is written as text, not as a boolean.
    WriteOptionEx(Key, Valuename, QString::fromUtf8(Value));
}

bool TFormManager::ReadOption(const QString &Valuename, bool Default)
{
    // Every ReadOption and WriteOption overload uses the current user's hive; the Ex forms take
    // the hive, always under the Options sub-key.
    return ReadOptionEx(HKEY_CURRENT_USER, Valuename, Default);
}

int TFormManager::ReadOption(const QString &Valuename, int Default)
{
    return ReadOptionEx(HKEY_CURRENT_USER, Valuename, Default);
}

double TFormManager::ReadOption(const QString &Valuename, double Default)
{
    return ReadOptionEx(HKEY_CURRENT_USER, Valuename, Default);
}

long double TFormManager::ReadOption(const QString &Valuename, long double Default)
{
    return ReadOptionEx(HKEY_CURRENT_USER, Valuename, Default);
}

QString TFormManager::ReadOption(const QString &Valuename, const QString &Default)
{
    return ReadOptionEx(HKEY_CURRENT_USER, Valuename, Default);
}

QString TFormManager::ReadOption(const QString &Valuename, const char *Default)
{
    return ReadOptionEx(HKEY_CURRENT_USER, Valuename, Default);
}

void TFormManager::WriteOption(const QString &Valuename, bool Value)
{
    WriteOptionEx(HKEY_CURRENT_USER, Valuename, Value);
}

void TFormManager::WriteOption(const QString &Valuename, int Value)
{
    WriteOptionEx(HKEY_CURRENT_USER, Valuename, Value);
}

void TFormManager::WriteOption(const QString &Valuename, double Value)
{
    WriteOptionEx(HKEY_CURRENT_USER, Valuename, Value);
}

void TFormManager::WriteOption(const QString &Valuename, long double Value)
{
    WriteOptionEx(HKEY_CURRENT_USER, Valuename, Value);
}

void TFormManager::WriteOption(const QString &Valuename, const QString &Value)
{
    WriteOptionEx(HKEY_CURRENT_USER, Valuename, Value);
}

void TFormManager::WriteOption(const QString &Valuename, const char *Value)
{
    WriteOptionEx(HKEY_CURRENT_USER, Valuename, Value);
}
