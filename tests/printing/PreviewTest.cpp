// The preview window driven through Qt Test: zoom box, zoom buttons, zoom
// clicks on the page, pages and status, painting and dragging objects.
#include "controls/PaintTable.h"
#include "printing/PreviewDialog.h"

#include "framework/FormManager.h"
#include "tests/QtPrinters.h"
#include "tests/TempRegistry.h"
#include "tests/controls/ControlTestUtils.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// An A4 sheet at 24 dots per millimetre with 20 mm margins; each page a
// filled square inside an object. Settings go to a temporary registry.
struct Preview : TTempRegistryTest
{
    // The OnChange handler connected in Open fills this dialog's document; Form shows the result.
    TPreviewDialog Dialog;
    // Read by the builder at every build; 0 skips BeginDoc, which leaves the document with no
    // pages.
    int Pages = 1;
    // Counts OnChange calls, so a test can check how often the form rebuilt the document.
    int Builds = 0;
    std::unique_ptr<TPreviewForm> Form;

    // The builder is connected before the form is created because creating the form already
    // triggers one build, which would otherwise be missed. Open is meant for one call per test,
    // since each call adds another connection.
    void Open(int PageCount, TPreviewOptions Options = 0)
    {
        Pages = PageCount;
        Dialog.Options = Options;
        QObject::connect(&Dialog, &TPreviewDialog::OnChange, [this](QObject *Sender) {
            EXPECT_EQ(Sender, &Dialog);
            ++Builds;
            TDocument &D = Dialog.Document();
            TDocumentInfo I;
            I.PhyPageWidth = I.PageWidth = 4961;
            I.PhyPageHeight = I.PageHeight = 7016;
            I.PxPerMmX = I.PxPerMmY = 24;
            D.InitDoc(I);
            // 480 pixels is a 20 mm margin at 24 pixels per millimetre.
            D.SetPageFrame({480, 480, 480, 480});
            if (Pages == 0) return;
            D.BeginDoc("");
            for (int P = 0; P < Pages; ++P) {
                // The first page keeps the empty title from BeginDoc; later pages are titled "Page
                // title N", counting from 1.
                if (P) D.NewPage(QStringLiteral("Page title %1").arg(P + 1));
                // The object's rectangle equals its fill, so a point on the red square is a point
                // on the object.
                D.BeginObj({1200, 1200, 2400, 2400});
                D.Canvas().Brush().SetColor(clRed);
                D.Canvas().FillRect({1200, 1200, 2400, 2400});
                D.EndObj();
            }
            D.EndDoc();
        });
        Form = std::make_unique<TPreviewForm>(nullptr, &Dialog);
        // Sizes, grabs and mouse positions rely on a visible window that has been laid out, hence
        // the wait for exposure.
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }

    // Types into the zoom box as a person does: the keys go to the widget
    // that has the focus, which is the box, not its line edit.
    void Type(const QString &Text)
    {
        // Keyboard focus goes only to an active window; without activation the key clicks would go
        // elsewhere.
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Form->ComboBox1->setFocus();
        QWidget *Focus = QApplication::focusWidget();
        ASSERT_EQ(Focus, Form->ComboBox1);
        // Selecting all makes the typed text replace the current value instead of being inserted
        // into it.
        Form->ComboBox1->lineEdit()->selectAll();
        QTest::keyClicks(Focus, Text);
        QTest::keyClick(Focus, Qt::Key_Return);
    }
    // As the tests show, panel 0 holds the page position, panel 1 the zoom and panel 2 the page
    // title.
    QString Status(int Panel) const { return Form->StatusPanels[Panel]->text(); }
};

} // namespace

TEST_F(Preview, OpeningBuildsTheDocumentOnce)
{
    Open(1);
    EXPECT_EQ(Builds, 1);
    EXPECT_EQ(Form->windowTitle(), Dialog.Title);
}

// Only digits with an optional leading plus sign and trailing percent sign, within 5 to 1500, are
// applied; anything else restores the previous zoom. "2 50" is not one number, "4" is below 5 and
// "1501" is above 1500. Digits too long for an integer are refused rather than wrapped.
TEST_F(Preview, TypedZoomIsAppliedOnlyWhenItIsACleanNumberInRange)
{
    Open(1);
    struct
    {
        const char *Typed;
        int Zoom;
    } Cases[] = {
        {"250", 250},        {"150%", 150}, {"2 50", 150},
        {"4", 150},          {"1501", 150}, {"5", 5},
        {"+300", 300},       {"12x", 300},  {"99999999999999999999", 300},
        {"4294967546", 300}, // 250 after a 32-bit wrap
        {"1500%", 1500},     {"%", 1500},   {"", 1500},
    };
    for (const auto &C : Cases) {
        Type(QString::fromLatin1(C.Typed));
        EXPECT_EQ(Form->Zoom(), C.Zoom) << C.Typed;
        // The box text is rewritten as the number plus "%" whether the input was taken or refused.
        EXPECT_EQ(Form->ComboBox1->currentText(), QString::number(C.Zoom) + "%") << C.Typed;
    }
    EXPECT_EQ(Status(1), "Zoom: 1500 %");
}

TEST_F(Preview, ChoosingAListItemSetsItsZoom)
{
    Open(1);
    // ComboBox1Click takes a list index and is called directly, as choosing the item would.
    Form->ComboBox1Click(Form->ComboBox1->findText("400%"));
    EXPECT_EQ(Form->Zoom(), 400);
    EXPECT_EQ(Form->ComboBox1->currentText(), "400%");
}

// A press that would go past a limit lands on the limit, and a further press leaves it there.
TEST_F(Preview, PlusAndMinusStopAtTheirLimits)
{
    Open(1);
    Type("1490");
    QTest::mouseClick(Form->PlusSB, Qt::LeftButton);
    EXPECT_EQ(Form->Zoom(), 1500);
    QTest::mouseClick(Form->PlusSB, Qt::LeftButton);
    EXPECT_EQ(Form->Zoom(), 1500);
    Type("20");
    QTest::mouseClick(Form->MinusSB, Qt::LeftButton);
    EXPECT_EQ(Form->Zoom(), 5);
    QTest::mouseClick(Form->MinusSB, Qt::LeftButton);
    EXPECT_EQ(Form->Zoom(), 5);
    QTest::mouseClick(Form->OrgPageSB, Qt::LeftButton);
    // OrgPageSB returns to the actual size, 100 %.
    EXPECT_EQ(Form->Zoom(), 100);
}

// Fitting the whole page leaves at most a 20 pixel border inside the viewport, with one pixel
// allowed for rounding. The sheet is larger than the view at 100 %, so the zoom falls below 100
// but stays at or above the 5 % limit.
TEST_F(Preview, WholePageFitsTheVisibleArea)
{
    Open(1);
    QTest::mouseClick(Form->FullPageSB, Qt::LeftButton);
    const QSize Client = Form->ScrollBox1->viewport()->size();
    EXPECT_LE(Form->PaintBox1->height(), Client.height() - 20 + 1);
    EXPECT_LE(Form->PaintBox1->width(), Client.width() - 20 + 1);
    EXPECT_LT(Form->Zoom(), 100);
    EXPECT_GE(Form->Zoom(), 5);
}

TEST_F(Preview, OnePageShowsPageOneOfOneWithNavigationOff)
{
    Open(1);
    EXPECT_EQ(Status(0), "Page 1 of 1");
    EXPECT_EQ(Status(1), "Zoom: 100 %");
    for (QToolButton *B : {Form->FirstSB, Form->PrevSB, Form->NextSB, Form->LastSB})
        EXPECT_FALSE(B->isEnabled()) << B->objectName().toStdString();
    EXPECT_TRUE(Form->PrintSB->isEnabled());
    // MoveSB stays off because the options lack poEdit.
    EXPECT_FALSE(Form->MoveSB->isEnabled()); // no editing asked for
}

TEST_F(Preview, PagesAreWalkedByButtonsAndTheStatusFollows)
{
    // poShowThumbnails adds the list; its current row follows the page index, and choosing a row
    // sets the page.
    Open(3, poShowThumbnails);
    QTest::mouseClick(Form->LastSB, Qt::LeftButton);
    EXPECT_EQ(Form->PageIndex(), 2);
    EXPECT_EQ(Status(0), "Page 3 of 3");
    EXPECT_EQ(Status(2), "Page title 3");
    EXPECT_FALSE(Form->NextSB->isEnabled());
    EXPECT_TRUE(Form->PrevSB->isEnabled());
    QTest::mouseClick(Form->PrevSB, Qt::LeftButton);
    EXPECT_EQ(Form->PageIndex(), 1);
    EXPECT_EQ(Form->ListBox1->currentRow(), 1);
    QTest::mouseClick(Form->FirstSB, Qt::LeftButton);
    EXPECT_EQ(Form->PageIndex(), 0);
    EXPECT_FALSE(Form->FirstSB->isEnabled());
    Form->ListBox1->setCurrentRow(2); // a click in the thumbnails
    EXPECT_EQ(Form->PageIndex(), 2);
}

TEST_F(Preview, AnEmptyDocumentShowsAWhitePageAndCannotPrint)
{
    // With no pages, position and title are empty and printing and options are off, but the box
    // still paints a white page.
    Open(0);
    EXPECT_EQ(Status(0), "Page 0 of 0");
    EXPECT_EQ(Status(2), "");
    EXPECT_FALSE(Form->PrintSB->isEnabled());
    EXPECT_FALSE(Form->OptionsSB->isEnabled());
    const QImage Img = GrabImage(Form->PaintBox1);
    EXPECT_EQ(PixelAt(Img, Img.width() / 3, Img.height() / 3), clWhite);
}

// A left click zooms in by 25 % and scrolls so the clicked page point stays under the mouse. At
// 100 % the click (400, 500) sits at (300, 300) in the viewport; at 125 % the point is (500, 625),
// and scrolling to (200, 325) keeps it at (300, 300). A right click zooms back out the same way,
// and a middle click does nothing.
TEST_F(Preview, ALeftClickZoomsInAroundThePointUnderTheMouse)
{
    Open(1);
    QWidget *View = Form->ScrollBox1->viewport();
    QScrollBar *H = Form->ScrollBox1->horizontalScrollBar(),
               *V = Form->ScrollBox1->verticalScrollBar();
    // Scroll bar values clamp to zero unless the page is larger than the view.
    ASSERT_GT(Form->PaintBox1->width(), View->width()); // the page is larger than the view
    H->setValue(100);
    V->setValue(200);
    const QPoint Click(400, 500);
    const QPoint Before = Form->PaintBox1->mapTo(View, Click);
    QTest::mouseClick(Form->PaintBox1, Qt::LeftButton, Qt::NoModifier, Click);
    EXPECT_EQ(Form->Zoom(), 125);
    EXPECT_EQ(Form->PaintBox1->mapTo(View, QPoint(500, 625)), Before);
    EXPECT_EQ(H->value(), 200);
    EXPECT_EQ(V->value(), 325);
    QTest::mouseClick(Form->PaintBox1, Qt::RightButton, Qt::NoModifier, QPoint(500, 625));
    EXPECT_EQ(Form->Zoom(), 100);
    EXPECT_EQ(Form->PaintBox1->mapTo(View, Click), Before);
    QTest::mouseClick(Form->PaintBox1, Qt::MiddleButton, Qt::NoModifier, Click);
    EXPECT_EQ(Form->Zoom(), 100);
}

TEST_F(Preview, ThePageIsPaintedAtTheZoomOverTheSheetRatio)
{
    Open(1, poShowFrames | poShowPageRect);
    for (int Zoom : {100, 400}) {
        Type(QString::number(Zoom));
        // Page pixel p shows at p / ratio * zoom / 100 on screen.
        const long double S = Zoom / 100.0L / Form->Ratio();
        // Only the area holding the square and the margin is grabbed, which keeps the image small
        // at 400 %.
        const QImage Img =
            Form->PaintBox1->grab(QRect(0, 0, int(2600 * S), int(2600 * S))).toImage();
        // 1800 is the middle of the fill from 1200 to 2400; 1150 and 2450 lie 50 page pixels
        // outside it.
        EXPECT_EQ(PixelAt(Img, int(1800 * S), int(1800 * S)), clRed) << Zoom;
        EXPECT_EQ(PixelAt(Img, int(1150 * S), int(1800 * S)), clWhite) << Zoom;
        EXPECT_EQ(PixelAt(Img, int(2450 * S), int(1800 * S)), clWhite) << Zoom;
        // The silver corner mark of the top-left margin.
        const int M = int(480 * S + 0.5L);
        // Two pixels to the right of the margin corner, on the mark drawn for the frame and page
        // rectangle options passed to Open.
        EXPECT_EQ(PixelAt(Img, M + 2, M), clSilver) << Zoom;
    }
}

// In move mode a drag of (30, -10) screen pixels at 100 % moves the object by that times Ratio,
// rounded, in page pixels. Both its rectangle and the recorded fill move. The fill is item 1,
// after the brush colour.
TEST_F(Preview, DraggingAnObjectMovesItByTheMouseInPagePixels)
{
    Open(1, poEdit | poShowThumbnails);
    ASSERT_TRUE(Form->MoveSB->isEnabled());
    QTest::mouseClick(Form->MoveSB, Qt::LeftButton);
    const long double S = 1 / Form->Ratio(); // screen pixels per page pixel at 100 %
    const QPoint Start(int(1800 * S), int(1800 * S));
    // The press lands on the middle of the red square, inside the object.
    Press(Form->PaintBox1, Start.x(), Start.y());
    MoveTo(Form->PaintBox1, Start.x() + 30, Start.y() - 10, Qt::LeftButton);
    Release(Form->PaintBox1, Start.x() + 30, Start.y() - 10);
    EXPECT_EQ(Form->Zoom(), 100); // no zoom click in edit mode
    const int DX = int(std::lround(30 * Form->Ratio())), DY = int(std::lround(-10 * Form->Ratio()));
    const TDocumentObject &O = *Dialog.Document().Page(0)->GetObject(0);
    EXPECT_EQ(O.Rect(), (TRect{1200 + DX, 1200 + DY, 2400 + DX, 2400 + DY}));
    const auto &Fill =
        std::get<TDocumentCanvasData>(Dialog.Document().Page(0)->GetItem(1)->Data_PT);
    EXPECT_EQ(Fill.Points[0], (TPoint{1200 + DX, 1200 + DY}));

    // A press beside the object drags nothing.
    Press(Form->PaintBox1, 5, 5);
    // (5, 5) lies in the top-left margin, outside the object, so the drag that follows moves
    // nothing.
    MoveTo(Form->PaintBox1, 50, 50, Qt::LeftButton);
    Release(Form->PaintBox1, 50, 50);
    EXPECT_EQ(O.Rect().Left, 1200 + DX);
}

// Closing the form saves its placement under the registry key plus "PrintPreview", and a new form
// restores the saved size. The old key is put back at the end so that later tests keep their own.
TEST_F(Preview, ThePlacementIsKeptUnderPrintPreview)
{
    const QString OldKey = TFormManager::RegistryKey();
    TFormManager::SetRegistryKey(QStringLiteral("Software\\Kelmbridge\\Vexlo\\1.0"));
    Open(1);
    Form->resize(700, 560);
    // CloseSBClick ends the dialog with Rejected and writes the placement.
    Form->CloseSBClick();
    EXPECT_EQ(Form->result(), QDialog::Rejected);
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER,
                             QStringLiteral("Software\\Kelmbridge\\Vexlo\\1.0\\PrintPreview")));
    TPreviewForm Again(nullptr, &Dialog);
    Again.show();
    EXPECT_EQ(Again.size(), QSize(700, 560));
    TFormManager::SetRegistryKey(OldKey);
}
