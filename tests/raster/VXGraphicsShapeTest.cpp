// Hard-edged shapes through DrawShape and the shape routines.
#include "raster/VXGraphics.h"

#include "RasterTestUtils.h"

#include <climits>
#include <gtest/gtest.h>

using namespace rastertest;

namespace {

// Maps each table character to the colour it stands for when a bitmap is turned into rows of text
// for comparison.
const std::vector<std::pair<char, TColor>> Legend = {
    {'.', clWhite}, {'#', clBlack}, {'r', clRed}, {'b', clBlue}};

// Defaults describe a one-pixel round solid line with a solid brush. Tests fill the fields in
// declaration order by aggregate initialisation, so reordering them would silently change every
// case.
struct TShape
{
    int Tool = toolLine;
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int PenWidth = 1;
    bool RoundPen = true;
    TBrushStyle Brush = bsSolid;
    TPenStyle Pen = psSolid;
    // Number of corners for the polygon tool, passed through to DrawShape.
    int Polygon = 3;
};

// Draws on a white bitmap with a black pen and a red brush.
std::vector<std::string> Draw(int W, int H, const TShape &S)
{
    TBitmap Bmp;
    Filled(Bmp, W, H, clWhite);
    std::unique_ptr<TBitmap> Ref;
    // Each outline colour and each fill colour is given twice as the same value. That keeps every
    // drawn pixel black or red, so the legend can name it.
    DrawShape(Bmp, Ref, S.X1, S.Y1, S.X2, S.Y2, clBlack, clBlack, clRed, clRed, S.Brush, S.Pen,
              TFont(), QString(), -1, S.PenWidth, S.Tool, S.Polygon, S.RoundPen, false);
    // Returns one string per row, each pixel replaced by its legend character.
    return ToTable(Bmp, Legend);
}

using TRows = std::vector<std::string>;

} // namespace

TEST(StampTest, WidthsOneToFive)
{
    // A press without movement stamps one dot of the pen width.
    const struct
    {
        int Width;
        bool Round;
        TRows Expected;
    } Cases[] = {
        {1, true, {".....", ".....", "..#..", ".....", "....."}},
        {2, true, {".....", ".##..", ".##..", ".....", "....."}},
        {2, false, {".....", ".##..", ".##..", ".....", "....."}},
        {3, false, {".....", ".###.", ".###.", ".###.", "....."}},
        {3, true, {".....", "..#..", ".###.", "..#..", "....."}},
        // Even widths: the square extends up and left, the disc down and right.
        {4, false, {"####.", "####.", "####.", "####.", "....."}},
        {4, true, {".....", "..##.", ".####", ".####", "..##."}},
        {5, false, {"#####", "#####", "#####", "#####", "#####"}},
        {5, true, {".###.", "#####", "#####", "#####", ".###."}},
    };
    for (auto &C : Cases) {
        // Pressing and releasing at the same point (2, 2) stamps a single dot. With width 4 the
        // square covers columns and rows 0..3, an offset of -2..+1 from the centre, while the disc
        // covers 1..4.
        TShape S{toolPencil, 2, 2, 2, 2, C.Width, C.Round};
        EXPECT_EQ(Draw(5, 5, S), C.Expected) << "width " << C.Width << " round " << C.Round;
    }
}

TEST(LineTest, IncludesBothEndsAndIsConnected)
{
    // Seven columns over four rows gives two pixels per row except the last, with both end points
    // drawn.
    EXPECT_EQ(Draw(7, 4, {toolLine, 0, 0, 6, 3}),
              (TRows{"##.....", "..##...", "....##.", "......#"}));
    // Backwards gives the same end points.
    const TRows Back = Draw(7, 4, {toolLine, 6, 3, 0, 0});
    // Drawing the other way may pick different pixels in between, so only the two ends are
    // checked.
    EXPECT_EQ(Back[0][0], '#');
    EXPECT_EQ(Back[3][6], '#');
}

TEST(CurveTest, LeavesAndArrivesVerticallyAndStaysConnected)
{
    // A curve from (0, 0) to (10, 10) in a 12 x 12 bitmap, one pixel of spare room on the right
    // and at the bottom.
    const TRows R = Draw(12, 12, {toolCurve, 0, 0, 10, 10});
    // The first curve points lie straight below the start, the last straight above the end.
    for (int Y = 0; Y <= 3; ++Y) {
        EXPECT_EQ(R[Y][0], '#') << Y;
        EXPECT_EQ(R[Y][1], '.') << Y;
    }
    for (int Y = 7; Y <= 10; ++Y) {
        EXPECT_EQ(R[Y][10], '#') << Y;
        EXPECT_EQ(R[Y][9], '.') << Y;
    }
    // Nothing is drawn below the end point's row.
    EXPECT_EQ(R[11], std::string(12, '.'));
    // Every drawn pixel is reached from the start through 8-connected neighbours.
    std::vector<std::string> Seen = R;
    // Depth-first search from the start point that marks each reached pixel 'x'. Any '#' still
    // left afterwards cannot be reached from the start.
    std::vector<std::pair<int, int>> Stack{{0, 0}};
    Seen[0][0] = 'x';
    while (!Stack.empty()) {
        auto [X, Y] = Stack.back();
        Stack.pop_back();
        for (int DY = -1; DY <= 1; ++DY)
            for (int DX = -1; DX <= 1; ++DX) {
                const int NX = X + DX, NY = Y + DY;
                // Bounds are checked before indexing because neighbours of edge pixels fall
                // outside the table.
                if (NX >= 0 && NY >= 0 && NX < 12 && NY < 12 && Seen[NY][NX] == '#') {
                    Seen[NY][NX] = 'x';
                    Stack.push_back({NX, NY});
                }
            }
    }
    for (auto &Row : Seen)
        EXPECT_EQ(Row.find('#'), std::string::npos) << "unconnected pixel in " << Row;
}

TEST(BoxShapeTest, OutlineOfPenWidthInsideTheBox)
{
    // The corners are given reversed, (8, 6) to (1, 1), and still give the box over columns 1..8
    // and rows 1..6. A pen of 2 lays two black pixels inward from each edge, and red fills what is
    // left.
    EXPECT_EQ(Draw(10, 8, {toolRectangle, 8, 6, 1, 1, 2}), (TRows{
                                                               "..........",
                                                               ".########.",
                                                               ".########.",
                                                               ".##rrrr##.",
                                                               ".##rrrr##.",
                                                               ".########.",
                                                               ".########.",
                                                               "..........",
                                                           }));
    // With a clear brush only the one-pixel outline is drawn and the inside keeps the background.
    EXPECT_EQ(Draw(7, 6, {toolRectangle, 1, 1, 5, 4, 1, true, bsClear}), (TRows{
                                                                             ".......",
                                                                             ".#####.",
                                                                             ".#...#.",
                                                                             ".#...#.",
                                                                             ".#####.",
                                                                             ".......",
                                                                         }));
    // Fill only: without a pen the brush area ends one pixel early on the right
    // and at the bottom.
    EXPECT_EQ(Draw(7, 6, {toolRectangle, 1, 1, 5, 4, 1, true, bsSolid, psClear}), (TRows{
                                                                                      ".......",
                                                                                      ".rrrr..",
                                                                                      ".rrrr..",
                                                                                      ".rrrr..",
                                                                                      ".......",
                                                                                      ".......",
                                                                                  }));
    // Ellipse and rounded rectangle of pen 3 stay inside their box and touch its edges.
    for (int Tool : {toolEllipse, toolRoundRect}) {
        const TRows R = Draw(14, 12, {Tool, 2, 2, 11, 9, 3});
        // Collects the two-pixel margin around the box (rows 0, 1, 10, 11 and columns 0, 1, 12,
        // 13), which must stay white.
        std::string Outside = R[0] + R[1] + R[10] + R[11];
        for (int Y = 0; Y < 12; ++Y)
            Outside += std::string{R[Y][0], R[Y][1], R[Y][12], R[Y][13]};
        EXPECT_EQ(Outside.find_first_not_of('.'), std::string::npos) << Tool;
        // The middles of the top, bottom, left and right edges are outline, and the centre is red
        // fill.
        EXPECT_EQ(R[2][6], '#');
        EXPECT_EQ(R[9][6], '#');
        EXPECT_EQ(R[5][2], '#');
        EXPECT_EQ(R[5][11], '#');
        EXPECT_EQ(R[5][6], 'r');
    }
}

TEST(BoxShapeTest, TooSmallShapesAreSolid)
{
    const TRows Block = {"......", ".####.", ".####.", ".####.", ".####.", "......"};
    const TRows RedBlock = {"......", ".rrrr.", ".rrrr.", ".rrrr.", ".rrrr.", "......"};
    for (int Tool : {toolRectangle, toolRoundRect, toolPolygon}) {
        // 4 < 2 * 3: one solid block in the outline colour, or the fill colour without outline.
        EXPECT_EQ(Draw(6, 6, {Tool, 1, 1, 4, 4, 3}), Block) << Tool;
        // Without a pen the whole block takes the fill colour instead.
        EXPECT_EQ(Draw(6, 6, {Tool, 1, 1, 4, 4, 3, true, bsSolid, psClear}), RedBlock) << Tool;
        // Outline only: the outline colour, never the unwanted fill.
        EXPECT_EQ(Draw(6, 6, {Tool, 1, 1, 4, 4, 3, true, bsClear, psSolid}), Block) << Tool;
    }
    // A one-pixel-high ellipse is a solid one-pixel line in the outline colour.
    EXPECT_EQ(Draw(8, 3, {toolEllipse, 1, 1, 6, 1, 1}),
              (TRows{"........", ".######.", "........"}));
    EXPECT_EQ(Draw(8, 3, {toolEllipse, 1, 1, 6, 1, 1, true, bsSolid, psClear}),
              (TRows{"........", ".rrrrrr.", "........"}));
}

TEST(PolygonTest, VerticesOfRegularPolygons)
{
    const struct
    {
        int N;
        std::vector<TPoint> Expected;
    } Cases[] = {
        {3, {{7, 6}, {1, 6}, {4, 0}}},
        {4, {{8, 4}, {4, 8}, {0, 4}, {4, 0}}},
        // Flat top edge, corner at the bottom.
        {5, {{8, 5}, {4, 8}, {0, 5}, {2, 1}, {6, 1}}},
        // Corners at the left and right middles.
        {6, {{8, 4}, {6, 7}, {2, 7}, {0, 4}, {2, 1}, {6, 1}}},
    };
    // In an 8 x 8 box the triangle's apex is top centre and its base lies at row 6, not at the
    // bottom edge. The square's corners sit at the middles of the box's edges.
    for (auto &C : Cases)
        EXPECT_EQ(PolygonVertices(Rect(0, 0, 8, 8), C.N), C.Expected) << C.N;
}

TEST(PolygonTest, TriangleHasItsBaseAboveTheBottomRow)
{
    // Matches the vertices above: apex at (4, 0), base corners at (1, 6) and (7, 6), and rows 7
    // and 8 empty.
    const TRows R = Draw(9, 9, {toolPolygon, 0, 0, 8, 8, 1, true, bsClear});
    EXPECT_EQ(R[0], "....#....");
    EXPECT_EQ(R[6][1], '#');
    EXPECT_EQ(R[6][7], '#');
    EXPECT_EQ(R[7], ".........");
    EXPECT_EQ(R[8], ".........");
}

TEST(ShapeTest, RoutinesRestoreTheCanvasAndDrawShapeKeepsItsSettings)
{
    TBitmap Bmp;
    Filled(Bmp, 20, 20, clWhite);
    TCanvas &C = *Bmp.Canvas();
    C.Pen = TPen{clBlue, psSolid, pmCopy, 3, nullptr};
    C.Brush = TBrush{clLime, bsClear, nullptr};
    // Checks every pen and brush setting made above and that no clip region remains.
    auto Same = [&C] {
        return C.Pen.Color == clBlue && C.Pen.Width == 3 && C.Pen.Mode == pmCopy &&
               C.Pen.Style == psSolid && C.Brush.Color == clLime && C.Brush.Style == bsClear &&
               !C.ClipRect();
    };
    DrawLine(C, 1, 1, 8, 3, true);
    EXPECT_TRUE(Same());
    DrawCurve(C, 1, 1, 8, 9, false);
    EXPECT_TRUE(Same());
    // A 2 x 2 box is smaller than twice the pen width of 3 and is drawn as a solid block. That
    // path must restore the canvas too.
    DrawRectangle(C, 2, 2, 3, 3); // too small
    EXPECT_TRUE(Same());
    DrawEllipse(C, 2, 2, 17, 17);
    EXPECT_TRUE(Same());
    DrawPolygon(C, 2, 2, 17, 17, 5);
    EXPECT_TRUE(Same());
    std::unique_ptr<TBitmap> Ref;
    // Unlike the separate routines, DrawShape leaves its own pen and brush on the canvas, taken
    // from the first outline colour, the first fill colour, the pen width and the styles.
    DrawShape(Bmp, Ref, 3, 3, 9, 9, clRed, clBlack, clYellow, clBlack, bsSolid, psClear, TFont(),
              QString(), 2, 4, toolRectangle, 3, true, false);
    // The call returns a non-null bitmap in Ref.
    ASSERT_TRUE(Ref);
    EXPECT_EQ(C.Pen.Color, clRed);
    EXPECT_EQ(C.Pen.Width, 4);
    EXPECT_EQ(C.Pen.Style, psClear);
    EXPECT_EQ(C.Brush.Color, clYellow);
    EXPECT_EQ(C.Brush.Style, bsSolid);
}

TEST(ShapeTest, ShapesOffTheBitmapWriteNothingOutsideIt)
{
    // Whatever the coordinates, the bitmap keeps its size and nothing crashes;
    // shapes wholly off the bitmap change no pixel.
    const struct
    {
        int X1, Y1, X2, Y2;
        bool Visible;
    } Places[] = {{-1000, -1000, -900, -950, false},
                  {300, 5, 900, 40, false},
                  {INT_MIN, INT_MIN, INT_MIN, INT_MIN, false},
                  {INT_MAX, 3, INT_MAX, 3, false},
                  {-3, -3, 20, 20, true},
                  {-50, 2, 70, 15, true},
                  {INT_MIN, 0, INT_MAX, 15, true}};
    // Loops over each tool value from toolSelection to toolText, so every tool in that range meets
    // every placement, both plainly and smoothly.
    for (int Tool = toolSelection; Tool <= toolText; ++Tool)
        for (auto &P : Places)
            for (bool Smooth : {false, true}) {
                // The canvas strokes a polygon's whole outline before clipping it,
                // which takes seconds for one that reaches thousands of pixels out.
                if (Tool == toolPolygon && P.X1 == INT_MIN && P.Visible) continue;
                TBitmap Bmp;
                Filled(Bmp, 16, 16, clWhite, pf32bit);
                std::unique_ptr<TBitmap> Bak, Ref;
                TFont F;
                F.Color = clBlack;
                if (Smooth) {
                    // Each tool is drawn with a pen of 5, six polygon corners, gradient 0 and text
                    // "Ab" on a 32-bit bitmap.
                    DrawShapeSmooth(Bmp, Bak, Ref, P.X1, P.Y1, P.X2, P.Y2, clBlack, clRed, clBlue,
                                    clRed, bsSolid, psSolid, F, "Ab", 0, 5, Tool, 6, true, false);
                } else {
                    DrawShape(Bmp, Ref, P.X1, P.Y1, P.X2, P.Y2, clBlack, clRed, clBlue, clRed,
                              bsSolid, psSolid, F, "Ab", 0, 5, Tool, 6, true, false);
                }
                // The bitmap must keep its 16 x 16 size whatever the coordinates.
                ASSERT_EQ(Bmp.Width(), 16);
                ASSERT_EQ(Bmp.Height(), 16);
                // Visible placements are only checked for size and for returning. Off-bitmap ones
                // must leave every pixel white.
                if (!P.Visible) {
                    EXPECT_EQ(ToTable(Bmp, Legend), TRows(16, std::string(16, '.')))
                        << "tool " << Tool << " at " << P.X1 << "," << P.Y1 << " smooth " << Smooth;
                }
            }
}

TEST(TextShapeTest, DrawsOnlyTheFontColourOverAnUntouchedBackground)
{
    TBitmap Bmp;
    Filled(Bmp, 40, 20, clBlue);
    TFont F;
    F.Color = clRed;
    F.Height = -12;
    DrawTextShape(*Bmp.Canvas(), 2, 2, "Ab", F);
    int Red = 0, Other = 0;
    for (auto &Row : ToTable(Bmp, Legend))
        for (char Ch : Row)
            Ch == 'r' ? ++Red : Ch == 'b' ? 0 : ++Other;
    EXPECT_GT(Red, 10);
    EXPECT_EQ(Other, 0);
    // Nothing lands left of or above the text's position.
    for (int Y = 0; Y < 20; ++Y)
        EXPECT_EQ(Bmp.GetPixel(1, Y), clBlue);
    // White text draws nothing.
    F.Color = clWhite;
    TBitmap Before;
    CopyBitmap(Before, Bmp);
    DrawTextShape(*Bmp.Canvas(), 2, 2, "Ab", F);
    // Drawing the same text in white over the result must not change a single pixel.
    EXPECT_TRUE(SamePixels(Bmp, Before));
}

TEST(DrawTransparentTest, SkipsTheTransparentColour)
{
    TBitmap Src, Dst;
    FromTable(Src, {"#.r", "r.#"}, Legend);
    Filled(Dst, 4, 3, clBlue);
    // Src's top-left lands at (2, 1), and its white pixels are skipped. Its column 2 falls outside
    // the 4-wide target and is clipped, so only '#' at (2, 1) and 'r' at (2, 2) appear.
    DrawTransparent(*Dst.Canvas(), 2, 1, Src, clWhite);
    EXPECT_EQ(ToTable(Dst, Legend), (TRows{"bbbb", "bb#b", "bbrb"}));
}
