#include "framework/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

namespace {

QString WriteFile(const QTemporaryDir &Dir, const QByteArray &Bytes)
{
    const QString Name = Dir.filePath("test.ini");
    QFile F(Name);
    if (F.open(QIODevice::WriteOnly)) F.write(Bytes);
    return Name;
}

TEST(IniFileTest, ReadsWhatUsersFilesHold)
{
    QTemporaryDir Dir;
    // A byte-order mark, CRLF line ends, odd letter case, blanks around names
    // and values, and lines that are neither a section nor a key.
    TIniFile Ini;
    Ini.Load(WriteFile(Dir, "\xEF\xBB\xBF[General]\r\n"
                            "  Matrix = 5 \r\n"
                            "garbage line\r\n"
                            "=no key\r\n"
                            "[\r\n"
                            "Scale=2,5\r\n"
                            "Offset=abc\r\n"
                            "[other]\r\n"
                            "matrix=3\r\n"));
    EXPECT_EQ(Ini.ReadInteger("GENERAL", "MATRIX", 0), 5);
    EXPECT_EQ(Ini.ReadFloat("general", "scale", 0), 2.5L);
    EXPECT_EQ(Ini.ReadFloat("GENERAL", "OFFSET", 7), 7.0L); // not a number: the default
    EXPECT_EQ(Ini.ReadString("GENERAL", "garbage line", "-"), "-");
    EXPECT_EQ(Ini.ReadInteger("OTHER", "MATRIX", 0), 3);
    EXPECT_FALSE(Ini.Read("MISSING", "MATRIX"));
}

TEST(IniFileTest, WritingKeepsOtherSectionsAndLines)
{
    TIniFile Ini;
    Ini.Parse("; a comment\n[A]\nx=1\n\n[B]\ny=2\n");
    Ini.WriteInteger("a", "X", 5);  // replaced where it stands, spelling kept
    Ini.WriteInteger("A", "z", 6);  // added after the section's last key
    Ini.WriteString("C", "w", "t"); // a new section at the end
    EXPECT_EQ(Ini.Text(), "; a comment\n[A]\nX=5\nz=6\n\n[B]\ny=2\n[C]\nw=t\n");
}

TEST(IniFileTest, SaveAndLoadAgain)
{
    QTemporaryDir Dir;
    TIniFile Ini;
    Ini.WriteFloat("S", "F", 0.1L);
    Ini.Save(Dir.filePath("a.ini"));
    TIniFile Back;
    Back.Load(Dir.filePath("a.ini"));
    EXPECT_EQ(Back.ReadFloat("S", "F", 0), 0.1L);
    // A failed save names the file and leaves nothing behind.
    try {
        Ini.Save(Dir.filePath("missing/a.ini"));
        FAIL() << "saved into a missing folder";
    } catch (const std::runtime_error &E) {
        EXPECT_NE(std::string(E.what()).find("missing/a.ini"), std::string::npos) << E.what();
    }
}

// A pipe given as a file would block the reader forever.
TEST(IniFileTest, ANonRegularFileIsRefusedWithoutWaiting)
{
    QTemporaryDir Dir;
    const QString Fifo = Dir.filePath("pipe.ini");
    ASSERT_EQ(mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
    for (const QString &Name : {Fifo, Dir.path()}) {
        TIniFile Ini;
        try {
            Ini.Load(Name);
            FAIL() << "loaded " << Name.toStdString();
        } catch (const std::runtime_error &E) {
            EXPECT_NE(std::string(E.what()).find(Name.toStdString()), std::string::npos);
        }
    }
}

} // namespace
