// Language, window placement and options kept by the form manager, in a
// temporary settings home.
#include "framework/FormManager.h"
#include "framework/RegistryUtils.h"
#include "tests/TempRegistry.h"

#include "TestPrint.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Settings path handed to TFormManager in SetUp. The Options and PrintPreview subkeys are read
// back beneath it.
const QString Key = QStringLiteral("Software\\Kelmbridge\\Vexlo\\1.0");

// Language variables in the order SetUp saves them. TearDown restores them by the same index in
// SavedLocale.
const char *const LocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Builds on TTempRegistryTest so each test writes into a temporary settings store. It also points
// TFormManager at Key and starts with every language variable unset.
class FormRegistryTest : public TTempRegistryTest
{
protected:
    // The desktop's language variables, cleared for each test and set back after.
    std::vector<std::optional<QByteArray>> SavedLocale;

    void SetUp() override
    {
        TTempRegistryTest::SetUp();
        TFormManager::SetRegistryKey(Key);
        for (const char *Name : LocaleVariables) {
            // std::nullopt records an unset variable, so TearDown unsets it again instead of
            // leaving it set to an empty value.
            SavedLocale.push_back(qEnvironmentVariableIsSet(Name)
                                      ? std::optional<QByteArray>(qgetenv(Name))
                                      : std::nullopt);
            qunsetenv(Name);
        }
    }
    void TearDown() override
    {
        for (size_t i = 0; i < SavedLocale.size(); ++i)
            if (SavedLocale[i])
                qputenv(LocaleVariables[i], *SavedLocale[i]);
            else
                qunsetenv(LocaleVariables[i]);
        // The key is static state in TFormManager, so it is cleared to keep it from reaching the
        // next test.
        TFormManager::SetRegistryKey(QString());
        TTempRegistryTest::TearDown();
    }
    void WriteMachineLanguage(int Code)
    {
        // Writes a machine-wide Language value as a dword entry under the same path as Key. Code
        // 7, for example, produces "Language=dword:7".
        WriteMachineFile("[Software]\nKelmbridge\\Vexlo\\1.0\\Language=dword:" +
                         QByteArray::number(Code) + "\n");
    }
    static int Stored(const QString &Path, const char *Name)
    {
        // -999 marks a value that is missing or of another type, so the checks can tell "not
        // written" from any real number.
        return RegReadInteger(HKEY_CURRENT_USER, Path, Name, -999);
    }
};

TEST_F(FormRegistryTest, LanguageCodesReadBack)
{
    EXPECT_EQ(TFormManager::ReadLanguage(), lgEnglish); // nothing stored
    // Each stored code maps to one language. 99 and 0 match none and fall back to English.
    const std::pair<int, TLanguage> Cases[] = {
        {9, lgEnglish},  {7, lgGerman},    {12, lgFrench}, {16, lgItalian}, {10, lgSpanish},
        {25, lgRussian}, {17, lgJapanese}, {4, lgChinese}, {99, lgEnglish}, {0, lgEnglish}};
    for (const auto &[Code, Language] : Cases) {
        RegWriteInteger(HKEY_CURRENT_USER, Key, "Language", Code);
        EXPECT_EQ(TFormManager::ReadLanguage(), Language) << Code;
    }
    // After each write the read must return the same language. Russian is written last, which is
    // why the raw value checked below is 25.
    for (const TLanguage L : {lgGerman, lgChinese, lgEnglish, lgRussian}) {
        TFormManager::WriteLanguage(L);
        EXPECT_EQ(TFormManager::ReadLanguage(), L);
    }
    EXPECT_EQ(Stored(Key, "Language"), 25);
}

TEST_F(FormRegistryTest, TheFirstStartFollowsTheDesktopsLanguageAndAStoredOneWins)
{
    // Each case sets some locale variables and names the expected language. By these cases, LC_ALL
    // beats LC_MESSAGES, which beats LANG. LANGUAGE beats all three and is scanned for its first
    // supported entry, or skipped if it has none. A C locale or an unrecognised name such as "deu"
    // gives English.
    const struct
    {
        std::vector<std::pair<const char *, const char *>> Env;
        TLanguage Language;
    } Cases[] = {
        {{}, lgEnglish},
        {{{"LANG", "de_DE.UTF-8"}}, lgGerman},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, lgFrench},
        {{{"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "ru_RU.UTF-8"}}, lgRussian},
        {{{"LC_ALL", "zh_CN"}, {"LANGUAGE", "pt_BR:es:de"}}, lgSpanish}, // its first of ours
        {{{"LANGUAGE", "pt_BR"}, {"LANG", "it_IT@euro"}}, lgItalian},
        {{{"LANG", "pt_BR.UTF-8"}}, lgEnglish}, // none of ours
        {{{"LANG", "C.UTF-8"}}, lgEnglish},
        {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, lgEnglish},
        {{{"LANG", "deu"}}, lgEnglish},
    };
    for (const auto &C : Cases) {
        // Every variable is cleared first so a value set for one case cannot leak into the next.
        for (const char *Name : LocaleVariables)
            qunsetenv(Name);
        std::string Trace;
        for (const auto &[Name, Value] : C.Env) {
            qputenv(Name, Value);
            Trace += std::string(Name) + "=" + Value + " ";
        }
        EXPECT_EQ(TFormManager::ReadLanguage(), C.Language) << Trace;
    }
    qputenv("LANG", "de_DE.UTF-8");
    // With LANG still German, the stored machine value 12 decides.
    WriteMachineLanguage(12); // a stored language wins over the desktop's
    EXPECT_EQ(TFormManager::ReadLanguage(), lgFrench);
    // A value written to the user's settings then takes precedence over the machine one.
    TFormManager::WriteLanguage(lgEnglish); // the choice in the settings
    EXPECT_EQ(TFormManager::ReadLanguage(), lgEnglish);
}

TEST_F(FormRegistryTest, LocalMachineLanguageOnlyWhenTheUserHasNone)
{
    WriteMachineLanguage(7);
    EXPECT_EQ(TFormManager::ReadLanguage(), lgGerman);
    TFormManager::WriteLanguage(lgFrench);
    EXPECT_EQ(TFormManager::ReadLanguage(), lgFrench);
    // A value of another type counts as none.
    RegWriteString(HKEY_CURRENT_USER, Key, "Language", "12");
    EXPECT_EQ(TFormManager::ReadLanguage(), lgGerman);
}

TEST_F(FormRegistryTest, EmptyKeyLeavesLanguageAndPlacementAlone)
{
    // With no key, neither the machine value nor a Language at the root is read, and writes must
    // not land at the root either.
    TFormManager::SetRegistryKey(QString());
    WriteMachineLanguage(7);
    RegWriteInteger(HKEY_CURRENT_USER, QString(), "Language", 7);
    EXPECT_EQ(TFormManager::ReadLanguage(), lgEnglish);
    TFormManager::WriteLanguage(lgGerman);
    QWidget Form;
    Form.setGeometry(100, 100, 300, 200);
    TFormManager::WritePlacement(&Form);
    TFormManager::WritePlacementEx("PrintPreview", &Form);
    // WritePlacementEx with an empty key must not create a PrintPreview key at the root.
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "PrintPreview"));
    EXPECT_EQ(Stored(QString(), "Language"), 7);
    EXPECT_EQ(Stored(QString(), "WinNormPosLeft"), -999);
    // A placement value at the root is ignored by ReadPlacement when the key is empty.
    RegWriteInteger(HKEY_CURRENT_USER, QString(), "WinNormPosLeft", 20);
    TFormManager::ReadPlacement(&Form);
    EXPECT_EQ(Form.geometry(), QRect(100, 100, 300, 200));

    // Options still work, directly under the root.
    TFormManager::WriteOption("NewWidth", 48);
    // Options still go to an Options key directly under the root.
    EXPECT_EQ(Stored("Options", "NewWidth"), 48);
    EXPECT_EQ(TFormManager::ReadOption("NewWidth", 0), 48);
}

TEST_F(FormRegistryTest, PlacementDefaultsWhenTheKeyHoldsNone)
{
    QWidget Form;
    Form.setGeometry(100, 100, 300, 200);
    TFormManager::ReadPlacement(&Form); // no key at all: untouched
    EXPECT_EQ(Form.geometry(), QRect(100, 100, 300, 200));

    // Once the key exists but holds no placement, the form gets the default 5,5 640x480 in normal
    // state.
    ASSERT_TRUE(RegCreateKey(HKEY_CURRENT_USER, Key));
    TFormManager::ReadPlacement(&Form);
    EXPECT_EQ(Form.geometry(), QRect(5, 5, 640, 480));
    EXPECT_EQ(Form.windowState(), Qt::WindowNoState);
}

TEST_F(FormRegistryTest, PlacementRoundTripsThroughTheTenValues)
{
    QWidget Form;
    Form.setGeometry(40, 30, 320, 240);
    Form.show();
    TFormManager::WritePlacement(&Form);
    const QPoint Pos = Form.geometry().topLeft();
    // A shown normal window stores WinShowCmd 1, flags 0 and -1 for both the minimized and
    // maximized positions. Right and Bottom are exclusive, so a left of 40 and width of 320 give a
    // right of 360. Pos is read back after show, since the window system may move the window.
    EXPECT_EQ(Stored(Key, "WinShowCmd"), 1);
    EXPECT_EQ(Stored(Key, "WinFlags"), 0);
    EXPECT_EQ(Stored(Key, "WinMinPosX"), -1);
    EXPECT_EQ(Stored(Key, "WinMaxPosY"), -1);
    EXPECT_EQ(Stored(Key, "WinNormPosLeft"), Pos.x());
    EXPECT_EQ(Stored(Key, "WinNormPosTop"), Pos.y());
    EXPECT_EQ(Stored(Key, "WinNormPosRight"), Pos.x() + 320);
    EXPECT_EQ(Stored(Key, "WinNormPosBottom"), Pos.y() + 240);

    QWidget Other;
    TFormManager::ReadPlacement(&Other);
    Other.show();
    EXPECT_EQ(Other.geometry(), Form.geometry());

    // A maximized window keeps its restored rectangle.
    RegWriteInteger(HKEY_CURRENT_USER, Key, "WinShowCmd", 3);
    QWidget Third;
    TFormManager::ReadPlacement(&Third);
    EXPECT_TRUE(Third.windowState() & Qt::WindowMaximized);
    Third.show();
    TFormManager::WritePlacementEx("PrintPreview", &Third);
    const QString Sub = Key + "\\PrintPreview";
    EXPECT_EQ(Stored(Sub, "WinShowCmd"), 3);
    EXPECT_EQ(Stored(Sub, "WinNormPosLeft"), Pos.x());
    EXPECT_EQ(Stored(Sub, "WinNormPosRight"), Pos.x() + 320);
}

TEST_F(FormRegistryTest, UnusablePlacementsAreIgnored)
{
    const QRect Screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct TCase
    {
        int Left, Top, Right, Bottom;
    };
    // Each rectangle has no width or lies wholly off the primary screen's available area, so
    // ReadPlacement leaves the form's own geometry alone.
    const TCase Cases[] = {
        {300, 10, 300, 200},                                   // left = right
        {400, 10, 100, 200},                                   // left > right
        {Screen.right() + 100, 10, Screen.right() + 500, 300}, // right of every screen
        {-2000, -2000, -1500, -1500},                          // above and left of it
    };
    for (const TCase &C : Cases) {
        RegWriteInteger(HKEY_CURRENT_USER, Key, "WinNormPosLeft", C.Left);
        RegWriteInteger(HKEY_CURRENT_USER, Key, "WinNormPosTop", C.Top);
        RegWriteInteger(HKEY_CURRENT_USER, Key, "WinNormPosRight", C.Right);
        RegWriteInteger(HKEY_CURRENT_USER, Key, "WinNormPosBottom", C.Bottom);
        QWidget Form;
        Form.setGeometry(100, 100, 300, 200);
        TFormManager::ReadPlacement(&Form);
        EXPECT_EQ(Form.geometry(), QRect(100, 100, 300, 200)) << C.Left << "," << C.Right;
    }
}

TEST_F(FormRegistryTest, APlacementPartlyOffTheScreenOrLargerComesBackWhole)
{
    const QRect Screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct TCase
    {
        QRect Stored, Want;
    } Cases[] = {
        {{Screen.left() + 10, Screen.top() + 10, 300, 200},
         {Screen.left() + 10, Screen.top() + 10, 300, 200}}, // inside: as it was
        {{Screen.right() - 99, Screen.top() + 20, 300, 200},
         {Screen.right() + 1 - 300, Screen.top() + 20, 300, 200}}, // past the right edge
        {{Screen.left() - 50, Screen.top() - 40, 300, 200},
         {Screen.left(), Screen.top(), 300, 200}}, // above and left
        {{Screen.left() + 5, Screen.top() + 5, Screen.width() * 2, Screen.height() + 300},
         Screen}, // larger than the screen
    };
    for (const TCase &C : Cases) {
        RegWriteInteger(HKEY_CURRENT_USER, Key, "WinNormPosLeft", C.Stored.left());
        RegWriteInteger(HKEY_CURRENT_USER, Key, "WinNormPosTop", C.Stored.top());
        // QRect::right() is inclusive, so one is added to store the exclusive edge.
        RegWriteInteger(HKEY_CURRENT_USER, Key, "WinNormPosRight", C.Stored.right() + 1);
        RegWriteInteger(HKEY_CURRENT_USER, Key, "WinNormPosBottom", C.Stored.bottom() + 1);
        QWidget Form;
        TFormManager::ReadPlacement(&Form);
        EXPECT_EQ(Form.geometry(), C.Want) << C.Stored.x() << "," << C.Stored.y();
    }
}

TEST_F(FormRegistryTest, AFirstPlacementIsCentredAndAtLeastTheMinimum)
{
    const QRect Screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget Form;
    // The size is 0.8 of the available area and the form is centred, each within one pixel for
    // rounding.
    TFormManager::PlaceCentred(&Form, 0.8);
    EXPECT_NEAR(Form.width(), Screen.width() * 0.8, 1);
    EXPECT_NEAR(Form.height(), Screen.height() * 0.8, 1);
    EXPECT_LE(std::abs(Form.geometry().center().x() - Screen.center().x()), 1);
    EXPECT_LE(std::abs(Form.geometry().center().y() - Screen.center().y()), 1);

    QWidget Large;
    // The minimum size beats the fraction: Screen.width()-10 is kept, and the form still fits
    // inside the screen.
    Large.setMinimumSize(Screen.width() - 10, 100);
    TFormManager::PlaceCentred(&Large, 0.5);
    EXPECT_EQ(Large.width(), Screen.width() - 10);
    EXPECT_TRUE(Screen.contains(Large.geometry()));
}

TEST_F(FormRegistryTest, PlacementUnderASubKeyFillsMissingValues)
{
    const QString Sub = Key + "\\PrintPreview";
    // Only left 50 and right 450 are stored, giving a width of 400. The missing top and bottom
    // come from the default 5,5 640x480 rectangle.
    RegWriteInteger(HKEY_CURRENT_USER, Sub, "WinNormPosLeft", 50);
    RegWriteInteger(HKEY_CURRENT_USER, Sub, "WinNormPosRight", 450);
    QWidget Form;
    TFormManager::ReadPlacementEx("PrintPreview", &Form);
    EXPECT_EQ(Form.geometry(), QRect(50, 5, 400, 480));
    QWidget Untouched;
    Untouched.setGeometry(1, 2, 30, 40);
    // A subkey that does not exist leaves the form's geometry unchanged.
    TFormManager::ReadPlacementEx("Nothing", &Untouched);
    EXPECT_EQ(Untouched.geometry(), QRect(1, 2, 30, 40));
}

TEST_F(FormRegistryTest, OptionsKeepTheirTypes)
{
    // With nothing stored, the default passed in comes back.
    EXPECT_TRUE(TFormManager::ReadOption("NewSquare", true)); // nothing stored yet
    EXPECT_EQ(TFormManager::ReadOption("Filtername", "none"), "none");
    TFormManager::WriteOption("NewSquare", true);
    TFormManager::WriteOption("ChangeSquare", false);
    TFormManager::WriteOption("NewWidth", -32);
    TFormManager::WriteOption("Scale", 0.1);
    TFormManager::WriteOption("Offset", 2.5L);
    TFormManager::WriteOption("Filtername", QStringLiteral("Schärfe"));
    TFormManager::WriteOption("Plain", "abc");

    const QString Options = Key + "\\Options";
    // Booleans are stored as integers, 1 and 0.
    EXPECT_EQ(Stored(Options, "NewSquare"), 1);
    EXPECT_EQ(Stored(Options, "ChangeSquare"), 0);
    EXPECT_TRUE(TFormManager::ReadOption("NewSquare", false));
    EXPECT_FALSE(TFormManager::ReadOption("ChangeSquare", true));
    EXPECT_EQ(TFormManager::ReadOption("NewWidth", 0), -32);
    EXPECT_EQ(TFormManager::ReadOption("Scale", 0.0), 0.1);
    EXPECT_EQ(TFormManager::ReadOption("Offset", 0.0L), 2.5L);
    EXPECT_EQ(TFormManager::ReadOption("Filtername", QString()), QStringLiteral("Schärfe"));
    EXPECT_EQ(TFormManager::ReadOption("Plain", ""), "abc");
    // A value of another type reads as the default.
    EXPECT_EQ(TFormManager::ReadOption("Filtername", 7), 7);
    EXPECT_EQ(TFormManager::ReadOption("NewWidth", QString("d")), "d");

    // The local machine is read, never written.
    TFormManager::WriteOptionEx(HKEY_LOCAL_MACHINE, "NewWidth", 64);
    EXPECT_EQ(TFormManager::ReadOptionEx(HKEY_LOCAL_MACHINE, "NewWidth", 5), 5);
    EXPECT_EQ(TFormManager::ReadOptionEx(HKEY_CURRENT_USER, "NewWidth", 5), -32);
}

} // namespace
