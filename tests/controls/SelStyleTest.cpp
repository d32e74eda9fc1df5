#include "controls/SelCtrls.h"

#include "ControlTestUtils.h"

#include <gtest/gtest.h>

TEST(SelStyleTest, DefaultsAndSizeRules)
{
    TSelStyle S;
    EXPECT_EQ(S.ColCount(), 1);
    EXPECT_EQ(S.RowCount(), 5);
    EXPECT_EQ(S.Style(), stPenWidth);
    EXPECT_EQ(S.SelectColor(), clRed);
    EXPECT_EQ(S.width(), 80);
    EXPECT_EQ(S.height(), 50);
    S.SetColWidth(4);
    EXPECT_EQ(S.ColWidth(), 10);
    S.SetColCount(0);
    EXPECT_EQ(S.ColCount(), 1);
    S.SetColCount(2);
    S.SetRowHeight(12);
    EXPECT_EQ(S.width(), 20);
    EXPECT_EQ(S.height(), 60);
    S.resize(300, 300);
    EXPECT_EQ(S.width(), 20);
    S.SetCol(5); // out of range: ignored
    EXPECT_EQ(S.Col(), 0);
    S.SetCol(1);
    EXPECT_EQ(S.Col(), 1);
}

TEST(SelStyleTest, PressPicksClampedCellAndFiresSelect)
{
    TSelStyle S;
    S.SetColCount(2);
    S.SetColWidth(40);
    int Selects = 0, Downs = 0;
    QObject::connect(&S, &TSelStyle::OnSelect, [&](TObject *) { ++Selects; });
    QObject::connect(&S, &TCustomControl::OnMouseDown,
                     [&](TObject *, TMouseButton, TShiftState, int, int) { ++Downs; });
    S.show();
    QTest::mouseClick(&S, Qt::RightButton, {}, QPoint(50, 25));
    EXPECT_EQ(S.Col(), 1);
    EXPECT_EQ(S.Row(), 2);
    // Below the last row (the widget's grab of the mouse makes this possible).
    QTest::mousePress(&S, Qt::LeftButton, {}, QPoint(5, 49));
    QTest::mouseRelease(&S, Qt::LeftButton, {}, QPoint(5, 49));
    MoveTo(&S, 5, 49);
    QMouseEvent Below(QEvent::MouseButtonPress, QPointF(5, 70), S.mapToGlobal(QPointF(5, 70)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&S, &Below);
    EXPECT_EQ(S.Row(), 4);
    EXPECT_EQ(S.Col(), 0);
    EXPECT_EQ(Selects, 3); // also for the same cell again
    EXPECT_EQ(Downs, 0);
}

TEST(SelStyleTest, PenWidthBarsAreCentred)
{
    TSelStyle S;
    S.SetColWidth(60);
    S.SetRowHeight(15);
    S.SetRow(4); // keep the frame away from row 2
    const QImage Img = GrabImage(&S);
    // Row 2 (3-pixel bar): rows 36..38 black, 35 and 39 not; x from 4 to 55.
    for (int y = 30; y < 45; ++y) {
        const bool Bar = y >= 36 && y <= 38;
        EXPECT_EQ(PixelAt(Img, 30, y) == clBlack, Bar) << "y " << y;
    }
    EXPECT_EQ(PixelAt(Img, 4, 37), clBlack);
    EXPECT_EQ(PixelAt(Img, 55, 37), clBlack);
    EXPECT_NE(PixelAt(Img, 3, 37), clBlack);
    EXPECT_NE(PixelAt(Img, 56, 37), clBlack);
    // Row 0 (1 pixel): 0 + 7 - 0 = 7.
    EXPECT_EQ(PixelAt(Img, 30, 7), clBlack);
    EXPECT_NE(PixelAt(Img, 30, 6), clBlack);
    EXPECT_NE(PixelAt(Img, 30, 8), clBlack);
    // The frame of the current cell (row 4, top 60) in the select colour: a
    // two-pixel pen on the line y = 61 covers rows 60 and 61.
    EXPECT_EQ(PixelAt(Img, 30, 60), clRed);
    EXPECT_EQ(PixelAt(Img, 30, 61), clRed);
    EXPECT_NE(PixelAt(Img, 30, 62), clRed);
}

TEST(SelStyleTest, BrushPenAndCustomCells)
{
    TSelStyle S;
    S.SetColCount(3);
    S.SetRowCount(3);
    S.SetColWidth(30);
    S.SetRowHeight(30);
    S.SetCol(2);
    S.SetRow(2);
    S.SetStyle(stBrushStyle);
    QImage Img = GrabImage(&S);
    EXPECT_EQ(PixelAt(Img, 15, 15), clWhite);               // 0: solid
    EXPECT_EQ(PixelAt(Img, 45, 15), ColorToRGB(S.Color())); // 1: clear
    int White = 0; // 2: cross hatch, white lines on the background
    for (int x = 64; x < 86; ++x)
        White += PixelAt(Img, x, 15) == clWhite;
    EXPECT_GT(White, 0);
    EXPECT_LT(White, 10);
    S.SetStyle(stPenStyle);
    Img = GrabImage(&S);
    EXPECT_EQ(PixelAt(Img, 4, 15), clBlack);                // 0: solid outline
    EXPECT_EQ(PixelAt(Img, 15, 15), ColorToRGB(S.Color())); // hollow inside
    EXPECT_EQ(PixelAt(Img, 34, 15), ColorToRGB(S.Color())); // 1: no outline
    EXPECT_EQ(PixelAt(Img, 75, 34), ColorToRGB(S.Color())); // 8: beyond the table

    std::vector<std::pair<int, int>> Cells;
    S.SetStyle(stCustom);
    QObject::connect(&S, &TSelStyle::OnDraw, [&](TObject *, TRect R, int c, int r) {
        Cells.push_back({c, r});
        EXPECT_EQ(R, (TRect{c * 30, r * 30, c * 30 + 30, r * 30 + 30}));
    });
    GrabImage(&S);
    EXPECT_EQ(Cells.size(), 9u);
}

// Both pickers keep at least one column and one row, so a click on a grid
// given a count of 0 (or less) picks the one cell there is.
TEST(SelStyleTest, CountsBelowOneKeepOneCellToClick)
{
    TSelStyle Style;
    TSelColor Colors;
    int Picks = 0;
    TColor Picked = clNone;
    QObject::connect(&Style, &TSelStyle::OnSelect, [&](TObject *) { ++Picks; });
    QObject::connect(&Colors, &TSelColor::OnSelect,
                     [&](TObject *, TColor C, TMouseButton) { Picked = C; });
    for (int Count : {0, -3}) {
        SCOPED_TRACE(Count);
        for (TCellGrid *Grid : std::initializer_list<TCellGrid *>{&Style, &Colors}) {
            Grid->SetColCount(Count);
            Grid->SetRowCount(Count);
            EXPECT_EQ(Grid->ColCount(), 1);
            EXPECT_EQ(Grid->RowCount(), 1);
            Grid->show();
            QTest::mouseClick(Grid, Qt::LeftButton, {}, QPoint(5, 5));
        }
        EXPECT_EQ(Style.Col(), 0);
        EXPECT_EQ(Style.Row(), 0);
        EXPECT_EQ(Picked, PaletteEntryColor(Colors.PaletteEntries()[0]));
    }
    EXPECT_EQ(Picks, 2);
    // The colour grid's one-pixel edge stays; its cells may shrink to nothing.
    Colors.SetColWidth(-4);
    EXPECT_EQ(Colors.ColWidth(), 0);
    EXPECT_EQ(Colors.width(), 1);
}
