/*
 * Records a one-page document that prints a bitmap inside 20 mm margins on the target printer's
 * sheet. BuildImagePage can first write a header: the title and notice at the left, the file name
 * right-aligned, a rule under them and a 10 mm gap. DotsPerPixel then sets the printed size of one
 * image pixel in printer dots for the chosen scale. The image is drawn unscaled for one dot, or
 * stretched otherwise, and grid lines are added when cells are large enough. Every step goes
 * through the document's canvas between BeginDoc and EndDoc, so each change and drawing call
 * becomes a recorded item of the page.
 */
#include "printing/ImagePage.h"

#include "platform/Bitmap.h"
#include "printing/Document.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

// Dots per image pixel for the chosen scale; Room is the area the image may take.
int DotsPerPixel(const TDocument &Doc, const TImagePageOptions &O, const TBitmap &Image,
                 const TRect &Room)
{
    // The Dot case breaks out of the switch to the final return, so one dot per pixel is also the
    // result for any other value.
    switch (O.Scale) {
    case TPixelScale::Millimetres:
        // The size in millimetres times whole pixels per millimetre, rounded and at least 1. For
        // example, 1.5 mm at 24 px/mm gives 36 dots.
        return std::max(1, int(std::lround(double(O.PixelMm * Doc.PageInfo().PxPerMmX))));
    case TPixelScale::Fit:
        // Integer division keeps the cell a whole number of dots that fits both ways. For example,
        // a 4000 x 5000 room and a 100 x 80 image give min(40, 62) = 40. An image larger than the
        // room gives 0, which is raised to 1. The inner max stops a division by zero on an empty
        // image.
        return std::max(1, std::min(Room.Width() / std::max(1, Image.Width()),
                                    Room.Height() / std::max(1, Image.Height())));
    case TPixelScale::Dot:
        break;
    }
    return 1;
}

// Thin grey lines between the pixels (and round them) of the image at Box.
void DrawGrid(TDocumentCanvas &Canvas, const TRect &Box, int Cell, const TBitmap &Image)
{
    // The pen is set through the document's wrapper, so the change is recorded ahead of the lines.
    Canvas.Pen().SetColor(clGray);
    Canvas.Pen().SetWidth(1);
    // The loop runs to Width inclusive, so both outer edges are drawn. For example, 4 pixels with
    // a cell of 10 put lines at offsets 0, 10, 20, 30 and 40.
    for (int X = 0; X <= Image.Width(); ++X) {
        Canvas.MoveTo(Box.Left + X * Cell, Box.Top);
        Canvas.LineTo(Box.Left + X * Cell, Box.Bottom + 1);
    }
    for (int Y = 0; Y <= Image.Height(); ++Y) {
        Canvas.MoveTo(Box.Left, Box.Top + Y * Cell);
        Canvas.LineTo(Box.Right + 1, Box.Top + Y * Cell);
    }
}

} // namespace

QString PrintNotice()
{
    return QStringLiteral("Copyright \u00A9 Kelmbridge");
}

void BuildImagePage(TDocument &Doc, const QString &Title, const QString &FileName,
                    const TBitmap &Image, const TImagePageOptions &Options)
{
    // The margins are in page pixels from the sheet's top-left corner. C is therefore the sheet
    // less 20 mm on every side, not the printable area.
    const TPoint M = Doc.PageMillimeterToPixel({20, 20});
    Doc.SetPageFrame({M.X, M.Y, M.X, M.Y});
    // Pixels per vertical millimetre, used below for the 10 mm gap under the rule.
    const int V = Doc.PageMillimeterToPixelY(1.0L);
    const TDocumentInfo &I = Doc.PageInfo();
    const TRect C{M.X, M.Y, I.PhyPageWidth - M.X, I.PhyPageHeight - M.Y};

    Doc.BeginDoc(QString());
    TDocumentCanvas &Canvas = Doc.Canvas();
    int Top = C.Top;
    if (Options.Header) {
        Canvas.Font().SetName(QStringLiteral("Arial"));
        // Eight points become a negative character height at the font's pixels per inch, which
        // InitDoc takes from the printer.
        Canvas.Font().SetSize(8);
        Canvas.TextOut(C.Left, C.Top, Title + QStringLiteral(", ") + PrintNotice());
        const QString Name = FileName.isEmpty() ? QString() : QFileInfo(FileName).fileName();
        // The width is measured on the measuring canvas with the font just set. An empty name
        // measures 0 and prints nothing at C.Right.
        Canvas.TextOut(C.Right - Canvas.TextWidth(Name), C.Top, Name);
        // "Wg" spans both ascender and descender, so the rule sits one full text line below the
        // header's top.
        const int Y = C.Top + Canvas.TextHeight(QStringLiteral("Wg"));
        Canvas.MoveTo(C.Left, Y);
        Canvas.LineTo(C.Right, Y);
        Top = Y + 10 * V;
    }
    const TRect Room{C.Left, Top, C.Right, C.Bottom};
    // The fit is computed against the room left below the header, so switching the header off can
    // enlarge the cell.
    const int Cell = DotsPerPixel(Doc, Options, Image, Room);
    const TRect Box{C.Left, Top, C.Left + Image.Width() * Cell, Top + Image.Height() * Cell};
    // One dot per pixel needs no scaling, so the bitmap is drawn at its own size instead of
    // stretched.
    if (Cell == 1)
        Canvas.Draw(Box.Left, Box.Top, Image);
    else
        Canvas.StretchDraw(Box, Image);
    // Lines between pixels of a dot or two would hide the picture itself.
    if (Options.Grid && Cell >= 3) DrawGrid(Canvas, Box, Cell, Image);
    Doc.EndDoc();
}
