// The form manager's control table, texts, user levels and change broadcasts,
// on small real windows with the shipped language libraries.
#include "framework/FormManager.h"
#include "framework/ResourceManager.h"
#include "framework/TabStripTexts.h"

#include "TestPrint.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Stands in for the print preview's page-tab strip.
class TFakeTabStrip : public QWidget, public TTabStripTexts
{
public:
    using QWidget::QWidget;
    QStringList Tabs{"a", "b", "c"};
    int Index = 1;
    int TabCount() const override { return Tabs.size(); }
    int TabIndex() const override { return Index; }
    void SetTabIndex(int Value) override { Index = Value; }
    // Renaming a tab deliberately moves the selection to 0, so the later check that Index is still
    // 1 shows that the selected tab is restored after the strip is renamed.
    void SetTabText(int i, const QString &Text) override
    {
        Tabs[i] = Text;
        Index = 0; // the way a strip may move its selection when renamed
    }
};

// The widget is owned by Parent through Qt's parent-child tree, and its object name is what the
// manager's table matches against.
template <typename T> T *Make(QWidget *Parent, const char *Name)
{
    auto *W = new T(Parent);
    W->setObjectName(Name);
    return W;
}

// A window with one control of each kind that takes texts.
struct TTestForm
{
    // Every control below is a child of this window, so resetting a TTestForm destroys the whole
    // window at once; the closed-window test relies on that to drop the form's manager from the
    // chain.
    std::unique_ptr<QWidget> Form = std::make_unique<QWidget>();
    QPushButton *Button;
    QLabel *Label;
    QCheckBox *Check;
    QRadioButton *Radio;
    QGroupBox *Group;
    QToolButton *SpeedButton, *CloseButton;
    QMenu *Menu;
    QAction *Action;
    QComboBox *Combo, *OtherCombo;
    QListWidget *List;
    QTabWidget *Pages;
    QWidget *Page;
    TFakeTabStrip *Strip;
    QFileDialog *Dialog;
    QLineEdit *Edit;
    TFormManager *Manager;

    // The controls are built before SetData and Loaded, so the texts checked right after
    // construction have already been applied to them.
    explicit TTestForm(const QStringList &Table)
    {
        Form->setObjectName("TestForm");
        Form->setWindowTitle("Design");
        Button = Make<QPushButton>(Form.get(), "Button1");
        Label = Make<QLabel>(Form.get(), "Label1");
        Check = Make<QCheckBox>(Form.get(), "CheckBox1");
        Radio = Make<QRadioButton>(Form.get(), "RadioButton1");
        Group = Make<QGroupBox>(Form.get(), "GroupBox1");
        SpeedButton = Make<QToolButton>(Group, "OpenSB"); // nested: found all the same
        CloseButton = Make<QToolButton>(Form.get(), "CloseSB");
        Menu = new QMenu(Form.get());
        Menu->setObjectName("File1");
        Action = new QAction(Form.get());
        Action->setObjectName("SaveAction1");
        Combo = Make<QComboBox>(Form.get(), "ComboBox1");
        // Three items with the last one current, so the check can show that the current index
        // survives even when that item's text is emptied.
        Combo->addItems({"1", "2", "3"});
        Combo->setCurrentIndex(2);
        OtherCombo = Make<QComboBox>(Form.get(), "ComboBox2");
        OtherCombo->addItems({"x", "y"});
        List = Make<QListWidget>(Form.get(), "ListBox1");
        List->addItems({"1", "2"});
        // Row 1 is made current so the check can show the selection is kept after both rows are
        // renamed.
        List->setCurrentRow(1);
        Pages = Make<QTabWidget>(Form.get(), "PageControl1");
        // The page is created without a parent and is reparented by addTab; "Seite" is the
        // designed tab text that stays when no language library can be opened.
        Page = new QWidget;
        Page->setObjectName("TabSheet1");
        Pages->addTab(Page, "Seite");
        Strip = Make<TFakeTabStrip>(Form.get(), "TabSet1");
        Dialog = new QFileDialog(Form.get());
        Dialog->setObjectName("OpenDialog1");
        Edit = Make<QLineEdit>(Form.get(), "Edit1");
        // A line edit takes no text from the table, so this text must survive.
        Edit->setText("unchanged");
        Manager = new TFormManager(Form.get());
        // SetData only stores the lines; lookups answer -1 until Loaded converts them.
        Manager->SetData(Table);
        Manager->Loaded();
    }
};

// One line per control: object name, resource number and user level, separated by tabs.
// ComboBox2's number has no text, so its items stay as designed.
QStringList FullTable()
{
    return {"TestForm\t20081\tSimpleUser",     "Button1\t1002\tSimpleUser",
            "Label1\t20203\tSimpleUser",       "CheckBox1\t20205\tSimpleUser",
            "RadioButton1\t20202\tSimpleUser", "GroupBox1\t20201\tSimpleUser",
            "OpenSB\t20013\tSimpleUser",       "CloseSB\t10259\tSimpleUser",
            "File1\t20010\tSimpleUser",        "SaveAction1\t20014\tSimpleUser",
            "ComboBox1\t20211\tSimpleUser",    "ComboBox2\t4711\tSimpleUser",
            "ListBox1\t20300\tSimpleUser",     "TabSheet1\t20350\tSimpleUser",
            "TabSet1\t10210\tSimpleUser",      "OpenDialog1\t20013\tSimpleUser",
            "Edit1\t20401\tSimpleUser"};
}

// Every test starts and ends in English with the initial user and no key.
class FormManagerTest : public ::testing::Test
{
protected:
    // Language, user and registry key are process-wide and shared by every manager, so they are
    // reset on both sides of each test; otherwise a failing test would carry its German or its
    // user into the next one.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        LanguageManager().SetLanguage(lgEnglish);
        UserManager().SetUser(TUser());
        TFormManager::SetRegistryKey(QString());
    }
};

TEST(FormLineTest, LinesAreCleanedOrDropped)
{
    struct TCase
    {
        const char *Line;
        bool Kept;
        const char *Name;
        int ResID, LevelID;
    };
    // The rules these cases pin down: a line must split into exactly three tab-separated pieces
    // once a single trailing empty piece is dropped. The number keeps only its digits and a
    // leading minus, so "x12y" gives 12, " +12a3 " gives 123 and "1-2" gives 12. An empty or
    // overflowing number gives 0. A level name that is not an exact, case-sensitive match falls
    // back to ulAdmin.
    const TCase Cases[] = {
        {"CloseSB\t10207\tSimpleUser", true, "CloseSB", 10207, ulSimpleUser},
        {"CloseSB\t10207\tSimpleUser\t", true, "CloseSB", 10207, ulSimpleUser},
        {"Panel1\t0\tAdmin", true, "Panel1", 0, ulAdmin},
        {"A\tx12y\tLocalAdmin", true, "A", 12, ulLocalAdmin},
        {"A\t-\tAdminUser", true, "A", 0, ulAdminUser},
        {"A\t +12a3 \tStandardUser", true, "A", 123, ulStandardUser},
        {"A\t1-2\tSimpleUser", true, "A", 12, ulSimpleUser},
        {"A\t-7\tSimpleUser", true, "A", -7, ulSimpleUser},
        {"A\t\tSimpleUser", true, "A", 0, ulSimpleUser},
        {"A\t99999999999\tSimpleUser", true, "A", 0, ulSimpleUser},
        {"A\t5\t SimpleUser", true, "A", 5, ulAdmin}, // leading blank
        {"A\t5\tsimpleuser", true, "A", 5, ulAdmin},  // case counts
        {"A\t12\t", false, "", 0, 0},                 // empty level: two pieces
        {"A 12 SimpleUser", false, "", 0, 0},         // no tab
        {"A\t12", false, "", 0, 0},                   // two pieces
        {"A\t1\tAdmin\tx", false, "", 0, 0},          // four pieces
        {"A\t1\tAdmin\t\t", false, "", 0, 0},         // an inner empty piece counts
    };
    // The assertion stops at the first line whose kept state is wrong, since the fields of a
    // dropped line cannot be compared.
    for (const TCase &C : Cases) {
        const std::optional<TFormLine> L = ParseFormLine(QString::fromUtf8(C.Line));
        ASSERT_EQ(L.has_value(), C.Kept) << C.Line;
        if (!L) continue;
        EXPECT_EQ(L->Name, QString::fromUtf8(C.Name)) << C.Line;
        EXPECT_EQ(L->Item.ResID, C.ResID) << C.Line;
        EXPECT_EQ(L->Item.LevelID, C.LevelID) << C.Line;
    }
}

TEST_F(FormManagerTest, TableLookUpsIgnoreCaseAndTakeTheFirstMatch)
{
    QWidget Form;
    TFormManager M(&Form);
    // "Bad line" has no tabs and "X\t1\t" has only two pieces, so only the two Button lines should
    // reach the table.
    M.SetData({"Bad line", "Button1\t1001\tStandardUser", "BUTTON1\t1002\tAdmin", "X\t1\t"});
    EXPECT_EQ(M.GetCtrlResID("Button1"), -1); // nothing until the table is converted
    M.Loaded();
    // Strings lists only the names, in table order, with their spelling kept.
    EXPECT_EQ(M.Strings(), QStringList({"Button1", "BUTTON1"}));
    EXPECT_EQ(M.GetCtrlResID("button1"), 1001);
    EXPECT_EQ(M.GetCtrlUserLevel("bUtToN1"), ulStandardUser);
    EXPECT_TRUE(M.IsCtrlEnabled("BUTTON1"));

    // A name that is not in the table yields -1 and ulAdmin and is never reported as enabled.
    EXPECT_EQ(M.GetCtrlResID("Unknown"), -1);
    EXPECT_EQ(M.GetCtrlUserLevel("Unknown"), ulAdmin);
    EXPECT_FALSE(M.IsCtrlEnabled("Unknown"));

    M.DelCtrl("button1"); // the first match goes
    EXPECT_EQ(M.GetCtrlResID("Button1"), 1002);
    M.DelCtrl("Unknown");
    M.AddCtrl("Button1", 20014, ulSimpleUser); // added again, after the other
    // The lookup still stops at BUTTON1, because the re-added line sits behind it.
    EXPECT_EQ(M.GetCtrlResID("Button1"), 1002);
    EXPECT_EQ(M.Strings(), QStringList({"BUTTON1", "Button1"}));

    M.Loaded(); // once only: the table is not converted again
    EXPECT_EQ(M.Strings(), QStringList({"BUTTON1", "Button1"}));
}

TEST_F(FormManagerTest, EnglishAndGermanTextsReachEveryKindOfControl)
{
    TTestForm F(FullTable());
    // The window itself is found through the table line named after its object name, TestForm.
    EXPECT_EQ(F.Form->windowTitle(), "Change Size");
    EXPECT_EQ(F.Button->text(), "&Cancel");
    EXPECT_EQ(F.Label->text(), "Width:");
    EXPECT_EQ(F.Check->text(), "Square");
    EXPECT_EQ(F.Radio->text(), "Custom");
    EXPECT_EQ(F.Group->title(), "Size");
    EXPECT_EQ(F.SpeedButton->text(), "Open...");
    EXPECT_EQ(F.SpeedButton->toolTip(), "Open an image file");
    EXPECT_EQ(F.CloseButton->text(), "&Close");
    EXPECT_EQ(F.CloseButton->toolTip(), "Close"); // the caption without its accelerator
    EXPECT_EQ(F.Menu->title(), "&File");
    EXPECT_EQ(F.Action->text(), "Save");
    EXPECT_EQ(F.Action->toolTip(), "Save the image");
    EXPECT_EQ(F.Pages->tabText(0), "General");
    EXPECT_EQ(F.Dialog->windowTitle(), "Open"); // the caption alone
    EXPECT_EQ(F.Edit->text(), "unchanged");     // a class that takes no text

    // Items from consecutive numbers; 20213 has no text, so item 2 is emptied.
    EXPECT_EQ(F.Combo->itemText(0), "True Color (24 bit)");
    // Replacing the texts keeps the current index at 2, even though item 2 is now empty.
    EXPECT_EQ(F.Combo->itemText(1), "True Color (32 bit)");
    EXPECT_EQ(F.Combo->itemText(2), "");
    EXPECT_EQ(F.Combo->currentIndex(), 2);
    EXPECT_EQ(F.OtherCombo->itemText(0), "x"); // its first number has no text
    EXPECT_EQ(F.List->item(0)->text(), "Angle:");
    EXPECT_EQ(F.List->item(1)->text(), "Smooth");
    EXPECT_EQ(F.List->currentRow(), 1);
    // The strip is reached through TTabStripTexts; its three tabs take texts from consecutive
    // numbers.
    EXPECT_EQ(F.Strip->Tabs, QStringList({"Page %d", "First page", "Previous page"}));
    // The fake resets the selection to 0 on every rename, so a 1 here means the selection was put
    // back.
    EXPECT_EQ(F.Strip->Index, 1);

    // The static SetLanguage re-applies the texts of every live form, not just of one manager.
    TFormManager::SetLanguage(lgGerman);
    EXPECT_EQ(F.Form->windowTitle(), "Größe ändern");
    EXPECT_EQ(F.Button->text(), "&Abbruch");
    EXPECT_EQ(F.SpeedButton->text(), "Öffnen...");
    EXPECT_EQ(F.SpeedButton->toolTip(), "Öffnen..."); // no hint: the caption
    EXPECT_EQ(F.Action->toolTip(), "Speichern");
    EXPECT_EQ(F.Menu->title(), "&Datei");
    EXPECT_EQ(F.Combo->itemText(0), "True Color (24 Bit)");
    EXPECT_EQ(F.Pages->tabText(0), "Allgemein");
}

TEST_F(FormManagerTest, MissingTextsLeaveTheDesignedTexts)
{
    TFormManager::SetLanguage(lgItalian);
    ResourceManager().CloseResourceDll(); // as if its library were missing
    // The form is built after the library was closed, so Loaded finds no Italian texts and every
    // control keeps its designed text.
    TTestForm F(FullTable());
    EXPECT_EQ(F.Form->windowTitle(), "Design");
    EXPECT_EQ(F.Combo->itemText(0), "1");
    EXPECT_EQ(F.Pages->tabText(0), "Seite");
}

TEST_F(FormManagerTest, ADialogOfTheWindowKeepsItsOwnTexts)
{
    TTestForm F(FullTable());
    auto *Dialog = new QDialog(F.Form.get()); // a child object, yet a window of its own
    auto *Label = Make<QLabel>(Dialog, "Label1");
    TFormManager M(Dialog);
    M.SetData({"Label1\t20401\tSimpleUser"});
    M.Loaded();
    // Re-applying the outer form's texts must stop at the dialog. If it did not, the outer table's
    // Label1 line would overwrite the dialog's label, which is expected to keep the text from its
    // own manager.
    F.Manager->SetStringResources();
    EXPECT_EQ(Label->text(), "Text:");
    EXPECT_EQ(F.Label->text(), "Width:");
}

TEST_F(FormManagerTest, AutoResOffAppliesNoTexts)
{
    QWidget Form;
    auto *Label = Make<QLabel>(&Form, "Label1");
    TFormManager M(&Form);
    // With auto-resources off, neither Loaded nor a language broadcast touches the controls; only
    // an explicit SetStringResources does.
    M.SetAutoRes(false);
    M.SetData({"Label1\t20203\tSimpleUser"});
    M.Loaded();
    TFormManager::SetLanguage(lgEnglish);
    EXPECT_EQ(Label->text(), "");
    M.SetStringResources();
    EXPECT_EQ(Label->text(), "Width:");
}

TEST_F(FormManagerTest, UserLevelsEnableControls)
{
    QWidget Form;
    auto *Standard = Make<QPushButton>(&Form, "Standard");
    auto *Simple = Make<QPushButton>(&Form, "Simple");
    auto *Unlisted = Make<QPushButton>(&Form, "Unlisted");
    TFormManager M(&Form);
    // Unlisted has no table line and is expected to stay enabled whatever the user's level.
    M.SetData({"Standard\t0\tStandardUser", "Simple\t0\tSimpleUser"});
    M.Loaded();
    EXPECT_TRUE(Standard->isEnabled()); // the initial user is ulAdmin
    EXPECT_TRUE(Simple->isEnabled());

    int UserChanges = 0;
    // The user-change handler fires once for each SetUser broadcast.
    M.OnUserChange = [&](QObject *) { ++UserChanges; };
    TFormManager::SetUser({"Otto", ulSimpleUser, ""});
    EXPECT_EQ(UserChanges, 1);
    EXPECT_FALSE(Standard->isEnabled());
    EXPECT_TRUE(Simple->isEnabled());
    EXPECT_TRUE(Unlisted->isEnabled());
    EXPECT_FALSE(M.IsCtrlEnabled("Standard"));
    EXPECT_TRUE(M.IsCtrlEnabled("simple"));

    // A handler takes over the enabling.
    std::vector<std::pair<QString, bool>> Calls;
    // With this handler set, the manager reports each listed control and its new state instead of
    // enabling it itself. Both controls are reported, in table order, including Simple, whose
    // state does not change.
    M.OnLevelChange = [&](QObject *, QWidget *Control, bool Enabled) {
        Calls.emplace_back(Control->objectName(), Enabled);
    };
    TFormManager::SetUser({"Otto", ulStandardUser, ""});
    EXPECT_FALSE(Standard->isEnabled()); // untouched
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[0], std::make_pair(QString("Standard"), true));
    EXPECT_EQ(Calls[1], std::make_pair(QString("Simple"), true));
}

TEST_F(FormManagerTest, BroadcastsReachEveryFormInCreationOrder)
{
    TTestForm A(FullTable()), B(FullTable());
    std::vector<std::pair<TFormManager *, int>> Seen;
    for (TFormManager *M : {A.Manager, B.Manager}) {
        // M is captured by value, so each handler can check that the sender is its own manager.
        M->OnLanguageChange = [&Seen, M](QObject *Sender) {
            EXPECT_EQ(Sender, M);
            Seen.emplace_back(M, -1);
        };
    }
    // The chain runs in creation order: A's manager first, then B's.
    EXPECT_EQ(TFormManager::FirstManager(), A.Manager);
    EXPECT_EQ(A.Manager->Next(), B.Manager);

    // The same language again still re-applies every form's texts.
    A.Label->setText("changed");
    B.Label->setText("changed");
    // The language does not change, yet both labels are restored and both handlers run in chain
    // order.
    TFormManager::SetLanguage(lgEnglish);
    EXPECT_EQ(A.Label->text(), "Width:");
    EXPECT_EQ(B.Label->text(), "Width:");
    ASSERT_EQ(Seen.size(), 2u);
    EXPECT_EQ(Seen[0].first, A.Manager);
    EXPECT_EQ(Seen[1].first, B.Manager);

    // The registry key broadcasts only when it changes; the handler does nothing with it.
    Seen.clear();
    for (TFormManager *M : {A.Manager, B.Manager})
        M->OnChange = [&Seen, M](QObject *, int ID) { Seen.emplace_back(M, ID); };
    TFormManager::SetRegistryKey("Software\\Test");
    // The same key a second time sends nothing, so only the first call's two entries are expected.
    TFormManager::SetRegistryKey("Software\\Test");
    ASSERT_EQ(Seen.size(), 2u);
    EXPECT_EQ(Seen[0], std::make_pair(A.Manager, int(fcRegistryKey)));
    EXPECT_EQ(Seen[1], std::make_pair(B.Manager, int(fcRegistryKey)));
    TFormManager::SetUser(TUser()); // even an unchanged user is announced
    // The last manager in the chain, B's, is the last to receive the user broadcast.
    EXPECT_EQ(Seen.back(), std::make_pair(B.Manager, int(fcUser)));
}

TEST_F(FormManagerTest, AClosedWindowLeavesTheChain)
{
    auto A = std::make_unique<TTestForm>(FullTable());
    auto B = std::make_unique<TTestForm>(FullTable());
    auto C = std::make_unique<TTestForm>(FullTable());
    // Destroying B's window unlinks its manager, so A now points straight to C.
    B.reset();
    EXPECT_EQ(A->Manager->Next(), C->Manager);
    // A receiver that closes a later window during the broadcast.
    A->Manager->OnLanguageChange = [&](QObject *) { C.reset(); };
    TFormManager::SetLanguage(lgGerman);
    EXPECT_EQ(A->Manager->Next(), nullptr);
    A.reset();
    // Once the last window is gone the chain is empty.
    EXPECT_EQ(TFormManager::FirstManager(), nullptr);
}

TEST_F(FormManagerTest, TagsDriveTheLanguageAndUserManagersOwnVariants)
{
    QWidget Form;
    // Without a table, the "Tag" property holds the resource number for the language manager's own
    // variant.
    Form.setProperty("Tag", 20400);
    auto *Tool = Make<QToolButton>(&Form, "Tool");
    Tool->setProperty("Tag", 20013);
    auto *Low = Make<QPushButton>(&Form, "Low");
    Low->setProperty("Tag", 9); // limited to 4
    auto *None = Make<QPushButton>(&Form, "None");
    LanguageManager().SetStringResources(&Form);
    EXPECT_EQ(Form.windowTitle(), "Text");
    // This variant puts the whole resource string into the caption without splitting it at the
    // "|".
    EXPECT_EQ(Tool->text(), "Open...|Open an image file"); // whole text here
    UserManager().SetUserLevel(ulSimpleUser);
    UserManager().SetCtrlLevels(&Form);
    EXPECT_TRUE(Low->isEnabled());
    // None has no Tag, so it is expected to be disabled for a simple user, while Low stays
    // enabled.
    EXPECT_FALSE(None->isEnabled());
}

} // namespace
