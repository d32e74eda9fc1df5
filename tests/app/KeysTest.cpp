// The editor's single keys as a person presses them: each key goes, as the
// window system delivers it, to the widget that has the focus.
#include "MainFormFixture.h"
#include "app/VXTools.h"
#include "controls/PaintTable.h"
#include "controls/SelCtrls.h"
#include "controls/XTrackBar.h"
#include "raster/VXGraphics.h"

#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

// Fixture for key tests: each test starts with the main window active, because keys reach a
// widget's focus only in the active window.
class TKeysTest : public TMainFormTest
{
protected:
    void SetUp() override
    {
        TMainFormTest::SetUp();
        // The window is activated and the wait asserted here, so no test starts pressing keys
        // while the offscreen window is still inactive.
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    // A key pressed and released in the focus widget.
    void Press(int Key, Qt::KeyboardModifiers Mods = {}, const QString &Text = {})
    {
        // Press goes to whichever widget holds the focus at the call; if none does, the assertion
        // ends only this helper, and the test carries on with the failure recorded.
        QWidget *Focus = QApplication::focusWidget();
        ASSERT_NE(Focus, nullptr);
        // Both press and release are sent, in that order, so a widget that acts on release or
        // tracks held keys sees a whole keystroke.
        for (QEvent::Type Type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent E(Type, Key, Mods, Text);
            // Marked spontaneous so Qt handles it as input from the window system rather than as
            // an event sent by the program.
            QSpontaneKeyEvent::setSpontaneous(&E);
            qApp->notify(Focus, &E);
        }
        // Pending events run before returning, so anything the key queued has happened by the next
        // assertion.
        QApplication::processEvents();
    }
    // The key code is the uppercase character, which for A to Z equals Qt's key value, while the
    // text is lowercase as an unshifted key types it; for '5' the key is Qt::Key_5 and the text
    // "5".
    void PressLetter(char Letter) { Press(Letter, {}, QString(QChar(Letter)).toLower()); }
    void FocusGrid()
    {
        // Activation is repeated because a dialog opened by a key, such as the text tool's, may
        // leave the window inactive; the last assertion proves the grid really holds the focus.
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Form->Part<TPixelBox>("PixelBox")->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), Form->Part<TPixelBox>("PixelBox"));
    }
    QToolButton *ToolButton(int Tool) const
    {
        // The buttons are numbered from ToolSB1, so the suffix is the tool value plus one: tool 0
        // is ToolSB1.
        return Form->Part<QToolButton>(QStringLiteral("ToolSB%1").arg(Tool + 1));
    }
};

TEST_F(TKeysTest, EachToolKeySelectsItsToolAndShowsInItsTip)
{
    AddImage();
    FocusGrid();
    // Each tool's letter; its button's tip must end in that letter in parentheses with a space
    // before, as in "Select (S)".
    const struct
    {
        char Key;
        int Tool;
    } Cases[] = {{'S', toolSelection}, {'I', toolColorPicker}, {'P', toolPencil},
                 {'B', toolBrush},     {'L', toolLine},        {'C', toolCurve},
                 {'R', toolRectangle}, {'U', toolRoundRect},   {'E', toolEllipse},
                 {'G', toolPolygon},   {'F', toolFill},        {'T', toolText}};
    for (const auto &C : Cases) {
        // The text tool asks for its text, as its button does.
        if (C.Tool == toolText)
            AnswerNextDialog([](QWidget *W) { static_cast<QDialog *>(W)->reject(); });
        PressLetter(C.Key);
        EXPECT_EQ(TImageData::Tool(), C.Tool) << C.Key;
        EXPECT_TRUE(ToolButton(C.Tool)->isChecked()) << C.Key;
        EXPECT_TRUE(ToolButton(C.Tool)->toolTip().endsWith(QStringLiteral(" (%1)").arg(C.Key)))
            << ToolButton(C.Tool)->toolTip().toStdString();
        // Focus goes back to the grid after each key, as the text tool's dialog may have taken it.
        FocusGrid();
    }
    // With nothing focused in the window, the window takes the keys.
    QApplication::focusWidget()->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    QKeyEvent E(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, "l");
    QSpontaneKeyEvent::setSpontaneous(&E);
    // The event goes to the form itself, so the test checks that the window handles L when no
    // child has focus.
    qApp->notify(Form.get(), &E);
    EXPECT_EQ(TImageData::Tool(), toolLine);
    // Ctrl and Alt with a letter are not tool keys.
    FocusGrid();
    // Alt+P, sent with no text, must leave the line tool chosen by L above in place.
    Press(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(TImageData::Tool(), toolLine);
}

TEST_F(TKeysTest, AFocusedTextFieldKeepsEveryKey)
{
    AddImage();
    ToolButton(toolPencil)->click();
    // A line edit added to the toolbar takes the focus; every letter, digit and bracket must land
    // in it as text, and none may act as a tool, colour, opacity or width key.
    auto *Field = new QLineEdit;
    Form->Part<QToolBar>("ToolBar1")->addWidget(Field);
    Field->show();
    Field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Field);
    const TColor Fore = Form->Part<TPaintTable>("ForeColorTable")->Color();
    const int Alpha = Form->Part<TXTrackBar>("AlphaTrack")->Position();
    for (char Letter : {'L', 'X', 'D', '5'})
        PressLetter(Letter);
    Press(Qt::Key_BracketRight, {}, "]");
    // The text is the lowercase letters from PressLetter, then the digit and the bracket: "lxd5]".
    EXPECT_EQ(Field->text(), "lxd5]");
    EXPECT_EQ(TImageData::Tool(), toolPencil);
    EXPECT_EQ(Form->Part<TPaintTable>("ForeColorTable")->Color(), Fore);
    EXPECT_EQ(Form->Part<TXTrackBar>("AlphaTrack")->Position(), Alpha);
    EXPECT_EQ(Form->Part<TSelStyle>("PenWidthStyle")->Row(), 0);
}

TEST_F(TKeysTest, ColourPenWidthAndOpacityKeys)
{
    AddImage();
    FocusGrid();
    auto *Fore = Form->Part<TPaintTable>("ForeColorTable");
    auto *Back = Form->Part<TPaintTable>("BackColorTable");
    Fore->SetColor(clRed);
    Back->SetColor(clBlue);
    // X swaps the two colours; D then resets them to black foreground on white background.
    PressLetter('X');
    EXPECT_EQ(Fore->Color(), clBlue);
    EXPECT_EQ(Back->Color(), clRed);
    PressLetter('D');
    EXPECT_EQ(Fore->Color(), clBlack);
    EXPECT_EQ(Back->Color(), clWhite);

    auto *Width = Form->Part<TSelStyle>("PenWidthStyle");
    // [ and ] step the pen width row down and up within rows 0 to 4: [ at row 0 stays 0, the fifth
    // ] at row 4 stays 4, and the last [ goes back to 3.
    const struct
    {
        int Key;
        int Row;
    } Widths[] = {{Qt::Key_BracketLeft, 0},  {Qt::Key_BracketRight, 1}, {Qt::Key_BracketRight, 2},
                  {Qt::Key_BracketRight, 3}, {Qt::Key_BracketRight, 4}, {Qt::Key_BracketRight, 4},
                  {Qt::Key_BracketLeft, 3}};
    for (const auto &W : Widths) {
        Press(W.Key, {}, W.Key == Qt::Key_BracketLeft ? "[" : "]");
        EXPECT_EQ(Width->Row(), W.Row);
    }

    auto *Alpha = Form->Part<TXTrackBar>("AlphaTrack");
    // Digit n sets the opacity to n × 255 / 10 rounded half up, and 0 means full: 1 gives 25.5 →
    // 26, 3 gives 76.5 → 77, 9 gives 229.5 → 230.
    const std::pair<int, int> Opacity[] = {
        {Qt::Key_1, 26}, {Qt::Key_5, 128}, {Qt::Key_9, 230}, {Qt::Key_0, 255}, {Qt::Key_3, 77}};
    for (const auto &[Key, Position] : Opacity) {
        Press(Key, {}, QString(QChar(Key)));
        EXPECT_EQ(Alpha->Position(), Position) << Key - Qt::Key_0;
    }
    // The number pad's digits too.
    Press(Qt::Key_0, Qt::KeypadModifier, "0");
    // Since 3 left the opacity at 77, reading 255 proves the keypad 0 acted.
    EXPECT_EQ(Alpha->Position(), 255);
}

TEST_F(TKeysTest, ArrowsMoveAFloatingSelectionAndEscapePutsItDown)
{
    // A 2×2 red image pasted with the selection tool floats at the top left; its rectangle {0, 0,
    // 1, 1} holds both corner cells inclusively.
    TImageData *D = AddImage(32, 32);
    ToolButton(toolSelection)->click();
    QImage Red(2, 2, QImage::Format_RGB32);
    Red.fill(qRgb(255, 0, 0));
    QGuiApplication::clipboard()->setImage(Red);
    ASSERT_TRUE(Trigger("PasteAction1"));
    auto *Box = Form->Part<TPixelBox>("PixelBox");
    ASSERT_EQ(Box->Selection(), (TRect{0, 0, 1, 1}));
    FocusGrid();
    // A plain arrow moves the floating selection by one cell, Shift with an arrow by eight: Right
    // then Shift+Right takes Left from 1 to 9.
    const struct
    {
        int Key;
        Qt::KeyboardModifiers Mods;
        TRect Then;
    } Moves[] = {{Qt::Key_Right, {}, {1, 0, 2, 1}},
                 {Qt::Key_Down, {}, {1, 1, 2, 2}},
                 {Qt::Key_Right, Qt::ShiftModifier, {9, 1, 10, 2}},
                 {Qt::Key_Down, Qt::ShiftModifier, {9, 9, 10, 10}},
                 {Qt::Key_Left, {}, {8, 9, 9, 10}},
                 {Qt::Key_Up, {}, {8, 8, 9, 9}}};
    for (const auto &M : Moves) {
        Press(M.Key, M.Mods);
        EXPECT_EQ(Box->Selection(), M.Then);
    }
    // Escape clears the selection to the empty rectangle of -1s and leaves the red on the image at
    // cells 8 to 9; 0,0, where it was pasted, and 10,10, just outside it, stay white.
    Press(Qt::Key_Escape);
    EXPECT_EQ(Box->Selection(), (TRect{-1, -1, -1, -1}));
    EXPECT_EQ(GetPixelColor(*D->OrgBmp, 8, 8), clRed);
    EXPECT_EQ(GetPixelColor(*D->OrgBmp, 9, 9), clRed);
    EXPECT_EQ(GetPixelColor(*D->OrgBmp, 0, 0), clWhite);
    EXPECT_EQ(GetPixelColor(*D->OrgBmp, 10, 10), clWhite);

    // Without a floating selection the arrows are the view's: nothing moves.
    Press(Qt::Key_Right);
    EXPECT_EQ(GetPixelColor(*D->OrgBmp, 8, 8), clRed);
    EXPECT_EQ(GetPixelColor(*D->OrgBmp, 10, 8), clWhite);

    // An area only marked is no longer marked after Escape.
    DragCells({{2, 2}, {4, 5}});
    ASSERT_EQ(Box->Selection(), (TRect{2, 2, 4, 5}));
    // The drag may leave the focus elsewhere, so it is set on the grid again before Escape.
    FocusGrid();
    Press(Qt::Key_Escape);
    EXPECT_EQ(Box->Selection(), (TRect{-1, -1, -1, -1}));
    // Marking an area paints nothing, so 2,2 is still white.
    EXPECT_EQ(GetPixelColor(*D->OrgBmp, 2, 2), clWhite);
}

} // namespace
