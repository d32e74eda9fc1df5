// The custom filter dialog with the keyboard, as a person uses it: keys go to
// the widget that really has the focus, which on opening is the editor of the
// first cell.
#include "dialogs/VXCustomFilter.h"

#include "framework/FormManager.h"
#include "tests/TempRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

class CustomFilterDialogTest : public TTempRegistryTest
{
protected:
    std::unique_ptr<TFilterForm> Form;

    // The dialog up and active with a 3 x 3 matrix; the focus where it opens.
    void Open()
    {
        TFormManager::SetRegistryKey("Software\\Kelmbridge\\Vexlo\\1.0");
        Form = std::make_unique<TFilterForm>();
        Form->SetFilter({{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}, 1, 0);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    // The focus widget: the editor of a cell, when it lies inside the grid.
    static QWidget *Focus() { return QApplication::focusWidget(); }
    bool FocusIsACell() const
    {
        return qobject_cast<QLineEdit *>(Focus()) && Form->StringGrid1->isAncestorOf(Focus());
    }
};

} // namespace

TEST_F(CustomFilterDialogTest, EnterIsOkAndEscapeIsCancelWhereverTheFocusIs)
{
    const struct
    {
        const char *Where;
        Qt::Key Key;
        QDialog::DialogCode Result;
    } Cases[] = {
        {"cell", Qt::Key_Return, QDialog::Accepted},  {"cell", Qt::Key_Enter, QDialog::Accepted},
        {"cell", Qt::Key_Escape, QDialog::Rejected},  {"scale", Qt::Key_Return, QDialog::Accepted},
        {"scale", Qt::Key_Escape, QDialog::Rejected}, {"files", Qt::Key_Escape, QDialog::Rejected},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(std::string(C.Where) + " " + std::to_string(C.Key));
        Open();
        ASSERT_TRUE(FocusIsACell()); // where the dialog puts the focus
        const std::string Where = C.Where;
        if (Where == "scale") {
            Form->Edit1->setFocus();
        } else if (Where == "files") {
            Form->ComboBox2->setFocus();
        }
        Form->setResult(-1);
        QTest::keyClick(Focus(), C.Key,
                        C.Key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_FALSE(Form->isVisible());
        EXPECT_EQ(Form->result(), C.Result);
    }
    // OK by Enter took the edited cell.
    Open();
    QTest::keyClicks(Focus(), "7");
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(Form->result(), QDialog::Accepted);
    EXPECT_EQ(Form->Result().Filter[0][0], 7);
}

TEST_F(CustomFilterDialogTest, CellsTakeOnlyWhatAWholeNumberIsMadeOf)
{
    const struct
    {
        const char *Typed, *Shown;
    } Cases[] = {{"a1-b2", "12"}, {"-5", "-5"}, {"+3x", "+3"}, {"1.5", "15"}, {"e", ""}};
    Open();
    for (const auto &C : Cases) {
        ASSERT_TRUE(FocusIsACell());
        auto *Editor = static_cast<QLineEdit *>(Focus());
        Editor->selectAll();
        QTest::keyClick(Editor, Qt::Key_Backspace);
        QTest::keyClicks(Editor, C.Typed);
        EXPECT_EQ(Form->StringGrid1->item(0, 0)->text(), C.Shown) << C.Typed;
    }
}
