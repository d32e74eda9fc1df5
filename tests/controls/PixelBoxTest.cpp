#include "controls/PixelBox.h"

#include "ControlTestUtils.h"

#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

struct TPixelEvent
{
    char Kind; // 'D'own, 'M'ove, 'U'p
    int Col, Row;
    TPixelButton Button;
    bool operator==(const TPixelEvent &) const = default;
};

// A box that records its pixel and selection events.
struct TRecordingBox
{
    TPixelBox Box;
    std::vector<TPixelEvent> Pixels;
    std::vector<TSelectPixel> Selects;
    int Moves = 0, Stretches = 0;

    TRecordingBox()
    {
        auto Rec = [this](char K) {
            return [this, K](TObject *, int C, int R, TPixelButton B) {
                Pixels.push_back({K, C, R, B});
            };
        };
        QObject::connect(&Box, &TPixelBox::OnDownPixel, Rec('D'));
        QObject::connect(&Box, &TPixelBox::OnMovePixel, Rec('M'));
        QObject::connect(&Box, &TPixelBox::OnUpPixel, Rec('U'));
        QObject::connect(&Box, &TPixelBox::OnSelect,
                         [this](TObject *, TSelectPixel S) { Selects.push_back(S); });
        QObject::connect(&Box, &TPixelBox::OnMoveSelection, [this](TObject *) { ++Moves; });
        QObject::connect(&Box, &TPixelBox::OnStretchSelection, [this](TObject *) { ++Stretches; });
    }
};

// Centre of a cell in control coordinates.
QPoint CellCentre(const TPixelBox &B, int Col, int Row)
{
    const TRect R = B.PixelToRect(Col, Row);
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

} // namespace

TEST(PixelBoxTest, DefaultsAndGeometry)
{
    TPixelBox B;
    EXPECT_EQ(B.PixelCount(), (TPoint{16, 16}));
    EXPECT_EQ(B.PixelSize(), 30);
    EXPECT_TRUE(B.PixelGrid());
    EXPECT_FALSE(B.CanSelect());
    EXPECT_EQ(B.Selection(), (TRect{-1, -1, -1, -1}));
    EXPECT_EQ(B.width(), 497);
    EXPECT_EQ(B.height(), 497);
    EXPECT_EQ(B.PixelToRect(2, 3), (TRect{63, 94, 93, 124}));

    B.SetPixelGrid(false);
    EXPECT_EQ(B.width(), 480);
    EXPECT_EQ(B.PixelToRect(2, 3), (TRect{60, 90, 90, 120}));

    B.SetPixelCount({256, 256});
    B.SetPixelSize(50);
    B.SetPixelGrid(true);
    EXPECT_EQ(B.width(), 13057);
    EXPECT_EQ(B.height(), 13057);
    // The size follows the cell grid, whatever a layout asks for.
    B.resize(100, 100);
    EXPECT_EQ(B.width(), 13057);
}

TEST(PixelBoxTest, MouseToPixel)
{
    struct
    {
        bool Grid;
        int X, Col;
    } Cases[] = {{true, 0, 0},   {true, 30, 0}, {true, 31, 1},   {false, 29, 0},
                 {false, 30, 1}, {true, -5, 0}, {true, -31, -1}, {false, -31, -1}};
    TPixelBox B;
    for (const auto &C : Cases) {
        B.SetPixelGrid(C.Grid);
        int Col = 99, Row = 99;
        B.MouseToPixel(C.X, C.X, Col, Row);
        EXPECT_EQ(Col, C.Col) << "grid " << C.Grid << " x " << C.X;
        EXPECT_EQ(Row, C.Col) << "grid " << C.Grid << " y " << C.X;
    }
}

TEST(PixelBoxTest, PixelEventsCarryCellAndButton)
{
    TRecordingBox R;
    MoveTo(&R.Box, 40, 70); // hover
    Press(&R.Box, 40, 70, Qt::RightButton);
    MoveTo(&R.Box, -40, 100, Qt::RightButton); // captured drag left of the control
    Release(&R.Box, -40, 100, Qt::RightButton);
    MoveTo(&R.Box, 0, 0);
    const std::vector<TPixelEvent> Want = {{'M', 1, 2, pbNone},
                                           {'D', 1, 2, pbRight},
                                           {'M', -1, 3, pbRight},
                                           {'U', -1, 3, pbRight},
                                           {'M', 0, 0, pbNone}};
    EXPECT_EQ(R.Pixels, Want);
    // Without CanSelect a left press starts no selection.
    QTest::mouseClick(&R.Box, Qt::LeftButton, Qt::NoModifier, QPoint(40, 70));
    EXPECT_EQ(R.Box.Selection(), (TRect{-1, -1, -1, -1}));
    EXPECT_TRUE(R.Selects.empty());
}

TEST(PixelBoxTest, RubberBand)
{
    TRecordingBox R;
    R.Box.SetCanSelect(true);
    const QPoint A = CellCentre(R.Box, 3, 4), B = CellCentre(R.Box, 1, 6);
    Press(&R.Box, A.x(), A.y());
    EXPECT_EQ(R.Box.Selection(), (TRect{3, 4, 3, 4}));
    MoveTo(&R.Box, A.x() + 2, A.y(), Qt::LeftButton); // same cell: no spChange
    MoveTo(&R.Box, B.x(), B.y(), Qt::LeftButton);
    Release(&R.Box, B.x(), B.y());
    EXPECT_EQ(R.Box.Selection(), (TRect{1, 4, 3, 6}));
    EXPECT_EQ(R.Selects, (std::vector<TSelectPixel>{spStart, spChange, spEnd}));

    // A click without movement on the same single cell: no spStart, but spEnd.
    R.Box.SetSelection({5, 5, 5, 5});
    R.Selects.clear();
    const QPoint C = CellCentre(R.Box, 5, 5);
    QTest::mouseClick(&R.Box, Qt::LeftButton, Qt::NoModifier, C);
    // The press is inside the one-cell selection, so it is a move without movement.
    EXPECT_TRUE(R.Selects.empty());
    const QPoint D = CellCentre(R.Box, 9, 2);
    QTest::mouseClick(&R.Box, Qt::LeftButton, Qt::NoModifier, D);
    EXPECT_EQ(R.Box.Selection(), (TRect{9, 2, 9, 2}));
    EXPECT_EQ(R.Selects, (std::vector<TSelectPixel>{spStart, spEnd}));
}

TEST(PixelBoxTest, MoveSelection)
{
    TRecordingBox R;
    R.Box.SetCanSelect(true);
    R.Box.SetSelection({2, 2, 5, 5});
    const QPoint A = CellCentre(R.Box, 3, 3), B = CellCentre(R.Box, 1, 7);
    Press(&R.Box, A.x(), A.y());
    MoveTo(&R.Box, B.x(), B.y(), Qt::LeftButton);
    Release(&R.Box, B.x(), B.y());
    EXPECT_EQ(R.Box.Selection(), (TRect{0, 6, 3, 9}));
    EXPECT_EQ(R.Moves, 1);
    EXPECT_TRUE(R.Selects.empty());
}

TEST(PixelBoxTest, StretchByGrips)
{
    struct
    {
        int Grip, DCol, DRow;
        TRect Want;
    } Cases[] = {
        {2, -6, -6, {-1, -1, 2, 2}}, // past the opposite corner: turned over
        {4, 0, 5, {2, 5, 5, 7}},     {0, 1, 1, {3, 3, 5, 5}},
        {5, 2, 3, {2, 2, 7, 5}}, // a side grip ignores the other direction
        {7, -1, 0, {1, 2, 5, 5}},
    };
    for (bool Grid : {true, false}) {
        for (const auto &C : Cases) {
            TRecordingBox R;
            R.Box.SetPixelGrid(Grid);
            R.Box.SetCanSelect(true);
            R.Box.SetSelection({2, 2, 5, 5});
            const TRect G = R.Box.GripRects[C.Grip];
            const int X = G.Left + 1, Y = G.Top + 1;
            int Col, Row;
            R.Box.MouseToPixel(X, Y, Col, Row);
            // Positions map to cells by truncation toward zero, so cell -1
            // lies a whole cell left of x = 0.
            const int p = R.Box.PixelSize() + (Grid ? 1 : 0);
            auto At = [p](int Cell) { return Cell >= 0 ? Cell * p + p / 2 : Cell * p - p / 2; };
            const int X2 = At(Col + C.DCol), Y2 = At(Row + C.DRow);
            Press(&R.Box, X, Y);
            MoveTo(&R.Box, X2, Y2, Qt::LeftButton);
            Release(&R.Box, X2, Y2);
            EXPECT_EQ(R.Box.Selection(), C.Want) << "grip " << C.Grip << " grid " << Grid;
            EXPECT_EQ(R.Stretches, 1);
            EXPECT_TRUE(R.Selects.empty());
        }
    }
}

TEST(PixelBoxTest, GripRectanglesAndCursors)
{
    TPixelBox B;
    B.SetCanSelect(true);
    B.SetSelection({2, 2, 5, 5});
    // With grid: L = T = 62, R = B = 186, W2 = H2 = 62.
    EXPECT_EQ(B.GripRects[0], (TRect{62, 62, 68, 68}));
    EXPECT_EQ(B.GripRects[2], (TRect{181, 181, 187, 187}));
    EXPECT_EQ(B.GripRects[4], (TRect{121, 62, 127, 68}));
    EXPECT_EQ(B.GripRects[5], (TRect{181, 121, 187, 127}));
    B.SetPixelGrid(false);
    EXPECT_EQ(B.GripRects[2], (TRect{174, 174, 180, 180}));

    struct
    {
        int Grip;
        Qt::CursorShape Shape;
    } Cases[] = {{0, Qt::SizeFDiagCursor}, {1, Qt::SizeBDiagCursor}, {2, Qt::SizeFDiagCursor},
                 {3, Qt::SizeBDiagCursor}, {4, Qt::SizeVerCursor},   {5, Qt::SizeHorCursor},
                 {6, Qt::SizeVerCursor},   {7, Qt::SizeHorCursor}};
    for (const auto &C : Cases) {
        MoveTo(&B, B.GripRects[C.Grip].Left, B.GripRects[C.Grip].Top);
        EXPECT_EQ(B.cursor().shape(), C.Shape) << "grip " << C.Grip;
    }
    MoveTo(&B, 100, 100);
    EXPECT_EQ(B.cursor().shape(), Qt::SizeAllCursor);
    MoveTo(&B, 300, 300);
    EXPECT_EQ(B.cursor().shape(), Qt::ArrowCursor);
}

TEST(PixelBoxTest, NoGripsWithoutSelection)
{
    // The grips of an absent selection would sit around (0, 0); a press there
    // must start a rubber band, not a stretch.
    TRecordingBox R;
    R.Box.SetCanSelect(true);
    Press(&R.Box, 1, 1); // QTest takes (0, 0) for the centre
    Release(&R.Box, 1, 1);
    EXPECT_EQ(R.Box.Selection(), (TRect{0, 0, 0, 0}));
    EXPECT_EQ(R.Stretches, 0);
    EXPECT_EQ(R.Selects, (std::vector<TSelectPixel>{spStart, spEnd}));
}

namespace {

// A shown box whose cells are painted in one colour per cell and counted.
struct TPaintedBox
{
    TPixelBox Box;
    std::set<std::pair<int, int>> Painted;
    std::vector<bool> UpdatedFlags;

    explicit TPaintedBox(bool Show = true)
    {
        QObject::connect(&Box, &TPixelBox::OnDrawPixel,
                         [this](TObject *, TRect R, int Col, int Row) {
                             Painted.insert({Col, Row});
                             UpdatedFlags.push_back(Box.Updated());
                             Box.Canvas()->Brush.Color = RGB(Col * 10, Row * 10, 200);
                             Box.Canvas()->FillRect(R);
                         });
        if (Show) {
            Box.show();
            QApplication::processEvents();
        }
        Painted.clear();
        UpdatedFlags.clear();
    }
};

} // namespace

TEST(PixelBoxTest, PaintsCellsGridAndFrame)
{
    TPaintedBox P(false);
    P.Box.SetCanSelect(true);
    P.Box.SetSelection({2, 2, 5, 5});
    QImage Img = GrabImage(&P.Box);
    // Cell (1, 0) spans x 32..61, y 1..30.
    EXPECT_EQ(PixelAt(Img, 40, 10), RGB(10, 0, 200));
    // Grid lines: silver where x + y is even, grey where odd.
    EXPECT_EQ(PixelAt(Img, 0, 0), clSilver);
    EXPECT_EQ(PixelAt(Img, 0, 1), clGray);
    EXPECT_EQ(PixelAt(Img, 31, 6), clGray);
    EXPECT_EQ(PixelAt(Img, 31, 7), clSilver);
    EXPECT_EQ(PixelAt(Img, 496, 496), clSilver);
    // Grips are black; the frame is dotted black on the grid line x = 62.
    EXPECT_EQ(PixelAt(Img, 64, 64), clBlack);
    EXPECT_EQ(PixelAt(Img, 184, 184), clBlack);
    int Black = 0;
    for (int y = 70; y < 120; ++y)
        Black += PixelAt(Img, 62, y) == clBlack;
    EXPECT_GT(Black, 15);
    EXPECT_LT(Black, 35);

    // Switching selection off clears it: no frame or grips any more.
    P.Box.SetCanSelect(false);
    EXPECT_EQ(P.Box.Selection(), (TRect{-1, -1, -1, -1}));
    Img = GrabImage(&P.Box);
    EXPECT_EQ(PixelAt(Img, 64, 64), RGB(20, 20, 200));
    P.Box.SetCanSelect(true);
    EXPECT_EQ(P.Box.Selection(), (TRect{-1, -1, -1, -1}));
}

// At two device pixels a pixel the inner grid lines are one device pixel,
// next to the cell after them; the frame keeps both; nothing is left unpainted.
TEST(PixelBoxTest, GridLinesAreOneDevicePixelAtRatioTwo)
{
    TPaintedBox P(false);
    QImage Img(P.Box.size() * 2, QImage::Format_RGB32);
    Img.setDevicePixelRatio(2);
    Img.fill(qRgb(255, 0, 255));
    P.Box.render(&Img);
    const auto At = [&](int X, int Y) { return PixelAt(Img, X, Y); };
    const auto Grid = [&](int X, int Y) { return At(X, Y) == clSilver || At(X, Y) == clGray; };
    // The vertical line at x = 31 (device 62, 63) between cells 0 and 1 of row 0.
    EXPECT_EQ(At(62, 20), RGB(0, 0, 200));
    EXPECT_TRUE(Grid(63, 20));
    EXPECT_EQ(At(64, 20), RGB(10, 0, 200));
    // The horizontal line at y = 31 between rows 0 and 1 of column 1.
    EXPECT_EQ(At(80, 62), RGB(10, 0, 200));
    EXPECT_TRUE(Grid(80, 63));
    EXPECT_EQ(At(80, 64), RGB(10, 10, 200));
    // Along a line the pattern alternates device pixel by device pixel.
    EXPECT_NE(At(63, 20), At(63, 21));
    // The frame: both device pixels.
    EXPECT_TRUE(Grid(0, 20) && Grid(1, 20));
    EXPECT_TRUE(Grid(20, 0) && Grid(20, 1));
    const int R = Img.width() - 1, B = Img.height() - 1;
    EXPECT_TRUE(Grid(R, 20) && Grid(R - 1, 20));
    EXPECT_TRUE(Grid(20, B) && Grid(20, B - 1));
    for (int Y = 0; Y < Img.height(); ++Y)
        for (int X = 0; X < Img.width(); ++X)
            ASSERT_NE(Img.pixel(X, Y), qRgb(255, 0, 255)) << X << "," << Y;
}

TEST(PixelBoxTest, UpdatePaintsOnlyCellsNearTheBlock)
{
    TPaintedBox P;
    P.Box.Update(7, 6, 5, 4, true); // corners in any order
    ASSERT_FALSE(P.Painted.empty());
    for (auto [c, r] : P.Painted) {
        EXPECT_GE(c, 4);
        EXPECT_LE(c, 8);
        EXPECT_GE(r, 3);
        EXPECT_LE(r, 7);
    }
    EXPECT_TRUE(P.Painted.count({5, 4}));
    EXPECT_TRUE(P.Painted.count({7, 6}));
    for (bool U : P.UpdatedFlags)
        EXPECT_TRUE(U);
    EXPECT_FALSE(P.Box.Updated());
}

TEST(PixelBoxTest, PendingRepaintIsNotPaintedChangeOnly)
{
    // A full repaint still waiting when a change-only Update runs is painted
    // in the same pass: those cells must not be told "change only".
    TPaintedBox P;
    P.Box.update(); // e.g. after a new cell size
    P.Box.Update(5, 4, 7, 6, true);
    EXPECT_TRUE(P.Painted.count({0, 0}));
    EXPECT_TRUE(P.Painted.count({15, 15}));
    for (bool U : P.UpdatedFlags)
        EXPECT_FALSE(U);
}

TEST(PixelBoxTest, SelectionRepaints)
{
    TPaintedBox P;
    P.Box.SetCanSelect(true);
    P.Box.SetSelection({5, 5, 3, 3});
    EXPECT_EQ(P.Box.Selection(), (TRect{3, 3, 5, 5}));
    EXPECT_TRUE(P.Painted.count({2, 2}));
    EXPECT_TRUE(P.Painted.count({6, 6}));
    EXPECT_FALSE(P.Painted.count({12, 12}));
    for (bool U : P.UpdatedFlags)
        EXPECT_FALSE(U);
    P.Painted.clear();
    P.Box.SetSelection({3, 3, 5, 5});
    EXPECT_TRUE(P.Painted.empty());

    // Switching selection off repaints the old area.
    P.Box.SetCanSelect(false);
    EXPECT_TRUE(P.Painted.count({2, 2}));
    EXPECT_TRUE(P.Painted.count({6, 6}));
}

TEST(PixelBoxTest, HugeBoxPaintsOnlyTheVisiblePart)
{
    QScrollArea Area;
    Area.resize(400, 300);
    auto *Box = new TPixelBox;
    Box->SetPixelCount({256, 256});
    Box->SetPixelSize(50);
    std::set<std::pair<int, int>> Painted;
    QObject::connect(Box, &TPixelBox::OnDrawPixel, [&](TObject *, TRect R, int Col, int Row) {
        Painted.insert({Col, Row});
        Box->Canvas()->FillRect(R);
    });
    Area.setWidget(Box);
    Area.show();
    QApplication::processEvents();
    Area.horizontalScrollBar()->setValue(5100); // columns 100 to about 108
    Area.verticalScrollBar()->setValue(2550);   // rows 50 to about 56
    Painted.clear();
    Box->update();
    QApplication::processEvents();
    ASSERT_FALSE(Painted.empty());
    EXPECT_LT(Painted.size(), 200u);
    for (auto [c, r] : Painted) {
        EXPECT_GE(c, 98);
        EXPECT_LE(c, 110);
        EXPECT_GE(r, 48);
        EXPECT_LE(r, 58);
    }
}

// The fitting cell size is the largest at which the box, laid out as the box
// itself lays it out, is no larger than the view.
TEST(PixelBoxTest, FitPixelSizeIsTheLargestThatFits)
{
    const int Sizes[] = {4, 5, 16, 31, 32, 48, 64, 100, 128, 255, 256};
    const QSize Views[] = {{300, 200}, {640, 480}, {731, 555}, {1200, 900}, {2000, 1500}, {20, 20}};
    for (bool Grid : {true, false})
        for (int W : Sizes)
            for (int H : {4, W, 256})
                for (QSize View : Views) {
                    const int Size = FitPixelSize({W, H}, View.width(), View.height(), Grid);
                    const auto BoxAt = [&](int S) {
                        TPixelBox Box;
                        Box.SetPixelGrid(Grid);
                        Box.SetPixelCount({W, H});
                        Box.SetPixelSize(S);
                        return Box.size();
                    };
                    const auto Inside = [&](QSize Box) {
                        return Box.width() <= View.width() && Box.height() <= View.height();
                    };
                    ASSERT_GE(Size, 1);
                    ASSERT_LE(Size, 50);
                    const std::string Case = std::to_string(W) + "x" + std::to_string(H) + " in " +
                                             std::to_string(View.width()) + "x" +
                                             std::to_string(View.height()) + (Grid ? " grid" : "");
                    if (Size > 1) {
                        EXPECT_TRUE(Inside(BoxAt(Size))) << Case;
                    }
                    if (Size < 50) {
                        EXPECT_FALSE(Inside(BoxAt(Size + 1))) << Case;
                    }
                }
}
