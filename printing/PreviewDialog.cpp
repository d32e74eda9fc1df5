// The preview dialog and the building of its window.
#include "printing/PreviewDialog.h"
#include "printing/PreviewDialog_Internal.h"

#include "controls/PaintTable.h"
#include "controls/XTab.h"
#include "framework/FormManager.h"
#include "framework/ResourceManager.h"
#include "platform/Bitmap.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolButton>

// Registers the bundled ":/printing/" pictures used for the button icons, the tab icon and the
// zoom cursor. Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this file-scope
// function.
static void InitPrintingResources()
{
    Q_INIT_RESOURCE(printing);
}

namespace {

// Thumbnails are painted by the form.
class TThumbnailDelegate : public QStyledItemDelegate
{
public:
    // Hands each list item to the form's painting function with the item's rectangle, its row and
    // whether it is selected, so the list itself paints nothing but what the form draws.
    TThumbnailDelegate(QObject *Parent, std::function<void(QPainter &, const QRect &, int, bool)> F)
        : QStyledItemDelegate(Parent), FPaint(std::move(F))
    {
    }
    void paint(QPainter *P, const QStyleOptionViewItem &Option,
               const QModelIndex &Index) const override
    {
        FPaint(*P, Option.rect, Index.row(), Option.state & QStyle::State_Selected);
    }
    // Every row is 100 pixels high because the list is set to uniform sizes. The form's thumbnail
    // bitmap is also made 100 pixels high so that one bitmap can hold any row's picture.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {100, 100}; // each item 100 pixels high
    }

private:
    std::function<void(QPainter &, const QRect &, int, bool)> FPaint;
};

// Creates a flat bar button. With an icon, the text becomes only the tooltip and the accessible
// name, and the button is at least 26 pixels square. Without one, the text is the caption and the
// button is at least 95 pixels wide.
QToolButton *Button(QWidget *Parent, const char *Name, const QString &Text,
                    const char *Icon = nullptr)
{
    auto *B = new QToolButton(Parent);
    B->setObjectName(QString::fromLatin1(Name));
    B->setAutoRaise(true);
    // Tab focus only: a click does not take the focus away from, for instance, the zoom box.
    B->setFocusPolicy(Qt::TabFocus);
    if (Icon) {
        // The icon name picks a picture from the bundled resources: "first" loads
        // ":/printing/first.svg".
        B->setIcon(QIcon(QStringLiteral(":/printing/") + QString::fromLatin1(Icon) +
                         QStringLiteral(".svg")));
        B->setIconSize({16, 16});
        B->setToolTip(Text);
        B->setAccessibleName(Text);
        B->setMinimumSize(26, 26);
    } else {
        B->setText(Text);
        B->setToolButtonStyle(Qt::ToolButtonTextOnly);
        B->setMinimumSize(95, 26);
    }
    return B;
}

} // namespace

// ---- dialog ------------------------------------------------------------------

TPreviewDialog::TPreviewDialog(QObject *AOwner)
    : QObject(AOwner), FDocument(std::make_unique<TDocument>())
{
    // Resource 10202 gives the title, with the literal as its fallback; Execute puts the title on
    // the window.
    Title = GetResStringDef(10202, QStringLiteral("Druckvorschau"));
    // Every change the document reports is passed on as this dialog's OnChange signal, with the
    // dialog as sender, so the owner connects to the dialog only.
    FDocument->OnChange = [this](QObject *) { emit OnChange(this); };
    FPrinter = CreateDefaultPrinter();
}

TPreviewDialog::~TPreviewDialog() = default;

// The form lives only for this call. Accepted comes only from PrintSBClick after PrintPages
// succeeded, so a closed or cancelled window returns false.
bool TPreviewDialog::Execute(QWidget *AOwner)
{
    auto Form = std::make_unique<TPreviewForm>(AOwner, this);
    Form->setWindowTitle(Title);
    return Form->exec() == QDialog::Accepted;
}

// ---- form ----------------------------------------------------------------------

TPreviewForm::TPreviewForm(QWidget *AOwner, TPreviewDialog *APreviewDialog)
    : QDialog(AOwner), PreviewDialog(APreviewDialog), PreviewDocument(&APreviewDialog->Document())
{
    // Must come before BuildControls, whose buttons load their icons from these resources.
    InitPrintingResources();
    setObjectName(QStringLiteral("PreviewForm"));
    BuildControls();
    // Created after BuildControls: its data names the form and three buttons by the object names
    // given to them there, each tab-separated from a number.
    FormManager1 = new TFormManager(this);
    FormManager1->SetAutoRes(true);
    FormManager1->SetAutoLevel(false);
    FormManager1->SetData({QStringLiteral("PreviewForm\t10202\tSimpleUser"),
                           QStringLiteral("OptionsSB\t10205\tSimpleUser"),
                           QStringLiteral("PrintSB\t10206\tSimpleUser"),
                           QStringLiteral("CloseSB\t10207\tSimpleUser")});
    FormManager1->Loaded();
    setWindowTitle(PreviewDialog->Title);

    // The owner builds the pages for the current printer.
    if (PreviewDocument->OnChange) PreviewDocument->OnChange(this);
    // The range is set back to all pages on every opening, so PageSetup then offers 1 to the page
    // count in the printer dialog. PageSetup also needs the pages the owner built just before, for
    // its sizes and tabs.
    QPrinter &P = PreviewDialog->Printer();
    P.setPrintRange(QPrinter::AllPages);
    PageSetup();

    // What the form does once built.
    PaintBox1->setCursor(ZoomCursor());
    // The option only hides or shows the list. The bitmap below is still made, and it is resized
    // whenever the list's viewport changes size.
    const bool Thumbs = PreviewDialog->Options & poShowThumbnails;
    ListBox1->setVisible(Thumbs);
    // At least 1 pixel wide because the viewport may have no width yet. The bitmap is created
    // after the event filters are installed, and until then XDockPanel1Resize returns on its null
    // check.
    PreviewBitmap = std::make_unique<TBitmap>(std::max(1, ListBox1->viewport()->width()), 100);
    EditMode = false;
    // Moving objects is offered only with poEdit; otherwise a click on the page always zooms.
    MoveSB->setEnabled(PreviewDialog->Options & poEdit);
}

TPreviewForm::~TPreviewForm()
{
    // The controls are destroyed after this part of the form: what they send
    // meanwhile (a combo box's activation, a list's row change) must not reach it.
    for (QObject *Child : findChildren<QObject *>()) {
        // Drops every connection from this child whose receiver or context is the form, including
        // the lambdas made in ConnectControls.
        Child->disconnect(this);
        Child->removeEventFilter(this);
    }
}

void TPreviewForm::BuildControls()
{
    // The starting size; the placement read in showEvent can replace it.
    resize(688, 531);
    auto *Main = new QVBoxLayout(this);
    Main->setContentsMargins(0, 0, 0, 0);
    Main->setSpacing(0);

    Main->addWidget(BuildButtonBar());
    QWidget *PageBar = nullptr;
    // The bar comes back through the reference argument, so only a direct connection can fill it
    // in. With no receiver PageBar stays null and no bar is added.
    emit PreviewDialog->OnCreatePageBar(this, PageBar);
    if (PageBar) Main->addWidget(PageBar);
    // Top to bottom: buttons, the owner's bar, tabs, thumbnails beside the page, status bar.
    BuildPageArea(*Main);
    // Last, because it connects to every control built above.
    ConnectControls();
}

// The row of buttons and the zoom box.
QWidget *TPreviewForm::BuildButtonBar()
{
    auto *Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setMinimumHeight(32);
    auto *Bar = new QHBoxLayout(Panel1);
    Bar->setContentsMargins(2, 2, 2, 2);
    Bar->setSpacing(1);
    // These two captions and the close button's are the only ones not looked up here; they are the
    // three buttons named in the form manager's data.
    OptionsSB = Button(Panel1, "OptionsSB", QStringLiteral("&Optionen ..."));
    PrintSB = Button(Panel1, "PrintSB", QStringLiteral("&Drucken ..."));
    FirstSB =
        Button(Panel1, "FirstSB", GetResStringDef(10211, QStringLiteral("Erste Seite")), "first");
    PrevSB =
        Button(Panel1, "PrevSB", GetResStringDef(10212, QStringLiteral("Seite zurück")), "prev");
    NextSB = Button(Panel1, "NextSB", GetResStringDef(10213, QStringLiteral("Seite vor")), "next");
    LastSB =
        Button(Panel1, "LastSB", GetResStringDef(10214, QStringLiteral("Letzte Seite")), "last");
    MoveSB = Button(Panel1, "MoveSB", GetResStringDef(10219, QStringLiteral("Ansicht bearbeiten")),
                    "move");
    MoveSB->setCheckable(true);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // Typed values never become list items; Enter is handled by the event filter.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({"25%", "50%", "75%", "100%", "125%", "150%", "200%", "400%", "600%"});
    // Matches the form's starting zoom of 100 %.
    ComboBox1->setEditText(QStringLiteral("100%"));
    ComboBox1->setMinimumWidth(80);
    ComboBox1->setAccessibleName(QStringLiteral("Zoom"));
    ComboBox1->lineEdit()->setAccessibleName(ComboBox1->accessibleName());
    PlusSB = Button(Panel1, "PlusSB", GetResStringDef(10215, QStringLiteral("Seite vergrößern")),
                    "plus");
    MinusSB = Button(Panel1, "MinusSB", GetResStringDef(10216, QStringLiteral("Seite verkleinern")),
                     "minus");
    OrgPageSB = Button(Panel1, "OrgPageSB", GetResStringDef(10217, QStringLiteral("Originalgröße")),
                       "orgpage");
    FullPageSB = Button(Panel1, "FullPageSB",
                        GetResStringDef(10218, QStringLiteral("Ganze Seite anzeigen")), "fullpage");
    CloseSB = Button(Panel1, "CloseSB", QStringLiteral("&Schließen"));
    // Overrides the 95-pixel minimum a text button gets, so Close can shrink to its caption.
    CloseSB->setMinimumWidth(0);
    for (QWidget *W : std::initializer_list<QWidget *>{OptionsSB, PrintSB, FirstSB, PrevSB, NextSB,
                                                       LastSB, MoveSB, ComboBox1, PlusSB, MinusSB,
                                                       OrgPageSB, FullPageSB, CloseSB})
        Bar->addWidget(W);
    // Each index counts the spacings already inserted, so the order matters. After the first one
    // Combo box is at 8 and gets its gap; after that Plus is at 10, and Close ends up at 15. The
    // result is 8 pixels between Print and First, 8 between Move and the box, 4 between the box
    // and Plus, and 8 before Close.
    Bar->insertSpacing(2, 8);
    Bar->insertSpacing(8, 8);
    Bar->insertSpacing(10, 4);
    Bar->insertSpacing(15, 8);
    // The trailing stretch keeps all buttons packed to the left.
    Bar->addStretch(1);
    return Panel1;
}

// The page tabs, the thumbnails beside the page, and the status bar.
void TPreviewForm::BuildPageArea(QVBoxLayout &Main)
{
    auto *Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(32);
    auto *Tabs = new QVBoxLayout(Panel3);
    Tabs->setContentsMargins(0, 0, 0, 0);
    Tabs->setSpacing(0);
    auto *Bevel1 = new QFrame(Panel3);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    // Owner-drawn: the tabs' widths and pictures come from the OnMeasureTab and OnDrawTab handlers
    // in ConnectControls.
    TabSet1 = new TXTab(Panel3);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->SetTabsPos(tpTop);
    TabSet1->SetOwnerDraw(true);
    TabSet1->setAccessibleName(QStringLiteral("Pages"));
    Tabs->addWidget(Bevel1);
    Tabs->addSpacing(4);
    Tabs->addWidget(TabSet1, 1);
    Main.addWidget(Panel3);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    ListBox1 = new QListWidget(Splitter1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Thumbnails"));
    ListBox1->setMinimumWidth(60);
    ListBox1->setUniformItemSizes(true);
    // The delegate is parented to the list and is deleted with it; its function calls back into
    // the form.
    ListBox1->setItemDelegate(
        new TThumbnailDelegate(ListBox1, [this](QPainter &P, const QRect &R, int I, bool S) {
            DrawThumbnail(P, R, I, S);
        }));
    ScrollBox1 = new QScrollArea(Splitter1);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // The content widget keeps the size ScrollBox1Resize gives it instead of following the
    // viewport, which is what lets the page be larger than the view and scroll.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    auto *Content = new QWidget;
    Content->setObjectName(QStringLiteral("ScrollContent"));
    // The framed page box is placed by hand inside the content in ScrollBox1Resize; no layout
    // moves it.
    Panel2 = new QFrame(Content);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel2->setLineWidth(1);
    PaintBox1 = new TPaintTable(Panel2);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setAccessibleName(QStringLiteral("Page"));
    PaintBox1->SetColor(clWhite);
    // Just inside the box's 1-pixel frame; the box is sized to the page plus 2 pixels.
    PaintBox1->move(1, 1);
    // Move events arrive without a button pressed, so in edit mode the cursor can change over
    // objects.
    PaintBox1->setMouseTracking(true);
    ScrollBox1->setWidget(Content);
    Splitter1->addWidget(ListBox1);
    Splitter1->addWidget(ScrollBox1);
    // Extra width goes to the page, not to the thumbnails. The starting sizes, 145 and 543, add up
    // to the form's 688-pixel width.
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({145, 543});
    Main.addWidget(Splitter1, 1);

    auto *StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    const int Widths[3] = {120, 150, 50};
    for (int I = 0; I < 3; ++I) {
        StatusPanels[I] = new QLabel(StatusBar1);
        StatusPanels[I]->setObjectName(QStringLiteral("StatusPanel%1").arg(I + 1));
        StatusPanels[I]->setMinimumWidth(Widths[I]);
        // Only the third panel, the page title, takes the leftover width.
        StatusBar1->addWidget(StatusPanels[I], I == 2 ? 1 : 0);
    }
    Main.addWidget(StatusBar1);
}

void TPreviewForm::ConnectControls()
{
    connect(OptionsSB, &QToolButton::clicked, this, [this] { OptionsSBClick(); });
    connect(PrintSB, &QToolButton::clicked, this, [this] { PrintSBClick(); });
    connect(FirstSB, &QToolButton::clicked, this, [this] { FirstSBClick(); });
    connect(PrevSB, &QToolButton::clicked, this, [this] { PrevSBClick(); });
    connect(NextSB, &QToolButton::clicked, this, [this] { NextSBClick(); });
    connect(LastSB, &QToolButton::clicked, this, [this] { LastSBClick(); });
    connect(MoveSB, &QToolButton::clicked, this, [this] { MoveSBClick(); });
    connect(PlusSB, &QToolButton::clicked, this, [this] { PlusSBClick(); });
    connect(MinusSB, &QToolButton::clicked, this, [this] { MinusSBClick(); });
    connect(OrgPageSB, &QToolButton::clicked, this, [this] { OrgPageSBClick(); });
    connect(FullPageSB, &QToolButton::clicked, this, [this] { FullPageSBClick(); });
    connect(CloseSB, &QToolButton::clicked, this, [this] { CloseSBClick(); });
    // Activation is a pick from the list; typed text is taken only on Enter.
    connect(ComboBox1, &QComboBox::activated, this, [this](int I) { ComboBox1Click(I); });
    // The box takes the keys (its line edit only gets them from the box), so
    // Enter is caught there; no completion, so "4" is not taken as "400%".
    ComboBox1->setCompleter(nullptr);
    ComboBox1->installEventFilter(this);
    ComboBox1->lineEdit()->installEventFilter(this);
    // The tab set is where the page changes. Row -1, sent while the list is emptied, is ignored.
    // TabSet1ChangingTab sets the row back with the list's signals blocked, so the two do not call
    // each other in a loop.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int Row) {
        if (Row >= 0) TabSet1->SetTabIndex(Row);
    });
    // Both viewports are watched for Resize events, which eventFilter turns into the page layout
    // and the thumbnail bitmap size.
    ListBox1->viewport()->installEventFilter(this);
    ScrollBox1->viewport()->installEventFilter(this);

    connect(TabSet1, &TXTab::OnMeasureTab, this, [this](TObject *, int Index, int &Width) {
        // A 1-by-1 bitmap only provides a canvas to measure the tab font with.
        TBitmap Surface(1, 1);
        TCanvas C(&Surface);
        C.Font = TabSet1->Font();
        // 20 pixels before the text hold the 16-pixel icon drawn at 2, and 4 more pixels follow
        // the text.
        Width = C.TextWidth(TabSet1->Tabs().Strings(Index)) + 24;
    });
    connect(TabSet1, &TXTab::OnDrawTab, this, [this](TObject *, TRect R, int Index) {
        TCanvas *C = TabSet1->Canvas();
        // No canvas means nothing is being painted.
        if (!C) return;
        // Clear brush: the text is drawn without filling a background over the tab.
        C->Brush.Style = bsClear;
        C->TextOut(R.Left + 20, R.Top + 2, TabSet1->Tabs().Strings(Index));
        if (QPainter *P = C->Painter())
            P->drawPixmap(R.Left + 2, R.Top,
                          QIcon(QStringLiteral(":/printing/page.svg")).pixmap(16, 16));
    });
    connect(TabSet1, &TXTab::OnChangingTab, this,
            [this](TObject *, int NewIndex, bool &) { TabSet1ChangingTab(NewIndex); });
    connect(PaintBox1, &TPaintTable::OnPaint, this, &TPreviewForm::PaintBox1Paint);
    connect(PaintBox1, &TPaintTable::OnMouseDown, this,
            [this](TObject *, TMouseButton B, TShiftState, int X, int Y) {
                PaintBox1MouseDown(B, X, Y);
            });
    connect(PaintBox1, &TPaintTable::OnMouseMove, this,
            [this](TObject *, TShiftState, int X, int Y) { PaintBox1MouseMove(X, Y); });
    connect(PaintBox1, &TPaintTable::OnMouseUp, this,
            [this](TObject *, TMouseButton, TShiftState, int X, int Y) { PaintBox1MouseUp(X, Y); });
}

bool TPreviewForm::eventFilter(QObject *Watched, QEvent *Event)
{
    // Key presses reach both the box and its line edit, so either can be the one watched.
    if ((Watched == ComboBox1 || Watched == ComboBox1->lineEdit()) &&
        Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent *>(Event)->key();
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            ComboBox1Change();
            return true; // not to the dialog's default button, nor into the list
        }
    } else if (Event->type() == QEvent::Resize) {
        if (Watched == ScrollBox1->viewport())
            ScrollBox1Resize();
        else if (Watched == ListBox1->viewport())
            XDockPanel1Resize();
    }
    // Always passes the event on, except the Enter key handled above.
    return QDialog::eventFilter(Watched, Event);
}

void TPreviewForm::showEvent(QShowEvent *Event)
{
    // Only the show started by the program restores the saved placement; shows sent by the window
    // system, such as a restore, leave the window where it is.
    if (!Event->spontaneous()) TFormManager::ReadPlacementEx(QStringLiteral("PrintPreview"), this);
    QDialog::showEvent(Event);
}

void TPreviewForm::done(int Result)
{
    // Saved however the dialog closes, since Close, Print and the Escape key all end here.
    TFormManager::WritePlacementEx(QStringLiteral("PrintPreview"), this);
    QDialog::done(Result);
}
