// Finding one's way around the image view as a person does it: Ctrl+wheel at
// a cell, the middle button and Space with the left button dragging the view.
// Every event goes in as the window system delivers it: spontaneous, to the
// top-level window, which hands it to the widget under the mouse or in focus.
#include "MainFormFixture.h"
#include "controls/StatusBar.h"
#include "dialogs/VXNew.h"

#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Helpers that act in global screen coordinates: they turn a screen point into events delivered to
// the top-level window, and read back the cell under a point and the current scroll position.
class NavigateTest : public TMainFormTest
{
protected:
    // The event is marked spontaneous and handed to the window handle through the application's
    // notify, so it takes the window-system route and the window passes it on to the widget under
    // the mouse or in focus, rather than going straight to one widget.
    void Deliver(QEvent &E)
    {
        QSpontaneKeyEvent::setSpontaneous(&E);
        qApp->notify(Form->windowHandle(), &E);
    }
    QPoint InWindow(QPoint Global) const { return Form->mapFromGlobal(Global); }
    // A vertical wheel event with no pixel delta and no buttons held; 120 is one notch, so Delta
    // 120 is one notch up and -120 one notch down.
    void Wheel(QPoint Global, int Delta, Qt::KeyboardModifiers Keys)
    {
        QWheelEvent E(QPointF(InWindow(Global)), QPointF(Global), QPoint(), QPoint(0, Delta),
                      Qt::NoButton, Keys, Qt::NoScrollPhase, false);
        Deliver(E);
    }
    // Button is the button that changed and Held the buttons down after the event: a press carries
    // the button in both, a move NoButton with it held, and a release the button with none held.
    void Mouse(QEvent::Type Type, QPoint Global, Qt::MouseButton Button, Qt::MouseButtons Held)
    {
        QMouseEvent E(Type, QPointF(InWindow(Global)), QPointF(Global), Button, Held,
                      Qt::NoModifier);
        Deliver(E);
    }
    void Key(QEvent::Type Type, int Key, bool Repeat = false)
    {
        // Space also carries the text " ", as a typed key does; other keys carry none. Repeat
        // marks an auto-repeated event of a held key.
        QKeyEvent E(Type, Key, Qt::NoModifier, Key == Qt::Key_Space ? " " : "", Repeat);
        Deliver(E);
    }
    // The centre of cell (Col, Row) on the screen.
    QPoint CellCentre(int Col, int Row) const
    {
        // PixelToRect gives the cell's rectangle in the box's own coordinates; its midpoint,
        // rounded down by integer division, is mapped to the screen.
        const TRect R = Form->Part<TPixelBox>("PixelBox")->PixelToRect(Col, Row);
        return Form->Part<TPixelBox>("PixelBox")
            ->mapToGlobal(QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    }
    // The inverse of CellCentre: the screen point is mapped into the box, and MouseToPixel fills
    // Cell's X and Y.
    TPoint CellAt(QPoint Global) const
    {
        const QPoint P = Form->Part<TPixelBox>("PixelBox")->mapFromGlobal(Global);
        TPoint Cell;
        Form->Part<TPixelBox>("PixelBox")->MouseToPixel(P.x(), P.y(), Cell.X, Cell.Y);
        return Cell;
    }
    // Horizontal bar value as x, vertical as y.
    QPoint Scroll() const
    {
        return {Form->Part<QScrollArea>("ScrollBox")->horizontalScrollBar()->value(),
                Form->Part<QScrollArea>("ScrollBox")->verticalScrollBar()->value()};
    }
};

// (Where the whole picture fits the view it stays at the view's corner: no
// scrolling can keep a cell in place there.)
TEST_F(NavigateTest, CtrlWheelZoomsKeepingTheCellUnderTheMouse)
{
    AddImage(128, 128);
    // Notches above 0 zoom in and below 0 zoom out, one wheel event per notch.
    const struct
    {
        int Col, Row, StartSize, Notches;
    } Cases[] = {
        {3, 4, 25, 1},  {10, 7, 25, -1}, {20, 15, 10, 3}, {2, 2, 50, -4},
        {30, 20, 6, 2}, {60, 40, 6, 3},  {0, 0, 25, 2},
    };
    for (const auto &C : Cases) {
        Form->Part<TPixelBox>("PixelBox")->SetPixelSize(C.StartSize);
        // The controls are updated before the scroll bars are set, since a QScrollBar clamps any
        // value to its current range.
        Form->UpdateControls();
        // The cell somewhere inside the view, not at its corner.
        Form->Part<QScrollArea>("ScrollBox")
            ->horizontalScrollBar()
            ->setValue(Form->Part<TPixelBox>("PixelBox")->PixelToRect(C.Col, C.Row).Left - 40);
        Form->Part<QScrollArea>("ScrollBox")
            ->verticalScrollBar()
            ->setValue(Form->Part<TPixelBox>("PixelBox")->PixelToRect(C.Col, C.Row).Top - 30);
        // The wheel goes to the cell's centre, and the assertion makes sure that point really lies
        // inside the viewport.
        const QPoint At = CellCentre(C.Col, C.Row);
        ASSERT_TRUE(
            Form->Part<QScrollArea>("ScrollBox")
                ->viewport()
                ->rect()
                .contains(Form->Part<QScrollArea>("ScrollBox")->viewport()->mapFromGlobal(At)));
        // A case with Notches -4 sends four separate events of -120.
        for (int N = 0; N < std::abs(C.Notches); ++N)
            Wheel(At, C.Notches > 0 ? 120 : -120, Qt::ControlModifier);
        const int Size = Form->Part<TPixelBox>("PixelBox")->PixelSize();
        EXPECT_TRUE(C.Notches > 0 ? Size > C.StartSize : Size < C.StartSize) << Size;
        // The same screen point is read again after the zoom: the cell under the mouse must still
        // be the one zoomed at.
        const TPoint Now = CellAt(At);
        EXPECT_EQ(Now.X, C.Col) << C.StartSize << " " << C.Notches << " -> " << Size;
        EXPECT_EQ(Now.Y, C.Row) << C.StartSize << " " << C.Notches << " -> " << Size;
    }
}

TEST_F(NavigateTest, CtrlWheelStopsAtOneAndFiftyAndPlainWheelStillScrolls)
{
    AddImage(256, 256);
    const QPoint At = CellCentre(1, 1);
    // From 48, three notches in must stop at 50, and the status bar's panel 4 shows that as 50:1.
    Form->Part<TPixelBox>("PixelBox")->SetPixelSize(48);
    for (int N = 0; N < 3; ++N)
        Wheel(At, 120, Qt::ControlModifier);
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelSize(), 50);
    EXPECT_EQ(Form->Part<TStatusBar>("StatusBar1")->PanelText(4), "Zoom: 50:1");
    // From 2, three notches out stop at 1. The centre is looked up again each time because the
    // zoom moves the cell on the screen.
    Form->Part<TPixelBox>("PixelBox")->SetPixelSize(2);
    for (int N = 0; N < 3; ++N)
        Wheel(CellCentre(1, 1), -120, Qt::ControlModifier);
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelSize(), 1);

    Form->Part<TPixelBox>("PixelBox")->SetPixelSize(25);
    Form->UpdateControls();
    const QPoint Before = Scroll();
    // Without Ctrl the wheel scrolls instead: one notch down adds 120 to the vertical bar, leaves
    // the horizontal bar alone and keeps the zoom.
    Wheel(CellCentre(1, 1), -120, Qt::NoModifier);
    EXPECT_EQ(Scroll(), Before + QPoint(0, 120));
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelSize(), 25);
}

TEST_F(NavigateTest, TheMiddleButtonAndSpaceWithTheLeftButtonDragTheView)
{
    TImageData *Data = AddImage(256, 256);
    // Both bars start at 600, so that the drags have room to scroll either way.
    Form->Part<QScrollArea>("ScrollBox")->horizontalScrollBar()->setValue(600);
    Form->Part<QScrollArea>("ScrollBox")->verticalScrollBar()->setValue(600);
    TBitmap Before;
    // A copy of the picture, to prove afterwards that the drags painted nothing.
    Before.Assign(*Data->OrgBmp);
    // Press at cell (30, 30), move half way and then the whole way with the button held, and
    // release; By is the hand's movement in screen pixels.
    const auto Drag = [&](Qt::MouseButton Button, QPoint By) {
        const QPoint From = CellCentre(30, 30);
        Mouse(QEvent::MouseButtonPress, From, Button, Button);
        Mouse(QEvent::MouseMove, From + By / 2, Qt::NoButton, Button);
        Mouse(QEvent::MouseMove, From + By, Qt::NoButton, Button);
        Mouse(QEvent::MouseButtonRelease, From + By, Button, Qt::NoButton);
    };

    QPoint Start = Scroll();
    Drag(Qt::MiddleButton, {40, -30});
    EXPECT_EQ(Scroll(), Start - QPoint(40, -30)); // the image follows the hand

    // The box takes focus so that the Space events, which the window routes to the focused widget,
    // reach it; the cursor is put over the cell where the drag will start.
    Form->Part<TPixelBox>("PixelBox")->setFocus();
    QCursor::setPos(CellCentre(30, 30));
    // A press, then an auto-repeated release and press, as a held key produces; those repeats must
    // not end the Space mode, or the drag below would paint.
    Key(QEvent::KeyPress, Qt::Key_Space);
    Key(QEvent::KeyRelease, Qt::Key_Space, true); // a held key's repeats
    Key(QEvent::KeyPress, Qt::Key_Space, true);
    Start = Scroll();
    Drag(Qt::LeftButton, {-25, 35});
    // With Space held, the left button drags as the middle one does: a hand movement of (-25, 35)
    // moves the scroll by (25, -35).
    EXPECT_EQ(Scroll(), Start - QPoint(-25, 35));
    Key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Data->OrgBmp->Width() == Before.Width()); // the drags painted nothing
    // Each row is compared over 256 pixels of three bytes each.
    for (int Y = 0; Y < 256; ++Y)
        ASSERT_EQ(0, memcmp(Data->OrgBmp->ScanLine(Y), Before.ScanLine(Y), size_t(256 * 3)));

    // Space released: the left button paints again.
    Start = Scroll();
    Drag(Qt::LeftButton, {10, 0});
    // Without Space the left button does not scroll the view.
    EXPECT_EQ(Scroll(), Start);
}

// A picture fits the view when neither scroll bar has anything to scroll, and
// the fitting size is the largest: one step more makes the view scroll.
TEST_F(NavigateTest, FitShowsTheWholePictureAsLargeAsItFits)
{
    auto *Box = Form->Part<TPixelBox>("PixelBox");
    auto *View = Form->Part<QScrollArea>("ScrollBox");
    const auto Scrolls = [&] {
        // Pending events run first, so the bars' ranges follow the latest size; a maximum above 0
        // means that bar can scroll.
        QApplication::processEvents();
        return View->horizontalScrollBar()->maximum() > 0 ||
               View->verticalScrollBar()->maximum() > 0;
    };
    // Each width is tried square, four cells high and 256 cells high, in three window sizes.
    const QSize Windows[] = {{1024, 768}, {800, 600}, {1500, 1000}};
    const int Sizes[] = {4, 16, 32, 48, 100, 256};
    for (QSize Window : Windows) {
        Form->resize(Window);
        for (int W : Sizes)
            for (int H : {W, 4, 256}) {
                AddImage(W, H);
                // The start size is far from the fit in either direction (3 for wide pictures, 40
                // for others), so Fit must change it to pass.
                Box->SetPixelSize(W > 100 ? 3 : 40);
                ASSERT_TRUE(Trigger("FitAction1"));
                const int Size = Box->PixelSize();
                const std::string Case = std::to_string(W) + "x" + std::to_string(H) + " in " +
                                         std::to_string(Window.width());
                EXPECT_EQ(Form->Part<TStatusBar>("StatusBar1")->PanelText(4),
                          QStringLiteral("Zoom: %1:1").arg(Size))
                    << Case;
                // Size 1 is the floor, where the picture may still not fit, so only larger sizes
                // must show no scrolling.
                if (Size > 1) {
                    EXPECT_FALSE(Scrolls()) << Case << " at " << Size;
                }
                // Below the maximum of 50, one step more must make the view scroll, which shows
                // the fitted size is the largest.
                if (Size < 50) {
                    Box->SetPixelSize(Size + 1);
                    EXPECT_TRUE(Scrolls()) << Case << " at " << Size + 1;
                }
                // Each case closes its image, so the next case opens a fresh one.
                ASSERT_TRUE(Trigger("CloseAction1"));
            }
    }
}

TEST_F(NavigateTest, NewAndOpenFitAndCtrlOneShowsActualPixels)
{
    auto *Box = Form->Part<TPixelBox>("PixelBox");
    // The third radio button picks 32 x 32, and Button1 confirms the dialog.
    AnswerNextDialog([](QWidget *W) {
        static_cast<TNewForm *>(W)->RadioButton[2]->click(); // 32 x 32
        static_cast<TNewForm *>(W)->Button1->click();
    });
    ASSERT_TRUE(Trigger("NewAction1"));
    const int NewSize = Box->PixelSize();
    // The expected size fits 32 x 32 into the client panel less the scroll area's frame on each
    // side.
    EXPECT_EQ(NewSize, FitPixelSize({32, 32},
                                    Form->Part<QWidget>("ClientPanel")->width() -
                                        2 * Form->Part<QScrollArea>("ScrollBox")->frameWidth(),
                                    Form->Part<QWidget>("ClientPanel")->height() -
                                        2 * Form->Part<QScrollArea>("ScrollBox")->frameWidth(),
                                    true));

    // Ctrl+1 and Ctrl+0 as keys pressed in the window.
    // (The window is active again once the dialog has gone.)
    Form->activateWindow();
    // The key clicks below only reach the window's shortcuts once it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    QTest::keyClick(Form.get(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(Box->PixelSize(), 1);
    QTest::keyClick(Form.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(Box->PixelSize(), NewSize);

    // A file opened at start, before the window has its size, fits too.
    QTemporaryDir Dir;
    const QString File = Dir.filePath("wide.png");
    ASSERT_TRUE(QImage(200, 50, QImage::Format_RGB32).save(File));
    // The old form goes first; the file list is set for the new form's constructor and cleared
    // right after, so no later form opens the file.
    Form.reset();
    TMainForm::CommandLineFiles = {File};
    Form = std::make_unique<TMainForm>();
    TMainForm::CommandLineFiles.clear();
    Form->resize(1024, 768);
    Form->show();
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_NE(Form->CurrentImage, nullptr);
    Box = Form->Part<TPixelBox>("PixelBox");
    // The box shows the size the image itself holds.
    EXPECT_EQ(Box->PixelSize(), Form->CurrentImage->Size);
    EXPECT_LE(Box->width(), Form->Part<QScrollArea>("ScrollBox")->viewport()->width());
    // The 200-cell-wide picture must fill the viewport to within about one cell-size step, so a
    // larger size would no longer fit.
    EXPECT_GT(Box->width(), Form->Part<QScrollArea>("ScrollBox")->viewport()->width() - 200 - 2);
}

} // namespace
