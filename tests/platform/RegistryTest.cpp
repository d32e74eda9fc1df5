/*
 * Tests the file-backed registry: values under HKEY_CURRENT_USER go to a configuration file whose
 * path is worked out from XDG_CONFIG_HOME at every call, and HKEY_LOCAL_MACHINE reads a separate
 * machine file and refuses writes. Each test starts in the fresh temporary folder that the
 * TTempRegistryTest fixture provides as Dir. Every value keeps a type tag, and key paths and value
 * names ignore case. Failures of any kind (wrong type, unreadable or unwritable file, unknown
 * form) show up only as a false result or an empty optional, never as an exception.
 */
#include "platform/Registry.h"
#include "tests/TempRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Adds nothing to its base, which supplies Dir and WriteMachineFile and points the user
// configuration at Dir/user.
class RegistryTest : public TTempRegistryTest
{
};

// A backslash-separated key shared by most tests; a fresh fixture has no such key, as
// KeysExistOnceCreatedOrWritten checks first.
const QString Key = QStringLiteral("Software\\Kelmbridge\\Vexlo\\1.0");

// RegFileName rebuilds the path from the environment on each call, so moving XDG_CONFIG_HOME in
// the middle of a test changes where reads look. The user and machine roots get sibling folders,
// user and machine.
TEST_F(RegistryTest, FilesFollowTheEnvironmentAtEachCall)
{
    EXPECT_EQ(RegFileName(HKEY_CURRENT_USER), Dir.path() + "/user/Kelmbridge/Vexlo.conf");
    EXPECT_EQ(RegFileName(HKEY_LOCAL_MACHINE), Dir.path() + "/machine/Kelmbridge/Vexlo.conf");
    // The first write creates the file together with the folders above it.
    ASSERT_TRUE(RegSetInteger(HKEY_CURRENT_USER, Key, "PixelSize", 12));
    EXPECT_TRUE(QFile::exists(Dir.path() + "/user/Kelmbridge/Vexlo.conf"));

    QTemporaryDir Other;
    // Other is an empty folder, so no user file exists there and the query comes back empty.
    qputenv("XDG_CONFIG_HOME", Other.path().toUtf8());
    EXPECT_FALSE(RegQueryInteger(HKEY_CURRENT_USER, Key, "PixelSize"));
    qputenv("XDG_CONFIG_HOME", (Dir.path() + "/user").toUtf8());
    EXPECT_EQ(RegQueryInteger(HKEY_CURRENT_USER, Key, "PixelSize"), 12);
}

// A query of one type never converts a value stored with another, so the string "42" does not read
// as the integer 42.
TEST_F(RegistryTest, ValuesKeepTheirTypes)
{
    const double Third = 1.0 / 3.0;
    ASSERT_TRUE(RegSetInteger(HKEY_CURRENT_USER, Key, "Int", -7));
    ASSERT_TRUE(RegSetString(HKEY_CURRENT_USER, Key, "Str", "42"));
    // One third has no short decimal form, so exact equality shows that the double is stored with
    // enough digits to round-trip.
    ASSERT_TRUE(RegSetDouble(HKEY_CURRENT_USER, Key, "Dbl", Third));

    EXPECT_EQ(RegQueryInteger(HKEY_CURRENT_USER, Key, "Int"), -7);
    EXPECT_EQ(RegQueryString(HKEY_CURRENT_USER, Key, "Str"), QString("42"));
    EXPECT_EQ(RegQueryDouble(HKEY_CURRENT_USER, Key, "Dbl"), Third);

    // Another type reads as missing, even when the text would parse.
    EXPECT_FALSE(RegQueryString(HKEY_CURRENT_USER, Key, "Int"));
    EXPECT_FALSE(RegQueryDouble(HKEY_CURRENT_USER, Key, "Int"));
    EXPECT_FALSE(RegQueryInteger(HKEY_CURRENT_USER, Key, "Str"));
    EXPECT_FALSE(RegQueryInteger(HKEY_CURRENT_USER, Key, "Dbl"));
    EXPECT_FALSE(RegQueryString(HKEY_CURRENT_USER, Key, "Dbl"));
    EXPECT_FALSE(RegQueryInteger(HKEY_CURRENT_USER, Key, "Missing"));

    // Rewriting with another type replaces the value.
    ASSERT_TRUE(RegSetString(HKEY_CURRENT_USER, Key, "Int", "now text"));
    // The integer query now fails because the stored type changed; the value itself is still there
    // as text.
    EXPECT_FALSE(RegQueryInteger(HKEY_CURRENT_USER, Key, "Int"));
    EXPECT_EQ(RegQueryString(HKEY_CURRENT_USER, Key, "Int"), QString("now text"));
}

// The limits of int32 must survive the text form. The doubles include negative zero, the largest
// finite magnitude, a denormal and infinity.
TEST_F(RegistryTest, ExtremeNumbersRoundTrip)
{
    const int32_t Ints[] = {0, 1, -1, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max()};
    for (int32_t V : Ints) {
        ASSERT_TRUE(RegSetInteger(HKEY_CURRENT_USER, Key, "I", V));
        EXPECT_EQ(RegQueryInteger(HKEY_CURRENT_USER, Key, "I"), V);
    }
    const double Doubles[] = {0.0,
                              -0.0,
                              1e-300,
                              -1.7976931348623157e308,
                              0.1,
                              4.9e-324,
                              std::numeric_limits<double>::infinity()};
    for (double V : Doubles) {
        ASSERT_TRUE(RegSetDouble(HKEY_CURRENT_USER, Key, "D", V));
        const std::optional<double> Back = RegQueryDouble(HKEY_CURRENT_USER, Key, "D");
        ASSERT_TRUE(Back) << V;
        EXPECT_EQ(*Back, V);
        // -0.0 == 0.0 holds, so only signbit tells the two zeros apart.
        EXPECT_EQ(std::signbit(*Back), std::signbit(V));
    }
}

// Names holding separators, percent escapes, INI-special characters, non-ASCII text and case
// variants of "General" must each map to their own entry.
TEST_F(RegistryTest, AwkwardKeyAndValueNamesRoundTrip)
{
    const QString Keys[] = {"Software\\A/B\\C", "Software\\%2F\\General",
                            "x\\@\\;#=[]\"",    "Software\\Ünïcödé ключ\\1.0",
                            "General",          "general\\General"};
    const QString Names[] = {"",      "@",     "a/b",   "a\\b",  "%41",   "with space",
                             "x=y;z", "[sec]", "#hash", "\"q\"", "Ω名前", "General"};
    const QString Texts[] = {"",           "a,b",        "\"quoted\"",   "line1\nline2", "@at",
                             "  padded  ", "semi;colon", "back\\slash/", "ünï名",        "%25"};
    int N = 0;
    for (const QString &K : Keys)
        for (const QString &Name : Names) {
            // N runs from 0 to 71 over 6 keys times 12 names, so each pair gets Texts[N % 10]; for
            // example the second key's first name (N = 12) gets Texts[2], the quoted text.
            const QString Text = Texts[N++ % std::size(Texts)];
            ASSERT_TRUE(RegSetString(HKEY_CURRENT_USER, K, Name, Text));
            EXPECT_EQ(RegQueryString(HKEY_CURRENT_USER, K, Name), Text)
                << K.toStdString() << " / " << Name.toStdString();
        }
    // Every pair is still there and distinct afterwards.
    N = 0;
    // Reading everything back after all the writes catches a later write that replaced an earlier
    // entry, such as "General" against "general\\General" or "%2F" against a real slash.
    for (const QString &K : Keys)
        for (const QString &Name : Names)
            EXPECT_EQ(RegQueryString(HKEY_CURRENT_USER, K, Name), Texts[N++ % std::size(Texts)]);
    // A slash is part of a name, not a separator: "A/B" is one key.
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "Software\\A\\B"));
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, "Software\\A/B"));
}

// Leading, trailing and doubled backslashes are dropped, and both key and value names compare
// without regard to case.
TEST_F(RegistryTest, KeyPathsAreNormalisedAndCaseInsensitive)
{
    ASSERT_TRUE(RegSetInteger(HKEY_CURRENT_USER, "\\Options\\", "NewWidth", 32));
    EXPECT_EQ(RegQueryInteger(HKEY_CURRENT_USER, "Options", "NewWidth"), 32);
    EXPECT_EQ(RegQueryInteger(HKEY_CURRENT_USER, "OPTIONS", "newwidth"), 32);
    EXPECT_EQ(RegQueryInteger(HKEY_CURRENT_USER, "Options\\\\", "NEWWIDTH"), 32);
    // Writing with another spelling replaces the value instead of adding a second one.
    ASSERT_TRUE(RegSetInteger(HKEY_CURRENT_USER, "options", "NEWWIDTH", 48));
    // Because the value was replaced in place, the original spelling now reads 48.
    EXPECT_EQ(RegQueryInteger(HKEY_CURRENT_USER, "Options", "NewWidth"), 48);
    // The delete finds the value whatever its spelling and reports success; afterwards it reads as
    // missing.
    ASSERT_TRUE(RegDeleteValue(HKEY_CURRENT_USER, "Options", "newWidth"));
    EXPECT_FALSE(RegQueryInteger(HKEY_CURRENT_USER, "Options", "NewWidth"));
    // Values directly under the root.
    ASSERT_TRUE(RegSetString(HKEY_CURRENT_USER, "", "Top", "t"));
    // "" and "\\" both normalise to the root, so a value written under one is found under the
    // other.
    EXPECT_EQ(RegQueryString(HKEY_CURRENT_USER, "\\", "Top"), QString("t"));
}

// RegCreateKey makes a key and its parents exist without any value. Deleting a parent, spelled in
// another case, removes the whole subtree with its values.
TEST_F(RegistryTest, KeysExistOnceCreatedOrWritten)
{
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, Key));
    ASSERT_TRUE(RegCreateKey(HKEY_CURRENT_USER, Key));
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, Key));
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, "Software\\Kelmbridge"));
    EXPECT_FALSE(RegQueryString(HKEY_CURRENT_USER, Key, "%key")); // the marker is no value

    ASSERT_TRUE(RegSetInteger(HKEY_CURRENT_USER, Key + "\\PrintPreview", "WinFlags", 2));
    // The delete reaches PrintPreview, two levels below the deleted key.
    ASSERT_TRUE(RegDeleteKey(HKEY_CURRENT_USER, "software\\kelmbridge"));
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, Key));
    EXPECT_FALSE(RegQueryInteger(HKEY_CURRENT_USER, Key + "\\PrintPreview", "WinFlags"));
}

// The machine file uses INI syntax: the section is the first part of the key, the entry name
// carries the rest of the path plus the value name, and the value has a "dword:" type prefix.
TEST_F(RegistryTest, LocalMachineIsReadOnly)
{
    WriteMachineFile("[Software]\nKelmbridge\\Vexlo\\1.0\\Language=dword:7\n");
    EXPECT_EQ(RegQueryInteger(HKEY_LOCAL_MACHINE, Key, "Language"), 7);
    // The roots are separate: a machine value is not seen through HKEY_CURRENT_USER.
    EXPECT_FALSE(RegQueryInteger(HKEY_CURRENT_USER, Key, "Language"));
    // Writes and key creation under HKEY_LOCAL_MACHINE return false and leave the file as it was,
    // as the last check shows.
    EXPECT_FALSE(RegSetInteger(HKEY_LOCAL_MACHINE, Key, "Language", 9));
    EXPECT_FALSE(RegCreateKey(HKEY_LOCAL_MACHINE, "New"));
    EXPECT_EQ(RegQueryInteger(HKEY_LOCAL_MACHINE, Key, "Language"), 7);
}

// Untyped text, a non-number, a dword wider than 32 bits, a bad double and a comma list each read
// as missing for all three query types.
TEST_F(RegistryTest, HandEditedValuesOfUnknownFormReadAsMissing)
{
    WriteMachineFile("[Software]\nA=42\nB=dword:x\nC=dword:99999999999\nD=double:abc\n"
                     "E=a,b,c\nF=dword:4294967295\nG=expand_sz:%HOME%\n");
    for (const char *Name : {"A", "B", "C", "D", "E"}) {
        EXPECT_FALSE(RegQueryInteger(HKEY_LOCAL_MACHINE, "Software", Name)) << Name;
        EXPECT_FALSE(RegQueryDouble(HKEY_LOCAL_MACHINE, "Software", Name)) << Name;
        EXPECT_FALSE(RegQueryString(HKEY_LOCAL_MACHINE, "Software", Name)) << Name;
    }
    // 4294967295 fits in 32 unsigned bits and comes back as the signed int32 -1.
    EXPECT_EQ(RegQueryInteger(HKEY_LOCAL_MACHINE, "Software", "F"), -1);
    // An expand_sz entry reads as a plain string with %HOME% left unexpanded.
    EXPECT_EQ(RegQueryString(HKEY_LOCAL_MACHINE, "Software", "G"), QString("%HOME%"));
}

TEST_F(RegistryTest, UnwritableFileFailsQuietly)
{
    // A folder where the file should be cannot be written, whatever the user's rights.
    ASSERT_TRUE(QDir().mkpath(RegFileName(HKEY_CURRENT_USER)));
    // Each call reports its failure through its result alone, and the reads that follow find
    // nothing.
    EXPECT_FALSE(RegSetInteger(HKEY_CURRENT_USER, Key, "New", 2));
    EXPECT_FALSE(RegCreateKey(HKEY_CURRENT_USER, Key));
    EXPECT_FALSE(RegQueryInteger(HKEY_CURRENT_USER, Key, "New"));
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, Key));
}

TEST_F(RegistryTest, UncreatableFolderFailsQuietly)
{
    // The configuration "folder" is a file, so nothing can be created below it.
    QFile Blocker(Dir.path() + "/blocker");
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    Blocker.close();
    // With XDG_CONFIG_HOME pointing at a regular file, no folder can be made below it, so the set
    // and every later query fail.
    qputenv("XDG_CONFIG_HOME", (Dir.path() + "/blocker").toUtf8());
    EXPECT_FALSE(RegSetString(HKEY_CURRENT_USER, Key, "X", "y"));
    EXPECT_FALSE(RegQueryString(HKEY_CURRENT_USER, Key, "X"));
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, Key));
}

// The user file holds bytes that do not parse. A write then fails instead of replacing the file,
// and the bytes read back unchanged.
TEST_F(RegistryTest, AFileThatDoesNotParseIsNotOverwritten)
{
    const QByteArray Garbage("\x01\x02[[[\n=\n\xff\xfe junk ]]]\n[a\nb");
    QDir().mkpath(Dir.path() + "/user/Kelmbridge");
    QFile F(RegFileName(HKEY_CURRENT_USER));
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Garbage);
    F.close();
    EXPECT_FALSE(RegSetInteger(HKEY_CURRENT_USER, Key, "X", 1));
    EXPECT_FALSE(RegQueryInteger(HKEY_CURRENT_USER, Key, "X"));
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_EQ(F.readAll(), Garbage);
}

} // namespace
