/*
 * Tests the trim dialog and TrimImage. The dialog shows a frame of at most 256 x 256 over the
 * picture and reports it in Label1 as "L: T: R: B:". A press outside the frame centres it on the
 * mouse, clamped to the picture. A left drag moves it by the mouse's travel and stops at the
 * picture edges. Painting inverts the frame's outline, and DrawTrimFrame undoes itself when drawn
 * twice. TrimImage runs the dialog modally, which AnswerModal drives from a timer. On OK it crops
 * to the frame, keeping the pixel format and palette, and on Cancel it leaves the size alone.
 */
#include "dialogs/VXTrimImage.h"

#include "controls/PaintTable.h"
#include "framework/ResourceManager.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "tests/QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A picture whose every pixel tells where it came from: red = x mod 256,
// green = y mod 256, blue = x / 256 * 16 + y / 256.
void FillPositions(TBitmap &B)
{
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X)
            B.SetPixel(X, Y, RGB(X % 256, Y % 256, X / 256 * 16 + Y / 256));
}

// Same formula as FillPositions, so an expected colour can be computed for any source position;
// (300, 10) gives RGB(44, 10, 16).
TColor PositionColor(int X, int Y)
{
    return RGB(X % 256, Y % 256, X / 256 * 16 + Y / 256);
}

// Runs Answer on the next modal dialog while the code under test waits in exec().
void AnswerModal(std::function<void(QWidget *)> Answer)
{
    // The timer has no parent and polls every 10 ms, because exec() blocks the test. It stops and
    // schedules its own deletion before calling Answer, so the answer runs once even if the dialog
    // closes during it. It must be started before the call that opens the dialog.
    auto *Timer = new QTimer;
    QObject::connect(Timer, &QTimer::timeout, [Timer, Answer] {
        if (QWidget *W = QApplication::activeModalWidget()) {
            Timer->stop();
            Timer->deleteLater();
            Answer(W);
        }
    });
    Timer->start(10);
}

// Bmp is declared before Form, so it is built first and destroyed after the form that points to
// it.
struct TShownForm
{
    TBitmap Bmp;
    TTrimImageForm Form;
    TShownForm(int W, int H) : Bmp(W, H, pf24bit)
    {
        // The frame starts at the top left, at most 256 wide and high; a 300 x 200 picture gives
        // {0, 0, 255, 199}.
        Form.Rect = TRect{0, 0, std::min(W - 1, 255), std::min(H - 1, 255)};
        Form.SetPicture(&Bmp);
        Form.show();
        QApplication::processEvents();
    }
    QString Label() const { return Form.Label1->text(); }
    void Press(int X, int Y, Qt::MouseButton B = Qt::LeftButton)
    {
        QTest::mousePress(Form.PaintTable1, B, {}, QPoint(X, Y));
    }
    void Move(int X, int Y)
    {
        // The move event is built by hand so that it reports the left button as held while no
        // button causes it.
        QMouseEvent E(QEvent::MouseMove, QPointF(X, Y),
                      QPointF(Form.PaintTable1->mapToGlobal(QPoint(X, Y))), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Form.PaintTable1, &E);
    }
    void Release(int X, int Y, Qt::MouseButton B = Qt::LeftButton)
    {
        QTest::mouseRelease(Form.PaintTable1, B, {}, QPoint(X, Y));
    }
};

} // namespace

// The press at x 290 centres the 256-wide frame at 290 - 128 = 162, which the right edge clamps to
// 300 - 256 = 44. The move of -10 then gives 34.
TEST(TrimImageForm, PressOutsideTheFrameCentresItThenDragsIt)
{
    TShownForm T(300, 200);
    EXPECT_EQ(T.Label(), "L: 0, T: 0, R: 255, B: 199");
    T.Press(290, 100);
    EXPECT_EQ(T.Label(), "L: 44, T: 0, R: 299, B: 199");
    // Dragging on from there moves the frame with the mouse.
    T.Move(280, 100);
    EXPECT_EQ(T.Label(), "L: 34, T: 0, R: 289, B: 199");
    T.Release(280, 100);
    // Move still reports the left button held, so the frame stays only because the release ended
    // the drag.
    T.Move(200, 100); // no button held: nothing moves
    EXPECT_EQ(T.Label(), "L: 34, T: 0, R: 289, B: 199");
}

// In 600 x 400 the press at (255, 10) centres to left 255 - 128 = 127, while the top stays clamped
// at 0. The right press moves the frame but starts no drag.
TEST(TrimImageForm, RightPressOnlyJumpsAndEdgesCountAsOutside)
{
    TShownForm T(600, 400);
    // The frame's right column is outside for the press test: it recentres.
    T.Press(255, 10, Qt::RightButton);
    EXPECT_EQ(T.Label(), "L: 127, T: 0, R: 382, B: 255");
    T.Move(400, 300);
    EXPECT_EQ(T.Label(), "L: 127, T: 0, R: 382, B: 255");
    T.Release(400, 300, Qt::RightButton);
    // A left press inside only starts a drag.
    T.Press(200, 100);
    EXPECT_EQ(T.Label(), "L: 127, T: 0, R: 382, B: 255");
}

// (228, 188) is the frame's middle: 100 + 128 and 60 + 128. Right and bottom clamp to 499 and 399,
// which gives left 244 and top 144.
TEST(TrimImageForm, DraggingPastAnEdgeStopsAtThatEdge)
{
    struct TCase
    {
        int DX, DY;
        const char *Expected;
    };
    // The frame starts at (100, 60)-(355, 315) in a 500 x 400 picture and is
    // dragged from its middle.
    const TCase Cases[] = {
        {-1000, 0, "L: 0, T: 60, R: 255, B: 315"},     {1000, 0, "L: 244, T: 60, R: 499, B: 315"},
        {0, -1000, "L: 100, T: 0, R: 355, B: 255"},    {0, 1000, "L: 100, T: 144, R: 355, B: 399"},
        {-1000, 1000, "L: 0, T: 144, R: 255, B: 399"},
    };
    for (const TCase &C : Cases) {
        TShownForm T(500, 400);
        T.Form.Rect = TRect{100, 60, 355, 315};
        T.Press(228, 188);
        T.Move(228 + C.DX, 188 + C.DY);
        EXPECT_EQ(T.Label(), C.Expected) << C.DX << "," << C.DY;
        T.Release(228 + C.DX, 188 + C.DY);
    }
}

// The fill comes after show; grab repaints, so the new colour shows. Inverting gives 255 minus
// each channel: (245, 55, 225) on columns 0 and 255 and on row 255.
TEST(TrimImageForm, PaintShowsThePictureWithTheFrameInverted)
{
    TShownForm T(300, 260);
    T.Bmp.Canvas()->Brush.Color = RGB(10, 200, 30);
    T.Bmp.Canvas()->FillRect(TRect{0, 0, 300, 260});
    const QImage Shot = T.Form.PaintTable1->grab().toImage();
    EXPECT_EQ(Shot.pixel(100, 100), qRgb(10, 200, 30));
    EXPECT_EQ(Shot.pixel(0, 100), qRgb(245, 55, 225)); // left edge, inverted
    EXPECT_EQ(Shot.pixel(255, 100), qRgb(245, 55, 225));
    EXPECT_EQ(Shot.pixel(100, 255), qRgb(245, 55, 225));
    EXPECT_EQ(Shot.pixel(256, 100), qRgb(10, 200, 30)); // just outside
}

// The frame's right and bottom coordinates are drawn too: (10, 12) flips while (11, 12) and the
// inside (5, 5) do not. Each flip is an XOR with white, so a second draw restores every pixel.
TEST(TrimImage, DrawTrimFrameTwiceRestoresThePicture)
{
    TBitmap B(20, 20);
    FillPositions(B);
    TCanvas &C = *B.Canvas();
    C.Pen.Mode = pmCopy;
    C.Brush.Style = bsSolid;
    DrawTrimFrame(C, TRect{2, 3, 10, 12}, clBlack);
    EXPECT_EQ(B.GetPixel(2, 5), PositionColor(2, 5) ^ 0xFFFFFF);
    EXPECT_EQ(B.GetPixel(10, 12), PositionColor(10, 12) ^ 0xFFFFFF);
    EXPECT_EQ(B.GetPixel(11, 12), PositionColor(11, 12));
    EXPECT_EQ(B.GetPixel(5, 5), PositionColor(5, 5));
    DrawTrimFrame(C, TRect{2, 3, 10, 12}, clBlack);
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 20; ++X)
            ASSERT_EQ(B.GetPixel(X, Y), PositionColor(X, Y)) << X << "," << Y;
    EXPECT_EQ(C.Pen.Mode, pmCopy); // the canvas's settings come back
    EXPECT_EQ(C.Brush.Style, bsSolid);
}

TEST(TrimImage, OkKeepsTheFramedPartAndCancelKeepsEverything)
{
    struct TCase
    {
        int W, H;
        bool MoveFrame, Ok;
        int Left, Top, OutW, OutH;
    };
    // A 600 x 100 picture crops to 256 x 100, because the frame never exceeds the picture. The 300
    // x 200 press case reuses the left edge of 44 traced above.
    const TCase Cases[] = {
        {300, 300, false, true, 0, 0, 256, 256},
        {600, 100, false, true, 0, 0, 256, 100},
        {300, 200, true, true, 44, 0, 256, 200}, // press at (290, 100)
        {300, 200, true, false, 0, 0, 300, 200},
    };
    for (const TCase &C : Cases) {
        TBitmap B(C.W, C.H, pf32bit);
        FillPositions(B);
        AnswerModal([&](QWidget *W) {
            auto *Form = qobject_cast<TTrimImageForm *>(W);
            ASSERT_NE(Form, nullptr);
            if (C.MoveFrame) {
                QTest::mousePress(Form->PaintTable1, Qt::LeftButton, {}, QPoint(290, 100));
                QTest::mouseRelease(Form->PaintTable1, Qt::LeftButton, {}, QPoint(290, 100));
            }
            (C.Ok ? Form->Button1 : Form->Button2)->click();
        });
        // AnswerModal is armed before this call, and its reference capture of C stays valid
        // because the dialog runs inside it. Cancel returns false and keeps all 300 x 200 pixels.
        EXPECT_EQ(TrimImage(nullptr, B), C.Ok);
        ASSERT_EQ(B.Width(), C.OutW);
        ASSERT_EQ(B.Height(), C.OutH);
        EXPECT_EQ(B.PixelFormat(), pf32bit);
        for (int Y = 0; Y < C.OutH; ++Y)
            for (int X = 0; X < C.OutW; ++X)
                ASSERT_EQ(B.GetPixel(X, Y), PositionColor(C.Left + X, C.Top + Y))
                    << C.W << "x" << C.H << " at " << X << "," << Y;
    }
}

TEST(TrimImage, IndexedPicturesKeepFormatPaletteAndPixels)
{
    for (TPixelFormat F : {pf1bit, pf4bit, pf8bit}) {
        const int Colors = 1 << PixelFormatBits(F);
        TBitmap B(301, 270, F);
        std::vector<TColor> Palette;
        // The green channel 255 - i differs for every entry, so each colour read back names
        // exactly one palette index.
        for (int i = 0; i < Colors; ++i)
            Palette.push_back(RGB(i * 7 % 256, 255 - i, i));
        B.SetPalette(Palette);
        auto Index = [&](int X, int Y) { return (X * 3 + Y * 5) % Colors; };
        for (int Y = 0; Y < B.Height(); ++Y)
            for (int X = 0; X < B.Width(); ++X)
                B.SetPixel(X, Y, Palette[size_t(Index(X, Y))]);
        // The frame goes to (43, 14): an odd left edge splits the bytes.
        AnswerModal([](QWidget *W) {
            auto *Form = static_cast<TTrimImageForm *>(W);
            // In the 301 x 270 picture, the press gives left 171 - 128 = 43, and the top, 260 -
            // 128 = 132, clamps to 270 - 256 = 14.
            QTest::mousePress(Form->PaintTable1, Qt::RightButton, {}, QPoint(171, 260));
            Form->Button1->click();
        });
        ASSERT_TRUE(TrimImage(nullptr, B));
        EXPECT_EQ(B.PixelFormat(), F);
        ASSERT_EQ(B.Width(), 256);
        ASSERT_EQ(B.Height(), 256);
        for (int Y = 0; Y < 256; ++Y)
            for (int X = 0; X < 256; ++X)
                ASSERT_EQ(B.GetPixel(X, Y), Palette[size_t(Index(43 + X, 14 + Y))])
                    << PixelFormatBits(F) << " bits at " << X << "," << Y;
    }
}

TEST(TrimImage, SixteenBitPicturesAreShownAndKeptAs24Bits)
{
    TBitmap B(300, 200, pf16bit);
    QString Caption;
    AnswerModal([&](QWidget *W) {
        Caption = W->windowTitle();
        static_cast<TTrimImageForm *>(W)->Button2->click();
    });
    // Even on Cancel a pf16bit picture comes back as pf24bit, and the caption names 24Bpp after
    // resource string 20550 and the size.
    EXPECT_FALSE(TrimImage(nullptr, B));
    EXPECT_EQ(Caption, GetResStringDef(20550, "Bild trimmen") + " - 300x200 - 24Bpp");
    EXPECT_EQ(B.PixelFormat(), pf24bit);
}
