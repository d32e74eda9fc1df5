// The main window's part of autosave: what a run that did not end cleanly
// left behind is offered at start and comes back as changed documents under
// their own names; a clean close leaves no copy.
#include "MainFormFixture.h"
#include "dialogs/VXRecover.h"
#include "document/VXRecovery.h"

#include <QCloseEvent>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

class RecoveryTest : public TMainFormTest
{
protected:
    QTemporaryDir StateHome;
    QByteArray OldState;
    QString Folder;

    void SetUp() override
    {
        OldState = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", StateHome.path().toUtf8());
        Folder = DefaultRecoveryFolder();
        TMainFormTest::SetUp();
    }
    void TearDown() override
    {
        TMainFormTest::TearDown();
        qputenv("XDG_STATE_HOME", OldState);
    }

    // Copies a run left behind when it was killed: one per name, each 4 x 4
    // with one red pixel at (Index, 0).
    void LeaveCopies(const QStringList &Names)
    {
        TRecoveryStore Killed(Folder);
        ASSERT_EQ(Killed.Open(), QString());
        for (int I = 0; I < Names.size(); ++I) {
            TRecoveryCopy Copy;
            Copy.FileName = Names[I];
            Copy.Pages.emplace_back();
            TBitmap &B = Copy.Pages[0].Bitmap;
            B.SetPixelFormat(pf24bit);
            B.SetSize(4, 4);
            for (int Y = 0; Y < 4; ++Y)
                for (int X = 0; X < 4; ++X)
                    B.SetPixel(X, Y, clWhite);
            B.SetPixel(I, 0, clRed);
            ASSERT_EQ(Killed.Write(Killed.NewDocument(), Copy), QString());
        }
    }
    QStringList Copies() const { return QDir(Folder).entryList({"*.vxr"}, QDir::Files); }
    // Starts autosave, answering the recovery question with the button Name
    // after unticking the rows in Untick.
    void StartAnswering(const char *Name, std::vector<int> Untick = {})
    {
        AnswerNextDialog([=](QWidget *W) {
            auto *Form = qobject_cast<TRecoverForm *>(W);
            ASSERT_NE(Form, nullptr) << "not the recovery question";
            for (int Row : Untick)
                Form->CopyList->topLevelItem(Row)->setCheckState(0, Qt::Unchecked);
            Form->findChild<QPushButton *>(Name)->click();
        });
        Form->StartAutosave();
    }
};

TEST_F(RecoveryTest, RestoredDocumentsAreChangedAndKeepTheirFilesAndPixels)
{
    LeaveCopies({"/pictures/icon.png", "Unbenannt3"});
    StartAnswering("RestoreAllButton");

    ASSERT_EQ(Form->Documents().Count(), 2);
    EXPECT_EQ(TabCaptions(), QStringList({"icon.png*", "Unbenannt3*"}));
    const TImageData &Saved = Form->Documents().At(0), &Untitled = Form->Documents().At(1);
    EXPECT_EQ(Saved.Filename, "/pictures/icon.png"); // Save writes to it
    EXPECT_EQ(Untitled.Filename, QString());         // Save asks for a name
    EXPECT_TRUE(Saved.HasChanged && Untitled.HasChanged);
    EXPECT_EQ(Saved.OrgBmp->GetPixel(0, 0), clRed);
    EXPECT_EQ(Untitled.OrgBmp->GetPixel(1, 0), clRed);
    // Taken over by this run: still there, but offered to no other.
    EXPECT_EQ(Copies().size(), 2);
    TRecoveryStore Other(Folder);
    ASSERT_EQ(Other.Open(), QString());
    EXPECT_TRUE(Other.Scan().Orphans.empty());
}

// An icon's copy holds every page: all come back, at their own sizes (below
// the editor's 4 pixels too) and with their alpha.
TEST_F(RecoveryTest, AnIconComesBackWithEveryPage)
{
    {
        TRecoveryStore Killed(Folder);
        ASSERT_EQ(Killed.Open(), QString());
        TRecoveryCopy Copy;
        Copy.FileName = "/pictures/app.ico";
        Copy.FileType = "ico";
        for (int Side : {2, 16, 32}) {
            Copy.Pages.emplace_back();
            TBitmap &B = Copy.Pages.back().Bitmap;
            B.SetPixelFormat(pf32bit);
            B.SetSize(Side, Side);
            for (int Y = 0; Y < Side; ++Y)
                for (int X = 0; X < Side; ++X) {
                    uint8_t *P = B.ScanLine(Y) + X * 4;
                    P[0] = P[1] = P[2] = uint8_t(Side);
                    P[3] = X == 0 ? 0 : 255;
                }
        }
        ASSERT_EQ(Killed.Write(Killed.NewDocument(), Copy), QString());
    }
    StartAnswering("RestoreAllButton");
    ASSERT_EQ(Form->Documents().Count(), 1);
    ASSERT_EQ(Form->Documents().PageCount(0), 3);
    const int Sides[] = {2, 16, 32};
    for (int I = 0; I < 3; ++I) {
        const TImageData &Page = Form->Documents().Page(0, I);
        EXPECT_EQ(Page.OrgBmp->Width(), Sides[I]);
        EXPECT_EQ(Page.OrgBmp->ScanLine(0)[3], 0);   // transparent
        EXPECT_EQ(Page.OrgBmp->ScanLine(0)[7], 255); // opaque
        EXPECT_EQ(Page.OrgBmp->ScanLine(0)[4], Sides[I]);
        EXPECT_EQ(Page.Filename, "/pictures/app.ico"); // Save writes every page to it
    }
    EXPECT_TRUE(Form->Documents().IsChanged(0));
}

TEST_F(RecoveryTest, RestoreSelectedKeepsTheRestForNextTimeDiscardRemovesAll)
{
    LeaveCopies({"/a/one.png", "/a/two.png"});
    StartAnswering("RestoreSelectedButton", {0});
    ASSERT_EQ(Form->Documents().Count(), 1);
    EXPECT_EQ(TabCaptions(), QStringList({"two.png*"}));

    // The window goes without a clean close, as in a crash: the next run is
    // offered the copy left alone and the restored document's, and discards both.
    Form.reset();
    Form = std::make_unique<TMainForm>();
    Form->show();
    int Offered = 0;
    AnswerNextDialog([&Offered](QWidget *W) {
        auto *Question = static_cast<TRecoverForm *>(W);
        Offered = Question->CopyList->topLevelItemCount();
        Question->DiscardButton->click();
    });
    Form->StartAutosave();
    EXPECT_EQ(Offered, 2);
    EXPECT_EQ(Form->Documents().Count(), 0);
    EXPECT_EQ(Copies(), QStringList());
}

TEST_F(RecoveryTest, ACleanCloseLeavesNoCopyAndNothingIsAskedWithoutCopies)
{
    Form->StartAutosave(); // no copies: no question (the test would hang on one)
    TImageData *Data = AddImage();
    Data->BeginEdit();
    Data->TmpBmp->SetPixel(0, 0, clRed);
    Data->CommitEdit();
    // The program loses focus (the offscreen platform has no other program
    // to give it to): the copy is written at once, on a worker.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Copies().size() == 1; }, 5000));

    AnswerNextDialog(
        [](QWidget *W) { static_cast<QMessageBox *>(W)->button(QMessageBox::No)->click(); });
    ASSERT_TRUE(Form->close());
    EXPECT_EQ(Copies(), QStringList());
}

} // namespace
