// The Help menu: Contents opens the help window at the contents page of the
// current language (English for languages without pages), a missing help
// folder is named in a message instead of an empty window, and Info shows the
// about box with the program's picture, version and addresses.
#include "MainFormFixture.h"

#include "framework/AboutDialog.h"
#include "framework/FormManager.h"
#include "framework/HelpFiles.h"
#include "framework/HelpWindow.h"
#include "platform/Version.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace {

class HelpTest : public TMainFormTest
{
protected:
    void TearDown() override
    {
        // The language is static state that outlives the fixture, so each test is set back to
        // English here. Otherwise a test left in German or French would change the titles and
        // pages that later tests expect.
        TFormManager::SetLanguage(lgEnglish);
        TMainFormTest::TearDown();
    }
};

TEST_F(HelpTest, ContentsOpensThePageOfTheCurrentLanguage)
{
    // Each case pairs a language with the help subfolder it should open and the window title it
    // should show.
    struct Case
    {
        TLanguage Language;
        const char *Folder;
        const char *Title;
    } Cases[] = {{lgEnglish, "en", "Vexlo Help"},
                 {lgGerman, "de", "Vexlo-Hilfe"},
                 {lgFrench, "en", "Aide de Vexlo"}};
    for (const Case &C : Cases) {
        TFormManager::SetLanguage(C.Language);
        // Trigger fires the named action; asserting on it stops the case at once if the action is
        // not found or cannot run.
        ASSERT_TRUE(Trigger("ContentAction1"));
        ASSERT_NE(Form->Part<THelpForm>("HelpForm"), nullptr);
        EXPECT_TRUE(Form->Part<THelpForm>("HelpForm")->isVisible());
        EXPECT_EQ(
            Form->Part<THelpForm>("HelpForm")->Browser->source(),
            QUrl::fromLocalFile(HelpFolder() + u'/' + QLatin1String(C.Folder) + "/index.html"));
        EXPECT_EQ(Form->Part<THelpForm>("HelpForm")->windowTitle(), QString::fromUtf8(C.Title));
        // A source address alone does not prove the page loaded; non-empty text shows the browser
        // actually read the file.
        EXPECT_FALSE(Form->Part<THelpForm>("HelpForm")->Browser->toPlainText().trimmed().isEmpty());
    }
}

// Help › Keyboard Shortcuts opens the list of keys in the current language,
// and the list names every key the window's commands have.
TEST_F(HelpTest, KeyboardShortcutsListsEveryKeyOfTheCommands)
{
    for (const auto &[Language, Folder] : {std::pair{lgEnglish, "en"}, std::pair{lgGerman, "de"}}) {
        TFormManager::SetLanguage(Language);
        ASSERT_TRUE(Trigger("KeysAction1"));
        auto *Help = Form->Part<THelpForm>("HelpForm");
        ASSERT_NE(Help, nullptr);
        EXPECT_EQ(Help->Browser->source(),
                  QUrl::fromLocalFile(HelpFolder() + u'/' + QLatin1String(Folder) + "/keys.html"));
    }
    // The key check runs in English because QKeySequence::PortableText writes key names in
    // English, and they must match the English page word for word.
    TFormManager::SetLanguage(lgEnglish);
    ASSERT_TRUE(Trigger("KeysAction1"));
    const QString Page = Form->Part<THelpForm>("HelpForm")->Browser->toPlainText();
    int Keys = 0;
    // Every action under the form is visited, and each of its shortcuts is checked, not just the
    // first.
    for (QAction *A : Form->findChildren<QAction *>())
        for (const QKeySequence &Key : A->shortcuts()) {
            const QString Text = Key.toString(QKeySequence::PortableText);
            if (Text.contains("Backtab")) continue; // Shift+Tab as some keyboards send it
            EXPECT_TRUE(Page.contains(Text))
                << A->objectName().toStdString() << " " << Text.toStdString();
            ++Keys;
        }
    // The lower bound stops the test from passing when no actions or shortcuts are found at all.
    EXPECT_GT(Keys, 20);
}

TEST_F(HelpTest, MissingHelpFolderIsNamedInsteadOfAnEmptyWindow)
{
    // The temporary folder exists but is empty, so the help path under it is missing. The folder
    // is removed when the test ends.
    QTemporaryDir Dir;
    Form->HelpRoot = Dir.path() + "/share/vexlo/help";
    QString Shown;
    // The handler is queued before the trigger because the message box is modal and would
    // otherwise block the test.
    AnswerNextDialog([&](QWidget *W) {
        auto *Box = qobject_cast<QMessageBox *>(W);
        ASSERT_NE(Box, nullptr);
        Shown = Box->text();
        Box->accept();
    });
    ASSERT_TRUE(Trigger("ContentAction1"));
    // The message must name the very path that was looked for.
    EXPECT_EQ(Shown, QString("The help folder %1 was not found.").arg(Form->HelpRoot));
    // No help window is created when the folder is missing.
    EXPECT_EQ(Form->Part<THelpForm>("HelpForm"), nullptr);
}

TEST_F(HelpTest, InfoShowsTheAboutBoxWithPictureVersionAndAddresses)
{
    QString Title, Mail, Web;
    QSize Picture, Client;
    // The values are read inside the handler because the dialog is closed and gone once Button1 is
    // clicked.
    AnswerNextDialog([&](QWidget *W) {
        auto *F = qobject_cast<TAboutForm *>(W);
        ASSERT_NE(F, nullptr);
        Title = F->Label1->text();
        Mail = F->Label10->text();
        Web = F->Label12->text();
        Picture = F->Image1->pixmap().size();
        Client = F->size();
        F->Button1->click();
    });
    ASSERT_TRUE(Trigger("InfoAction1"));
    EXPECT_EQ(Title,
              QApplication::applicationDisplayName() + " for Linux (Build " VEXLO_VERSION ")");
    EXPECT_EQ(Mail, "vexlo@kelmbridge.example");
    EXPECT_EQ(Web, "https://kelmbridge.example/vexlo");
    EXPECT_EQ(Picture, QSize(128, 128));
    // The expected width is written as a sum, 128 + 383 + 16 = 527, and the height is 300.
    EXPECT_EQ(Client, QSize(128 + 383 + 16, 300));
    // No modal window is left open after Button1 closes the about box.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
