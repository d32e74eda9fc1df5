// Printing from the preview: the printer (a PDF file where none is
// installed), the printer dialog, and the print job.
#include "framework/ResourceManager.h"
#include "printing/PreviewDialog.h"
#include "printing/PreviewDialog_Internal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace {

void ShowPrintError(QWidget *Parent, const QString &Text)
{
    QMessageBox::warning(Parent, QGuiApplication::applicationDisplayName(), Text);
}

QString CannotWrite(const QString &Name, const QString &Reason)
{
    return FormatText(
        GetResStringDef(10222,
                        QStringLiteral("Die Datei \"%s\" kann nicht geschrieben werden: %s")),
        {QDir::toNativeSeparators(Name), Reason});
}

} // namespace

std::unique_ptr<QPrinter> TPreviewDialog::CreatePdfPrinter()
{
    auto P = std::make_unique<QPrinter>(QPrinter::HighResolution);
    P->setOutputFormat(QPrinter::PdfFormat);
    P->setResolution(600);
    P->setPageSize(QPageSize(QPageSize::A4));
    // A PDF page has no unprintable edge: the whole sheet is the printable
    // area, and page pixels fall on whole dots (the default margins are in
    // points and would shift every picture by a fraction of a dot).
    P->setFullPage(true);
    P->setOutputFileName(QString());
    return P;
}

std::unique_ptr<QPrinter> TPreviewDialog::CreateDefaultPrinter()
{
    // Many machines have no printer at all: then the page goes to a PDF file.
    if (QPrinterInfo::availablePrinters().isEmpty()) return CreatePdfPrinter();
    QPrinterInfo Info = QPrinterInfo::defaultPrinter();
    if (Info.isNull()) Info = QPrinterInfo::availablePrinters().first();
    return std::make_unique<QPrinter>(Info, QPrinter::HighResolution);
}

bool TPreviewDialog::PrintsToPdf() const
{
    return FPrinter->outputFormat() == QPrinter::PdfFormat;
}

bool TPreviewDialog::Print(QWidget *Parent)
{
    emit OnChange(this);
    return PrintPages(Parent, 0, FDocument->PageCount() - 1);
}

bool TPreviewDialog::PrintPages(QWidget *Parent, int First, int Last)
{
    First = std::max(First, 0);
    Last = std::min(Last, FDocument->PageCount() - 1);
    if (First > Last) return false;
    QPrinter &P = *FPrinter;
    if (PrintsToPdf()) {
        QString Name = P.outputFileName();
        if (Name.isEmpty()) {
            QString Folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            if (!QDir(Folder).exists()) Folder = QDir::homePath();
            QFileDialog D(Parent, GetResStringDef(10220, QStringLiteral("PDF-Datei speichern")),
                          Folder, GetResStringDef(10221, QStringLiteral("PDF-Dateien (*.pdf)")));
            D.setObjectName(QStringLiteral("PdfSaveDialog"));
            D.setAcceptMode(QFileDialog::AcceptSave);
            D.setDefaultSuffix(QStringLiteral("pdf"));
            if (D.exec() != QDialog::Accepted || D.selectedFiles().isEmpty()) return false;
            Name = D.selectedFiles().first();
        }
        // The PDF writer tells no reason when it cannot open its file; the file does.
        QFile Probe(Name);
        if (!Probe.open(QIODevice::WriteOnly)) {
            ShowPrintError(Parent, CannotWrite(Name, Probe.errorString()));
            return false;
        }
        Probe.close();
        P.setOutputFileName(Name);
    }

    // Copies the printer cannot make itself are printed here, each on its own sheets.
    const int Runs = P.supportsMultipleCopies() ? 1 : std::max(1, P.copyCount());
    // A printer that cannot start and one that fails on the way give the same message.
    auto Failed = [&] {
        ShowPrintError(
            Parent,
            PrintsToPdf()
                ? CannotWrite(P.outputFileName(), QString())
                : FormatText(
                      GetResStringDef(
                          10223, QStringLiteral("Der Drucker \"%s\" kann nicht gestartet werden.")),
                      {P.printerName()}));
        return false;
    };
    QPainter Painter;
    if (!Painter.begin(&P)) return Failed();
    // Pictures go into a PDF as they are, never as lossy JPEG.
    Painter.setRenderHint(QPainter::LosslessImageRendering);
    TCanvas Canvas(&Painter);
    // Page pixels count from the sheet's corner, the printer's from its printable area.
    const TPoint Offset{-FDocument->PageInfo().PhyOffsetX, -FDocument->PageInfo().PhyOffsetY};
    bool Sheet = false;
    for (int Run = 0; Run < Runs; ++Run)
        for (int Page = First; Page <= Last; ++Page) {
            if (Sheet) P.newPage();
            FDocument->DrawDoc(Canvas, Page, 100, Offset);
            Sheet = true;
        }
    const bool Ended = Painter.end();
    if (!Ended || P.printerState() == QPrinter::Error) return Failed();
    return true;
}

// ---- the window's print buttons ---------------------------------------------------

void TPreviewForm::OptionsSBClick()
{
    QPrintDialog D(&PreviewDialog->Printer(), this);
    D.setObjectName(QStringLiteral("PrintDialog1"));
    D.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage |
                 QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                 QAbstractPrintDialog::PrintCollateCopies);
    D.setMinMax(1, std::max(1, PreviewDocument->PageCount()));
    if (D.exec() != QDialog::Accepted) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (PreviewDocument->OnChange) PreviewDocument->OnChange(this);
    QApplication::restoreOverrideCursor();
    PageSetup();
    ScrollBox1Resize();
    OrgPageSBClick();
}

void TPreviewForm::PrintSBClick()
{
    const QPrinter &P = PreviewDialog->Printer();
    int First = 0, Last = PreviewDocument->PageCount() - 1;
    switch (P.printRange()) {
    case QPrinter::CurrentPage:
    case QPrinter::Selection:
        First = Last = PreviewPageIndex;
        break;
    case QPrinter::PageRange:
        if (P.fromPage() > 0) First = P.fromPage() - 1;
        if (P.toPage() > 0) Last = std::min(Last, P.toPage() - 1);
        break;
    default:
        break;
    }
    if (PreviewDialog->PrintPages(this, First, Last)) done(QDialog::Accepted);
}

void TPreviewForm::CloseSBClick()
{
    done(QDialog::Rejected);
}
