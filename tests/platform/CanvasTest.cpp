/*
 * Checks which pixels TCanvas drawing sets on a TBitmap, and how pens, brushes, clipping and pen
 * modes change them. Also checks that a canvas over a QPainter sets the same pixels. CanvasFixture
 * gives each test a white bitmap with a red pen and blue brush. Reset restores that state, so a
 * test that changes size or tools calls it before the next drawing. Most expectations are text
 * grids in which Legend maps white, red, blue and black to one character each.
 */
#include "platform/Canvas.h"
#include "platform/Bitmap.h"
#include "tests/platform/PixelGrid.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <set>

namespace {

const std::map<TColor, char> Legend{{clWhite, '.'}, {clRed, 'R'}, {clBlue, 'B'}, {clBlack, '#'}};

// Bmp owns the pixels and C points at its canvas; Reset fetches C again after FillBitmap.
struct CanvasFixture : ::testing::Test
{
    TBitmap Bmp;
    TCanvas *C = nullptr;
    void SetUp() override { Reset(10, 8); }
    // Pen and brush are replaced by default-constructed ones before their colours are set, so
    // width, style or mode changed earlier in a test do not carry over; any clip is removed too.
    void Reset(int W, int H)
    {
        FillBitmap(Bmp, W, H, clWhite);
        C = Bmp.Canvas();
        C->Pen = TPen{};
        C->Pen.Color = clRed;
        C->Brush = TBrush{};
        C->Brush.Color = clBlue;
        C->RemoveClip();
    }
    std::string Grid() { return PixelGrid(Bmp, Legend); }
};

// Pixels of one colour.
std::set<std::pair<int, int>> PixelsOf(const TBitmap &B, TColor Col)
{
    std::set<std::pair<int, int>> S;
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X)
            if (B.GetPixel(X, Y) == Col) S.insert({X, Y});
    return S;
}

} // namespace

TEST_F(CanvasFixture, FillRectExcludesRightAndBottom)
{
    // Rect(1, 2, 4, 5) covers columns 1 to 3 and rows 2 to 4.
    C->FillRect(Rect(1, 2, 4, 5));
    EXPECT_EQ(Grid(), "..........\n"
                      "..........\n"
                      ".BBB......\n"
                      ".BBB......\n"
                      ".BBB......\n"
                      "..........\n"
                      "..........\n"
                      "..........\n");
}

TEST_F(CanvasFixture, RectangleWithPenAndWithClearPen)
{
    // With a pen, the outline is the first and last column and row of [1,6)x[1,5) and the brush
    // fills inside it. With psClear the fill of [7,10)x[1,5) loses its last column and row,
    // covering only columns 7 and 8 and rows 1 to 3.
    C->Rectangle(1, 1, 6, 5);
    C->Pen.Style = psClear;
    C->Rectangle(7, 1, 10, 5);
    EXPECT_EQ(Grid(), "..........\n"
                      ".RRRRR.BB.\n"
                      ".RBBBR.BB.\n"
                      ".RBBBR.BB.\n"
                      ".RRRRR....\n"
                      "..........\n"
                      "..........\n"
                      "..........\n");
}

TEST_F(CanvasFixture, WidePenIsCentredOnTheBorderPath)
{
    // Width 3 around the path of [2, 8) x [2, 7): one pixel outside, one inside.
    C->Pen.Width = 3;
    // A clear brush leaves the hole inside the border white, which shows the inner edge of the
    // pen: with width 3 only columns 4 and 5 of row 4 remain.
    C->Brush.Style = bsClear;
    C->Rectangle(2, 2, 8, 7);
    EXPECT_EQ(Grid(), "..........\n"
                      ".RRRRRRRR.\n"
                      ".RRRRRRRR.\n"
                      ".RRRRRRRR.\n"
                      ".RRR..RRR.\n"
                      ".RRRRRRRR.\n"
                      ".RRRRRRRR.\n"
                      ".RRRRRRRR.\n");
    // An even width reaches one pixel further up/left than down/right.
    Reset(10, 8);
    // With width 2 the band covers columns 1 to 7 and rows 1 to 6, leaving a 3x2 hole.
    C->Pen.Width = 2;
    C->Brush.Style = bsClear;
    C->Rectangle(2, 2, 8, 7);
    EXPECT_EQ(Grid(), "..........\n"
                      ".RRRRRRR..\n"
                      ".RRRRRRR..\n"
                      ".RR...RR..\n"
                      ".RR...RR..\n"
                      ".RRRRRRR..\n"
                      ".RRRRRRR..\n"
                      "..........\n");
}

TEST_F(CanvasFixture, EllipseIsInscribedSymmetricAndTouchesEveryEdge)
{
    // Eight box sizes are drawn at (2,1), including single-pixel and flat ones; red and blue
    // pixels together must mirror about the box centre lines and reach its first and last column
    // and row.
    for (auto [W, H] :
         {std::pair{1, 1}, {2, 2}, {3, 7}, {10, 2}, {2, 10}, {9, 9}, {16, 11}, {5, 1}}) {
        Reset(20, 14);
        C->Ellipse(2, 1, 2 + W, 1 + H);
        auto Red = PixelsOf(Bmp, clRed), Blue = PixelsOf(Bmp, clBlue);
        std::set<std::pair<int, int>> All = Red;
        All.insert(Blue.begin(), Blue.end());
        // 99 and -1 start beyond any coordinate of the 20x14 bitmap, so the first pixel sets both
        // bounds.
        int MinX = 99, MaxX = -1, MinY = 99, MaxY = -1;
        for (auto [X, Y] : All) {
            MinX = std::min(MinX, X);
            MaxX = std::max(MaxX, X);
            MinY = std::min(MinY, Y);
            MaxY = std::max(MaxY, Y);
            // mirror images are in the shape too
            EXPECT_TRUE(All.count({2 + W - 1 - (X - 2), Y})) << W << "x" << H << "\n" << Grid();
            EXPECT_TRUE(All.count({X, 1 + H - 1 - (Y - 1)})) << W << "x" << H << "\n" << Grid();
        }
        EXPECT_EQ(MinX, 2) << W << "x" << H << "\n" << Grid();
        EXPECT_EQ(MaxX, 2 + W - 1) << W << "x" << H << "\n" << Grid();
        EXPECT_EQ(MinY, 1) << W << "x" << H << "\n" << Grid();
        EXPECT_EQ(MaxY, 1 + H - 1) << W << "x" << H << "\n" << Grid();
        if (W >= 5 && H >= 5) {
            // corners of the box stay outside, the centre is filled with the brush
            EXPECT_FALSE(All.count({2, 1}));
            EXPECT_TRUE(Blue.count({2 + W / 2, 1 + H / 2}));
        }
    }
}

TEST_F(CanvasFixture, EllipseOutlineIsClosedRing)
{
    Reset(14, 14);
    // A clear brush leaves the inside white, so the later fill starts in a white area bounded only
    // by the red ring.
    C->Brush.Style = bsClear;
    C->Ellipse(1, 1, 13, 13);
    // A flood fill from the centre must not leak out of the outline.
    C->Brush.Style = bsSolid;
    C->Brush.Color = clBlack;
    C->FloodFill(7, 7, clWhite, fsSurface);
    // The corner outside the ring stays white only if the fill found no gap to escape through.
    EXPECT_EQ(Bmp.GetPixel(0, 0), clWhite) << Grid();
    EXPECT_EQ(Bmp.GetPixel(7, 7), clBlack);
}

TEST_F(CanvasFixture, RoundRectRoundsOnlyTheCorners)
{
    Reset(12, 10);
    C->RoundRect(1, 1, 11, 9, 5, 5);
    auto Red = PixelsOf(Bmp, clRed);
    EXPECT_FALSE(Red.count({1, 1})); // corner cut
    EXPECT_FALSE(Red.count({10, 8}));
    EXPECT_TRUE(Red.count({5, 1}));  // straight top edge
    EXPECT_TRUE(Red.count({1, 4}));  // straight left edge
    EXPECT_TRUE(Red.count({10, 4})); // right edge at r - 1
    EXPECT_TRUE(Red.count({5, 8}));  // bottom edge at b - 1
    EXPECT_EQ(Bmp.GetPixel(5, 4), clBlue);
    // No outline pixel may fall outside columns 1 to 10 and rows 1 to 8, the box without its right
    // and bottom edges.
    for (auto [X, Y] : Red)
        EXPECT_TRUE(X >= 1 && X <= 10 && Y >= 1 && Y <= 8);
}

TEST_F(CanvasFixture, PolygonFillsAndOutlines)
{
    // Unlike Rectangle, the outline includes the last vertex column and row: points at x 7 and y 6
    // are drawn, giving columns 1 to 7 and rows 1 to 6.
    C->Polygon({{1, 1}, {7, 1}, {7, 6}, {1, 6}});
    EXPECT_EQ(Grid(), "..........\n"
                      ".RRRRRRR..\n"
                      ".RBBBBBR..\n"
                      ".RBBBBBR..\n"
                      ".RBBBBBR..\n"
                      ".RBBBBBR..\n"
                      ".RRRRRRR..\n"
                      "..........\n");
}

TEST_F(CanvasFixture, LineToAndPolylineLeaveOutTheEndPoint)
{
    // LineTo draws from PenPos up to, but not including, (5,1), then moves PenPos there.
    C->MoveTo(1, 1);
    C->LineTo(5, 1);
    EXPECT_EQ(C->PenPos, Point(5, 1));
    // The segments join at their vertices, so (4,3) is drawn as the start of the second segment,
    // while the final (4,6) is left out.
    C->Polyline({{1, 3}, {4, 3}, {4, 6}});
    EXPECT_EQ(Grid(), "..........\n"
                      ".RRRR.....\n"
                      "..........\n"
                      ".RRRR.....\n"
                      "....R.....\n"
                      "....R.....\n"
                      "..........\n"
                      "..........\n");
}

TEST_F(CanvasFixture, ClippingLimitsAndCanBeRemoved)
{
    // The clip [2,4)x[2,4) lets through four pixels; after RemoveClip the same fill covers all 80
    // pixels of the 10x8 bitmap.
    C->SetClipRect(Rect(2, 2, 4, 4));
    C->FillRect(Rect(0, 0, 10, 8));
    EXPECT_EQ(PixelsOf(Bmp, clBlue).size(), 4u);
    C->RemoveClip();
    C->FillRect(Rect(0, 0, 10, 8));
    EXPECT_EQ(PixelsOf(Bmp, clBlue).size(), 80u);
}

TEST(LineDDATest, ConnectedLineWithoutEndPoint)
{
    const std::vector<std::array<int, 4>> Cases{{0, 0, 7, 3},  {7, 3, 0, 0}, {0, 0, -4, 9},
                                                {5, 5, 5, -2}, {0, 0, 6, 0}, {-3, -3, 3, 3}};
    // LineDDA must call back max(|dx|, |dy|) times, starting at the first point and leaving out
    // the last; (0,0,7,3) gives 7 points. Appending the end point then checks that neighbours
    // differ by at most one on each axis.
    for (auto [X1, Y1, X2, Y2] : Cases) {
        std::vector<TPoint> P;
        LineDDA(X1, Y1, X2, Y2, [&](int X, int Y) { P.push_back({X, Y}); });
        ASSERT_FALSE(P.empty());
        EXPECT_EQ(P.front(), Point(X1, Y1));
        EXPECT_EQ(int(P.size()), std::max(std::abs(X2 - X1), std::abs(Y2 - Y1)));
        P.push_back({X2, Y2});
        for (size_t I = 1; I < P.size(); ++I) {
            EXPECT_LE(std::abs(P[I].X - P[I - 1].X), 1);
            EXPECT_LE(std::abs(P[I].Y - P[I - 1].Y), 1);
        }
    }
    // A zero-length line has no steps, so the callback must never run.
    int Calls = 0;
    LineDDA(4, 4, 4, 4, [&](int, int) { ++Calls; });
    EXPECT_EQ(Calls, 0);
}

TEST(StretchTest, NearestNeighbourGivesExactBlocks)
{
    // 256 to 768 must make each source pixel a 3x3 block, and 2 to 4 a 2x2 block. RGB(X, Y, ...)
    // gives every pixel of the 256 case its own colour, so any wrong source pick is counted.
    for (auto [S, D] : {std::pair{256, 768}, {2, 4}}) {
        TBitmap Src(S, S);
        for (int Y = 0; Y < S; ++Y)
            for (int X = 0; X < S; ++X)
                Src.SetPixel(X, Y, RGB(X, Y, (X * 7 + Y) & 255));
        TBitmap Dst(D, D);
        Dst.Canvas()->StretchDraw(Rect(0, 0, D, D), Src);
        int K = D / S;
        int Bad = 0;
        for (int Y = 0; Y < D; ++Y)
            for (int X = 0; X < D; ++X)
                Bad += Dst.GetPixel(X, Y) != Src.GetPixel(X / K, Y / K);
        EXPECT_EQ(Bad, 0) << S << " -> " << D;
    }
}

TEST(StretchTest, DrawAndCopyRect)
{
    TBitmap Src(3, 3), Dst(6, 6);
    FillBitmap(Dst, 6, 6, clWhite);
    Src.SetPixel(1, 1, clRed);
    // Dst (2,2) receives Src pixel (0,0), which is never set and must be black; (5,5) lies past
    // the 3x3 copy and stays white.
    Dst.Canvas()->Draw(2, 2, Src);
    EXPECT_EQ(Dst.GetPixel(3, 3), clRed);
    EXPECT_EQ(Dst.GetPixel(2, 2), clBlack);
    EXPECT_EQ(Dst.GetPixel(5, 5), clWhite);
    // The single source pixel Rect(1,1,2,2) is stretched over the 2x2 destination, so both its
    // corners come out red.
    Dst.Canvas()->CopyRect(Rect(0, 0, 2, 2), *Src.Canvas(), Rect(1, 1, 2, 2));
    EXPECT_EQ(Dst.GetPixel(0, 0), clRed);
    EXPECT_EQ(Dst.GetPixel(1, 1), clRed);
}

TEST_F(CanvasFixture, TextIsDrawnInTheFontColourWithoutSmoothing)
{
    Reset(60, 24);
    C->Font.Color = clRed;
    C->Font.Height = -14;
    C->Brush.Style = bsClear;
    C->TextOut(2, 2, "Wg8");
    int W = C->TextWidth("Wg8"), H = C->TextHeight("Wg8");
    EXPECT_GT(W, 10);
    EXPECT_GE(H, 14);
    EXPECT_LT(H, 24);
    auto Red = PixelsOf(Bmp, clRed);
    EXPECT_GT(Red.size(), 20u);
    EXPECT_EQ(Red.size() + PixelsOf(Bmp, clWhite).size(), 60u * 24u); // no in-between shades
    // Red pixels must start at the x given to TextOut and end at most one pixel past the measured
    // width.
    for (auto [X, Y] : Red) {
        EXPECT_GE(X, 2);
        EXPECT_LT(X, 2 + W + 1);
    }
    // An opaque brush paints the background box.
    C->Brush.Style = bsSolid;
    // (0,0) is the top-left of the text box, so with a solid brush it must take the brush colour.
    C->TextOut(0, 0, "i");
    EXPECT_EQ(Bmp.GetPixel(0, 0), clBlue);
    EXPECT_TRUE(C->TextWidth("") == 0);
}

TEST_F(CanvasFixture, PixelsReadsAndOutsideIsNone)
{
    Bmp.SetPixel(3, 4, RGB(1, 2, 3));
    EXPECT_EQ(C->GetPixel(3, 4), RGB(1, 2, 3));
    // Coordinates outside the 10x8 bitmap, on either side, return clNone rather than a colour.
    EXPECT_EQ(C->GetPixel(-1, 0), clNone);
    EXPECT_EQ(C->GetPixel(10, 0), clNone);
}

TEST_F(CanvasFixture, NotXorAndFocusRectRestoreWhenDrawnTwice)
{
    // Every pixel gets its own colour, so any pixel left changed can be found.
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 10; ++X)
            Bmp.SetPixel(X, Y, RGB(X * 20, Y * 30, 77));
    TBitmap Before;
    Before.Assign(Bmp);
    C->Pen.Mode = pmNotXor;
    C->Pen.Color = clBlack;
    C->Brush.Style = bsClear;
    C->Rectangle(1, 1, 9, 7);
    EXPECT_NE(Bmp.GetPixel(1, 1), Before.GetPixel(1, 1));
    EXPECT_EQ(Bmp.GetPixel(1, 1), RGB(255 - 20, 255 - 30, 255 - 77)); // not-xor with black inverts
    // Drawing the same rectangle again inverts its pixels back, and DrawFocusRect called twice
    // with one rect must likewise undo itself, so the whole bitmap must equal Before.
    C->Rectangle(1, 1, 9, 7);
    C->DrawFocusRect(Rect(0, 0, 7, 5));
    C->DrawFocusRect(Rect(0, 0, 7, 5));
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 10; ++X)
            ASSERT_EQ(Bmp.GetPixel(X, Y), Before.GetPixel(X, Y)) << X << "," << Y;
}

TEST_F(CanvasFixture, PatternPenTakesPixelsFromItsBitmap)
{
    // The pattern is two pixels wide, red then blue, so the line from (0,0) to (6,0) alternates
    // over columns 0 to 5 and leaves the rest white.
    auto Pattern = std::make_shared<TBitmap>(2, 1);
    Pattern->SetPixel(0, 0, clRed);
    Pattern->SetPixel(1, 0, clBlue);
    C->Pen.Pattern = Pattern;
    C->MoveTo(0, 0);
    C->LineTo(6, 0);
    EXPECT_EQ(PixelGrid(Bmp, Legend, 0, 0, 10, 1), "RBRBRB....\n");
}

TEST_F(CanvasFixture, SurfaceFloodFillIsFourConnectedAndHandlesBigRegions)
{
    // A black wall across row 2 with a white gap at (2,2), plus a black pixel at (3,3); the fill
    // from (0,0) passes the gap and turns every white pixel red, going round (3,3).
    Reset(5, 5);
    C->Pen.Color = clBlack;
    C->MoveTo(0, 2);
    C->LineTo(5, 2);             // a wall across row 2
    Bmp.SetPixel(2, 2, clWhite); // gap
    Bmp.SetPixel(3, 3, clBlack);
    C->Brush.Color = clRed;
    C->FloodFill(0, 0, clWhite, fsSurface);
    EXPECT_EQ(PixelGrid(Bmp, Legend), "RRRRR\nRRRRR\n##R##\nRRR#R\nRRRRR\n");
    // A start pixel of another colour fills nothing.
    C->Brush.Color = clBlue;
    C->FloodFill(0, 2, clWhite, fsSurface);
    EXPECT_EQ(Bmp.GetPixel(0, 2), clBlack);

    TBitmap Big;
    FillBitmap(Big, 256, 256, clWhite);
    for (int Y = 1; Y < 255; Y += 2) // a serpentine maze
        for (int X = (Y % 4 == 1 ? 0 : 1); X < (Y % 4 == 1 ? 255 : 256); ++X)
            Big.SetPixel(X, Y, clBlack);
    // Walls on odd rows leave the gap at column 255 when Y % 4 is 1 and at column 0 otherwise, so
    // the only path from (0,0) winds through every corridor to the bottom rows.
    Big.Canvas()->Brush.Color = clRed;
    Big.Canvas()->FloodFill(0, 0, clWhite, fsSurface);
    EXPECT_EQ(Big.GetPixel(0, 254), clRed);
    EXPECT_EQ(Big.GetPixel(255, 255), clRed);
}

TEST(PainterCanvasTest, PaintsTheSamePixelsAsABitmapCanvas)
{
    // The same calls go to a bitmap canvas and to a TCanvas over a QPainter on a white RGB32
    // image. Pen width 2 is set inside the loop, so each canvas draws its first two shapes with
    // its starting width.
    TBitmap Bmp;
    FillBitmap(Bmp, 24, 20, clWhite);
    QImage Img(24, 20, QImage::Format_RGB32);
    Img.fill(Qt::white);
    QPainter P(&Img);
    TCanvas Widget(&P);
    for (TCanvas *C : {Bmp.Canvas(), &Widget}) {
        C->Pen.Color = clRed;
        C->Brush.Color = clBlue;
        C->Rectangle(1, 1, 8, 6);
        C->Ellipse(9, 1, 20, 12);
        C->Pen.Width = 2;
        C->RoundRect(1, 8, 9, 18, 5, 5);
        C->Polygon({{12, 14}, {22, 19}, {10, 19}});
    }
    // Reads back through the painter canvas while painting is active; inside the first rectangle
    // it must show the brush colour.
    EXPECT_EQ(Widget.GetPixel(2, 2), clBlue);
    // Ending the painter finishes its drawing before the image is converted.
    P.end();
    TBitmap FromPainter;
    FromPainter.FromImage(Img);
    EXPECT_EQ(PixelGrid(FromPainter, Legend), PixelGrid(Bmp, Legend));
}

TEST_F(CanvasFixture, DashedRectangleOutlineKeepsItsGaps)
{
    Reset(12, 8);
    C->Pen.Style = psDot; // three on, three off along the path
    C->Brush.Style = bsClear;
    // A clear brush leaves the inside white, so no fill hides gaps in the outline.
    C->Rectangle(0, 0, 12, 8);
    EXPECT_EQ(PixelGrid(Bmp, Legend, 0, 0, 12, 1), "RRR...RRR...\n");
    EXPECT_EQ(Bmp.GetPixel(5, 5), clWhite);
}

TEST_F(CanvasFixture, WidePenShapesFarOutsideAreClippedCheaply)
{
    // Vertices millions of pixels outside the 10x8 bitmap with a 5-pixel pen; the horizontal line
    // at y 4, drawn last, must leave (5,4) red.
    C->Pen.Width = 5;
    C->Polygon({{-2000000, 0}, {2000000, 3}, {0, 2000000}});
    C->MoveTo(-3000000, 4);
    C->LineTo(3000000, 4);
    EXPECT_EQ(Bmp.GetPixel(5, 4), clRed);
}
