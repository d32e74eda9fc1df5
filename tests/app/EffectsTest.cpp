// The Effects menu through the real window: direct effects, the parameter
// dialog driven by its track bars and spin edits, and the custom filter dialog
// with its grid, filter files and registry values.
#include "tests/app/MainFormFixture.h"

#include "controls/PaintTable.h"
#include "controls/UpDownEdit.h"
#include "controls/XTrackBar.h"
#include "dialogs/VXCustomFilter.h"
#include "dialogs/VXDefaultFilter.h"
#include "framework/IniFile.h"
#include "raster/VXCustomFilter.h"
#include "raster/VXFilter.h"
#include "raster/VXVignette.h"
#include "tests/raster/RasterTestUtils.h"

#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using rastertest::SamePixels;

namespace {

// Builds an owned bitmap from B through Assign; the tests keep one as the reference image for
// later SamePixels comparisons while the document's own bitmap changes.
std::unique_ptr<TBitmap> Copy(const TBitmap &B)
{
    auto C = std::make_unique<TBitmap>();
    C->Assign(B);
    return C;
}

} // namespace

// Fixture for the Effects menu tests; its helpers register answers for modal dialogs before the
// action that opens them, and read or fill the custom filter grid in row-major order.
class TEffectsTest : public TMainFormTest
{
protected:
    // The globals are reset before the base SetUp runs, so whatever it builds sees first-run
    // values; CustomFilterSurvivesARestart repeats the same three resets by hand before building a
    // second window.
    void SetUp() override
    {
        // The filter is program-wide; each test starts from a first run.
        CustomFilter.clear();
        CustomFilterScale = 1;
        CustomFilterOffset = 0;
        TMainFormTest::SetUp();
    }

    // A 16 x 16 document of many colours, current.
    TImageData *AddPattern()
    {
        // Each colour is RGB(X * 16, Y * 16, X * Y * 7 mod 256), so neighbouring pixels differ in
        // every channel; for example, pixel (3, 5) is RGB(48, 80, 105), and (15, 15) has blue 1575
        // mod 256 = 39.
        TImageData *D = AddImage(16, 16);
        for (int Y = 0; Y < 16; ++Y)
            for (int X = 0; X < 16; ++X)
                D->OrgBmp->SetPixel(X, Y, RGB(X * 16, Y * 16, (X * Y * 7) % 256));
        return D;
    }
    // Each applied effect is expected to add exactly one entry here, and an effect with nothing to
    // apply adds none.
    static size_t Steps(const TImageData *D) { return D->UndoList.size(); }

    // Runs action Name with Drive answering its parameter dialog.
    void RunDefault(const char *Name, std::function<void(TDefaultFilterForm *)> Drive)
    {
        // The callback is registered before Trigger so it is waiting when the modal dialog opens;
        // if no dialog reaches it, Ran stays false and the final EXPECT_TRUE reports that.
        bool Ran = false;
        AnswerNextDialog([&](QWidget *W) {
            auto *F = qobject_cast<TDefaultFilterForm *>(W);
            // ASSERT_NE inside the lambda returns only from the lambda, so a dialog of the wrong
            // type skips Drive and leaves Ran false.
            ASSERT_NE(F, nullptr);
            Ran = true;
            Drive(F);
        });
        ASSERT_TRUE(Trigger(Name));
        EXPECT_TRUE(Ran);
    }
    void RunCustom(std::function<void(TFilterForm *)> Drive)
    {
        // Same pattern as RunDefault, for the custom filter dialog, which always opens through
        // CustomFilterAction1.
        bool Ran = false;
        AnswerNextDialog([&](QWidget *W) {
            auto *F = qobject_cast<TFilterForm *>(W);
            ASSERT_NE(F, nullptr);
            Ran = true;
            Drive(F);
        });
        ASSERT_TRUE(Trigger("CustomFilterAction1"));
        EXPECT_TRUE(Ran);
    }
    // Types Text into spin edit Number as a user would, replacing its text.
    static void Type(TDefaultFilterForm *F, int Number, const QString &Text)
    {
        // Number counts from 1 while UpDownEdits counts from 0; the tests use 1 for brightening, 2
        // contrast, 3 block, 4 saturation, 5 split blur, 6 colour noise and 7 vignette.
        TUpDownEdit *E = F->UpDownEdits[Number - 1];
        E->selectAll();
        QTest::keyClick(E, Qt::Key_Backspace);
        // Each key arrives separately, so "-100" passes through "-", "-1" and "-10" before
        // reaching its final text, as it would under a user's typing.
        QTest::keyClicks(E, Text);
    }
    // The next message box: its text, closed with Button.
    static void AnswerBox(QString *Text, QMessageBox::StandardButton Button = QMessageBox::Ok)
    {
        // Text is captured by value as a pointer, so the QString it points to must still exist
        // when the box opens; a null Text only closes the box.
        AnswerNextDialog([=](QWidget *W) {
            auto *Box = qobject_cast<QMessageBox *>(W);
            ASSERT_NE(Box, nullptr);
            if (Text) *Text = Box->text();
            // QMessageBox::button returns null for a button the box does not show, so Button must
            // be one of the box's own buttons.
            Box->button(Button)->click();
        });
    }
    // Answers the input box with Value; Then prepares for what follows it.
    static void AnswerInput(const QString &Value, std::function<void()> Then)
    {
        AnswerNextDialog([=](QWidget *W) {
            auto *D = qobject_cast<QInputDialog *>(W);
            ASSERT_NE(D, nullptr);
            D->setTextValue(Value);
            // Then runs before accept so that any box that accepting opens, such as the overwrite
            // question or the refusal of a name, already has its answer registered.
            if (Then) Then();
            D->accept();
        });
    }
    static QStringList Cells(TFilterForm *F)
    {
        QStringList L;
        // Row-major: the cell at row R, column C lands at index R * columnCount + C; every cell
        // needs an item, since item returns null for an empty cell.
        for (int R = 0; R < F->StringGrid1->rowCount(); ++R)
            for (int C = 0; C < F->StringGrid1->columnCount(); ++C)
                L << F->StringGrid1->item(R, C)->text();
        return L;
    }
    static void SetCells(TFilterForm *F, const QStringList &Texts)
    {
        const int N = F->StringGrid1->columnCount();
        // Index i goes to row i / N, column i % N; on a 3 x 3 grid, index 5 is row 1, column 2. A
        // shorter list fills only the leading cells.
        for (int i = 0; i < Texts.size(); ++i)
            F->StringGrid1->item(i / N, i % N)->setText(Texts[i]);
    }
    static void ChooseSize(TFilterForm *F, int N)
    {
        // Any size other than 5 picks the first entry, the 3 x 3 size.
        F->ComboBox1->setCurrentIndex(N == 5 ? 1 : 0);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the signal is emitted by hand to reach the dialog's handler.
        emit F->ComboBox1->activated(F->ComboBox1->currentIndex());
    }
    static void ChooseFile(TFilterForm *F, const QString &Name)
    {
        // A name not in the list gives index -1, which is then activated as it is.
        F->ComboBox2->setCurrentIndex(F->ComboBox2->findText(Name));
        emit F->ComboBox2->activated(F->ComboBox2->currentIndex());
    }
    static void SaveAs(TFilterForm *F, const QString &Name, std::function<void()> Then = {})
    {
        // The answer is registered before the click because the speed button opens the name input
        // modally.
        AnswerInput(Name, Then);
        F->SpeedButton1->click();
    }
    QString FilterPath(const QString &Name) const { return DataFolder + "/" + Name + ".vxf"; }
};

TEST_F(TEffectsTest, DirectEffectsRecordOneUndoStepAndUndoRestores)
{
    using TEffect = std::unique_ptr<TBitmap> (*)(const TBitmap &);
    // Each action is paired with the raster routine it must match; the expected image comes from
    // calling that routine directly on a copy of the unchanged pattern.
    const std::pair<const char *, TEffect> Cases[] = {
        {"MeanFilterAction1", MeanFilter},
        {"GaussianFilterAction1", GaussianFilter},
        {"SharpeningFilterAction1", SharpeningFilter},
        {"EmbossingFilterAction1", EmbossingFilter},
        {"EdgeDetectionFilterAction1", EdgeDetectionFilter},
        {"InvertFilterAction1", InvertFilter},
        {"GrayscaleFilterAction1", GrayscaleFilter},
        {"MonochromeFilterAction1", MonochromeFilter},
        {"DisabledFilterAction1", DisabledFilter},
    };
    // Each case adds a fresh document, so earlier effects and their undo lists do not carry over.
    for (auto [Name, Effect] : Cases) {
        SCOPED_TRACE(Name);
        TImageData *D = AddPattern();
        const auto Before = Copy(*D->OrgBmp);
        const auto Expected = Effect(*Before);
        ASSERT_TRUE(Trigger(Name));
        EXPECT_TRUE(SamePixels(*D->OrgBmp, *Expected));
        // Keeps an action that does nothing from passing merely because its routine would also
        // leave the pattern unchanged.
        EXPECT_FALSE(SamePixels(*D->OrgBmp, *Before));
        // After the effect, the shown bitmap is the document's own one rather than a preview.
        EXPECT_EQ(D->OutBmp, D->OrgBmp.get());
        EXPECT_EQ(Steps(D), 1u);
        EXPECT_TRUE(D->HasChanged);
        EXPECT_TRUE(Act("UndoAction1")->isEnabled());
        ASSERT_TRUE(Trigger("UndoAction1"));
        EXPECT_TRUE(SamePixels(*D->OrgBmp, *Before));
    }
}

TEST_F(TEffectsTest, EffectsNeedAnOpenUnlockedDocument)
{
    // The same action list is checked in three states: no document, one open document, and that
    // document locked.
    for (QAction *A : Form->EffectActions())
        EXPECT_FALSE(A->isEnabled()) << A->objectName().toStdString();
    AddPattern();
    for (QAction *A : Form->EffectActions())
        EXPECT_TRUE(A->isEnabled()) << A->objectName().toStdString();
    ASSERT_TRUE(Trigger("LockAction1"));
    for (QAction *A : Form->EffectActions())
        EXPECT_FALSE(A->isEnabled()) << A->objectName().toStdString();
}

// The track bar and the spin edit follow each other, the preview changes with
// them, and OK applies what the raster routine gives for the final setting.
TEST_F(TEffectsTest, DialogEffectAppliesTheRoutinesResultForTheSetting)
{
    TImageData *D = AddPattern();
    const auto Before = Copy(*D->OrgBmp);
    RunDefault("BrighteningDarkeningFilterAction1", [&](TDefaultFilterForm *F) {
        EXPECT_EQ(F->windowTitle(), "Brightening/Darkening");
        EXPECT_FALSE(F->BrighteningDarkeningPanel1->isHidden());
        EXPECT_TRUE(F->ContrastPanel1->isHidden());
        EXPECT_TRUE(F->VignettePanel1->isHidden());
        // No preview exists before the first change of a setting.
        EXPECT_EQ(F->FilterBitmap, nullptr);
        // The preview sits centred in its frame, one to one.
        EXPECT_EQ(F->PaintTable1->size(), QSize(16, 16));
        EXPECT_EQ(F->PaintTable1->geometry().center(), F->Panel2->contentsRect().center());
        TXTrackBar *T = F->XTrackBars[0];
        // A click right of the thumb moves one step of 5.
        QTest::mouseClick(T, Qt::LeftButton, {}, QPoint(T->width() - 3, 8));
        EXPECT_EQ(T->Position(), 5);
        EXPECT_EQ(F->UpDownEdits[0]->text(), "5");
        ASSERT_NE(F->FilterBitmap, nullptr);
        // Position 5 stands for the factor 1 + 5 / 100 = 1.05, and 40 below stands for 1.4.
        EXPECT_TRUE(SamePixels(*F->FilterBitmap, *BrighteningDarkeningFilter(*Before, 1.05L)));
        // Typing into the spin edit moves the track bar and updates the preview as well.
        Type(F, 1, "40");
        EXPECT_EQ(T->Position(), 40);
        EXPECT_TRUE(SamePixels(*F->FilterBitmap, *BrighteningDarkeningFilter(*Before, 1.4L)));
        // Button1 confirms and Button2 cancels throughout these tests.
        F->Button1->click();
    });
    EXPECT_TRUE(SamePixels(*D->OrgBmp, *BrighteningDarkeningFilter(*Before, 1.4L)));
    EXPECT_EQ(Steps(D), 1u);
    EXPECT_TRUE(D->HasChanged);
    ASSERT_TRUE(Trigger("UndoAction1"));
    EXPECT_TRUE(SamePixels(*D->OrgBmp, *Before));
}

// The settings of the documented edge cases, typed into the spin edit and
// confirmed, against the routine with the argument they stand for.
TEST_F(TEffectsTest, DialogSettingsMapToTheirArguments)
{
    // At -100 the expected result is a plain white image built here, not a call to the routine; by
    // the same 1 + position / 100, 100 maps to factor 2 and contrast -50 to 0.5.
    const auto White = [](const TBitmap &S) {
        auto W = Copy(S);
        for (int Y = 0; Y < S.Height(); ++Y)
            for (int X = 0; X < S.Width(); ++X)
                W->SetPixel(X, Y, clWhite);
        return W;
    };
    // Block, split blur and vignette width take the typed value as it is; the vignette is expected
    // in white, with the back colour left untouched in this test.
    struct TCase
    {
        const char *Action;
        int Number;
        const char *Typed;
        std::function<std::unique_ptr<TBitmap>(const TBitmap &)> Expected;
    } Cases[] = {
        {"BrighteningDarkeningFilterAction1", 1, "-100", White},
        {"BrighteningDarkeningFilterAction1", 1, "100",
         [](const TBitmap &S) { return BrighteningDarkeningFilter(S, 2); }},
        {"ContrastFilterAction1", 2, "-50",
         [](const TBitmap &S) { return ContrastFilter(S, 0.5L); }},
        {"BlockFilterAction1", 3, "3", [](const TBitmap &S) { return BlockFilter(S, 3); }},
        // Saturation takes the raw position: 1 leaves the image, 0 greys, 2 doubles.
        {"ColorSaturationFilterAction1", 4, "1", [](const TBitmap &S) { return Copy(S); }},
        {"ColorSaturationFilterAction1", 4, "0",
         [](const TBitmap &S) { return ColorSaturationFilter(S, 0); }},
        {"ColorSaturationFilterAction1", 4, "2",
         [](const TBitmap &S) { return ColorSaturationFilter(S, 2); }},
        {"SplitBlurFilterAction1", 5, "3", [](const TBitmap &S) { return SplitBlurFilter(S, 3); }},
        {"VignetteFilterAction1", 7, "4",
         [](const TBitmap &S) { return VignetteFilter(S, clWhite, 4); }},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(std::string(C.Action) + " " + C.Typed);
        TImageData *D = AddPattern();
        const auto Before = Copy(*D->OrgBmp);
        RunDefault(C.Action, [&](TDefaultFilterForm *F) {
            Type(F, C.Number, C.Typed);
            // The track bar must follow the typed text to the same integer.
            EXPECT_EQ(F->XTrackBars[C.Number - 1]->Position(), QString(C.Typed).toInt());
            F->Button1->click();
        });
        // Compared against the routine run on the untouched copy, with exactly one undo step.
        EXPECT_TRUE(SamePixels(*D->OrgBmp, *C.Expected(*Before)));
        EXPECT_EQ(Steps(D), 1u);
    }
}

// Opened and confirmed at once: colorize applies white, vignette its width 1
// in the back colour; the others have nothing to apply.
TEST_F(TEffectsTest, ConfirmingWithoutAChange)
{
    // A null Expected means no change: no undo step, and HasChanged stays false.
    struct TCase
    {
        const char *Action;
        std::function<std::unique_ptr<TBitmap>(const TBitmap &)> Expected; // null: no change
    } Cases[] = {
        {"ColorizeFilterAction1", [](const TBitmap &S) { return ColorizeFilter(S, clWhite); }},
        {"VignetteFilterAction1", [](const TBitmap &S) { return VignetteFilter(S, clRed, 1); }},
        {"BrighteningDarkeningFilterAction1", nullptr},
        {"ContrastFilterAction1", nullptr},
        {"BlockFilterAction1", nullptr},
        {"ColorSaturationFilterAction1", nullptr},
        {"SplitBlurFilterAction1", nullptr},
        {"ColorNoiseFilterAction1", nullptr},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Action);
        TImageData *D = AddPattern();
        // The back colour is set to red before each dialog opens, which is why the vignette is
        // expected in red here, unlike the white of DialogSettingsMapToTheirArguments.
        Form->Part<TPaintTable>("BackColorTable")->SetColor(clRed);
        const auto Before = Copy(*D->OrgBmp);
        RunDefault(C.Action, [](TDefaultFilterForm *F) { F->Button1->click(); });
        EXPECT_TRUE(SamePixels(*D->OrgBmp, C.Expected ? *C.Expected(*Before) : *Before));
        EXPECT_EQ(Steps(D), C.Expected ? 1u : 0u);
        EXPECT_EQ(D->HasChanged, C.Expected != nullptr);
    }
}

// Split blur and colour noise moved and set back to 0 have no image to apply.
TEST_F(TEffectsTest, ZeroSplitBlurOrNoiseAppliesNothing)
{
    // A plain struct, not a structured binding: the lambda below captures the
    // number, and clang before 16 cannot capture a binding.
    struct TCase
    {
        const char *Action;
        int Number;
    };
    for (const TCase &Case :
         {TCase{"SplitBlurFilterAction1", 5}, TCase{"ColorNoiseFilterAction1", 6}}) {
        const char *Action = Case.Action;
        const int Number = Case.Number;
        SCOPED_TRACE(Action);
        TImageData *D = AddPattern();
        const auto Before = Copy(*D->OrgBmp);
        RunDefault(Action, [&](TDefaultFilterForm *F) {
            // At 4 a preview exists; back at 0 it is dropped, so OK has nothing to apply.
            Type(F, Number, "4");
            EXPECT_NE(F->FilterBitmap, nullptr);
            Type(F, Number, "0");
            EXPECT_EQ(F->FilterBitmap, nullptr);
            F->Button1->click();
        });
        EXPECT_TRUE(SamePixels(*D->OrgBmp, *Before));
        EXPECT_EQ(Steps(D), 0u);
        EXPECT_FALSE(D->HasChanged);
    }
}

TEST_F(TEffectsTest, CancelAfterPreviewingLeavesTheDocument)
{
    TImageData *D = AddPattern();
    // The invert gives the document one undo step, so the checks below show that cancelling after
    // a preview neither adds a step nor moves UndoItem, and leaves nothing to redo.
    ASSERT_TRUE(Trigger("InvertFilterAction1"));
    const auto Before = Copy(*D->OrgBmp);
    RunDefault("ContrastFilterAction1", [&](TDefaultFilterForm *F) {
        Type(F, 2, "80");
        EXPECT_NE(F->FilterBitmap, nullptr);
        F->Button2->click();
    });
    EXPECT_TRUE(SamePixels(*D->OrgBmp, *Before));
    EXPECT_EQ(Steps(D), 1u);
    EXPECT_EQ(D->UndoItem, 1);
    EXPECT_FALSE(Act("RedoAction1")->isEnabled());
}

// Every change of the amount draws new noise, and OK applies the last preview.
TEST_F(TEffectsTest, ColorNoiseAppliesTheLastPreview)
{
    TImageData *D = AddPattern();
    std::unique_ptr<TBitmap> Last;
    RunDefault("ColorNoiseFilterAction1", [&](TDefaultFilterForm *F) {
        // 60, then 61, then 60 again: the same amount twice yields a different preview, so each
        // change draws new noise rather than reusing the first image.
        Type(F, 6, "60");
        const auto First = Copy(*F->FilterBitmap);
        Type(F, 6, "61");
        Type(F, 6, "60");
        EXPECT_FALSE(SamePixels(*F->FilterBitmap, *First));
        // Captured inside the callback, while the dialog's FilterBitmap can still be reached.
        Last = Copy(*F->FilterBitmap);
        F->Button1->click();
    });
    ASSERT_NE(Last, nullptr);
    EXPECT_TRUE(SamePixels(*D->OrgBmp, *Last));
    EXPECT_EQ(Steps(D), 1u);
}

TEST_F(TEffectsTest, ColorizeTrackBarsSetLabelsSwatchAndPreview)
{
    TImageData *D = AddPattern();
    const auto Before = Copy(*D->OrgBmp);
    RunDefault("ColorizeFilterAction1", [&](TDefaultFilterForm *F) {
        // The green bar starts at 255, like the colour's red and blue.
        EXPECT_EQ(F->ColorizeGLabel1->text(), "G: 255");
        TXTrackBar *G = F->ColorizeGXTrackBar1;
        // A click left of the thumb: one step of 1 down.
        QTest::mouseClick(G, Qt::LeftButton, {}, QPoint(3, 8));
        EXPECT_EQ(G->Position(), 254);
        EXPECT_EQ(F->ColorizeGLabel1->text(), "G: 254");
        // TColor holds red in the low byte: 255 + 254 * 256 + 255 * 65536 = 16776959, the same
        // colour as RGB(255, 254, 255).
        EXPECT_EQ(F->ColorizePanel2->Color(), TColor(255 + 254 * 256 + 255 * 65536));
        F->Button1->click();
    });
    EXPECT_TRUE(SamePixels(*D->OrgBmp, *ColorizeFilter(*Before, RGB(255, 254, 255))));
}

// ---- The custom filter ----------------------------------------------------

TEST_F(TEffectsTest, CustomFilterFirstRunIsAZeroMatrixGivingBlack)
{
    TImageData *D = AddPattern();
    RunCustom([&](TFilterForm *F) {
        EXPECT_EQ(F->StringGrid1->columnCount(), 3);
        // Pixel size of the 3 x 3 grid; the 5 x 5 grid is checked at 258 x 93 in a later test.
        EXPECT_EQ(F->StringGrid1->size(), QSize(156, 57));
        EXPECT_EQ(Cells(F), QStringList(9, "0"));
        EXPECT_EQ(F->Edit1->text(), "1");
        EXPECT_EQ(F->Edit2->text(), "0");
        F->Button1->click();
    });
    TBitmap Black;
    rastertest::Filled(Black, 16, 16, clBlack);
    EXPECT_TRUE(SamePixels(*D->OrgBmp, Black));
    EXPECT_EQ(Steps(D), 1u);
    // CustomFilter takes three columns of three zeros.
    EXPECT_EQ(CustomFilter, TFilter(3, std::vector<int>(3, 0)));
}

TEST_F(TEffectsTest, CustomFilterTakesMatrixScaleAndOffset)
{
    // Each case fills an 8 x 8 image with (64, 32, 16) and reads the interior pixel (4, 4), whose
    // neighbours all share that colour. The results show the weighted sum divided by scale, plus
    // offset: centre 4, scale 2 and offset -1.5 give 64 * 4 / 2 - 1.5 = 126.5 for red, expected as
    // 126. Scale 0.5 doubles 64 to 128, and it is read with either a comma or a point.
    struct TCase
    {
        QStringList Cells;
        const char *Scale, *Offset;
        long double ScaleValue, OffsetValue;
        TColor Expected; // of a pixel (64, 32, 16)
    } Cases[] = {
        {{"0", "0", "0", "0", "1", "0", "0", "0", "0"}, "1", "0", 1, 0, RGB(64, 32, 16)},
        {QStringList(9, "0"), "1", "128", 1, 128, RGB(128, 128, 128)},
        {{"0", "0", "0", "0", "1", "0", "0", "0", "0"}, "0,5", "0", 0.5L, 0, RGB(128, 64, 32)},
        {{"0", "0", "0", "0", "1", "0", "0", "0", "0"}, "0.5", "0", 0.5L, 0, RGB(128, 64, 32)},
        {{"0", "0", "0", "0", "4", "0", "0", "0", "0"}, "2", "-1.5", 2, -1.5L, RGB(126, 62, 30)},
        // Digits and a leading sign are what a cell's number is made of.
        {{"0", "0", "0", "0", " +1x", "0", "0", "0", "0"}, "1", "0", 1, 0, RGB(64, 32, 16)},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Scale);
        TImageData *D = AddImage(8, 8);
        rastertest::Filled(*D->OrgBmp, 8, 8, RGB(64, 32, 16));
        RunCustom([&](TFilterForm *F) {
            SetCells(F, C.Cells);
            F->Edit1->setText(C.Scale);
            F->Edit2->setText(C.Offset);
            F->Button1->click();
        });
        // 0.5 and -1.5 are exact in binary, so the exact equality of the long double values holds.
        EXPECT_EQ(CustomFilterScale, C.ScaleValue);
        EXPECT_EQ(CustomFilterOffset, C.OffsetValue);
        EXPECT_EQ(D->OrgBmp->GetPixel(4, 4), C.Expected);
    }
}

// Mended: a value without a number keeps the dialog open, names the cell or
// field, and takes nothing over.
TEST_F(TEffectsTest, CustomFilterRefusesValuesWithoutNumbers)
{
    TImageData *D = AddPattern();
    const auto Before = Copy(*D->OrgBmp);
    // Col and Row count from 0 and the message counts from 1, so column 1, row 2 is named "column
    // 2, row 3"; the refused cells hold text, nothing, and a digit string too long for an int.
    struct TCase
    {
        int Col, Row; // -1: the field
        const char *Cell, *Scale, *Offset, *Named;
    } Cases[] = {
        {1, 2, "abc", "1", "0", "column 2, row 3"},
        {0, 0, "", "1", "0", "column 1, row 1"},
        {2, 2, "99999999999", "1", "0", "column 3, row 3"},
        {-1, -1, nullptr, "x", "0", "Scale"},
        {-1, -1, nullptr, "1", "", "Offset"},
    };
    RunCustom([&](TFilterForm *F) {
        SetCells(F, {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
        for (const TCase &C : Cases) {
            SCOPED_TRACE(C.Named);
            // Good is taken before the bad value goes in, so restoring it afterwards returns the
            // grid to the nine valid cells for the next case.
            const QStringList Good = Cells(F);
            if (C.Cell) F->StringGrid1->item(C.Row, C.Col)->setText(C.Cell);
            // Scale and offset are set in every case, so a bad field from one case is replaced in
            // the next.
            F->Edit1->setText(C.Scale);
            F->Edit2->setText(C.Offset);
            QString Text;
            // Answered before the click, since OK opens the message box modally while the dialog
            // stays up.
            AnswerBox(&Text);
            F->Button1->click();
            EXPECT_TRUE(Text.contains(C.Named)) << Text.toStdString();
            EXPECT_TRUE(F->isVisible());
            SetCells(F, Good);
        }
        // Cancelled after the refusals: the globals checked below must still hold their first-run
        // values.
        F->Button2->click();
    });
    EXPECT_TRUE(CustomFilter.empty());
    EXPECT_EQ(CustomFilterScale, 1);
    EXPECT_TRUE(SamePixels(*D->OrgBmp, *Before));
    EXPECT_EQ(Steps(D), 0u);
}

TEST_F(TEffectsTest, CustomFilterSizeSwitchKeepsTheCentre)
{
    AddPattern();
    const QStringList Nine = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    RunCustom([&](TFilterForm *F) {
        // The 3 x 3 lands in rows and columns 1 to 3 of the 5 x 5, inside a ring of zeros: cell i
        // goes to index (i / 3 + 1) * 5 + i % 3 + 1, so i = 0 lands at 6 and i = 8 at 18.
        SetCells(F, Nine);
        ChooseSize(F, 5);
        EXPECT_EQ(F->StringGrid1->size(), QSize(258, 93));
        const QStringList Five = Cells(F);
        ASSERT_EQ(Five.size(), 25);
        QStringList Expected(25, "0");
        for (int i = 0; i < 9; ++i)
            Expected[(i / 3 + 1) * 5 + i % 3 + 1] = Nine[i];
        EXPECT_EQ(Five, Expected);
        // Back at 3 x 3, the centre comes out unchanged, and the current cell returns to the top
        // left.
        ChooseSize(F, 3);
        EXPECT_EQ(Cells(F), Nine);
        EXPECT_EQ(F->StringGrid1->currentRow(), 0);
        EXPECT_EQ(F->StringGrid1->currentColumn(), 0);
        F->Button1->click();
    });
    // CustomFilter is held column by column: its first entry {1, 4, 7} is the grid's left column,
    // whose rows read 1, 4 and 7.
    EXPECT_EQ(CustomFilter, (TFilter{{1, 4, 7}, {2, 5, 8}, {3, 6, 9}}));
}

// Saving names files in the data folder (asking before overwriting, refusing
// names that lead elsewhere), the list holds them sorted, choosing one loads
// it, and edits clear the choice.
TEST_F(TEffectsTest, CustomFilterFilesSaveListAndLoad)
{
    AddPattern();
    QDir().mkpath(DataFolder);
    // beta is a 3 x 3 of 2s with scale 3 and offset 4; Alpha is a 5 x 5 of 1s with scale 25 and
    // offset 0.
    WriteFilterFile(FilterPath("beta"), {TFilter(3, std::vector<int>(3, 2)), 3, 4});
    WriteFilterFile(FilterPath("Alpha"), {TFilter(5, std::vector<int>(5, 1)), 25, 0});
    RunCustom([&](TFilterForm *F) {
        QStringList Names;
        for (int i = 0; i < F->ComboBox2->count(); ++i)
            Names << F->ComboBox2->itemText(i);
        EXPECT_EQ(Names, QStringList({"Alpha", "beta"}));
        // The list opens with nothing chosen.
        EXPECT_EQ(F->ComboBox2->currentIndex(), -1);

        ChooseFile(F, "Alpha");
        EXPECT_EQ(F->StringGrid1->columnCount(), 5);
        EXPECT_EQ(Cells(F), QStringList(25, "1"));
        EXPECT_EQ(F->Edit1->text(), "25");
        EXPECT_EQ(F->ComboBox2->currentText(), "Alpha");

        // Saved as 5 x 5, then overwritten (Yes) as 3 x 3: the outer keys stay,
        // the file loads as 3 x 3.
        SaveAs(F, "gamma");
        EXPECT_EQ(F->ComboBox2->currentText(), "gamma");
        ChooseSize(F, 3);
        EXPECT_EQ(F->ComboBox2->currentIndex(), -1);
        SetCells(F, {"0", "0", "0", "0", "7", "0", "0", "0", "0"});
        SaveAs(F, "gamma", [] { AnswerBox(nullptr, QMessageBox::Yes); });
        TIniFile Ini;
        Ini.Load(FilterPath("gamma"));
        // MATRIX holds the size; COEFFS11 is the centre cell of the 3 x 3, where the 7 was typed.
        EXPECT_EQ(Ini.ReadInteger("GENERAL", "MATRIX", 0), 3);
        EXPECT_EQ(Ini.ReadInteger("GENERAL", "COEFFS44", 0), 1);
        EXPECT_EQ(Ini.ReadInteger("GENERAL", "COEFFS11", 0), 7);

        // Answered No: the file stays as it was.
        SetCells(F, QStringList(9, "5"));
        SaveAs(F, "gamma", [] { AnswerBox(nullptr, QMessageBox::No); });
        // Filter[1][1] is the centre, which still holds 7 rather than the 5s now in the grid.
        EXPECT_EQ(ReadFilterFile(FilterPath("gamma")).Filter[1][1], 7);

        // A name that would leave the folder is refused.
        QString Error;
        SaveAs(F, "../escape", [&] { AnswerBox(&Error); });
        EXPECT_TRUE(Error.contains("../escape")) << Error.toStdString();
        // The message names the refused name, and no file is written beside the data folder.
        EXPECT_FALSE(QFileInfo::exists(DataFolder + "/../escape.vxf"));

        ChooseFile(F, "gamma");
        EXPECT_EQ(F->StringGrid1->columnCount(), 3);
        EXPECT_EQ(Cells(F), QStringList({"0", "0", "0", "0", "7", "0", "0", "0", "0"}));
        // Scale stays 25 because gamma was first saved while Alpha's values were loaded.
        EXPECT_EQ(F->Edit1->text(), "25");

        // Typing into the cell editor or a field clears the choice.
        // The current cell of the focused grid shows its editor at once.
        F->StringGrid1->setFocus();
        F->StringGrid1->setCurrentCell(1, 2);
        // The editor is a QLineEdit child of the grid's viewport; the test expects the item to
        // show -3 while the editor is still open.
        auto *Editor = F->StringGrid1->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(Editor, nullptr);
        Editor->selectAll();
        QTest::keyClicks(Editor, "-3");
        EXPECT_EQ(F->StringGrid1->item(1, 2)->text(), "-3");
        EXPECT_EQ(F->ComboBox2->currentIndex(), -1);
        ChooseFile(F, "beta");
        EXPECT_EQ(F->ComboBox2->currentText(), "beta");
        F->Edit2->setText("5");
        EXPECT_EQ(F->ComboBox2->currentIndex(), -1);
        // Choosing beta again reloads it after the offset edit, so OK takes beta's stored values.
        ChooseFile(F, "beta");
        F->Button1->click();
    });
    EXPECT_EQ(CustomFilter, TFilter(3, std::vector<int>(3, 2)));
    EXPECT_EQ(CustomFilterScale, 3);
    // The chosen name is selected again next time, without loading it.
    RunCustom([&](TFilterForm *F) {
        EXPECT_EQ(F->ComboBox2->currentText(), "beta");
        F->Button2->click();
    });
}

TEST_F(TEffectsTest, CustomFilterSurvivesARestart)
{
    AddPattern();
    RunCustom([&](TFilterForm *F) {
        ChooseSize(F, 5);
        SetCells(F, QStringList(25, "0"));
        F->StringGrid1->item(4, 0)->setText("-9");
        F->Edit1->setText("2.5");
        F->Edit2->setText("7");
        F->Button1->click();
    });
    const TFilter Saved = CustomFilter;
    // The window is destroyed and the globals are reset by hand, so only what the window stored
    // and reads back can restore the filter.
    Form.reset();
    CustomFilter.clear();
    CustomFilterScale = 1;
    CustomFilterOffset = 0;
    Form = std::make_unique<TMainForm>();
    Form->show();
    // Checked right after construction and show, before any dialog opens.
    EXPECT_EQ(CustomFilter, Saved);
    AddPattern();
    RunCustom([&](TFilterForm *F) {
        EXPECT_EQ(F->StringGrid1->columnCount(), 5);
        // Row 4, column 0 is the bottom-left cell of the 5 x 5; scale 2.5 comes back with its
        // point, as typed.
        EXPECT_EQ(F->StringGrid1->item(4, 0)->text(), "-9");
        EXPECT_EQ(F->Edit1->text(), "2.5");
        EXPECT_EQ(F->Edit2->text(), "7");
        F->Button2->click();
    });
}
