// The document tabs as a person uses them: the window title and the tabs
// name the document and mark unsaved changes, a tab's close button closes it
// with File › Close's question, keys go from tab to tab, and the help window
// closes with Escape or Ctrl+W.
#include "MainFormFixture.h"
#include "framework/HelpWindow.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>

namespace {

class TTabsTest : public TMainFormTest
{
protected:
    void SetUp() override
    {
        TMainFormTest::SetUp();
        Activate(Form.get());
    }
    static void Activate(QWidget *W)
    {
        W->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(W));
    }
    TXTabCtrl *Strip() const { return Form->Part<TXTabCtrl>("XTabCtrl1"); }
    // A point on the close button of tab Index: near the tab's right end.
    QPoint CloseButton(int Index) const
    {
        const QRect R = Strip()->TabRect(Index);
        return {R.right() - 10, R.center().y()};
    }
    void Paint(int Col, int Row)
    {
        Form->Part<QToolButton>("ToolSB3")->click(); // the pencil
        PressCell(Col, Row);
        ReleaseCell(Col, Row);
    }
};

TEST_F(TTabsTest, TitleAndTabsMarkUnsavedChanges)
{
    EXPECT_EQ(Form->windowTitle(), TMainForm::ProgramTitle);
    AddImage(16, 16, "a.png");
    AddImage(16, 16, "icon.png");
    EXPECT_EQ(Form->windowTitle(), "icon.png — " + TMainForm::ProgramTitle);
    Paint(3, 3);
    EXPECT_EQ(Form->windowTitle(), "icon.png* — " + TMainForm::ProgramTitle);
    EXPECT_EQ(TabCaptions(), QStringList({"a.png", "icon.png*"}));
    Strip()->SetTabIndex(0);
    EXPECT_EQ(Form->windowTitle(), "a.png — " + TMainForm::ProgramTitle);
    // The document keeps its own name; only the tab shows the mark.
    EXPECT_EQ(Form->Documents().Name(1), "icon.png");
}

TEST_F(TTabsTest, TheCloseButtonAsksLikeFileCloseAndClosesTheTabPressed)
{
    AddImage(16, 16, "a.png");
    AddImage(16, 16, "b.png");
    Paint(1, 1); // b.png changed
    AddImage(16, 16, "c.png");
    // Pressing the middle of a tab only selects it.
    QTest::mouseClick(Strip(), Qt::LeftButton, {}, Strip()->TabRect(1).center());
    QApplication::processEvents();
    EXPECT_EQ(Strip()->TabIndex(), 1);
    EXPECT_EQ(TabCaptions().size(), 3);

    // The changed document's question: Cancel keeps it.
    QString Asked;
    AnswerNextDialog([&](QWidget *W) {
        auto *Box = qobject_cast<QMessageBox *>(W);
        ASSERT_NE(Box, nullptr);
        Asked = Box->text();
        Box->button(QMessageBox::Cancel)->click();
    });
    QTest::mouseClick(Strip(), Qt::LeftButton, {}, CloseButton(1));
    QTest::qWait(100);
    EXPECT_TRUE(Asked.contains("b.png")) << Asked.toStdString();
    EXPECT_EQ(TabCaptions(), QStringList({"a.png", "b.png*", "c.png"}));
    AnswerNextDialog(
        [](QWidget *W) { qobject_cast<QMessageBox *>(W)->button(QMessageBox::No)->click(); });
    QTest::mouseClick(Strip(), Qt::LeftButton, {}, CloseButton(1));
    QTest::qWait(100);
    EXPECT_EQ(TabCaptions(), QStringList({"a.png", "c.png"}));

    // An unchanged document closes at once, also from a tab not selected.
    ASSERT_EQ(Strip()->TabIndex(), 1);
    QTest::mouseClick(Strip(), Qt::LeftButton, {}, CloseButton(0));
    QTest::qWait(50);
    EXPECT_EQ(TabCaptions(), QStringList({"c.png"}));
    EXPECT_EQ(Form->windowTitle(), "c.png — " + TMainForm::ProgramTitle);
}

TEST_F(TTabsTest, CtrlTabAndCtrlPageKeysGoFromTabToTab)
{
    for (const char *Name : {"a.png", "b.png", "c.png"})
        AddImage(16, 16, Name);
    Strip()->SetTabIndex(0);
    const struct
    {
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        int Then;
    } Steps[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
                 {Qt::Key_PageDown, Qt::ControlModifier, 2},
                 {Qt::Key_Tab, Qt::ControlModifier, 0}, // round to the first
                 {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
                 {Qt::Key_PageUp, Qt::ControlModifier, 1},
                 {Qt::Key_PageUp, Qt::ControlModifier, 0}};
    for (const auto &S : Steps) {
        QTest::keyClick(Form.get(), S.Key, S.Mods);
        EXPECT_EQ(Strip()->TabIndex(), S.Then);
        EXPECT_EQ(Form->CurrentImage, &Form->Documents().At(S.Then));
    }
}

TEST_F(TTabsTest, EscapeAndCtrlWCloseTheHelpWindow)
{
    AddImage(16, 16, "a.png");
    for (const auto &[Key, Mods] :
         {std::pair{Qt::Key_Escape, Qt::KeyboardModifiers()},
          std::pair{Qt::Key_W, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        ASSERT_TRUE(Trigger("ContentAction1"));
        auto *Help = Form->Part<THelpForm>("HelpForm");
        ASSERT_NE(Help, nullptr);
        Activate(Help);
        Help->Browser->setFocus();
        QTest::keyClick(Help->Browser, Key, Mods);
        EXPECT_FALSE(Help->isVisible()) << Key;
        // The main window's Ctrl+W (File › Close) was not touched.
        EXPECT_EQ(TabCaptions(), QStringList({"a.png"}));
        Activate(Form.get());
    }
}

} // namespace
