#include "platform/AtomicFile.h"

#include "tests/FileBytes.h"
#include "tests/FileSizeLimit.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList Entries(const QString &Folder)
{
    return QDir(Folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

QByteArray Payload(int Size)
{
    QByteArray A(Size, '\0');
    for (int I = 0; I < Size; ++I)
        A[I] = char(I * 7);
    return A;
}

// A folder holding old.bmp, whose bytes a failed save must not change.
struct TOldFile
{
    QString Folder;
    QString Name;
    QByteArray Bytes = Payload(1000);
    explicit TOldFile(const QString &InFolder) : Folder(InFolder), Name(InFolder + "/old.bmp")
    {
        QFile F(Name);
        if (F.open(QIODevice::WriteOnly)) F.write(Bytes);
    }
};

TEST(AtomicFileTest, ReplacesTheFileAndLeavesNoTemporaryFile)
{
    QTemporaryDir Dir;
    TOldFile Old(Dir.path());
    QByteArray New = Payload(5000).toBase64();
    EXPECT_EQ(WriteFileAtomic(Old.Name, New), QString());
    EXPECT_EQ(ReadAll(Old.Name), New);
    EXPECT_EQ(Entries(Dir.path()), QStringList{"old.bmp"});
}

// The replaced file keeps its permissions, and through a link the file it
// points to is replaced while the link stays.
TEST(AtomicFileTest, PermissionsAndLinksAreKept)
{
    QTemporaryDir Dir;
    TOldFile Old(Dir.path());
    ASSERT_TRUE(QFile::setPermissions(Old.Name, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup));
    const QString Link = Dir.filePath("link.bmp");
    ASSERT_TRUE(QFile::link(Old.Name, Link));
    const QByteArray New = Payload(20);
    EXPECT_EQ(WriteFileAtomic(Link, New), QString());
    EXPECT_TRUE(QFileInfo(Link).isSymLink());
    EXPECT_EQ(ReadAll(Old.Name), New);
    EXPECT_EQ(QFile::permissions(Old.Name) & 0x0FFF, // the user and group bits
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup);
    EXPECT_EQ(Entries(Dir.path()), (QStringList{"link.bmp", "old.bmp"}));
}

// Many small pieces and blocks larger than any buffer arrive whole and in order.
TEST(AtomicFileTest, WritesInPiecesArriveWhole)
{
    QTemporaryDir Dir;
    TOldFile Old(Dir.path());
    const QByteArray Big = Payload(700000);
    QByteArray Expected;
    EXPECT_EQ(WriteFileAtomicWith(Old.Name,
                                  [&](QIODevice &File) {
                                      for (int Size : {1, 3, 0, 100000, 600000, 7, 262144, 5})
                                          for (int I = 0; I < (Size < 10 ? 3000 : 1); ++I) {
                                              const QByteArray Piece = Big.left(Size);
                                              EXPECT_EQ(File.write(Piece), Size);
                                              Expected += Piece;
                                          }
                                      return QString();
                                  }),
              QString());
    EXPECT_TRUE(ReadAll(Old.Name) == Expected);
    EXPECT_EQ(Entries(Dir.path()), QStringList{"old.bmp"});
}

// A writer that gives up or throws after part of the file was written.
TEST(AtomicFileTest, AWriterFailingMidwayKeepsTheOldFile)
{
    for (bool Throw : {false, true}) {
        SCOPED_TRACE(Throw ? "throws" : "returns a reason");
        QTemporaryDir Dir;
        TOldFile Old(Dir.path());
        auto Write = [&](QIODevice &File) {
            File.write(Payload(600000)); // past the buffer: on disk already
            if (Throw) throw std::runtime_error("encoder failed");
            return QStringLiteral("encoder failed");
        };
        try {
            EXPECT_EQ(WriteFileAtomicWith(Old.Name, Write), "encoder failed");
            EXPECT_FALSE(Throw);
        } catch (const std::runtime_error &E) {
            EXPECT_TRUE(Throw);
            EXPECT_STREQ(E.what(), "encoder failed");
        }
        EXPECT_TRUE(ReadAll(Old.Name) == Old.Bytes) << "the old file changed";
        EXPECT_EQ(Entries(Dir.path()), QStringList{"old.bmp"});
    }
}

// When a write fails, that is the reason given, whatever the writer does next
// (a writer may not check every write, or fail for it in words of its own).
// Later writes are taken and dropped, so that an encoder runs to its end and
// frees what it holds.
TEST(AtomicFileTest, AFailedWriteIsTheReasonWhateverTheWriterDoes)
{
    enum TAfter
    {
        Succeeds,
        Returns,
        Throws
    };
    for (TAfter After : {Succeeds, Returns, Throws}) {
        SCOPED_TRACE(int(After));
        QTemporaryDir Dir;
        TOldFile Old(Dir.path());
        bool LaterWritesTaken = false;
        QString Error;
        try {
            const TFileSizeLimit Limit;
            ASSERT_TRUE(Limit.Set());
            Error = WriteFileAtomicWith(Old.Name, [&](QIODevice &File) {
                File.write(Payload(600000));
                LaterWritesTaken = File.write("x", 1) == 1;
                if (After == Throws) throw std::runtime_error("the encoder's own words");
                return After == Returns ? QStringLiteral("the encoder's own words") : QString();
            });
        } catch (...) {
            ADD_FAILURE() << "the exception came through";
        }
        EXPECT_TRUE(LaterWritesTaken);
        EXPECT_EQ(Error, QString::fromLocal8Bit(std::strerror(EFBIG)));
        EXPECT_TRUE(ReadAll(Old.Name) == Old.Bytes) << "the old file changed";
        EXPECT_EQ(Entries(Dir.path()), QStringList{"old.bmp"});
    }
}

TEST(AtomicFileTest, AMissingFolderIsReported)
{
    QTemporaryDir Dir;
    QString Name = Dir.filePath("no/such/folder/x.bmp");
    EXPECT_FALSE(WriteFileAtomic(Name, Payload(10)).isEmpty());
    EXPECT_TRUE(Entries(Dir.path()).isEmpty());
}

TEST(AtomicFileTest, AFileSizeLimitKeepsTheOldFile)
{
    QTemporaryDir Dir;
    TOldFile Old(Dir.path());
    QString Error;
    {
        const TFileSizeLimit Limit;
        ASSERT_TRUE(Limit.Set());
        Error = WriteFileAtomic(Old.Name, Payload(100000));
    }
    EXPECT_FALSE(Error.isEmpty());
    EXPECT_TRUE(ReadAll(Old.Name) == Old.Bytes) << "the old file changed";
    EXPECT_EQ(Entries(Dir.path()), QStringList{"old.bmp"});
}

TEST(AtomicFileTest, AFullDiskKeepsTheOldFile)
{
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    QTemporaryDir Dir;
    QByteArray Mount = Dir.path().toLocal8Bit();
    if (mount("tmpfs", Mount.constData(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    struct TUnmount
    {
        QByteArray Path;
        ~TUnmount() { umount2(Path.constData(), MNT_DETACH); }
    } Unmount{Mount};

    TOldFile Old(Dir.path());
    ASSERT_EQ(ReadAll(Old.Name), Old.Bytes);
    // Fill what is left of the file system.
    int Fd = ::open((Mount + "/filler").constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(Fd, 0);
    QByteArray Block(4096, 'x');
    while (::write(Fd, Block.constData(), Block.size()) > 0) {
    }
    ::close(Fd);

    QString Error = WriteFileAtomic(Old.Name, Payload(100000));
    EXPECT_FALSE(Error.isEmpty());
    EXPECT_TRUE(ReadAll(Old.Name) == Old.Bytes) << "the old file changed";
    EXPECT_EQ(Entries(Dir.path()), (QStringList{"filler", "old.bmp"}));
}

// Renaming over a file needs only the folder's permission, so a read-only
// file would be replaced silently: it is refused with the system's reason.
// As root the check runs in a child as another user, since root may write
// anything; the owner and group of another user's file are then kept.
TEST(AtomicFileTest, AFileTheUserMayNotWriteIsRefusedAndOwnersAreKept)
{
    QTemporaryDir Dir;
    ASSERT_EQ(chmod(QFile::encodeName(Dir.path()).constData(), 0777), 0);
    TOldFile Old(Dir.path());
    const QByteArray Name = QFile::encodeName(Old.Name);
    const bool Root = geteuid() == 0;
    const uid_t Nobody = 65534;
    ASSERT_EQ(chmod(Name.constData(), 0444), 0);
    if (Root) {
        ASSERT_EQ(chown(Name.constData(), Nobody, Nobody), 0);
    }
    const pid_t Child = fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        if (Root && (setgid(Nobody) != 0 || setuid(Nobody) != 0)) _exit(2);
        const bool Refused =
            WriteFileAtomic(Old.Name, "new") == QString::fromLocal8Bit(std::strerror(EACCES));
        _exit(Refused && ReadAll(Old.Name) == Old.Bytes && Entries(Old.Folder).size() == 1 ? 0 : 1);
    }
    int Status = 0;
    ASSERT_EQ(waitpid(Child, &Status, 0), Child);
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "the read-only file was replaced";
    if (!Root) GTEST_SKIP() << "keeping another user's ownership needs root";
    ASSERT_EQ(chmod(Name.constData(), 0640), 0);
    EXPECT_EQ(WriteFileAtomic(Old.Name, "new"), QString());
    struct stat After = {};
    ASSERT_EQ(stat(Name.constData(), &After), 0);
    EXPECT_EQ(After.st_uid, Nobody);
    EXPECT_EQ(After.st_gid, Nobody);
    EXPECT_EQ(After.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadAll(Old.Name), "new");
}

} // namespace
