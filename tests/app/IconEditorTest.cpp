// Icon documents in the window: opening an icon as one tab of pages, the page
// strip and status bar, undo per page, saving every page, one page to other
// formats, the icon sizes dialog, the hotspot, the preview and the theme folder.
#include "tests/app/MainFormFixture.h"

#include "app/VXTools.h"
#include "controls/IconPageStrip.h"
#include "controls/IconPreview.h"
#include "controls/StatusBar.h"
#include "dialogs/VXIconSizes.h"
#include "dialogs/VXNew.h"
#include "document/VXIconDocument.h"
#include "document/VXUtils.h"
#include "platform/IcoCodec.h"
#include "raster/VXGraphics.h"

#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstring>

namespace {

class IconEditorTest : public TMainFormTest
{
protected:
    // A fresh folder for each test, removed with the fixture, so written files never leak between
    // tests.
    QTemporaryDir Files;
    QString Path(const QString &Name) const { return Files.filePath(Name); }

    // An icon (or cursor, by the name) of square pages, each a colour of its
    // own with translucent and transparent corners; cursor hotspots (1, 2).
    QString WriteIcon(const QString &Name, std::vector<int> Sides = {16, 32, 48})
    {
        TIconFile Icon;
        // IconKindOfName picks icon or cursor from the file name, so "arrow.cur" gives a cursor
        // with hotspots.
        Icon.Kind = IconKindOfName(Name);
        for (int Side : Sides) {
            TIconPage Page;
            Page.Bitmap.SetPixelFormat(pf32bit);
            Page.Bitmap.SetSize(Side, Side);
            for (int Y = 0; Y < Side; ++Y) {
                uint8_t *Line = Page.Bitmap.ScanLine(Y);
                for (int X = 0; X < Side; ++X) {
                    // Byte 0 holds the page side, so every pixel shows which page it came from.
                    // Bytes 1 and 2 grow with X and Y, and alpha is opaque. For example, on the 48
                    // page, pixel (2, 5) is {48, 6, 15, 255}.
                    const uint8_t Pixel[4] = {uint8_t(Side), uint8_t(X * 3), uint8_t(Y * 3), 255};
                    std::memcpy(Line + X * 4, Pixel, 4);
                }
            }
            // The alpha byte of pixel (0, 0) is cleared, making the top-left corner transparent.
            Page.Bitmap.ScanLine(0)[3] = 0;
            // The first pixel of the last row is half transparent. On a 1-pixel page this is the
            // same pixel as above, so that page ends up translucent, not transparent.
            Page.Bitmap.ScanLine(Side - 1)[3] = 128;
            if (Icon.Kind == TIconKind::Cursor) Page.Hotspot = {1, 2};
            Icon.Pages.push_back(std::move(Page));
        }
        WriteIconFile(Icon, Path(Name));
        return Path(Name);
    }
    static TIconFile ReadBack(const QString &FileName)
    {
        TIconFile Icon;
        ReadIconFile(Icon, FileName);
        return Icon;
    }
    // Compares 4 bytes per pixel, row by row, so it expects 32-bit bitmaps. Different sizes count
    // as different.
    static bool SamePixels(const TBitmap &A, const TBitmap &B)
    {
        if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
        for (int Y = 0; Y < A.Height(); ++Y)
            if (std::memcmp(A.ScanLine(Y), B.ScanLine(Y), size_t(A.Width()) * 4) != 0) return false;
        return true;
    }

    // Opens files as a drop does: each in a tab of its own, shown.
    void Open(const QString &FileName)
    {
        // FilesDropped takes a list; passing one name opens one tab.
        Form->FilesDropped({FileName});
        // Pending events are processed so the new tab, the page strip and the status bar are up to
        // date before the test looks.
        QApplication::processEvents();
    }
    TIconPageStrip *Strip() const { return Form->Part<TIconPageStrip>("PageStrip"); }
    QString Panel(int N) const { return Form->Part<TStatusBar>("StatusBar1")->PanelText(N); }
    // Document 0 is the first tab; the helpers read only that one.
    int Pages() const { return Form->Documents().PageCount(0); }
    int CurrentPage() const { return Form->Documents().CurrentPage(0); }
    void ClickPage(int Page)
    {
        QTest::mouseClick(Strip()->Item(Page), Qt::LeftButton);
        QApplication::processEvents();
    }
    void Pencil(int Col, int Row)
    {
        // Tool buttons are named from 1, hence toolPencil + 1.
        QTest::mouseClick(Form->Part<QToolButton>(QStringLiteral("ToolSB%1").arg(toolPencil + 1)),
                          Qt::LeftButton);
        PressCell(Col, Row);
        ReleaseCell(Col, Row);
        QApplication::processEvents();
    }
    // Filter is counted from 1, and 0 keeps the dialog's default. Chosen receives the filter the
    // program preselected, read before anything is changed.
    static void AnswerFileDialog(const QString &Folder, const QString &Name, int Filter = 0,
                                 QString *Chosen = nullptr)
    {
        AnswerNextDialog([=](QWidget *W) {
            auto *D = qobject_cast<QFileDialog *>(W);
            ASSERT_NE(D, nullptr) << "not a file dialog";
            if (Chosen) *Chosen = D->selectedNameFilter();
            D->setDirectory(Folder);
            if (Filter > 0) D->selectNameFilter(D->nameFilters().value(Filter - 1));
            // The name goes into the widget-based QFileDialog's line edit called fileNameEdit, as
            // a user would type it.
            D->findChild<QLineEdit *>("fileNameEdit")->setText(Name);
            static_cast<QDialog *>(D)->accept();
        });
    }
    // Answers the next message box with Button and hands back its text.
    static void AnswerBox(QMessageBox::StandardButton Button, QString *Text = nullptr)
    {
        AnswerNextDialog([=](QWidget *W) {
            auto *Box = qobject_cast<QMessageBox *>(W);
            ASSERT_NE(Box, nullptr) << "not a message box";
            if (Text) *Text = Box->text();
            Box->button(Button)->click();
        });
    }
};

} // namespace

TEST_F(IconEditorTest, AnIconOpensAsOneTabOfPagesThatTheStripAndStatusBarName)
{
    Open(WriteIcon("three.ico"));
    ASSERT_EQ(Form->Documents().Count(), 1);
    EXPECT_EQ(TabCaptions(), QStringList{"three.ico"});
    ASSERT_EQ(Pages(), 3);
    // On opening, the current image is the first page, the 16 × 16 one.
    EXPECT_EQ(Form->CurrentImage->OrgBmp->Width(), 16);
    ASSERT_TRUE(Strip()->isVisible());
    ASSERT_EQ(Strip()->Count(), 3);
    // Strip items count from 0 while their names count from 1, so item 1 reads "Page 2".
    EXPECT_EQ(Strip()->Item(1)->accessibleName(), QStringLiteral("Page 2: 32 × 32"));
    EXPECT_FALSE(Strip()->accessibleName().isEmpty());
    EXPECT_EQ(Panel(5), QStringLiteral("Page 1 of 3 (16 × 16)"));

    // Index 2 is the third page, the 48 × 48 one.
    ClickPage(2);
    EXPECT_EQ(CurrentPage(), 2);
    EXPECT_EQ(Strip()->Current(), 2);
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelCount(), (TPoint{48, 48}));
    EXPECT_EQ(Panel(0), QStringLiteral("48x48 - 32Bpp"));
    EXPECT_EQ(Panel(5), QStringLiteral("Page 3 of 3 (48 × 48)"));

    // From the keyboard: Tab reaches a page, the arrows move, Space edits it.
    Strip()->Item(0)->setFocus(Qt::TabFocusReason);
    // Down only moves the focus to the next item; the current page changes only when Space is
    // pressed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), Strip()->Item(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QApplication::processEvents();
    // Space made page index 1, the 32 page, current.
    EXPECT_EQ(CurrentPage(), 1);

    // Any other picture is one page and looks as it always did.
    TBitmap Png(8, 8, pf24bit);
    ASSERT_TRUE(SaveImageFile(Png, Path("one.png")));
    Open(Path("one.png"));
    // The PNG opens as a second document, index 1, with a single page.
    EXPECT_EQ(Form->Documents().PageCount(1), 1);
    EXPECT_FALSE(Strip()->isVisible());
    // A one-page picture leaves status panel 5 empty.
    EXPECT_EQ(Panel(5), QString());
    // Back on the icon, on the page it was left at.
    QTest::mouseClick(Form->Part<TXTabCtrl>("XTabCtrl1"), Qt::LeftButton, {}, TabPoint(0));
    QApplication::processEvents();
    EXPECT_TRUE(Strip()->isVisible());
    // The icon comes back on its 32 page, the one Space chose before switching tabs.
    EXPECT_EQ(Form->CurrentImage->OrgBmp->Width(), 32);
}

TEST_F(IconEditorTest, EachPageKeepsItsOwnUndoHistory)
{
    Open(WriteIcon("three.ico"));
    // The references point at the pages inside document 0 and are used after switching pages. The
    // test relies on them staying valid.
    TImageData &P16 = Form->Documents().Page(0, 0);
    TImageData &P32 = Form->Documents().Page(0, 1);
    const TColor Old16 = P16.OrgBmp->GetPixel(2, 2), Old32 = P32.OrgBmp->GetPixel(3, 3);
    Pencil(2, 2);
    ASSERT_NE(P16.OrgBmp->GetPixel(2, 2), Old16);
    ClickPage(1);
    EXPECT_FALSE(Act("UndoAction1")->isEnabled()); // nothing was done on this page
    Pencil(3, 3);
    ASSERT_NE(P32.OrgBmp->GetPixel(3, 3), Old32);
    ASSERT_TRUE(Trigger("UndoAction1"));
    EXPECT_EQ(P32.OrgBmp->GetPixel(3, 3), Old32);
    EXPECT_NE(P16.OrgBmp->GetPixel(2, 2), Old16); // the other page keeps its stroke
    ClickPage(0);
    // Back on page 0, its own undo removes the first stroke.
    ASSERT_TRUE(Trigger("UndoAction1"));
    EXPECT_EQ(P16.OrgBmp->GetPixel(2, 2), Old16);
}

TEST_F(IconEditorTest, SaveWritesEveryPageBackAndOnlyThePaintedOneChanges)
{
    const QString File = WriteIcon("arrow.cur");
    // The file is read before opening, so each page can later be compared with what was on disk.
    const TIconFile Before = ReadBack(File);
    Open(File);
    ClickPage(1);
    // The only paint stroke that survives: pixel (5, 6) on the 32 page.
    Pencil(5, 6);
    // The hotspot of the 48 page moves to a clicked cell.
    ClickPage(2);
    ASSERT_TRUE(Trigger("SetHotspotAction1"));
    PressCell(7, 9);
    ReleaseCell(7, 9);
    EXPECT_EQ(Form->CurrentImage->Hotspot, (TPoint{7, 9}));
    // Escape gives up a hotspot not yet clicked: the next click paints.
    ASSERT_TRUE(Trigger("SetHotspotAction1"));
    // The key goes to the focused widget, or to the form when nothing has focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Form.get(),
                    Qt::Key_Escape);
    Pencil(8, 8);
    EXPECT_EQ(Form->CurrentImage->Hotspot, (TPoint{7, 9}));
    // The pencil paints black by default.
    EXPECT_EQ(Form->CurrentImage->OrgBmp->GetPixel(8, 8), clBlack);
    ASSERT_TRUE(Trigger("UndoAction1")); // that page stays as it was
    // The document is still changed after the undo because of the earlier stroke on page 1 and the
    // moved hotspot.
    EXPECT_TRUE(Form->Documents().IsChanged(0));
    ASSERT_TRUE(Trigger("SaveAction1"));
    EXPECT_FALSE(Form->Documents().IsChanged(0));

    const TIconFile After = ReadBack(File);
    EXPECT_EQ(After.Kind, TIconKind::Cursor);
    ASSERT_EQ(After.Pages.size(), 3u);
    EXPECT_TRUE(SamePixels(After.Pages[0].Bitmap, Before.Pages[0].Bitmap));
    EXPECT_TRUE(SamePixels(After.Pages[2].Bitmap, Before.Pages[2].Bitmap));
    // The untouched pages keep the hotspot (1, 2) that WriteIcon gave them.
    EXPECT_EQ(After.Pages[0].Hotspot, (TPoint{1, 2}));
    EXPECT_EQ(After.Pages[1].Hotspot, (TPoint{1, 2}));
    EXPECT_EQ(After.Pages[2].Hotspot, (TPoint{7, 9}));
    // Page 2 differs in the painted pixel alone.
    const TBitmap &A = After.Pages[1].Bitmap, &B = Before.Pages[1].Bitmap;
    // Every pixel of the 32 page is checked, so an edit anywhere else would fail the test.
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X)
            if (X == 5 && Y == 6) {
                EXPECT_EQ(A.GetPixel(X, Y), clBlack);
                EXPECT_EQ(A.ScanLine(Y)[X * 4 + 3], 255); // painted pixels are opaque
            } else
                ASSERT_EQ(std::memcmp(A.ScanLine(Y) + X * 4, B.ScanLine(Y) + X * 4, 4), 0)
                    << X << "," << Y;
}

TEST_F(IconEditorTest, SavingPagesAsAPictureOfOneWritesTheCurrentPageAfterSayingSo)
{
    const QString File = WriteIcon("three.ico");
    Open(File);
    ClickPage(1);
    Pencil(0, 0);
    // Cancel at the question writes nothing.
    AnswerFileDialog(Files.path(), "page", 5); // PNG
    AnswerBox(QMessageBox::Cancel);
    // Trigger still succeeds when the user cancels; only the missing file shows that nothing was
    // written.
    ASSERT_TRUE(Trigger("SaveAsAction1"));
    EXPECT_FALSE(QFile::exists(Path("page.png")));

    QString Text;
    AnswerFileDialog(Files.path(), "page", 5);
    AnswerBox(QMessageBox::Ok, &Text);
    ASSERT_TRUE(Trigger("SaveAsAction1"));
    // The message names the size of the page to be written, the current 32 page.
    EXPECT_TRUE(Text.contains(QStringLiteral("32 × 32"))) << Text.toStdString();
    TBitmap Png;
    ASSERT_TRUE(LoadImageFile(Png, Path("page.png")));
    EXPECT_EQ(Png.Width(), 32);
    EXPECT_EQ(Png.GetPixel(0, 0), clBlack);
    // The document is still the icon, with its changes not yet in it.
    EXPECT_EQ(TabCaptions(), QStringList{"three.ico*"});
    EXPECT_EQ(Form->CurrentImage->Filename, File);
    EXPECT_TRUE(Form->Documents().IsChanged(0));
}

TEST_F(IconEditorTest, APictureOfOnePageSavedAsAnIconIsAnIconOfOneEntry)
{
    // A single 20 × 12 page that is not square still becomes one icon entry of that size.
    TImageData *D = AddImage(20, 12);
    D->OrgBmp->SetPixel(3, 4, clRed);
    D->HasChanged = true;
    QString Offered;
    // Filter 6 gives the file the .ico ending, as the read-back of single.ico shows.
    AnswerFileDialog(Files.path(), "single", 6, &Offered);
    ASSERT_TRUE(Trigger("SaveAsAction1"));
    const TIconFile Icon = ReadBack(Path("single.ico"));
    ASSERT_EQ(Icon.Pages.size(), 1u);
    EXPECT_EQ(Icon.Pages[0].Bitmap.Width(), 20);
    EXPECT_EQ(Icon.Pages[0].Bitmap.Height(), 12);
    EXPECT_EQ(Icon.Pages[0].Bitmap.GetPixel(3, 4), clRed);
    EXPECT_EQ(Icon.Pages[0].Bitmap.ScanLine(0)[3], 255); // written opaque, as before
    EXPECT_EQ(TabCaptions(), QStringList{"single.ico"});
    // A one-entry icon shows no page strip.
    EXPECT_FALSE(Strip()->isVisible());
}

TEST_F(IconEditorTest, IconSizesAddsPagesFromTheCurrentOneOrEmptyAndRemovesThem)
{
    Open(WriteIcon("three.ico"));
    // Adding "from the current page" below scales this 32 page.
    ClickPage(1); // 32 x 32
    // Cancel changes nothing.
    AnswerNextDialog([](QWidget *W) {
        auto *F = static_cast<TIconSizesForm *>(W);
        F->SizeEdit->setValue(64);
        F->AddButton->click();
        // Rejecting the dialog throws away the Add made inside it.
        F->reject();
    });
    ASSERT_TRUE(Trigger("IconSizesAction1"));
    EXPECT_EQ(Pages(), 3);
    EXPECT_FALSE(Form->Documents().IsChanged(0));

    AnswerNextDialog([](QWidget *W) {
        auto *F = static_cast<TIconSizesForm *>(W);
        EXPECT_EQ(F->PageList->count(), 3);
        // Picking 64 in the list fills the size box, as the next check shows.
        F->SizeCombo->setCurrentIndex(F->SizeCombo->findData(64));
        EXPECT_EQ(F->SizeEdit->value(), 64);
        F->AddButton->click(); // from the current page
        F->EmptyRadio->click();
        F->SizeEdit->setValue(7); // any size
        F->AddButton->click();
        // The 48 page is removed. From 16, 32, 48, adding 64 and 7 and removing 48 leaves 7, 16,
        // 32, 64.
        const auto Items = F->PageList->findItems(QStringLiteral("48 × 48"), Qt::MatchExactly);
        F->PageList->setCurrentItem(Items.value(0));
        F->RemoveButton->click();
        F->findChild<QPushButton *>("Button1")->click();
    });
    ASSERT_TRUE(Trigger("IconSizesAction1"));
    ASSERT_EQ(Pages(), 4);
    std::vector<int> Sides;
    for (int I = 0; I < Pages(); ++I)
        Sides.push_back(Form->Documents().Page(0, I).OrgBmp->Width());
    // The pages are kept in order of size, so the empty 7 page comes first.
    EXPECT_EQ(Sides, (std::vector<int>{7, 16, 32, 64}));
    EXPECT_TRUE(Form->Documents().IsChanged(0));
    EXPECT_EQ(Strip()->Count(), 4);
    const TBitmap &Empty = *Form->Documents().Page(0, 0).OrgBmp;
    // Byte 3 × 4 + 3 = 15 is the alpha of pixel (3, 3) in row 3.
    EXPECT_EQ(Empty.ScanLine(3)[3 * 4 + 3], 0); // transparent
    // The 64 page is the 32 page enlarged: its middle has the 32 page's colours.
    const TBitmap &Big = *Form->Documents().Page(0, 3).OrgBmp;
    const TBitmap &From = *Form->Documents().Page(0, 2).OrgBmp;
    // The 64 page is twice the 32 page, so (21, 20) maps back to (10, 10). Byte 0 carries the side
    // that WriteIcon wrote, here 32, which shows the source was the 32 page.
    EXPECT_EQ(Big.ScanLine(20)[21 * 4], From.ScanLine(10)[10 * 4]);
    EXPECT_EQ(Big.ScanLine(20)[21 * 4 + 3], 255);
    // Saved, the file has the four sizes.
    ASSERT_TRUE(Trigger("SaveAction1"));
    // Saving writes all four sizes to the file.
    EXPECT_EQ(ReadBack(Path("three.ico")).Pages.size(), 4u);
}

TEST_F(IconEditorTest, TheNewImageDialogMakesAnIconOfTheTickedSizes)
{
    AnswerNextDialog([](QWidget *W) {
        auto *F = static_cast<TNewForm *>(W);
        F->IconRadio->click();
        // Button1 confirms the dialog with its default ticked sizes.
        F->Button1->click();
    });
    ASSERT_TRUE(Trigger("NewAction1"));
    ASSERT_EQ(Form->Documents().Count(), 1);
    std::vector<int> Sides;
    for (int I = 0; I < Pages(); ++I)
        Sides.push_back(Form->Documents().Page(0, I).OrgBmp->Width());
    EXPECT_EQ(Sides, (std::vector<int>{16, 24, 32, 48, 256}));
    EXPECT_TRUE(Strip()->isVisible());
    // Saving it offers the icon type.
    QString Offered;
    AnswerFileDialog(Files.path(), "fresh", 0, &Offered);
    ASSERT_TRUE(Trigger("SaveAsAction1"));
    // The filter preselected for a new icon document is the icon type.
    EXPECT_EQ(Offered, QStringLiteral("Icon (*.ico)"));
    EXPECT_EQ(ReadBack(Path("fresh.ico")).Pages.size(), 5u);
}

TEST_F(IconEditorTest, ThePreviewShowsEveryPageAndFollowsThePaintingAtOnce)
{
    Open(WriteIcon("three.ico"));
    ASSERT_TRUE(Trigger("IconPreviewAction1"));
    auto *Preview = Form->Part<TIconPreview>("IconPreview");
    ASSERT_NE(Preview, nullptr);
    EXPECT_TRUE(Preview->isVisible());
    for (int I = 0; I < 3; ++I)
        EXPECT_FALSE(Preview->RowRect(I).isEmpty()) << I;
    // There is no fourth row, because the icon has three pages.
    EXPECT_TRUE(Preview->RowRect(3).isEmpty());
    const QImage Before = Preview->grab().toImage();
    // The current page after opening is page 0, so only the 16 row should change.
    Pencil(4, 4);
    const QImage After = Preview->grab().toImage();
    ASSERT_EQ(Before.size(), After.size());
    // The 16 page's row changed, at 1:1 and 2:1 on every background; no other row did.
    int Changed = 0;
    for (int Y = 0; Y < After.height(); ++Y)
        for (int X = 0; X < After.width(); ++X)
            if (Before.pixel(X, Y) != After.pixel(X, Y)) {
                ++Changed;
                ASSERT_TRUE(Preview->RowRect(0).contains(X, Y)) << X << "," << Y;
            }
    // Each background shows the painted cell once at 1:1 and as 2 × 2 = 4 pixels at 2:1, giving 3
    // × (1 + 4) = 15 changed pixels.
    EXPECT_EQ(Changed, 3 * (1 + 4));
}

TEST_F(IconEditorTest, ExportIconThemeWritesEachSizeAndRefusesANameThatLeavesTheFolder)
{
    Open(WriteIcon("three.ico"));
    // Each handler queues the next before accepting: the folder dialog queues the name prompt,
    // which queues the message box. Each modal window is then answered as soon as it appears.
    const auto Answer = [this](const QString &Name, QString *BoxText) {
        AnswerNextDialog([=, this](QWidget *W) {
            auto *D = qobject_cast<QFileDialog *>(W);
            ASSERT_NE(D, nullptr);
            D->setDirectory(Files.path());
            // Selecting the folder itself picks it as the target, not a file inside it.
            D->selectFile(Files.path());
            AnswerNextDialog([=](QWidget *W2) {
                auto *Ask = qobject_cast<QInputDialog *>(W2);
                ASSERT_NE(Ask, nullptr);
                // The suggested theme name is the icon file's base name.
                EXPECT_EQ(Ask->textValue(), QStringLiteral("three"));
                Ask->setTextValue(Name);
                AnswerBox(QMessageBox::Ok, BoxText);
                Ask->accept();
            });
            static_cast<QDialog *>(D)->accept();
        });
    };
    QString Text;
    // A name that climbs out of the folder creates no hicolor folder, and the message shows a
    // slash.
    Answer("../escape", &Text);
    ASSERT_TRUE(Trigger("ExportIconThemeAction1"));
    EXPECT_FALSE(QDir(Path("hicolor")).exists());
    EXPECT_TRUE(Text.contains(u'/')) << Text.toStdString();

    Answer("my-app", &Text);
    ASSERT_TRUE(Trigger("ExportIconThemeAction1"));
    for (int Side : {16, 32, 48}) {
        TBitmap Png;
        // Each page is written to hicolor/<side>x<side>/apps/<name>.png.
        const QString File = Path(QStringLiteral("hicolor/%1x%1/apps/my-app.png").arg(Side));
        ASSERT_TRUE(LoadImageFile(Png, File)) << File.toStdString();
        EXPECT_EQ(Png.Width(), Side);
        EXPECT_EQ(Png.ScanLine(0)[3], 0); // with its transparency
    }
    // The message is expected to start with 3, as many as the pages written.
    EXPECT_TRUE(Text.startsWith(u'3')) << Text.toStdString();
}

// Pages below the editor's own 4 pixels (icon entries may be 1 pixel) take
// every tool and command that needs no dialog without harm.
TEST_F(IconEditorTest, TinyPagesTakeToolsAndCommands)
{
    // The 1- and 2-pixel pages are the ones tested; the 16 page is there so the icon has a normal
    // page too.
    Open(WriteIcon("tiny.ico", {1, 2, 16}));
    for (int Page : {0, 1}) {
        ClickPage(Page);
        // Page 0 is 1 pixel wide and page 1 is 2, so the side is the index plus one.
        const int Side = Page + 1;
        ASSERT_EQ(Form->CurrentImage->OrgBmp->Width(), Side);
        Pencil(Side - 1, Side - 1);
        EXPECT_EQ(Form->CurrentImage->OrgBmp->GetPixel(Side - 1, Side - 1), clBlack);
        for (const char *Name :
             {"RotateLeftAction1", "RotateRightAction1", "MirrorVertAction1", "MirrorHorzAction1",
              "MoveLeftAction1", "MoveRightAction1", "MoveTopAction1", "MoveBottomAction1",
              "ZoomInAction1", "ZoomOutAction1", "SelectAllAction1", "UndoAction1", "RedoAction1"})
            Trigger(Name);
        // Rotating and mirroring a square page keeps its width.
        EXPECT_EQ(Form->CurrentImage->OrgBmp->Width(), Side);
    }
    ASSERT_TRUE(Trigger("SaveAction1"));
    const TIconFile Back = ReadBack(Path("tiny.ico"));
    ASSERT_EQ(Back.Pages.size(), 3u);
    EXPECT_EQ(Back.Pages[0].Bitmap.Width(), 1);
    EXPECT_EQ(Back.Pages[1].Bitmap.Width(), 2);
}
