// Every dialog of the window as a person meets it: framed with a title and a
// close button only, fixed in size where its contents set it; and as a screen
// reader finds it: the accessibility tree of the main window and of every
// dialog, walked as an assistive technology walks it, with no control a person
// works left without a name; the status bar's panels and the tabs of the
// document strip as children of their own.
#include "tests/app/MainFormFixture.h"

#include "controls/StatusBar.h"
#include "framework/HelpWindow.h"
#include "raster/VXCustomFilter.h"
#include "raster/VXGraphics.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QToolButton>
#include <QWindow>

namespace {

bool IsWorkedByAPerson(QAccessible::Role Role)
{
    switch (Role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::List:
    case QAccessible::Table:
        return true;
    default:
        return false;
    }
}

// Each visible control a person works that has no name, as "role object".
void CollectNameless(QAccessibleInterface *I, QStringList &Found, int Depth = 0)
{
    if (I == nullptr || !I->isValid() || I->state().invisible || Depth > 40) return;
    if (IsWorkedByAPerson(I->role()) && I->text(QAccessible::Name).trimmed().isEmpty()) {
        const QObject *O = I->object();
        Found << QStringLiteral("%1 %2")
                     .arg(int(I->role()))
                     .arg(O ? O->objectName() + "(" + O->metaObject()->className() + ")"
                            : QStringLiteral("part"));
    }
    for (int C = 0; C < I->childCount(); ++C)
        CollectNameless(I->child(C), Found, Depth + 1);
}

QStringList Nameless(QWidget *Window)
{
    QStringList Found;
    CollectNameless(QAccessible::queryAccessibleInterface(Window), Found);
    return Found;
}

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
                         [this] {
                             QTest::mouseClick(Form->Part<QToolButton>(
                                                   QStringLiteral("ToolSB%1").arg(toolText + 1)),
                                               Qt::LeftButton);
                         },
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

TEST_F(DialogWindowsTest, EveryControlOfTheWindowAndItsDialogsHasAName)
{
    const std::vector<TDialogCase> Dialogs = AllDialogs();
    EXPECT_EQ(Nameless(Form.get()), QStringList());
    for (const TDialogCase &C : Dialogs)
        LookAtDialog(C.Open, [&C](QDialog *D) { EXPECT_EQ(Nameless(D), QStringList()) << C.Name; });

    ASSERT_TRUE(Trigger("ContentAction1"));
    ASSERT_NE(Form->Part<THelpForm>("HelpForm"), nullptr);
    QAccessibleInterface *Help =
        QAccessible::queryAccessibleInterface(Form->Part<THelpForm>("HelpForm"));
    EXPECT_EQ(Help->role(), QAccessible::Window);
    EXPECT_EQ(Nameless(Form->Part<THelpForm>("HelpForm")), QStringList());
}

TEST_F(DialogWindowsTest, StatusPanelsAndDocumentTabsAreReadable)
{
    AddImage(16, 16, "first.png");
    AddImage(24, 16, "second.png");
    QAccessibleInterface *Bar =
        QAccessible::queryAccessibleInterface(Form->Part<TStatusBar>("StatusBar1"));
    ASSERT_EQ(Bar->childCount(), Form->Part<TStatusBar>("StatusBar1")->PanelCount());
    EXPECT_EQ(Bar->child(0)->text(QAccessible::Name),
              Form->Part<TStatusBar>("StatusBar1")->PanelText(0));
    EXPECT_TRUE(Bar->child(0)->text(QAccessible::Name).startsWith("24x16"));
    EXPECT_EQ(Bar->child(0)->role(), QAccessible::StaticText);

    QAccessibleInterface *Strip =
        QAccessible::queryAccessibleInterface(Form->Part<TXTabCtrl>("XTabCtrl1"));
    ASSERT_EQ(Strip->childCount(), 2);
    const struct
    {
        const char *Name;
        bool Selected;
    } Tabs[] = {{"first.png", false}, {"second.png", true}};
    for (int I = 0; I < 2; ++I) {
        QAccessibleInterface *Tab = Strip->child(I);
        EXPECT_EQ(Tab->role(), QAccessible::PageTab);
        EXPECT_EQ(Tab->text(QAccessible::Name), Tabs[I].Name);
        EXPECT_EQ(bool(Tab->state().selected), Tabs[I].Selected) << I;
        EXPECT_EQ(Strip->indexOfChild(Tab), I);
        EXPECT_EQ(Strip->childAt(Tab->rect().center().x(), Tab->rect().center().y()), Tab);
    }
    // The tree follows the strip: a closed tab is gone, the selection moves.
    ASSERT_TRUE(Trigger("CloseAction1"));
    ASSERT_EQ(Strip->childCount(), 1);
    EXPECT_EQ(Strip->child(0)->text(QAccessible::Name), "first.png");
    EXPECT_TRUE(Strip->child(0)->state().selected);
}

TEST_F(DialogWindowsTest, NamesSayWhatTheControlIsInTheCurrentLanguage)
{
    AddImage();
    auto Name = [](QWidget *W) {
        return QAccessible::queryAccessibleInterface(W)->text(QAccessible::Name);
    };
    LookAtDialog(
        [this] { Trigger("NewAction1"); },
        [&](QDialog *D) { EXPECT_EQ(Name(D->findChild<QWidget *>("GroupBox2")), "Custom"); });
    // A filter file chosen from the list: the box still says what it is.
    TFilterSettings Filter;
    Filter.Filter = {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    WriteFilterFile(FilterFileName(DataFolder, "soft"), Filter);
    LookAtDialog([this] { Trigger("CustomFilterAction1"); },
                 [&](QDialog *D) {
                     auto *Box = D->findChild<QComboBox *>("ComboBox2");
                     const QString Before = Name(Box);
                     EXPECT_FALSE(Before.isEmpty());
                     Box->setCurrentIndex(Box->findText("soft"));
                     emit Box->activated(Box->currentIndex());
                     EXPECT_EQ(Name(Box), Before);
                 });
    QImage Big(300, 40, QImage::Format_RGB32);
    Big.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(Big);
    QApplication::processEvents();
    LookAtDialog(
        [this] { Trigger("NewFromClipboardAction1"); },
        [&](QDialog *D) { EXPECT_EQ(Name(D->findChild<QWidget *>("PaintTable1")), "Picture"); });
}
