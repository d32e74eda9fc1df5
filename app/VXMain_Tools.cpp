// The tools: their buttons, the option pickers beside them with their
// pictures, and the grid view's pixel events.
#include "app/VXMain.h"

#include "controls/SelCtrls.h"
#include "document/VXClasses.h"
#include "raster/VXGraphics.h"

#include <QFrame>
#include <QIcon>
#include <QPainter>

void TMainForm::ConnectTools()
{
    SelectionModeStyle->OnDraw = [this](TObject *S, TRect R, int C, int Rw) {
        SelectionModeStyleDraw(S, R, C, Rw);
    };
    BrushPenStyle->OnDraw = [this](TObject *S, TRect R, int C, int Rw) {
        BrushPenStyleDraw(S, R, C, Rw);
    };
    BrushModeStyle->OnDraw = [this](TObject *S, TRect R, int C, int Rw) {
        BrushModeStyleDraw(S, R, C, Rw);
    };
    PolygonStyle->OnDraw = [this](TObject *S, TRect R, int C, int Rw) {
        PolygonStyleDraw(S, R, C, Rw);
    };
    GradientStyle->OnDraw = [this](TObject *S, TRect R, int C, int Rw) {
        GradientStyleDraw(S, R, C, Rw);
    };
    PixelBox->OnDrawPixel = [this](TObject *S, TRect R, int C, int Rw) {
        PixelBoxDrawPixel(S, R, C, Rw);
    };
}

// ---- Option pickers ----

void TMainForm::UpdateToolStyles()
{
    if (CurrentImage == nullptr) return;
    const int Tool = CurrentImage->Tool();
    const bool Shown = Tool != 1 && Tool < 10;
    ToolStylesPanel->setVisible(Shown);
    for (QWidget *W :
         {static_cast<QWidget *>(SelectionModeStyle), static_cast<QWidget *>(PenWidthStyle),
          static_cast<QWidget *>(BrushPenStyle), static_cast<QWidget *>(BrushModeStyle),
          static_cast<QWidget *>(PolygonStyle), static_cast<QWidget *>(StyleSeparator1),
          static_cast<QWidget *>(StyleSeparator2)})
        W->hide();
    auto Bottom = [](const QWidget *W) { return W->y() + W->height(); };
    switch (Tool) {
    case 0:
        SelectionModeStyle->move(SelectionModeStyle->x(), 3);
        SelectionModeStyle->show();
        break;
    case 2:
    case 4:
    case 5:
        PenWidthStyle->move(PenWidthStyle->x(), 3);
        PenWidthStyle->show();
        break;
    case 3:
        BrushModeStyle->move(BrushModeStyle->x(), 3);
        BrushModeStyle->show();
        break;
    case 6:
    case 7:
    case 8:
    case 9:
        PenWidthStyle->move(PenWidthStyle->x(), 3);
        StyleSeparator1->move(StyleSeparator1->x(), Bottom(PenWidthStyle) + 7);
        BrushPenStyle->move(BrushPenStyle->x(), Bottom(PenWidthStyle) + 15);
        PenWidthStyle->show();
        StyleSeparator1->show();
        BrushPenStyle->show();
        if (Tool == 9) {
            StyleSeparator2->move(StyleSeparator2->x(), Bottom(BrushPenStyle) + 7);
            PolygonStyle->move(PolygonStyle->x(), Bottom(BrushPenStyle) + 15);
            StyleSeparator2->show();
            PolygonStyle->show();
        }
        break;
    default:
        break;
    }
}

void TMainForm::ToolsPanelResize()
{
    PreviewBackPanel->setGeometry(0, 448, ToolsPanel->width(),
                                  std::max(0, ToolsPanel->height() - 448));
    PreviewPanel->setGeometry(2, 2, std::max(0, PreviewBackPanel->width() - 4),
                              std::max(0, PreviewBackPanel->height() - 4));
    UpdateControls();
}

namespace {

// Picture Index of a picker, drawn with its top-left K pixels up and left of
// the cell's centre.
void DrawPicture(TObject *Sender, const TRect &Rect, const QString &Icon, int K)
{
    TCanvas *C = static_cast<TSelStyle *>(Sender)->Canvas();
    if (C == nullptr || C->Painter() == nullptr) return;
    const int X = Rect.Left + (Rect.Right - Rect.Left) / 2 - K;
    const int Y = Rect.Top + (Rect.Bottom - Rect.Top) / 2 - K;
    QIcon(QStringLiteral(":/icons/%1.svg").arg(Icon))
        .paint(C->Painter(), QRect(X, Y, 2 * K, 2 * K));
}

int CellIndex(TObject *Sender, int ACol, int ARow)
{
    return ACol + ARow * static_cast<TSelStyle *>(Sender)->ColCount();
}

} // namespace

void TMainForm::SelectionModeStyleDraw(TObject *Sender, TRect Rect, int ACol, int ARow)
{
    static const char *const Icons[] = {"selmode_opaque", "selmode_transparent"};
    const int I = CellIndex(Sender, ACol, ARow);
    if (I < 2) DrawPicture(Sender, Rect, Icons[I], 12);
}

void TMainForm::BrushPenStyleDraw(TObject *Sender, TRect Rect, int ACol, int ARow)
{
    static const char *const Icons[] = {"brushpen_both", "brushpen_outline", "brushpen_fill"};
    const int I = CellIndex(Sender, ACol, ARow);
    if (I < 3) DrawPicture(Sender, Rect, Icons[I], 12);
}

// The four brushes are small enough to draw cell by cell: a 3- or 5-pixel
// square or disc in a 7 x 7 picture.
void TMainForm::BrushModeStyleDraw(TObject *Sender, TRect Rect, int ACol, int ARow)
{
    TCanvas *C = static_cast<TSelStyle *>(Sender)->Canvas();
    const int I = CellIndex(Sender, ACol, ARow);
    if (C == nullptr || I > 3) return;
    const int X = Rect.Left + (Rect.Right - Rect.Left) / 2 - 4;
    const int Y = Rect.Top + (Rect.Bottom - Rect.Top) / 2 - 4;
    const int Size = (I % 2) * 2 + 3;
    const int Start = (7 - Size) / 2;
    C->Brush.Color = clBlack;
    for (int Row = 0; Row < Size; ++Row)
        for (int Col = 0; Col < Size; ++Col) {
            const bool Corner = (Row == 0 || Row == Size - 1) && (Col == 0 || Col == Size - 1);
            if (I > 1 && Corner) continue; // discs leave out the corners
            C->FillRect(
                TRect{X + Start + Col, Y + Start + Row, X + Start + Col + 1, Y + Start + Row + 1});
        }
}

void TMainForm::PolygonStyleDraw(TObject *Sender, TRect Rect, int ACol, int ARow)
{
    const int I = CellIndex(Sender, ACol, ARow);
    if (I < 4) DrawPicture(Sender, Rect, QStringLiteral("polygon_%1").arg(I + 3), 12);
}

void TMainForm::GradientStyleDraw(TObject *Sender, TRect Rect, int ACol, int ARow)
{
    const int I = CellIndex(Sender, ACol, ARow);
    if (I == 0)
        DrawPicture(Sender, Rect, QStringLiteral("gradient_none"), 18);
    else if (I < 9)
        DrawPicture(Sender, Rect, QStringLiteral("gradient_%1").arg(I - 1), 18);
}

// ---- Grid view ----

void TMainForm::PixelBoxDrawPixel(TObject *, TRect Rect, int Col, int Row)
{
    TImageData *D = CurrentImage;
    if (D == nullptr || PixelBox->Canvas() == nullptr) return;
    // A partial repaint skips cells whose pixel is the same in all three bitmaps.
    if (PixelBox->Updated() && PixelsEqual(*D->OrgBmp, *D->TmpBmp, *D->CpyBmp, Row, Col)) return;
    TCanvas &C = *PixelBox->Canvas();
    C.Brush.Color = GetPixelColor(*D->OutBmp, Col, Row);
    C.FillRect(Rect);
}
