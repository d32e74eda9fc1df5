// Drawing an icon page's picture with its alpha, for the page strip and the
// icon preview.
#pragma once

#include <QImage>
#include <QRect>

class QPainter;
class TBitmap;

// A copy of Bitmap as a Qt image: pf32bit with its fourth byte as alpha,
// every other format opaque.
QImage IconImageOf(const TBitmap &Bitmap);

// A checkerboard of light and mid grey squares of Square pixels over Area.
void PaintCheckerboard(QPainter &Painter, const QRect &Area, int Square = 4);
