/*
 * Checks the registry helpers against a configuration folder of the test's own. Before each test
 * the fixture points XDG_CONFIG_HOME at a fresh temporary directory, and afterwards it puts back
 * the old value, so no test can read values that another test wrote. The cases cover defaults for
 * absent values, round trips of string, integer and floating values, reads that meet a value of
 * another type, and writes to HKEY_LOCAL_MACHINE that leave nothing to read back.
 */
#include "framework/RegistryUtils.h"

#include "tests/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Key = QStringLiteral("Software\\Kelmbridge\\Vexlo\\1.0");

class RegistryUtilsTest : public ::testing::Test
{
protected:
    // Created when the fixture is built and removed when it is destroyed, which is after TearDown
    // has put the variable back.
    QTemporaryDir Dir;
    QByteArray Old;
    void SetUp() override
    {
        // The old value is saved before the override so that TearDown can restore it for the tests
        // that follow.
        Old = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", Dir.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", Old); }
};

TEST_F(RegistryUtilsTest, MissingValuesGiveTheDefault)
{
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, Key, "Nothing", "def"), "def");
    EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, Key, "Nothing", 42), 42);
    EXPECT_EQ(RegReadFloat(HKEY_CURRENT_USER, Key, "Nothing", 0.1L), 0.1L);
    EXPECT_EQ(RegReadInteger(HKEY_LOCAL_MACHINE, Key, "Nothing", -3), -3);
}

TEST_F(RegistryUtilsTest, WrittenValuesReadBackWithTheirTypes)
{
    RegWriteString(HKEY_CURRENT_USER, Key + "\\Options", "Filtername", "Blur 3x3");
    RegWriteInteger(HKEY_CURRENT_USER, Key, "PixelSize", 16);
    RegWriteFloat(HKEY_CURRENT_USER, Key, "Scale", 0.1L);

    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, Key + "\\Options", "Filtername", ""), "Blur 3x3");
    EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, Key, "PixelSize", 0), 16);
    // Narrowed to double on writing.
    EXPECT_EQ(RegReadFloat(HKEY_CURRENT_USER, Key, "Scale", 0), static_cast<long double>(0.1));

    // A value of another type reads as the default.
    EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, Key, "Scale", -1), -1);
    // Every mismatch falls back as well: integer read as string, integer read as float, string
    // read as float.
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, Key, "PixelSize", "d"), "d");
    EXPECT_EQ(RegReadFloat(HKEY_CURRENT_USER, Key, "PixelSize", 2.5L), 2.5L);
    EXPECT_EQ(RegReadFloat(HKEY_CURRENT_USER, Key + "\\Options", "Filtername", 2.5L), 2.5L);
}

TEST_F(RegistryUtilsTest, TheLocalMachineIsNotWritten)
{
    RegWriteInteger(HKEY_LOCAL_MACHINE, Key, "Language", 7);
    // The default 9 comes back from both hives, so the write stored nothing anywhere, not even
    // under the current user.
    EXPECT_EQ(RegReadInteger(HKEY_LOCAL_MACHINE, Key, "Language", 9), 9);
    EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, Key, "Language", 9), 9);
}

} // namespace
