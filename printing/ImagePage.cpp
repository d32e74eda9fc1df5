#include "printing/ImagePage.h"

#include "printing/Document.h"

#include <QFileInfo>

QString PrintNotice()
{
    return QStringLiteral("Copyright \u00A9 Kelmbridge");
}

void BuildImagePage(TDocument &Doc, const QString &Title, const QString &FileName,
                    const TBitmap &Image)
{
    const TPoint M = Doc.PageMillimeterToPixel({20, 20});
    Doc.SetPageFrame({M.X, M.Y, M.X, M.Y});
    const int V = Doc.PageMillimeterToPixelY(1.0L);
    const TDocumentInfo &I = Doc.PageInfo();
    const TRect C{M.X, M.Y, I.PhyPageWidth - M.X, I.PhyPageHeight - M.Y};

    Doc.BeginDoc(QString());
    TDocumentCanvas &Canvas = Doc.Canvas();
    Canvas.Font().SetName(QStringLiteral("Arial"));
    Canvas.Font().SetSize(8);
    Canvas.TextOut(C.Left, C.Top, Title + QStringLiteral(", ") + PrintNotice());
    const QString Name = FileName.isEmpty() ? QString() : QFileInfo(FileName).fileName();
    Canvas.TextOut(C.Right - Canvas.TextWidth(Name), C.Top, Name);
    const int Y = C.Top + Canvas.TextHeight(QStringLiteral("Wg"));
    Canvas.MoveTo(C.Left, Y);
    Canvas.LineTo(C.Right, Y);
    Canvas.Draw(C.Left, Y + 10 * V, Image);
    Doc.EndDoc();
}
