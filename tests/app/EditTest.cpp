// Selection, clipboard and region commands through the real window: the
// rubber band, moving and stretching a floating selection, its modes and
// opacity, cut, copy, paste, delete, the Delete key, select all, crop, copy
// to and paste from files, new image from the clipboard.
#include "tests/app/MainFormFixture.h"

#include "controls/PaintTable.h"
#include "controls/SelCtrls.h"
#include "controls/XTrackBar.h"
#include "dialogs/VXTrimImage.h"
#include "document/VXUtils.h"
#include "framework/ResourceManager.h"
#include "raster/VXGraphics.h"

#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Red is 0x0000FF and Blue is 0xFF0000, so in TColor red is the low byte and blue the high byte,
// and 0x00FFFF is yellow. Picture() matches pixels against these exact values.
constexpr TColor Yellow = 0x00FFFF; // the image's ground in most tests
constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;
constexpr TColor Blue = 0xFF0000;

// Fills every pixel one at a time with SetPixel. SetUp uses it to lay the yellow ground before the
// test block is drawn.
void Fill(TBitmap &B, TColor C)
{
    for (int y = 0; y < B.Height(); ++y)
        for (int x = 0; x < B.Width(); ++x)
            B.SetPixel(x, y, C);
}

// Rows of text, one character a pixel: Y yellow, W white, R red, G green, B blue, K black.
std::vector<std::string> Picture(const TBitmap &B, int Left, int Top, int W, int H)
{
    // Any colour outside the six-letter legend becomes '?'. A blended or stray pixel therefore
    // never matches an expected row by chance. The window given is not clipped, so callers keep it
    // inside the bitmap.
    std::vector<std::string> Rows;
    for (int y = Top; y < Top + H; ++y) {
        std::string Row;
        for (int x = Left; x < Left + W; ++x) {
            switch (B.GetPixel(x, y)) {
            case Yellow:
                Row += 'Y';
                break;
            case clWhite:
                Row += 'W';
                break;
            case Red:
                Row += 'R';
                break;
            case Green:
                Row += 'G';
                break;
            case Blue:
                Row += 'B';
                break;
            case clBlack:
                Row += 'K';
                break;
            default:
                Row += '?';
            }
        }
        Rows.push_back(Row);
    }
    return Rows;
}

bool SameImage(const TBitmap &A, const TBitmap &B)
{
    // Bitmaps of different sizes never compare equal. Otherwise the pixels are compared one by
    // one, returning at the first mismatch.
    if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
    for (int y = 0; y < A.Height(); ++y)
        for (int x = 0; x < A.Width(); ++x)
            if (A.GetPixel(x, y) != B.GetPixel(x, y)) return false;
    return true;
}

QImage Solid(int W, int H, QRgb C)
{
    // An opaque 32-bit image of one colour, used to put a known picture on the clipboard.
    QImage I(W, H, QImage::Format_RGB32);
    I.fill(C);
    return I;
}

} // namespace

class TEditTest : public TMainFormTest
{
protected:
    // The document under test. SetUp sets it, and a few tests point it at a newer document they
    // open.
    TImageData *D = nullptr;
    TBitmap Original;

    // A 16 x 16 yellow image with a 2 x 2 block R G / B W at (1,1), the
    // selection tool, white back colour.
    void SetUp() override
    {
        TMainFormTest::SetUp();
        D = AddImage(16, 16);
        Fill(*D->OrgBmp, Yellow);
        D->OrgBmp->SetPixel(1, 1, Red);
        D->OrgBmp->SetPixel(2, 1, Green);
        D->OrgBmp->SetPixel(1, 2, Blue);
        D->OrgBmp->SetPixel(2, 2, clWhite);
        // Taken after the block is drawn, so Original holds the whole starting picture for the
        // undo and no-change checks.
        CopyBitmap(Original, *D->OrgBmp);
        UseTool(0);
    }
    void UseTool(int Tool)
    {
        // After the tool is set, SyncImageData and UpdateControls run so the window takes up the
        // tool and re-enables its actions to match.
        TImageData::SetTool(Tool);
        Form->SyncImageData(false);
        Form->UpdateControls();
    }
    // Both corner cells are inside the band. For example, Band(1, 1, 2, 2) selects the 2 x 2 block
    // TRect{1, 1, 2, 2}.
    void Band(int C1, int R1, int C2, int R2) { DragCells({{C1, R1}, {C2, R2}}); }
    // In cells, with right and bottom inclusive; {-1, -1, -1, -1} when no selection is shown.
    TRect Sel() const { return Form->Part<TPixelBox>("PixelBox")->Selection(); }
    // What the view shows.
    const TBitmap &Shown() const { return *D->OutBmp; }
    int UndoCount() const { return int(D->UndoList.size()); }
    // Types Path's name into the file dialog's name field in Path's folder.
    static void TypeFileName(QFileDialog *F, const QString &Path)
    {
        // The folder is set first and then only the bare name is typed, so the dialog resolves the
        // name inside that folder.
        F->setDirectory(QFileInfo(Path).absolutePath());
        F->findChild<QLineEdit *>("fileNameEdit")->setText(QFileInfo(Path).fileName());
    }
    // Answer for the dialog that follows a file dialog: waits until the file
    // dialog has gone.
    static std::function<void(QWidget *)> AfterFileDialog(std::function<void(QWidget *)> Next)
    {
        // Non-file dialogs go straight to Next. If the file dialog is still the one shown, the
        // answer re-arms itself after 20 ms, until the dialog that follows appears.
        return [Next](QWidget *W) {
            if (qobject_cast<QFileDialog *>(W) == nullptr)
                Next(W);
            else
                QTimer::singleShot(20, [Next] { AnswerNextDialog(AfterFileDialog(Next)); });
        };
    }
};

TEST_F(TEditTest, RubberBandLiftsWithoutChangingAndMovingLeavesTheBackColour)
{
    Band(1, 1, 2, 2);
    EXPECT_EQ(Sel(), (TRect{1, 1, 2, 2}));
    ASSERT_TRUE(D->HasSelected);
    EXPECT_FALSE(D->HasSelectionChanged);
    // The band's dotted frame is gone: the grid line under it is not inverted.
    const int p = Form->Part<TPixelBox>("PixelBox")->PixelSize() + 1;
    EXPECT_NE(Form->Part<TPixelBox>("PixelBox")->grab().toImage().pixel(p + 2, p),
              qRgb(63, 63, 63));
    // Lifting alone adds no undo step and changes no pixel.
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_TRUE(SameImage(Shown(), Original));
    EXPECT_TRUE(Act("CutAction1")->isEnabled());

    // The block moves two cells right. The cells it left, x 1 and 2, take the white back colour,
    // and the block lands on x 3 and 4.
    DragCells({{1, 1}, {2, 1}, {3, 1}});
    EXPECT_EQ(Sel(), (TRect{3, 1, 4, 2}));
    EXPECT_EQ(Picture(Shown(), 0, 0, 6, 4),
              (std::vector<std::string>{"YYYYYY", "YWWRGY", "YWWBWY", "YYYYYY"}));
    EXPECT_EQ(UndoCount(), 1); // one step for the whole move
    EXPECT_TRUE(D->HasChanged);
    EXPECT_TRUE(SameImage(*D->OrgBmp, Original)); // nothing committed yet

    // Back to where it came from: the image exactly as before.
    DragCells({{3, 1}, {2, 1}, {1, 1}});
    // Back in place, the block covers the white it left, so the view equals Original again.
    EXPECT_TRUE(SameImage(Shown(), Original));

    // A further move and then an undo drop the floating block. OrgBmp was never written, so it
    // still equals Original.
    DragCells({{1, 1}, {1, 3}});
    ASSERT_TRUE(Trigger("UndoAction1"));
    EXPECT_FALSE(D->HasSelected);
    EXPECT_TRUE(SameImage(*D->OrgBmp, Original));
}

TEST_F(TEditTest, RubberBandShowsAFocusRectangleWhileDragged)
{
    PressCell(3, 3);
    // No release yet, so the band is still being dragged when the view is grabbed.
    MoveToCell(6, 5);
    EXPECT_EQ(Sel(), (TRect{3, 3, 6, 5}));
    // The dotted frame inverts the grid line under it: silver becomes (63, 63, 63).
    const int p = Form->Part<TPixelBox>("PixelBox")->PixelSize() + 1;
    // A point on the band's top edge, two pixels into cell (3, 3).
    const QPoint OnBand(3 * p + 2, 3 * p);
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->grab().toImage().pixel(OnBand), qRgb(63, 63, 63));
    ReleaseCell(6, 5);
    EXPECT_NE(Form->Part<TPixelBox>("PixelBox")->grab().toImage().pixel(OnBand), qRgb(63, 63, 63));
}

TEST_F(TEditTest, ClickingOutsideCommitsAndAnotherBandStartsFresh)
{
    Band(1, 1, 2, 2);
    DragCells({{1, 1}, {5, 5}});
    // Starting a band elsewhere commits the moved block at (5, 5). The lift, moves and commit
    // share the one undo step counted below.
    Band(10, 10, 11, 11); // commits the moved block
    EXPECT_EQ(Picture(*D->OrgBmp, 4, 4, 4, 4),
              (std::vector<std::string>{"YYYY", "YRGY", "YBWY", "YYYY"}));
    EXPECT_EQ(Picture(*D->OrgBmp, 1, 1, 2, 2), (std::vector<std::string>{"WW", "WW"}));
    EXPECT_EQ(Sel(), (TRect{10, 10, 11, 11}));
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(TEditTest, TransparentModeLeavesOutTheBackColour)
{
    // Mode 1 leaves out the selection's back-colour pixels when drawing.
    TImageData::SetSelectionMode(1);
    Form->SyncImageData(false);
    // A blue run at y 2, x 5 to 7, lies under where the block's white pixel lands, at (6, 2).
    for (int x = 5; x < 8; ++x)
        D->OrgBmp->SetPixel(x, 2, Blue);
    Band(1, 1, 2, 2);
    EXPECT_EQ(D->SelMode, 1);
    DragCells({{1, 1}, {5, 1}});
    // The white pixel of the selection lets the blue beneath show.
    EXPECT_EQ(Picture(Shown(), 5, 1, 2, 2), (std::vector<std::string>{"RG", "BB"}));
    // The block's old place still shows the white back colour.
    EXPECT_EQ(Picture(Shown(), 1, 1, 2, 2), (std::vector<std::string>{"WW", "WW"}));
}

TEST_F(TEditTest, StretchingByAGripScalesThePixels)
{
    Band(1, 1, 2, 2);
    const TRect G = Form->Part<TPixelBox>("PixelBox")->GripRects[2]; // bottom right
    // The grip's centre in widget pixels, where the press must land to start a stretch.
    const QPoint Grip((G.Left + G.Right) / 2, (G.Top + G.Bottom) / 2);
    QTest::mousePress(Form->Part<TPixelBox>("PixelBox"), Qt::LeftButton, {}, Grip);
    MoveToCell(4, 4);
    ReleaseCell(4, 4);
    EXPECT_EQ(Sel(), (TRect{1, 1, 4, 4}));
    // The 2 x 2 block stretched to 4 x 4 doubles each source pixel into a 2 x 2 patch.
    EXPECT_EQ(Picture(Shown(), 1, 1, 4, 4),
              (std::vector<std::string>{"RRGG", "RRGG", "BBWW", "BBWW"}));
}

TEST_F(TEditTest, OpacityBlendsTheMovedSelectionWithTheGround)
{
    // The opacity is set before the lift, so the block is composed at 128 from the start.
    Form->Part<TXTrackBar>("AlphaTrack")->SetPosition(128);
    Band(1, 1, 1, 1); // the red pixel
    DragCells({{1, 1}, {5, 5}});
    // Red over yellow at 128/255: the green byte goes half way down.
    EXPECT_EQ(Shown().GetPixel(5, 5), ColorFromRGB(255, 127, 0));
    Form->Part<TXTrackBar>("AlphaTrack")->SetPosition(255);
    DragCells({{5, 5}, {6, 5}});
    EXPECT_EQ(Shown().GetPixel(6, 5), Red);
    // Moving the track bar recomposes the floating selection at once.
    Form->Part<TXTrackBar>("AlphaTrack")->SetPosition(128);
    // The change signal is raised by hand after SetPosition so the window recomposes the floating
    // block, as a drag of the thumb would.
    emit Form->Part<TXTrackBar>("AlphaTrack")
        ->OnChange(Form->Part<TXTrackBar>("AlphaTrack")); // as a drag of its thumb reports
    EXPECT_EQ(Shown().GetPixel(6, 5), ColorFromRGB(255, 127, 0));
    // Two moves and two opacity changes of one floating block still make a single undo step.
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(TEditTest, PastePlacesAtFullSizeAtTheFirstVisibleCell)
{
    struct Case
    {
        int Size;
        TRect Expected;
    };
    // A 10 x 10 paste fits the 16 x 16 image. A 32 x 32 paste keeps its full size, so the
    // selection runs to (31, 31), past the image.
    for (const Case &C : {Case{10, {0, 0, 9, 9}}, Case{32, {0, 0, 31, 31}}}) {
        SCOPED_TRACE(C.Size);
        QGuiApplication::clipboard()->setImage(Solid(C.Size, C.Size, qRgb(0, 0, 255)));
        ASSERT_TRUE(Trigger("PasteAction1"));
        EXPECT_EQ(Sel(), C.Expected);
        EXPECT_EQ(D->SelMode, 2);
        EXPECT_EQ(Shown().GetPixel(9, 9), Blue);
        // The pixel at (10, 10) is blue only when the paste is larger than 10.
        EXPECT_EQ(Shown().GetPixel(10, 10), C.Size > 10 ? Blue : Yellow);
        // A paste larger than the image does not resize the document.
        EXPECT_EQ(D->OrgBmp->Width(), 16);
        ASSERT_TRUE(Trigger("UndoAction1"));
        EXPECT_TRUE(SameImage(*D->OrgBmp, Original));
    }
}

TEST_F(TEditTest, PasteGoesToTheFirstCellScrolledIntoView)
{
    D = AddImage(64, 64);
    UseTool(0);
    const int Pitch = Form->Part<TPixelBox>("PixelBox")->PixelSize() + 1;
    // Part of a cell hidden counts as the next cell.
    Form->Part<QScrollArea>("ScrollBox")->horizontalScrollBar()->setValue(10 * Pitch + 3);
    Form->Part<QScrollArea>("ScrollBox")->verticalScrollBar()->setValue(4 * Pitch);
    QApplication::processEvents();
    ASSERT_EQ(Form->Part<TPixelBox>("PixelBox")->x(), -(10 * Pitch + 3));
    QGuiApplication::clipboard()->setImage(Solid(3, 2, qRgb(255, 0, 0)));
    ASSERT_TRUE(Trigger("PasteAction1"));
    // A 3 x 2 paste at (11, 4) ends at (13, 5).
    EXPECT_EQ(Sel(), (TRect{11, 4, 13, 5}));
    EXPECT_EQ(Shown().GetPixel(11, 4), Red);
}

TEST_F(TEditTest, CopyAndPasteRoundTripThroughTheClipboard)
{
    Band(1, 1, 2, 2);
    // The copy is the selection at its current, stretched size.
    const TRect G = Form->Part<TPixelBox>("PixelBox")->GripRects[5]; // right middle
    QTest::mousePress(Form->Part<TPixelBox>("PixelBox"), Qt::LeftButton, {},
                      QPoint((G.Left + G.Right) / 2, (G.Top + G.Bottom) / 2));
    MoveToCell(3, 1);
    ReleaseCell(3, 1);
    ASSERT_EQ(Sel(), (TRect{1, 1, 3, 2}));
    ASSERT_TRUE(Trigger("CopyAction1"));
    const QImage Copied = QGuiApplication::clipboard()->image();
    // The clipboard gets the stretched size, 3 x 2, not the 2 x 2 that was lifted.
    ASSERT_EQ(Copied.size(), QSize(3, 2));
    EXPECT_EQ(Copied.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(Copied.pixel(2, 1), qRgb(255, 255, 255));

    TImageData *Other = AddImage(8, 8);
    UseTool(0);
    ASSERT_TRUE(Trigger("PasteAction1"));
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->Selection(), (TRect{0, 0, 2, 1}));
    // Each clipboard pixel is turned back into a TColor to compare it with what the new document
    // shows.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(Other->OutBmp->GetPixel(x, y),
                      ColorFromRGB(qRed(Copied.pixel(x, y)), qGreen(Copied.pixel(x, y)),
                                   qBlue(Copied.pixel(x, y))));
    // The cell just right of the paste keeps the new document's white.
    EXPECT_EQ(Other->OutBmp->GetPixel(3, 0), clWhite);
}

TEST_F(TEditTest, ClipboardPictureWithAlphaKeepsItsColoursInTheImagesFormat)
{
    QImage A(2, 1, QImage::Format_ARGB32);
    // This pixel has alpha 0; its colour must still come through, as the check below confirms.
    A.setPixel(0, 0, qRgba(10, 20, 30, 0)); // fully transparent, colour kept
    A.setPixel(1, 0, qRgba(200, 100, 50, 128));
    QGuiApplication::clipboard()->setImage(A);
    // Both formats keep the colour channels as given, whatever the alpha.
    for (TPixelFormat F : {pf24bit, pf32bit}) {
        std::unique_ptr<TBitmap> B = ClipboardBitmap(F);
        ASSERT_NE(B, nullptr);
        EXPECT_EQ(B->PixelFormat(), F);
        EXPECT_EQ(B->GetPixel(0, 0), ColorFromRGB(10, 20, 30));
        EXPECT_EQ(B->GetPixel(1, 0), ColorFromRGB(200, 100, 50));
    }
    // With no format given, the bitmap is 32-bit.
    EXPECT_EQ(ClipboardBitmap()->PixelFormat(), pf32bit);
    QGuiApplication::clipboard()->clear();
    // An empty clipboard gives no bitmap at all.
    EXPECT_EQ(ClipboardBitmap(), nullptr);
}

TEST_F(TEditTest, CutLeavesTheBackColourAndUndoRestores)
{
    // The band covers the red and green pixels of row 1.
    Band(1, 1, 2, 1);
    ASSERT_TRUE(Trigger("CutAction1"));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(2, 1));
    EXPECT_EQ(QGuiApplication::clipboard()->image().pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_FALSE(D->HasSelected);
    // With no selection left, the view reports {-1, -1, -1, -1}.
    EXPECT_EQ(Sel(), (TRect{-1, -1, -1, -1}));
    // The cut cells turn white, and row 2's blue and white are left as they were.
    EXPECT_EQ(Picture(*D->OrgBmp, 1, 1, 2, 2), (std::vector<std::string>{"WW", "BW"}));
    EXPECT_EQ(UndoCount(), 1);
    ASSERT_TRUE(Trigger("UndoAction1"));
    EXPECT_TRUE(SameImage(*D->OrgBmp, Original));
}

TEST_F(TEditTest, DeletingAPastedSelectionJustDropsIt)
{
    QGuiApplication::clipboard()->setImage(Solid(2, 2, qRgb(0, 0, 255)));
    ASSERT_TRUE(Trigger("PasteAction1"));
    ASSERT_TRUE(Trigger("DeleteAction1"));
    // The paste was never committed, so deleting it leaves OrgBmp as it was.
    EXPECT_TRUE(SameImage(*D->OrgBmp, Original));
    EXPECT_FALSE(D->HasSelected);
}

TEST_F(TEditTest, DeleteKeyClearsSelectionOrImageButNotTextLockedOrDialogs)
{
    auto Key = [this](QWidget *To = nullptr) {
        // processEvents lets the window handle the key before the checks run.
        QTest::keyClick(To ? To : Form->Part<TPixelBox>("PixelBox"), Qt::Key_Delete);
        QApplication::processEvents();
    };
    // With a floating selection: the selection's place.
    Band(1, 1, 1, 1);
    Key();
    // Only the selected red pixel turns white; the green beside it stays.
    EXPECT_EQ(Picture(*D->OrgBmp, 1, 1, 2, 1), (std::vector<std::string>{"WG"}));
    EXPECT_FALSE(D->HasSelected);

    // Without one, with a drawing tool: the whole image, and undo brings it back.
    UseTool(2);
    // With no floating selection under a drawing tool, Delete clears the whole image to white.
    Key();
    EXPECT_EQ(Picture(*D->OrgBmp, 0, 0, 3, 3), (std::vector<std::string>{"WWW", "WWW", "WWW"}));
    ASSERT_TRUE(Trigger("UndoAction1"));
    EXPECT_EQ(D->OrgBmp->GetPixel(2, 1), Green);

    // Editing text in a field of the window: the field keeps the key.
    CopyBitmap(Original, *D->OrgBmp);
    // Kept so the locked case can show that no undo step was added.
    const int Steps = UndoCount();
    auto *Field = new QLineEdit("12", Form->Part<QWidget>("ToolsPanel"));
    Field->show();
    Field->setFocus();
    // With the cursor at the start, Delete removes the '1' from the field's text rather than
    // reaching the image.
    Field->setCursorPosition(0);
    QTest::keyClick(Field, Qt::Key_Delete);
    EXPECT_EQ(Field->text(), "2");
    EXPECT_TRUE(SameImage(*D->OrgBmp, Original));

    // A dialog's keys stay there.
    QDialog Dialog(Form.get());
    auto *Edit = new QLineEdit(&Dialog);
    (void)new QVBoxLayout(&Dialog);
    Dialog.layout()->addWidget(Edit);
    // The handler presses Delete inside the dialog and then rejects it, which ends exec.
    AnswerNextDialog([](QWidget *W) {
        QTest::keyClick(W, Qt::Key_Delete);
        static_cast<QDialog *>(W)->reject();
    });
    Dialog.exec();
    EXPECT_TRUE(SameImage(*D->OrgBmp, Original));

    // A locked document stays as it is.
    ASSERT_TRUE(Trigger("LockAction1"));
    // The key goes to the window itself, not to the pixel view.
    Key(Form.get());
    EXPECT_TRUE(SameImage(*D->OrgBmp, Original));
    EXPECT_EQ(UndoCount(), Steps);
}

TEST_F(TEditTest, SelectAllThenCropAndCropOfAPart)
{
    ASSERT_TRUE(Trigger("SelectAllAction1"));
    // Select all covers cells 0 to 15 in both directions, in mode 0.
    EXPECT_EQ(Sel(), (TRect{0, 0, 15, 15}));
    EXPECT_EQ(D->SelMode, 0);
    // The whole image shifts one cell right, so its old top-left turns white and the red pixel now
    // shows at (2, 1).
    DragCells({{5, 5}, {6, 5}}); // the whole image floats; its old place turns white
    EXPECT_EQ(Shown().GetPixel(0, 0), clWhite);
    EXPECT_EQ(Shown().GetPixel(2, 1), Red);
    ASSERT_TRUE(Trigger("UndoAction1"));

    // A band from (1, 1) to (3, 5) is 3 wide and 5 tall, and the crop takes exactly that size.
    Band(1, 1, 3, 5);
    ASSERT_TRUE(Trigger("CropAction1"));
    EXPECT_EQ(D->OrgBmp->Width(), 3);
    EXPECT_EQ(D->OrgBmp->Height(), 5);
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelCount(), (TPoint{3, 5}));
    // The crop's top rows start with the old block, followed by the yellow of column 3.
    EXPECT_EQ(Picture(*D->OrgBmp, 0, 0, 3, 2), (std::vector<std::string>{"RGY", "BWY"}));
    EXPECT_FALSE(D->HasSelected);
    ASSERT_TRUE(Trigger("UndoAction1"));
    EXPECT_TRUE(SameImage(*D->OrgBmp, Original));
}

TEST_F(TEditTest, CopyToWritesTheFiltersExtensionAndLeavesTheDocument)
{
    QTemporaryDir Dir;
    Band(1, 1, 2, 2);
    QStringList Filters;
    AnswerNextDialog([&Dir, &Filters](QWidget *W) {
        auto *F = qobject_cast<QFileDialog *>(W);
        ASSERT_NE(F, nullptr);
        Filters = F->nameFilters();
        // The PNG filter is chosen and the name is typed without an extension. The file read back
        // is part.png, so the extension comes from the filter.
        F->selectNameFilter("Portable Network Graphics (*.png)");
        TypeFileName(F, Dir.filePath("part"));
        static_cast<QDialog *>(F)->accept();
    });
    ASSERT_TRUE(Trigger("CopyToAction1"));
    // A part of a picture is one picture: no icon or cursor types.
    ASSERT_EQ(Filters.size(), 5);
    EXPECT_TRUE(Filters.last().contains("*.png"));
    TBitmap Saved;
    ASSERT_TRUE(LoadImageFile(Saved, Dir.filePath("part.png")));
    EXPECT_EQ(Picture(Saved, 0, 0, 2, 2), (std::vector<std::string>{"RG", "BW"}));
    // The document keeps no file name, its tab caption and the history are unchanged, and the
    // selection is still there.
    EXPECT_TRUE(D->Filename.isEmpty());
    EXPECT_EQ(TabCaptions(), QStringList{"Bild1"});
    EXPECT_TRUE(HistoryList.isEmpty());
    EXPECT_TRUE(D->HasSelected);
}

TEST_F(TEditTest, PasteFromAFileAndFromOneThatCannotBeRead)
{
    QTemporaryDir Dir;
    TBitmap Small(3, 2);
    Fill(Small, Green);
    ASSERT_TRUE(SaveImageFile(Small, Dir.filePath("small.png")));
    // Picks File in the file dialog, then runs Next on the dialog after it, if any.
    auto Choose = [](const QString &File, std::function<void(QWidget *)> Next = nullptr) {
        AnswerNextDialog([File, Next](QWidget *W) {
            auto *F = qobject_cast<QFileDialog *>(W);
            ASSERT_NE(F, nullptr);
            TypeFileName(F, File);
            // Next is armed before accept, so it is already waiting when the dialog after the file
            // dialog appears.
            if (Next) AnswerNextDialog(AfterFileDialog(Next));
            static_cast<QDialog *>(F)->accept();
        });
    };
    Choose(Dir.filePath("small.png"));
    ASSERT_TRUE(Trigger("PasteFromAction1"));
    EXPECT_EQ(Sel(), (TRect{0, 0, 2, 1}));
    EXPECT_EQ(D->SelMode, 2);
    // The 3 x 2 green paste sits at the top left, and row 2 still shows the original blue and
    // white beneath.
    EXPECT_EQ(Picture(Shown(), 0, 0, 4, 3), (std::vector<std::string>{"GGGY", "GGGY", "YBWY"}));

    // A text file named like a picture, so reading it fails.
    QFile Bad(Dir.filePath("bad.png"));
    ASSERT_TRUE(Bad.open(QIODevice::WriteOnly));
    Bad.write("not a picture");
    Bad.close();
    QString Message;
    Choose(Bad.fileName(), [&Message](QWidget *W) {
        auto *Box = qobject_cast<QMessageBox *>(W);
        ASSERT_NE(Box, nullptr);
        Message = Box->text();
        Box->accept();
    });
    ASSERT_TRUE(Trigger("PasteFromAction1"));
    EXPECT_TRUE(Message.contains("bad.png")) << Message.toStdString();
    // After the failure there is no selection at all.
    EXPECT_FALSE(D->HasSelected);
    // The earlier paste was dropped into the image; nothing else came.
    EXPECT_EQ(Picture(*D->OrgBmp, 0, 0, 4, 3), (std::vector<std::string>{"GGGY", "GGGY", "YBWY"}));
}

TEST_F(TEditTest, NewFromClipboardOpensAnUntitledDocument)
{
    QGuiApplication::clipboard()->clear();
    // processEvents lets the window see the empty clipboard and disable the action.
    QApplication::processEvents();
    EXPECT_FALSE(Act("NewFromClipboardAction1")->isEnabled());
    QImage I = Solid(20, 12, qRgb(0, 255, 0));
    // A red bottom-right pixel shows that the picture was neither flipped nor trimmed.
    I.setPixel(19, 11, qRgb(255, 0, 0));
    QGuiApplication::clipboard()->setImage(I);
    QApplication::processEvents();
    ASSERT_TRUE(Trigger("NewFromClipboardAction1"));
    // The new tab is titled with the untitled string followed by a number, starting at 1.
    EXPECT_EQ(TabCaptions(), (QStringList{"Bild1", GetResStringDef(20161, "Unbenannt") + "1"}));
    TImageData *N = Form->CurrentImage;
    ASSERT_NE(N, D);
    EXPECT_TRUE(N->Filename.isEmpty());
    EXPECT_EQ(N->OrgBmp->Width(), 20);
    EXPECT_EQ(N->OrgBmp->Height(), 12);
    EXPECT_EQ(N->OrgBmp->GetPixel(19, 11), Red);
    EXPECT_EQ(N->OrgBmp->GetPixel(0, 0), Green);
}

TEST_F(TEditTest, FloatingSelectionStaysWithItsTab)
{
    Band(1, 1, 2, 2);
    DragCells({{1, 1}, {4, 4}});
    AddImage(8, 8);
    // Another tab is current, so no selection is shown, yet D still keeps its floating block.
    EXPECT_EQ(Sel(), (TRect{-1, -1, -1, -1}));
    EXPECT_TRUE(D->HasSelected);
    QTest::mouseClick(Form->Part<TXTabCtrl>("XTabCtrl1"), Qt::LeftButton, {}, TabPoint(0));
    QApplication::processEvents();
    ASSERT_EQ(Form->CurrentImage, D);
    // Back on D's tab, the block reappears where it was moved.
    EXPECT_EQ(Sel(), (TRect{4, 4, 5, 5}));
    EXPECT_EQ(Picture(Shown(), 4, 4, 2, 2), (std::vector<std::string>{"RG", "BW"}));
    // It still moves from where it was.
    DragCells({{4, 4}, {5, 4}});
    // The cell the block leaves shows yellow ground, not white, because the block was lifted from
    // (1, 1) and not from here.
    EXPECT_EQ(Picture(Shown(), 4, 4, 3, 1), (std::vector<std::string>{"YRG"}));
}

TEST_F(TEditTest, OversizedPicturesGoThroughTheTrimDialog)
{
    auto Trim = [](bool Ok) {
        // Button1 is taken as OK and Button2 as Cancel in the trim dialog.
        AnswerNextDialog([Ok](QWidget *W) {
            auto *F = qobject_cast<TTrimImageForm *>(W);
            ASSERT_NE(F, nullptr);
            (Ok ? F->Button1 : F->Button2)->click();
        });
    };
    QGuiApplication::clipboard()->setImage(Solid(300, 40, qRgb(0, 0, 255)));
    Trim(false); // Cancel pastes nothing
    ASSERT_TRUE(Trigger("PasteAction1"));
    EXPECT_FALSE(D->HasSelected);
    EXPECT_EQ(UndoCount(), 0);
    Trim(true);
    ASSERT_TRUE(Trigger("PasteAction1"));
    // OK trims the 300-wide picture to 256 columns, 0 to 255, and keeps its height of 40.
    EXPECT_EQ(Sel(), (TRect{0, 0, 255, 39}));
    ASSERT_TRUE(Trigger("UndoAction1"));

    // A selection stretched past 256 is trimmed when cropped to.
    Band(0, 0, 15, 15);
    auto *Box = Form->Part<TPixelBox>("PixelBox");
    // The selection is set 300 wide by hand and the stretch signal raised, standing in for a grip
    // drag.
    Box->SetSelection({0, 0, 299, 15});
    emit Box->OnStretchSelection(Box); // as a drag of a grip reports it
    Trim(true);
    ASSERT_TRUE(Trigger("CropAction1"));
    // The crop is trimmed to 256 wide; the height of 16 is unchanged.
    EXPECT_EQ(D->OrgBmp->Width(), 256);
    EXPECT_EQ(D->OrgBmp->Height(), 16);

    Trim(true);
    ASSERT_TRUE(Trigger("NewFromClipboardAction1"));
    // A new image from an oversized clipboard picture is trimmed the same way, to 256 x 40.
    EXPECT_EQ(Form->CurrentImage->OrgBmp->Width(), 256);
    EXPECT_EQ(Form->CurrentImage->OrgBmp->Height(), 40);
}
