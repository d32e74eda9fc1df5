// File commands through the real window: new, open, save, save as, save all,
// close, close all, the save question, recent files, dropped files, the
// command-line file and the window's close query.
#include "tests/app/MainFormFixture.h"

#include "controls/PaintTable.h"
#include "dialogs/VXNew.h"
#include "dialogs/VXTrimImage.h"
#include "document/VXUtils.h"
#include "framework/FormManager.h"
#include "framework/ResourceManager.h"
#include "platform/Bitmap.h"

#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include "tests/FileSizeLimit.h"

namespace {

// Fixture that adds a temporary folder and helpers for scripting the modal dialogs a file command
// opens. Each answering helper handles the next dialog, so it must be armed before the Trigger
// call that shows that dialog. Otherwise the dialog would block with nobody to answer it.
class FileTest : public TMainFormTest
{
protected:
    // Each test gets its own folder, which QTemporaryDir removes when the fixture is destroyed.
    // All written and opened pictures live here.
    QTemporaryDir Files;

    // Path does not check that the file exists, so tests also use it to name files they expect to
    // be written or to be missing.
    QString Path(const QString &Name) const { return Files.filePath(Name); }

    // Writes a W x H picture of one colour, with a mark at (1, 0), by its extension.
    QString WritePicture(const QString &Name, int W = 8, int H = 8, TColor Color = clRed)
    {
        // The bitmap is 24 bit in every case; only the extension of Name picks the file format.
        TBitmap B(W, H, pf24bit);
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X)
                B.SetPixel(X, Y, Color);
        // Change only touches (0, 0). The blue mark at (1, 0) therefore shows both that a picture
        // was really loaded and that a save kept the rest of the image.
        B.SetPixel(1, 0, clBlue);
        // EXPECT rather than ASSERT because gtest's fatal asserts need a void function. A failed
        // write is reported, but the path is still returned.
        EXPECT_TRUE(SaveImageFile(B, Path(Name)));
        return Path(Name);
    }
    static QByteArray Bytes(const QString &FileName)
    {
        QFile F(FileName);
        // A file that cannot be opened gives an empty array, so startsWith checks on a missing
        // file fail instead of throwing.
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }
    static TColor PixelOf(const QString &FileName, int X, int Y)
    {
        TBitmap B;
        // Reads the file back from disk, so tests check what was written and not the document held
        // in memory.
        LoadImageFile(B, FileName);
        return B.GetPixel(X, Y);
    }

    // Tests compare this with CurrentImage to check that the selected tab and the current document
    // belong together.
    TImageData *Doc(int Index) const { return Form->Documents().Find(Index); }
    int Selected() const { return Form->Part<TXTabCtrl>("XTabCtrl1")->TabIndex(); }
    // An edit as a command makes it: a pixel changes and the document is marked.
    void Change(TImageData *D, TColor Color = clGreen)
    {
        // Only pixel (0, 0) changes. Calling UpdateControls lets the Save actions' enabled state
        // and the tab's "*" caption follow, as they would after a real command.
        D->OrgBmp->SetPixel(0, 0, Color);
        D->HasChanged = true;
        Form->UpdateControls();
    }

    // Answers the next file dialog: Names typed into its name field (several
    // as "a" "b"), in Folder, with filter Filter (1-based, 0 keeps it).
    static void AnswerFileDialog(const QString &Folder, const QString &Names, int Filter = 0,
                                 QStringList *Filters = nullptr)
    {
        // The lambda captures by value because it runs later, when the dialog appears, after this
        // function has returned.
        AnswerNextDialog([=](QWidget *W) {
            auto *D = qobject_cast<QFileDialog *>(W);
            ASSERT_NE(D, nullptr) << "not a file dialog";
            if (Filters) *Filters = D->nameFilters();
            D->setDirectory(Folder);
            // Filter is 1-based. value() gives an empty string for an index past the end, so
            // selectNameFilter then gets no match.
            if (Filter > 0) D->selectNameFilter(D->nameFilters().value(Filter - 1));
            // The names are typed into the name field, so the dialog itself splits quoted names
            // and applies its filter. Example: "\"a.png\" \"b.gif\"" yields two files.
            D->findChild<QLineEdit *>("fileNameEdit")->setText(Names);
            static_cast<QDialog *>(D)->accept(); // the file dialog's own checks run
        });
    }
    static void CancelNextDialog()
    {
        // Rejects whatever dialog comes next without checking its type. This covers file dialogs,
        // the new dialog and the about box alike.
        AnswerNextDialog([](QWidget *W) { static_cast<QDialog *>(W)->reject(); });
    }
    // Answers the next message boxes in turn with Buttons, collecting their texts.
    static void AnswerBoxes(std::vector<QMessageBox::StandardButton> Buttons,
                            QStringList *Texts = nullptr)
    {
        // Stops the recursion: with no buttons left, no handler is armed.
        if (Buttons.empty()) return;
        // mutable lets this copy of Buttons be shortened inside the handler.
        AnswerNextDialog([=](QWidget *W) mutable {
            auto *Box = qobject_cast<QMessageBox *>(W);
            ASSERT_NE(Box, nullptr) << "not a message box";
            if (Texts) *Texts << Box->text();
            const auto Button = Buttons.front();
            Buttons.erase(Buttons.begin());
            // The handler for the following box is armed before the click, because the click can
            // make the code under test show the next box at once. Example: {No, Cancel, No}
            // answers with No and arms {Cancel, No}, then Cancel arms {No}.
            AnswerBoxes(Buttons, Texts);
            // button() is only non-null for a button the box actually shows.
            Box->button(Button)->click();
        });
    }
    // Opens files through the open command.
    void OpenFiles(const QString &Names)
    {
        AnswerFileDialog(Files.path(), Names);
        // Uses the fixture's folder with the default filter, so any picture type can be named.
        ASSERT_TRUE(Trigger("OpenAction1"));
    }
    QString Untitled(int N) const
    {
        // The resource string, or its fallback, followed by the number. N = 2 gives the base text
        // with "2" appended.
        return GetResStringDef(20161, "Unbenannt") + QString::number(N);
    }
    QString Question(const QString &Caption) const
    {
        // The caption is quoted inside the question. This is the exact text that close and close
        // all are expected to show.
        return GetResStringDef(20160, "%s wurde geändert. Speichern?")
            .replace("%s", '"' + Caption + '"');
    }
};

} // namespace

// ---- New ----

TEST_F(FileTest, NewNumbersUntitledImagesAndReusesFreedNumbers)
{
    // Button1 accepts the new dialog with its default settings, which makes one untitled image per
    // pass.
    for (int i = 0; i < 2; ++i) {
        AnswerNextDialog([](QWidget *W) { static_cast<TNewForm *>(W)->Button1->click(); });
        ASSERT_TRUE(Trigger("NewAction1"));
    }
    EXPECT_EQ(TabCaptions(), (QStringList{Untitled(1), Untitled(2)}));
    Form->Part<TXTabCtrl>("XTabCtrl1")->SetTabIndex(0);
    // Closing index 0 frees number 1. The next new image takes the lowest free number and its tab
    // is added at the end.
    ASSERT_TRUE(Trigger("CloseAction1")); // unchanged: no question
    AnswerNextDialog([](QWidget *W) { static_cast<TNewForm *>(W)->Button1->click(); });
    ASSERT_TRUE(Trigger("NewAction1"));
    EXPECT_EQ(TabCaptions(), (QStringList{Untitled(2), Untitled(1)}));
    // Letter case does not make a name free.
    Form->Part<TXTabCtrl>("XTabCtrl1")->Tabs().SetString(0, Untitled(2).toUpper());
    Form->Part<TXTabCtrl>("XTabCtrl1")->Tabs().SetString(1, Untitled(1).toLower());
    // Both numbers are still taken even though their captions differ in case, so the next free
    // number is 3.
    EXPECT_EQ(NewUntitledName(TabCaptions(), GetResStringDef(20161, "Unbenannt")), Untitled(3));
}

TEST_F(FileTest, NewMakesTheImageTheDialogAsksForAndCancelMakesNone)
{
    AnswerNextDialog([](QWidget *W) {
        auto *F = static_cast<TNewForm *>(W);
        F->RadioButton[2]->click(); // 32x32
        F->RadioButton[9]->click(); // 32 bit
        F->Button1->click();
    });
    ASSERT_TRUE(Trigger("NewAction1"));
    ASSERT_EQ(Form->Part<TXTabCtrl>("XTabCtrl1")->Tabs().Count(), 1);
    TImageData *D = Form->CurrentImage;
    ASSERT_EQ(D, Doc(0));
    EXPECT_EQ(D->OrgBmp->Width(), 32);
    EXPECT_EQ(D->OrgBmp->Height(), 32);
    EXPECT_EQ(D->OrgBmp->PixelFormat(), pf32bit);
    // A fresh image is unchanged, so Save stays off and closing it asks nothing.
    EXPECT_FALSE(D->HasChanged);
    EXPECT_TRUE(Form->Part<QWidget>("BackPanel")->isVisible());
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelWidth(), 32);

    // Button2 leaves the dialog without making an image, so the tab count stays 1.
    AnswerNextDialog([](QWidget *W) { static_cast<TNewForm *>(W)->Button2->click(); });
    ASSERT_TRUE(Trigger("NewAction1"));
    EXPECT_EQ(Form->Part<TXTabCtrl>("XTabCtrl1")->Tabs().Count(), 1);
}

// ---- Open ----

TEST_F(FileTest, OpenTakesSeveralFilesOfEveryTypeInOrder)
{
    // Each picture gets a different size, so the tabs and documents can be told apart after
    // opening.
    const QString Png = WritePicture("a.png", 8, 6), Gif = WritePicture("b.gif", 5, 7),
                  Jpg = WritePicture("c.jpg", 16, 16, clWhite);
    WritePicture("d.bmp", 4, 9);
    QStringList Filters;
    AnswerFileDialog(Files.path(), "\"a.png\" \"b.gif\" \"c.jpg\" \"d.bmp\"", 0, &Filters);
    ASSERT_TRUE(Trigger("OpenAction1"));
    // Open offers an all-pictures filter first, then one filter per type, with jpg and jpeg listed
    // separately.
    EXPECT_EQ(Filters, (QStringList{"All pictures (*.bmp *.gif *.jpg *.jpeg *.png *.ico *.cur)",
                                    "Bitmaps (*.bmp)", "GIF image (*.gif)", "JPEG image (*.jpg)",
                                    "JPEG image (*.jpeg)", "Portable Network Graphics (*.png)",
                                    "Icon (*.ico)", "Cursor (*.cur)"}));
    EXPECT_EQ(TabCaptions(), (QStringList{"a.png", "b.gif", "c.jpg", "d.bmp"}));
    // The last file opened is selected: d.bmp at index 3, whose height of 9 the pixel box shows.
    EXPECT_EQ(Selected(), 3);
    EXPECT_EQ(Form->CurrentImage, Doc(3));
    EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelHeight(), 9);
    EXPECT_EQ(Doc(0)->Filename, Png);
    EXPECT_EQ(Doc(0)->OrgBmp->GetPixel(1, 0), clBlue);
    EXPECT_EQ(Doc(1)->OrgBmp->Width(), 5);
    // History keeps the order of opening, newest last.
    EXPECT_EQ(HistoryList, (QStringList{Png, Gif, Jpg, Path("d.bmp")}));

    // The same file again is another tab of the same name.
    OpenFiles("a.png");
    EXPECT_EQ(TabCaptions().count("a.png"), 2);
    // Reopening a listed file adds a tab but no second history entry.
    EXPECT_EQ(HistoryList.size(), 4);
}

TEST_F(FileTest, AnUnreadableFileShowsItsNameAndOpensNothing)
{
    QFile Bad(Path("bad.png"));
    ASSERT_TRUE(Bad.open(QIODevice::WriteOnly));
    Bad.write("this is no picture");
    Bad.close();
    WritePicture("good.png");
    QStringList Texts;
    AnswerFileDialog(Files.path(), "\"bad.png\" \"good.png\"");
    // One box is expected for bad.png. good.png still opens after that box is answered.
    AnswerBoxes({QMessageBox::Ok}, &Texts);
    ASSERT_TRUE(Trigger("OpenAction1"));
    ASSERT_EQ(Texts.size(), 1);
    EXPECT_TRUE(Texts[0].contains(Path("bad.png"))) << Texts[0].toStdString();
    // Besides the path, the message carries the loader's reason, which names the format.
    EXPECT_TRUE(Texts[0].contains("PNG")) << Texts[0].toStdString(); // the reason
    EXPECT_EQ(TabCaptions(), QStringList{"good.png"});
    // Only files that really opened enter the history.
    EXPECT_EQ(HistoryList, QStringList{Path("good.png")});
}

TEST_F(FileTest, AnOversizedPictureGoesThroughTheTrimDialog)
{
    // The colour encodes position: red is X % 256, green is Y, blue is 100 for X from 256 on.
    // Example: X = 299, Y = 199 gives (43, 199, 100).
    TBitmap Big(300, 200, pf24bit);
    for (int Y = 0; Y < 200; ++Y)
        for (int X = 0; X < 300; ++X)
            Big.SetPixel(X, Y, RGB(X % 256, Y, X / 256 * 100));
    ASSERT_TRUE(SaveImageFile(Big, Path("big.png")));

    AnswerFileDialog(Files.path(), "big.png");
    // Button2 on the trim dialog cancels, so the picture is neither opened nor recorded in
    // history.
    AnswerNextDialog([](QWidget *W) { static_cast<TTrimImageForm *>(W)->Button2->click(); });
    ASSERT_TRUE(Trigger("OpenAction1"));
    EXPECT_EQ(Form->Part<TXTabCtrl>("XTabCtrl1")->Tabs().Count(), 0);
    EXPECT_TRUE(HistoryList.isEmpty());

    AnswerFileDialog(Files.path(), "big.png");
    AnswerNextDialog([](QWidget *W) {
        auto *F = static_cast<TTrimImageForm *>(W);
        // The default trim area is the first 256 columns by all 200 rows.
        EXPECT_EQ(F->Label1->text(), "L: 0, T: 0, R: 255, B: 199");
        // Pressing near the right edge moves the 256-wide area. The checks below show it then
        // covers columns 44 to 299.
        QTest::mousePress(F->PaintTable1, Qt::LeftButton, {}, QPoint(290, 100));
        QTest::mouseRelease(F->PaintTable1, Qt::LeftButton, {}, QPoint(290, 100));
        F->Button1->click();
    });
    ASSERT_TRUE(Trigger("OpenAction1"));
    ASSERT_EQ(Form->Part<TXTabCtrl>("XTabCtrl1")->Tabs().Count(), 1);
    const TBitmap &B = *Doc(0)->OrgBmp;
    EXPECT_EQ(B.Width(), 256);
    EXPECT_EQ(B.Height(), 200);
    // The new left column is source X = 44, so red is 44 and green and blue are 0 in the top row.
    EXPECT_EQ(B.GetPixel(0, 0), RGB(44, 0, 0));
    // The right column is source X = 299: red 299 % 256 = 43, green 199 and blue 100.
    EXPECT_EQ(B.GetPixel(255, 199), RGB(299 % 256, 199, 100));
    EXPECT_EQ(Doc(0)->Filename, Path("big.png"));
}

// ---- Save ----

TEST_F(FileTest, SaveWritesTheFileAndFollowsTheChangedMark)
{
    const QString Name = WritePicture("a.png");
    OpenFiles("a.png");
    // Nothing has changed yet, so neither Save nor Save All is offered.
    EXPECT_FALSE(Act("SaveAction1")->isEnabled());
    EXPECT_FALSE(Act("SaveAllAction1")->isEnabled());
    Change(Form->CurrentImage);
    EXPECT_TRUE(Act("SaveAction1")->isEnabled());
    EXPECT_TRUE(Act("SaveAllAction1")->isEnabled());
    ASSERT_TRUE(Trigger("SaveAction1"));
    // The saved file holds the green edit and still keeps the blue mark.
    EXPECT_EQ(PixelOf(Name, 0, 0), clGreen);
    EXPECT_EQ(PixelOf(Name, 1, 0), clBlue);
    EXPECT_FALSE(Form->CurrentImage->HasChanged);
    EXPECT_FALSE(Act("SaveAction1")->isEnabled());
    EXPECT_FALSE(Act("SaveAllAction1")->isEnabled());
}

// The file dialogs name the picture types in the chosen language and open
// large enough to show a list of files.
TEST_F(FileTest, FileDialogsNameTheTypesInTheChosenLanguage)
{
    const TLanguage Before = TFormManager::Language();
    // An image is needed so that Save As is enabled.
    AddImage(16, 16, Untitled(1));
    const struct
    {
        TLanguage Language;
        const char *All, *Gif;
    } Cases[] = {
        {lgEnglish, "All pictures (*.bmp *.gif *.jpg *.jpeg *.png *.ico *.cur)",
         "GIF image (*.gif)"},
        {lgGerman, "Alle (*.bmp *.gif *.jpg *.jpeg *.png *.ico *.cur)", "GIF-Bild (*.gif)"},
        {lgFrench, "Toutes les images (*.bmp *.gif *.jpg *.jpeg *.png *.ico *.cur)",
         "Image GIF (*.gif)"}};
    for (const auto &C : Cases) {
        TFormManager::SetLanguage(C.Language);
        for (const char *Command : {"OpenAction1", "SaveAsAction1"}) {
            QStringList Filters;
            QSize Size;
            // Captures by reference because the handler runs inside Trigger, while Filters and
            // Size are still alive.
            AnswerNextDialog([&](QWidget *W) {
                Filters = qobject_cast<QFileDialog *>(W)->nameFilters();
                Size = W->size();
                static_cast<QDialog *>(W)->reject();
            });
            ASSERT_TRUE(Trigger(Command));
            const bool Open = QLatin1String(Command) == QLatin1String("OpenAction1");
            // Open has the all-pictures filter plus seven types, while Save As has only the seven.
            // This is why GIF sits at index 2 on Open and index 1 on Save As.
            ASSERT_EQ(Filters.size(), Open ? 8 : 7) << Command;
            if (Open) {
                EXPECT_EQ(Filters[0], QString::fromUtf8(C.All));
            }
            EXPECT_EQ(Filters[Open ? 2 : 1], QString::fromUtf8(C.Gif)) << Command;
            // At least 700 x 450, or most of a smaller screen.
            const QRect Room = Form->screen()->availableGeometry();
            // The lower limit is the smaller of the fixed size and 80% of the screen. Example: 800
            // pixels of room gives min(700, 640) = 640.
            EXPECT_GE(Size.width(), std::min(700, Room.width() * 8 / 10)) << Command;
            EXPECT_GE(Size.height(), std::min(450, Room.height() * 8 / 10)) << Command;
        }
    }
    // Restores the language so later tests see the one they started with.
    TFormManager::SetLanguage(Before);
}

TEST_F(FileTest, SaveAsTakesTheFiltersExtensionWhateverWasTyped)
{
    AddImage(16, 16, Untitled(1));
    Change(Form->CurrentImage);
    QStringList Filters;
    // In the save list, filter 5 is PNG: bmp, gif, jpg, jpeg, png.
    AnswerFileDialog(Files.path(), "icon.bmp", 5, &Filters); // the PNG filter
    ASSERT_TRUE(Trigger("SaveAction1"));                     // no name yet: save as
    EXPECT_EQ(Filters, (QStringList{"Bitmaps (*.bmp)", "GIF image (*.gif)", "JPEG image (*.jpg)",
                                    "JPEG image (*.jpeg)", "Portable Network Graphics (*.png)",
                                    "Icon (*.ico)", "Cursor (*.cur)"}));
    // The typed ".bmp" is replaced by the filter's ".png", so no .bmp file appears.
    EXPECT_TRUE(QFile::exists(Path("icon.png")));
    EXPECT_FALSE(QFile::exists(Path("icon.bmp")));
    EXPECT_TRUE(Bytes(Path("icon.png")).startsWith("\x89PNG"));
    EXPECT_EQ(TabCaptions(), QStringList{"icon.png"});
    EXPECT_EQ(Form->CurrentImage->Filename, Path("icon.png"));
    EXPECT_FALSE(Form->CurrentImage->HasChanged);
    EXPECT_EQ(HistoryList, QStringList{Path("icon.png")});

    // Each filter gives its own type; a name without extension gets one.
    struct TCase
    {
        int Filter;
        const char *Typed, *Written;
        QByteArray Magic;
    };
    // Filter 1 adds .bmp to a bare name. Filter 2 replaces .png. Filter 3 gives lowercase .jpg.
    // Filter 4 replaces only the last extension, so "z.tar.gz" becomes "z.tar.jpeg".
    const TCase Cases[] = {{1, "x", "x.bmp", "BM"},
                           {2, "x.png", "x.gif", "GIF8"},
                           {3, "y.JPG", "y.jpg", "\xFF\xD8"},
                           {4, "z.tar.gz", "z.tar.jpeg", "\xFF\xD8"}};
    for (const TCase &C : Cases) {
        AnswerFileDialog(Files.path(), C.Typed, C.Filter);
        ASSERT_TRUE(Trigger("SaveAsAction1"));
        // Magic is the start that each written file must have, so it shows that the format matches
        // the filter and not the typed name.
        EXPECT_TRUE(Bytes(Path(C.Written)).startsWith(C.Magic)) << C.Written;
        // The same document is saved each time, so its single tab takes each new name in turn.
        EXPECT_EQ(TabCaptions(), QStringList{C.Written});
    }
}

TEST_F(FileTest, DialogsAreTitledWithTheCommandsCaptionAlone)
{
    // An image is needed so that Save As and Paste From are enabled.
    AddImage();
    const struct
    {
        const char *Action, *Title;
    } Cases[] = {{"OpenAction1", "Open"},
                 {"SaveAsAction1", "Save As"},
                 {"PasteFromAction1", "Paste From"},
                 {"InfoAction1", "About"}};
    for (const auto &C : Cases) {
        QString Title;
        AnswerNextDialog([&Title](QWidget *W) {
            Title = W->windowTitle();
            static_cast<QDialog *>(W)->reject();
        });
        ASSERT_TRUE(Trigger(C.Action)) << C.Action;
        EXPECT_EQ(Title, C.Title) << C.Action;
    }
}

TEST_F(FileTest, SaveAsAsksBeforeReplacingTheFileItWillWrite)
{
    const QString Old = WritePicture("icon.png");
    const QByteArray OldBytes = Bytes(Old);
    AddImage(16, 16, Untitled(1));
    Change(Form->CurrentImage);
    QStringList Texts;
    // "icon.bmp" with the PNG filter would replace icon.png: No shows the
    // dialog again, where Cancel ends the command.
    AnswerFileDialog(Files.path(), "icon.bmp", 5);
    // The cancel for the reopened file dialog is armed before No is clicked, because No shows that
    // dialog again inside the click.
    AnswerNextDialog([&Texts](QWidget *W) {
        auto *Box = static_cast<QMessageBox *>(W);
        Texts << Box->text();
        CancelNextDialog();
        Box->button(QMessageBox::No)->click();
    });
    ASSERT_TRUE(Trigger("SaveAsAction1"));
    ASSERT_EQ(Texts.size(), 1);
    EXPECT_TRUE(Texts[0].contains(Old));
    // Declining leaves the old file byte for byte, and the document keeps its changed mark and its
    // untitled name.
    EXPECT_EQ(Bytes(Old), OldBytes);
    EXPECT_TRUE(Form->CurrentImage->HasChanged);
    EXPECT_EQ(TabCaptions(), QStringList{Untitled(1) + "*"});

    AnswerFileDialog(Files.path(), "icon.bmp", 5);
    // Yes replaces icon.png with the edited image.
    AnswerBoxes({QMessageBox::Yes});
    ASSERT_TRUE(Trigger("SaveAsAction1"));
    EXPECT_EQ(PixelOf(Old, 0, 0), clGreen);
    EXPECT_FALSE(Form->CurrentImage->HasChanged);
}

TEST_F(FileTest, SaveAllStopsAtACancelledName)
{
    const QString A = WritePicture("a.bmp"), C = WritePicture("c.bmp");
    OpenFiles("\"a.bmp\"");
    AddImage(16, 16, Untitled(1));
    OpenFiles("\"c.bmp\"");
    // The documents are a.bmp, the untitled image and c.bmp, in tab order, and all three are now
    // changed.
    for (int i = 0; i < 3; ++i)
        Change(Doc(i));
    CancelNextDialog(); // the untitled one's name
    ASSERT_TRUE(Trigger("SaveAllAction1"));
    EXPECT_EQ(PixelOf(A, 0, 0), clGreen);
    EXPECT_FALSE(Doc(0)->HasChanged);
    // Saving runs in tab order and stops at the untitled one. So a.bmp is saved, but c.bmp after
    // it is not written.
    EXPECT_TRUE(Doc(1)->HasChanged);
    EXPECT_TRUE(Doc(2)->HasChanged);
    EXPECT_EQ(PixelOf(C, 0, 0), clRed);

    // The untitled tab is named through the dialog; its own tab is renamed.
    AnswerFileDialog(Files.path(), "b", 1);
    ASSERT_TRUE(Trigger("SaveAllAction1"));
    EXPECT_EQ(TabCaptions(), (QStringList{"a.bmp", "b.bmp", "c.bmp"}));
    EXPECT_EQ(PixelOf(Path("b.bmp"), 0, 0), clGreen);
    EXPECT_EQ(PixelOf(C, 0, 0), clGreen);
    EXPECT_EQ(Form->Documents().ChangedCount(), 0);
    // c.bmp was current before Save All and stays selected.
    EXPECT_EQ(Selected(), 2); // the selection stays where it was
}

TEST_F(FileTest, AFailingSaveKeepsTheOldFileAndTheChangedMark)
{
    // The file on disk is small by now; the document cannot pass a file-size limit.
    const QString Name = WritePicture("a.bmp", 200, 200);
    OpenFiles("a.bmp");
    WritePicture("a.bmp", 4, 4);
    const QByteArray OldBytes = Bytes(Name);
    TImageData *D = Form->CurrentImage;
    Change(D);
    QStringList Texts;
    AnswerBoxes({QMessageBox::Ok}, &Texts);
    {
        const TFileSizeLimit Limit;
        ASSERT_TRUE(Limit.Set());
        Trigger("SaveAction1");
    }
    ASSERT_EQ(Texts.size(), 1);
    EXPECT_TRUE(Texts[0].contains(Name)) << Texts[0].toStdString();
    EXPECT_EQ(Bytes(Name), OldBytes);
    EXPECT_TRUE(D->HasChanged);
    EXPECT_TRUE(Act("SaveAction1")->isEnabled());
}

TEST_F(FileTest, AFailedSaveAsChangesNothing)
{
    const QString Name = WritePicture("a.bmp", 200, 200);
    OpenFiles("a.bmp");
    TImageData *D = Form->CurrentImage;
    Change(D);
    const QStringList History = HistoryList;
    QStringList Texts;
    // The new name is given; writing it fails as on a full disk.
    AnswerNextDialog([&](QWidget *W) {
        // The error box follows the file dialog, so its handler is armed from inside this one,
        // once the file dialog is already answered.
        AnswerBoxes({QMessageBox::Ok}, &Texts);
        auto *Dialog = static_cast<QFileDialog *>(W);
        Dialog->setDirectory(Files.path());
        // Index 0 is the first Save As filter, Bitmaps.
        Dialog->selectNameFilter(Dialog->nameFilters().value(0));
        Dialog->findChild<QLineEdit *>("fileNameEdit")->setText("b.bmp");
        static_cast<QDialog *>(Dialog)->accept();
    });
    {
        const TFileSizeLimit Limit;
        ASSERT_TRUE(Limit.Set());
        ASSERT_TRUE(Trigger("SaveAsAction1"));
    }
    ASSERT_EQ(Texts.size(), 1);
    EXPECT_TRUE(Texts[0].contains(Path("b.bmp"))) << Texts[0].toStdString();
    EXPECT_EQ(D->Filename, Name);
    EXPECT_EQ(TabCaptions(), QStringList{"a.bmp*"});
    EXPECT_EQ(HistoryList, History);
    EXPECT_TRUE(D->HasChanged);
    // No partly written b.bmp is left, and the name, tab and history all keep their old values.
    EXPECT_FALSE(QFile::exists(Path("b.bmp")));
}

// ---- Close ----

TEST_F(FileTest, ClosingSelectsTheTabToTheRightOrTheNewLast)
{
    struct TCase
    {
        int Closed;
        int Selected;
        QStringList Left;
    };
    // Close index 2 of A, B, C: B, now last, is selected. Close 1: C, to the right, takes index 1.
    // Close 0: B takes index 0.
    const TCase Cases[] = {{2, 1, {"A", "B"}}, {1, 1, {"A", "C"}}, {0, 0, {"B", "C"}}};
    for (const TCase &C : Cases) {
        if (!TabCaptions().isEmpty()) {
            // The images are unchanged, so Close All asks nothing.
            ASSERT_TRUE(Trigger("CloseAllAction1"));
        }
        for (const char *Name : {"A", "B", "C"})
            AddImage(8 + Form->Documents().Count(), 8, Name);
        Form->Part<TXTabCtrl>("XTabCtrl1")->SetTabIndex(C.Closed);
        ASSERT_TRUE(Trigger("CloseAction1"));
        EXPECT_EQ(TabCaptions(), C.Left);
        EXPECT_EQ(Selected(), C.Selected);
        // The selected tab's document is current and shown.
        ASSERT_EQ(Form->CurrentImage, Doc(C.Selected));
        EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelWidth(),
                  Form->CurrentImage->OrgBmp->Width());
    }
    // The two tabs left by the last case are closed, so no document remains.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(Trigger("CloseAction1"));
    EXPECT_EQ(Form->CurrentImage, nullptr);
    EXPECT_FALSE(Form->Part<QWidget>("BackPanel")->isVisible());
    EXPECT_FALSE(Act("CloseAction1")->isEnabled());
    EXPECT_FALSE(Act("SaveAsAction1")->isEnabled());
}

TEST_F(FileTest, ClosingADocumentFreesIt)
{
    // Counting instances shows whether closing frees the document's data.
    const int Before = TImageData::Instances();
    for (const char *Name : {"A", "B", "C"})
        AddImage(8, 8, Name);
    EXPECT_EQ(TImageData::Instances(), Before + 3);
    ASSERT_TRUE(Trigger("CloseAction1"));
    EXPECT_EQ(TImageData::Instances(), Before + 2);
    ASSERT_TRUE(Trigger("CloseAllAction1"));
    EXPECT_EQ(TImageData::Instances(), Before);
    AddImage(8, 8, "D");
    // D is still open when the window is destroyed, so the window must free it too.
    Form.reset(); // the window's end frees what is still open
    EXPECT_EQ(TImageData::Instances(), Before);
}

TEST_F(FileTest, CloseAsksAboutAChangedDocument)
{
    const QString Name = WritePicture("a.png");
    OpenFiles("a.png");
    Change(Form->CurrentImage);
    QStringList Texts;
    // Cancel keeps the tab and its changed mark.
    AnswerBoxes({QMessageBox::Cancel}, &Texts);
    ASSERT_TRUE(Trigger("CloseAction1"));
    EXPECT_EQ(Texts, QStringList{Question("a.png")});
    EXPECT_EQ(TabCaptions(), QStringList{"a.png*"});

    // Yes saves and then closes, so the file holds the green edit.
    AnswerBoxes({QMessageBox::Yes});
    ASSERT_TRUE(Trigger("CloseAction1"));
    EXPECT_TRUE(TabCaptions().isEmpty());
    EXPECT_EQ(PixelOf(Name, 0, 0), clGreen);

    // Yes on an untitled image asks for a name; cancelling that keeps the tab.
    AddImage(8, 8, Untitled(1));
    Change(Form->CurrentImage);
    // The name dialog's cancel is armed before Yes is clicked, because Yes opens that dialog
    // inside the click.
    AnswerNextDialog([](QWidget *W) {
        CancelNextDialog();
        static_cast<QMessageBox *>(W)->button(QMessageBox::Yes)->click();
    });
    ASSERT_TRUE(Trigger("CloseAction1"));
    EXPECT_EQ(TabCaptions(), QStringList{Untitled(1) + "*"});
}

TEST_F(FileTest, CloseAllAsksFromTheLastTabAndCancelKeepsOnlyThatOne)
{
    for (const char *Name : {"A", "B", "C"})
        Change(AddImage(8, 8, Name));
    // D is never asked about. The questions start at the last tab, C.
    AddImage(8, 8, "D"); // unchanged: no question
    QStringList Texts;
    // No closes C without saving. Cancel keeps B. The loop then still asks about A, and No closes
    // it.
    AnswerBoxes({QMessageBox::No, QMessageBox::Cancel, QMessageBox::No}, &Texts);
    ASSERT_TRUE(Trigger("CloseAllAction1"));
    EXPECT_EQ(Texts, (QStringList{Question("C"), Question("B"), Question("A")}));
    EXPECT_EQ(TabCaptions(), QStringList{"B*"});
    // B is the only tab left, so it is selected and current.
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Form->CurrentImage, Doc(0));
}

TEST_F(FileTest, ClosingTheWindowAsksAndCancelKeepsItOpen)
{
    Change(AddImage(8, 8, "A"));
    AddImage(8, 8, "B");
    Change(AddImage(8, 8, "C"));
    QApplication::setQuitOnLastWindowClosed(false); // no quit event for later tests
    QStringList Texts;
    AnswerBoxes({QMessageBox::No, QMessageBox::Cancel}, &Texts);
    // Unlike Close All, closing the window asks from the first tab. Cancel on C keeps the window
    // and all three tabs, even A, which was already answered No.
    EXPECT_FALSE(Form->close());
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Texts, (QStringList{Question("A"), Question("C")}));
    EXPECT_EQ(TabCaptions().size(), 3);

    AnswerBoxes({QMessageBox::No, QMessageBox::No});
    // Answering No to both lets the window close without saving.
    EXPECT_TRUE(Form->close());
    EXPECT_FALSE(Form->isVisible());
    QApplication::setQuitOnLastWindowClosed(true);
}

// ---- Recent files ----

TEST_F(FileTest, RecentFilesKeepTheTenNewestInOrder)
{
    QStringList Names;
    // Eleven files are one more than the list holds, so f0 drops out.
    for (int i = 0; i < 11; ++i)
        Names << WritePicture(QStringLiteral("f%1.bmp").arg(i), 4, 4);
    for (int i = 0; i < 11; ++i)
        OpenFiles(QStringLiteral("f%1.bmp").arg(i));
    // f5 is already listed, so it keeps its place and the list stays f1 to f10.
    OpenFiles("f5.bmp"); // already listed: stays where it is
    EXPECT_EQ(HistoryList, Names.mid(1));

    // The menu is filled on aboutToShow, so emitting it fills the menu without showing it.
    emit Form->Part<QMenu>("PopupMenu1")->aboutToShow();
    QStringList Shown;
    for (QAction *A : Form->Part<QMenu>("PopupMenu1")->actions())
        Shown << A->text();
    QStringList Native;
    for (const QString &N : Names.mid(1))
        Native << QDir::toNativeSeparators(N);
    // Menu entries show paths with the platform's separators.
    EXPECT_EQ(Shown, Native);
    // Filled anew each time it drops down.
    HistoryList.removeFirst();
    emit Form->Part<QMenu>("PopupMenu1")->aboutToShow();
    // Shortening the history to nine entries gives nine items, so old items are removed before the
    // menu is refilled.
    EXPECT_EQ(Form->Part<QMenu>("PopupMenu1")->actions().size(), 9);
}

TEST_F(FileTest, ARecentFileOpensAndAVanishedOneLeavesTheList)
{
    // "&" in a path is shown, not taken for an accelerator.
    const QString Kept = WritePicture("Tom & Jerry.png"), Gone = WritePicture("gone.png");
    HistoryList = QStringList{Kept, Gone};
    // Gone is still listed, but its file is now missing.
    QFile::remove(Gone);
    emit Form->Part<QMenu>("PopupMenu1")->aboutToShow();
    const QList<QAction *> Items = Form->Part<QMenu>("PopupMenu1")->actions();
    ASSERT_EQ(Items.size(), 2);
    EXPECT_EQ(Items[0]->iconText(), QDir::toNativeSeparators(Kept));

    Items[0]->trigger();
    EXPECT_EQ(TabCaptions(), QStringList{"Tom & Jerry.png"});
    EXPECT_EQ(Form->CurrentImage->Filename, Kept);

    QStringList Texts;
    AnswerBoxes({QMessageBox::Ok}, &Texts);
    // A vanished file gives one box naming it, leaves the history and opens no tab.
    Items[1]->trigger();
    ASSERT_EQ(Texts.size(), 1);
    EXPECT_TRUE(Texts[0].contains(Gone));
    EXPECT_EQ(HistoryList, QStringList{Kept});
    EXPECT_EQ(TabCaptions().size(), 1);
}

TEST_F(FileTest, TheOpenButtonOpensAndDropsDownTheRecentFiles)
{
    EXPECT_EQ(Form->Part<QToolButton>("OpenTB")->menu(), Form->Part<QMenu>("PopupMenu1"));
    EXPECT_EQ(Form->Part<QToolButton>("OpenTB")->defaultAction(), Act("OpenAction1"));
    HistoryList = QStringList{WritePicture("a.png")};
    bool Shown = false;
    // showMenu blocks until the menu closes, so the check runs on aboutToShow and the close is
    // queued for the menu's own event loop.
    QObject::connect(Form->Part<QMenu>("PopupMenu1"), &QMenu::aboutToShow, [&] {
        Shown = Form->Part<QMenu>("PopupMenu1")->actions().size() == 1;
        QTimer::singleShot(0, Form->Part<QMenu>("PopupMenu1"), &QMenu::close);
    });
    Form->Part<QToolButton>("OpenTB")->showMenu();
    EXPECT_TRUE(Shown);
}

// ---- Dropped files and the command line ----

TEST_F(FileTest, DroppedLocalFilesOpenAndOtherAddressesAreIgnored)
{
    const QString A = WritePicture("a.png"), B = WritePicture("b.gif");
    auto Drop = [this](const QList<QUrl> &Urls) {
        QMimeData Data;
        Data.setUrls(Urls);
        const QPoint At = Form->rect().center();
        // The drop is sent only if the enter event is accepted, as a real drag would go.
        QDragEnterEvent Enter(At, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Form.get(), &Enter);
        const bool Accepted = Enter.isAccepted();
        if (Accepted) {
            QDropEvent Drop(QPointF(At), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Form.get(), &Drop);
        }
        // Lets any queued work from the drop finish before the tabs are checked.
        QApplication::processEvents();
        return Accepted;
    };
    // Of the five addresses, only the existing local pictures open, in the order given. The web
    // address, the missing file and the text file open no tab.
    EXPECT_TRUE(
        Drop({QUrl::fromLocalFile(A), QUrl("https://example.com/x.png"), QUrl::fromLocalFile(B),
              QUrl::fromLocalFile(Path("missing.png")), QUrl::fromLocalFile(Path("notes.txt"))}));
    EXPECT_EQ(TabCaptions(), (QStringList{"a.png", "b.gif"}));
    EXPECT_EQ(Form->CurrentImage, Doc(1));
    // With no local files in the list, the enter event is refused, so nothing is dropped.
    EXPECT_FALSE(Drop({QUrl("https://example.com/x.png"), QUrl("ftp://host/y.bmp")}));
    EXPECT_EQ(TabCaptions().size(), 2);
}

TEST_F(FileTest, TheCommandLineFilesOpenAtStartInTabsAndTheOthersAreNamed)
{
    struct TReset
    {
        // Clears the static list even when an ASSERT ends the test early, so it cannot reach later
        // tests.
        ~TReset() { TMainForm::CommandLineFiles.clear(); }
    } Reset;
    const QString A = WritePicture("start.png", 12, 10), B = WritePicture("two.bmp", 6, 5);
    // The name is 300 x's plus ".png". "xxx.png" is a part of it that the message can show.
    const QString Long = Path(QString(300, u'x') + ".png"); // longer than a name may be
    const struct
    {
        QStringList Args, Tabs;
        QString Name, Reason; // said after the window is up; empty for nothing said
    } Cases[] = {
        {{A}, {"start.png"}, {}, {}},
        {{Path("missing.png")}, {}, "missing.png", "the file does not exist"},
        {{Path("start.txt")}, {}, "start.txt", "not a picture file"},
        {{Long}, {}, "xxx.png", "File name too long"},
        {{A, Path("missing.png"), B}, {"start.png", "two.bmp"}, "missing.png", "does not exist"},
    };
    for (const auto &C : Cases) {
        // Each case needs a new window, because the command-line files are opened when the window
        // starts.
        Form.reset();
        HistoryList.clear();
        TMainForm::CommandLineFiles = C.Args;
        QString Said;
        // A handler is armed only for the cases where a message is expected.
        if (!C.Name.isEmpty())
            AnswerNextDialog([&Said](QWidget *W) {
                Said = static_cast<QMessageBox *>(W)->text();
                static_cast<QMessageBox *>(W)->accept();
            });
        Form = std::make_unique<TMainForm>();
        Form->show();
        if (!C.Name.isEmpty()) {
            // The message appears after the window is up, so the test waits for it rather than
            // checking at once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !Said.isEmpty(); }, 5000))
                << "nothing said for " << C.Args.join(' ').toStdString();
        }
        QApplication::processEvents();
        EXPECT_TRUE(Said.contains(C.Name) && Said.contains(C.Reason)) << Said.toStdString();
        EXPECT_EQ(TabCaptions(), C.Tabs) << C.Args.join(' ').toStdString();
        if (C.Tabs.isEmpty()) continue;
        const int Last = int(C.Tabs.size()) - 1;
        EXPECT_EQ(Form->CurrentImage, Doc(Last)); // the last one opened is current
        // Last == 0 means only start.png opened, at 12 wide. Otherwise two.bmp, at 6 wide, is
        // last.
        EXPECT_EQ(Form->Part<TPixelBox>("PixelBox")->PixelWidth(), Last == 0 ? 12 : 6);
        EXPECT_TRUE(Form->Part<QWidget>("BackPanel")->isVisible());
        // The files named but not opened do not enter the history.
        EXPECT_EQ(HistoryList.size(), C.Tabs.size());
        EXPECT_EQ(HistoryList.last(), Last == 0 ? A : B); // the newest last
    }
}
