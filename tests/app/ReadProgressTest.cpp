// A picture is read off the GUI thread: a read held on a latch shows the
// progress window after a moment while the main window keeps processing
// events; Cancel opens nothing and says nothing, a finished slow read opens
// its file in the order the files were given.
#include "tests/app/MainFormFixture.h"

#include "app/VXReadPicture.h"
#include "platform/Bitmap.h"
#include "platform/ImageFiles.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <atomic>
#include <semaphore>

namespace {

class ReadProgressTest : public TMainFormTest
{
protected:
    QTemporaryDir Files;
    std::binary_semaphore Release{0};
    std::atomic<int> Reads{0};

    void SetUp() override
    {
        TMainFormTest::SetUp();
        // Only the first read waits; later ones run at once.
        BeforePictureRead = [this] {
            if (Reads++ == 0) Release.acquire();
        };
    }
    void TearDown() override
    {
        BeforePictureRead = nullptr;
        TMainFormTest::TearDown();
    }
    QString Write(const QString &Name, int Width)
    {
        TBitmap B(Width, 4, pf24bit);
        for (int Y = 0; Y < 4; ++Y)
            for (int X = 0; X < Width; ++X)
                B.SetPixel(X, Y, clGreen);
        const QString Path = Files.filePath(Name);
        WriteImageFile(B, Path, ImageFileTypeOf(Path));
        return Path;
    }
    // Runs Act on the progress window once it is up, after noting how often
    // the main window's own timer ran meanwhile; gives up after 5 s.
    void OnProgressWindow(std::function<void(QWidget *)> Act, int *TicksSeen)
    {
        auto *Ticks = new int(0);
        auto *Ticker = new QTimer(Form.get());
        QObject::connect(Ticker, &QTimer::timeout, Form.get(), [Ticks] { ++*Ticks; });
        Ticker->start(20);
        AnswerNextDialog([=](QWidget *W) {
            *TicksSeen = *Ticks;
            Ticker->stop();
            delete Ticks;
            Act(W);
        });
    }
};

TEST_F(ReadProgressTest, CancelInTheProgressWindowOpensNothingAndSaysNothing)
{
    const QString Name = Write("slow.png", 8);
    QString Label;
    int Ticks = -1;
    OnProgressWindow(
        [&](QWidget *W) {
            EXPECT_EQ(W->objectName(), "ReadProgressWindow");
            Label = W->findChild<QLabel *>("ReadProgressLabel")->text();
            QTest::mouseClick(W->findChild<QPushButton *>("ReadProgressCancel"), Qt::LeftButton);
            Release.release();
        },
        &Ticks);
    Form->FilesDropped({Name});
    EXPECT_TRUE(Label.contains("slow.png")) << Label.toStdString();
    EXPECT_GT(Ticks, 5) << "the window did not process events during the read";
    EXPECT_EQ(Form->Documents().Count(), 0);
    EXPECT_TRUE(HistoryList.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "something more was said";
}

TEST_F(ReadProgressTest, EscapeCancelsToo)
{
    const QString Name = Write("slow.bmp", 8);
    int Ticks = -1;
    OnProgressWindow(
        [&](QWidget *W) {
            QWidget *Focus = QApplication::focusWidget();
            EXPECT_TRUE(Focus && W->isAncestorOf(Focus));
            QTest::keyClick(Focus ? Focus : W, Qt::Key_Escape);
            Release.release();
        },
        &Ticks);
    Form->FilesDropped({Name});
    EXPECT_EQ(Form->Documents().Count(), 0);
}

TEST_F(ReadProgressTest, ASlowReadThatEndsOpensItsFileInOrder)
{
    const QString Slow = Write("slow.gif", 8), Fast = Write("fast.bmp", 5);
    int Ticks = -1;
    OnProgressWindow([&](QWidget *) { Release.release(); }, &Ticks);
    Form->FilesDropped({Slow, Fast});
    EXPECT_EQ(TabCaptions(), (QStringList{"slow.gif", "fast.bmp"}));
    EXPECT_EQ(Form->Documents().At(0).OrgBmp->Width(), 8);
    EXPECT_EQ(Form->Documents().At(0).OrgBmp->GetPixel(2, 2), clGreen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ReadProgressTest, ASlowReadThatFailsSaysSoNamingTheFile)
{
    const QString Name = Write("damaged.png", 8);
    QFile File(Name);
    ASSERT_TRUE(File.resize(File.size() - 20));
    int Ticks = -1;
    QString Said;
    auto *Poll = new QTimer(Form.get());
    QObject::connect(Poll, &QTimer::timeout, Form.get(), [&, Poll] {
        if (auto *Box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            Poll->stop();
            Said = Box->text();
            Box->accept();
        }
    });
    OnProgressWindow(
        [&](QWidget *) {
            Poll->start(10);
            Release.release();
        },
        &Ticks);
    Form->FilesDropped({Name});
    EXPECT_TRUE(Said.contains("damaged.png")) << Said.toStdString();
    EXPECT_EQ(Form->Documents().Count(), 0);
}

} // namespace
