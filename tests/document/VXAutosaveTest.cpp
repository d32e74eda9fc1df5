/*
 * Checks how TAutosave writes recovery copies of the documents in a TDocumentList as *.vxr files
 * in a folder inside a temporary directory. Each test adds documents, paints them through an edit
 * transaction, and then calls Look. Look runs a check, waits for the writes it started and
 * processes events so signals arrive. Only then does the test count or decode the files on disk.
 * The tests cover which documents get a copy, what a copy holds, when it is due, when it is
 * removed, how a failed write is reported, and how an orphaned copy is adopted.
 */
#include "document/VXAutosave.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Copies in the folder, whoever wrote them.
QStringList CopiesIn(const QString &Folder)
{
    // QDir::Files leaves out directories, so a folder named like a copy is not counted.
    return QDir(Folder).entryList({QStringLiteral("*.vxr")}, QDir::Files);
}

// Paints one pixel of the document through its edit transaction.
void Paint(TImageData &Data, int X, TColor Color)
{
    // The pixel is drawn on TmpBmp between BeginEdit and CommitEdit, and the tests count on
    // CommitEdit to mark the document as changed for the next check.
    Data.BeginEdit();
    Data.TmpBmp->SetPixel(X, 0, Color);
    Data.CommitEdit();
}

struct AutosaveTest : ::testing::Test
{
    QTemporaryDir Dir;
    // A subfolder of the temporary directory, used both by the fixture and by the assertions on
    // its contents.
    QString Folder = Dir.path() + QStringLiteral("/recovery");
    TDocumentList Documents;
    // Members are built in declaration order, so Documents and Folder already exist when Autosave
    // is constructed from them.
    TAutosave Autosave{Documents, Folder};

    // Open returns an error message, and an empty one means success; the assertion stops the test
    // before any look.
    void SetUp() override { ASSERT_EQ(Autosave.Open(), QString()); }
    // One look, and the worker's writes finished and reported.
    void Look(bool Now = true)
    {
        // Now set to true makes due any changed document right away (the tests call this losing
        // focus); false waits for the interval.
        Autosave.Check(Now);
        Autosave.WaitForWrites();
        // Processing events delivers signals such as OnWriteFailed, so a QSignalSpy can count
        // them.
        QCoreApplication::processEvents();
    }
    TImageData &Add(const QString &Name)
    {
        // Add returns the new index, and At turns it into a reference to the single 8 x 8 pf32bit
        // page.
        return Documents.At(Documents.Add(Name, std::make_unique<TImageData>(8, 8, pf32bit)));
    }
};

TEST_F(AutosaveTest, WritesChangedDocumentsOnlyAndKeepsTheShownPixels)
{
    TImageData &Changed = Add(QStringLiteral("Unbenannt1"));
    Add(QStringLiteral("Unbenannt2")); // never changed: never written
    Look();
    EXPECT_TRUE(CopiesIn(Folder).isEmpty());

    Paint(Changed, 3, clRed);
    Look();
    ASSERT_EQ(CopiesIn(Folder).size(), 1);
    TRecoveryCopy Copy;
    // The immediately invoked lambda reads the whole file, and DecodeRecoveryCopy fills Copy from
    // those bytes.
    DecodeRecoveryCopy(
        [&] {
            QFile F(Folder + u'/' + CopiesIn(Folder).first());
            EXPECT_TRUE(F.open(QIODevice::ReadOnly));
            return F.readAll();
        }(),
        Copy);
    EXPECT_EQ(Copy.FileName, QStringLiteral("Unbenannt1")); // untitled: the tab's name
    ASSERT_EQ(Copy.Pages.size(), 1u);
    EXPECT_EQ(Copy.Pages[0].Bitmap.GetPixel(3, 0), clRed);
    EXPECT_EQ(Copy.Pages[0].Bitmap.PixelFormat(), pf32bit);
}

TEST_F(AutosaveTest, ACopyHoldsEveryPageAndFollowsAChangeOfAnyOne)
{
    std::vector<std::unique_ptr<TImageData>> Pages;
    for (int Side : {16, 32})
        Pages.push_back(std::make_unique<TImageData>(Side, Side, pf32bit));
    // This overload takes a list of pages, and the document starts with its first page current.
    const int Index = Documents.Add(QStringLiteral("/icons/app.ico"), std::move(Pages));
    Paint(Documents.Page(Index, 1), 5, clRed); // not the page on show
    Look();
    ASSERT_EQ(CopiesIn(Folder).size(), 1);
    const QString Path = Folder + u'/' + CopiesIn(Folder).first();
    const auto Read = [&] {
        QFile F(Path);
        EXPECT_TRUE(F.open(QIODevice::ReadOnly));
        TRecoveryCopy Copy;
        DecodeRecoveryCopy(F.readAll(), Copy);
        return Copy;
    };
    TRecoveryCopy Copy = Read();
    ASSERT_EQ(Copy.Pages.size(), 2u);
    EXPECT_EQ(Copy.Pages[0].Bitmap.Width(), 16);
    EXPECT_EQ(Copy.Pages[1].Bitmap.GetPixel(5, 0), clRed);

    // The copy is read again from the same path, so a change on another page rewrites the one file
    // of this document.
    Paint(Documents.Page(Index, 0), 2, clBlue);
    Look();
    EXPECT_EQ(Read().Pages[0].Bitmap.GetPixel(2, 0), clBlue);
}

TEST_F(AutosaveTest, WaitsForTheIntervalUnlessAskedAndNotAtAllWhenOff)
{
    TImageData &Data = Add(QStringLiteral("a.png"));
    Paint(Data, 0, clBlue);
    // Interval 60 with Now false: the change was just made, so nothing is written.
    Autosave.SetInterval(60);
    Look(false); // the change is new: its time has not come
    EXPECT_TRUE(CopiesIn(Folder).isEmpty());
    // Interval 0 turns autosave off, even for a look with Now true.
    Autosave.SetInterval(0);
    Look(true); // off: not even when the window loses focus
    EXPECT_TRUE(CopiesIn(Folder).isEmpty());
    Autosave.SetInterval(60);
    Look(true); // focus lost
    EXPECT_EQ(CopiesIn(Folder).size(), 1);
}

TEST_F(AutosaveTest, AnUpToDateCopyIsNotWrittenAgain)
{
    TImageData &Data = Add(QStringLiteral("a.png"));
    Paint(Data, 0, clBlue);
    Look();
    const QString Name = CopiesIn(Folder).first();
    // Once the copy is deleted by hand, a look without a further change writes nothing, so what is
    // up to date is not judged by the disk.
    ASSERT_TRUE(QFile::remove(Folder + u'/' + Name));
    Look();
    EXPECT_TRUE(CopiesIn(Folder).isEmpty());
    Paint(Data, 1, clBlue); // changed again
    Look();
    // The rewrite uses the same file name as before.
    EXPECT_EQ(CopiesIn(Folder), QStringList{Name});
    ASSERT_TRUE(Data.Undo()); // undo is a change too
    ASSERT_TRUE(QFile::remove(Folder + u'/' + Name));
    Look();
    EXPECT_EQ(CopiesIn(Folder), QStringList{Name});
}

TEST_F(AutosaveTest, SavedClosedAndCleanlyEndedDocumentsLeaveNoCopy)
{
    TImageData &Saved = Add(QStringLiteral("a.png"));
    Add(QStringLiteral("b.png"));
    TImageData &Kept = Add(QStringLiteral("c.png"));
    Paint(Saved, 0, clRed);
    Paint(Documents.At(1), 0, clRed);
    Paint(Kept, 0, clRed);
    Look();
    ASSERT_EQ(CopiesIn(Folder).size(), 3);

    // Clearing HasChanged removes the copy at the next look, and Remove does the same for a closed
    // document.
    Saved.HasChanged = false; // what a save does
    Documents.Remove(1);      // closed with "No"
    Look();
    EXPECT_EQ(CopiesIn(Folder).size(), 1);

    // RemoveAll deletes every copy, and afterwards even a new change is not written.
    Autosave.RemoveAll();
    EXPECT_TRUE(CopiesIn(Folder).isEmpty());
    Paint(Kept, 1, clRed);
    Look(); // nothing is written after a clean close
    EXPECT_TRUE(CopiesIn(Folder).isEmpty());
}

TEST_F(AutosaveTest, AFailedWriteIsReportedOnceAndTriedAgain)
{
    // Records each OnWriteFailed emission; its first argument is the message.
    QSignalSpy Failed(&Autosave, &TAutosave::OnWriteFailed);
    TImageData &Data = Add(QStringLiteral("a.png"));
    Paint(Data, 0, clRed);
    Look();
    const QString Path = Folder + u'/' + CopiesIn(Folder).first();
    // A folder where the copy goes makes its replacement fail.
    ASSERT_TRUE(QFile::remove(Path));
    // A directory at the copy's path makes writing the copy fail on both of the next looks.
    ASSERT_TRUE(QDir().mkpath(Path + QStringLiteral("/in-the-way")));
    Paint(Data, 1, clRed);
    Look();
    Paint(Data, 2, clRed);
    Look();
    // Two failed looks, but only one report.
    EXPECT_EQ(Failed.count(), 1);
    EXPECT_TRUE(Failed.at(0).at(0).toString().contains(Path))
        << Failed.at(0).at(0).toString().toStdString();

    ASSERT_TRUE(QDir(Path).removeRecursively());
    // After the directory is gone, the failed copy is written without a new paint.
    Look(); // the failed copy is due again without a further change
    EXPECT_TRUE(QFileInfo(Path).isFile());
}

TEST_F(AutosaveTest, ARestoredDocumentTakesOverTheOrphanedCopy)
{
    {
        // A second store on the same folder writes a copy and is then destroyed, so its copy is
        // left without an owner.
        TRecoveryStore Crashed(Folder);
        ASSERT_EQ(Crashed.Open(), QString());
        TRecoveryCopy Copy;
        Copy.FileName = QStringLiteral("/pictures/a.png");
        Copy.FileType = QStringLiteral("png");
        Copy.Pages.emplace_back();
        Copy.Pages[0].Bitmap.SetPixelFormat(pf32bit);
        Copy.Pages[0].Bitmap.SetSize(4, 4);
        ASSERT_EQ(Crashed.Write(Crashed.NewDocument(), Copy), QString());
    } // its lock goes with it, as with a killed run
    // Scan lists copies that no running store holds as Orphans.
    const TRecoveryScan Scan = Autosave.Store().Scan();
    ASSERT_EQ(Scan.Orphans.size(), 1u);
    TRecoveryCopy Copy;
    // Adopt reads the orphan into Copy and returns an empty string on success.
    ASSERT_EQ(Autosave.Adopt(Scan.Orphans[0].Path, Copy), QString());
    EXPECT_EQ(Copy.FileName, QStringLiteral("/pictures/a.png"));
    auto Data = std::make_unique<TImageData>(Copy.FileName, Copy.Pages[0].Bitmap);
    Data->HasChanged = true;
    TImageData &Restored = Documents.At(Documents.Add(QStringLiteral("a.png"), std::move(Data)));
    // Track ties the adopted copy to this document, so it counts among OwnCopies and is no longer
    // an orphan.
    Autosave.Track(Documents.IndexOf(&Restored));
    EXPECT_EQ(Autosave.Store().OwnCopies().size(), 1u);
    EXPECT_TRUE(Autosave.Store().Scan().Orphans.empty());

    Restored.HasChanged = false; // saved
    // The restored document is clean now, so this look removes the adopted copy.
    Look();
    EXPECT_TRUE(CopiesIn(Folder).isEmpty());
}

} // namespace
