// The change-size, change-colours and free rotation dialogs on their own:
// what they show from the stored options and the caller's input, the enable
// rule, the square lock, what they hand back and store, and the preview.
#include "controls/PaintTable.h"
#include "controls/UpDownEdit.h"
#include "dialogs/VXChangeColors.h"
#include "dialogs/VXChangeSize.h"
#include "dialogs/VXRotateFree.h"
#include "framework/FormManager.h"
#include "tests/TempRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

class TImageDialogsTest : public TTempRegistryTest
{
protected:
    static int Checked(const TChangeSizeForm &F)
    {
        for (int i = 0; i < 8; ++i)
            if (F.RadioButton[i]->isChecked()) return i + 1;
        return 0;
    }
    static std::unique_ptr<TChangeSizeForm> ShowChangeSize(int W, int H)
    {
        auto F = std::make_unique<TChangeSizeForm>();
        F->W = W;
        F->H = H;
        F->show();
        QApplication::processEvents();
        return F;
    }
};

TEST_F(TImageDialogsTest, ChangeSizeOpensWithTheImageSizeOverStoredChoices)
{
    TFormManager::WriteOption("ChangeSize", 7);
    TFormManager::WriteOption("ChangeWidth", 100);
    TFormManager::WriteOption("ChangeHeight", 50);
    TFormManager::WriteOption("ChangePos", 4);
    {
        auto F = ShowChangeSize(32, 32); // a preset size wins over the stored choice
        EXPECT_EQ(Checked(*F), 3);
        EXPECT_FALSE(F->UpDownEdit1->isEnabled());
        EXPECT_FALSE(F->GroupBox2->isEnabled());
        EXPECT_EQ(F->ComboBox1->currentIndex(), 4);
    }
    {
        auto F = ShowChangeSize(40, 30);
        EXPECT_EQ(Checked(*F), 8);
        EXPECT_TRUE(F->UpDownEdit1->isEnabled());
        EXPECT_EQ(F->UpDownEdit1->Value(), 40);
        EXPECT_EQ(F->UpDownEdit2->Value(), 30);
        EXPECT_EQ(F->Label4->text(), "40x30");
        EXPECT_EQ(F->ComboBox1->count(), 9);
        EXPECT_EQ(F->ComboBox1->itemText(8), "Center");
    }
    TFormManager::WriteOption("ChangeSquare", true);
    TFormManager::WriteOption("ChangePos", 12); // outside the list: the first anchor
    {
        auto F = ShowChangeSize(40, 30);
        EXPECT_EQ(F->UpDownEdit1->Value(), 30);
        EXPECT_EQ(F->UpDownEdit2->Value(), 30);
        EXPECT_EQ(F->ComboBox1->currentIndex(), 0);
    }
}

TEST_F(TImageDialogsTest, ChangeSizeEnableRuleSquareLockAndAnswer)
{
    auto F = ShowChangeSize(20, 10);
    F->RadioButton[1]->click();
    EXPECT_FALSE(F->CheckBox1->isEnabled());
    F->RadioButton[7]->click();
    EXPECT_TRUE(F->CheckBox1->isEnabled());
    F->CheckBox1->click(); // on: the height follows the width
    EXPECT_EQ(F->UpDownEdit2->Value(), 20);
    F->UpDownEdit2->setText("77");
    EXPECT_EQ(F->UpDownEdit1->Value(), 77);
    F->CheckBox1->click(); // off: each on its own
    F->UpDownEdit1->SetValue(60);
    EXPECT_EQ(F->UpDownEdit2->Value(), 77);
    F->ComboBox1->setCurrentIndex(6);
    F->accept();
    EXPECT_EQ(F->W, 60);
    EXPECT_EQ(F->H, 77);
    EXPECT_EQ(TFormManager::ReadOption("ChangeSize", -1), 7);
    EXPECT_EQ(TFormManager::ReadOption("ChangeWidth", -1), 60);
    EXPECT_EQ(TFormManager::ReadOption("ChangeHeight", -1), 77);
    EXPECT_FALSE(TFormManager::ReadOption("ChangeSquare", true));
    EXPECT_EQ(TFormManager::ReadOption("ChangePos", -1), 6);

    // A preset answers its size; Cancel stores nothing.
    auto G = ShowChangeSize(20, 10);
    G->RadioButton[5]->click();
    G->reject();
    EXPECT_EQ(G->W, 128);
    EXPECT_EQ(G->H, 128);
    EXPECT_EQ(TFormManager::ReadOption("ChangeSize", -1), 7);
}

TEST_F(TImageDialogsTest, AnchorPicturesDiffer)
{
    QSet<qint64> Keys;
    for (int i = 0; i < 9; ++i) {
        const QImage I = AnchorPicture(i).toImage();
        EXPECT_EQ(I.size(), QSize(16, 16));
        Keys.insert(I.cacheKey() ^ qHash(QByteArray(reinterpret_cast<const char *>(I.constBits()),
                                                    I.sizeInBytes())));
    }
    EXPECT_EQ(Keys.size(), 9);
}

TEST_F(TImageDialogsTest, ChangeColoursShowsTheFormatAndAnswersTheChoice)
{
    TChangeColorsForm F;
    F.PF = pf32bit;
    F.show();
    QApplication::processEvents();
    EXPECT_TRUE(F.RadioButton2->isChecked());
    F.RadioButton1->click();
    F.reject();
    EXPECT_EQ(F.PF, pf24bit);
}

TEST_F(TImageDialogsTest, RotationPreviewIsCentredAndPalettePicturesHideSmoothing)
{
    for (TPixelFormat Format : {pf24bit, pf32bit, pf8bit, pf4bit, pf1bit}) {
        SCOPED_TRACE(int(Format));
        TRotateFreeForm F;
        F.Bitmap = std::make_unique<TBitmap>(16, 16, Format);
        F.show();
        QApplication::processEvents();
        const bool Direct = Format == pf24bit || Format == pf32bit;
        EXPECT_EQ(F.CheckBox1->isVisible(), Direct);
        // 16 x 16 in the middle of the 258 x 258 client inside the frame.
        EXPECT_EQ(F.PaintTable1->geometry(), QRect(1 + 121, 1 + 121, 16, 16));
        EXPECT_EQ(F.RotatedBitmap, nullptr);
        F.UpDownEdit1->setText("4");
        F.UpDownEdit1->setText("45");
        ASSERT_NE(F.RotatedBitmap, nullptr);
        EXPECT_EQ(F.RotatedBitmap->Width(), 16);
        // The corners fall outside the turned picture: pure blue where the
        // format can hold it.
        if (Direct) {
            EXPECT_EQ(F.RotatedBitmap->GetPixel(0, 0), TColor(0xFF0000));
        }
    }
}
