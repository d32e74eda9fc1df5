// The colour panel through the real window: palette, hue and shade strips,
// swatch clicks, swap and default colours.
#include "tests/app/MainFormFixture.h"

#include "controls/BCWField.h"
#include "controls/PaintTable.h"
#include "controls/RGBField.h"
#include "controls/SelCtrls.h"

#include <QColorDialog>
#include <QToolButton>
#include <set>

namespace {

// Four distinct colours, so after a copy or swap each of the four slots returned by Colors() shows
// where its value came from.
constexpr TColor Red = RGB(255, 0, 0), Blue = RGB(0, 0, 255), Green = RGB(0, 160, 0),
                 Yellow = RGB(255, 255, 0);

} // namespace

// Fixture that reaches the panel's parts by object name through Form. The tests read and set the
// four colour slots with its helpers rather than through the widgets one by one.
class TColorPanelTest : public TMainFormTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first, because every helper below goes through Form.
        TMainFormTest::SetUp();
        InstallKeyState();
        AddImage();
    }
    // Sets the slots in the order fore, fore gradient, back, back gradient. This is the order in
    // which Colors() reads them, so an expected vector can be written in the same order.
    void SetColors(TColor Fore, TColor ForeGradient, TColor Back, TColor BackGradient)
    {
        Form->Part<TPaintTable>("ForeColorTable")->SetColor(Fore);
        Form->Part<TCustomControl>("ForeColorPanel")->SetColor(ForeGradient);
        Form->Part<TPaintTable>("BackColorTable")->SetColor(Back);
        Form->Part<TCustomControl>("BackColorPanel")->SetColor(BackGradient);
    }
    std::vector<TColor> Colors() const
    {
        // Reads all four slots at once, so one EXPECT_EQ against a brace list checks every slot
        // and shows which one changed.
        return {Form->Part<TPaintTable>("ForeColorTable")->Color(),
                Form->Part<TCustomControl>("ForeColorPanel")->Color(),
                Form->Part<TPaintTable>("BackColorTable")->Color(),
                Form->Part<TCustomControl>("BackColorPanel")->Color()};
    }
    TColor PaletteColor(int Col, int Row) const
    {
        // Palette entries are stored row by row, 16 to a row. For example, cell (3, 2) is entry 2
        // * 16 + 3 = 35.
        return PaletteEntryColor(
            Form->Part<TSelColor>("ColorField")->PaletteEntries()[Row * 16 + Col]);
    }
    void ClickPalette(int Col, int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Keys = {})
    {
        // Clicks the centre of a palette cell, taking cells as 12 pixels square. For example,
        // column 3, row 2 lands at (42, 30).
        QTest::mouseClick(Form->Part<TSelColor>("ColorField"), Button, Keys,
                          QPoint(Col * 12 + 6, Row * 12 + 6));
    }
};

// Left takes the fore colour, right the back colour, Ctrl the pair's gradient
// colour, the middle button nothing; both strips are re-based on the cell.
TEST_F(TColorPanelTest, PaletteClickChoosesByButtonAndCtrl)
{
    // A black and white start, so a palette colour showing up in any slot can only come from the
    // click.
    SetColors(clBlack, clBlack, clWhite, clWhite);
    ClickPalette(3, 2, Qt::LeftButton);
    const TColor A = PaletteColor(3, 2);
    EXPECT_EQ(Colors(), (std::vector<TColor>{A, clBlack, clWhite, clWhite}));
    // A left click also re-bases both strips: the hue strip and the shade strip, with its base and
    // its marked colour, all report the clicked cell.
    EXPECT_EQ(Form->Part<TRGBField>("RGBField")->RGBColor(), A);
    EXPECT_EQ(Form->Part<TBCWField>("BCWField")->BCWColor(), A);
    EXPECT_EQ(Form->Part<TBCWField>("BCWField")->RGBColor(), A);

    // Ctrl with the right button touches only the back gradient slot, the last of the four.
    ClickPalette(9, 12, Qt::RightButton, Qt::ControlModifier);
    const TColor B = PaletteColor(9, 12);
    EXPECT_EQ(Colors(), (std::vector<TColor>{A, clBlack, clWhite, B}));
    ClickPalette(5, 5, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Colors(), (std::vector<TColor>{A, PaletteColor(5, 5), clWhite, B}));
    // The middle button leaves all four slots as they were.
    ClickPalette(1, 1, Qt::MiddleButton);
    EXPECT_EQ(Colors(), (std::vector<TColor>{A, PaletteColor(5, 5), clWhite, B}));
}

// Dragging on the hue strip re-bases the shade strip at its unchanged marker
// and the fore colour follows it; the shade strip sets the colour directly.
TEST_F(TColorPanelTest, DraggingTheStripsChangesTheColourContinuously)
{
    TRGBField *Hue = Form->Part<TRGBField>("RGBField");
    TBCWField *Shade = Form->Part<TBCWField>("BCWField");
    ClickPalette(3, 2, Qt::LeftButton);
    // A click on the shade strip at x 60 sets the fore colour to the shade there. The marker
    // position is kept so later hue moves can be checked not to shift it.
    QTest::mouseClick(Shade, Qt::LeftButton, {}, QPoint(60, 5));
    const int Marker = Shade->BCWPixel();
    EXPECT_EQ(Form->Part<TPaintTable>("ForeColorTable")->Color(), Shade->BCWColor());
    // The press comes before the moves, so each SendMove reports a held left button, as a real
    // drag does.
    QTest::mousePress(Hue, Qt::LeftButton, {}, QPoint(20, 5));
    std::set<TColor> Seen;
    // Four positions 50 pixels apart on the hue strip. Each must give a different fore colour,
    // which the set size of 4 checks after the release.
    for (int X : {20, 70, 120, 170}) {
        TMainFormTest::SendMove(Hue, QPoint(X, 5), Qt::LeftButton);
        EXPECT_EQ(Shade->BCWPixel(), Marker);
        // On every move the shade strip's base follows the hue strip, while its marker stays where
        // it was.
        EXPECT_EQ(Shade->RGBColor(), Hue->RGBColor());
        EXPECT_EQ(Form->Part<TPaintTable>("ForeColorTable")->Color(), Shade->BCWColor());
        Seen.insert(Form->Part<TPaintTable>("ForeColorTable")->Color());
    }
    QTest::mouseRelease(Hue, Qt::LeftButton, {}, QPoint(170, 5));
    EXPECT_EQ(Seen.size(), 4u);

    // Moving without a held button changes nothing; the right button on the
    // shade strip sets the back colour.
    const TColor Fore = Form->Part<TPaintTable>("ForeColorTable")->Color();
    // A move with no button held must leave the fore colour as it was.
    TMainFormTest::SendMove(Hue, QPoint(50, 5), Qt::NoButton);
    EXPECT_EQ(Form->Part<TPaintTable>("ForeColorTable")->Color(), Fore);
    // The right button on the shade strip sets the back colour from the shade strip and leaves the
    // fore colour alone.
    QTest::mouseClick(Shade, Qt::RightButton, {}, QPoint(150, 5));
    EXPECT_EQ(Form->Part<TPaintTable>("BackColorTable")->Color(), Shade->BCWColor());
    EXPECT_EQ(Form->Part<TPaintTable>("ForeColorTable")->Color(), Fore);
}

// On a 16 x 16 swatch the gradient half is below the diagonal (Y > 16 - X).
TEST_F(TColorPanelTest, SwatchShiftCopiesCtrlSwapsPlainClickAsks)
{
    TPaintTable *Fore = Form->Part<TPaintTable>("ForeColorTable");
    SetColors(Red, Blue, Green, Yellow);
    // At (12, 12), 12 > 16 - 12 = 4, so the point lies in the gradient half. Shift copies the
    // colour of that half, Blue, over the fore colour.
    QTest::mouseClick(Fore, Qt::LeftButton, Qt::ShiftModifier, QPoint(12, 12));
    EXPECT_EQ(Colors(), (std::vector<TColor>{Blue, Blue, Green, Yellow}));
    EXPECT_EQ(Form->Part<TBCWField>("BCWField")->BCWColor(), Blue);

    SetColors(Red, Blue, Green, Yellow);
    // At (8, 8), 8 > 8 is false, so a point on the diagonal counts as the plain half, and Red is
    // copied over the gradient colour.
    QTest::mouseClick(Fore, Qt::LeftButton, Qt::ShiftModifier, QPoint(8, 8)); // on the diagonal
    EXPECT_EQ(Colors(), (std::vector<TColor>{Red, Red, Green, Yellow}));

    SetColors(Red, Blue, Green, Yellow);
    // At (3, 3), the point is in the plain half. Ctrl with the right button on the back swatch
    // swaps the back pair, and the hue strip is re-based on the new back colour, Yellow.
    QTest::mouseClick(Form->Part<TPaintTable>("BackColorTable"), Qt::RightButton,
                      Qt::ControlModifier, QPoint(3, 3));
    EXPECT_EQ(Colors(), (std::vector<TColor>{Red, Blue, Yellow, Green}));
    EXPECT_EQ(Form->Part<TRGBField>("RGBField")->RGBColor(), Yellow);

    // A plain click asks for the colour of the half under the mouse.
    for (bool GradientHalf : {false, true}) {
        SetColors(Red, Blue, Green, Yellow);
        QColor Preset;
        // The handler records the colour the dialog opened with, then answers with (10, 20, 30).
        AnswerNextDialog([&Preset](QWidget *W) {
            auto *D = qobject_cast<QColorDialog *>(W);
            ASSERT_NE(D, nullptr);
            Preset = D->currentColor();
            D->setCurrentColor(QColor(10, 20, 30));
            D->accept();
        });
        // At (14, 13), 13 > 16 - 14 = 2, so the point is in the gradient half. At (2, 2), it is in
        // the plain half.
        QTest::mouseClick(Fore, Qt::LeftButton, {}, GradientHalf ? QPoint(14, 13) : QPoint(2, 2));
        EXPECT_EQ(Preset, GradientHalf ? QColor(0, 0, 255) : QColor(255, 0, 0));
        const TColor Chosen = RGB(10, 20, 30);
        EXPECT_EQ(Colors(), GradientHalf ? (std::vector<TColor>{Red, Chosen, Green, Yellow})
                                         : (std::vector<TColor>{Chosen, Blue, Green, Yellow}));
        EXPECT_EQ(Form->Part<TBCWField>("BCWField")->BCWColor(), Chosen);
    }
    SetColors(Red, Blue, Green, Yellow);
    // Rejecting the dialog must leave all four slots unchanged.
    AnswerNextDialog([](QWidget *W) { qobject_cast<QDialog *>(W)->reject(); });
    QTest::mouseClick(Fore, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(Colors(), (std::vector<TColor>{Red, Blue, Green, Yellow}));
}

TEST_F(TColorPanelTest, SwapExchangesBothPairsDefaultGivesBlackAndWhite)
{
    SetColors(Red, Blue, Green, Yellow);
    const TColor Hue = Form->Part<TRGBField>("RGBField")->RGBColor();
    // Swap exchanges the fore pair with the back pair as whole pairs, and leaves the hue strip
    // where it was.
    QTest::mouseClick(Form->Part<QToolButton>("SwapColorsSpeed"), Qt::LeftButton);
    EXPECT_EQ(Colors(), (std::vector<TColor>{Green, Yellow, Red, Blue}));
    EXPECT_EQ(Form->Part<TRGBField>("RGBField")->RGBColor(), Hue);

    // Default sets black for the fore pair, white for the back pair, and re-bases the shade strip
    // on black.
    QTest::mouseClick(Form->Part<QToolButton>("DefaultColorsSpeed"), Qt::LeftButton);
    EXPECT_EQ(Colors(), (std::vector<TColor>{clBlack, clBlack, clWhite, clWhite}));
    EXPECT_EQ(Form->Part<TBCWField>("BCWField")->BCWColor(), clBlack);
}
