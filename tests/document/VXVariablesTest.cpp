/*
 * Tests for loading and saving settings and the history file. Each test starts with the settings
 * key deleted, its own temporary data folder, and an empty HistoryList; TearDown puts the globals
 * back to their defaults. The tests write stored values with the registry helpers, call
 * LoadVariables or SaveVariables, and check the globals, the stored values, or history.txt. They
 * also check the errors returned when folders cannot be created or the disk is full.
 */
#include "document/VXVariables.h"
#include "framework/RegistryUtils.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Each test starts without settings and with its own data folder.
class VXVariablesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Deleting the whole key means every value starts absent, so LoadVariables falls back to
        // its defaults.
        RegDeleteKey(HKEY_CURRENT_USER, RegistryKey);
        DataFolder = Dir.path();
        HistoryList.clear();
    }
    void TearDown() override
    {
        DataFolder.clear();
        HistoryList.clear();
        // These are the defaults that MissingValuesGiveTheDefaults expects, so a test that changes
        // them cannot affect the next one.
        PixelGrid = true;
        PixelSize = 25;
        HasLinked = {};
        LinkNames = {};
    }
    void WriteHistory(const QByteArray &Data)
    {
        QFile F(Dir.filePath("history.txt"));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Data);
    }
    QByteArray ReadHistory()
    {
        QFile F(Dir.filePath("history.txt"));
        // The "<missing>" marker keeps a missing file distinguishable from an empty one.
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray("<missing>");
    }
    int ReadInt(const char *Name)
    {
        // -1 stands for an absent value; the tests expect only 0 or more.
        return RegQueryInteger(HKEY_CURRENT_USER, RegistryKey, Name).value_or(-1);
    }
    QTemporaryDir Dir;
};

TEST_F(VXVariablesTest, MissingValuesGiveTheDefaults)
{
    PixelGrid = false;
    PixelSize = 3;
    LoadVariables();
    EXPECT_TRUE(PixelGrid);
    EXPECT_EQ(PixelSize, 25);
    EXPECT_TRUE(HistoryList.isEmpty());
}

TEST_F(VXVariablesTest, StoredValuesAreReadAndClamped)
{
    struct
    {
        int Grid, Size;
        bool WantGrid;
        int WantSize;
    } Cases[] = {{0, 0, false, 1}, {1, 99, true, 50}, {256, 17, false, 17}, {3, -4, true, 1}};
    for (const auto &C : Cases) {
        RegWriteInteger(HKEY_CURRENT_USER, RegistryKey, "PixelGrid", C.Grid);
        RegWriteInteger(HKEY_CURRENT_USER, RegistryKey, "PixelSize", C.Size);
        LoadVariables();
        EXPECT_EQ(PixelGrid, C.WantGrid) << C.Grid; // the low byte decides
        EXPECT_EQ(PixelSize, C.WantSize) << C.Size;
    }
}

TEST_F(VXVariablesTest, LinkValuesAreWrittenBackUnchanged)
{
    RegWriteInteger(HKEY_CURRENT_USER, RegistryKey, "HasLinked3", 7);
    RegWriteString(HKEY_CURRENT_USER, RegistryKey, "LinkNames3", "C:\\Tools\\x.exe");
    LoadVariables();
    // The key is deleted after loading, so the link values seen afterwards can only have come from
    // memory through SaveVariables.
    RegDeleteKey(HKEY_CURRENT_USER, RegistryKey);
    PixelSize = 12;
    PixelGrid = false;
    EXPECT_EQ(SaveVariables(), QString());
    EXPECT_EQ(ReadInt("HasLinked3"), 7);
    EXPECT_EQ(RegQueryString(HKEY_CURRENT_USER, RegistryKey, "LinkNames3"), "C:\\Tools\\x.exe");
    // Absent ones are written as 0 and an empty text.
    EXPECT_EQ(ReadInt("HasLinked0"), 0);
    EXPECT_EQ(RegQueryString(HKEY_CURRENT_USER, RegistryKey, "LinkNames5"), QString(""));
    EXPECT_EQ(ReadInt("PixelSize"), 12);
    EXPECT_EQ(ReadInt("PixelGrid"), 0);
}

TEST_F(VXVariablesTest, HistoryIsSavedAsUtf8LinesAndLoadedAgain)
{
    HistoryList = {"/home/anna/bild.png", QString::fromUtf8("/home/jörg/Ärger ü.bmp")};
    EXPECT_EQ(SaveVariables(), QString());
    // The test expects SaveVariables to empty HistoryList after writing it.
    EXPECT_TRUE(HistoryList.isEmpty());
    // The file holds one UTF-8 line per entry, each ending in a newline.
    EXPECT_EQ(ReadHistory(),
              QString::fromUtf8("/home/anna/bild.png\n/home/jörg/Ärger ü.bmp\n").toUtf8());
    LoadVariables();
    EXPECT_EQ(HistoryList,
              (QStringList{"/home/anna/bild.png", QString::fromUtf8("/home/jörg/Ärger ü.bmp")}));
}

TEST_F(VXVariablesTest, GarbageAndOverlongLinesAreDropped)
{
    // The \r of a CRLF line ending is dropped, not kept in the path.
    QByteArray Data = "/a.png\r\n";
    Data += QByteArray(5000, 'x') + "\n"; // longer than any path
    // The explicit length of 8 keeps the NUL byte, which a string literal alone would end at.
    Data += QByteArray("/b\0.png\n", 8);  // a NUL inside
    Data += "\xff\xfe\x80garbage\n";      // not UTF-8
    Data += "\n";                         // empty
    Data += "/c.gif";                     // last line without newline
    WriteHistory(Data);
    LoadVariables();
    EXPECT_EQ(HistoryList, (QStringList{"/a.png", "/c.gif"}));
}

TEST_F(VXVariablesTest, OnlyTheNewestTenEntriesAreLoaded)
{
    QByteArray Data;
    for (int I = 1; I <= 12; ++I)
        Data += "/f" + QByteArray::number(I) + ".png\n";
    WriteHistory(Data);
    LoadVariables();
    ASSERT_EQ(HistoryList.size(), 10);
    // Of the 12 lines, the two oldest are dropped, so the list runs from /f3 to /f12.
    EXPECT_EQ(HistoryList.first(), "/f3.png");
    EXPECT_EQ(HistoryList.last(), "/f12.png");
}

TEST_F(VXVariablesTest, AnUnreadableHistoryGivesAnEmptyList)
{
    // A folder at the history's path cannot be read as a file.
    ASSERT_TRUE(QDir().mkdir(Dir.filePath("history.txt"))); // a folder, not a file
    LoadVariables();
    EXPECT_TRUE(HistoryList.isEmpty());
}

// A new account: no settings file, no data folder, not even their parents.
TEST_F(VXVariablesTest, AFirstSaveCreatesTheFoldersItNeeds)
{
    const QByteArray OldConfig = qgetenv("XDG_CONFIG_HOME"), OldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Dir.filePath("new/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(Dir.filePath("new/data")));
    DataFolder = DefaultDataFolder();
    EXPECT_EQ(CreateDataFolder(), QString());
    EXPECT_TRUE(QFileInfo(DataFolder).isDir());
    // The data folder is removed again, so SaveVariables has to create it itself.
    ASSERT_TRUE(QDir(DataFolder).removeRecursively());
    HistoryList = {"/a.png"};
    EXPECT_EQ(SaveVariables(), QString());
    EXPECT_TRUE(QFile::exists(DataFolder + "/history.txt"));
    EXPECT_EQ(ReadInt("PixelSize"), 25);
    qputenv("XDG_CONFIG_HOME", OldConfig);
    qputenv("XDG_DATA_HOME", OldData);
}

// A regular file where a folder should be: every failure names its file and the reason.
TEST_F(VXVariablesTest, FailedSavesNameTheFileAndTheReason)
{
    QFile Blocker(Dir.filePath("blocker"));
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    Blocker.close();
    // The parent is a regular file, so creating the folder fails with "Not a directory".
    DataFolder = Dir.filePath("blocker/Vexlo");
    const QString FolderError = CreateDataFolder();
    EXPECT_TRUE(FolderError.contains(DataFolder) && FolderError.contains("Not a directory"))
        << FolderError.toStdString();
    HistoryList = {"/a.png"};
    const QByteArray OldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Dir.filePath("blocker")));
    // The test expects one error line per failed file: the settings file under the blocker first,
    // then history.txt.
    const QStringList Lines = SaveVariables().split('\n');
    qputenv("XDG_CONFIG_HOME", OldConfig);
    ASSERT_EQ(Lines.size(), 2) << Lines.join('\n').toStdString();
    EXPECT_TRUE(Lines[0].contains(Dir.filePath("blocker/Kelmbridge/Vexlo.conf")) &&
                Lines[0].contains("Not a directory"))
        << Lines[0].toStdString();
    EXPECT_TRUE(Lines[1].contains(DataFolder + "/history.txt") &&
                Lines[1].contains("Not a directory"))
        << Lines[1].toStdString();
}

// A full disk is named as such, and finding the reason creates no file: on a
// fresh account an empty settings file would otherwise be left behind.
TEST_F(VXVariablesTest, AFullDiskIsTheReasonGivenAndNoFileIsLeft)
{
    // Mounting a file system needs root, so the test is skipped for other users.
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    QTemporaryDir Config;
    const QByteArray Mount = QFile::encodeName(Config.path());
    // The tmpfs holds only 64 KiB.
    if (mount("tmpfs", Mount.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    struct TUnmount
    {
        QByteArray Path;
        // MNT_DETACH detaches the mount even if files on it are still open, and it runs on scope
        // exit even after a failed assertion.
        ~TUnmount() { umount2(Path.constData(), MNT_DETACH); }
    } Unmount{Mount};
    {
        QFile Filler(Config.filePath("filler"));
        ASSERT_TRUE(Filler.open(QIODevice::WriteOnly));
        const QByteArray Block(4096, 'x');
        // Blocks of 4096 bytes are written until a write or a flush fails, which leaves the file
        // system full.
        while (Filler.write(Block) == Block.size() && Filler.flush()) {
        }
    }
    const QByteArray OldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", Mount);
    PixelSize = 17;
    const QString Failure = SaveVariables();
    qputenv("XDG_CONFIG_HOME", OldConfig);
    // The message must name the settings file and the system's text for ENOSPC.
    EXPECT_TRUE(Failure.contains(Config.filePath("Kelmbridge/Vexlo.conf")) &&
                Failure.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << Failure.toStdString();
    // Finding out why the save failed must not leave an empty settings file behind.
    EXPECT_FALSE(QFileInfo::exists(Config.filePath("Kelmbridge/Vexlo.conf")));
}

} // namespace
