/*
 * Checks TImageData on its own. Construction clamps both sides to the range 4 to 256, keeps only
 * pf24bit and pf32bit, and fills the image with white. A new document copies the global defaults
 * that apply when it is made. Undo keeps full bitmap snapshots in UndoList, with UndoItem as the
 * position in that list. Tool settings live in the shared global EditorState, which the last test
 * resets.
 */
#include "document/VXClasses.h"
#include "document/VXVariables.h"

#include <gtest/gtest.h>

namespace {

TEST(VXClassesTest, NewImagesAreClampedWhiteAndTrueColour)
{
    // Each case gives the requested size and format and the expected result; for example 2 x 300
    // becomes 4 x 256, and pf8bit, pf1bit and pf16bit all become pf24bit.
    struct
    {
        int W, H;
        TPixelFormat Asked, Got;
        int GotW, GotH;
    } Cases[] = {
        {2, 300, pf24bit, pf24bit, 4, 256},     {16, 16, pf32bit, pf32bit, 16, 16},
        {-5, 0, pf8bit, pf24bit, 4, 4},         {257, 4, pf1bit, pf24bit, 256, 4},
        {256, 256, pf16bit, pf24bit, 256, 256},
    };
    for (const auto &C : Cases) {
        // Failure output is tagged with the requested size.
        SCOPED_TRACE(testing::Message() << C.W << " x " << C.H);
        TImageData Img(C.W, C.H, C.Asked);
        EXPECT_EQ(Img.OrgBmp->Width(), C.GotW);
        EXPECT_EQ(Img.OrgBmp->Height(), C.GotH);
        EXPECT_EQ(Img.OrgBmp->PixelFormat(), C.Got);
        EXPECT_EQ(Img.OrgBmp->GetPixel(0, 0), clWhite);
        EXPECT_EQ(Img.OrgBmp->GetPixel(C.GotW - 1, C.GotH - 1), clWhite);
    }
}

TEST(VXClassesTest, ANewDocumentStartsWithTheDefaults)
{
    // The globals are changed again after construction, so the expected 7 and no grid show that
    // the document copied the values.
    PixelGrid = false;
    PixelSize = 7;
    TImageData Img(16, 8, pf24bit);
    PixelGrid = true;
    PixelSize = 25;
    EXPECT_EQ(Img.UndoItem, 0);
    EXPECT_TRUE(Img.UndoList.empty());
    EXPECT_FALSE(Img.CanUndo());
    EXPECT_FALSE(Img.CanRedo());
    EXPECT_FALSE(Img.HasChanged);
    EXPECT_FALSE(Img.Grid);
    EXPECT_EQ(Img.Size, 7);
    EXPECT_EQ(Img.DefaultForeColor, clBlack);
    EXPECT_EQ(Img.DefaultBackColor, clWhite);
    // A selection of all -1 means that nothing is selected.
    EXPECT_EQ(Img.Selection, (TRect{-1, -1, -1, -1}));
    EXPECT_FALSE(Img.HasSelected);
    EXPECT_TRUE(Img.Filename.isEmpty());
    // At first the output bitmap is the original bitmap itself.
    EXPECT_EQ(Img.OutBmp, Img.OrgBmp.get());
    EXPECT_EQ(Img.TmpBmp->Width(), 16);
    EXPECT_EQ(Img.CpyBmp->Height(), 8);
    EXPECT_FALSE(Img.BakBmp || Img.RefBmp || Img.SelBmp);
}

TEST(VXClassesTest, ADocumentFromABitmapCopiesConvertsAndClampsIt)
{
    // A 2 x 300 pf8bit source: the width grows to 4 with white columns, rows from 256 on are
    // dropped, and the format becomes pf24bit.
    TBitmap Src(2, 300, pf8bit);
    Src.SetPixel(0, 0, clRed);
    Src.SetPixel(1, 255, clBlue);
    Src.SetPixel(1, 299, clLime); // cut off
    TImageData Img("/pics/a.bmp", Src);
    EXPECT_EQ(Img.Filename, "/pics/a.bmp");
    EXPECT_EQ(Img.OrgBmp->PixelFormat(), pf24bit);
    EXPECT_EQ(Img.OrgBmp->Width(), 4);
    EXPECT_EQ(Img.OrgBmp->Height(), 256);
    EXPECT_EQ(Img.OrgBmp->GetPixel(0, 0), clRed);
    EXPECT_EQ(Img.OrgBmp->GetPixel(1, 255), clBlue);
    EXPECT_EQ(Img.OrgBmp->GetPixel(3, 0), clWhite); // added columns
    EXPECT_EQ(Img.TmpBmp->GetPixel(0, 0), clRed);
    // The caller keeps its own bitmap.
    Img.OrgBmp->SetPixel(0, 0, clYellow);
    EXPECT_EQ(Src.GetPixel(0, 0), clRed);
    EXPECT_EQ(Src.PixelFormat(), pf8bit);

    TBitmap Src32(8, 8, pf32bit);
    // A pf32bit source keeps its format.
    EXPECT_EQ(TImageData("", Src32).OrgBmp->PixelFormat(), pf32bit);
}

// An edit as the commands make it: record, mark, change the image.
void Edit(TImageData &Img, TColor Color)
{
    // The snapshot is taken before the pixel changes, so it holds the image from before the edit.
    Img.AddUndo();
    Img.HasChanged = true;
    Img.OrgBmp->SetPixel(0, 0, Color);
}

TColor Shown(const TImageData &Img)
{
    return Img.OrgBmp->GetPixel(0, 0);
}

TEST(VXClassesTest, UndoAndRedoWalkTheHistoryOfFullSnapshots)
{
    // A (white) and three edits giving s1 red, s2 green, s3 blue on screen.
    TImageData Img(8, 8, pf24bit);
    Edit(Img, clRed);
    Edit(Img, clLime);
    Edit(Img, clBlue);
    // UndoList now holds white, red and lime, and UndoItem equals its size.
    EXPECT_EQ(Img.UndoItem, 3);
    EXPECT_EQ(Img.UndoList.size(), 3u);

    EXPECT_TRUE(Img.Undo()); // appends s3, shows s2
    EXPECT_EQ(Img.UndoList.size(), 4u);
    EXPECT_EQ(Img.UndoItem, 2);
    EXPECT_EQ(Shown(Img), clLime);

    EXPECT_TRUE(Img.Undo());
    EXPECT_EQ(Img.UndoItem, 1);
    EXPECT_EQ(Shown(Img), clRed);

    EXPECT_TRUE(Img.Redo());
    EXPECT_EQ(Img.UndoItem, 2);
    EXPECT_EQ(Shown(Img), clLime);
    EXPECT_TRUE(Img.CanRedo());

    // A new edit drops s2 and s3 and records the shown image.
    Img.AddUndo();
    // Of the four entries only white and red are kept, plus the recorded lime, so the size is 3
    // again.
    EXPECT_EQ(Img.UndoItem, 3);
    ASSERT_EQ(Img.UndoList.size(), 3u);
    EXPECT_FALSE(Img.CanRedo());
    EXPECT_FALSE(Img.Redo());
    EXPECT_EQ(Img.UndoList[0]->GetPixel(0, 0), clWhite);
    EXPECT_EQ(Img.UndoList[1]->GetPixel(0, 0), clRed);
    EXPECT_EQ(Img.UndoList[2]->GetPixel(0, 0), clLime);
}

TEST(VXClassesTest, OneEditUndoneAndRedoneKeepsTheChangedFlag)
{
    TImageData Img(8, 8, pf24bit);
    Edit(Img, clRed);
    Img.HasChanged = false; // saved
    ASSERT_TRUE(Img.CanUndo());
    EXPECT_TRUE(Img.Undo());
    // With one edit, a single Undo reaches index 0, so a further Undo returns false.
    EXPECT_EQ(Shown(Img), clWhite);
    EXPECT_TRUE(Img.CanRedo());
    EXPECT_FALSE(Img.CanUndo());
    EXPECT_FALSE(Img.Undo());
    EXPECT_TRUE(Img.Redo());
    EXPECT_EQ(Shown(Img), clRed);
    EXPECT_FALSE(Img.CanRedo());
    // Undo and Redo leave HasChanged as they found it.
    EXPECT_FALSE(Img.HasChanged);
}

TEST(VXClassesTest, UndoRestoresSizeAndPixelFormat)
{
    TImageData Img(8, 8, pf24bit);
    Img.AddUndo();
    Img.OrgBmp->SetSize(20, 10);
    Img.OrgBmp->SetPixelFormat(pf32bit);
    TBitmap *Before = Img.OrgBmp.get();
    EXPECT_TRUE(Img.Undo());
    // Undo restores size and format into the same TBitmap object, not a new one.
    EXPECT_EQ(Img.OrgBmp.get(), Before); // the view keeps pointing at the same bitmap
    EXPECT_EQ(Img.OrgBmp->Width(), 8);
    EXPECT_EQ(Img.OrgBmp->PixelFormat(), pf24bit);
    EXPECT_TRUE(Img.Redo());
    EXPECT_EQ(Img.OrgBmp->Width(), 20);
    EXPECT_EQ(Img.OrgBmp->PixelFormat(), pf32bit);
}

TEST(VXClassesTest, ToolSettingsAreSharedByAllDocuments)
{
    TImageData A(4, 4, pf24bit), B(4, 4, pf24bit);
    EXPECT_EQ(B.Alpha(), 255);
    EXPECT_EQ(B.BackColor(), clWhite);
    // A setting made through A is seen through B, so the state is shared.
    A.SetTool(5);
    A.SetText("Hallo");
    EXPECT_EQ(B.Tool(), 5);
    EXPECT_EQ(B.Text(), "Hallo");
    // The shared state is reset so that later tests start from the defaults.
    EditorState = TEditorState();
}

} // namespace
