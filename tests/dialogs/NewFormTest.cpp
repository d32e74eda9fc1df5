/*
 * Tests the new-image dialog: which size and colour buttons it checks from the stored options,
 * when the custom width, height and square-lock fields are enabled and how they stay linked, what
 * it hands back in W, H, B and IconSizes, and what OK stores. Within one test, a dialog reads what
 * an earlier one stored, which is how the "offered again" cases work. Size buttons are numbered 1
 * to 8, with 8 the custom size. Colour buttons are 9 and 10, for 24 and 32 bits.
 */
#include "dialogs/VXNew.h"

#include "controls/UpDownEdit.h"
#include "framework/FormManager.h"
#include "tests/TempRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Calls the base SetUp first, then sets the form manager's registry key, before any dialog is
// built in a test.
class NewFormTest : public TTempRegistryTest
{
protected:
    void SetUp() override
    {
        TTempRegistryTest::SetUp();
        TFormManager::SetRegistryKey("Software\\Kelmbridge\\Vexlo\\1.0");
    }

    // The number n of the checked "RadioButton" n among First ... Last.
    static int Checked(const TNewForm &F, int First, int Last)
    {
        // RadioButton is zero-based while n counts from 1, so RadioButton[7] checked gives 8; 0
        // means no button in the range is checked.
        for (int n = First; n <= Last; ++n)
            if (F.RadioButton[n - 1]->isChecked()) return n;
        return 0;
    }
};

} // namespace

// With nothing stored, the dialog falls back to the first preset and 24 bits, and the spin edits
// sit at their lower limit of 4.
TEST_F(NewFormTest, FirstUseOffers16x16In24BitsWithTheCustomFieldsOff)
{
    TNewForm F;
    F.show();
    EXPECT_EQ(Checked(F, 1, 8), 1);
    EXPECT_EQ(Checked(F, 9, 10), 9);
    EXPECT_FALSE(F.GroupBox2->isEnabled());
    EXPECT_FALSE(F.UpDownEdit1->isEnabled());
    EXPECT_FALSE(F.CheckBox1->isEnabled());
    EXPECT_EQ(F.UpDownEdit1->Value(), 4);
    EXPECT_EQ(F.UpDownEdit2->Value(), 4);
    EXPECT_FALSE(F.CheckBox1->isChecked());
    F.Button1->click();
    EXPECT_EQ(F.W, 16);
    EXPECT_EQ(F.H, 16);
    EXPECT_EQ(F.B, pf24bit);
}

TEST_F(NewFormTest, CustomSizeIsStoredAndOfferedAgain)
{
    {
        TNewForm F;
        F.show();
        // RadioButton[7] is size button 8 (custom) and RadioButton[9] is colour button 10, which
        // answers pf32bit.
        F.RadioButton[7]->click();
        EXPECT_TRUE(F.UpDownEdit1->isEnabled()); // the custom fields follow the choice
        F.UpDownEdit1->SetValue(100);
        F.UpDownEdit2->SetValue(50);
        F.RadioButton[9]->click();
        F.Button1->click();
        EXPECT_EQ(F.W, 100);
        EXPECT_EQ(F.H, 50);
        EXPECT_EQ(F.B, pf32bit);
    }
    // The stored choices are zero-based button indices within their group: button 8 is stored as 7
    // and button 10 as 1.
    EXPECT_EQ(TFormManager::ReadOption("NewSize", -1), 7);
    EXPECT_EQ(TFormManager::ReadOption("NewWidth", -1), 100);
    EXPECT_EQ(TFormManager::ReadOption("NewHeight", -1), 50);
    EXPECT_EQ(TFormManager::ReadOption("NewColors", -1), 1);
    TNewForm F;
    F.show();
    EXPECT_EQ(Checked(F, 1, 8), 8);
    EXPECT_EQ(Checked(F, 9, 10), 10);
    EXPECT_TRUE(F.GroupBox2->isEnabled());
    EXPECT_EQ(F.UpDownEdit1->Value(), 100);
    EXPECT_EQ(F.UpDownEdit2->Value(), 50);
    // Cancel hands back what is shown but stores nothing.
    F.RadioButton[2]->click();
    // Button2 is Cancel; RadioButton[2] (button 3) still sets W to 32, but NewSize keeps the 7
    // stored by OK above.
    F.Button2->click();
    EXPECT_EQ(F.W, 32);
    EXPECT_EQ(TFormManager::ReadOption("NewSize", -1), 7);
}

TEST_F(NewFormTest, StoredValuesOutsideTheButtonsAreReadSafely)
{
    struct TCase
    {
        int NewSize, NewColors, NewWidth;
        int SizeButton, ColorButton, Width;
    };
    // Each case gives the stored NewSize, NewColors and NewWidth, then the expected size button,
    // colour button and width. For example, 12 lies past the last index 7 and so falls to custom,
    // and 1000 is clamped to 256.
    const TCase Cases[] = {
        {12, 1, 4, 8, 10, 4},    // beyond the buttons: custom
        {-3, 0, 4, 1, 9, 4},     // below: 16x16
        {0, 3, 4, 1, 9, 4},      // colours above 2 (the icon) read as 24 bit
        {0, -5, 4, 1, 9, 4},     //
        {7, 0, 1000, 8, 9, 256}, // the spin edits keep to 4 ... 256
        {7, 0, 0, 8, 9, 4},
    };
    for (const TCase &C : Cases) {
        TFormManager::WriteOption("NewSize", C.NewSize);
        TFormManager::WriteOption("NewColors", C.NewColors);
        TFormManager::WriteOption("NewWidth", C.NewWidth);
        TNewForm F;
        F.show();
        EXPECT_EQ(Checked(F, 1, 8), C.SizeButton) << C.NewSize;
        EXPECT_EQ(Checked(F, 9, 10), C.ColorButton) << C.NewColors;
        EXPECT_EQ(F.UpDownEdit1->Value(), C.Width) << C.NewWidth;
        F.Button1->click();
        // On OK only colour button 10 gives pf32bit; every other state, including the corrected
        // ones, gives pf24bit.
        EXPECT_EQ(F.B, C.ColorButton == 10 ? pf32bit : pf24bit);
    }
}

TEST_F(NewFormTest, SquareLockKeepsBothSidesEqual)
{
    TFormManager::WriteOption("NewSize", 7);
    TFormManager::WriteOption("NewWidth", 40);
    TFormManager::WriteOption("NewHeight", 30);
    TFormManager::WriteOption("NewSquare", true);
    TNewForm F;
    F.show();
    // Checking the stored lock copies the width into the height.
    EXPECT_TRUE(F.CheckBox1->isChecked());
    EXPECT_EQ(F.UpDownEdit2->Value(), 40);
    F.UpDownEdit2->SetValue(64);
    EXPECT_EQ(F.UpDownEdit1->Value(), 64);
    // Typing follows too, also through values the range corrects.
    F.UpDownEdit1->setFocus();
    F.UpDownEdit1->selectAll();
    QTest::keyClicks(F.UpDownEdit1, "120");
    EXPECT_EQ(F.UpDownEdit2->Value(), 120);
    F.CheckBox1->click(); // off: the sides part
    F.UpDownEdit1->SetValue(20);
    EXPECT_EQ(F.UpDownEdit2->Value(), 120);
    F.CheckBox1->click(); // on again: the height takes the width
    EXPECT_EQ(F.UpDownEdit2->Value(), 20);
    F.Button1->click();
    EXPECT_EQ(F.W, 20);
    EXPECT_EQ(F.H, 20);
    EXPECT_TRUE(TFormManager::ReadOption("NewSquare", false));
}

TEST_F(NewFormTest, PresetsWinOverTheCustomFieldsButBothAreStored)
{
    TNewForm F;
    F.show();
    F.RadioButton[7]->click();
    F.UpDownEdit1->SetValue(77);
    F.UpDownEdit2->SetValue(33);
    // RadioButton[5] is button 6, a 128x128 preset; OK still stores the disabled custom values
    // next to the index 5.
    F.RadioButton[5]->click(); // 128x128
    EXPECT_FALSE(F.UpDownEdit1->isEnabled());
    F.Button1->click();
    EXPECT_EQ(F.W, 128);
    EXPECT_EQ(F.H, 128);
    EXPECT_EQ(TFormManager::ReadOption("NewSize", -1), 5);
    EXPECT_EQ(TFormManager::ReadOption("NewWidth", -1), 77);
    EXPECT_EQ(TFormManager::ReadOption("NewHeight", -1), 33);
}

// Clicking toggles, so the result shows that 24 starts ticked and 64 unticked. Choosing an icon
// answers pf32bit whatever colour button was last chosen.
TEST_F(NewFormTest, IconChoiceGivesTheTickedSizesAndIsOfferedAgain)
{
    {
        TNewForm F;
        F.show();
        EXPECT_FALSE(F.IconSizesBox->isEnabled()); // until "Icon" is chosen
        F.IconRadio->click();
        EXPECT_TRUE(F.IconSizesBox->isEnabled());
        EXPECT_FALSE(F.GroupBox1->isEnabled());          // the icon's sizes replace the size group
        F.findChild<QCheckBox *>("IconSize24")->click(); // off
        F.findChild<QCheckBox *>("IconSize64")->click(); // on
        F.Button1->click();
        EXPECT_EQ(F.IconSizes, (std::vector<int>{16, 32, 48, 64, 256}));
        EXPECT_EQ(F.B, pf32bit);
    }
    TNewForm F;
    F.show();
    EXPECT_TRUE(F.IconRadio->isChecked());
    // RadioButton[8] is colour button 9, which leaves the icon choice, so IconSizes comes back
    // empty.
    F.RadioButton[8]->click();
    F.Button1->click();
    EXPECT_TRUE(F.IconSizes.empty()); // an image, not an icon
}
