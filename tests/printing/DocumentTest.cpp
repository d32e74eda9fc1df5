// The recorded print document without a window: recording, replay at a zoom
// with an offset, objects, and the millimetre conversions.
#include "printing/Document.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

namespace {

// A white bitmap and a canvas on it with a black one-pixel pen and no brush.
struct TTarget
{
    // Bmp is declared before C, so it is constructed first and C can bind to its canvas in the
    // initialiser list.
    TBitmap Bmp;
    TCanvas &C;
    TTarget(int W, int H) : Bmp(W, H), C(*Bmp.Canvas())
    {
        C.Brush.Color = clWhite;
        C.FillRect({0, 0, W, H});
        // A clear brush makes a replayed Rectangle draw only its outline, so the white inside
        // stays visible.
        C.Brush.Style = bsClear;
        C.Pen.Color = clBlack;
        C.Pen.Width = 1;
    }
    TColor At(int X, int Y) const { return Bmp.GetPixel(X, Y); }
};

// Points of the canvas command that is item Index of page 0.
std::vector<TPoint> PointsOf(TDocument &Doc, int Index)
{
    // get_if gives null when the item holds another kind of data, such as a pen, brush or font,
    // and then an empty list is returned, so any item can be compared.
    const auto *D = std::get_if<TDocumentCanvasData>(&Doc.Page(0)->GetItem(Index)->Data_PT);
    return D ? D->Points : std::vector<TPoint>{};
}

} // namespace

// Replay maps a page point p to p * zoom / 100 + offset. At 50 % with offset (10, 20), (100, 100)
// becomes (60, 70) and (300, 200) becomes (160, 120).
TEST(DocumentReplay, RectangleAtHalfSizeWithOffset)
{
    TDocument Doc;
    Doc.BeginDoc("p");
    Doc.Canvas().Rectangle(100, 100, 300, 200);
    Doc.EndDoc();
    TTarget T(200, 200);
    Doc.DrawDoc(T.C, 0, 50, {10, 20});
    // The outline runs along [60, 160) x [70, 120).
    EXPECT_EQ(T.At(60, 70), clBlack);
    EXPECT_EQ(T.At(159, 119), clBlack);
    EXPECT_EQ(T.At(159, 70), clBlack);
    EXPECT_EQ(T.At(59, 70), clWhite);
    EXPECT_EQ(T.At(160, 119), clWhite);
    EXPECT_EQ(T.At(60, 120), clWhite);
    EXPECT_EQ(T.At(100, 100), clWhite); // no brush inside
}

// The fill's right and bottom edges are exclusive, so red ends at column 7, while columns 1 and 8
// stay white.
TEST(DocumentReplay, PointsRoundHalfToEven)
{
    TDocument Doc;
    Doc.BeginDoc("p");
    Doc.Canvas().Brush().SetStyle(bsSolid);
    Doc.Canvas().Brush().SetColor(clRed);
    Doc.Canvas().FillRect({5, 5, 15, 15}); // 2.5 -> 2 and 7.5 -> 8 at 50 %
    Doc.EndDoc();
    TTarget T(20, 20);
    Doc.DrawDoc(T.C, 0, 50, {0, 0});
    EXPECT_EQ(T.At(2, 2), clRed);
    EXPECT_EQ(T.At(1, 2), clWhite);
    EXPECT_EQ(T.At(7, 7), clRed);
    EXPECT_EQ(T.At(8, 7), clWhite);
}

// The font height is multiplied by zoom / 100 and rounded half to even: -67 * 1.5 = -100.5 gives
// -100, -67 * 0.5 = -33.5 gives -34, -67 * 0.25 = -16.75 gives -17, and -67 * 4 = -268. The pen
// width stays 5 at every zoom.
TEST(DocumentReplay, FontHeightScalesAndPenWidthDoesNot)
{
    TDocument Doc;
    Doc.BeginDoc("p");
    Doc.Canvas().Font().SetHeight(-67);
    Doc.Canvas().Pen().SetWidth(5);
    Doc.EndDoc();
    struct
    {
        long double Zoom;
        int Height;
    } Cases[] = {{150, -100}, {100, -67}, {50, -34}, {25, -17}, {400, -268}};
    for (const auto &K : Cases) {
        // A new target for each case keeps a font left by an earlier replay from carrying over.
        TTarget T(4, 4);
        Doc.DrawDoc(T.C, 0, K.Zoom, {0, 0});
        EXPECT_EQ(T.C.Font.Height, K.Height) << double(K.Zoom);
        EXPECT_EQ(T.C.Pen.Width, 5) << double(K.Zoom);
    }
}

// The drawn image's size scales with the zoom just as coordinates do. The checks find each image
// pixel at its shifted position and white one pixel past each edge.
TEST(DocumentReplay, DrawCoversTheBitmapAtItsSizeTimesZoom)
{
    TBitmap Img(32, 32);
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X)
            Img.SetPixel(X, Y, RGB(X * 8, Y * 8, 100));
    TDocument Doc;
    Doc.BeginDoc("p");
    Doc.Canvas().Draw(500, 800, Img);
    Doc.EndDoc();

    TTarget T(500, 750);
    Doc.DrawDoc(T.C, 0, 100, {-100, -120}); // covers (400, 680)-(432, 712)
    EXPECT_EQ(T.At(400, 680), Img.GetPixel(0, 0));
    EXPECT_EQ(T.At(431, 711), Img.GetPixel(31, 31));
    EXPECT_EQ(T.At(420, 690), Img.GetPixel(20, 10));
    EXPECT_EQ(T.At(432, 711), clWhite);
    EXPECT_EQ(T.At(431, 712), clWhite);
    EXPECT_EQ(T.At(399, 680), clWhite);

    TTarget H(300, 450);
    Doc.DrawDoc(H.C, 0, 50, {0, 0}); // 16 x 16 from (250, 400), every second pixel
    // At 50 % screen pixel k shows image pixel 2k + 1, so the first pixel is image (1, 1) and the
    // sixteenth (k = 15) is image (31, 31).
    EXPECT_EQ(H.At(250, 400), Img.GetPixel(1, 1));
    EXPECT_EQ(H.At(265, 415), Img.GetPixel(31, 31));
    EXPECT_EQ(H.At(266, 415), clWhite);
}

// Canvas calls before BeginDoc and after EndDoc are not recorded. In between, each canvas command
// and each brush change becomes one item, so page 0 holds the ellipse and page 1 holds the brush
// and the line.
TEST(DocumentRecording, OnlyBetweenBeginAndEndDoc)
{
    TDocument Doc;
    Doc.Canvas().Rectangle(0, 0, 5, 5);
    Doc.Canvas().Pen().SetColor(clRed);
    EXPECT_EQ(Doc.PageCount(), 0);
    Doc.BeginDoc("first");
    Doc.Canvas().Ellipse(0, 0, 5, 5);
    Doc.NewPage("second");
    Doc.Canvas().Brush().SetColor(clBlue);
    Doc.Canvas().LineTo(3, 3);
    Doc.EndDoc();
    Doc.Canvas().Rectangle(1, 1, 2, 2);
    Doc.Canvas().Font().SetName("X");
    ASSERT_EQ(Doc.PageCount(), 2);
    EXPECT_EQ(Doc.Page(0)->Count(), 1);
    EXPECT_EQ(Doc.Page(1)->Count(), 2);
    EXPECT_EQ(Doc.Page(1)->GetItem(0)->Data_ID, diBrush);
    EXPECT_EQ(Doc.Page(1)->GetItem(1)->Data_ID, diCanvas);
    // GetPageTitle(1) is the title given to NewPage; -1 and 2 lie outside the two pages and give
    // empty text.
    EXPECT_EQ(Doc.GetPageTitle(1), "second");
    EXPECT_EQ(Doc.GetPageTitle(-1), "");
    EXPECT_EQ(Doc.GetPageTitle(2), "");
    // A new document starts over.
    Doc.BeginDoc("again");
    // BeginDoc drops the earlier pages and opens one fresh, empty page.
    EXPECT_EQ(Doc.PageCount(), 1);
    EXPECT_EQ(Doc.Page(0)->Count(), 0);
}

// Value tells which font property an item carries: the size item has Value 2, and Copy writes one
// item per property with Values 0 to 5 in order, giving 1 + 6 items on the page.
TEST(DocumentRecording, FontSizeAndCopyRecordHeightsAndSixChanges)
{
    TDocument Doc;
    TDocumentInfo I;
    I.PhyPageWidth = I.PageWidth = 4961;
    I.PhyPageHeight = I.PageHeight = 7016;
    I.PxPerMmX = I.PxPerMmY = 24; // 610 pixels per inch after rounding
    Doc.InitDoc(I);
    Doc.BeginDoc("p");
    Doc.Canvas().Font().SetSize(8);
    TFont F;
    F.Name = "Serif";
    F.Height = -30;
    F.Style = fsBold;
    Doc.Canvas().Font().Copy(F);
    Doc.EndDoc();
    TDocumentPage &P = *Doc.Page(0);
    ASSERT_EQ(P.Count(), 7);
    // std::get throws if item 0 holds other data, which fails the test instead of reading the
    // wrong alternative.
    const auto &Size = std::get<TDocumentFontData>(P.GetItem(0)->Data_PT);
    EXPECT_EQ(Size.Value, 2);
    EXPECT_EQ(Size.Height, -68); // 8 * 610 / 72 = 67.8
    const int Order[] = {0, 1, 2, 3, 4, 5};
    for (int K = 0; K < 6; ++K)
        EXPECT_EQ(std::get<TDocumentFontData>(P.GetItem(K + 1)->Data_PT).Value, Order[K]);
    EXPECT_EQ(std::get<TDocumentFontData>(P.GetItem(6)->Data_PT).Name, "Serif");
    // 30 * 72 / 610 is about 3.54, which reads back as 4.
    EXPECT_EQ(Doc.Canvas().Font().Size(), 4); // 30 px at 610 pixels per inch
}

// A recorded clip limits the fills after it until the next SetClipRect. An empty rectangle, here
// one whose left equals its right, removes the clip instead of clipping everything, so the blue
// fill draws in full.
TEST(DocumentReplay, ClipRectanglesStayInsideTheCanvasClip)
{
    TDocument Doc;
    Doc.BeginDoc("p");
    Doc.Canvas().SetClipRect({0, 0, 10, 10});
    Doc.Canvas().Brush().SetStyle(bsSolid);
    Doc.Canvas().Brush().SetColor(clRed);
    Doc.Canvas().FillRect({0, 0, 20, 20});
    Doc.Canvas().SetClipRect({5, 5, 5, 15}); // empty: only removes the clip
    Doc.Canvas().Brush().SetColor(clBlue);
    Doc.Canvas().FillRect({12, 0, 20, 20});
    Doc.EndDoc();

    TTarget T(20, 20);
    Doc.DrawDoc(T.C, 0, 100, {0, 0});
    EXPECT_EQ(T.At(9, 9), clRed);
    EXPECT_EQ(T.At(10, 9), clWhite);
    EXPECT_EQ(T.At(15, 15), clBlue);
    // After replay the target canvas is left with no clip, as it was before.
    EXPECT_FALSE(T.C.ClipRect().has_value());

    // The canvas's own clip (a paint event's area) is never widened.
    TTarget B(20, 20);
    // A clip already set on the canvas bounds every recorded one and is restored afterwards.
    // Removing the recorded clip widens only back to (0, 0, 16, 20), so blue stops at column 15.
    B.C.SetClipRect({0, 0, 16, 20});
    Doc.DrawDoc(B.C, 0, 100, {0, 0});
    EXPECT_EQ(B.At(15, 15), clBlue);
    EXPECT_EQ(B.At(16, 15), clWhite);
    EXPECT_EQ(B.C.ClipRect(), std::optional<TRect>(TRect{0, 0, 16, 20}));
}

// FindObj takes a screen point at the given zoom, finds the object whose page rectangle holds it,
// returns that object's index and writes its rectangle scaled to the zoom into R. Example: (100,
// 100) at 50 % is page (200, 200), on object 0's exclusive edge but inside object 1, which comes
// back as (75, 75, 200, 200).
TEST(DocumentObjects, FindObjScalesRectanglesAndKeepsObjRectWithoutObjects)
{
    TDocument Doc;
    Doc.BeginDoc("p");
    Doc.BeginObj({100, 100, 200, 200});
    Doc.EndObj();
    Doc.BeginObj({150, 150, 400, 400});
    Doc.EndObj();
    Doc.NewPage("empty");
    Doc.EndDoc();

    TRect R{1, 2, 3, 4};
    // Page 1 has no objects and page 5 does not exist; both give -1, and on the empty page R keeps
    // its value.
    EXPECT_EQ(Doc.FindObj(1, 100, {120, 120}, R), -1);
    EXPECT_EQ(R, (TRect{1, 2, 3, 4}));
    EXPECT_EQ(Doc.FindObj(5, 100, {120, 120}, R), -1);

    EXPECT_EQ(Doc.FindObj(0, 50, {50, 50}, R), 0); // left and top inclusive
    EXPECT_EQ(R, (TRect{50, 50, 100, 100}));
    EXPECT_EQ(Doc.FindObj(0, 50, {100, 100}, R), 1); // right and bottom exclusive
    EXPECT_EQ(R, (TRect{75, 75, 200, 200}));
    EXPECT_EQ(Doc.FindObj(0, 50, {200, 200}, R), -1);
}

// An object's StartItem is the first canvas command after BeginObj, not the pen change before it.
// MoveObj shifts the object's rectangle and every point of the items from StartItem to EndItem,
// and leaves the items outside them alone.
TEST(DocumentObjects, MoveObjMovesExactlyTheObjectsCommands)
{
    TDocument Doc;
    Doc.BeginDoc("p");
    Doc.Canvas().Rectangle(0, 0, 10, 10); // 0: before the object
    Doc.BeginObj({20, 20, 60, 60});
    Doc.Canvas().Pen().SetColor(clRed);           // 1: no command, does not start the object
    Doc.Canvas().FillRect({20, 20, 30, 30});      // 2
    // The third recorded point is the corner size (8, 6), which is shifted as well: (8 + 5, 6 - 7)
    // = (13, -1).
    Doc.Canvas().RoundRect(20, 20, 60, 60, 8, 6); // 3: the corner size moves too
    Doc.EndObj();
    Doc.Canvas().LineTo(70, 70);    // 4: after it
    // This object records no command, so moving it changes only its rectangle.
    Doc.BeginObj({80, 80, 90, 90}); // an object without commands
    Doc.EndDoc();

    const TDocumentObject &O = *Doc.Page(0)->GetObject(0);
    EXPECT_EQ(O.StartItem(), 2);
    EXPECT_EQ(O.EndItem(), 3);
    Doc.MoveObj(0, 0, {5, -7});
    EXPECT_EQ(O.Rect(), (TRect{25, 13, 65, 53}));
    EXPECT_EQ(PointsOf(Doc, 0), (std::vector<TPoint>{{0, 0}, {10, 10}}));
    EXPECT_EQ(PointsOf(Doc, 2), (std::vector<TPoint>{{25, 13}, {35, 23}}));
    EXPECT_EQ(PointsOf(Doc, 3), (std::vector<TPoint>{{25, 13}, {65, 53}, {13, -1}}));
    EXPECT_EQ(PointsOf(Doc, 4), (std::vector<TPoint>{{70, 70}}));

    Doc.MoveObj(0, 1, {1, 1});
    EXPECT_EQ(Doc.Page(0)->GetObject(1)->Rect(), (TRect{81, 81, 91, 91}));
    EXPECT_EQ(PointsOf(Doc, 4), (std::vector<TPoint>{{70, 70}}));
    Doc.MoveObj(0, 2, {1, 1}); // no such object
    Doc.MoveObj(3, 0, {1, 1}); // no such page
    // Indexes out of range do nothing, to object 0 or anything else.
    EXPECT_EQ(O.Rect(), (TRect{25, 13, 65, 53}));
}

// A new TDocument describes an A4 sheet, 210 by 297 mm, at the screen's pixels per millimetre.
// With 24 and 12 pixels per millimetre, millimetres are multiplied by those values and rounded
// half to even, so 0.0625 * 24 and 0.125 * 12 are both 1.5, and 0.1875 * 24 is 4.5. Pixels are
// divided back: 60 / 24 = 30 / 12 = 2.5 mm. The screen conversion keeps the screen's resolution
// and ignores InitDoc.
TEST(DocumentGeometry, MillimetresAndTheDefaultSheet)
{
    TDocument Doc;
    const TScreenInfo S = Doc.ScreenInfo();
    ASSERT_GT(S.PxPerMmX, 0);
    EXPECT_EQ(Doc.PageInfo().PhyPageWidth, 210 * S.PxPerMmX);
    EXPECT_EQ(Doc.PageInfo().PageHeight, 297 * S.PxPerMmY);

    TDocumentInfo I;
    I.PxPerMmX = 24;
    I.PxPerMmY = 12;
    Doc.InitDoc(I);
    EXPECT_EQ(Doc.PageMillimeterToPixel({20, 20}), (TPoint{480, 240}));
    EXPECT_EQ(Doc.PageMillimeterToPixelX(0.0625L), 2); // 1.5 -> 2
    EXPECT_EQ(Doc.PageMillimeterToPixelY(0.125L), 2);  // 1.5 -> 2
    EXPECT_EQ(Doc.PageMillimeterToPixelX(0.1875L), 4); // 4.5 -> 4
    const TFloatPoint Mm = Doc.PagePixelToMillimeter({60, 30});
    EXPECT_DOUBLE_EQ(double(Mm.X), 2.5);
    EXPECT_DOUBLE_EQ(double(Mm.Y), 2.5);
    EXPECT_EQ(Doc.ScreenMillimeterToPixel({10, 10}), (TPoint{10 * S.PxPerMmX, 10 * S.PxPerMmY}));
}

// Without a listener, a TDocumentCanvas draws straight onto its own bitmap, which also does the
// text measuring; at font height -20 a line is at least 20 pixels high.
TEST(DocumentCanvas, WithoutListenerDrawsOnTheMeasuringSurface)
{
    TDocumentCanvas C;
    C.Brush().SetColor(clRed);
    C.FillRect({0, 0, 1, 1});
    EXPECT_EQ(C.Canvas().Bitmap()->GetPixel(0, 0), clRed);
    C.Font().SetHeight(-20);
    EXPECT_GT(C.TextWidth("Wide text"), C.TextWidth("W"));
    EXPECT_GE(C.TextHeight("Wg"), 20);
}
