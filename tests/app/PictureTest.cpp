// The Picture menu through the real window: turns, mirrors and shifts of the
// image and of a floating selection; free rotation, change size and change
// colours through their dialogs, with undo recorded only on a change.
#include "tests/app/MainFormFixture.h"

#include "controls/UpDownEdit.h"
#include "dialogs/VXChangeColors.h"
#include "dialogs/VXChangeSize.h"
#include "dialogs/VXRotateFree.h"
#include "framework/FormManager.h"
#include "raster/VXGraphics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A colour that tells every pixel of a small image apart.
TColor Tag(int X, int Y)
{
    // The red channel is 10 + X and the green 20 + Y, so (2, 3) gives (12, 23, 99); coordinates
    // stay small enough that every value is in range and distinct.
    return ColorFromRGB(10 + X, 20 + Y, 99);
}

} // namespace

class TPictureTest : public TMainFormTest
{
protected:
    // The last image made through TaggedImage or set directly; UndoCount reads it, so it must be
    // set first.
    TImageData *D = nullptr;

    // Fills every pixel with its own Tag, so any moved pixel can be traced to where it came from.
    TImageData *TaggedImage(int W, int H)
    {
        D = AddImage(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                D->OrgBmp->SetPixel(x, y, Tag(x, y));
        return D;
    }
    // The tool is set as a static value and then synced to the window, so the window's state
    // follows it.
    void UseTool(int Tool)
    {
        TImageData::SetTool(Tool);
        Form->SyncImageData(false);
        Form->UpdateControls();
    }
    int UndoCount() const { return int(D->UndoList.size()); }
};

TEST_F(TPictureTest, TurnsMirrorsAndShiftsMoveEveryPixelOfTheImage)
{
    // A Picture action with its expected size and where each source pixel should land.
    struct Case
    {
        const char *Action;
        int W, H; // result size for the 5 x 4 image
        // Where source pixel (x, y) lands.
        TPoint (*Target)(int x, int y);
    };
    // Right turn of 5 x 4: (x, y) goes to (3 - y, x), so (0, 0) lands at (3, 0) and the top-left
    // pixel goes to the top-right.
    const Case Cases[] = {
        {"RotateRightAction1", 4, 5,
         [](int x, int y) {
             return TPoint{3 - y, x};
         }},
        {"RotateLeftAction1", 4, 5,
         [](int x, int y) {
             return TPoint{y, 4 - x};
         }},
        {"MirrorVertAction1", 5, 4,
         [](int x, int y) {
             return TPoint{x, 3 - y};
         }},
        {"MirrorHorzAction1", 5, 4,
         [](int x, int y) {
             return TPoint{4 - x, y};
         }},
        {"MoveRightAction1", 5, 4,
         [](int x, int y) {
             // Shifts wrap round: with a width of 5, pixel (4, y) goes to (0, y).
             return TPoint{(x + 1) % 5, y};
         }},
        {"MoveLeftAction1", 5, 4,
         [](int x, int y) {
             return TPoint{(x + 4) % 5, y};
         }},
        {"MoveBottomAction1", 5, 4,
         [](int x, int y) {
             return TPoint{x, (y + 1) % 4};
         }},
        {"MoveTopAction1", 5, 4,
         [](int x, int y) {
             return TPoint{x, (y + 3) % 4};
         }},
    };
    D = AddImage(5, 4);
    UseTool(2);
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Action);
        // Each case restores the 5 x 4 tagged image, since the turn before changed its size and
        // its pixels.
        D->OrgBmp->SetSize(5, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                D->OrgBmp->SetPixel(x, y, Tag(x, y));
        // Each action must add exactly one undo step and mark the image changed.
        const int Steps = UndoCount();
        ASSERT_TRUE(Trigger(C.Action));
        ASSERT_EQ(D->OrgBmp->Width(), C.W);
        ASSERT_EQ(D->OrgBmp->Height(), C.H);
        EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelCount(), (TPoint{C.W, C.H}));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                const TPoint P = C.Target(x, y);
                EXPECT_EQ(D->OrgBmp->GetPixel(P.X, P.Y), Tag(x, y)) << x << "," << y;
            }
        EXPECT_EQ(UndoCount(), Steps + 1);
        EXPECT_TRUE(D->HasChanged);
    }
    // Four right turns of a 16 x 32 image restore it.
    TaggedImage(16, 32);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Trigger("RotateRightAction1"));
    EXPECT_EQ(D->OrgBmp->Width(), 16);
    EXPECT_EQ(D->OrgBmp->GetPixel(15, 31), Tag(15, 31));
}

TEST_F(TPictureTest, TurnsAndShiftsOfAFloatingSelectionRecordOneStep)
{
    TaggedImage(16, 16);
    UseTool(0);
    TBitmap Before;
    CopyBitmap(Before, *D->OrgBmp);
    // With the selection tool 0, dragging from (1, 1) to (2, 3) selects a block 2 wide and 3 high.
    DragCells({{1, 1}, {2, 3}}); // 2 x 3
    ASSERT_TRUE(D->HasSelected);
    ASSERT_TRUE(Trigger("RotateRightAction1"));
    // Turned, the block is 3 wide and 2 high, with its first and last cells at (1, 1) and (3, 2).
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->Selection(), (TRect{1, 1, 3, 2}));
    EXPECT_EQ(D->OrgBmp->Width(), 16);
    // Right turn: the selection's bottom-left pixel comes to its top-left.
    EXPECT_EQ(D->OutBmp->GetPixel(1, 1), Tag(1, 3));
    // The block's top-left pixel goes to its top-right.
    EXPECT_EQ(D->OutBmp->GetPixel(3, 1), Tag(1, 1));
    EXPECT_EQ(D->OutBmp->GetPixel(1, 3), clWhite); // vacated, back colour
    ASSERT_TRUE(Trigger("MoveRightAction1"));
    ASSERT_TRUE(Trigger("MoveBottomAction1"));
    // The shifts move the floating block by one cell right and one down, taking (3, 1) to (4, 2).
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->Selection(), (TRect{2, 2, 4, 3}));
    EXPECT_EQ(D->OutBmp->GetPixel(4, 2), Tag(1, 1));
    ASSERT_TRUE(Trigger("MirrorHorzAction1"));
    // The mirror works within the block's columns 2 to 4, so column 4 maps to column 2.
    EXPECT_EQ(D->OutBmp->GetPixel(2, 2), Tag(1, 1));
    // The turn, both shifts and the mirror together make a single undo step.
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_TRUE(D->HasSelected);
    EXPECT_TRUE(D->OrgBmp->GetPixel(1, 1) == Tag(1, 1)); // nothing committed yet
    ASSERT_TRUE(Trigger("UndoAction1"));
    // Undo brings back the picture as it was before the selection.
    EXPECT_EQ(D->OrgBmp->GetPixel(1, 3), Before.GetPixel(1, 3));
    EXPECT_EQ(D->OrgBmp->GetPixel(4, 2), Before.GetPixel(4, 2));
}

// ---- Dialogs ----

TEST_F(TPictureTest, ChangeSizeResizesAroundTheAnchorOnlyWhenTheSizeChanges)
{
    TaggedImage(16, 16);
    // The back colour fills the space that the new size adds.
    TImageData::SetBackColor(clBlue);
    Form->SyncImageData(false);
    DragCells({{0, 0}, {1, 1}}); // the selection tool is the first tool
    ASSERT_TRUE(D->HasSelected);
    AnswerNextDialog([](QWidget *W) {
        auto *F = qobject_cast<TChangeSizeForm *>(W);
        ASSERT_NE(F, nullptr);
        F->RadioButton[7]->click();
        F->UpDownEdit1->SetValue(32);
        F->UpDownEdit2->SetValue(30);
        // Centred, 16 columns in 32 start at (32 - 16) / 2 = 8 and 16 rows in 30 start at 7, so
        // (0, 0) lands at (8, 7), (15, 15) at (23, 22), and (7, 7) is the blue border.
        F->ComboBox1->setCurrentIndex(8); // Center
        F->Button1->click();
    });
    ASSERT_TRUE(Trigger("ChangeSizeAction1"));
    EXPECT_FALSE(D->HasSelected); // dropped first
    ASSERT_EQ(D->OrgBmp->Width(), 32);
    ASSERT_EQ(D->OrgBmp->Height(), 30);
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelCount(), (TPoint{32, 30}));
    EXPECT_EQ(D->OrgBmp->GetPixel(8, 7), Tag(0, 0));
    EXPECT_EQ(D->OrgBmp->GetPixel(23, 22), Tag(15, 15));
    EXPECT_EQ(D->OrgBmp->GetPixel(7, 7), clBlue);
    EXPECT_EQ(UndoCount(), 1);
    // The dialog's choices are written as options: the anchor index 8 and the radio button index
    // 7.
    EXPECT_EQ(TFormManager::ReadOption("ChangePos", -1), 8);
    EXPECT_EQ(TFormManager::ReadOption("ChangeSize", -1), 7);

    // The same size again (only the anchor differs): nothing at all.
    AnswerNextDialog([](QWidget *W) {
        auto *F = qobject_cast<TChangeSizeForm *>(W);
        // The dialog shows the current size; keeping it while only the anchor changes adds no step
        // and moves no pixel.
        EXPECT_EQ(F->Label4->text(), "32x30");
        F->ComboBox1->setCurrentIndex(0);
        F->Button1->click();
    });
    ASSERT_TRUE(Trigger("ChangeSizeAction1"));
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(D->OrgBmp->GetPixel(8, 7), Tag(0, 0));

    // Cancel: nothing, and no options written.
    TFormManager::WriteOption("ChangePos", 3);
    AnswerNextDialog([](QWidget *W) {
        auto *F = qobject_cast<TChangeSizeForm *>(W);
        F->RadioButton[0]->click();
        F->ComboBox1->setCurrentIndex(5);
        F->Button2->click();
    });
    ASSERT_TRUE(Trigger("ChangeSizeAction1"));
    EXPECT_EQ(D->OrgBmp->Width(), 32);
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(TFormManager::ReadOption("ChangePos", -1), 3);
}

TEST_F(TPictureTest, ChangeColoursConvertsOnlyToAnotherFormat)
{
    TaggedImage(8, 8);
    // Answers the next colours dialog: Bits32 picks 32-bit over 24-bit, and Ok confirms or
    // cancels.
    auto Choose = [](bool Bits32, bool Ok) {
        AnswerNextDialog([Bits32, Ok](QWidget *W) {
            auto *F = qobject_cast<TChangeColorsForm *>(W);
            ASSERT_NE(F, nullptr);
            EXPECT_TRUE(F->RadioButton1->isChecked()); // the image is 24-bit
            (Bits32 ? F->RadioButton2 : F->RadioButton1)->click();
            (Ok ? F->Button1 : F->Button2)->click();
        });
    };
    // Choosing the format the image already has, or cancelling, adds no step and keeps it 24-bit.
    Choose(false, true);
    ASSERT_TRUE(Trigger("ChangeColorsAction1"));
    Choose(true, false);
    ASSERT_TRUE(Trigger("ChangeColorsAction1"));
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(D->OrgBmp->PixelFormat(), pf24bit);

    Choose(true, true);
    ASSERT_TRUE(Trigger("ChangeColorsAction1"));
    EXPECT_EQ(D->OrgBmp->PixelFormat(), pf32bit);
    // The conversion keeps each pixel's colour and records one step.
    EXPECT_EQ(D->OrgBmp->GetPixel(7, 7), Tag(7, 7));
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_TRUE(D->HasChanged);
}

TEST_F(TPictureTest, FreeRotationTakesTheLastRotationOnOk)
{
    TaggedImage(16, 16);
    TBitmap Before;
    CopyBitmap(Before, *D->OrgBmp);
    // Each angle in Angles is set in turn, so the last one counts; Smooth clicks the check box
    // once.
    auto Rotate = [](std::vector<int> Angles, bool Smooth, bool Ok) {
        AnswerNextDialog([Angles, Smooth, Ok](QWidget *W) {
            auto *F = qobject_cast<TRotateFreeForm *>(W);
            ASSERT_NE(F, nullptr);
            EXPECT_TRUE(F->CheckBox1->isVisible());
            for (int A : Angles)
                F->UpDownEdit1->SetValue(A);
            if (Smooth) F->CheckBox1->click();
            (Ok ? F->Button1 : F->Button2)->click();
        });
    };
    // Confirming with nothing touched and cancelling a 90-degree turn both leave no step.
    Rotate({}, false, true); // untouched: nothing
    ASSERT_TRUE(Trigger("RotateFreeAction1"));
    Rotate({90}, false, false); // cancelled: nothing
    ASSERT_TRUE(Trigger("RotateFreeAction1"));
    EXPECT_EQ(UndoCount(), 0);

    Rotate({90}, false, true);
    ASSERT_TRUE(Trigger("RotateFreeAction1"));
    EXPECT_EQ(UndoCount(), 1);
    // Clockwise about (8, 8): the pixel above the centre goes right of it.
    EXPECT_EQ(D->OrgBmp->GetPixel(12, 8), Before.GetPixel(8, 4));

    // To 90 and back to 0 is a change all the same: a step, the image as it was.
    CopyBitmap(Before, *D->OrgBmp);
    Rotate({90, 0}, false, true);
    ASSERT_TRUE(Trigger("RotateFreeAction1"));
    EXPECT_EQ(UndoCount(), 2);
    // After turning and returning, the pixel matches the copy taken just before.
    EXPECT_EQ(D->OrgBmp->GetPixel(3, 5), Before.GetPixel(3, 5));

    // Smoothing alone rotates by the angle shown, 0.
    Rotate({}, true, true);
    ASSERT_TRUE(Trigger("RotateFreeAction1"));
    // Only the check box was changed, yet Ok still records a step, leaving the picture as it was.
    EXPECT_EQ(UndoCount(), 3);
    EXPECT_EQ(D->OrgBmp->GetPixel(3, 5), Before.GetPixel(3, 5));
}
