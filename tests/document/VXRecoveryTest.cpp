/*
 * Tests for the recovery store. Copies are built with distinct pixel bytes, written through one
 * TRecoveryStore, and read back through a second store opened on the same folder. The tests expect
 * a copy to count as an orphan only when its instance's lock file is neither locked nor names a
 * live process. Helpers create lock files and .vxr files directly, and use a forked, reaped child
 * to get a pid with no process behind it. Every store is opened before it is scanned or written,
 * and a document id from NewDocument is what Write, Remove and Adopt tie a copy to.
 */
#include "document/VXRecovery.h"

#include "platform/ImageError.h"
#include "tests/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A page whose every pixel differs, with every alpha value in a 32-bit one.
void FillPage(TBitmap &B, int W, int H, TPixelFormat Format, int Seed)
{
    B.SetPixelFormat(Format);
    B.SetSize(W, H);
    // Bytes per pixel, 4 for pf32bit and 3 otherwise; the loop fills only W*N bytes of each scan
    // line. For example, X=1, Y=0, Seed=1 gives 8, and larger sums wrap modulo 256 in the cast.
    const int N = Format == pf32bit ? 4 : 3;
    for (int Y = 0; Y < H; ++Y) {
        uint8_t *L = B.ScanLine(Y);
        for (int X = 0; X < W * N; ++X)
            L[X] = uint8_t(X * 7 + Y * 13 + Seed);
    }
}

TRecoveryCopy MakeCopy(const QString &Name,
                       std::initializer_list<std::pair<int, TPixelFormat>> Pages)
{
    TRecoveryCopy Copy;
    Copy.FileName = Name;
    Copy.FileType = QStringLiteral("ico");
    // Saved is set to the current UTC time, so the read-back check below can allow a 60-second
    // window.
    Copy.Saved = QDateTime::currentDateTimeUtc();
    int Seed = 0;
    for (const auto &[Side, Format] : Pages) {
        Copy.Pages.emplace_back();
        // The height is Side+1, so a page is never square and a swapped width and height would
        // show. The seeds count 1, 2, 3, so each page's bytes differ from the others'.
        FillPage(Copy.Pages.back().Bitmap, Side, Side + 1, Format, ++Seed);
    }
    return Copy;
}

void ExpectSamePages(const TRecoveryCopy &A, const TRecoveryCopy &B)
{
    ASSERT_EQ(A.Pages.size(), B.Pages.size());
    for (size_t P = 0; P < A.Pages.size(); ++P) {
        const TBitmap &X = A.Pages[P].Bitmap, &Y = B.Pages[P].Bitmap;
        ASSERT_EQ(X.Width(), Y.Width());
        ASSERT_EQ(X.Height(), Y.Height());
        ASSERT_EQ(X.PixelFormat(), Y.PixelFormat());
        // Only the W*N pixel bytes of a row are compared, so any padding after them in the scan
        // line cannot fail the test.
        const int N = X.PixelFormat() == pf32bit ? 4 : 3;
        for (int Row = 0; Row < X.Height(); ++Row)
            ASSERT_EQ(0, memcmp(X.ScanLine(Row), Y.ScanLine(Row), size_t(X.Width() * N)))
                << "page " << P << " row " << Row;
    }
}

QStringList Files(const QString &Folder)
{
    // Hidden is included so names beginning with a dot are listed too; the names are sorted.
    return QDir(Folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A copy left by an instance whose lock file holds Pid.
QString PlantCopy(const QString &Folder, const char *Instance, qint64 Pid, const QByteArray &Data)
{
    QDir().mkpath(Folder);
    QFile Lock(Folder + QStringLiteral("/%1.lock").arg(Instance));
    EXPECT_TRUE(Lock.open(QIODevice::WriteOnly));
    // The lock file holds the pid followed by a newline. QFile takes no flock, so the lock counts
    // as held only when a test locks it itself.
    Lock.write(QByteArray::number(Pid) + '\n');
    // The copy is named <instance>-1.vxr, the same form the tests use for a store's own copies.
    const QString Path = Folder + QStringLiteral("/%1-1.vxr").arg(Instance);
    QFile Copy(Path);
    EXPECT_TRUE(Copy.open(QIODevice::WriteOnly));
    Copy.write(Data);
    return Path;
}

qint64 DeadPid()
{
    const pid_t Child = fork();
    if (Child == 0) _exit(0);
    // The child exits at once and is reaped here, so its pid names no running process unless the
    // system reuses it.
    waitpid(Child, nullptr, 0);
    return Child;
}

TEST(VXRecovery, PagesWithAlphaAndNonAsciiNamesComeBackFromAnInstanceThatIsGone)
{
    QTemporaryDir Dir;
    const QString Folder = Dir.filePath("recovery");
    const TRecoveryCopy Copy = MakeCopy(QStringLiteral("/home/jörg/Größe – ✓ 图标.ico"),
                                        {{16, pf32bit}, {32, pf32bit}, {7, pf24bit}});
    auto First = std::make_unique<TRecoveryStore>(Folder);
    // Open and Write return an empty string on success and an error text otherwise.
    ASSERT_EQ(First->Open(), "");
    const int Doc = First->NewDocument();
    ASSERT_EQ(First->Write(Doc, Copy), "");
    EXPECT_EQ(First->OwnCopies(), std::vector<int>{Doc});

    TRecoveryStore Second(Folder);
    ASSERT_EQ(Second.Open(), "");
    // The first store's copy must not be offered while that store still exists.
    EXPECT_TRUE(Second.Scan().Orphans.empty()) << "the first instance still runs";
    // Only the first store has written, so the folder holds exactly one .vxr file.
    const QString FirstsCopy =
        Folder + "/" + Files(Folder).filter(QRegularExpression("\\.vxr$"))[0];
    TRecoveryCopy Taken;
    // Taking or discarding a copy whose owner still runs must fail with a message and leave the
    // owner's list unchanged.
    EXPECT_FALSE(Second.Adopt(FirstsCopy, Second.NewDocument(), Taken).isEmpty());
    EXPECT_FALSE(Second.Discard(FirstsCopy).isEmpty());
    EXPECT_EQ(First->OwnCopies(), std::vector<int>{Doc});

    // After this, the scan must find the copy as an orphan. The store's end therefore has to leave
    // the file in place and give up its claim to it.
    First.reset(); // ends without removing its copy, as a crash would
    TRecoveryScan Scan = Second.Scan();
    ASSERT_EQ(Scan.Orphans.size(), 1u);
    const TRecoveryCopy &Back = Scan.Orphans[0].Copy;
    EXPECT_EQ(Back.FileName, Copy.FileName);
    EXPECT_EQ(Back.FileType, "ico");
    EXPECT_TRUE(Back.Changed);
    // The stored time must lie within 60 seconds of now, on either side.
    EXPECT_LE(qAbs(Back.Saved.secsTo(QDateTime::currentDateTimeUtc())), 60);
    ExpectSamePages(Copy, Back);
    EXPECT_TRUE(Scan.Old.empty());
    EXPECT_TRUE(Scan.Damaged.isEmpty());

    // Taken over: it becomes the second instance's own, and no one else's.
    TRecoveryCopy Adopted;
    const int Mine = Second.NewDocument();
    ASSERT_EQ(Second.Adopt(Scan.Orphans[0].Path, Mine, Adopted), "");
    ExpectSamePages(Copy, Adopted);
    EXPECT_EQ(Second.OwnCopies(), std::vector<int>{Mine});
    // Once adopted, the path belongs to this store, so a second Adopt of it fails and a new scan
    // offers nothing.
    EXPECT_FALSE(Second.Adopt(Scan.Orphans[0].Path, Second.NewDocument(), Adopted).isEmpty());
    EXPECT_TRUE(Second.Scan().Orphans.empty());
}

TEST(VXRecovery, OnlyALockedLockFileWithALivePidOwnsItsCopies)
{
    struct TCase
    {
        const char *What;
        bool PidAlive;
        bool Locked;
        bool Owned;
    };
    // A copy counts as owned only when the pid is alive and the lock file is also flocked.
    const TCase Cases[] = {
        {"running", true, true, true},
        {"pid alive, lock not held (a reused pid)", true, false, false},
        {"pid gone, lock held", false, true, false},
        {"pid gone", false, false, false},
    };
    const QByteArray Data = EncodeRecoveryCopy(MakeCopy("a.png", {{4, pf24bit}}));
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.What);
        QTemporaryDir Dir;
        const QString Folder = Dir.filePath("recovery");
        // getpid() serves as the live pid, because this test process is certainly running.
        PlantCopy(Folder, "00000000000000aa", C.PidAlive ? getpid() : DeadPid(), Data);
        // Read-only access is enough for flock. The lock belongs to this open file description, so
        // the store's own open of the same file sees it as held even within this process.
        const int Fd =
            open(QFile::encodeName(Folder + "/00000000000000aa.lock").constData(), O_RDONLY);
        if (C.Locked) {
            ASSERT_EQ(flock(Fd, LOCK_EX), 0);
        }
        TRecoveryStore Store(Folder);
        ASSERT_EQ(Store.Open(), "");
        EXPECT_EQ(Store.Scan().Orphans.size(), C.Owned ? 0u : 1u);
        // Closing the descriptor releases the lock before the next case uses a new folder.
        close(Fd);
    }
    // Once the dead instance's copies are gone, its lock file goes too.
    QTemporaryDir Dir;
    const QString Folder = Dir.filePath("recovery");
    const QString Orphan = PlantCopy(Folder, "00000000000000bb", DeadPid(), Data);
    TRecoveryStore Store(Folder);
    ASSERT_EQ(Store.Open(), "");
    EXPECT_EQ(Store.Discard(Orphan), "");
    // The scan after Discard is what removes the lock file of an instance that has no copies left.
    Store.Scan();
    EXPECT_FALSE(Files(Folder).contains("00000000000000bb.lock"));
}

TEST(VXRecovery, AFailedWriteKeepsThePreviousCopyWhole)
{
    QTemporaryDir Dir;
    const QString Folder = Dir.filePath("recovery");
    const TRecoveryCopy Small = MakeCopy("small.ico", {{8, pf32bit}});
    auto Store = std::make_unique<TRecoveryStore>(Folder);
    ASSERT_EQ(Store->Open(), "");
    const int Doc = Store->NewDocument();
    ASSERT_EQ(Store->Write(Doc, Small), "");
    {
        // With files capped at 4096 bytes, the small copy's 8×9×4 = 288 pixel bytes are already
        // written. The large copy's 64×65×4 = 16640 pixel bytes alone exceed the cap, so its write
        // must fail.
        TFileSizeLimit Full(4096); // as on a full disk
        ASSERT_TRUE(Full.Set());
        const QString Error = Store->Write(Doc, MakeCopy("large.ico", {{64, pf32bit}}));
        // The error text must begin with Cannot save and a quoted path inside the folder.
        EXPECT_TRUE(Error.startsWith("Cannot save \"" + Folder)) << Error.toStdString();
    }
    Store.reset();
    TRecoveryStore Next(Folder);
    ASSERT_EQ(Next.Open(), "");
    const TRecoveryScan Scan = Next.Scan();
    ASSERT_EQ(Scan.Orphans.size(), 1u);
    EXPECT_EQ(Scan.Orphans[0].Copy.FileName, "small.ico");
    ExpectSamePages(Small, Scan.Orphans[0].Copy);
    // Names with something after ".vxr." are temporary files; none may remain after the failed
    // write.
    EXPECT_EQ(Files(Folder).filter(".vxr.").size(), 0) << "no temporary file left";
}

TEST(VXRecovery, DamagedCopiesAreReportedAndSetAside)
{
    const QByteArray Good = EncodeRecoveryCopy(MakeCopy("good.png", {{5, pf32bit}}));
    QByteArray Flipped = Good;
    // This flips the lowest bit of the middle byte and keeps the length unchanged.
    Flipped[Flipped.size() / 2] = char(Flipped[Flipped.size() / 2] ^ 1);
    // The four damaged cases are empty, not a copy at all, the valid encoding cut short by 9
    // bytes, and the single flipped bit.
    const QByteArray Cases[] = {"", "not a copy at all", Good.left(Good.size() - 9), Flipped};
    QTemporaryDir Dir;
    const QString Folder = Dir.filePath("recovery");
    const char *Instances[] = {"0000000000000001", "0000000000000002", "0000000000000003",
                               "0000000000000004"};
    // Each damaged copy gets its own instance with a dead pid, so the scan treats every one of
    // them as an orphan.
    for (int I = 0; I < 4; ++I)
        PlantCopy(Folder, Instances[I], DeadPid(), Cases[I]);
    PlantCopy(Folder, "0000000000000005", DeadPid(), Good);
    TRecoveryStore Store(Folder);
    ASSERT_EQ(Store.Open(), "");
    const TRecoveryScan Scan = Store.Scan();
    ASSERT_EQ(Scan.Orphans.size(), 1u) << "the good copy is still offered";
    EXPECT_EQ(Scan.Orphans[0].Copy.FileName, "good.png");
    // Damaged holds one message per bad file, in instance order, each naming the file's path. The
    // file itself is moved into the damaged subfolder.
    ASSERT_EQ(Scan.Damaged.size(), 4);
    for (int I = 0; I < 4; ++I) {
        const QString Name = QStringLiteral("%1-1.vxr").arg(Instances[I]);
        EXPECT_TRUE(Scan.Damaged[I].contains(Folder + "/" + Name)) << Scan.Damaged[I].toStdString();
        EXPECT_TRUE(QFile::exists(Folder + "/damaged/" + Name));
    }
    // A single flipped bit keeps the structure intact, so it can only be caught by the checksum,
    // which the message must name.
    EXPECT_TRUE(Scan.Damaged[3].contains("checksum")) << Scan.Damaged[3].toStdString();
    // The damaged files were moved out of the folder, so a second scan has nothing left to report.
    EXPECT_TRUE(Store.Scan().Damaged.isEmpty()) << "reported once";
}

TEST(VXRecovery, RemovalAndOldCopies)
{
    QTemporaryDir Dir;
    const QString Folder = Dir.filePath("recovery");
    TRecoveryCopy Old = MakeCopy("old.png", {{4, pf24bit}});
    // A copy saved 31 days ago is expected under Old rather than Orphans.
    Old.Saved = QDateTime::currentDateTimeUtc().addDays(-31);
    PlantCopy(Folder, "00000000000000cc", DeadPid(), EncodeRecoveryCopy(Old));
    TRecoveryStore Store(Folder);
    ASSERT_EQ(Store.Open(), "");
    const int A = Store.NewDocument(), B = Store.NewDocument();
    const TRecoveryCopy CopyA = MakeCopy("a.png", {{4, pf24bit}}),
                        CopyB = MakeCopy("b.png", {{6, pf32bit}});
    // WriteAll returns one text per document, here two empty ones.
    ASSERT_EQ(Store.WriteAll({{A, &CopyA}, {B, &CopyB}}), std::vector<QString>(2));
    EXPECT_EQ(Store.OwnCopies(), (std::vector<int>{A, B}));
    EXPECT_EQ(Store.Remove(A), "");
    // The copy of A is already gone, and removing it again still returns an empty string.
    EXPECT_EQ(Store.Remove(A), "") << "removing twice is no error";
    EXPECT_EQ(Store.OwnCopies(), std::vector<int>{B});
    EXPECT_EQ(Store.Remove(B), "");
    EXPECT_TRUE(Store.OwnCopies().empty());

    const TRecoveryScan Scan = Store.Scan();
    EXPECT_TRUE(Scan.Orphans.empty());
    ASSERT_EQ(Scan.Old.size(), 1u);
    EXPECT_EQ(Scan.Old[0].Copy.FileName, "old.png");
    EXPECT_EQ(Store.Discard(Scan.Old[0].Path), "");
    EXPECT_FALSE(QFile::exists(Scan.Old[0].Path));
}

TEST(VXRecovery, ADocumentsNameNeverBecomesAPath)
{
    QTemporaryDir Dir;
    const QString Folder = Dir.filePath("recovery");
    TRecoveryStore Store(Folder);
    ASSERT_EQ(Store.Open(), "");
    // The document name holds "..", and the test expects no file to appear outside the folder and
    // no file name to contain that text.
    ASSERT_EQ(Store.Write(Store.NewDocument(), MakeCopy("../../escaped.png", {{4, pf24bit}})), "");
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList());
    for (const QString &Name : Files(Folder))
        EXPECT_FALSE(Name.contains("escaped")) << Name.toStdString();
    // Only orphans in the folder itself may be taken or removed.
    const QString Outside = Dir.filePath("00000000000000dd-1.vxr");
    QFile(Outside).open(QIODevice::WriteOnly);
    TRecoveryCopy Copy;
    EXPECT_FALSE(Store.Adopt(Outside, 1, Copy).isEmpty());
    EXPECT_FALSE(Store.Discard(Outside).isEmpty());
    // A path that reaches outside through ".." is refused as well, and the outside file must still
    // exist afterwards.
    EXPECT_FALSE(Store.Discard(Folder + "/../00000000000000dd-1.vxr").isEmpty());
    EXPECT_TRUE(QFile::exists(Outside));
}

TEST(VXRecovery, FolderFollowsXdgStateHome)
{
    const QByteArray Saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/tmp/state");
    EXPECT_EQ(DefaultRecoveryFolder(), "/tmp/state/vexlo/recovery");
    // A relative value is not used and falls back to ~/.local/state, the same as when the variable
    // is unset.
    qputenv("XDG_STATE_HOME", "relative");
    EXPECT_EQ(DefaultRecoveryFolder(), QDir::homePath() + "/.local/state/vexlo/recovery");
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(DefaultRecoveryFolder(), QDir::homePath() + "/.local/state/vexlo/recovery");
    // The old value is put back only if one was set; otherwise the variable stays unset from the
    // line above.
    if (!Saved.isNull()) qputenv("XDG_STATE_HOME", Saved);
}

} // namespace
