// The tools: their buttons, the option pickers beside them with their
// pictures, the grid view's pixel events handed to the tool (VXTools), and
// what the tools ask of the window.
#include "app/VXMain.h"
#include "app/VXTools.h"

#include "controls/BCWField.h"
#include "controls/Checkerboard.h"
#include "controls/PaintTable.h"
#include "controls/RGBField.h"
#include "controls/SelCtrls.h"
#include "controls/XTrackBar.h"
#include "dialogs/VXText.h"
#include "document/VXClasses.h"
#include "platform/BitmapAlpha.h"
#include "platform/KeyState.h"
#include "raster/VXGraphics.h"

#include <QButtonGroup>
#include <QFrame>
#include <QIcon>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

void TMainForm::ConnectTools()
{
    for (QToolButton *B : ToolSB)
        connect(B, &QToolButton::clicked, this, [this, B] { ToolSB1Click(B); });
    connect(SelectionModeStyle, &TSelStyle::OnDraw, this, &TMainForm::SelectionModeStyleDraw);
    connect(BrushPenStyle, &TSelStyle::OnDraw, this, &TMainForm::BrushPenStyleDraw);
    connect(BrushModeStyle, &TSelStyle::OnDraw, this, &TMainForm::BrushModeStyleDraw);
    connect(PolygonStyle, &TSelStyle::OnDraw, this, &TMainForm::PolygonStyleDraw);
    connect(GradientStyle, &TSelStyle::OnDraw, this, &TMainForm::GradientStyleDraw);
    connect(PixelBox, &TPixelBox::OnDrawPixel, this, &TMainForm::PixelBoxDrawPixel);
    connect(PixelBox, &TPixelBox::OnDownPixel, this, &TMainForm::PixelBoxDownPixel);
    connect(PixelBox, &TPixelBox::OnMovePixel, this, &TMainForm::PixelBoxMovePixel);
    connect(PixelBox, &TPixelBox::OnUpPixel, this, &TMainForm::PixelBoxUpPixel);
}

// ---- Tool buttons ----

void TMainForm::ToolSB1Click(QToolButton *Sender)
{
    if (TImageData::Tool() != toolColorPicker) Tag = TImageData::Tool();
    // "ToolSB12" is tool 11.
    const int Tool = Sender->objectName().mid(6).toInt() - 1;
    if (Tool < 0 || Tool > 11) return;
    TImageData::SetTool(Tool);
    DropSelection(true);
    SelectTool(Tool);
    if (Tool == toolText) {
        TFont Font = PixelBox->Font();
        QString Text = TImageData::Text();
        if (EditText(this, Font, Text)) {
            PixelBox->SetFont(Font);
            TImageData::SetText(Text);
        }
    }
    UpdateControls();
    UpdateToolStyles();
}

// ---- Option pickers ----

void TMainForm::UpdateToolStyles()
{
    if (CurrentImage == nullptr) return;
    const int Tool = CurrentImage->Tool();
    ToolStylesPanel->setVisible(ToolPickers(Tool) != tpNone);
    for (QWidget *W :
         {static_cast<QWidget *>(SelectionModeStyle), static_cast<QWidget *>(PenWidthStyle),
          static_cast<QWidget *>(BrushPenStyle), static_cast<QWidget *>(BrushModeStyle),
          static_cast<QWidget *>(PolygonStyle), static_cast<QWidget *>(StyleSeparator1),
          static_cast<QWidget *>(StyleSeparator2)})
        W->hide();
    auto Bottom = [](const QWidget *W) { return W->y() + W->height(); };
    // Each picker keeps its column; only its top follows the layout.
    auto ShowAt = [](QWidget *W, int Top) {
        W->move(W->x(), Top);
        W->show();
    };
    // The pickers stack from the top in this order, a separator between
    // groups after the first.
    const unsigned Pickers = ToolPickers(Tool);
    int Top = 3;
    QWidget *Above = nullptr;
    auto Stack = [&](QWidget *W, QFrame *Separator) {
        if (Above != nullptr && Separator != nullptr) {
            ShowAt(Separator, Bottom(Above) + 7);
            Top = Bottom(Above) + 15;
        }
        ShowAt(W, Top);
        Above = W;
    };
    if (Pickers & tpSelectionMode) Stack(SelectionModeStyle, nullptr);
    if (Pickers & tpPenWidth) Stack(PenWidthStyle, nullptr);
    if (Pickers & tpBrushMode) Stack(BrushModeStyle, nullptr);
    if (Pickers & tpBrushPen) Stack(BrushPenStyle, StyleSeparator1);
    if (Pickers & tpPolygon) Stack(PolygonStyle, StyleSeparator2);
}

void TMainForm::ToolsPanelResize()
{
    PreviewBackPanel->setGeometry(0, 448, ToolsPanel->width(),
                                  std::max(0, ToolsPanel->height() - 448));
    PreviewPanel->setGeometry(2, 2, std::max(0, PreviewBackPanel->width() - 4),
                              std::max(0, PreviewBackPanel->height() - 4));
    UpdateControls();
}

int TMainForm::StyleIndex(const TSelStyle *Style)
{
    return Style->ColCount() * Style->Row() + Style->Col();
}

int TMainForm::PenWidthFromStyle(const TSelStyle *Style)
{
    return StyleIndex(Style) + 1;
}

void TMainForm::BrushPenFromStyle(const TSelStyle *Style, TBrushStyle &BrushStyle,
                                  TPenStyle &PenStyle)
{
    switch (StyleIndex(Style)) {
    case 1: // outline only
        BrushStyle = bsClear;
        PenStyle = psSolid;
        break;
    case 2: // fill only
        BrushStyle = bsSolid;
        PenStyle = psClear;
        break;
    default:
        BrushStyle = bsSolid;
        PenStyle = psSolid;
        break;
    }
}

int TMainForm::BrushWidthFromStyle(const TSelStyle *Style)
{
    return (StyleIndex(Style) % 2) * 2 + 3;
}

int TMainForm::CornersFromStyle(const TSelStyle *Style)
{
    return StyleIndex(Style) + 3;
}

int TMainForm::GradientFromStyle(const TSelStyle *Style)
{
    return StyleIndex(Style) - 1;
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

void TMainForm::DrawToolShape(int X1, int Y1, int X2, int Y2, bool RoundPen,
                              bool WholeImageGradient)
{
    TImageData &D = *CurrentImage;
    const int Tool = TImageData::Tool();
    TBrushStyle BrushStyle;
    TPenStyle PenStyle;
    BrushPenFromStyle(BrushPenStyle, BrushStyle, PenStyle);
    const TFont Font = Tool == toolText ? PixelBox->Font() : TFont();
    const QString Text = Tool == toolText ? TImageData::Text() : QString();
    const int PenWidth =
        Tool == toolBrush ? BrushWidthFromStyle(BrushModeStyle) : PenWidthFromStyle(PenWidthStyle);
    const int Gradient = GradientFromStyle(GradientStyle);
    const int Corners = CornersFromStyle(PolygonStyle);
    const bool Smooth = SmoothSpeed->isChecked();
    auto Draw = [&](TBitmap &Bmp, std::unique_ptr<TBitmap> &Bak, std::unique_ptr<TBitmap> &Ref,
                    TColor Fore, TColor ForeGradient, TColor Back, TColor BackGradient) {
        if (Smooth)
            DrawShapeSmooth(Bmp, Bak, Ref, X1, Y1, X2, Y2, Fore, ForeGradient, Back, BackGradient,
                            BrushStyle, PenStyle, Font, Text, Gradient, PenWidth, Tool, Corners,
                            RoundPen, WholeImageGradient);
        else
            DrawShape(Bmp, Ref, X1, Y1, X2, Y2, Fore, ForeGradient, Back, BackGradient, BrushStyle,
                      PenStyle, Font, Text, Gradient, PenWidth, Tool, Corners, RoundPen,
                      WholeImageGradient);
    };
    D.SetErase(EditorState.ForeTransparent);
    // A closed shape filled in the transparent back colour: its fill makes a
    // hole, its outline paints.
    const bool ClosedShape = Tool >= toolRectangle && Tool <= toolPolygon;
    D.SetHole(!D.Erasing() && EditorState.BackTransparent && ClosedShape && BrushStyle != bsClear);
    const TBrushStyle FillStyle = BrushStyle;
    if (D.Hole()) BrushStyle = bsClear;
    TColor Colors[4] = {ForeColorTable->Color(), ForeColorPanel->Color(), BackColorTable->Color(),
                        BackColorPanel->Color()};
    Draw(*D.TmpBmp, D.BakBmp, D.RefBmp, Colors[0], Colors[1], Colors[2], Colors[3]);
    if (!D.EditProbes()) return;
    // The same stroke over black and white tells what it covers; an erasing
    // stroke covers in black, whatever colours the swatches hold.
    if (D.Erasing()) std::fill(std::begin(Colors), std::end(Colors), clBlack);
    // The shape stays within its points' box, widened by the pen and the
    // smoothing; text may reach anywhere.
    const int Reach = PenWidth + 3;
    D.ResetProbes(Tool == toolText ? TRect{0, 0, D.OrgBmp->Width() - 1, D.OrgBmp->Height() - 1}
                                   : TRect{std::min(X1, X2) - Reach, std::min(Y1, Y2) - Reach,
                                           std::max(X1, X2) + Reach, std::max(Y1, Y2) + Reach});
    Draw(*D.ProbeBlack, D.ProbeBak, D.ProbeRef, Colors[0], Colors[1], Colors[2], Colors[3]);
    Draw(*D.ProbeWhite, D.ProbeBak, D.ProbeRef, Colors[0], Colors[1], Colors[2], Colors[3]);
    if (D.Hole()) {
        BrushStyle = FillStyle;
        PenStyle = psClear;
        Draw(*D.HoleProbe, D.ProbeBak, D.ProbeRef, clBlack, clBlack, clBlack, clBlack);
    }
}

void TMainForm::ApplyToolAlpha()
{
    TImageData &D = *CurrentImage;
    D.ComposeWork(AlphaTrack->Position());
    D.ShowWork();
}

TImageData &TMainForm::StrokeDocument()
{
    return *CurrentImage;
}

void TMainForm::FillToolArea(int Col, int Row)
{
    TImageData &D = *CurrentImage;
    D.SetErase(EditorState.ForeTransparent);
    if (!D.EditProbes()) {
        FloodFillArea(*D.OrgBmp, *D.TmpBmp, Col, Row, ForeColorTable->Color(),
                      ForeColorPanel->Color(), GradientFromStyle(GradientStyle));
        return;
    }
    // All fully transparent pixels are one colour here, unlike any opaque
    // one: the engine fills a stand-in whose region is one colour and the
    // rest another, and the fill goes onto the probes and the work.
    const std::vector<uint8_t> Region = SameColorRegion(*D.OrgBmp, Col, Row);
    if (Region.empty()) return;
    const TColor Fore = ColorToRGB(ForeColorTable->Color());
    const TColor Inside = Fore ^ 0x808080, Outside = Inside ^ 0xFFFFFF;
    TBitmap Before, After;
    Before.SetPixelFormat(pf32bit);
    Before.SetSize(D.OrgBmp->Width(), D.OrgBmp->Height());
    for (int Y = 0; Y < Before.Height(); ++Y)
        for (int X = 0; X < Before.Width(); ++X)
            Before.SetPixel(X, Y, Region[size_t(Y) * Before.Width() + X] ? Inside : Outside);
    After.Assign(Before);
    FloodFillArea(Before, After, Col, Row, Fore, ForeColorPanel->Color(),
                  GradientFromStyle(GradientStyle));
    D.ResetProbes(TRect{0, 0, Before.Width() - 1, Before.Height() - 1});
    for (int Y = 0; Y < Before.Height(); ++Y)
        for (int X = 0; X < Before.Width(); ++X) {
            if (!Region[size_t(Y) * Before.Width() + X]) continue;
            const TColor Paint = D.Erasing() ? clBlack : After.GetPixel(X, Y);
            for (TBitmap *B : {D.TmpBmp.get(), D.ProbeBlack.get(), D.ProbeWhite.get()})
                B->SetPixel(X, Y, Paint);
        }
}

TPoint TMainForm::ToolTextExtent()
{
    TCanvas &C = *CurrentImage->TmpBmp->Canvas();
    C.Font = PixelBox->Font();
    const QString Text = TImageData::Text();
    return {C.TextWidth(Text), C.TextHeight(Text)};
}

bool TMainForm::RoundBrush() const
{
    return StyleIndex(BrushModeStyle) > 1;
}

void TMainForm::RepaintImage()
{
    PixelBox->repaint();
    PreviewTable->repaint();
    PagePictureChanged();
}

void TMainForm::RepaintCells(int Left, int Top, int Right, int Bottom)
{
    PixelBox->Update(Left, Top, Right, Bottom, true);
    // The preview shows one screen pixel per image pixel.
    const QRect R =
        QRect(QPoint(Left, Top), QPoint(Right, Bottom)).intersected(PreviewTable->rect());
    if (!R.isEmpty()) PreviewTable->repaint(R);
    PagePictureChanged();
}

// The pixel's colour becomes the colour panel's colour and the fore or back
// colour; then the previous tool comes back unless F2 is held.
void TMainForm::PickColor(int Col, int Row, TPixelButton Button)
{
    if (PixelAlpha(*CurrentImage->OrgBmp, Col, Row) == 0) {
        SetTransparentColor(Button == pbLeft);
    } else {
        RGBField->SetRGBColor(GetPixelColor(*CurrentImage->OrgBmp, Col, Row));
        BCWField->SetBCWColor(RGBField->RGBColor());
        const bool Ctrl = GetAsyncKeyState(VK_CONTROL) & 0x8000;
        TPaintTable *Table = Button == pbLeft ? ForeColorTable : BackColorTable;
        TCustomControl *Panel = Button == pbLeft ? ForeColorPanel : BackColorPanel;
        if (Ctrl)
            Panel->SetColor(BCWField->BCWColor());
        else
            Table->SetColor(BCWField->BCWColor());
        ClearTransparentColor(Table);
        Table->update();
    }
    // Back to the tool used before the picker, unless F2 holds the picker.
    if (Tag < 0 || Tag > 11 || (GetAsyncKeyState(VK_F2) & 0x8000)) return;
    ToolSB[Tag]->setChecked(true);
    ToolSB1Click(ToolSB[Tag]);
}

// ---- The grid view's pixel events, handed to the current tool ----

void TMainForm::PixelBoxDownPixel(TObject *, int Col, int Row, TPixelButton Button)
{
    if (HotspotDown(Col, Row)) return;
    TImageData *D = CurrentImage;
    if (D == nullptr || PixelBox->CanSelect()) return;
    FStroke.Down = FStroke.Last = TPoint{Col, Row};
    if (Button != pbLeft && Button != pbRight) return;
    const TTool *Tool = ToolOf(TImageData::Tool());
    if (Tool == nullptr) return;
    StrokeImage = D;
    StrokeTool = TImageData::Tool();
    Tool->Press(*this, FStroke, Col, Row, Button);
}

void TMainForm::PixelBoxMovePixel(TObject *, int Col, int Row, TPixelButton Button)
{
    TImageData *D = CurrentImage;
    if (D == nullptr || PixelBox->CanSelect() || (Col == FStroke.Last.X && Row == FStroke.Last.Y))
        return;
    const TTool *Tool = ToolOf(StrokeTool);
    // A command that replaced the image during the stroke (undo, a new
    // document, a tab change by key) ended its edit: the rest of the drag
    // draws nothing.
    if (D != StrokeImage || Tool == nullptr || (Tool->Edits() && !D->EditLive()))
        StrokeImage = nullptr;
    if (StrokeImage != nullptr && (Button == pbLeft || Button == pbRight)) {
        CopyBitmap(*D->CpyBmp, *D->TmpBmp);
        Tool->Move(*this, FStroke, Col, Row);
    }
    FStroke.Last = TPoint{Col, Row};
}

void TMainForm::PixelBoxUpPixel(TObject *, int, int, TPixelButton Button)
{
    TImageData *D = CurrentImage;
    if (D == nullptr || PixelBox->CanSelect() || (Button != pbLeft && Button != pbRight)) return;
    // A stroke that a command ended keeps that command's image.
    const TTool *Tool = ToolOf(StrokeTool);
    const bool Live = D == StrokeImage && Tool != nullptr && (!Tool->Edits() || D->EditLive());
    StrokeImage = nullptr;
    StrokeTool = -1;
    if (!Live) return;
    // The tool of the press releases: a colour pick that went back to a
    // drawing tool commits nothing.
    Tool->Release(*this, FStroke);
    RepaintImage();
    UpdateControls();
}

void TMainForm::PixelBoxDrawPixel(TObject *, TRect Rect, int Col, int Row)
{
    TImageData *D = CurrentImage;
    if (D == nullptr || PixelBox->Canvas() == nullptr) return;
    // A partial repaint skips cells whose pixel is the same in all three bitmaps.
    // Alpha counts too: erasing changes nothing else.
    if (PixelBox->Updated() && PixelsEqual(*D->OrgBmp, *D->TmpBmp, *D->CpyBmp, Row, Col) &&
        PixelAlpha(*D->OrgBmp, Col, Row) == PixelAlpha(*D->TmpBmp, Col, Row) &&
        PixelAlpha(*D->OrgBmp, Col, Row) == PixelAlpha(*D->CpyBmp, Col, Row))
        return;
    DrawCheckeredCell(*PixelBox->Canvas(), Rect, Col, Row, GetPixelColor(*D->OutBmp, Col, Row),
                      PixelAlpha(*D->OutBmp, Col, Row));
}
