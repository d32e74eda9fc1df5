/*
 * Checks the colour pickers by painting them into images and pressing them with the mouse: a hue
 * strip and a black-colour-white strip, the default palettes, the choice of black and white from a
 * palette, the grid of palette cells and the paint table. TStrip wraps a shown strip and logs its
 * change and mouse events in the order they arrive, so a test can check both the colours and the
 * order of events. Pixel checks use fixed sizes (strips 193 wide, 25 high) because each colour
 * depends on the column and the strip's size.
 */
#include "controls/BCWField.h"
#include "controls/PaintTable.h"
#include "controls/RGBField.h"
#include "controls/SelCtrls.h"

#include "ControlTestUtils.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A shown strip of the given size (showing resets it to blue, horizontal).
template <class TField> struct TStrip
{
    TField Field;
    // Each event adds one letter, so a string such as "CDCMUM" records both how many events came
    // and their order.
    std::string Log; // C(hange), D(own), M(ove), U(p)

    explicit TStrip(int Width)
    {
        // 25 high gives a marker triangle between rows 19 and 23.
        Field.resize(Width, 25);
        Field.show();
        QObject::connect(&Field, &TSpectrumField::OnChange, [this](TObject *) { Log += 'C'; });
        QObject::connect(&Field, &TCustomControl::OnMouseDown,
                         [this](TObject *, TMouseButton, TShiftState, int, int) { Log += 'D'; });
        QObject::connect(&Field, &TCustomControl::OnMouseMove,
                         [this](TObject *, TShiftState, int, int) { Log += 'M'; });
        QObject::connect(&Field, &TCustomControl::OnMouseUp,
                         [this](TObject *, TMouseButton, TShiftState, int, int) { Log += 'U'; });
    }
};

} // namespace

TEST(ColorPickerTest, HueStripFigures)
{
    TStrip<TRGBField> S(193);
    const QImage Img = GrabImage(&S.Field);
    // The first and the last column of a strip 193 wide.
    EXPECT_EQ(PixelAt(Img, 0, 5), RGB(254, 1, 0));
    EXPECT_EQ(PixelAt(Img, 192, 5), RGB(254, 0, 1));
    EXPECT_EQ(PixelAt(Img, 0, 15), ColorToRGB(S.Field.Color())); // marker strip

    S.Field.SetRGBColor(clBlue);
    // Setting the colour it already has sends no OnChange.
    EXPECT_EQ(S.Log, ""); // the strip already shows blue
    EXPECT_EQ(S.Field.RGBPixel(), 128);
    S.Field.SetRGBColor(RGB(128, 128, 128)); // as far from j 127 as from j 128: first wins
    EXPECT_EQ(S.Field.RGBPixel(), 32);
    EXPECT_EQ(S.Log, "C");
    // Setting the same grey again sends no second OnChange.
    S.Field.SetRGBColor(RGB(128, 128, 128));
    EXPECT_EQ(S.Log, "C");

    // The marker triangle: tip at (P, H - 6), base from P - 4 to P + 4 at H - 2.
    const QImage M = GrabImage(&S.Field);
    // With P = 32 and H = 25: the tip is at (32, 19), the base ends at (28, 23) and (36, 23), and
    // (32, 18), just above the tip, is not black.
    EXPECT_EQ(PixelAt(M, 32, 19), clBlack);
    EXPECT_EQ(PixelAt(M, 28, 23), clBlack);
    EXPECT_EQ(PixelAt(M, 36, 23), clBlack);
    EXPECT_NE(PixelAt(M, 32, 18), clBlack);

    S.Log.clear();
    Press(&S.Field, 0, 5, Qt::RightButton);
    // Column 0 gives the colour painted in column 0.
    EXPECT_EQ(S.Field.RGBColor(), RGB(254, 1, 0));
    EXPECT_TRUE(S.Field.mc);
    EXPECT_EQ(S.Field.mb, mbRight);
    MoveTo(&S.Field, 500, 5, Qt::RightButton); // clamped to the last column
    EXPECT_EQ(S.Field.RGBPixel(), 192);
    // The last column's colour.
    EXPECT_EQ(S.Field.RGBColor(), RGB(254, 0, 1));
    Release(&S.Field, 500, 5, Qt::RightButton);
    EXPECT_FALSE(S.Field.mc);
    // A move with no button pressed still sends OnMouseMove but no change.
    MoveTo(&S.Field, 50, 5);
    // Press: change then down; move with the button: change then move; release: up; move without a
    // button: move only.
    EXPECT_EQ(S.Log, "CDCMUM"); // OnChange precedes the mouse events
}

TEST(ColorPickerTest, BlackColorWhiteStripFigures)
{
    TStrip<TBCWField> S(193);
    // A new strip starts at blue, with its marker in column 96.
    EXPECT_EQ(S.Field.BCWColor(), clBlue);
    EXPECT_EQ(S.Field.BCWPixel(), 96);
    struct
    {
        int X;
        TColor Want;
    } Cases[] = {{0, clBlack}, {191, clWhite}, {192, clWhite}, {96, clBlue}};
    for (const auto &C : Cases) {
        QTest::mouseClick(&S.Field, Qt::LeftButton, {}, QPoint(C.X, 5));
        EXPECT_EQ(S.Field.BCWColor(), C.Want) << "x " << C.X;
    }
    TStrip<TBCWField> Wide(300);
    QTest::mouseClick(&Wide.Field, Qt::LeftButton, {}, QPoint(299, 5));
    // On a strip 300 wide, the last column is not pure white.
    EXPECT_EQ(Wide.Field.BCWColor(), RGB(254, 254, 255));

    // A new base keeps the marker: the shade is the new strip's colour there.
    S.Field.SetBCWColor(clBlue);
    S.Log.clear();
    // Changing the base keeps column 96, so the shade becomes the new base itself.
    S.Field.SetRGBColor(clRed);
    EXPECT_EQ(S.Field.BCWPixel(), 96);
    EXPECT_EQ(S.Field.BCWColor(), clRed);
    S.Field.SetBCWColor(RGB(0, 128, 0)); // re-based: the marker finds the base itself
    EXPECT_EQ(S.Field.RGBColor(), RGB(0, 128, 0));
    EXPECT_EQ(S.Field.BCWPixel(), 96);
    // One change for each of the two calls.
    EXPECT_EQ(S.Log, "CC");
    // Column 0 shows band 1 (band 0 is painted over); a press there gives black.
    const QImage Img = GrabImage(&S.Field);
    // Column 0 shows a colour just above black.
    EXPECT_EQ(PixelAt(Img, 0, 5), RGB(0, 1, 0));
    EXPECT_EQ(PixelAt(Img, 192, 5), clWhite);
}

TEST(ColorPickerTest, NarrowStripsLeaveTheLastColumnWithoutColour)
{
    for (int W : {100, 128, 129}) {
        // The strip's rectangle is two pixels narrower than the control.
        const TRect R{0, 0, W - 2, 15};
        // Widths 100 and 128 leave column W - 1 without a colour, so the colour there is clNone;
        // from 129 on it has one.
        const bool Covered = W >= 129;
        EXPECT_EQ(RGBSpectrumColor(W - 1, R, ftHORZ) != clNone, Covered) << W;
        EXPECT_EQ(BCWSpectrumColor(W - 1, R, clBlue, ftHORZ) != clNone, Covered) << W;
    }
    TStrip<TRGBField> S(100);
    QTest::mouseClick(&S.Field, Qt::LeftButton, {}, QPoint(99, 5));
    // A click in that column sets clNone as the colour.
    EXPECT_EQ(S.Field.RGBColor(), clNone);
}

TEST(ColorPickerTest, VerticalStrip)
{
    TRGBField F;
    F.resize(25, 193);
    F.show();
    F.SetRGBOrientation(ftVERT);
    F.SetRGBColor(clBlue); // already blue: marker from the orientation change
    EXPECT_EQ(F.RGBPixel(), 128);
    const QImage Img = GrabImage(&F);
    // Vertically, rows take the place of columns: row 0 and row 192 give the colours of the first
    // and last column of a horizontal strip.
    EXPECT_EQ(PixelAt(Img, 5, 0), RGB(254, 1, 0));
    EXPECT_EQ(PixelAt(Img, 5, 192), RGB(254, 0, 1));
    QTest::mouseClick(&F, Qt::LeftButton, {}, QPoint(5, 0));
    EXPECT_EQ(F.RGBColor(), RGB(254, 1, 0));
}

TEST(ColorPickerTest, DefaultPalette)
{
    int Count = 0;
    TPaletteEntries E{};
    GetDefaultPaletteEntries(0, Count, E);
    ASSERT_EQ(Count, 256);
    // Reads E when called, so after the second call it sees the new entries.
    auto At = [&](int i) { return PaletteEntryColor(E[i]); };
    EXPECT_EQ(At(9), clRed);
    EXPECT_EQ(At(16 + 15), RGB(240, 240, 240));
    EXPECT_EQ(At(32), RGB(255, 0, 0));
    EXPECT_EQ(At(33), RGB(255, 16, 16));
    // Entries 32 to 47 step from (255, 0, 0) towards white.
    EXPECT_EQ(At(40), RGB(255, 128, 128)); // 127.5 rounds to the even 128
    EXPECT_EQ(At(47), RGB(255, 239, 239));
    EXPECT_EQ(At(6 * 16 + 15), RGB(255, 211, 168)); // row 6: (255,128,0) -> (255,217,179)
    EXPECT_EQ(At(255), RGB(247, 247, 0));
    EXPECT_EQ(E[100].peFlags, PC_RESERVED);
    TPaletteHandle P = CreateDefaultPalette();
    EXPECT_EQ(P->Version, 0x300);

    GetDefaultPaletteEntries(1, Count, E);
    // The second set has two entries: white, then black.
    EXPECT_EQ(Count, 2);
    EXPECT_EQ(At(0), clWhite);
    EXPECT_EQ(At(1), clBlack);
}

TEST(ColorPickerTest, PaletteBlackWhite)
{
    TColor B, W;
    GetPaletteBlackWhite(nullptr, B, W);
    // With no palette, plain black and white.
    EXPECT_EQ(B, clBlack);
    EXPECT_EQ(W, clWhite);
    TPaletteHandle Two = CreateTwoColorPalette(RGB(200, 200, 190), RGB(20, 10, 0));
    GetPaletteBlackWhite(Two.get(), B, W);
    // Of two colours, the darker one is black.
    EXPECT_EQ(B, RGB(20, 10, 0));
    EXPECT_EQ(W, RGB(200, 200, 190));
    // Eight entries: indices from the palette, colours from the default 256.
    TPalette Odd;
    // A grey ramp from 255 down by 30: index 7 is 45.
    for (int i = 0; i < 8; ++i)
        Odd.Entries.push_back(
            {uint8_t(255 - 30 * i), uint8_t(255 - 30 * i), uint8_t(255 - 30 * i), 0});
    GetPaletteBlackWhite(&Odd, B, W);
    EXPECT_EQ(B, clGray);  // index 7 of the default palette
    EXPECT_EQ(W, clBlack); // index 0
    TPalette Empty;
    GetPaletteBlackWhite(&Empty, B, W);
    // An empty palette gives plain black and white, as no palette does.
    EXPECT_EQ(B, clBlack);
    EXPECT_EQ(W, clWhite);
}

TEST(ColorPickerTest, ColourGrid)
{
    TSelColor G;
    EXPECT_EQ(G.width(), 97);
    EXPECT_EQ(G.height(), 385);
    TPalette Eight;
    Eight.Entries.resize(8);
    G.CreatePaletteEntries(&Eight);
    // An eight-entry palette still fills the full 16 by 16 grid.
    EXPECT_EQ(G.PaletteEntryCount(), 256);
    EXPECT_EQ(G.ColCount(), 16);
    EXPECT_EQ(G.RowCount(), 16);
    EXPECT_EQ(G.width(), 193);

    G.CreateDefaultPaletteEntries(pf1bit);
    // Cells are 12 pixels apart plus one edge pixel: two cells make 25 wide and one row 13 high,
    // and sixteen cells make 193.
    EXPECT_EQ(G.width(), 25);
    EXPECT_EQ(G.height(), 13);
    QImage Img = GrabImage(&G);
    EXPECT_EQ(PixelAt(Img, 6, 6), clWhite);
    EXPECT_EQ(PixelAt(Img, 18, 6), clBlack);
    // The sunken frame: grey outer top-left, black inner, white outer bottom-right.
    EXPECT_EQ(PixelAt(Img, 0, 5), clGray);
    EXPECT_EQ(PixelAt(Img, 1, 5), clBlack);
    EXPECT_EQ(PixelAt(Img, 11, 5), clSilver);
    EXPECT_EQ(PixelAt(Img, 12, 5), clGray); // next cell's outer edge
    EXPECT_EQ(PixelAt(Img, 24, 5), clWhite);
    EXPECT_EQ(PixelAt(Img, 5, 12), clWhite);

    TColor Picked = clNone;
    TMouseButton Button = mbLeft;
    int Downs = 0;
    QObject::connect(&G, &TSelColor::OnSelect, [&](TObject *, TColor C, TMouseButton B) {
        Picked = C;
        Button = B;
    });
    QObject::connect(&G, &TCustomControl::OnMouseDown,
                     [&](TObject *, TMouseButton, TShiftState, int, int) { ++Downs; });
    G.show();
    QTest::mouseClick(&G, Qt::RightButton, {}, QPoint(13, 3));
    // (13, 3) falls in the second cell, which is black, and the right button is passed on.
    EXPECT_EQ(Picked, clBlack);
    EXPECT_EQ(Button, mbRight);
    QTest::mouseClick(&G, Qt::LeftButton, {}, QPoint(24, 12)); // the edge: nearest cell
    EXPECT_EQ(Picked, clBlack);
    // Picking a cell sends OnSelect but never OnMouseDown.
    EXPECT_EQ(Downs, 0);

    G.CreateDefaultPaletteEntries(pf4bit);
    EXPECT_EQ(G.width(), 193);
    EXPECT_EQ(G.height(), 13);
    // x = 12 * 9 + 5 = 113 lies in cell 9, which holds red.
    QTest::mouseClick(&G, Qt::LeftButton, {}, QPoint(12 * 9 + 5, 5));
    EXPECT_EQ(Picked, clRed);
}

TEST(ColorPickerTest, PaintTableHandsPaintingToItsOwner)
{
    TPaintTable T;
    // The table is 105 pixels wide by default.
    EXPECT_EQ(T.width(), 105);
    T.SetColor(clYellow);
    int Paints = 0;
    QObject::connect(&T, &TPaintTable::OnPaint, [&](TObject *) {
        ++Paints;
        TCanvas &C = *T.Canvas();
        // Before calling the handler, the table sets the brush to the colour given by SetColor.
        EXPECT_EQ(C.Brush.Color, clYellow);
        C.FillRect({0, 0, 105, 105});
        C.Brush.Color = clBlue;
        C.FillRect({10, 10, 20, 20});
    });
    const QImage Img = GrabImage(&T);
    // Grabbing the image paints it once, and the handler's drawing is what shows.
    EXPECT_EQ(Paints, 1);
    EXPECT_EQ(PixelAt(Img, 5, 5), clYellow);
    EXPECT_EQ(PixelAt(Img, 15, 15), clBlue);

    std::vector<int> Keys;
    QObject::connect(&T, &TPaintTable::OnKeyDown,
                     [&](TObject *, int &Key, Qt::KeyboardModifiers) { Keys.push_back(Key); });
    // The keys reach the table only when it can take the focus and has it.
    T.setFocusPolicy(Qt::StrongFocus);
    T.show();
    T.setFocus();
    QTest::keyClick(&T, Qt::Key_Left);
    QTest::keyClick(&T, Qt::Key_Down);
    EXPECT_EQ(Keys, (std::vector<int>{Qt::Key_Left, Qt::Key_Down}));
}
