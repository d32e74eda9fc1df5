// Every road by which the image changes (menu commands with and without a
// dialog, tool strokes, the floating selection, paste, the Delete key) is one
// edit: one undo step back to the image before, and redo to what was shown.
#include "tests/app/MainFormFixture.h"

#include "controls/UpDownEdit.h"
#include "dialogs/VXChangeColors.h"
#include "dialogs/VXChangeSize.h"
#include "dialogs/VXDefaultFilter.h"
#include "dialogs/VXRotateFree.h"
#include "raster/VXGraphics.h"

#include <QClipboard>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// A comparable snapshot of a bitmap. The defaulted == compares size, pixel format and every pixel,
// so a change of format alone already makes two pictures differ.
struct TPicture
{
    int W = 0, H = 0;
    TPixelFormat Format = pf24bit;
    std::vector<TColor> Pixels;
    bool operator==(const TPicture &) const = default;
};

// Reads the pixels row by row, left to right, so a 12 x 10 bitmap gives 120 colours, with the one
// at (X, Y) at index Y * 12 + X.
TPicture PictureOf(const TBitmap &B)
{
    TPicture P{B.Width(), B.Height(), B.PixelFormat(), {}};
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X)
            P.Pixels.push_back(GetPixelColor(B, X, Y));
    return P;
}

} // namespace

// Each test builds its documents with TaggedImage; D is the document that TaggedImage made last.
class TUndoRoadsTest : public TMainFormTest
{
protected:
    TImageData *D = nullptr;

    // Every pixel gets a colour from its place: red 20 * X, green 25 * Y, blue 99. At (11, 9) that
    // is (220, 225, 99), so no channel passes 255, no two pixels match, and any turn, mirror or
    // shift shows up as a change.
    void TaggedImage()
    {
        D = AddImage(12, 10);
        for (int Y = 0; Y < 10; ++Y)
            for (int X = 0; X < 12; ++X)
                D->OrgBmp->SetPixel(X, Y, ColorFromRGB(20 * X, 25 * Y, 99));
        Form->Part<TPixelBox>("PixelBox")->update();
    }
    // The tool buttons are numbered from one, so tool index 0 is "ToolSB1". The ASSERT ends only
    // this helper, and the caller goes on.
    void ChooseTool(int Tool)
    {
        auto *B = Form->findChild<QToolButton *>(QStringLiteral("ToolSB%1").arg(Tool + 1));
        ASSERT_NE(B, nullptr);
        B->click();
    }
    // The handler is set up before the command runs, so it is in place when the dialog appears.
    // The cast fails the test if a dialog of another class turns up.
    template <class TForm> void Answer(std::function<void(TForm *)> Drive)
    {
        AnswerNextDialog([Drive](QWidget *W) {
            auto *F = qobject_cast<TForm *>(W);
            ASSERT_NE(F, nullptr);
            Drive(F);
        });
    }
};

// Each road starts from a fresh tagged image with the selection tool. One undo must bring back
// both the stored and the shown bitmap, must leave undo disabled, and redo must bring back exactly
// what was shown.
TEST_F(TUndoRoadsTest, EveryEditIsOneUndoStepAndRedoBringsItBack)
{
    using TRoad = std::function<void()>;
    // The cells are captured by value, because the returned road runs after this lambda has
    // returned.
    auto Tool = [this](int Tool, std::vector<TPoint> Cells) {
        return [this, Tool, Cells] {
            ChooseTool(Tool);
            DragCells(Cells);
        };
    };
    auto Command = [this](const char *Name) {
        return [this, Name] { ASSERT_TRUE(Trigger(Name)); };
    };
    // Each entry pairs a name for SCOPED_TRACE with the steps that make one edit.
    const std::pair<const char *, TRoad> Roads[] = {
        {"invert", Command("InvertFilterAction1")},
        {"turn", Command("RotateLeftAction1")},
        {"mirror", Command("MirrorHorzAction1")},
        {"shift", Command("MoveBottomAction1")},
        {"brightness dialog",
         [this] {
             // The first up-down edit is cleared and 60 is typed into it before Button1 confirms
             // the dialog.
             Answer<TDefaultFilterForm>([](TDefaultFilterForm *F) {
                 TUpDownEdit *E = F->UpDownEdits[0];
                 E->selectAll();
                 QTest::keyClick(E, Qt::Key_Backspace);
                 QTest::keyClicks(E, "60");
                 F->Button1->click();
             });
             ASSERT_TRUE(Trigger("BrighteningDarkeningFilterAction1"));
         }},
        {"change size",
         [this] {
             Answer<TChangeSizeForm>([](TChangeSizeForm *F) {
                 F->RadioButton[7]->click();
                 F->UpDownEdit1->SetValue(20);
                 F->UpDownEdit2->SetValue(6);
                 F->Button1->click();
             });
             ASSERT_TRUE(Trigger("ChangeSizeAction1"));
         }},
        {"change colours",
         [this] {
             Answer<TChangeColorsForm>([](TChangeColorsForm *F) {
                 F->RadioButton2->click();
                 F->Button1->click();
             });
             ASSERT_TRUE(Trigger("ChangeColorsAction1"));
         }},
        {"free rotation",
         [this] {
             Answer<TRotateFreeForm>([](TRotateFreeForm *F) {
                 F->UpDownEdit1->SetValue(30);
                 F->Button1->click();
             });
             ASSERT_TRUE(Trigger("RotateFreeAction1"));
         }},
        {"pencil", Tool(toolPencil, {{1, 1}, {4, 2}, {6, 6}})},
        {"line", Tool(toolLine, {{0, 9}, {5, 5}, {11, 0}})},
        {"rectangle", Tool(toolRectangle, {{2, 2}, {8, 7}})},
        {"fill", Tool(toolFill, {{3, 3}})},
        {"selection moved",
         [this] {
             // The selection tool is already chosen, so the first drag marks an area and the
             // second drag starts inside it at (2, 2).
             DragCells({{1, 1}, {4, 4}});
             DragCells({{2, 2}, {6, 5}});
         }},
        {"selection turned",
         [this] {
             ASSERT_TRUE(Trigger("SelectAllAction1"));
             ASSERT_TRUE(Trigger("MoveRightAction1"));
         }},
        {"selection deleted",
         [this] {
             DragCells({{1, 1}, {4, 4}});
             ASSERT_TRUE(Trigger("DeleteAction1"));
         }},
        {"cut",
         [this] {
             DragCells({{0, 0}, {2, 3}});
             ASSERT_TRUE(Trigger("CutAction1"));
         }},
        {"crop",
         [this] {
             // Crop changes the image size, which the pixel box check after redo covers.
             DragCells({{2, 1}, {7, 4}});
             ASSERT_TRUE(Trigger("CropAction1"));
         }},
        {"paste",
         [this] {
             // The processEvents call lets the clipboard change arrive before the paste command
             // reads the clipboard.
             QImage Red(3, 2, QImage::Format_RGB32);
             Red.fill(qRgb(255, 0, 0));
             QGuiApplication::clipboard()->setImage(Red);
             QApplication::processEvents();
             ASSERT_TRUE(Trigger("PasteAction1"));
         }},
        {"Delete key",
         [this] { QTest::keyClick(Form->Part<TPixelBox>("PixelBox"), Qt::Key_Delete); }},
    };
    for (const auto &[Name, Road] : Roads) {
        SCOPED_TRACE(Name);
        // The tool is set anew for each road, so a drawing tool chosen by an earlier road does not
        // turn a later selection drag into a stroke.
        ChooseTool(toolSelection);
        TaggedImage();
        const TPicture Before = PictureOf(*D->OrgBmp);
        Road();
        // Pending events are handled first, so the shown bitmap includes the edit before it is
        // read.
        QApplication::processEvents();
        // The shown bitmap can still hold a floating selection that is not yet merged, which is
        // why this snapshot is taken from OutBmp rather than OrgBmp.
        const TPicture Shown = PictureOf(*D->OutBmp);
        EXPECT_NE(Shown, Before);
        EXPECT_TRUE(D->HasChanged);
        ASSERT_TRUE(Trigger("UndoAction1"));
        EXPECT_EQ(PictureOf(*D->OrgBmp), Before);
        EXPECT_EQ(PictureOf(*D->OutBmp), Before);
        EXPECT_FALSE(Act("UndoAction1")->isEnabled()); // one step, no more
        ASSERT_TRUE(Trigger("RedoAction1"));
        // After redo the stored image must equal what was displayed before undo, so a floating
        // selection must have been merged into the one step.
        EXPECT_EQ(PictureOf(*D->OrgBmp), Shown);
        // The size of the pixel box must follow size changes (crop, change size), 20 x 6 for
        // example after the size dialog.
        EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelCount(), (TPoint{Shown.W, Shown.H}));
    }
}

// A shape being dragged out when another tab is chosen is dropped; it leaves
// no image change and no undo step behind in the document it was drawn on.
TEST_F(TUndoRoadsTest, ATabChangeDuringAStrokeDropsTheShape)
{
    // Two documents are made, so there are tabs 0 and 1. First keeps the earlier document, because
    // the second TaggedImage call replaces D.
    TaggedImage();
    TImageData *First = D;
    const TPicture Before = PictureOf(*First->OrgBmp);
    TaggedImage();
    Form->Part<TXTabCtrl>("XTabCtrl1")->SetTabIndex(0);
    ChooseTool(toolRectangle);
    PressCell(1, 1);
    MoveToCell(6, 6);
    // While the button is still down, the outline appears only in the shown bitmap.
    EXPECT_NE(PictureOf(*First->OutBmp), Before); // the outline is shown
    Form->Part<TXTabCtrl>("XTabCtrl1")->SetTabIndex(1);
    // The button is released while the other tab is current, so the stroke ends away from its own
    // document.
    ReleaseCell(6, 6);
    Form->Part<TXTabCtrl>("XTabCtrl1")->SetTabIndex(0);
    EXPECT_EQ(PictureOf(*First->OutBmp), Before);
    EXPECT_EQ(PictureOf(*First->OrgBmp), Before);
    EXPECT_FALSE(First->HasChanged);
    EXPECT_FALSE(Act("UndoAction1")->isEnabled());
}
