#include "printing/PreviewDialog_Internal.h"

#include <QIcon>
#include <QPixmap>

QString FormatText(const QString &Format, const QStringList &Args)
{
    QString Out;
    qsizetype Next = 0;
    for (qsizetype I = 0; I < Format.size(); ++I) {
        const QChar C = Format[I];
        if (C == u'%' && I + 1 < Format.size()) {
            const QChar K = Format[I + 1];
            if (K == u'%') {
                Out += u'%';
                ++I;
                continue;
            }
            if (K == u'd' || K == u's') {
                if (Next < Args.size()) Out += Args[Next++];
                ++I;
                continue;
            }
        }
        Out += C;
    }
    return Out;
}

QCursor ZoomCursor()
{
    const QPixmap Pix = QIcon(QStringLiteral(":/printing/plusminuszoom.svg")).pixmap(32, 32);
    return Pix.isNull() ? QCursor(Qt::CrossCursor) : QCursor(Pix, 12, 12);
}
