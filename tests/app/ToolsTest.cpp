// The drawing tools through the real window: strokes pressed and dragged on
// cells, compared with what direct engine calls give for the same arguments.
#include "tests/app/MainFormFixture.h"

#include "controls/BCWField.h"
#include "controls/PaintTable.h"
#include "controls/SelCtrls.h"
#include "controls/XTrackBar.h"
#include "dialogs/VXText.h"
#include "raster/VXGraphics.h"
#include "tests/raster/RasterTestUtils.h"

#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <climits>
#include <set>

using rastertest::SamePixels;

namespace {

constexpr TColor Red = RGB(255, 0, 0), Blue = RGB(0, 0, 255), Green = RGB(0, 160, 0),
                 Yellow = RGB(255, 255, 0);

// The tool options as the pickers and buttons hold them.
struct TOptions
{
    // Stored as the width itself; ApplyOptions subtracts 1 to get the picker index, so width 3
    // selects index 2.
    int PenWidth = 1;  // 1..5
    int BrushPen = 0;  // 0 fill and outline, 1 outline, 2 fill
    int BrushMode = 0; // 0..3
    // ApplyOptions adds 1, so -1 (none) selects picker index 0 and gradient 2 selects index 3.
    int Gradient = -1; // -1 none, 0..7
    // ApplyOptions subtracts 3, so 5 corners selects picker index 2.
    int Corners = 3;   // 3..6
    bool Smooth = false;
};

// One direct engine call with the tool dispatch's documented arguments.
struct TEngine
{
    // Both start empty; Ref goes to both engine calls, Bak only to the smooth one.
    std::unique_ptr<TBitmap> Ref, Bak;
    TOptions O;
    // Four different colours, so a comparison with the window's result shows if fore, back or a
    // gradient colour ended up in the wrong place.
    TColor Fore = Red, ForeGradient = Blue, Back = Green, BackGradient = Yellow;

    // RoundPen and WholeImageGradient are passed through unchanged; Font and Text only matter for
    // the text tool and default to empty.
    void Draw(TBitmap &Bmp, int Tool, int X1, int Y1, int X2, int Y2, bool RoundPen,
              bool WholeImageGradient, const TFont &Font = {}, const QString &Text = {})
    {
        // BrushPen 0 gives solid brush and solid pen, 1 clears the brush (outline only), 2 clears
        // the pen (fill only).
        const TBrushStyle BS = O.BrushPen == 1 ? bsClear : bsSolid;
        const TPenStyle PS = O.BrushPen == 2 ? psClear : psSolid;
        // The brush tool takes its width from BrushMode, not from PenWidth: even modes give 3, odd
        // modes 5, so BrushMode 3 gives (3 % 2) * 2 + 3 = 5.
        const int Width = Tool == toolBrush ? (O.BrushMode % 2) * 2 + 3 : O.PenWidth;
        // Smooth picks DrawShapeSmooth, the only call that also gets Bak; the other arguments are
        // the same for both calls.
        if (O.Smooth)
            DrawShapeSmooth(Bmp, Bak, Ref, X1, Y1, X2, Y2, Fore, ForeGradient, Back, BackGradient,
                            BS, PS, Font, Text, O.Gradient, Width, Tool, O.Corners, RoundPen,
                            WholeImageGradient);
        else
            DrawShape(Bmp, Ref, X1, Y1, X2, Y2, Fore, ForeGradient, Back, BackGradient, BS, PS,
                      Font, Text, O.Gradient, Width, Tool, O.Corners, RoundPen, WholeImageGradient);
    }
};

// A plain white image; the tests compare it with a fresh AddImage() image to mean "nothing was
// drawn".
std::unique_ptr<TBitmap> White(int W = 16, int H = 16)
{
    auto B = std::make_unique<TBitmap>();
    rastertest::Filled(*B, W, H, clWhite);
    return B;
}

// Turns a linear index into the picker's cell, row by row: with 4 columns, index 6 is column 2,
// row 1.
void SetIndex(TSelStyle *P, int Index)
{
    P->SetCol(Index % P->ColCount());
    P->SetRow(Index / P->ColCount());
}

} // namespace

// Drives the tools with simulated mouse and key input on the real window, and checks the result
// against Engine.Draw called on a white bitmap.
class TToolsTest : public TMainFormTest
{
protected:
    TEngine Engine;

    void SetUp() override
    {
        TMainFormTest::SetUp();
        InstallKeyState();
    }

    // Clicks the tool's button (not the text tool, which asks for its text).
    void ClickTool(int Tool)
    {
        // Tool buttons are numbered from 1, so tool N is the button ToolSB(N + 1).
        QTest::mouseClick(Form->Part<QToolButton>(QStringLiteral("ToolSB%1").arg(Tool + 1)),
                          Qt::LeftButton);
    }

    // Puts the engine's options and colours into the window's controls.
    void ApplyOptions()
    {
        // Each picker gets the index its option maps to, following the ranges given in TOptions.
        SetIndex(Form->Part<TSelStyle>("PenWidthStyle"), Engine.O.PenWidth - 1);
        SetIndex(Form->Part<TSelStyle>("BrushPenStyle"), Engine.O.BrushPen);
        SetIndex(Form->Part<TSelStyle>("BrushModeStyle"), Engine.O.BrushMode);
        SetIndex(Form->Part<TSelStyle>("GradientStyle"), Engine.O.Gradient + 1);
        SetIndex(Form->Part<TSelStyle>("PolygonStyle"), Engine.O.Corners - 3);
        // The Smooth option is the checked state of the SmoothSpeed button, so ticking it switches
        // the window to the same smooth engine call that Draw uses.
        Form->Part<QToolButton>("SmoothSpeed")->setChecked(Engine.O.Smooth);
        // The tables hold the fore and back colours, and the panels next to them hold the matching
        // gradient colours.
        Form->Part<TPaintTable>("ForeColorTable")->SetColor(Engine.Fore);
        Form->Part<TCustomControl>("ForeColorPanel")->SetColor(Engine.ForeGradient);
        Form->Part<TPaintTable>("BackColorTable")->SetColor(Engine.Back);
        Form->Part<TCustomControl>("BackColorPanel")->SetColor(Engine.BackGradient);
    }

    // The cells the grid view is asked to paint while Fn runs, and whether
    // each was asked for in a partial repaint (which skips unchanged cells).
    struct TPainted
    {
        // Count is every cell paint; Partial is how many of those happened while Updated() was
        // true.
        int Count = 0, Partial = 0;
        // Starts inverted so the first painted cell's column and row become both corners.
        TRect Box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    };
    TPainted PaintedCells(const std::function<void()> &Fn)
    {
        TPainted P;
        // Beside the window's own painting of each cell.
        const QMetaObject::Connection Counting =
            QObject::connect(Form->Part<TPixelBox>("PixelBox"), &TPixelBox::OnDrawPixel,
                             [&](TObject *, TRect, int C, int Rw) {
                                 ++P.Count;
                                 // Updated() is added as 0 or 1, so Partial == Count means every
                                 // paint was partial.
                                 P.Partial += Form->Part<TPixelBox>("PixelBox")->Updated();
                                 // Box grows to the smallest column and row and the largest column
                                 // and row painted.
                                 P.Box = {std::min(P.Box.Left, C), std::min(P.Box.Top, Rw),
                                          std::max(P.Box.Right, C), std::max(P.Box.Bottom, Rw)};
                             });
        Fn();
        // Disconnected before returning, because the lambda holds a reference to the local P.
        QObject::disconnect(Counting);
        return P;
    }
};

// Every shape tool draws one shape from the press point to the release point
// with its pickers' values; the drag's earlier outlines leave no trace, and
// the stroke is one undo step.
TEST_F(TToolsTest, ShapeToolsDrawFromPressPointToReleasePoint)
{
    struct TCase
    {
        int Tool;
        TOptions O;
    };
    // One case per shape tool, with options chosen to cover pen width, outline only, fill only,
    // gradients, smoothing and corner count.
    const TCase Cases[] = {
        {toolLine, {.PenWidth = 3}},
        {toolCurve, {.PenWidth = 2, .Smooth = true}},
        {toolRectangle, {.BrushPen = 1, .Gradient = 2}},
        {toolRoundRect, {.PenWidth = 2, .BrushPen = 2}},
        {toolEllipse, {.Gradient = 0, .Smooth = true}},
        {toolPolygon, {.PenWidth = 2, .Corners = 5}},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Tool);
        TImageData *D = AddImage();
        Engine.O = C.O;
        ApplyOptions();
        ClickTool(C.Tool);
        ASSERT_EQ(TImageData::Tool(), C.Tool);
        // The drag overshoots to (14,14) before releasing at (13,12); the expected image is drawn
        // only from (2,3) to (13,12), so any leftover outline from the overshoot makes the images
        // differ.
        DragCells({{2, 3}, {9, 6}, {14, 14}, {13, 12}});
        auto ExpectedPtr = White();
        TBitmap &Expected = *ExpectedPtr;
        // Shape tools use a round pen, and their gradient does not span the whole image.
        Engine.Draw(Expected, C.Tool, 2, 3, 13, 12, true, false);
        EXPECT_TRUE(SamePixels(*D->OrgBmp, Expected));
        // After the release no temporary buffer is shown: output is the committed image itself.
        EXPECT_EQ(D->OutBmp, D->OrgBmp.get());
        EXPECT_TRUE(D->HasChanged);
        ASSERT_EQ(D->UndoList.size(), 1u);
        // The single undo entry holds the image as it was before the stroke, a white one.
        EXPECT_TRUE(SamePixels(*D->UndoList[0], *White()));
    }
}

// A fast pencil drag is a connected line (round pen, gradient over the whole
// image); a fast brush drag leaves a dot at each reported cell only.
TEST_F(TToolsTest, PencilJoinsCellsBrushStampsThem)
{
    TImageData *D = AddImage();
    Engine.O = {.PenWidth = 2, .Gradient = 3};
    ApplyOptions();
    ClickTool(toolPencil);
    DragCells({{1, 1}, {12, 3}, {4, 12}});
    auto ExpectedPtr = White();
    TBitmap &Expected = *ExpectedPtr;
    // The press alone draws a dot at (1,1); after that each reported cell is joined to the one
    // before it by a segment.
    Engine.Draw(Expected, toolPencil, 1, 1, 1, 1, true, true);
    Engine.Draw(Expected, toolPencil, 1, 1, 12, 3, true, true);
    Engine.Draw(Expected, toolPencil, 12, 3, 4, 12, true, true);
    EXPECT_TRUE(SamePixels(*D->OrgBmp, Expected));
    EXPECT_EQ(D->UndoList.size(), 1u);

    TImageData *E = AddImage();
    // BrushMode 3 gives a stamp width of 5; Smooth routes the stamps through the smooth engine
    // call.
    Engine.O = {.BrushMode = 3, .Smooth = true};
    ApplyOptions();
    ClickTool(toolBrush);
    DragCells({{3, 3}, {12, 3}, {12, 12}});
    auto DotsPtr = White();
    TBitmap &Dots = *DotsPtr;
    for (TPoint P : {TPoint{3, 3}, TPoint{12, 3}, TPoint{12, 12}})
        Engine.Draw(Dots, toolBrush, P.X, P.Y, P.X, P.Y, true, false);
    EXPECT_TRUE(SamePixels(*E->OrgBmp, Dots));
    // (7,3) lies between the first two stamped cells, so it stays white only if nothing joins
    // them.
    EXPECT_EQ(GetPixelColor(*E->OrgBmp, 7, 3), clWhite) << "the dots are not joined";
    EXPECT_EQ(E->UndoList.size(), 1u);
}

TEST_F(TToolsTest, LineDraggedBackToItsStartLeavesOneDot)
{
    TImageData *D = AddImage();
    Engine.Fore = clBlack;
    ApplyOptions();
    ClickTool(toolLine);
    // The drag ends on its start cell, so the final line runs from (5,5) to (5,5) and only that
    // pixel is drawn.
    DragCells({{5, 5}, {10, 8}, {2, 12}, {5, 5}});
    // ToTable turns both images into character grids, so a failure prints a readable map of which
    // pixels differ.
    EXPECT_EQ(rastertest::ToTable(*D->OrgBmp, {{'.', clWhite}, {'#', clBlack}}),
              rastertest::ToTable(
                  *[] {
                      auto B = White();
                      B->SetPixel(5, 5, clBlack);
                      return B;
                  }(),
                  {{'.', clWhite}, {'#', clBlack}}));
}

TEST_F(TToolsTest, MiddleButtonDrawsNothingAndRecordsNoUndoStep)
{
    TImageData *D = AddImage();
    // Covers a freehand tool, a shape tool and the fill tool; none of them reacts to the middle
    // button.
    for (int Tool : {toolPencil, toolRectangle, toolFill}) {
        ClickTool(Tool);
        DragCells({{2, 2}, {8, 8}}, Qt::MiddleButton);
        EXPECT_TRUE(SamePixels(*D->OrgBmp, *White())) << Tool;
    }
    EXPECT_TRUE(D->UndoList.empty());
    EXPECT_FALSE(D->HasChanged);
}

// At half opacity the pencil blends each segment into the committed image, so
// where the stroke crosses itself it is darker; a rectangle is blended once.
TEST_F(TToolsTest, TranslucentPencilDarkensWhereItCrossesRectangleIsUniform)
{
    TImageData *D = AddImage();
    // Everything is black, so the only thing that changes a pixel's shade is how many times it is
    // blended.
    Engine.Fore = Engine.ForeGradient = Engine.Back = Engine.BackGradient = clBlack;
    ApplyOptions();
    // Position 128 is the alpha used below as 128 / 255.
    Form->Part<TXTrackBar>("AlphaTrack")->SetPosition(128);
    ClickTool(toolPencil);
    const std::vector<TPoint> Path{{2, 5}, {12, 5}, {7, 1}, {7, 10}};
    DragCells(Path);
    auto ExpectedPtr = White();
    TBitmap &Expected = *ExpectedPtr, Tmp;
    // Starting at Path[0] makes the first segment a dot at the press point, as the pencil draws on
    // press.
    TPoint Last = Path[0];
    // Each segment is drawn onto a copy of the current result and blended in at 128/255. The
    // blended result then becomes the base for the next segment, so overlapping segments are
    // blended more than once.
    for (TPoint P : Path) {
        CopyBitmap(Tmp, Expected);
        Engine.Draw(Tmp, toolPencil, Last.X, Last.Y, P.X, P.Y, true, true);
        ApplyAlpha(Expected, Tmp, 128 / 255.0L);
        CopyBitmap(Expected, Tmp);
        Last = P;
    }
    EXPECT_TRUE(SamePixels(*D->OrgBmp, Expected));
    // (7,5) is crossed by both the horizontal segment and the vertical one from (7,1) to (7,10),
    // while (4,5) is on the horizontal segment only.
    EXPECT_LT(GetRValue(GetPixelColor(*D->OrgBmp, 7, 5)),
              GetRValue(GetPixelColor(*D->OrgBmp, 4, 5)));

    TImageData *E = AddImage();
    ClickTool(toolRectangle);
    DragCells({{2, 2}, {13, 4}, {3, 12}, {12, 12}});
    std::set<TColor> Colors;
    for (int Y = 2; Y <= 12; ++Y)
        for (int X = 2; X <= 12; ++X)
            Colors.insert(GetPixelColor(*E->OrgBmp, X, Y));
    // Blended once, the black on white gives 255 - 128 = 127 in each channel, everywhere inside
    // the rectangle, border included.
    EXPECT_EQ(Colors, std::set<TColor>{RGB(127, 127, 127)});
    // (13,4) was passed during the drag but lies outside the final rectangle from (2,2) to
    // (12,12).
    EXPECT_EQ(GetPixelColor(*E->OrgBmp, 13, 4), clWhite);
}

// A pencil move repaints its own segment's cells partially, not the whole
// stroke's box; a move inside the cell of the previous event repaints nothing.
TEST_F(TToolsTest, MovesRepaintOnlyAroundTheChange)
{
    // A 64 x 64 image leaves room for the cells of the segment's area to be clearly apart from the
    // whole stroke's box.
    AddImage(64, 64);
    ClickTool(toolPencil);
    PressCell(2, 10);
    MoveToCell(20, 10);
    // Flushes the repaints of the earlier moves so only the next move's paints are counted.
    QApplication::processEvents();
    const TPainted Move = PaintedCells([&] { MoveToCell(21, 12); });
    EXPECT_GT(Move.Count, 0);
    EXPECT_EQ(Move.Partial, Move.Count);
    // Paints stay within 6 cells of the segment from (20,10) to (21,12), far from the stroke's
    // start at column 2.
    EXPECT_GE(Move.Box.Left, 20 - 6);
    EXPECT_LE(Move.Box.Bottom, 12 + 6);
    EXPECT_EQ(PaintedCells([&] {
                  // A 3-pixel nudge inside the same cell reports no new cell, so nothing is
                  // repainted.
                  SendMove(Form->Part<TPixelBox>("PixelBox"), CellPoint(21, 12) + QPoint(3, 3),
                           Qt::LeftButton);
              }).Count,
              0);
    ReleaseCell(21, 12);

    ClickTool(toolLine);
    PressCell(3, 3);
    EXPECT_GT(PaintedCells([&] { MoveToCell(6, 6); }).Count, 0);
    EXPECT_EQ(PaintedCells([&] {
                  SendMove(Form->Part<TPixelBox>("PixelBox"), CellPoint(6, 6) + QPoint(-4, 2),
                           Qt::LeftButton);
              }).Count,
              0);
    ReleaseCell(6, 6);
}

TEST_F(TToolsTest, FillAndTextPressDrawOnceAtThePixel)
{
    TImageData *D = AddImage();
    // A black column at x = 8 splits the image, so a fill from (2,2) stays in the left part.
    for (int Y = 0; Y < 16; ++Y)
        D->OrgBmp->SetPixel(8, Y, clBlack);
    TBitmap Start;
    CopyBitmap(Start, *D->OrgBmp);
    Engine.O = {.Gradient = 1};
    ApplyOptions();
    ClickTool(toolFill);
    // Only the press fills; if the release at (12,12) filled too, the right part would change and
    // the images would differ.
    DragCells({{2, 2}, {12, 12}});
    TBitmap Filled;
    CopyBitmap(Filled, Start);
    FloodFillArea(Start, Filled, 2, 2, Engine.Fore, Engine.ForeGradient, 1);
    EXPECT_TRUE(SamePixels(*D->OrgBmp, Filled));

    // The handler is registered before the click, because the text dialog opens as soon as the
    // tool is chosen.
    AnswerNextDialog([](QWidget *W) {
        auto *F = qobject_cast<TTextForm *>(W);
        ASSERT_NE(F, nullptr);
        F->Edit1->setText("Ab");
        F->Button1->click();
    });
    QTest::mouseClick(Form->Part<QToolButton>(QStringLiteral("ToolSB%1").arg(toolText + 1)),
                      Qt::LeftButton);
    EXPECT_EQ(TImageData::Text(), "Ab");
    // Text goes at the press point (10,1); the release at (3,3) does not move it.
    DragCells({{10, 1}, {3, 3}});
    TBitmap Text;
    CopyBitmap(Text, Filled);
    // The expected box is the text's size in the pixel box's font, measured from the press point.
    Text.Canvas()->Font = Form->Part<TPixelBox>("PixelBox")->Font();
    const int W = Text.Canvas()->TextWidth("Ab"), H = Text.Canvas()->TextHeight("Ab");
    Engine.Draw(Text, toolText, 10, 1, 10 + W, 1 + H, true, false,
                Form->Part<TPixelBox>("PixelBox")->Font(), "Ab");
    EXPECT_TRUE(SamePixels(*D->OrgBmp, Text));
    // Two strokes, two undo steps: one for the fill, one for the text.
    EXPECT_EQ(D->UndoList.size(), 2u);
}

// The picker takes the pixel's colour as fore (left) or back (right) colour,
// with Ctrl as the pair's gradient colour, changes nothing in the image and
// goes back to the previous tool unless F2 is held.
TEST_F(TToolsTest, ColorPickerTakesColourAndReturnsToPreviousTool)
{
    struct TCase
    {
        Qt::MouseButton Button;
        Qt::KeyboardModifiers Keys;
        bool F2;
        const char *Target;
    };
    const TCase Cases[] = {
        {Qt::LeftButton, {}, false, "ForeColorTable"},
        {Qt::LeftButton, Qt::ControlModifier, false, "ForeColorPanel"},
        {Qt::RightButton, {}, false, "BackColorTable"},
        {Qt::RightButton, Qt::ControlModifier, true, "BackColorPanel"},
    };
    // A colour used nowhere else in the test, so finding it in a control can only come from the
    // pick.
    const TColor Picked = RGB(10, 200, 30);
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Target);
        TImageData *D = AddImage();
        D->OrgBmp->SetPixel(4, 4, Picked);
        Engine.Fore = clBlack;
        Engine.ForeGradient = clBlack;
        // Fore pair black and back pair white, so every control the pick must not touch keeps a
        // known colour.
        Engine.Back = Engine.BackGradient = clWhite;
        ApplyOptions();
        // The ellipse is chosen first so it is the tool the picker goes back to.
        ClickTool(toolEllipse);
        ClickTool(toolColorPicker);
        // F2 is held only around the press and release, which keeps the picker chosen.
        if (C.F2) QTest::keyPress(Form.get(), Qt::Key_F2);
        PressCell(4, 4, C.Button, C.Keys);
        ReleaseCell(4, 4, C.Button, C.Keys);
        if (C.F2) QTest::keyRelease(Form.get(), Qt::Key_F2);
        for (const char *Name :
             {"ForeColorTable", "ForeColorPanel", "BackColorTable", "BackColorPanel"}) {
            auto *Control = Form->findChild<TCustomControl *>(Name);
            // The fore controls are the names that start with 'F'.
            const bool Fore = Name[0] == 'F';
            EXPECT_EQ(Control->Color(), strcmp(Name, C.Target) == 0 ? Picked
                                        : Fore                      ? clBlack
                                                                    : clWhite)
                << Name;
        }
        EXPECT_EQ(TImageData::Tool(), C.F2 ? toolColorPicker : toolEllipse);
        EXPECT_TRUE(Form->Part<QToolButton>(QStringLiteral("ToolSB%1").arg(TImageData::Tool() + 1))
                        ->isChecked());
        // The BCW field shows the picked colour too, whatever the button.
        EXPECT_EQ(Form->Part<TBCWField>("BCWField")->BCWColor(), Picked);
        EXPECT_TRUE(D->UndoList.empty());
        EXPECT_FALSE(D->HasChanged);
        // No pixel changes and no edit stays open.
        EXPECT_EQ(D->OrgBmp->GetPixel(4, 4), Picked);
        EXPECT_FALSE(D->EditLive());
        EXPECT_EQ(D->OutBmp, D->OrgBmp.get());
    }
}

// With no tool chosen since start-up there is nothing to go back to.
TEST_F(TToolsTest, ColorPickerStaysActiveRightAfterStartUp)
{
    // The tool is set directly rather than by a button, so no previous tool is recorded.
    TImageData::SetTool(toolColorPicker);
    TImageData *D = AddImage();
    D->OrgBmp->SetPixel(1, 1, Red);
    PressCell(1, 1);
    ReleaseCell(1, 1);
    EXPECT_EQ(Form->Part<TPaintTable>("ForeColorTable")->Color(), Red);
    EXPECT_EQ(TImageData::Tool(), toolColorPicker);
    EXPECT_TRUE(
        Form->Part<QToolButton>(QStringLiteral("ToolSB%1").arg(toolColorPicker + 1))->isChecked());
}

// Each tool shows its own pickers: the first at the top, further ones below
// a separator, 7 and 15 pixels under the one above.
TEST_F(TToolsTest, EachToolShowsItsPickers)
{
    AddImage();
    TSelStyle *Sel = Form->Part<TSelStyle>("SelectionModeStyle"),
              *Pen = Form->Part<TSelStyle>("PenWidthStyle"),
              *BrushPen = Form->Part<TSelStyle>("BrushPenStyle"),
              *Brush = Form->Part<TSelStyle>("BrushModeStyle"),
              *Poly = Form->Part<TSelStyle>("PolygonStyle");
    QFrame *Sep1 = Form->Part<QFrame>("StyleSeparator1"),
           *Sep2 = Form->Part<QFrame>("StyleSeparator2");
    // Indexed by tool number 0..11: the visible widgets from top to bottom, with separators
    // between pickers; an empty list means the panel is hidden.
    const std::vector<std::vector<QWidget *>> Shown = {{Sel},
                                                       {},
                                                       {Pen},
                                                       {Brush},
                                                       {Pen},
                                                       {Pen},
                                                       {Pen, Sep1, BrushPen},
                                                       {Pen, Sep1, BrushPen},
                                                       {Pen, Sep1, BrushPen},
                                                       {Pen, Sep1, BrushPen, Sep2, Poly},
                                                       {},
                                                       {}};
    auto Bottom = [](QWidget *W) { return W->y() + W->height(); };
    for (int Tool = 0; Tool < 12; ++Tool) {
        SCOPED_TRACE(Tool);
        // The text tool opens its dialog when chosen; rejecting it lets the loop go on.
        if (Tool == toolText)
            AnswerNextDialog([](QWidget *W) { qobject_cast<QDialog *>(W)->reject(); });
        ClickTool(Tool);
        ASSERT_EQ(TImageData::Tool(), Tool);
        // Only tool 0 lets the pixel box select, and only it keeps the arrow cursor.
        EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->CanSelect(), Tool == 0);
        EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->cursor().shape(),
                  Tool == 0 ? Qt::ArrowCursor : Qt::CrossCursor);
        const auto &List = Shown[Tool];
        EXPECT_EQ(!Form->Part<QWidget>("ToolStylesPanel")->isHidden(), !List.empty());
        for (QWidget *W : {static_cast<QWidget *>(Sel), static_cast<QWidget *>(Pen),
                           static_cast<QWidget *>(BrushPen), static_cast<QWidget *>(Brush),
                           static_cast<QWidget *>(Poly), static_cast<QWidget *>(Sep1),
                           static_cast<QWidget *>(Sep2)})
            EXPECT_EQ(!W->isHidden(), std::find(List.begin(), List.end(), W) != List.end())
                << W->objectName().toStdString();
        if (List.empty()) continue;
        // The first visible widget sits at y = 3.
        EXPECT_EQ(List[0]->y(), 3);
        // Steps over separator–picker pairs: with Pen, Sep1, BrushPen, i = 1 puts Sep1 7 pixels
        // and BrushPen 15 pixels below Pen's bottom; i = 3 measures Sep2 and Poly from BrushPen.
        for (size_t i = 1; i + 1 < List.size(); i += 2) {
            EXPECT_EQ(List[i]->y(), Bottom(List[i - 1]) + 7);
            EXPECT_EQ(List[i + 1]->y(), Bottom(List[i - 1]) + 15);
        }
    }
}

// Cancel keeps the text and the font, even after the font dialog inside was
// confirmed; OK takes both, an empty text too.
TEST_F(TToolsTest, TextDialogCancelKeepsTextAndFont)
{
    AddImage();
    TImageData::SetText("Alt");
    const TFont Before = Form->Part<TPixelBox>("PixelBox")->Font();
    // Builds a text-dialog handler that changes the text, opens the font dialog and confirms pixel
    // size 23 in it, and then presses OK or Cancel.
    auto ChangeFontThen = [](bool Ok, const QString &Text) {
        return [Ok, Text](QWidget *W) {
            auto *F = qobject_cast<TTextForm *>(W);
            ASSERT_NE(F, nullptr);
            EXPECT_EQ(F->Edit1->text(), "Alt");
            F->Edit1->setText(Text);
            // Registered before Button3 is clicked, because the font dialog opens modally inside
            // that click.
            AnswerNextDialog([](QWidget *W2) {
                auto *FD = qobject_cast<QFontDialog *>(W2);
                ASSERT_NE(FD, nullptr);
                QFont Q = FD->currentFont();
                Q.setPixelSize(23);
                FD->setCurrentFont(Q);
                FD->accept();
            });
            F->Button3->click();
            // The font dialog's pixel size 23 shows in the preview as Height -23.
            EXPECT_EQ(F->PaintTable1->Font().Height, -23);
            (Ok ? F->Button1 : F->Button2)->click();
        };
    };
    AnswerNextDialog(ChangeFontThen(false, "Neu"));
    QTest::mouseClick(Form->Part<QToolButton>(QStringLiteral("ToolSB%1").arg(toolText + 1)),
                      Qt::LeftButton);
    // Cancel restores both the old text and the pixel box's font, even though the inner font
    // dialog was accepted.
    EXPECT_EQ(TImageData::Text(), "Alt");
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->Font(), Before);

    AnswerNextDialog(ChangeFontThen(true, ""));
    QTest::mouseClick(Form->Part<QToolButton>(QStringLiteral("ToolSB%1").arg(toolText + 1)),
                      Qt::LeftButton);
    // An empty text is taken as it is.
    EXPECT_EQ(TImageData::Text(), "");
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->Font().Height, -23);
}

// A command run by key during a stroke ends the stroke: the release commits
// nothing over the command's image and nothing crashes.
TEST_F(TToolsTest, UndoDuringStrokeEndsIt)
{
    TImageData *D = AddImage();
    Engine.Fore = clBlack;
    ApplyOptions();
    ClickTool(toolLine);
    DragCells({{1, 1}, {5, 1}});
    TBitmap First;
    // Snapshot after the first line is committed.
    CopyBitmap(First, *D->OrgBmp);
    PressCell(2, 8);
    MoveToCell(9, 8);
    // Undo runs by its action while the second stroke is still being dragged.
    ASSERT_TRUE(Trigger("UndoAction1"));
    MoveToCell(12, 12);
    ReleaseCell(12, 12);
    // The image equals the snapshot, so the release commits nothing of the second stroke.
    EXPECT_TRUE(SamePixels(*D->OrgBmp, First));
    EXPECT_EQ(D->OutBmp, D->OrgBmp.get());
    // The next stroke draws as usual.
    DragCells({{3, 14}, {6, 14}});
    EXPECT_EQ(GetPixelColor(*D->OrgBmp, 4, 14), clBlack);
}

// Keys pressed during a pencil stroke (shortcuts included) neither hang nor
// crash, and the stroke stays one undo step.
TEST_F(TToolsTest, KeysDuringAStrokeAreHarmless)
{
    TImageData *D = AddImage();
    ClickTool(toolPencil);
    PressCell(2, 2);
    // Plain keys and Ctrl shortcuts, each sent while the button is still held.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> Keys[] = {{Qt::Key_Escape, {}},
                                                              {Qt::Key_Delete, {}},
                                                              {Qt::Key_F2, {}},
                                                              {Qt::Key_Space, {}},
                                                              {Qt::Key_G, Qt::ControlModifier},
                                                              {Qt::Key_Minus, Qt::ControlModifier},
                                                              {Qt::Key_Plus, Qt::ControlModifier},
                                                              {Qt::Key_Y, Qt::ControlModifier}};
    // Each key is followed by a move one cell further along row 2, so the stroke keeps going
    // between keys.
    int Col = 3;
    for (const auto &[Key, Mods] : Keys) {
        QTest::keyClick(Form.get(), Key, Mods);
        MoveToCell(Col++, 2);
    }
    ReleaseCell(Col - 1, 2);
    EXPECT_EQ(D->UndoList.size(), 1u);
    EXPECT_EQ(D->OutBmp, D->OrgBmp.get());
    // (5,2) lies on the stroke's path, so the stroke was still drawing after the first keys.
    EXPECT_EQ(GetPixelColor(*D->OrgBmp, 5, 2), clBlack);
}
