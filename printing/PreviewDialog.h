// The print preview: TPreviewDialog owns a recorded document and the printer
// it is meant for, and shows it in the modal window TPreviewForm (one page at a
// zoom, page tabs, optional thumbnails, printer options, printing). The
// preview never builds the pages itself: it fires OnChange whenever it needs
// them, and the owner rebuilds the document for the current printer.
//
// Where no printer is installed the printer is a PDF file: A4 at 600 dots per
// inch, and printing asks for the file name.
#pragma once

#include "framework/NotifyEvent.h"
#include "platform/Types.h"
#include "printing/Document.h"

#include <QDialog>
#include <QObject>
#include <memory>

class QComboBox;
class QVBoxLayout;
class QFrame;
class QLabel;
class QListWidget;
class QPrintDialog;
class QPrinter;
class QScrollArea;
class QSplitter;
class QToolButton;
class TBitmap;
class TFormManager;
class TPaintTable;
class TXTab;
class TPreviewForm;

enum TPreviewOption : unsigned
{
    poEdit = 1,           // objects can be dragged (the move button is enabled)
    poShowPageRect = 2,   // the printable area is outlined in grey
    poShowFrames = 4,     // the corners of the page margins are marked in silver
    poShowThumbnails = 8, // the thumbnail list is shown
};
using TPreviewOptions = unsigned;

class TPreviewDialog : public QObject
{
    Q_OBJECT
public:
    explicit TPreviewDialog(QObject *AOwner = nullptr);
    ~TPreviewDialog() override;

    // Shows the preview modally; true when it closed after printing.
    bool Execute(QWidget *AOwner);
    // Builds the document (OnChange) and prints every page without the window.
    bool Print(QWidget *Parent = nullptr);
    // Prints pages First..Last (0-based) on the current printer, each copy on
    // its own sheets. False, after telling the user why, when it failed; false
    // without a word when the user cancelled the PDF file name.
    bool PrintPages(QWidget *Parent, int First, int Last);

    TDocument &Document() { return *FDocument; }
    // The current printer: the system's default one, or a PDF file.
    QPrinter &Printer() { return *FPrinter; }
    bool PrintsToPdf() const;
    // An A4 PDF printer at 600 dots per inch, with no file name yet.
    static std::unique_ptr<QPrinter> CreatePdfPrinter();

    QString Title;
    TPreviewOptions Options = 0;

signals:
    // The pages must be built (again) for the current printer.
    void OnChange(QObject *Sender);
    // The owner's own choices for its pages, as a bar under the buttons: made
    // with the window (Parent, a TPreviewForm) into Bar; the bar calls the
    // form's RebuildPages when a choice changed. Connect directly.
    void OnCreatePageBar(QWidget *Parent, QWidget *&Bar);

private:
    static std::unique_ptr<QPrinter> CreateDefaultPrinter();
    std::unique_ptr<TDocument> FDocument;
    std::unique_ptr<QPrinter> FPrinter;
};

class TPreviewForm : public QDialog
{
    Q_OBJECT
public:
    TPreviewForm(QWidget *AOwner, TPreviewDialog *APreviewDialog);
    ~TPreviewForm() override;

    // Controls, by their names.
    QToolButton *OptionsSB, *PrintSB, *FirstSB, *PrevSB, *NextSB, *LastSB, *MoveSB;
    QComboBox *ComboBox1;
    QToolButton *PlusSB, *MinusSB, *OrgPageSB, *FullPageSB, *CloseSB;
    TXTab *TabSet1;
    QLabel *StatusPanels[3];
    QListWidget *ListBox1;
    QSplitter *Splitter1;
    QScrollArea *ScrollBox1;
    QFrame *Panel2;
    TPaintTable *PaintBox1;
    TFormManager *FormManager1;

    int Zoom() const { return PreviewPageProcent; }
    int PageIndex() const { return PreviewPageIndex; }
    // Page pixels per screen pixel at 100 %.
    long double Ratio() const { return PreviewRatio; }

    void ComboBox1Change();
    void ComboBox1Click(int Index);
    void OptionsSBClick();
    void PrintSBClick();
    void FirstSBClick();
    void PrevSBClick();
    void NextSBClick();
    void LastSBClick();
    void MoveSBClick();
    void PlusSBClick();
    void MinusSBClick();
    void OrgPageSBClick();
    void FullPageSBClick();
    void CloseSBClick();
    // Asks the owner for the pages again and shows them at the same page.
    void RebuildPages();

protected:
    void showEvent(QShowEvent *Event) override;
    void done(int Result) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void BuildControls();
    QWidget *BuildButtonBar();
    void BuildPageArea(QVBoxLayout &Main);
    void ConnectControls();
    void PageSetup();
    void UpdateStatus();
    void ScrollBox1Resize();
    void PaintBox1Paint();
    void PaintBox1MouseDown(int Button, int X, int Y);
    void PaintBox1MouseMove(int X, int Y);
    void PaintBox1MouseUp(int X, int Y);
    void TabSet1ChangingTab(int NewIndex);
    void DrawThumbnail(class QPainter &P, const QRect &Item, int Index, bool Selected);
    void XDockPanel1Resize();
    void ApplyZoom(int Value);

    TPreviewDialog *PreviewDialog;
    TDocument *PreviewDocument;
    std::unique_ptr<TBitmap> PreviewBitmap;
    int PageWidthMM = 0, PageHeightMM = 0;
    long double PageRatio = 1;
    TRect PageRect;
    int PreviewPhyPageWidth = 0, PreviewPhyPageHeight = 0;
    long double PreviewRatio = 1;
    int PreviewPageProcent = 100;
    int PreviewPageIndex = -1;
    TRect PreviewPageRect;
    TRect PreviewPageFrame;
    bool EditMode = false;
    TRect EditRect;

    // Mouse state shared by the page's handlers: where the button went down,
    // the zoom at a zoom click or the object being dragged, whether a mouse
    // action is active, and the focus rectangle shown while dragging.
    TPoint DownPoint;
    int DownNumber = -1;
    bool MouseActive = false;
    bool ZoomClick = false;
    std::optional<TRect> DragRect;
};
