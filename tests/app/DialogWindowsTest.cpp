// Every dialog of the window as a person meets it: framed with a title and a
// close button only, fixed in size where its contents set it.
#include "tests/app/MainFormFixture.h"

#include "raster/VXGraphics.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QToolButton>
#include <QWindow>

namespace {

class DialogWindowsTest : public TMainFormTest
{
protected:
    // Runs Look on the dialog the command opens, which is then cancelled.
    void LookAtDialog(const std::function<void()> &Command,
                      const std::function<void(QDialog *)> &Look)
    {
        bool Seen = false;
        AnswerNextDialog([&](QWidget *W) {
            Seen = true;
            auto *D = qobject_cast<QDialog *>(W);
            ASSERT_NE(D, nullptr) << W->metaObject()->className();
            Look(D);
            D->reject();
        });
        Command();
        EXPECT_TRUE(Seen) << "no dialog";
    }

    // Every dialog of the window, by the command that opens it, and whether
    // its contents set its size. Two documents are open, the second changed.
    struct TDialogCase
    {
        std::string Name;
        std::function<void()> Open;
        bool Fixed;
    };
    std::vector<TDialogCase> AllDialogs()
    {
        AddImage(16, 16, "first.png");
        AddImage(16, 16, "second.png")->HasChanged = true;
        Form->UpdateControls();
        // A picture too large to edit goes through the trim dialog.
        QImage Big(300, 40, QImage::Format_RGB32);
        Big.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(Big);
        QApplication::processEvents();
        const std::pair<const char *, bool> Actions[] = {
            {"NewAction1", true},
            {"ChangeSizeAction1", true},
            {"ChangeColorsAction1", true},
            {"RotateFreeAction1", true},
            {"SettingsAction1", true},
            {"BrighteningDarkeningFilterAction1", true},
            {"ColorizeFilterAction1", true},
            {"CustomFilterAction1", true},
            {"InfoAction1", true},
            {"PrintAction1", false},
            {"NewFromClipboardAction1", false}, // the trim dialog
            {"OpenAction1", false},
            {"SaveAsAction1", false},
            {"CloseAction1", true}, // the save question
        };
        std::vector<TDialogCase> Cases;
        for (const auto &[Action, Fixed] : Actions)
            Cases.push_back({Action, [this, A = Action] { ASSERT_TRUE(Trigger(A)) << A; }, Fixed});
        Cases.push_back({"text tool",
                         [this] { QTest::mouseClick(Form->ToolSB[toolText], Qt::LeftButton); },
                         true});
        return Cases;
    }
};

} // namespace

TEST_F(DialogWindowsTest, DialogsHaveNoMinimiseOrMaximiseAndFixedOnesKeepTheirSize)
{
    for (const TDialogCase &C : AllDialogs()) {
        SCOPED_TRACE(C.Name);
        LookAtDialog(C.Open, [&C](QDialog *D) {
            for (const Qt::WindowFlags Flags : {D->windowFlags(), D->windowHandle()->flags()}) {
                EXPECT_TRUE(Flags & Qt::CustomizeWindowHint);
                EXPECT_TRUE(Flags & Qt::WindowCloseButtonHint);
                EXPECT_FALSE(Flags & Qt::WindowMinimizeButtonHint);
                EXPECT_FALSE(Flags & Qt::WindowMaximizeButtonHint);
            }
            if (C.Fixed) {
                EXPECT_EQ(D->minimumSize(), D->maximumSize());
                EXPECT_EQ(D->minimumSize(), D->size());
            } else {
                EXPECT_NE(D->minimumSize(), D->maximumSize());
            }
        });
    }
}
