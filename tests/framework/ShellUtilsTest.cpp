/*
 * Table-driven checks of the path helpers: adding and removing a trailing separator, dropping or
 * replacing a file extension, finding the shared data folder, and creating and testing folders.
 * Both "/" and "\\" act as separators in the cases. Each row pairs an input with its exact output,
 * so any change to a helper's rules shows up as a failing row.
 */
#include "framework/ShellUtils.h"

#include "tests/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TextCase
{
    QString In;
    QString Out;
};

// An existing trailing separator of either kind is kept. Otherwise "/" is added, even to empty
// text.
TEST(ShellUtilsTest, AddBackslash)
{
    const TextCase Cases[] = {
        {"", "/"},
        {"/home/x", "/home/x/"},
        {"/home/x/", "/home/x/"},
        {"C:\\Data", "C:\\Data\\"},
        {"C:\\Data\\", "C:\\Data\\"},
        {"name", "name/"},
        {"a\\b/c", "a\\b/c/"},
        {"/", "/"},
    };
    for (const TextCase &C : Cases)
        EXPECT_EQ(AddBackslash(C.In), C.Out);
}

// Removes one trailing separator but leaves roots alone: "C:\\", "C:/", "/", "//" and "\\\\" stay
// as they are. A lone "\\" becomes empty, "a//" loses only its last "/", and "1:\\" loses its
// separator because a digit before the colon does not form a drive.
TEST(ShellUtilsTest, RemoveBackslash)
{
    const TextCase Cases[] = {
        {"C:\\", "C:\\"},
        {"C:\\Data\\", "C:\\Data"},
        {"C:\\Data", "C:\\Data"},
        {"\\\\", "\\\\"},
        {"/", "/"},
        {"//", "//"},
        {"/home/x/", "/home/x"},
        {"/home/x", "/home/x"},
        {"", ""},
        {"\\", ""},
        {"a//", "a/"},
        {"C:/", "C:/"},
        {"1:\\", "1:"},
    };
    for (const TextCase &C : Cases)
        EXPECT_EQ(RemoveBackslash(C.In), C.Out);
}

// The extension starts at the last dot after the last separator of either kind, so a dot in a
// folder name never counts. A name that starts with a dot, such as ".hidden", is all extension.
TEST(ShellUtilsTest, RemoveAndReplaceFileExt)
{
    const TextCase Cases[] = {
        {"C:\\pics.bmp\\a.bmp", "C:\\pics.bmp\\a"},
        {"/home/u/pics.d/a", "/home/u/pics.d/a"},
        {"C:\\pics.d\\a", "C:\\pics.d\\a"},
        {"x.tar.gz", "x.tar"},
        {"x.", "x"},
        {"noext", "noext"},
        {"", ""},
        {".hidden", ""},
        {"/dir/.hidden", "/dir/"},
    };
    for (const TextCase &C : Cases)
        EXPECT_EQ(RemoveFileExt(C.In), C.Out);
    EXPECT_EQ(ReplaceFileExt("x.gif", ".bmp"), "x.bmp");
    EXPECT_EQ(ReplaceFileExt("/a.b/x", ".png"), "/a.b/x.png");
    // An empty new extension just removes the old one.
    EXPECT_EQ(ReplaceFileExt("x.gif", ""), "x");
}

TEST(ShellUtilsTest, SpecialFolders)
{
    // The test runner points XDG_DATA_HOME at a temporary folder.
    const QString Data = qEnvironmentVariable("XDG_DATA_HOME");
    ASSERT_FALSE(Data.isEmpty());
    // cleanPath is used because the helper gives the folder without a trailing slash.
    EXPECT_EQ(GetSpecialFolder(CSIDL_COMMON_APPDATA), QDir::cleanPath(Data));
    // Identifiers that are unknown or negative give empty text, not an error.
    EXPECT_EQ(GetSpecialFolder(-1), "");
    EXPECT_EQ(GetSpecialFolder(9999), "");
    EXPECT_EQ(AddBackslash(GetSpecialFolder(CSIDL_COMMON_APPDATA)) + "Kelmbridge/Vexlo",
              Data + "/Kelmbridge/Vexlo");
}

TEST(ShellUtilsTest, MakeFolderAndFolderExists)
{
    QTemporaryDir Dir;
    const QString Deep = Dir.path() + "/a/b/c";
    EXPECT_FALSE(FolderExists(Deep));
    EXPECT_TRUE(MakeFolder(Deep));
    EXPECT_TRUE(FolderExists(Deep));
    EXPECT_TRUE(FolderExists(Deep + "/"));
    // Creating a folder that already exists still succeeds.
    EXPECT_TRUE(MakeFolder(Deep)); // already there

    QFile File(Dir.path() + "/file");
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.close();
    EXPECT_FALSE(FolderExists(File.fileName()));
    // A folder cannot be created under a plain file, and empty text is neither made nor found.
    EXPECT_FALSE(MakeFolder(File.fileName() + "/sub"));
    EXPECT_FALSE(FolderExists(""));
    EXPECT_FALSE(MakeFolder(""));
}

} // namespace
