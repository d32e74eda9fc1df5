/*
 * Drives the message-box helpers without a user. Before each call a zero-delay timer is queued.
 * Once the helper's modal box runs its event loop, the timer finds the box, copies its title,
 * text, parent and buttons into a TSeen, and then presses the chosen button or rejects the box.
 * The fixture sets the application display name for each test and restores it afterwards, so the
 * caption can be compared with a known text.
 */
#include "framework/Utils.h"

#include "tests/QtPrinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct TSeen
{
    QString Title, Text;
    QWidget *Parent = nullptr;
    QMessageBox::StandardButtons Buttons;
};

// Answers the next message box with Button (or Escape) once it is shown.
void AnswerNextBox(TSeen &Seen, QMessageBox::StandardButton Button)
{
    // Seen is captured by reference, so it must outlive the box. Each test keeps it in the same
    // scope as the call that blocks.
    QTimer::singleShot(0, [&Seen, Button] {
        auto *Box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!Box) {
            // No modal widget yet, so another zero timer is queued and the check runs again on a
            // later pass of the event loop.
            AnswerNextBox(Seen, Button); // not shown yet
            return;
        }
        Seen = {Box->windowTitle(), Box->text(), Box->parentWidget(), Box->standardButtons()};
        // NoButton stands for closing the box without a button, the same way Escape closes it.
        if (Button == QMessageBox::NoButton)
            Box->reject();
        else
            Box->button(Button)->click();
    });
}

class UtilsDialogsTest : public ::testing::Test
{
protected:
    QString OldName;
    void SetUp() override
    {
        OldName = QGuiApplication::applicationDisplayName();
        QGuiApplication::setApplicationDisplayName("Vexlo 1.0");
    }
    void TearDown() override { QGuiApplication::setApplicationDisplayName(OldName); }
};

TEST_F(UtilsDialogsTest, InfoBoxIsCaptionedWithTheApplicationTitle)
{
    QMainWindow Main;
    Main.show();
    // The active main window is expected to become the box's parent, as the last check shows.
    QApplication::setActiveWindow(&Main);
    TSeen Seen;
    AnswerNextBox(Seen, QMessageBox::Ok);
    InfoBox("Datei gespeichert.");
    EXPECT_EQ(Seen.Title, "Vexlo 1.0");
    EXPECT_EQ(Seen.Text, "Datei gespeichert.");
    EXPECT_EQ(Seen.Buttons, QMessageBox::Ok);
    EXPECT_EQ(Seen.Parent, &Main);
}

TEST_F(UtilsDialogsTest, QuestionBoxAnswersSixForYesAndSevenOtherwise)
{
    struct Case
    {
        QMessageBox::StandardButton Press;
        int Result;
    };
    // A rejected box answers 7, the same as No.
    for (const Case &C :
         {Case{QMessageBox::Yes, 6}, Case{QMessageBox::No, 7}, Case{QMessageBox::NoButton, 7}}) {
        TSeen Seen;
        AnswerNextBox(Seen, C.Press);
        EXPECT_EQ(QuestionBox("Änderungen speichern?"), C.Result);
        EXPECT_EQ(Seen.Title, "Vexlo 1.0");
        EXPECT_EQ(Seen.Text, "Änderungen speichern?");
        EXPECT_EQ(Seen.Buttons, QMessageBox::Yes | QMessageBox::No);
    }
}

} // namespace
