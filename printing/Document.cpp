/*
 * Records drawing as lists of items on pages and replays them at any zoom. TDocument hooks the
 * change callbacks of its canvas's brush, pen, font and canvas, so that Record turns each change
 * into an item on the current page. BeginDoc and NewPage pick that page. BeginObj and EndObj
 * bracket objects, whose first and last canvas items are tracked so MoveObj can shift them.
 * DrawDoc walks a page's items in order: it applies brush, pen and font state to a real canvas and
 * scales each command's points by PageProcent before ExecuteCanvasCommand draws them.
 */
#include "printing/Document.h"

#include "platform/Bitmap.h"
#include "raster/VXMath.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Screen pixels per millimetre. Virtual screens often report no or a made-up
// physical size; then the logical resolution stands in for it.
TScreenInfo MeasureScreen()
{
    // 96 dpi stands when the application is not a QGuiApplication or has no primary screen.
    long double DpiX = 96, DpiY = 96;
    // A screen is asked for only under a QGuiApplication; a plain core application leaves S null.
    const QScreen *S = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                           ? QGuiApplication::primaryScreen()
                           : nullptr;
    if (S) {
        const QSizeF Mm = S->physicalSize();
        const QSize Px = S->geometry().size();
        // E.g. 1920 px over 508 mm gives 96 dpi, i.e. 3.78 px/mm, which rounds to 4.
        if (Mm.width() >= 1 && Mm.height() >= 1 && !Px.isEmpty()) {
            DpiX = Px.width() / Mm.width() * 25.4L;
            DpiY = Px.height() / Mm.height() * 25.4L;
        } else {
            DpiX = S->logicalDotsPerInchX();
            DpiY = S->logicalDotsPerInchY();
        }
    }
    // Kept at least 1 so that later divisions by these values stay defined; e.g. 20 dpi would
    // round to 0 and becomes 1.
    return {std::max(1, RoundHalfEven(DpiX / 25.4L)), std::max(1, RoundHalfEven(DpiY / 25.4L))};
}

// Text at P turned by Angle degrees counter-clockwise, placed by the taXxx
// flags of Align (measured along the turned text).
void DrawTurnedText(TCanvas &C, TPoint P, long double Angle, int Align, const QString &Text)
{
    // The font is restored afterwards, so the turn does not carry over into later commands.
    const TFont Saved = C.Font;
    // Orientation counts tenths of a degree; the angle below is taken from this rounded value, so
    // the offset matches the drawn text.
    C.Font.Orientation = RoundHalfEven(Angle * 10);
    const TSize Ext = C.TextExtent(Text);
    long double DX = 0, DY = 0;
    if ((Align & taCenter) == taCenter)
        DX = -Ext.cx / 2.0L;
    else if (Align & taRight)
        DX = -Ext.cx;
    // Baseline alignment lifts the anchor by the ascent so the point lies on the baseline; bottom
    // alignment lifts it by the full text height.
    if ((Align & taBaseline) == taBaseline)
        DY = -QFontMetrics(C.Font.ToQFont()).ascent();
    else if (Align & taBottom)
        DY = -Ext.cy;
    const long double A = C.Font.Orientation / 10.0L * std::numbers::pi_v<long double> / 180;
    const long double Cos = std::cos(A), Sin = std::sin(A);
    // Turns the (DX, DY) offset by the text angle into canvas axes, where y grows downwards. E.g.
    // at 90 degrees, right alignment with a width of 40 gives DX = -40, so X stays and Y moves
    // down by 40.
    const int X = P.X + RoundHalfEven(DX * Cos + DY * Sin);
    const int Y = P.Y + RoundHalfEven(-DX * Sin + DY * Cos);
    C.TextOut(X, Y, Text);
    C.Font = Saved;
}

// Orders the corners so that Left <= Right and Top <= Bottom, whichever two corners are given.
TRect Normalized(TPoint A, TPoint B)
{
    return {std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y)};
}

} // namespace

// Carries out one recorded command on C with points that are already scaled and shifted. A command
// with too few points, or without the bitmap or canvas it needs in ObjTag, draws nothing. Base is
// the clip the canvas had before replay began.
void ExecuteCanvasCommand(TCanvas &C, const TDocumentCanvasData &Data, const std::vector<TPoint> &P,
                          long double PageProcent, const std::optional<TRect> &Base)
{
    auto Need = [&](size_t N) { return P.size() >= N; };
    // ObjTag holds a bitmap for the draw commands and a source canvas for CopyRect; any other
    // content leaves Bmp null.
    const TBitmap *Bmp = std::holds_alternative<const TBitmap *>(Data.ObjTag)
                             ? std::get<const TBitmap *>(Data.ObjTag)
                             : nullptr;
    switch (Data.Proc_ID) {
    case pcRectangle:
        if (Need(2)) C.Rectangle(P[0].X, P[0].Y, P[1].X, P[1].Y);
        break;
    case pcRoundRect:
        if (Need(3)) C.RoundRect(P[0].X, P[0].Y, P[1].X, P[1].Y, P[2].X, P[2].Y);
        break;
    case pcEllipse:
        if (Need(2)) C.Ellipse(P[0].X, P[0].Y, P[1].X, P[1].Y);
        break;
    case pcPolyline:
        // Polyline and Polygon take the whole point list, however long.
        C.Polyline(P);
        break;
    case pcPolygon:
        C.Polygon(P);
        break;
    case pcMoveTo:
        if (Need(1)) C.MoveTo(P[0].X, P[0].Y);
        break;
    case pcLineTo:
        if (Need(1)) C.LineTo(P[0].X, P[0].Y);
        break;
    case pcFillRect:
        if (Need(2)) C.FillRect({P[0].X, P[0].Y, P[1].X, P[1].Y});
        break;
    case pcDraw:
        if (Need(1) && Bmp) {
            // The bitmap at its own size scaled by the zoom, not by the transform's offset.
            const int R = RoundHalfEven(P[0].X + Bmp->Width() * PageProcent / 100);
            // E.g. a 200 x 100 bitmap placed at (10, 10) at 150 % fills (10, 10)-(310, 160).
            const int B = RoundHalfEven(P[0].Y + Bmp->Height() * PageProcent / 100);
            C.StretchDraw({P[0].X, P[0].Y, R, B}, *Bmp);
        }
        break;
    case pcStretchDraw:
        if (Need(2) && Bmp) C.StretchDraw({P[0].X, P[0].Y, P[1].X, P[1].Y}, *Bmp);
        break;
    case pcCopyRect:
        // P[0] and P[1] span the target rectangle; P[2] and P[3] span the source rectangle in
        // Source.
        if (Need(4) && std::holds_alternative<TCanvas *>(Data.ObjTag))
            if (TCanvas *Source = std::get<TCanvas *>(Data.ObjTag))
                C.CopyRect({P[0].X, P[0].Y, P[1].X, P[1].Y}, *Source,
                           {P[2].X, P[2].Y, P[3].X, P[3].Y});
        break;
    case pcTextOut:
        if (Need(1)) C.TextOut(P[0].X, P[0].Y, Data.StrTag);
        break;
    case pcTextOutEx:
        // Turned text recorded this way is always anchored at its top left.
        if (Need(1)) DrawTurnedText(C, P[0], Data.ExtTag, taLeft | taTop, Data.StrTag);
        break;
    case pcTextRect:
        if (Need(3)) C.TextRect({P[0].X, P[0].Y, P[1].X, P[1].Y}, P[2].X, P[2].Y, Data.StrTag);
        break;
    case pcSetClipRect:
        if (!Need(2)) break;
        // Back to the canvas's own clip (a paint event's area, say), then
        // narrowed by a rectangle that is not empty on both axes.
        if (Base)
            C.SetClipRect(*Base);
        else
            C.RemoveClip();
        // A rectangle flat on either axis only restores the base clip.
        if (P[0].X != P[1].X && P[0].Y != P[1].Y) {
            TRect R = Normalized(P[0], P[1]);
            // Kept inside the base clip so that a recorded clip never widens the area the caller
            // allowed; when the two do not meet, R becomes the empty rectangle.
            if (Base) IntersectRect(R, R, *Base);
            C.SetClipRect(R);
        }
        break;
    case pcSetBkColor:
        // Our canvas paints a text's background with the brush, as text output
        // always did on the original device, so a background colour set on its
        // own has nothing left to colour.
        break;
    case pcTurnText:
        if (Need(1)) DrawTurnedText(C, P[0], Data.ExtTag, Data.IntTag, Data.StrTag);
        break;
    default:
        break;
    }
}

// ---- pages -------------------------------------------------------------------

int TDocumentPage::Add(TDocumentPageItemData AItem)
{
    // The returned index is what objects store as their first and last item.
    FItems.push_back(std::move(AItem));
    return int(FItems.size()) - 1;
}

int TDocumentPage::AddObject(const TDocumentObject &AObject)
{
    FObjects.push_back(AObject);
    return int(FObjects.size()) - 1;
}

PDocumentPageItemData TDocumentPage::GetItem(int Index)
{
    // Null when out of range; the pointer stays valid only until the next Add, because the vector
    // may reallocate.
    return Index >= 0 && Index < Count() ? &FItems[size_t(Index)] : nullptr;
}

TDocumentObject *TDocumentPage::GetObject(int Index)
{
    return Index >= 0 && Index < ObjectCount() ? &FObjects[size_t(Index)] : nullptr;
}

// ---- document ------------------------------------------------------------------

TDocument::TDocument() : FCanvas(std::make_unique<TDocumentCanvas>())
{
    // The document owns the canvas, so the captured this outlives every call of these handlers.
    FCanvas->Brush().OnChange = [this](TDocumentBrush *, const TDocumentBrushData &D) {
        Record(diBrush, D);
    };
    FCanvas->Pen().OnChange = [this](TDocumentPen *, const TDocumentPenData &D) {
        Record(diPen, D);
    };
    FCanvas->Font().OnChange = [this](TDocumentFont *, const TDocumentFontData &D) {
        Record(diFont, D);
    };
    FCanvas->OnChange = [this](TDocumentCanvas *, const TDocumentCanvasData &D) {
        Record(diCanvas, D);
    };
    // The screen is measured first, because the default page size below is derived from it.
    FScreenInfo = MeasureScreen();
    // An A4 sheet in screen pixels until a printer is known.
    FPageInfo.PhyPageWidth = FPageInfo.PageWidth = RoundHalfEven(210.0L * FScreenInfo.PxPerMmX);
    FPageInfo.PhyPageHeight = FPageInfo.PageHeight = RoundHalfEven(297.0L * FScreenInfo.PxPerMmY);
    FPageInfo.PxPerMmX = FScreenInfo.PxPerMmX;
    FPageInfo.PxPerMmY = FScreenInfo.PxPerMmY;
}

TDocument::~TDocument() = default;

void TDocument::InitDoc(const QPrinter &Printer)
{
    // Paper is the whole sheet and page its printable part; their difference gives the unprintable
    // margin.
    const QRect Paper = Printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect Page = Printer.pageRect(QPrinter::DevicePixel).toRect();
    TDocumentInfo I;
    I.PhyPageWidth = Paper.width();
    I.PhyPageHeight = Paper.height();
    I.PageWidth = Page.width();
    I.PageHeight = Page.height();
    I.PhyOffsetX = Page.left() - Paper.left();
    I.PhyOffsetY = Page.top() - Paper.top();
    // Resolution over size: pixels per inch by millimetres per inch.
    I.PxPerMmX = RoundHalfEven(Printer.logicalDpiX() / 25.4L);
    I.PxPerMmY = RoundHalfEven(Printer.logicalDpiY() / 25.4L);
    InitDoc(I);
}

void TDocument::InitDoc(const TDocumentInfo &Info)
{
    FPageInfo = Info;
    // A device finer than a pixel per millimetre would make every conversion divide by zero.
    FPageInfo.PxPerMmX = std::max(1, FPageInfo.PxPerMmX);
    FPageInfo.PxPerMmY = std::max(1, FPageInfo.PxPerMmY);
    // Font sizes follow the page's vertical resolution; e.g. 24 px/mm gives 610 pixels per inch.
    FCanvas->Font().SetPixelsPerInch(RoundHalfEven(FPageInfo.PxPerMmY * 25.4L));
}

void TDocument::BeginDoc(const QString &ATitle)
{
    // Discards every page recorded before and opens page 0, where recording goes until NewPage.
    FPages.clear();
    FPages.push_back(std::make_unique<TDocumentPage>(ATitle));
    FPageNumber = 0;
    // -1 means no object is open, so canvas items belong to no object.
    FObjectNumber = -1;
}

void TDocument::NewPage(const QString &ATitle)
{
    // Recording moves to the newly appended page, whichever page was current.
    FPages.push_back(std::make_unique<TDocumentPage>(ATitle));
    FPageNumber = int(FPages.size()) - 1;
    FObjectNumber = -1;
}

void TDocument::EndDoc()
{
    // From here Record drops every item until BeginDoc or NewPage.
    FPageNumber = -1;
    FObjectNumber = -1;
}

void TDocument::BeginObj(const TRect &ARect)
{
    // Outside a document this is ignored. Otherwise canvas items recorded until EndObj or the next
    // BeginObj extend the new object.
    if (FPageNumber < 0) return;
    FObjectNumber = FPages[size_t(FPageNumber)]->AddObject(TDocumentObject(ARect));
}

void TDocument::EndObj()
{
    FObjectNumber = -1;
}

TDocumentPage *TDocument::Page(int Index)
{
    return Index >= 0 && Index < PageCount() ? FPages[size_t(Index)].get() : nullptr;
}

void TDocument::Record(int DataID, TDocumentItemData Data)
{
    TDocumentPage *P = Page(FPageNumber);
    if (!P) return; // outside BeginDoc/EndDoc: dropped
    const int Index = P->Add({DataID, std::move(Data)});
    // Only canvas commands set an object's range, but brush, pen and font items recorded between
    // them lie inside it by index. E.g. canvas items 5 and 9 give the range 5..9, which covers a
    // pen change at 7.
    if (DataID != diCanvas) return;
    if (TDocumentObject *O = P->GetObject(FObjectNumber)) {
        if (O->StartItem() == -1) O->SetStartItem(Index);
        O->SetEndItem(Index);
    }
}

void TDocument::DrawDoc(TCanvas &Canvas, int PageIndex, long double PageProcent, TPoint PageOffset)
{
    TDocumentPage *P = Page(PageIndex);
    if (!P) return;
    // Taken once, before any recorded clip changes it, so each SetClipRect starts again from the
    // caller's clip.
    const std::optional<TRect> Base = Canvas.ClipRect();
    const long double Scale = PageProcent / 100;
    std::vector<TPoint> Points;
    // Items replay in recording order, so each command sees the state last set before it;
    // properties this page never sets stay as the canvas had them.
    for (int I = 0; I < P->Count(); ++I) {
        const TDocumentPageItemData &Item = *P->GetItem(I);
        if (const auto *B = std::get_if<TDocumentBrushData>(&Item.Data_PT)) {
            // Value tells which property the item changed: 0 the colour, 1 the style.
            if (B->Value == 0)
                Canvas.Brush.Color = B->Color;
            else if (B->Value == 1)
                Canvas.Brush.Style = B->Style;
        } else if (const auto *Pn = std::get_if<TDocumentPenData>(&Item.Data_PT)) {
            if (Pn->Value == 0)
                Canvas.Pen.Color = Pn->Color;
            else if (Pn->Value == 1)
                Canvas.Pen.Style = Pn->Style;
            else if (Pn->Value == 2)
                Canvas.Pen.Width = Pn->Width; // a line stays as thin as recorded at any zoom
        } else if (const auto *F = std::get_if<TDocumentFontData>(&Item.Data_PT)) {
            switch (F->Value) {
            case 1:
                Canvas.Font.Color = F->Color;
                break;
            case 2:
                // Font height scales with the zoom; e.g. 40 at 150 % becomes 60.
                Canvas.Font.Height = RoundHalfEven(Scale * F->Height);
                break;
            case 3:
                Canvas.Font.Pitch = F->Pitch;
                break;
            case 4:
                Canvas.Font.Style = F->Style;
                break;
            case 5:
                Canvas.Font.Name = F->Name;
                break;
            default: // 0: the character set selects nothing in Unicode text
                break;
            }
        } else if (const auto *C = std::get_if<TDocumentCanvasData>(&Item.Data_PT)) {
            // One buffer is reused for all commands. Each point is scaled, then shifted by
            // PageOffset; e.g. (100, 50) at 50 % with offset (20, 20) lands at (70, 45).
            Points.resize(C->Points.size());
            for (size_t K = 0; K < Points.size(); ++K)
                Points[K] = {RoundHalfEven(C->Points[K].X * Scale) + PageOffset.X,
                             RoundHalfEven(C->Points[K].Y * Scale) + PageOffset.Y};
            ExecuteCanvasCommand(Canvas, *C, Points, PageProcent, Base);
        }
    }
}

int TDocument::FindObj(int PageIndex, long double PageProcent, TPoint PagePoint, TRect &ObjRect)
{
    TDocumentPage *P = Page(PageIndex);
    if (!P) return -1;
    // Rectangles are scaled as in DrawDoc but not shifted, so PagePoint must be relative to the
    // page at that zoom.
    auto S = [PageProcent](int V) { return RoundHalfEven(PageProcent * V / 100); };
    // The first object containing the point wins, in order of creation. When none does, ObjRect
    // keeps the last rectangle tested.
    for (int I = 0; I < P->ObjectCount(); ++I) {
        const TRect R = P->GetObject(I)->Rect();
        ObjRect = {S(R.Left), S(R.Top), S(R.Right), S(R.Bottom)};
        if (PtInRect(ObjRect, PagePoint)) return I;
    }
    return -1;
}

void TDocument::MoveObj(int PageIndex, int ObjIndex, TPoint ObjOffset)
{
    TDocumentPage *P = Page(PageIndex);
    TDocumentObject *O = P ? P->GetObject(ObjIndex) : nullptr;
    if (!O) return;
    // The offset is in unscaled page pixels, the units in which items are recorded.
    const int DX = ObjOffset.X, DY = ObjOffset.Y;
    const TRect R = O->Rect();
    O->SetRect({R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY});
    // An object with no canvas items moves only its rectangle.
    if (O->StartItem() < 0) return;
    // Brush, pen and font items inside the range carry no points and are passed over.
    for (int I = O->StartItem(); I <= O->EndItem(); ++I)
        if (PDocumentPageItemData Item = P->GetItem(I))
            if (auto *C = std::get_if<TDocumentCanvasData>(&Item->Data_PT))
                for (TPoint &Pt : C->Points)
                    Pt = {Pt.X + DX, Pt.Y + DY};
}

// ---- millimetres -------------------------------------------------------------

long double TDocument::PagePixelToMillimeterX(int X) const
{
    // E.g. 240 px at 24 px/mm is 10 mm. The divisor is at least 1 after construction or InitDoc.
    return static_cast<long double>(X) / FPageInfo.PxPerMmX;
}

long double TDocument::PagePixelToMillimeterY(int Y) const
{
    return static_cast<long double>(Y) / FPageInfo.PxPerMmY;
}

int TDocument::PageMillimeterToPixelX(long double X) const
{
    return RoundHalfEven(FPageInfo.PxPerMmX * X);
}

int TDocument::PageMillimeterToPixelY(long double Y) const
{
    return RoundHalfEven(FPageInfo.PxPerMmY * Y);
}

TFloatPoint TDocument::PagePixelToMillimeter(TPoint Pixel) const
{
    return {PagePixelToMillimeterX(Pixel.X), PagePixelToMillimeterY(Pixel.Y)};
}

TPoint TDocument::PageMillimeterToPixel(TFloatPoint Millimeter) const
{
    return {PageMillimeterToPixelX(Millimeter.X), PageMillimeterToPixelY(Millimeter.Y)};
}

TFloatPoint TDocument::ScreenPixelToMillimeter(TPoint Pixel) const
{
    // Uses the screen resolution measured at construction, whatever InitDoc set for the page.
    return {static_cast<long double>(Pixel.X) / FScreenInfo.PxPerMmX,
            static_cast<long double>(Pixel.Y) / FScreenInfo.PxPerMmY};
}

TPoint TDocument::ScreenMillimeterToPixel(TFloatPoint Millimeter) const
{
    return {RoundHalfEven(FScreenInfo.PxPerMmX * Millimeter.X),
            RoundHalfEven(FScreenInfo.PxPerMmY * Millimeter.Y)};
}

QString TDocument::GetPageTitle(int Index) const
{
    // An index outside the pages gives an empty title.
    return Index >= 0 && Index < PageCount() ? FPages[size_t(Index)]->Title() : QString();
}
