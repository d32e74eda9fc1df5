// The colour panel's palette of one's own: loaded from a palette file through
// the file dialog, saved to one, made from the picture, kept across tabs and
// runs; a bad file is named in a message and the palette stays.
#include "MainFormFixture.h"
#include "controls/PaintTable.h"
#include "controls/SelCtrls.h"
#include "raster/VXGraphics.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

namespace {

class TPaletteTest : public TMainFormTest
{
protected:
    QTemporaryDir Files;

    QString Write(const QString &Name, const QByteArray &Text)
    {
        QFile F(Files.filePath(Name));
        EXPECT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Text);
        return F.fileName();
    }
    // Runs Command and answers its file dialog with Name in the temporary
    // folder; Then answers the dialog that follows, if one is expected.
    bool RunWithFile(const char *Command, const QString &Name, int Filter = 0,
                     std::function<void(QWidget *)> Then = {})
    {
        AnswerNextDialog([this, Name, Filter, Then](QWidget *W) {
            auto *D = qobject_cast<QFileDialog *>(W);
            ASSERT_NE(D, nullptr);
            D->setDirectory(Files.path());
            if (Filter > 0) D->selectNameFilter(D->nameFilters().value(Filter - 1));
            D->findChild<QLineEdit *>("fileNameEdit")->setText(Name);
            if (Then) AnswerNextDialog(Then);
            static_cast<QDialog *>(D)->accept();
        });
        return Trigger(Command);
    }
    std::vector<TColor> Shown() const { return Form->Part<TSelColor>("ColorField")->Colors(); }
};

const std::vector<TColor> Sea = {RGB(0, 0, 128), RGB(16, 32, 48), RGB(255, 255, 255)};

TEST_F(TPaletteTest, ALoadedPaletteIsShownKeptAcrossTabsAndRemembered)
{
    AddImage();
    const std::vector<TColor> Default = Shown();
    ASSERT_EQ(Default.size(), 256u);
    Write("sea.gpl", "GIMP Palette\r\nName: Sea\r\n# a comment\r\n  0   0 128\tNavy\r\n"
                     " 16  32  48\r\n255 255 255 White\r\n");
    ASSERT_TRUE(RunWithFile("LoadPaletteAction1", "sea.gpl"));
    EXPECT_EQ(Shown(), Sea);
    // A click on the palette takes its colour; a click past the last one nothing.
    auto *Field = Form->Part<TSelColor>("ColorField");
    QTest::mouseClick(Field, Qt::LeftButton, {}, QPoint(12 + 6, 6));
    EXPECT_EQ(Form->Part<TPaintTable>("ForeColorTable")->Color(), RGB(16, 32, 48));
    QTest::mouseClick(Field, Qt::LeftButton, {}, QPoint(12 * 5 + 6, 6));
    EXPECT_EQ(Form->Part<TPaintTable>("ForeColorTable")->Color(), RGB(16, 32, 48));

    AddImage(); // another tab, and back
    EXPECT_EQ(Shown(), Sea);
    // The next run starts with it.
    Form.reset();
    Form = std::make_unique<TMainForm>();
    Form->show();
    QApplication::processEvents();
    EXPECT_EQ(Shown(), Sea);
    ASSERT_TRUE(Trigger("DefaultPaletteAction1"));
    EXPECT_EQ(Shown(), Default);
}

TEST_F(TPaletteTest, ABadFileIsNamedAndThePaletteStays)
{
    AddImage();
    ASSERT_TRUE(RunWithFile("LoadPaletteAction1",
                            Write("sea.hex", "000080\n102030\nFFFFFF\n").section('/', -1)));
    ASSERT_EQ(Shown(), Sea);
    const struct
    {
        const char *Name, *Text;
    } Bad[] = {{"short.gpl", "GIMP Palette\n0 0\n"},
               {"number.pal", "JASC-PAL\n0100\n2\n0 0 0\n300 0 0\n"},
               {"letters.hex", "00GG00\n"}};
    for (const auto &B : Bad) {
        Write(B.Name, B.Text);
        QString Said;
        ASSERT_TRUE(RunWithFile("LoadPaletteAction1", B.Name, 0, [&](QWidget *W) {
            auto *Box = qobject_cast<QMessageBox *>(W);
            ASSERT_NE(Box, nullptr);
            Said = Box->text();
            Box->accept();
        }));
        EXPECT_TRUE(Said.contains(B.Name)) << Said.toStdString();
        EXPECT_EQ(Shown(), Sea) << B.Name;
    }
}

TEST_F(TPaletteTest, SavedPalettesTakeTheTypeOfTheirExtensionOrFilter)
{
    AddImage();
    ASSERT_TRUE(RunWithFile("LoadPaletteAction1",
                            Write("sea.pal", "JASC-PAL\r\n0100\r\n3\r\n0 0 128\r\n16 32 48\r\n"
                                             "255 255 255\r\n")
                                .section('/', -1)));
    ASSERT_EQ(Shown(), Sea);
    ASSERT_TRUE(RunWithFile("SavePaletteAction1", "out.hex"));
    QFile Hex(Files.filePath("out.hex"));
    ASSERT_TRUE(Hex.open(QIODevice::ReadOnly));
    EXPECT_EQ(Hex.readAll().simplified(), "000080 102030 FFFFFF");
    ASSERT_TRUE(RunWithFile("SavePaletteAction1", "plain", 1)); // the GIMP filter
    QFile Gpl(Files.filePath("plain.gpl"));
    ASSERT_TRUE(Gpl.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Gpl.readAll().startsWith("GIMP Palette"));
}

TEST_F(TPaletteTest, PaletteFromImageTakesTheMostFrequentColoursFirst)
{
    TImageData *D = AddImage(4, 4);
    // 16 pixels: 9 white, 5 red, 2 blue.
    for (int i = 0; i < 5; ++i)
        D->OrgBmp->SetPixel(i % 4, i / 4, clRed);
    D->OrgBmp->SetPixel(3, 3, clBlue);
    D->OrgBmp->SetPixel(2, 3, clBlue);
    ASSERT_TRUE(Trigger("PaletteFromImageAction1"));
    EXPECT_EQ(Shown(), (std::vector<TColor>{clWhite, clRed, clBlue}));
}

} // namespace
