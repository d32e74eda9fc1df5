// Printing to a PDF file at 600 dots per inch, read back with pdftoppm: where
// the image of a printed page lands, which pages and how many sheets are
// printed, and what the user hears when the file cannot be written.
#include "platform/Bitmap.h"
#include "printing/Document.h"
#include "printing/ImagePage.h"
#include "printing/PreviewDialog.h"

#include "tests/QtPrinters.h"
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

bool HavePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

// The part (X, Y, W, H) of a PDF page at 600 dots per inch. Poppler smooths
// pictures drawn at their own size, so the page is rendered at four times
// that and each dot read at its centre.
QImage Render(const QString &Pdf, int Page, int X, int Y, int W, int H)
{
    QTemporaryDir Dir;
    const QString Out = Dir.path() + QStringLiteral("/page");
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {"-r", "2400", "-f", QString::number(Page), "-l", QString::number(Page), "-x",
                       QString::number(4 * X), "-y", QString::number(4 * Y), "-W",
                       QString::number(4 * W), "-H", QString::number(4 * H), "-png", "-singlefile",
                       Pdf, Out});
    const QImage Big(Out + QStringLiteral(".png"));
    if (Big.isNull()) return {};
    QImage Dots(W, H, QImage::Format_RGB32);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Dots.setPixel(X, Y, Big.pixel(4 * X + 2, 4 * Y + 2));
    return Dots;
}

int PageCount(const QString &Pdf)
{
    QProcess P;
    P.start(QStringLiteral("pdfinfo"), {Pdf});
    P.waitForFinished();
    for (const QString &Line : QString::fromUtf8(P.readAllStandardOutput()).split(u'\n'))
        if (Line.startsWith(QStringLiteral("Pages:"))) return Line.mid(6).trimmed().toInt();
    return -1;
}

TColor At(const QImage &I, int X, int Y)
{
    const QRgb C = I.pixel(X, Y);
    return RGB(qRed(C), qGreen(C), qBlue(C));
}

// Answers the next modal window with Answer once it shows.
void WhenModal(std::function<void(QWidget *)> Answer)
{
    auto *Timer = new QTimer;
    QObject::connect(Timer, &QTimer::timeout, [Timer, Answer] {
        if (QWidget *W = QApplication::activeModalWidget()) {
            Timer->stop();
            Timer->deleteLater();
            Answer(W);
        }
    });
    Timer->start(20);
}

// The text of a PDF page as a reader finds it.
QString PdfText(const QString &Pdf)
{
    QProcess P;
    P.start(QStringLiteral("pdftotext"), {Pdf, QStringLiteral("-")});
    P.waitForFinished();
    return QString::fromUtf8(P.readAllStandardOutput());
}

struct PrintToPdf : ::testing::Test
{
    QTemporaryDir Dir;
    TPreviewDialog Dialog;
    TBitmap Image{32, 32};
    TImagePageOptions Options;
    QString Pdf = Dir.path() + QStringLiteral("/out.pdf");

    void SetUp() override
    {
        if (!HavePoppler()) GTEST_SKIP() << "pdftoppm and pdfinfo (poppler-utils) are needed";
        ASSERT_TRUE(Dialog.PrintsToPdf()) << "a printer is installed; these tests print to PDF";
        for (int Y = 0; Y < 32; ++Y)
            for (int X = 0; X < 32; ++X)
                Image.SetPixel(X, Y, (X + Y) % 2 ? clRed : RGB(0, 0, X * 8));
        QObject::connect(&Dialog, &TPreviewDialog::OnChange, [this](QObject *) {
            Dialog.Document().InitDoc(Dialog.Printer());
            BuildImagePage(Dialog.Document(), QStringLiteral("Vexlo 1.0"),
                           QStringLiteral("/tmp/icons/smile.png"), Image, Options);
        });
    }
};

} // namespace

TEST_F(PrintToPdf, ThePdfPrinterIsA4At600Dpi)
{
    Dialog.Document().InitDoc(Dialog.Printer());
    const TDocumentInfo &I = Dialog.Document().PageInfo();
    EXPECT_EQ(I.PxPerMmX, 24);
    EXPECT_EQ(I.PxPerMmY, 24);
    EXPECT_NEAR(I.PhyPageWidth, 4961, 4); // 210 x 297 mm, held in points
    EXPECT_NEAR(I.PhyPageHeight, 7016, 4);
    EXPECT_EQ(I.PhyOffsetX + I.PageWidth <= I.PhyPageWidth, true);
}

TEST_F(PrintToPdf, TheImageLandsOnePixelPerDotBelowTheRule)
{
    Dialog.Printer().setOutputFileName(Pdf);
    ASSERT_TRUE(Dialog.Print());
    ASSERT_EQ(PageCount(Pdf), 1);
    // Top-left of the sheet, down to well below the image.
    const QImage Page = Render(Pdf, 1, 0, 0, 1400, 1000);
    ASSERT_FALSE(Page.isNull());
    // Nothing is printed inside the 20 mm (480 dots) margins.
    for (int Y = 0; Y < 1000; Y += 3)
        for (int X = 0; X < 480; X += 3)
            ASSERT_EQ(At(Page, X, Y), clWhite) << X << "," << Y;
    for (int Y = 0; Y < 480; Y += 3)
        for (int X = 480; X < 1400; X += 3)
            ASSERT_EQ(At(Page, X, Y), clWhite) << X << "," << Y;
    // The rule: the first black row at the margin, running to the right margin.
    int Rule = -1;
    for (int Y = 480; Y < 1000 && Rule < 0; ++Y)
        if (At(Page, 480, Y) == clBlack && At(Page, 1300, Y) == clBlack) Rule = Y;
    ASSERT_GT(Rule, 480 + 40); // below the header text
    EXPECT_EQ(At(Page, 479, Rule), clWhite);
    // 10 mm below it, 32 x 32 dots with the image's colours.
    const int Top = Rule + 240;
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X)
            ASSERT_EQ(At(Page, 480 + X, Top + Y), Image.GetPixel(X, Y)) << X << "," << Y;
    for (int K = 0; K < 32; ++K) {
        EXPECT_EQ(At(Page, 480 + 32, Top + K), clWhite);
        EXPECT_EQ(At(Page, 480 + K, Top + 32), clWhite);
        EXPECT_EQ(At(Page, 480 + K, Top - 1), clWhite);
    }
}

TEST_F(PrintToPdf, TheFileNameEndsAtTheRightMargin)
{
    Dialog.Printer().setOutputFileName(Pdf);
    ASSERT_TRUE(Dialog.Print());
    const int Right = Dialog.Document().PageInfo().PhyPageWidth - 480;
    const QImage Strip = Render(Pdf, 1, Right - 600, 480, 700, 60);
    int Ink = -1; // rightmost printed column of the header
    for (int X = 0; X < Strip.width(); ++X)
        for (int Y = 0; Y < Strip.height(); ++Y)
            if (At(Strip, X, Y) != clWhite) Ink = X;
    ASSERT_GE(Ink, 0);
    EXPECT_LT(Ink + Right - 600, Right);
    EXPECT_GT(Ink + Right - 600, Right - 40); // the name ends at the margin
}

TEST_F(PrintToPdf, TheHeaderIsTextAReaderFinds)
{
    Dialog.Printer().setOutputFileName(Pdf);
    ASSERT_TRUE(Dialog.Print());
    const QString Text = PdfText(Pdf);
    EXPECT_TRUE(Text.contains(QStringLiteral("Vexlo 1.0, Copyright \u00A9 Kelmbridge")))
        << Text.toStdString();
    EXPECT_TRUE(Text.contains(QStringLiteral("smile.png"))) << Text.toStdString();
}

// Each scale gives every pixel the same square of dots, from the top-left
// corner of the margins when there is no header; grid lines run between them.
TEST_F(PrintToPdf, TheImageTakesTheChosenSizeWithItsGridAndWithoutAHeader)
{
    const struct
    {
        TPixelScale Scale;
        long double Mm;
        int Cell; // dots per pixel on the 600 dpi sheet; 0: as wide as the margins allow
    } Cases[] = {
        {TPixelScale::Millimetres, 0.5L, 12},
        {TPixelScale::Fit, 1, 0},
    };
    for (auto C : Cases) {
        Options = {C.Scale, C.Mm, true, false};
        Dialog.Printer().setOutputFileName(Pdf);
        ASSERT_TRUE(Dialog.Print());
        if (C.Cell == 0) C.Cell = (Dialog.Document().PageInfo().PhyPageWidth - 2 * 480) / 32;
        SCOPED_TRACE(C.Cell);
        EXPECT_EQ(PdfText(Pdf).trimmed(), QString()); // no header
        for (const QPoint P : {QPoint(0, 0), QPoint(1, 0), QPoint(5, 7), QPoint(31, 31)}) {
            // The pixel's square and a dot round it, for the hairline between pixels.
            const int X = 480 + P.x() * C.Cell, Y = 480 + P.y() * C.Cell;
            const QImage Dots = Render(Pdf, 1, X - 1, Y - 1, C.Cell + 1, C.Cell + 1);
            ASSERT_FALSE(Dots.isNull());
            const int Mid = C.Cell / 2 + 1;
            EXPECT_EQ(At(Dots, Mid, Mid), Image.GetPixel(P.x(), P.y())) << P.x() << "," << P.y();
            // The line between this pixel and the one before shows in neither's
            // colour (a hairline the renderer may blend with them).
            auto LineBefore = [&](int DX, int DY) {
                const TColor Here = Image.GetPixel(P.x(), P.y());
                const TColor Before =
                    (DX ? P.x() : P.y()) == 0 ? clWhite : Image.GetPixel(P.x() - DX, P.y() - DY);
                for (int K = 0; K < 3; ++K) {
                    const TColor C = At(Dots, DX ? K : Mid, DY ? K : Mid);
                    if (C != Here && C != Before) return true;
                }
                return false;
            };
            EXPECT_TRUE(LineBefore(1, 0)) << "grid left of " << P.x();
            EXPECT_TRUE(LineBefore(0, 1)) << "grid above " << P.y();
        }
        // Nothing past the last pixel but the grid's closing line.
        const QImage After = Render(Pdf, 1, 480 + 32 * C.Cell + 4, 480, 20, 20);
        EXPECT_EQ(At(After, 10, 10), clWhite);
    }
}

TEST_F(PrintToPdf, EachCopyOnItsOwnSheet)
{
    Dialog.Printer().setOutputFileName(Pdf);
    Dialog.Printer().setCopyCount(3);
    ASSERT_TRUE(Dialog.Print());
    // The PDF writer makes no copies itself: three sheets, each with the page.
    const int Expected = Dialog.Printer().supportsMultipleCopies() ? 1 : 3;
    ASSERT_EQ(PageCount(Pdf), Expected);
    for (int P = 1; P <= Expected; ++P) {
        const QImage Page = Render(Pdf, P, 470, 470, 60, 60);
        bool Ink = false;
        for (int Y = 0; Y < 60; ++Y)
            for (int X = 0; X < 60; ++X)
                Ink = Ink || At(Page, X, Y) != clWhite;
        EXPECT_TRUE(Ink) << "sheet " << P;
    }
}

TEST_F(PrintToPdf, TheCurrentPageRangePrintsOnlyThePageShown)
{
    const TColor Colors[3] = {clRed, clLime, clBlue};
    QObject::disconnect(&Dialog, &TPreviewDialog::OnChange, nullptr, nullptr); // not the image page
    QObject::connect(&Dialog, &TPreviewDialog::OnChange, [&](QObject *) {
        TDocument &D = Dialog.Document();
        D.InitDoc(Dialog.Printer());
        D.BeginDoc("one");
        for (int P = 0; P < 3; ++P) {
            if (P) D.NewPage("more");
            D.Canvas().Brush().SetColor(Colors[P]);
            D.Canvas().FillRect({1000, 1000, 2000, 2000});
        }
        D.EndDoc();
    });
    Dialog.Printer().setOutputFileName(Pdf);
    TPreviewForm Form(nullptr, &Dialog);
    Dialog.Printer().setPrintRange(QPrinter::CurrentPage);
    Form.NextSBClick();
    Form.PrintSBClick();
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    ASSERT_EQ(PageCount(Pdf), 1);
    EXPECT_EQ(At(Render(Pdf, 1, 1500, 1500, 1, 1), 0, 0), clLime);
}

TEST_F(PrintToPdf, WithoutAFileNameTheUserIsAsked)
{
    WhenModal([this](QWidget *W) {
        auto *D = qobject_cast<QFileDialog *>(W);
        ASSERT_NE(D, nullptr);
        auto *Name = D->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(Name, nullptr);
        Name->setText(Dir.path() + QStringLiteral("/chosen"));
        QMetaObject::invokeMethod(D, "accept");
    });
    ASSERT_TRUE(Dialog.Print());
    EXPECT_EQ(PageCount(Dir.path() + QStringLiteral("/chosen.pdf")), 1);
}

TEST_F(PrintToPdf, CancellingTheFileNamePrintsNothingAndSaysNothing)
{
    WhenModal([](QWidget *W) { static_cast<QDialog *>(W)->reject(); });
    EXPECT_FALSE(Dialog.Print());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PrintToPdf, AnUnwritableFileIsNamedWithTheReason)
{
    const QString Bad = Dir.path() + QStringLiteral("/no such folder/out.pdf");
    Dialog.Printer().setOutputFileName(Bad);
    QString Message;
    WhenModal([&Message](QWidget *W) {
        auto *Box = qobject_cast<QMessageBox *>(W);
        ASSERT_NE(Box, nullptr);
        Message = Box->text();
        Box->accept();
    });
    EXPECT_FALSE(Dialog.Print());
    EXPECT_TRUE(Message.contains(Bad)) << Message.toStdString();
    EXPECT_TRUE(Message.contains(QStringLiteral("No such file or directory")))
        << Message.toStdString();
}
