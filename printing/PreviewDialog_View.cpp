// The preview window's page: page setup, status, layout, painting, zoom,
// pages, thumbnails and dragging objects.
#include "controls/PaintTable.h"
#include "controls/XTab.h"
#include "framework/ResourceManager.h"
#include "platform/Bitmap.h"
#include "printing/PreviewDialog.h"
#include "printing/PreviewDialog_Internal.h"
#include "raster/VXMath.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <optional>

namespace {

// The zoom limits in percent, applied to typed values, the plus and minus steps, and list picks.
constexpr int MinZoom = 5;
constexpr int MaxZoom = 1500;

} // namespace

void TPreviewForm::PageSetup()
{
    const TDocumentInfo &I = PreviewDocument->PageInfo();
    const TScreenInfo &S = PreviewDocument->ScreenInfo();
    const TRect F = PreviewDocument->PageFrame();
    // Page pixels are turned into whole millimetres: a page 4961 pixels wide at 23.6 pixels per
    // millimetre gives 210.2, stored as 210.
    PageWidthMM = RoundHalfEven(static_cast<long double>(I.PhyPageWidth) / I.PxPerMmX);
    PageHeightMM = RoundHalfEven(static_cast<long double>(I.PhyPageHeight) / I.PxPerMmY);
    // Width over height, used to shape the thumbnails. A zero height gives 1.
    PageRatio = PageHeightMM > 0 ? static_cast<long double>(PageWidthMM) / PageHeightMM : 1;
    // Right and bottom are inclusive, hence the minus one.
    PageRect = {I.PhyOffsetX, I.PhyOffsetY, I.PhyOffsetX + I.PageWidth - 1,
                I.PhyOffsetY + I.PageHeight - 1};
    // The screen page is sized from the whole millimetres, not from the page pixels.
    PreviewPhyPageWidth = PageWidthMM * S.PxPerMmX;
    PreviewPhyPageHeight = PageHeightMM * S.PxPerMmY;
    PreviewPageProcent = 100;
    auto ToScreen = [&](const TRect &R) {
        auto X = [&](int C) {
            return RoundHalfEven(static_cast<long double>(C) / I.PxPerMmX * S.PxPerMmX);
        };
        auto Y = [&](int C) {
            return RoundHalfEven(static_cast<long double>(C) / I.PxPerMmY * S.PxPerMmY);
        };
        return TRect{X(R.Left), Y(R.Top), X(R.Right), Y(R.Bottom)};
    };
    PreviewPageRect = ToScreen(PageRect);
    PreviewPageFrame = ToScreen(F);
    // Page pixels per screen pixel at 100 %. For example, 4961 page pixels over 794 screen pixels
    // gives about 6.25, so a zoom of 100 % draws the recorded page at 100 / 6.25 = 16 % of its
    // pixel size.
    PreviewRatio = PreviewPhyPageWidth > 0
                       ? static_cast<long double>(I.PhyPageWidth) / PreviewPhyPageWidth
                       : 1;
    const int Count = PreviewDocument->PageCount();
    // The first page, or -1 when there are no pages.
    PreviewPageIndex = Count > 0 ? 0 : -1;

    // Keep a page range chosen in the printer dialog while it still fits the
    // document; otherwise offer all pages.
    QPrinter &P = PreviewDialog->Printer();
    // For example, a range of 2 to 5 stays for a 6-page document but becomes 1 to 4 for a 4-page
    // one.
    if (Count > 0 && (P.printRange() != QPrinter::PageRange || P.fromPage() < 1 ||
                      P.toPage() > Count || P.fromPage() > P.toPage()))
        P.setFromTo(1, Count);

    QStringList Labels;
    for (int K = 0; K < Count; ++K)
        Labels << FormatText(GetResStringDef(10210, QStringLiteral("Seite %d")),
                             {QString::number(K + 1)});
    TabSet1->SetTabs(Labels);
    TabSet1->SetTabIndex(PreviewPageIndex);
    {
        // Blocked so that clearing and refilling the list does not move the tab set through
        // currentRowChanged.
        const QSignalBlocker Block(ListBox1);
        ListBox1->clear();
        ListBox1->addItems(Labels);
        ListBox1->setCurrentRow(PreviewPageIndex);
    }
    UpdateStatus();
}

// The owner's choices for its pages changed: they are built again and shown
// at the zoom they had.
void TPreviewForm::RebuildPages()
{
    // Saved first, because PageSetup sets the zoom back to 100 %.
    const int Zoom = PreviewPageProcent;
    if (PreviewDocument->OnChange) PreviewDocument->OnChange(this);
    PageSetup();
    ApplyZoom(Zoom);
    ComboBox1->setEditText(QString::number(PreviewPageProcent) + u'%');
    PaintBox1->update();
    ListBox1->viewport()->update();
}

void TPreviewForm::UpdateStatus()
{
    const int Count = PreviewDocument->PageCount();
    // Printing and the printer dialog need at least one page.
    OptionsSB->setEnabled(Count > 0);
    PrintSB->setEnabled(Count > 0);
    FirstSB->setEnabled(PreviewPageIndex > 0);
    PrevSB->setEnabled(PreviewPageIndex > 0);
    NextSB->setEnabled(PreviewPageIndex < Count - 1);
    LastSB->setEnabled(PreviewPageIndex < Count - 1);
    PlusSB->setEnabled(PreviewPageProcent <= MaxZoom);
    MinusSB->setEnabled(PreviewPageProcent >= MinZoom);
    // With no pages the index is -1, so the panel reads page 0 of 0.
    StatusPanels[0]->setText(
        FormatText(GetResStringDef(10204, QStringLiteral("Seite %d von %d")),
                   {QString::number(PreviewPageIndex + 1), QString::number(Count)}));
    StatusPanels[1]->setText(
        FormatText(GetResStringDef(10203, QStringLiteral("Ansichtsgröße: %d %%")),
                   {QString::number(PreviewPageProcent)}));
    StatusPanels[2]->setText(PreviewDocument->GetPageTitle(PreviewPageIndex));
}

void TPreviewForm::ScrollBox1Resize()
{
    // No page is painted half laid out.
    std::optional<QSignalBlocker> Quiet(PaintBox1);
    QScrollBar *H = ScrollBox1->horizontalScrollBar(), *V = ScrollBox1->verticalScrollBar();
    const int OldH = H->value(), OldV = V->value();
    const long double Z = PreviewPageProcent / 100.0L;
    const int W = RoundHalfEven(Z * PreviewPhyPageWidth),
              Ht = RoundHalfEven(Z * PreviewPhyPageHeight);
    const QSize Client = ScrollBox1->viewport()->size();
    // The page is centred, at least 10 pixels from the edges. With a 500-pixel viewport and a
    // 794-pixel page, X is 10, the content is 814 wide and the scroll range is 314.
    const int X = std::max(10, (Client.width() - W) / 2),
              Y = std::max(10, (Client.height() - Ht) / 2);
    // The page box keeps the page's exact size; its frame lies around it.
    Panel2->setGeometry(X - 1, Y - 1, W + 2, Ht + 2);
    PaintBox1->resize(W, Ht);
    QWidget *Content = ScrollBox1->widget();
    Content->resize(std::max(Client.width(), W + 20), std::max(Client.height(), Ht + 20));
    H->setRange(0, std::max(0, Content->width() - Client.width()));
    V->setRange(0, std::max(0, Content->height() - Client.height()));
    // DownNumber holds the zoom from before the click. Clicking at X 200 with no scroll at 100 %
    // and going to 125 % puts that point at 250, so the scroll value becomes 250 + 0 − 200 = 50.
    if (ZoomClick && DownNumber > 0) {
        // The clicked point stays under the mouse.
        const long double Old = DownNumber / 100.0L;
        H->setValue(RoundHalfEven(DownPoint.X / Old * Z) + OldH - DownPoint.X);
        V->setValue(RoundHalfEven(DownPoint.Y / Old * Z) + OldV - DownPoint.Y);
    } else {
        H->setValue(OldH);
        V->setValue(OldV);
    }
    Quiet.reset();
    PaintBox1->update();
    ListBox1->viewport()->update();
}

void TPreviewForm::PaintBox1Paint()
{
    TCanvas *C = PaintBox1->Canvas();
    if (!C) return;
    // Scales coordinates measured at 100 % to the current zoom.
    auto S = [&](int V) {
        return RoundHalfEven(PreviewPageProcent * static_cast<long double>(V) / 100);
    };
    C->Brush.Color = clWhite;
    C->Brush.Style = bsSolid;
    C->FillRect({0, 0, PaintBox1->width(), PaintBox1->height()});
    C->Pen = TPen();
    if (PreviewDialog->Options & poShowPageRect) {
        const TRect &R = PreviewPageRect;
        C->Pen.Color = clGray;
        C->Brush.Style = bsClear;
        C->Rectangle(S(R.Left), S(R.Top), S(R.Right), S(R.Bottom));
    }
    if (PreviewDialog->Options & poShowFrames) {
        const int W = PreviewPhyPageWidth, H = PreviewPhyPageHeight;
        const int L = PreviewPageFrame.Left, T = PreviewPageFrame.Top, R = PreviewPageFrame.Right,
                  B = PreviewPageFrame.Bottom;
        // The frame's four values serve as margin widths from each edge. Each corner mark is an
        // L-shaped line of three points running from the margin to 1.5 times it, so a left margin
        // of 40 gives a mark from 40 to 60.
        auto H15 = [](int V) { return RoundHalfEven(1.5L * V); };
        const std::vector<std::vector<TPoint>> Marks = {
            {{L, H15(T)}, {L, T}, {H15(L), T}},
            {{W - H15(R), T}, {W - R, T}, {W - R, H15(T)}},
            {{W - H15(R), H - B}, {W - R, H - B}, {W - R, H - H15(B)}},
            {{L, H - H15(B)}, {L, H - B}, {H15(L), H - B}}};
        C->Pen.Color = clSilver;
        for (const auto &M : Marks) {
            std::vector<TPoint> P;
            for (const TPoint &Pt : M)
                P.push_back({S(Pt.X), S(Pt.Y)});
            C->Polyline(P);
        }
    }
    // The replay starts from the state a printer's canvas starts with.
    C->Brush = TBrush();
    C->Pen = TPen();
    if (PreviewPageIndex >= 0)
        PreviewDocument->DrawDoc(*C, PreviewPageIndex, PreviewPageProcent / PreviewRatio, {0, 0});
    C->Pen = TPen();
    // The focus rectangle is drawn over the whole box, whatever clip the replay left behind.
    C->RemoveClip();
    if (DragRect) C->DrawFocusRect(*DragRect);
}

// ---- zoom ------------------------------------------------------------------------

void TPreviewForm::ApplyZoom(int Value)
{
    // Does no range check; each caller keeps the value between MinZoom and MaxZoom.
    PreviewPageProcent = Value;
    ScrollBox1Resize();
    UpdateStatus();
}

void TPreviewForm::ComboBox1Change()
{
    QString Text = ComboBox1->currentText().trimmed();
    if (Text.endsWith(u'%')) Text.chop(1);
    // Only a clean integer counts: "2 50", "12x" or a number too large for an
    // integer are rejected like any value outside the range.
    static const QRegularExpression Clean(QStringLiteral("^[+-]?[0-9]+$"));
    bool Ok = false;
    const qlonglong V = Clean.match(Text).hasMatch() ? Text.toLongLong(&Ok) : 0;
    // An invalid or out-of-range value leaves the zoom as it was; for example, "2000%" shows the
    // old zoom again.
    if (Ok && V >= MinZoom && V <= MaxZoom) ApplyZoom(int(V));
    ComboBox1->setEditText(QString::number(PreviewPageProcent) + u'%');
}

void TPreviewForm::ComboBox1Click(int Index)
{
    // Every list item ends in '%', which is cut off before the number is read.
    QString Text = ComboBox1->itemText(Index);
    Text.chop(1);
    bool Ok = false;
    const int V = Text.toInt(&Ok);
    if (Ok) ApplyZoom(std::clamp(V, MinZoom, MaxZoom));
    ComboBox1->setEditText(QString::number(PreviewPageProcent) + u'%');
}

void TPreviewForm::PlusSBClick()
{
    // Goes through the typed-value path, so the same checks apply.
    ComboBox1->setEditText(QString::number(std::min(PreviewPageProcent + 25, MaxZoom)) + u'%');
    ComboBox1Change();
}

void TPreviewForm::MinusSBClick()
{
    // At 20 %, a step down gives max(-5, 5) = 5 %.
    ComboBox1->setEditText(QString::number(std::max(PreviewPageProcent - 25, MinZoom)) + u'%');
    ComboBox1Change();
}

void TPreviewForm::OrgPageSBClick()
{
    // The scroll position goes back to the corner first; ScrollBox1Resize keeps these values.
    ScrollBox1->horizontalScrollBar()->setValue(0);
    ScrollBox1->verticalScrollBar()->setValue(0);
    ComboBox1->setEditText(QStringLiteral("100%"));
    ComboBox1Change();
}

void TPreviewForm::FullPageSBClick()
{
    if (PreviewPhyPageWidth <= 0 || PreviewPhyPageHeight <= 0) return;
    const QSize Client = ScrollBox1->viewport()->size();
    // The 20 pixels are the 10-pixel margins on each side. With a 600 × 400 viewport and a 794 ×
    // 1123 page, the width gives 73 %. That would make the page 820 pixels high, more than 380, so
    // the height's 34 % is used instead. A result under 5 % is rejected by ComboBox1Change.
    int Z =
        RoundHalfEven(static_cast<long double>(Client.width() - 20) / PreviewPhyPageWidth * 100);
    if (RoundHalfEven(Z / 100.0L * PreviewPhyPageHeight) > Client.height() - 20)
        Z = RoundHalfEven(static_cast<long double>(Client.height() - 20) / PreviewPhyPageHeight *
                          100);
    ComboBox1->setEditText(QString::number(Z) + u'%');
    ComboBox1Change();
}

// ---- mouse on the page --------------------------------------------------------

void TPreviewForm::PaintBox1MouseDown(int Button, int X, int Y)
{
    DownPoint = {X, Y};
    if (!EditMode) {
        // Outside edit mode, the old zoom and the zoom-click flag are kept around the zoom step,
        // so ScrollBox1Resize keeps the clicked point under the mouse.
        DownNumber = PreviewPageProcent;
        ZoomClick = true;
        MouseActive = true;
        if (Button == mbLeft)
            PlusSBClick();
        else if (Button == mbRight)
            MinusSBClick();
        ZoomClick = false;
        return;
    }
    if (Button != mbLeft) return;
    TRect R;
    // Uses the same scale as the painting; returns the object's index, or a negative value, and
    // its rectangle in the page box.
    const int Obj =
        PreviewDocument->FindObj(PreviewPageIndex, PreviewPageProcent / PreviewRatio, {X, Y}, R);
    if (Obj < 0) return;
    DownNumber = Obj;
    MouseActive = true;
    EditRect = R;
    DragRect = R;
    PaintBox1->update();
}

void TPreviewForm::PaintBox1MouseMove(int X, int Y)
{
    if (!EditMode) return;
    if (MouseActive && DragRect) {
        // The rectangle follows the mouse by its offset from where the button went down.
        const int DX = X - DownPoint.X, DY = Y - DownPoint.Y;
        DragRect =
            TRect{EditRect.Left + DX, EditRect.Top + DY, EditRect.Right + DX, EditRect.Bottom + DY};
        PaintBox1->update();
        return;
    }
    TRect R;
    const bool Over = PreviewDocument->FindObj(PreviewPageIndex, PreviewPageProcent / PreviewRatio,
                                               {X, Y}, R) >= 0;
    // Hovering in edit mode shows whether an object can be grabbed.
    PaintBox1->setCursor(Over ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void TPreviewForm::PaintBox1MouseUp(int X, int Y)
{
    const bool Dragging = EditMode && MouseActive && DragRect;
    MouseActive = false;
    ZoomClick = false;
    if (!Dragging) return;
    DragRect.reset();
    const long double Z = PreviewPageProcent / 100.0L;
    // The screen offset is turned back into page pixels: 30 pixels at 200 % with a ratio of 6.25
    // gives 30 / 2 × 6.25 = 93.75, so 94.
    const int DX = RoundHalfEven((X - DownPoint.X) / Z * PreviewRatio);
    const int DY = RoundHalfEven((Y - DownPoint.Y) / Z * PreviewRatio);
    PreviewDocument->MoveObj(PreviewPageIndex, DownNumber, {DX, DY});
    PaintBox1->update(); // also takes the focus rectangle away
    // Thumbnails are repainted only when the object actually moved.
    if (DX != 0 || DY != 0) ListBox1->viewport()->update();
}

void TPreviewForm::MoveSBClick()
{
    EditMode = MoveSB->isChecked();
    if (EditMode)
        PaintBox1->setCursor(Qt::ArrowCursor);
    else
        PaintBox1->setCursor(ZoomCursor());
}

// ---- pages ----------------------------------------------------------------------

void TPreviewForm::FirstSBClick()
{
    TabSet1->SetTabIndex(0);
}

void TPreviewForm::PrevSBClick()
{
    TabSet1->SetTabIndex(TabSet1->TabIndex() - 1);
}

void TPreviewForm::NextSBClick()
{
    TabSet1->SetTabIndex(TabSet1->TabIndex() + 1);
}

void TPreviewForm::LastSBClick()
{
    TabSet1->SetTabIndex(TabSet1->TabCount() - 1);
}

void TPreviewForm::TabSet1ChangingTab(int NewIndex)
{
    // The page changes only here; the navigation buttons and list rows all reach it through the
    // tab set.
    PreviewPageIndex = NewIndex;
    {
        // Blocked so that setting the row does not call SetTabIndex again.
        const QSignalBlocker Block(ListBox1);
        ListBox1->setCurrentRow(NewIndex);
    }
    PaintBox1->update();
    UpdateStatus();
}

// ---- thumbnails -------------------------------------------------------------------

void TPreviewForm::DrawThumbnail(QPainter &Painter, const QRect &Item, int Index, bool Selected)
{
    TCanvas C(&Painter);
    const TColor ListColor = clWindow;
    C.Brush.Color = Selected ? clBtnShadow : ListColor;
    C.FillRect({Item.left(), Item.top(), Item.right() + 1, Item.bottom() + 1});
    if (!PreviewBitmap || PreviewPhyPageWidth <= 0 || PageRatio <= 0) return;
    const int ClientW = ListBox1->viewport()->width();
    // The thumbnail is 10 pixels less than the row height and shaped to the page. A 90-pixel
    // height on a 210/297 page gives 64 wide; in a 60-pixel list the width is limited to 50, and
    // the height becomes 71.
    int H = Item.height() - 10, W = RoundHalfEven(H * PageRatio);
    if (W > ClientW - 10) {
        W = ClientW - 10;
        H = RoundHalfEven(W / PageRatio);
    }
    if (W <= 0 || H <= 0) return;
    // Centred across the viewport width and within the row.
    const int X = Item.left() + (ClientW - W) / 2, Y = Item.top() + (Item.height() - H) / 2;

    // The shared bitmap's pen, font, clip and brush are reset, so one thumbnail's drawing state
    // does not carry into the next.
    TCanvas &B = *PreviewBitmap->Canvas();
    B.Pen = TPen();
    B.Font = TFont();
    B.RemoveClip();
    B.Brush = TBrush();
    B.Brush.Color = ListColor;
    B.FillRect({0, 0, PreviewBitmap->Width(), PreviewBitmap->Height()});
    B.Brush = TBrush();
    // W × 100 over the screen page width is the zoom at which the page is W pixels wide; dividing
    // by the ratio scales it as in the page painting.
    PreviewDocument->DrawDoc(B, Index, W * 100.0L / PreviewPhyPageWidth / PreviewRatio, {0, 0});

    C.Pen = TPen();
    C.Brush.Color = ListColor;
    C.Brush.Style = bsSolid;
    C.Rectangle(X - 1, Y - 1, X + W + 1, Y + H + 1);
    // Only the top-left W × H part of the bitmap is copied. The bitmap is always 100 high and as
    // wide as the viewport, so it holds that part.
    C.CopyRect({X, Y, X + W, Y + H}, B, {0, 0, W, H});
}

void TPreviewForm::XDockPanel1Resize()
{
    if (!PreviewBitmap) return;
    // The bitmap follows the viewport width, so any thumbnail that fits the list also fits the
    // bitmap.
    PreviewBitmap->SetSize(std::max(1, ListBox1->viewport()->width()), 100);
    ListBox1->viewport()->update();
}
