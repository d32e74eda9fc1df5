// Test base: both registry hives in a fresh temporary folder for one test
// ("user" for the current user, "machine" for the local machine).
#pragma once

#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TTempRegistryTest : public ::testing::Test
{
protected:
    QTemporaryDir Dir;
    QByteArray OldConfig, OldDirs;
    void SetUp() override
    {
        OldConfig = qgetenv("XDG_CONFIG_HOME");
        OldDirs = qgetenv("XDG_CONFIG_DIRS");
        qputenv("XDG_CONFIG_HOME", (Dir.path() + "/user").toUtf8());
        qputenv("XDG_CONFIG_DIRS", (Dir.path() + "/machine").toUtf8());
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", OldConfig);
        qputenv("XDG_CONFIG_DIRS", OldDirs);
    }
    // Replaces the local machine's settings file with Text.
    void WriteMachineFile(const QByteArray &Text)
    {
        ASSERT_TRUE(QDir().mkpath(Dir.path() + "/machine/Kelmbridge"));
        QFile F(RegFileName(HKEY_LOCAL_MACHINE));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Text);
    }
};
