/*
 * Gives the page its zoom cursor from a picture, or a cross when the picture is missing.
 */
#include "printing/PreviewDialog_Internal.h"

#include <QIcon>
#include <QPixmap>

QCursor ZoomCursor()
{
    const QPixmap Pix = QIcon(QStringLiteral(":/printing/plusminuszoom.svg")).pixmap(32, 32);
    return Pix.isNull() ? QCursor(Qt::CrossCursor) : QCursor(Pix, 12, 12);
}
