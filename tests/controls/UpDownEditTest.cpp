/*
 * Checks the number edit and its spin button: the defaults and where the button sits, which typed
 * and pasted characters are kept, clamping to Min..Max, the read-only and enabled links to the
 * button, and stepping by clicks on the button's halves. The fixture shows a window holding the
 * edit beside a plain line edit, so a test can move the focus away and trigger the focus-leave
 * clamp.
 */
#include "controls/UpDownEdit.h"

#include "ControlTestUtils.h"

#include <QClipboard>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct TEditFixture
{
    QWidget Window;
    // Both widgets are children of Window, which deletes them, so the fixture holds raw pointers.
    TUpDownEdit *Edit = new TUpDownEdit(&Window);
    QLineEdit *Other = new QLineEdit(&Window);
    int Changes = 0;

    TEditFixture(int Min, int Max)
    {
        Edit->SetMax(Max);
        Edit->SetMin(Min);
        // Each typed character fires one OnChange, so typing "300" counts 3, and the clamp when
        // the focus leaves adds a fourth.
        QObject::connect(Edit, &TUpDownEdit::OnChange, [this](TObject *) { ++Changes; });
        Edit->setGeometry(0, 0, 80, 24);
        Other->setGeometry(0, 30, 80, 24);
        Window.show();
        // The window must be active with the edit focused for QTest key clicks to arrive;
        // selectAll makes the first typed text replace the starting value rather than append to
        // it.
        QApplication::setActiveWindow(&Window);
        Edit->setFocus();
        Edit->selectAll();
        QApplication::processEvents();
    }
};

} // namespace

TEST(UpDownEditTest, Defaults)
{
    TUpDownEdit E;
    EXPECT_EQ(E.text(), "0");
    EXPECT_EQ(E.Min(), 0);
    EXPECT_EQ(E.Max(), 10);
    EXPECT_EQ(E.Value(), 0);
    E.resize(80, 24);
    E.show();
    // An 80-by-24 edit puts the 16-pixel button at its right edge: x = 80 - 16 = 64, full height.
    EXPECT_EQ(E.UpDown()->geometry(), QRect(64, 0, 16, 24));
}

TEST(UpDownEditTest, TypedTextIsClampedWhenTheFocusLeaves)
{
    TEditFixture F(4, 256);
    EXPECT_EQ(F.Edit->text(), "4");
    QTest::keyClicks(F.Edit, "300");
    EXPECT_EQ(F.Edit->text(), "300");
    // Value is already clamped while the text still shows what was typed.
    EXPECT_EQ(F.Edit->Value(), 256);
    EXPECT_EQ(F.Changes, 3);
    F.Other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(F.Edit->text(), "256");
    EXPECT_EQ(F.Changes, 4);
}

TEST(UpDownEditTest, OnlyDigitsAndSignsAreTyped)
{
    TEditFixture F(-50, 50);
    QTest::keyClicks(F.Edit, "a-1x2.");
    EXPECT_EQ(F.Edit->text(), "-12");
    EXPECT_EQ(F.Edit->Value(), -12);
    QTest::keyClick(F.Edit, Qt::Key_Return);
    QTest::keyClick(F.Edit, Qt::Key_Up);
    QTest::keyClick(F.Edit, Qt::Key_Down);
    EXPECT_EQ(F.Edit->text(), "-12");
    QTest::keyClick(F.Edit, Qt::Key_Backspace);
    EXPECT_EQ(F.Edit->text(), "-1");
    // More digits than an integer holds: the value stops at the range end.
    F.Edit->setText("99999999999999999999");
    EXPECT_EQ(F.Edit->Value(), 50);
    F.Edit->setText("-99999999999999999999");
    EXPECT_EQ(F.Edit->Value(), -50);
}

TEST(UpDownEditTest, PasteIsCleaned)
{
    struct
    {
        QString Clip, Want;
    } Cases[] = {{"1a2", "12"}, {"abc", "0"}, {" -7\r\n", "-7"}, {"3\r4", "34"}};
    for (const auto &C : Cases) {
        TEditFixture F(-100, 100);
        F.Edit->clear();
        QApplication::clipboard()->setText(C.Clip);
        QTest::keyClick(F.Edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(F.Edit->text(), C.Want) << C.Clip.toStdString();
    }
    TEditFixture F(0, 100);
    F.Edit->SetReadOnly(true);
    QApplication::clipboard()->setText("55");
    QTest::keyClick(F.Edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(F.Edit->text(), "0");
    EXPECT_FALSE(F.Edit->UpDown()->isEnabled());
    F.Edit->SetReadOnly(false);
    EXPECT_TRUE(F.Edit->UpDown()->isEnabled());
    F.Edit->setEnabled(false);
    EXPECT_FALSE(F.Edit->UpDown()->isEnabled());
}

TEST(UpDownEditTest, PropertiesAndSpinButton)
{
    TEditFixture F(0, 20);
    F.Edit->SetValue(15);
    EXPECT_EQ(F.Edit->text(), "15");
    F.Edit->SetValue(40); // beyond the range: the spin button keeps it inside
    EXPECT_EQ(F.Edit->text(), "20");
    F.Edit->SetMax(12);
    EXPECT_EQ(F.Edit->text(), "12");
    F.Edit->SetStep(5);
    TUpDown *U = F.Edit->UpDown();
    F.Other->setFocus();
    // The lower half steps down by Step: 12 - 5 = 7. The click also hands the focus back to the
    // edit.
    QTest::mouseClick(U, Qt::LeftButton, {}, QPoint(8, U->height() - 3)); // lower half
    EXPECT_EQ(F.Edit->text(), "7");
    EXPECT_TRUE(F.Edit->hasFocus());
    // Two steps up from 7 give 12, then stop at Max 12 instead of reaching 17.
    QTest::mouseClick(U, Qt::LeftButton, {}, QPoint(8, 3));
    QTest::mouseClick(U, Qt::LeftButton, {}, QPoint(8, 3));
    EXPECT_EQ(F.Edit->text(), "12");
    EXPECT_EQ(F.Edit->Value(), 12);
}
