/*
 * Checks that LoadLibrary opens only bare file names from LibraryFolder and reports failures
 * through its optional error text. Also checks that GetProcAddress and FreeLibrary accept null
 * handles and names. The test library vxtestlib.so exports GetResStr, which fills a UTF-16 buffer
 * and returns the length it wrote.
 */
#include "platform/DynLib.h"
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using TGetResStr = int (*)(int, char16_t *, int);

TEST(DynLibTest, OpensALibraryOfTheLibraryFolderAndFindsItsExport)
{
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath());
    // Error starts non-empty, so a successful load must clear it.
    QString Error = "stale";
    HMODULE Lib = LoadLibrary("vxtestlib.so", &Error);
    ASSERT_NE(Lib, nullptr) << Error.toStdString();
    EXPECT_TRUE(Error.isEmpty());

    auto Get = reinterpret_cast<TGetResStr>(GetProcAddress(Lib, "GetResStr"));
    ASSERT_NE(Get, nullptr);
    char16_t Buffer[16] = {};
    ASSERT_EQ(Get(1, Buffer, 16), 5);
    EXPECT_EQ(QString::fromUtf16(Buffer, 5), "Hallo");

    EXPECT_EQ(GetProcAddress(Lib, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetProcAddress(Lib, nullptr), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "GetResStr"), nullptr);
    FreeLibrary(Lib);
    // FreeLibrary must accept a null handle; the refusal test below calls it with one for every
    // refused name.
    FreeLibrary(nullptr);
}

TEST(DynLibTest, RefusesNamesThatCouldLeaveTheProgramFolder)
{
    const QString Absolute = LibraryFolder() + "/vxtestlib.so";
    ASSERT_TRUE(QFile::exists(Absolute));
    // The absolute path names a file that exists in the library folder, so it is refused for its
    // form, not because it is missing; the other names add folders, a backslash, an embedded NUL
    // or a trailing slash.
    const QString Names[] = {"",
                             ".",
                             "..",
                             Absolute,
                             "./vxtestlib.so",
                             "../bin/vxtestlib.so",
                             "sub\\vxtestlib.so",
                             QString("vxtestlib.so") + QChar(0) + "x",
                             "vxtestlib.so/"};
    for (const QString &Name : Names) {
        QString Error;
        HMODULE Lib = LoadLibrary(Name, &Error);
        EXPECT_EQ(Lib, nullptr) << Name.toStdString();
        EXPECT_FALSE(Error.isEmpty());
        FreeLibrary(Lib);
    }
}

TEST(DynLibTest, NeverSearchesTheLibraryPathOrTheWorkingFolder)
{
    // A system library that a bare-name search would find.
    QString Error;
    // libc.so.6 is a system library but not in the library folder, so refusing it shows no system
    // search takes place; the error must name it.
    EXPECT_EQ(LoadLibrary("libc.so.6", &Error), nullptr);
    EXPECT_TRUE(Error.contains("libc.so.6")) << Error.toStdString();

    // A library in the working folder only.
    QTemporaryDir Dir;
    ASSERT_TRUE(QFile::copy(LibraryFolder() + "/vxtestlib.so", Dir.path() + "/wdlib.so"));
    const QString Old = QDir::currentPath();
    QDir::setCurrent(Dir.path());
    // EXPECT lets the test continue on failure, so the working folder is restored on the next line
    // either way.
    EXPECT_EQ(LoadLibrary("wdlib.so"), nullptr);
    QDir::setCurrent(Old);

    // A library beside the executable, outside the library folder.
    const QString BesideProgram = ProgramFolder() + "/binlib.so";
    // The copy beside the program would land in the library folder itself if the two folders were
    // the same.
    ASSERT_NE(ProgramFolder(), LibraryFolder());
    ASSERT_TRUE(QFile::copy(LibraryFolder() + "/vxtestlib.so", BesideProgram));
    EXPECT_EQ(LoadLibrary("binlib.so"), nullptr);
    QFile::remove(BesideProgram);
}

TEST(DynLibTest, ABrokenLibraryFileGivesAnErrorNamingIt)
{
    // A file with the library suffix but no valid content; the error must contain its full path,
    // and the file is removed afterwards.
    const QString Path = LibraryFolder() + "/vxbroken.so";
    QFile F(Path);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("not a shared object");
    F.close();
    QString Error;
    EXPECT_EQ(LoadLibrary("vxbroken.so", &Error), nullptr);
    EXPECT_TRUE(Error.contains(Path)) << Error.toStdString();
    QFile::remove(Path);
}

} // namespace
