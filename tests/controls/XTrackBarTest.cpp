#include "controls/XTrackBar.h"

#include "ControlTestUtils.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct TBarFixture
{
    TXTrackBar Bar;
    std::string Log; // S(tart), C(hange), E(nd), D(own), U(p)

    TBarFixture()
    {
        QObject::connect(&Bar, &TXTrackBar::OnStartChange, [this](TObject *) { Log += 'S'; });
        QObject::connect(&Bar, &TXTrackBar::OnChange, [this](TObject *) { Log += 'C'; });
        QObject::connect(&Bar, &TXTrackBar::OnEndChange, [this](TObject *) { Log += 'E'; });
        QObject::connect(&Bar, &TXTrackBar::OnMouseDown,
                         [this](TObject *, TMouseButton, TShiftState, int, int) { Log += 'D'; });
        QObject::connect(&Bar, &TXTrackBar::OnMouseUp,
                         [this](TObject *, TMouseButton, TShiftState, int, int) { Log += 'U'; });
        Bar.show();
    }
};

} // namespace

TEST(XTrackBarTest, DefaultsAndRangeRules)
{
    TXTrackBar B;
    EXPECT_EQ(B.width(), 100);
    EXPECT_EQ(B.height(), 16);
    EXPECT_EQ(B.Max(), 10);
    EXPECT_EQ(B.Step(), 5);
    B.SetPosition(7);
    B.SetMin(10); // = Max: ignored
    EXPECT_EQ(B.Min(), 0);
    B.SetMax(0);
    EXPECT_EQ(B.Max(), 10);
    B.SetMax(3);
    EXPECT_EQ(B.Position(), 3);
    B.SetPosition(4); // outside: ignored
    EXPECT_EQ(B.Position(), 3);
    B.SetMin(-5);
    B.SetMax(20);
    B.SetMin(5);
    EXPECT_EQ(B.Position(), 5);
    // Size rules: a horizontal bar is 16 high, and not 16 or less wide.
    B.show();
    B.resize(10, 40);
    EXPECT_EQ(B.width(), 100);
    EXPECT_EQ(B.height(), 16);
    B.SetOrientation(orVertical);
    EXPECT_EQ(B.width(), 16);
    EXPECT_EQ(B.height(), 100);
}

TEST(XTrackBarTest, PixelPositionConversions)
{
    TXTrackBar B; // 100 wide: travel 84
    struct
    {
        int Pos;
        float Pixel;
    } ToPixel[] = {{-3, 0}, {0, 0}, {5, 42}, {1, 8.4f}, {10, 84}, {12, 84}};
    for (const auto &C : ToPixel)
        EXPECT_FLOAT_EQ(B.PositionToPixel(C.Pos), C.Pixel) << C.Pos;
    struct
    {
        float X;
        int Pos;
    } ToPos[] = {{-4, 0}, {0, 0}, {4.2f, 0}, {4.3f, 1}, {42, 5}, {84, 10}, {200, 10}};
    for (const auto &C : ToPos)
        EXPECT_EQ(B.PixelToPosition(C.X), C.Pos) << C.X;
    // Halves go to the even neighbour: 2.5 -> 2 with range 0..84/ ... 21 px = 2.5 at 0..10.
    EXPECT_EQ(B.PixelToPosition(21), 2);
    EXPECT_EQ(B.PixelToPosition(63), 8); // 7.5 -> 8
}

TEST(XTrackBarTest, ClickBesideTheThumbStepsTowardTheMouse)
{
    TBarFixture F;
    F.Bar.SetPosition(5); // thumb at 42
    QTest::mouseClick(&F.Bar, Qt::RightButton, {}, QPoint(90, 8));
    EXPECT_EQ(F.Bar.Position(), 5);
    EXPECT_EQ(F.Log, "U"); // a right press does nothing at all; the release passes on
    F.Log.clear();
    QTest::mouseClick(&F.Bar, Qt::LeftButton, {}, QPoint(90, 8));
    EXPECT_EQ(F.Bar.Position(), 10);
    EXPECT_EQ(F.Log, "SCEDU");
    F.Log.clear();
    QTest::mouseClick(&F.Bar, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_EQ(F.Bar.Position(), 5);
    EXPECT_EQ(F.Log, "SCEDU");
}

TEST(XTrackBarTest, DragStopsAtTheEndsAndReportsEveryMove)
{
    TBarFixture F;
    F.Bar.SetPosition(5);
    Press(&F.Bar, 45, 8); // 3 pixels into the thumb
    MoveTo(&F.Bar, 45, 8, Qt::LeftButton);
    MoveTo(&F.Bar, 300, 8, Qt::LeftButton);
    EXPECT_EQ(F.Bar.Position(), 10);
    MoveTo(&F.Bar, -50, 8, Qt::LeftButton);
    EXPECT_EQ(F.Bar.Position(), 0);
    MoveTo(&F.Bar, 3 + 25, 8, Qt::LeftButton); // thumb at 25: 2.98 -> 3
    EXPECT_EQ(F.Bar.Position(), 3);
    Release(&F.Bar, 28, 8);
    EXPECT_EQ(F.Log, "SDCCCCEU");
    F.Log.clear();
    MoveTo(&F.Bar, 80, 8);
    EXPECT_EQ(F.Log, "");
}

TEST(XTrackBarTest, PaintsGrooveAndThumb)
{
    TXTrackBar B;
    B.SetColor(clWhite);
    B.SetPosition(5);
    const QImage Img = GrabImage(&B);
    EXPECT_EQ(PixelAt(Img, 10, 7), clGray); // groove
    EXPECT_EQ(PixelAt(Img, 10, 8), clGray);
    EXPECT_EQ(PixelAt(Img, 10, 6), clWhite);
    EXPECT_EQ(PixelAt(Img, 45, 3), clGray); // thumb outline from (42 + 3, 3)
    EXPECT_EQ(PixelAt(Img, 50, 8), clSilver);
    EXPECT_EQ(PixelAt(Img, 42, 7), clWhite); // thumb tile edge, no groove under it
    EXPECT_EQ(PixelAt(Img, 99, 8), clGray);
}

TEST(XTrackBarTest, GlyphReplacesTheTiles)
{
    // Four 16 x 16 pictures; fuchsia at (0, 0) is the transparent colour.
    TBitmap G(64, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            G.SetPixel(x, y, x < 16 ? clRed : x < 32 ? clBlue : x < 48 ? clGreen : clYellow);
    for (int x = 0; x < 64; ++x)
        G.SetPixel(x, 0, clFuchsia); // a transparent top row in every picture
    TXTrackBar B;
    B.SetColor(clWhite);
    B.SetGlyph(G);
    B.SetPosition(5); // thumb at 42
    const QImage Img = GrabImage(&B);
    EXPECT_EQ(PixelAt(Img, 45, 8), clRed);
    EXPECT_EQ(PixelAt(Img, 10, 8), clGreen);
    EXPECT_EQ(PixelAt(Img, 99, 8), clGreen); // a shorter last piece
    EXPECT_EQ(PixelAt(Img, 10, 0), clWhite); // transparent: the bar's colour
    EXPECT_EQ(PixelAt(Img, 45, 0), clWhite);
}
