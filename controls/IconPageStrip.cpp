/*
 * Implements the page strip as a scroll area holding a column of TIconPageItem widgets, one per
 * page. SetPages rebuilds that column, sizes every item and the strip for the widest label, then
 * marks Current. Each item paints itself and asks the strip's PageBitmap for its picture at every
 * paint. A click, Space or Enter on an item calls ItemClicked, which only emits OnSelectPage. The
 * mark moves only when SetCurrent is called.
 */
#include "controls/IconPageStrip.h"

#include "controls/IconPictures.h"
#include "platform/Bitmap.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

// One page: its picture over a checkerboard and its label, framed when selected.
class TIconPageItem : public TCustomControl
{
public:
    TIconPageItem(TIconPageStrip *Strip, int Index, const QString &Label, int Width)
        : TCustomControl(nullptr), FStrip(Strip), FIndex(Index), FLabel(Label)
    {
        // The 14 extra pixels are the 6 above the picture and 4 between picture and label that
        // Paint uses, leaving 4 below the text.
        setFixedSize(Width, TIconPageStrip::PictureSide + fontMetrics().height() + 14);
        setCursor(Qt::PointingHandCursor);
        // Tab reaches the pages; Space or Enter edits one, the arrows move.
        setFocusPolicy(Qt::TabFocus);
    }
    bool Selected = false;

protected:
    void Paint() override
    {
        // Paints straight through the canvas's QPainter and fills the whole item first, because
        // the base control never has its background cleared.
        QPainter &P = *Canvas()->Painter();
        const QPalette &Pal = palette();
        P.fillRect(rect(), Selected ? Pal.color(QPalette::Highlight) : Pal.color(QPalette::Window));
        const int Side = TIconPageStrip::PictureSide;
        const QRect Box((width() - Side) / 2, 6, Side, Side);
        // With no PageBitmap set, or a null or empty bitmap, only the background, focus frame and
        // label are drawn.
        const TBitmap *Bitmap = FStrip->PageBitmap ? FStrip->PageBitmap(FIndex) : nullptr;
        if (Bitmap != nullptr && !Bitmap->Empty()) {
            const QImage Image = IconImageOf(*Bitmap);
            QSize Size = Image.size();
            // Pictures are only reduced, never enlarged: 128 x 64 becomes 64 x 32, centred 16
            // pixels down in the box.
            if (Size.width() > Side || Size.height() > Side)
                Size.scale(Side, Side, Qt::KeepAspectRatio);
            const QRect Target(Box.left() + (Side - Size.width()) / 2,
                               Box.top() + (Side - Size.height()) / 2, std::max(1, Size.width()),
                               std::max(1, Size.height()));
            PaintCheckerboard(P, Target);
            // Smoothing is enabled only when the picture was reduced; at natural size the pixels
            // are drawn unfiltered.
            P.setRenderHint(QPainter::SmoothPixmapTransform, Size != Image.size());
            P.drawImage(Target, Image);
        }
        if (hasFocus()) {
            P.setPen(QPen(Pal.color(QPalette::WindowText), 1, Qt::DotLine));
            // The dotted focus frame is inset so that it stays inside the item's edges.
            P.drawRect(rect().adjusted(1, 1, -2, -2));
        }
        P.setPen(Selected ? Pal.color(QPalette::HighlightedText) : Pal.color(QPalette::WindowText));
        P.setFont(font());
        P.drawText(QRect(0, Box.bottom() + 4, width(), height() - Box.bottom() - 4),
                   Qt::AlignHCenter | Qt::AlignTop, FLabel);
    }
    void keyPressEvent(QKeyEvent *Event) override
    {
        switch (Event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            FStrip->ItemClicked(FIndex);
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Item returns null past either end, so Up on the first page or Down on the last only
            // swallows the key.
            if (QWidget *Next = FStrip->Item(FIndex + (Event->key() == Qt::Key_Up ? -1 : 1))) {
                Next->setFocus(Qt::TabFocusReason);
                FStrip->ensureWidgetVisible(Next, 0, 0);
            }
            return;
        default:
            TCustomControl::keyPressEvent(Event);
        }
    }
    void focusInEvent(QFocusEvent *Event) override
    {
        // The item repaints on focus changes so the dotted frame appears and disappears.
        TCustomControl::focusInEvent(Event);
        update();
    }
    void focusOutEvent(QFocusEvent *Event) override
    {
        TCustomControl::focusOutEvent(Event);
        update();
    }
    void mousePressEvent(QMouseEvent *Event) override
    {
        // The base runs first so OnMouseDown still fires; only the left button selects.
        TCustomControl::mousePressEvent(Event);
        if (Event->button() == Qt::LeftButton) FStrip->ItemClicked(FIndex);
    }

private:
    TIconPageStrip *FStrip;
    int FIndex;
    QString FLabel;
};

TIconPageStrip::TIconPageStrip(QWidget *Parent) : QScrollArea(Parent)
{
    // The strip never scrolls sideways; FitWidth sets its width instead.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A resizable widget lets the column follow the viewport's width.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    FColumn = new QWidget;
    FColumn->setObjectName(QStringLiteral("IconPageColumn"));
    auto *Layout = new QVBoxLayout(FColumn);
    Layout->setContentsMargins(2, 2, 2, 2);
    Layout->setSpacing(2);
    // The trailing stretch keeps the items packed at the top; SetPages inserts items before it by
    // index.
    Layout->addStretch(1);
    setWidget(FColumn);
    // This gives the strip its width before any pages exist, using the smallest item width.
    FitWidth(TIconPageStrip::PictureSide + 16);
}

void TIconPageStrip::FitWidth(int ItemWidth)
{
    // The 4 pixels are the column's 2-pixel margins on both sides; room for the vertical scroll
    // bar is always kept, shown or not.
    setFixedWidth(ItemWidth + 4 + verticalScrollBar()->sizeHint().width());
}

void TIconPageStrip::SetPages(const QStringList &Labels, const QStringList &AccessibleNames,
                              int Current)
{
    FLabels = Labels;
    auto *Layout = static_cast<QVBoxLayout *>(FColumn->layout());
    // Later, as a click on an item may have led here.
    for (TIconPageItem *Item : FItems) {
        // Removing and hiding take the item out of the layout and the view at once, while the
        // deletion itself waits for the event loop.
        Layout->removeWidget(Item);
        Item->hide();
        Item->deleteLater();
    }
    FItems.clear();
    // Every item as wide as the widest label needs, so that none is cut.
    int ItemWidth = PictureSide + 16;
    for (const QString &Label : Labels)
        ItemWidth = std::max(ItemWidth, fontMetrics().horizontalAdvance(Label) + 12);
    FitWidth(ItemWidth);
    for (int I = 0; I < Labels.size(); ++I) {
        auto *Item = new TIconPageItem(this, I, Labels[I], ItemWidth);
        Item->setObjectName(QStringLiteral("IconPage%1").arg(I + 1));
        // When there are fewer accessible names than labels, the label is used as the name.
        Item->setAccessibleName(I < AccessibleNames.size() ? AccessibleNames[I] : Labels[I]);
        Layout->insertWidget(I, Item, 0, Qt::AlignHCenter);
        FItems.push_back(Item);
    }
    FCurrent = -1;
    SetCurrent(Current);
}

void TIconPageStrip::SetCurrent(int Index)
{
    // An out-of-range index clears the mark from every item instead of being ignored.
    if (Index < 0 || Index >= Count()) Index = -1;
    for (int I = 0; I < Count(); ++I) {
        FItems[size_t(I)]->Selected = I == Index;
        FItems[size_t(I)]->update();
    }
    FCurrent = Index;
    if (Index >= 0) ensureWidgetVisible(FItems[size_t(Index)], 0, 0);
}

void TIconPageStrip::UpdatePage(int Index)
{
    if (Index >= 0 && Index < Count()) FItems[size_t(Index)]->update();
}

QWidget *TIconPageStrip::Item(int Index) const
{
    return Index >= 0 && Index < Count() ? FItems[size_t(Index)] : nullptr;
}

void TIconPageStrip::ItemClicked(int Index)
{
    // A click on the page already current emits nothing; the strip never moves the mark itself.
    if (Index != FCurrent) emit OnSelectPage(this, Index);
}
