// Library loading, text look-ups and their failures, the program-wide
// language and user.
#include "framework/ResourceManager.h"
#include "framework/LanguageManager.h"
#include "framework/UserManager.h"

#include "TestPrint.h"
#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

// ErrorNumber reports the outcome of the last step. A successful GetProcAddr brings it back to
// leNone, and a failed one leaves Proc null.
TEST(LibraryManagerTest, ErrorNumbersFollowEachStep)
{
    TLibraryManager Lib;
    // Set to a value that is not null so the test can see GetProcAddr clear it when it fails.
    void *Proc = reinterpret_cast<void *>(1);
    EXPECT_FALSE(Lib.Error());
    EXPECT_FALSE(Lib.GetProcAddr("GetResStr", Proc)); // nothing loaded yet
    EXPECT_EQ(Proc, nullptr);
    EXPECT_EQ(Lib.ErrorNumber(), leNotLoaded);

    // SetDllName loads at once. This file is not in the program's folder, and the error text names
    // the file.
    Lib.SetDllName("lgnone.so");
    EXPECT_FALSE(Lib.IsLoaded());
    EXPECT_EQ(Lib.ErrorNumber(), leLoadFailed);
    EXPECT_TRUE(Lib.GetLastError().contains("lgnone.so")) << Lib.GetLastError().toStdString();

    // This test library loads but does not export GetResStr. It does export SomethingElse, so a
    // failed look-up does not mean the library is unusable.
    Lib.SetDllName("vxnotexts.so");
    EXPECT_TRUE(Lib.IsLoaded());
    EXPECT_EQ(Lib.ErrorNumber(), leNone);
    EXPECT_FALSE(Lib.GetProcAddr("GetResStr", Proc));
    EXPECT_EQ(Lib.ErrorNumber(), leNoFunction);
    EXPECT_TRUE(Lib.GetProcAddr("SomethingElse", Proc));
    EXPECT_NE(Proc, nullptr);
    EXPECT_FALSE(Lib.Error());

    // An empty name unloads the library, and look-ups after that report leNotLoaded again.
    Lib.SetDllName(QString());
    EXPECT_FALSE(Lib.IsLoaded());
    EXPECT_FALSE(Lib.GetProcAddr("SomethingElse", Proc));
    EXPECT_EQ(Lib.ErrorNumber(), leNotLoaded);
}

TEST(LibraryManagerTest, APathIsNeverLoaded)
{
    // Only bare names from the program's folder: no search, no other folder.
    TLibraryManager Lib(QStringLiteral("/usr/lib/x86_64-linux-gnu/libm.so.6"));
    EXPECT_FALSE(Lib.IsLoaded());
    EXPECT_EQ(Lib.ErrorNumber(), leLoadFailed);
}

// vxtexts.so answers numbers 1 to 4 with chosen cases: a good text, a negative count, no text, and
// a count larger than the buffer. Only the good text and the cut one come back as text.
TEST(ResourceManagerTest, AnswersOfALibraryAreTakenWithCare)
{
    TResourceManager Res;
    Res.OpenResourceDll("vxtexts.so");
    ASSERT_TRUE(Res.HasTexts());
    EXPECT_EQ(Res.GetResourceStr(1), QStringLiteral("Eins"));
    EXPECT_EQ(Res.GetResourceStr(2), QString()); // negative count
    EXPECT_EQ(Res.GetResourceStr(4), QString()); // no text
    // A count beyond the buffer is cut to the buffer.
    EXPECT_EQ(Res.GetResourceStr(3), QString(TResourceManager::BufferSize, u'x'));
}

// A failed open throws away the texts of the library that was open before. Each round reopens
// English first, so every failure starts from a library that works.
TEST(ResourceManagerTest, MissingLibraryOrExportGivesNoTexts)
{
    TResourceManager Res;
    // Before any library is opened, every number reads as empty.
    EXPECT_EQ(Res.GetResourceStr(10202), QString());
    for (const char *Name : {"lgnone.so", "vxnotexts.so"}) {
        Res.OpenResourceDll("lgeng.so");
        ASSERT_EQ(Res.GetResourceStr(10202), QStringLiteral("Print Preview"));
        Res.OpenResourceDll(Name);
        EXPECT_FALSE(Res.HasTexts()) << Name;
        EXPECT_EQ(Res.GetResourceStr(10202), QString()) << Name;
    }
    Res.OpenResourceDll("lgger.so");
    Res.CloseResourceDll();
    EXPECT_FALSE(Res.LibraryManager().IsLoaded());
    EXPECT_EQ(Res.GetResourceStr(10202), QString());
}

// Restores the program-wide language and user after each test.
class ProgramStateTest : public ::testing::Test
{
protected:
    // The callbacks are cleared before the reset because the tests' lambdas hold references to
    // their local counters. If they stayed set, the reset would call them after those locals are
    // gone. English and the default user are then restored for the next test.
    void TearDown() override
    {
        LanguageManager().OnChange = nullptr;
        LanguageManager().SetLanguage(lgEnglish);
        UserManager().OnChange = nullptr;
        UserManager().SetUser(TUser());
    }
};

TEST_F(ProgramStateTest, StartsInEnglishWithItsLibraryOpen)
{
    // Rebuilds the program-wide managers, so the state they start in is seen whatever earlier
    // tests left behind.
    FreeLanguageManagers();
    CreateLanguageManagers();
    EXPECT_EQ(LanguageManager().Language(), lgEnglish);
    EXPECT_EQ(ResourceManager().LibraryManager().DllName(), QStringLiteral("lgeng.so"));
    // GetResStringDef gives the library's text when there is one and the default otherwise, as
    // with number 4711 below.
    EXPECT_EQ(GetResStringDef(10202, "Druckvorschau"), QStringLiteral("Print Preview"));
    EXPECT_EQ(GetResStringDef(4711, "Vorgabe"), QStringLiteral("Vorgabe"));
}

TEST_F(ProgramStateTest, SwitchingLanguageOpensItsLibraryAndFallsBackWithoutOne)
{
    int Changes = 0;
    LanguageManager().OnChange = [&](QObject *) { ++Changes; };
    LanguageManager().SetLanguage(lgFrench);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(ResourceManager().LibraryManager().DllName(), QStringLiteral("lgfre.so"));
    EXPECT_EQ(GetResStringDef(10202, "Druckvorschau"), QStringLiteral("Aperçu avant impression"));

    // A library that has gone missing leaves the built-in texts.
    ResourceManager().CloseResourceDll();
    // With no library open, GetResStringDef falls back to its default, while the language
    // manager's own look-up gives an empty text.
    EXPECT_EQ(GetResStringDef(10202, "Druckvorschau"), QStringLiteral("Druckvorschau"));
    EXPECT_EQ(LanguageManager().GetResString(10202), QString());

    // Switching reopens a library even though the current one was closed, and it fires one more
    // change.
    LanguageManager().SetLanguage(lgGerman);
    EXPECT_EQ(GetResStringDef(10204, "x"), QStringLiteral("Seite %d von %d"));
    EXPECT_EQ(Changes, 2);
}

TEST_F(ProgramStateTest, QtsOwnButtonsFollowTheLanguage)
{
    // A new box is built on each call, so its buttons take the texts of the language set at that
    // moment.
    const auto YesText = [] {
        QMessageBox Box(QMessageBox::Question, "t", "q", QMessageBox::Yes | QMessageBox::No);
        return Box.button(QMessageBox::Yes)->text();
    };
    const QString English = YesText();
    LanguageManager().SetLanguage(lgGerman);
    EXPECT_EQ(YesText(), QStringLiteral("&Ja"));
    LanguageManager().SetLanguage(lgRussian);
    EXPECT_EQ(YesText(), QStringLiteral("&Да"));
    LanguageManager().SetLanguage(lgEnglish);
    EXPECT_EQ(YesText(), English);
}

// Because the library was closed first, a reopen would show up as IsLoaded being true. The same
// language therefore neither reopens a library nor fires OnChange.
TEST_F(ProgramStateTest, SettingTheSameLanguageDoesNothing)
{
    LanguageManager().SetLanguage(lgGerman);
    int Changes = 0;
    LanguageManager().OnChange = [&](QObject *) { ++Changes; };
    // Closing the library behind the manager's back shows whether it reopens.
    ResourceManager().CloseResourceDll();
    LanguageManager().SetLanguage(lgGerman);
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(ResourceManager().LibraryManager().IsLoaded());
}

TEST(LanguageFileNameTest, EachLanguageHasItsFile)
{
    EXPECT_EQ(LanguageFileName(lgEnglish), "lgeng.so");
    EXPECT_EQ(LanguageFileName(lgGerman), "lgger.so");
    EXPECT_EQ(LanguageFileName(lgChinese), "lgchi.so");
    // A value outside the enumeration falls back to the English file.
    EXPECT_EQ(LanguageFileName(static_cast<TLanguage>(42)), "lgeng.so");
}

// SetUser compares name, level and password. The single-field setters fire only when their field
// changes, so setting the values already held fires nothing.
TEST_F(ProgramStateTest, UserChangesFireOnlyWhenSomethingDiffers)
{
    int Changes = 0;
    UserManager().OnChange = [&](QObject *) { ++Changes; };
    // The user the program starts with is at administrator level.
    EXPECT_EQ(UserManager().UserLevel(), ulAdmin);
    UserManager().SetUser(TUser()); // identical to the initial user
    EXPECT_EQ(Changes, 0);
    UserManager().SetUser({"Anna", ulStandardUser, "pw"});
    EXPECT_EQ(Changes, 1);
    UserManager().SetUser({"Anna", ulStandardUser, "pw"});
    EXPECT_EQ(Changes, 1);
    UserManager().SetUser({"Anna", ulStandardUser, "other"}); // the password alone
    EXPECT_EQ(Changes, 2);
    UserManager().SetUserName("Anna");
    UserManager().SetUserLevel(ulStandardUser);
    UserManager().SetUserPassword("other");
    EXPECT_EQ(Changes, 2);
    UserManager().SetUserLevel(ulSimpleUser);
    EXPECT_EQ(Changes, 3);
    EXPECT_EQ(UserManager().User(), (TUser{"Anna", ulSimpleUser, "other"}));
}

} // namespace
