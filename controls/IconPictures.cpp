/*
 * Turns icon page bitmaps into Qt images, keeping 32-bit alpha, and paints the grey checkerboard
 * that shows through transparent pixels.
 */
#include "controls/IconPictures.h"

#include "platform/Bitmap.h"

#include <QPainter>
#include <cstring>

QImage IconImageOf(const TBitmap &Bitmap)
{
    if (Bitmap.PixelFormat() == pf32bit) {
        // B, G, R, A bytes are Qt's ARGB32 on this byte order.
        QImage Image(Bitmap.Width(), Bitmap.Height(), QImage::Format_ARGB32);
        for (int Y = 0; Y < Bitmap.Height(); ++Y)
            std::memcpy(Image.scanLine(Y), Bitmap.ScanLine(Y), size_t(Bitmap.Width()) * 4);
        return Image;
    }
    return Bitmap.ToImage();
}

void PaintCheckerboard(QPainter &Painter, const QRect &Area, int Square)
{
    Painter.save();
    Painter.setClipRect(Area, Qt::IntersectClip);
    Painter.fillRect(Area, QColor(255, 255, 255));
    // Square rows with an odd index start one square further right, so with Square 4 the grey runs
    // x 0 to 3 in the first row and 4 to 7 in the second; the clip trims squares at the edge.
    for (int Y = Area.top(); Y <= Area.bottom(); Y += Square)
        for (int X = Area.left() + (((Y - Area.top()) / Square) % 2) * Square; X <= Area.right();
             X += 2 * Square)
            Painter.fillRect(X, Y, Square, Square, QColor(204, 204, 204));
    Painter.restore();
}
