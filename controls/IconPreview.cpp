/*
 * Builds the preview in two steps. PagesChanged measures each page and caches its size and row
 * top, and paintEvent draws from that cache. Each row has three blocks (light, dark and
 * checkerboard), and each block shows the page at natural size and doubled. The bitmaps are
 * fetched again at each paint, but the layout comes from the last PagesChanged.
 */
#include "controls/IconPreview.h"

#include "controls/IconPictures.h"
#include "platform/Bitmap.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

const QColor LightBack(255, 255, 255);
const QColor DarkBack(32, 32, 32);

} // namespace

TIconPreview::TIconPreview(QWidget *Parent) : QWidget(Parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TIconPreview::PagesChanged()
{
    FSizes.clear();
    FRowTops.clear();
    const int Count = PageCount ? PageCount() : 0;
    int Top = Gap, Widest = 0;
    for (int I = 0; I < Count; ++I) {
        const TBitmap *B = PageBitmap ? PageBitmap(I) : nullptr;
        const QSize Size = B ? QSize(B->Width(), B->Height()) : QSize();
        FSizes.push_back(Size);
        FRowTops.push_back(Top);
        // A 32 x 32 page adds 64 + 16 + 8 = 88, so the next row starts at 96.
        Top += 2 * Size.height() + 2 * Gap + Gap;
        // Three blocks of 3W + 3 Gap each, plus a leading Gap: a 32-pixel-wide page needs 3 x 120
        // + 8 = 368.
        Widest = std::max(Widest, 3 * (3 * Size.width() + 3 * Gap) + Gap);
    }
    // With no pages, the view is still 200 x 100.
    FWidth = std::max(Widest, 200);
    FHeight = std::max(Top, 100);
    resize(FWidth, FHeight);
    // updateGeometry makes layouts and scroll areas pick up the new sizeHint.
    updateGeometry();
    update();
}

QSize TIconPreview::sizeHint() const
{
    return {FWidth, FHeight};
}

QRect TIconPreview::RowRect(int Index) const
{
    if (Index < 0 || Index >= int(FSizes.size())) return {};
    // The row starts Gap / 2 above its top and is 2H + 3 Gap tall, covering its blocks, which are
    // 2H + 2 Gap tall from the same top.
    return QRect(0, FRowTops[size_t(Index)] - Gap / 2, width(),
                 2 * FSizes[size_t(Index)].height() + 3 * Gap);
}

void TIconPreview::UpdatePage(int Index)
{
    const QRect R = RowRect(Index);
    if (!R.isEmpty()) update(R);
}

void TIconPreview::paintEvent(QPaintEvent *Event)
{
    QPainter P(this);
    // The Window colour is filled first because the opaque-paint attribute stops Qt from clearing
    // the widget.
    P.fillRect(Event->rect(), palette().color(QPalette::Window));
    for (int I = 0; I < int(FSizes.size()); ++I) {
        const QRect Row = RowRect(I);
        // Rows outside the damaged rectangle are skipped, so UpdatePage's partial repaint draws
        // only that row.
        if (!Row.intersects(Event->rect())) continue;
        const TBitmap *B = PageBitmap ? PageBitmap(I) : nullptr;
        if (B == nullptr || B->Empty()) continue;
        const QImage Image = IconImageOf(*B);
        const int W = Image.width(), H = Image.height();
        const int BlockWidth = 3 * W + 3 * Gap;
        for (int Back = 0; Back < 3; ++Back) {
            const QRect Block(Gap + Back * BlockWidth, FRowTops[size_t(I)] - Gap / 2,
                              BlockWidth - Gap, 2 * H + 2 * Gap);
            if (Back == 2)
                PaintCheckerboard(P, Block);
            else
                P.fillRect(Block, Back == 0 ? LightBack : DarkBack);
            const int Top = Block.top() + Gap;
            // The natural-size copy sits H / 2 lower, beside the middle of the doubled copy.
            P.drawImage(QPoint(Block.left() + Gap, Top + H / 2), Image);
            // drawImage scales the image to the 2W x 2H target to its right.
            P.drawImage(QRect(Block.left() + 2 * Gap + W, Top, 2 * W, 2 * H), Image);
        }
    }
}
