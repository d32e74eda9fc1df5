// The main window: its form, the document tabs, the state that travels with a
// document, the command table, lock, status bar, wheel, view commands,
// settings, undo and redo.
#include "tests/app/MainFormFixture.h"

#include "controls/PaintTable.h"
#include "controls/SelCtrls.h"
#include "controls/StatusBar.h"
#include "controls/UpDownEdit.h"
#include "controls/XTrackBar.h"
#include "dialogs/VXSettings.h"
#include "raster/VXGraphics.h"

#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

// Every control name the other tests look up with Part or findChild must exist; a missing one
// names itself in the failure.
TEST_F(TMainFormTest, FormHasEveryNamedControlAndMenu)
{
    for (const char *Name : {"ToolBar1",
                             "OpenTB",
                             "XTabCtrl1",
                             "ToolsPanel",
                             "ToolStylesPanel",
                             "SelectionModeStyle",
                             "PenWidthStyle",
                             "BrushPenStyle",
                             "BrushModeStyle",
                             "PolygonStyle",
                             "GradientStyle",
                             "ColorPanel",
                             "ForeColorPanel",
                             "ForeColorTable",
                             "BackColorPanel",
                             "BackColorTable",
                             "DefaultColorsSpeed",
                             "SwapColorsSpeed",
                             "AlphaTrack",
                             "SmoothSpeed",
                             "ColorField",
                             "RGBField",
                             "BCWField",
                             "GradientPanel",
                             "PreviewBackPanel",
                             "PreviewPanel",
                             "PreviewTable",
                             "BackPanel",
                             "ScrollBox",
                             "PixelBox",
                             "StatusBar1",
                             "ToolSB1",
                             "ToolSB12"})
        EXPECT_NE(Form->findChild<QWidget *>(Name), nullptr) << Name;
    QStringList Menus;
    // Each menu bar entry is expected to carry a menu, and their order is fixed.
    for (QAction *A : Form->menuBar()->actions())
        Menus << A->menu()->objectName();
    EXPECT_EQ(Menus,
              QStringList({"File1", "Edit1", "View1", "Picture1", "Effects1", "Extras1", "Help1"}));
    // The Effects menu: eighteen commands, the custom filter after a separator.
    const QList<QAction *> Effects = Form->Part<QMenu>("Effects1")->actions();
    ASSERT_EQ(Effects.size(), 19);
    // Index 17 is the separator and 18 the custom filter, so entries 0 to 16 are the other
    // commands.
    EXPECT_TRUE(Effects[17]->isSeparator());
    EXPECT_EQ(Effects[18]->objectName(), "CustomFilterAction1");
    // Colour panel places that are behaviour.
    EXPECT_EQ(Form->Part<TSelColor>("ColorField")->geometry(), QRect(8, 30, 193, 193));
    EXPECT_EQ(Form->Part<TXTrackBar>("AlphaTrack")->Position(), 255);
    EXPECT_EQ(Form->windowTitle(), "Vexlo 1.0");
    EXPECT_EQ(Form->minimumSize(), QSize(800, 600));
    // The two shortcuts are Ctrl+Y and Ctrl+Shift+Z, both pressed in UndoAndRedoWalkTheHistory.
    EXPECT_EQ(Act("RedoAction1")->shortcuts().size(), 2);
}

TEST_F(TMainFormTest, SyncImageDataLetsViewStateTravelAndKeepsToolState)
{
    // Leaving A for B stores A's zoom, grid and scroll position in A, and B opens with the
    // fixture's defaults of 25 and grid on.
    TImageData *A = AddImage(64, 64);
    // Zoom 40 on 64 cells makes the view 2560 pixels high, so the scroll value 300 is within
    // range.
    Form->Part<TPixelBox>("PixelBox")->SetPixelSize(40);
    Trigger("GridAction1"); // off for A
    Form->Part<TPixelBox>("PixelBox")->SetSelection({1, 2, 3, 4});
    QApplication::processEvents();
    Form->Part<QScrollArea>("ScrollBox")->verticalScrollBar()->setValue(300);
    TImageData *B = AddImage(32, 32);
    EXPECT_EQ(A->Size, 40);
    EXPECT_FALSE(A->Grid);
    EXPECT_EQ(A->PositionVert, 300);
    // B comes with its own view state.
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelSize(), 25);
    EXPECT_TRUE(Form->Part<TPixelBox>("PixelBox")->PixelGrid());
    EXPECT_TRUE(Form->Action("GridAction1")->isChecked());
    // PixelWidth counts image pixels, 32 for B, and the preview table is exactly as large as the
    // image.
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelWidth(), 32);
    EXPECT_EQ(Form->Part<TPaintTable>("PreviewTable")->size(), QSize(32, 32));
    // The tool state is the same for both documents.
    Form->Part<TPaintTable>("ForeColorTable")->SetColor(clRed);
    Form->Part<TXTrackBar>("AlphaTrack")->SetPosition(100);
    // Selecting tab 0 restores A's view state, selection and scroll value included, and writes B's
    // zoom of 25 back into B.
    Form->Part<TXTabCtrl>("XTabCtrl1")->SetTabIndex(0);
    EXPECT_EQ(Form->CurrentImage, A);
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelSize(), 40);
    EXPECT_FALSE(Form->Action("GridAction1")->isChecked());
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->Selection(), (TRect{1, 2, 3, 4}));
    EXPECT_EQ(Form->Part<QScrollArea>("ScrollBox")->verticalScrollBar()->value(), 300);
    EXPECT_EQ(Form->Part<TPaintTable>("ForeColorTable")->Color(), clRed);
    EXPECT_EQ(Form->Part<TXTrackBar>("AlphaTrack")->Position(), 100);
    EXPECT_EQ(B->Size, 25);
}

TEST_F(TMainFormTest, UpdateControlsFollowsDocumentLockAndHistory)
{
    // Only commands with a handler are judged here; the others stay off.
    auto Enabled = [this](const char *Name) { return Act(Name)->isEnabled(); };
    // With no document the back panel is hidden and document commands are off, while Settings and
    // Exit stay available.
    EXPECT_FALSE(Form->Part<QWidget>("BackPanel")->isVisible());
    for (const char *Name : {"GridAction1", "ZoomInAction1", "UndoAction1", "LockAction1"})
        EXPECT_FALSE(Enabled(Name)) << Name;
    EXPECT_TRUE(Enabled("SettingsAction1"));
    EXPECT_TRUE(Enabled("ExitAction1"));

    TImageData *D = AddImage();
    EXPECT_TRUE(Form->Part<QWidget>("BackPanel")->isVisible());
    for (const char *Name : {"GridAction1", "ZoomInAction1", "ZoomOutAction1", "LockAction1"})
        EXPECT_TRUE(Enabled(Name)) << Name;
    EXPECT_FALSE(Enabled("UndoAction1"));
    EXPECT_FALSE(Enabled("RedoAction1"));

    D->AddUndo();
    // AddUndo changes only the data, so the form is refreshed by hand before the Undo state is
    // read.
    Form->UpdateControls();
    EXPECT_TRUE(Enabled("UndoAction1"));
    Trigger("UndoAction1");
    // After undoing the single step nothing is left to undo and one step can be redone.
    EXPECT_FALSE(Enabled("UndoAction1"));
    EXPECT_TRUE(Enabled("RedoAction1"));

    // Lock disables the grid widget and every effect command, yet leaves viewing commands and Redo
    // enabled.
    Trigger("LockAction1");
    EXPECT_TRUE(Form->Action("LockAction1")->isChecked());
    EXPECT_FALSE(Form->Part<TPixelBox>("PixelBox")->isEnabled());
    EXPECT_TRUE(Enabled("GridAction1")); // viewing stays possible
    EXPECT_TRUE(Enabled("RedoAction1"));
    for (QAction *A : Form->EffectActions())
        EXPECT_FALSE(A->isEnabled()) << qPrintable(A->objectName());
}

TEST_F(TMainFormTest, LockTravelsWithItsDocument)
{
    // Lock is kept in the document: the new one opens unlocked, going back to A locks again, and
    // unlocking re-enables the grid.
    TImageData *A = AddImage();
    Trigger("LockAction1");
    AddImage();
    EXPECT_FALSE(Form->Action("LockAction1")->isChecked());
    EXPECT_TRUE(Form->Part<TPixelBox>("PixelBox")->isEnabled());
    Form->Part<TXTabCtrl>("XTabCtrl1")->SetTabIndex(0);
    EXPECT_TRUE(A->Lock);
    EXPECT_TRUE(Form->Action("LockAction1")->isChecked());
    EXPECT_FALSE(Form->Part<TPixelBox>("PixelBox")->isEnabled());
    Trigger("LockAction1");
    EXPECT_TRUE(Form->Part<TPixelBox>("PixelBox")->isEnabled());
}

TEST_F(TMainFormTest, TabDraggedOntoAnotherMovesThereAndStaysSelected)
{
    TImageData *First = AddImage(16, 16, "a.png");
    AddImage(16, 16, "b.png");
    AddImage(16, 16, "c.png");
    TXTabCtrl *T = Form->Part<TXTabCtrl>("XTabCtrl1");
    // The points are the centres of tabs 0 and 2, found by scanning the strip.
    const QPoint From = TabPoint(0), To = TabPoint(2);
    QTest::mousePress(T, Qt::LeftButton, {}, From);
    EXPECT_EQ(Form->CurrentImage, First);
    // The pointer moves in 4-pixel steps with the button held, so the strip sees a drag; the last
    // move lands exactly on To.
    for (int X = From.x(); X <= To.x(); X += 4)
        SendMove(T, {X, From.y()}, Qt::LeftButton);
    SendMove(T, To, Qt::LeftButton);
    QTest::mouseRelease(T, Qt::LeftButton, {}, To);
    // Tab a lands where it was dropped, at index 2, and stays both the selected tab and the
    // current image.
    EXPECT_EQ(TabCaptions(), QStringList({"b.png", "c.png", "a.png"}));
    EXPECT_EQ(T->TabIndex(), 2);
    EXPECT_EQ(Form->CurrentImage, First);

    // Released on empty strip space: nothing moves.
    const QPoint Again = TabPoint(2);
    const QPoint Empty(T->width() - 5, Again.y());
    // Five pixels from the strip's right end there must be no tab, or this part would test a drop
    // onto a tab.
    ASSERT_LT(T->MouseToTab({Empty.x(), Empty.y()}), 0);
    QTest::mousePress(T, Qt::LeftButton, {}, Again);
    // The drag passes back over every tab to tab 0 before ending on empty space, so only the
    // release point decides.
    for (int X = Again.x(); X >= TabPoint(0).x(); X -= 4)
        SendMove(T, {X, Again.y()}, Qt::LeftButton);
    SendMove(T, Empty, Qt::LeftButton);
    QTest::mouseRelease(T, Qt::LeftButton, {}, Empty);
    EXPECT_EQ(TabCaptions(), QStringList({"b.png", "c.png", "a.png"}));
    EXPECT_EQ(Form->CurrentImage, First);
}

TEST_F(TMainFormTest, StatusBarShowsPixelColourSizeAndZoom)
{
    TImageData *D = AddImage(16, 16);
    SetPixelRGB(*D->OrgBmp, 3, 7, 0x0000FF); // blue in the low byte: pure blue
    // Panel 0 shows width x height and bit depth; panel 4 shows the zoom as screen pixels per
    // image pixel.
    EXPECT_EQ(Form->Part<TStatusBar>("StatusBar1")->PanelText(0), "16x16 - 24Bpp");
    EXPECT_EQ(Form->Part<TStatusBar>("StatusBar1")->PanelText(4), "Zoom: 25:1");
    // With the pointer over cell 3,7, panel 1 shows its colour and panel 2 its coordinates; panel
    // 3 stays empty without a drag.
    QCursor::setPos(Form->Part<TPixelBox>("PixelBox")->mapToGlobal(CellPoint(3, 7)));
    EXPECT_EQ(Form->Part<TStatusBar>("StatusBar1")->PanelText(1), "Col: #0000FF");
    EXPECT_EQ(Form->Part<TStatusBar>("StatusBar1")->PanelText(2), "Pix: 3, 7");
    EXPECT_EQ(Form->Part<TStatusBar>("StatusBar1")->PanelText(3), "");

    // A drag from (2, 2) to (5, 3) shows its size while the button is held.
    QTest::mousePress(Form->Part<TPixelBox>("PixelBox"), Qt::LeftButton, {}, CellPoint(2, 2));
    QCursor::setPos(Form->Part<TPixelBox>("PixelBox")->mapToGlobal(CellPoint(5, 3)));
    // The size counts cells inclusively: from 2,2 to 5,3 is 5 − 2 + 1 = 4 wide and 3 − 2 + 1 = 2
    // high.
    EXPECT_EQ(Form->Part<TStatusBar>("StatusBar1")->PanelText(3), "Size: 4, 2");
    // Forty pixels beyond the grid's right edge both the size and the colour clear, though the
    // button is still down.
    QCursor::setPos(Form->Part<TPixelBox>("PixelBox")
                        ->mapToGlobal(QPoint(Form->Part<TPixelBox>("PixelBox")->width() + 40, 5)));
    EXPECT_EQ(Form->Part<TStatusBar>("StatusBar1")->PanelText(3), "");
    EXPECT_EQ(Form->Part<TStatusBar>("StatusBar1")->PanelText(1), "");
    QTest::mouseRelease(Form->Part<TPixelBox>("PixelBox"), Qt::LeftButton, {}, CellPoint(5, 3));
    // Released: no size, wherever the pointer goes.
    QCursor::setPos(Form->Part<TPixelBox>("PixelBox")->mapToGlobal(CellPoint(5, 3)));
    EXPECT_EQ(Form->Part<TStatusBar>("StatusBar1")->PanelText(3), "");

    ASSERT_TRUE(Trigger("CloseAction1")); // no document: every panel is empty
    EXPECT_EQ(Form->Part<TStatusBar>("StatusBar1")->PanelText(0), "");
}

// A 32-bit picture's pixel names its straight alpha beside its colour.
TEST_F(TMainFormTest, StatusBarNamesTheAlphaOfA32BitPixel)
{
    // Each pixel of a 32-bit picture takes four bytes in its scan line, stored blue, green, red,
    // alpha.
    TImageData *D = Form->AddDocument("a.png", std::make_unique<TImageData>(8, 8, pf32bit));
    QApplication::processEvents();
    const struct
    {
        int Col;
        uint8_t B, G, R, A;
        const char *Text;
    } Cases[] = {{1, 0x00, 0x00, 0xFF, 128, "Col: #FF0000, Alpha: 128"},
                 {2, 0x56, 0x34, 0x12, 0, "Col: #123456, Alpha: 0"},
                 {3, 0xFF, 0xFF, 0xFF, 255, "Col: #FFFFFF, Alpha: 255"}};
    for (const auto &C : Cases) {
        // The bytes are written straight into row 2: for column 2, blue 0x56, green 0x34 and red
        // 0x12 read back as #123456.
        uint8_t *P = D->OrgBmp->ScanLine(2) + C.Col * 4;
        P[0] = C.B, P[1] = C.G, P[2] = C.R, P[3] = C.A;
        QCursor::setPos(Form->Part<TPixelBox>("PixelBox")->mapToGlobal(CellPoint(C.Col, 2)));
        EXPECT_EQ(Form->Part<TStatusBar>("StatusBar1")->PanelText(1), C.Text);
    }
}

// A wheel event as the window system delivers it: spontaneous, to the
// top-level window, which hands it to the widget under the mouse; Qt then
// passes it up the parents for as long as none accepts it, as with a real
// wheel. (QApplication::sendEvent would mark it as sent by the program, and
// Qt passes such events to no parent.)
static void WheelAt(QWidget *Target, int Delta)
{
    // The centre of the visible part is used, so the point falls on Target even when part of it is
    // hidden.
    QWidget *Top = Target->window();
    const QPoint Local = Target->visibleRegion().boundingRect().center();
    const QPoint InTop = Target->mapTo(Top, Local);
    QWidget *Hit = Top->childAt(InTop);
    // The top window must find Target or one of its children at that point, or the case would be
    // testing another widget.
    ASSERT_TRUE(Hit == Target || Target->isAncestorOf(Hit)) << qPrintable(Target->objectName());
    // The wheel carries an angle delta only, with no pixel delta, buttons or modifiers.
    QWheelEvent E(QPointF(InTop), QPointF(Target->mapToGlobal(Local)), QPoint(), QPoint(0, Delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&E);
    // Sent to the window handle, the event takes Qt's route from the window to the widget under
    // the point.
    qApp->notify(Top->windowHandle(), &E);
}

TEST_F(TMainFormTest, WheelScrollsTheImageViewByItsDeltaOnceFromAnyPanel)
{
    AddImage(256, 256);
    QScrollBar *Bar = Form->Part<QScrollArea>("ScrollBox")->verticalScrollBar();
    // 256 cells at zoom 25 make the view 6400 pixels high, so the range passes 1000 and 500 ± 120
    // stays inside it.
    ASSERT_GT(Bar->maximum(), 1000);
    // A delta of -120 scrolls 120 pixels down; eight touchpad steps of -15 add up to the same 120,
    // and each panel must scroll the view once, not once for every parent the event passes.
    struct Case
    {
        QWidget *Target;
        std::vector<int> Deltas;
        int Scrolled;
    } Cases[] = {
        {Form->Part<TPixelBox>("PixelBox"), {-120}, 120}, // one notch down
        {Form->Part<TPixelBox>("PixelBox"), std::vector<int>(8, -15),
         120}, // a touchpad's small steps
        {Form->Part<TPixelBox>("PixelBox"), {120}, -120},
        {Form->Part<TPaintTable>("ForeColorTable"),
         {-120},
         120}, // the panels below pass it up their parents
        {Form->Part<QWidget>("ColorPanel"), {-120}, 120},
        {Form->Part<QToolBar>("ToolBar1"), {-120}, 120},
        {Form->Part<TXTabCtrl>("XTabCtrl1"), {120}, -120},
        {Form->Part<TStatusBar>("StatusBar1"), {-120}, 120},
    };
    for (const Case &C : Cases) {
        // Each case starts from 500, so its scroll is measured on its own.
        Bar->setValue(500);
        for (int Delta : C.Deltas)
            WheelAt(C.Target, Delta);
        EXPECT_EQ(Bar->value(), 500 + C.Scrolled) << qPrintable(C.Target->objectName());
    }
}

TEST_F(TMainFormTest, ZoomStopsAtOneAndFifty)
{
    AddImage();
    // The zoom is set directly, then the form refreshed so the zoom actions' enabled state matches
    // it.
    Form->Part<TPixelBox>("PixelBox")->SetPixelSize(49);
    Form->UpdateControls();
    EXPECT_TRUE(Trigger("ZoomInAction1"));
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelSize(), 50);
    // At 50 Zoom In is disabled, so Trigger returns false without triggering it.
    EXPECT_FALSE(Trigger("ZoomInAction1"));
    Form->Part<TPixelBox>("PixelBox")->SetPixelSize(2);
    Form->UpdateControls();
    EXPECT_TRUE(Trigger("ZoomOutAction1"));
    // One step out from 2 reaches 1, where Zoom Out turns off.
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelSize(), 1);
    EXPECT_FALSE(Act("ZoomOutAction1")->isEnabled());
    EXPECT_EQ(Form->Part<TStatusBar>("StatusBar1")->PanelText(4), "Zoom: 1:1");
}

TEST_F(TMainFormTest, SettingsChangeOnlyNewDocuments)
{
    TImageData *Open = AddImage();
    // The dialog's up-down edit holds the pixel size and its check box the grid; OK writes both to
    // the globals that new documents take.
    AnswerNextDialog([](QWidget *W) {
        auto *F = qobject_cast<TSettingsForm *>(W);
        ASSERT_NE(F, nullptr);
        EXPECT_EQ(F->UpDownEdit1->Value(), 25);
        EXPECT_TRUE(F->CheckBox1->isChecked());
        F->UpDownEdit1->SetValue(10);
        F->CheckBox1->setChecked(false);
        F->Button1->click();
    });
    Trigger("SettingsAction1");
    EXPECT_EQ(PixelSize, 10);
    EXPECT_FALSE(PixelGrid);
    // The open document and the view keep 25; only the next document takes 10 and the grid off.
    EXPECT_EQ(Open->Size, 25);
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelSize(), 25);
    TImageData *New = AddImage();
    EXPECT_EQ(New->Size, 10);
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelSize(), 10);
    EXPECT_FALSE(Form->Part<TPixelBox>("PixelBox")->PixelGrid());

    // Cancel keeps the settings.
    AnswerNextDialog([](QWidget *W) {
        auto *F = qobject_cast<TSettingsForm *>(W);
        F->UpDownEdit1->SetValue(30);
        F->Button2->click();
    });
    Trigger("SettingsAction1");
    // Cancel with 30 entered leaves the global pixel size at 10.
    EXPECT_EQ(PixelSize, 10);
}

TEST_F(TMainFormTest, UndoAndRedoWalkTheHistory)
{
    TImageData *D = AddImage(8, 8);
    // Each edit saves an undo step before changing pixel 0,0, so the last value, 3, exists only in
    // the image until an undo stores it.
    auto Edit = [D](TColor Stored) {
        D->AddUndo();
        D->HasChanged = true;
        SetPixelRGB(*D->OrgBmp, 0, 0, uint32_t(Stored));
    };
    // The bitmap on display for the current document, which must follow each undo and redo.
    auto Shown = [this] { return GetPixelColor(*Form->CurrentImage->OutBmp, 0, 0); };
    Edit(0x000001); // s1
    Edit(0x000002); // s2
    Edit(0x000003); // s3, on screen only
    Form->UpdateControls();
    ASSERT_EQ(D->UndoItem, 3);

    // The first undo also stores the on-screen state so it can be redone: the list grows to 4
    // while the position drops to 2.
    Trigger("UndoAction1");
    EXPECT_EQ(D->UndoItem, 2);
    EXPECT_EQ(D->UndoList.size(), 4u);
    EXPECT_EQ(Shown(), ColorFromRGB(0, 0, 2));
    Trigger("UndoAction1");
    EXPECT_EQ(D->UndoItem, 1);
    EXPECT_EQ(Shown(), ColorFromRGB(0, 0, 1));
    EXPECT_TRUE(Act("RedoAction1")->isEnabled());
    // Ctrl+Y and Ctrl+Shift+Z both redo.
    QTest::keyClick(Form.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(D->UndoItem, 2);
    EXPECT_EQ(Shown(), ColorFromRGB(0, 0, 2));
    QTest::keyClick(Form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(D->UndoItem, 3);
    EXPECT_FALSE(Act("RedoAction1")->isEnabled());
    // Undo to position 2, then a new edit there: the steps after it are dropped, leaving 3 entries
    // at position 3, and Redo turns off.
    Trigger("UndoAction1");
    // A new edit drops the redo part.
    Edit(0x000009);
    Form->UpdateControls();
    EXPECT_EQ(D->UndoItem, 3);
    EXPECT_EQ(D->UndoList.size(), 3u);
    EXPECT_FALSE(Act("RedoAction1")->isEnabled());
    EXPECT_TRUE(D->HasChanged); // undo never touches the mark
}

TEST_F(TMainFormTest, DataFolderThatCannotBeMadeIsReported)
{
    // The fixture's form is destroyed first, so the new one is built under the changed
    // environment.
    Form.reset();
    // A file where the data folder's parent should be: the folder cannot be made.
    QFile Blocker(DataHome.path() + "/blocked");
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    Blocker.close();
    // XDG_DATA_HOME now names a file, so no folder can be made beneath it.
    qputenv("XDG_DATA_HOME", (DataHome.path() + "/blocked").toUtf8());
    DataFolder.clear();
    QString Shown;
    // The answer is set up before the form is built, so it runs whenever the message box comes up,
    // during construction or in the wait below, and records the box's text.
    AnswerNextDialog([&Shown](QWidget *W) {
        auto *Box = qobject_cast<QMessageBox *>(W);
        ASSERT_NE(Box, nullptr);
        Shown = Box->text();
        Box->accept();
    });
    Form = std::make_unique<TMainForm>();
    // The 100 ms wait gives the 10 ms polling timer time to find and accept the box.
    QTest::qWait(100);
    EXPECT_TRUE(Shown.contains(DataHome.path() + "/blocked")) << qPrintable(Shown);
}
