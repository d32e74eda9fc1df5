/*
 * Turns each drawing call into rectangles or rows of pixel spans and hands them to a target that
 * MakeTarget builds fresh for that call, bounded by the device area, the canvas clip and any
 * painter clip. Lines and outlines go through LineDDA and StrokePath, which stamp pen pixels and
 * apply dash runs. Filled shapes come from span functions; RectBands and DrawRing split each shape
 * into a pen band and an inside so that no pixel is painted twice. Text is drawn as real text on
 * printers and PDF pages; elsewhere it goes through a thresholded mask. Bitmap copies go through
 * StretchCopy.
 */
#include "platform/Canvas.h"

#include "platform/Bitmap.h"
#include "platform/Canvas_Target.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Pen pixels of a wide pen: a Width x Width square around each path pixel,
// reaching Width div 2 up and left of it.
void AddStamp(std::vector<TPoint> &Px, int X, int Y, int Width)
{
    // A width of 0 or 1 gives the single path pixel.
    if (Width <= 1) {
        Px.push_back({X, Y});
        return;
    }
    // Width 3 gives Lo 1 and covers X-1..X+1, centred; width 4 gives Lo 2 and covers X-2..X+1, one
    // pixel more up and left.
    int Lo = Width / 2;
    for (int DY = 0; DY < Width; ++DY)
        for (int DX = 0; DX < Width; ++DX)
            Px.push_back({X - Lo + DX, Y - Lo + DY});
}

// On/off run lengths of the dashed pen styles, in pixels.
std::vector<int> DashPattern(TPenStyle S)
{
    // Even entries are on runs and odd entries off runs. Any other style, including psSolid, gets
    // no pattern and draws solid.
    switch (S) {
    case psDash:
        return {18, 6};
    case psDot:
        return {3, 3};
    case psDashDot:
        return {9, 6, 3, 6};
    case psDashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

} // namespace

// ---- fonts -------------------------------------------------------------

int TFont::Size() const
{
    // Both kinds of height are read as pixels. For example, -11 gives 11 * 72 / 96 = 8.25, which
    // rounds to 8 points.
    int H = Height < 0 ? -Height : Height;
    return int(std::lround(H * 72.0 / 96.0));
}

void TFont::SetSize(int Points)
{
    // For example, 8 points gives 10.67, which rounds to -11. The negative sign stores a character
    // height, and Size() turns it back into 8.
    Height = -int(std::lround(Points * 96.0 / 72.0));
}

QFont TFont::ToQFont() const
{
    QFont F(Name);
    // No anti-aliasing and a preference for bitmap faces keep glyph edges hard, matching the rest
    // of the canvas.
    F.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferBitmap));
    F.setHintingPreference(QFont::PreferFullHinting);
    F.setBold(Style & fsBold);
    F.setItalic(Style & fsItalic);
    F.setUnderline(Style & fsUnderline);
    F.setStrikeOut(Style & fsStrikeOut);
    // A fixed pitch asks for a monospaced face when the named one is not.
    if (Pitch == fpFixed) {
        F.setFixedPitch(true);
        F.setStyleHint(QFont::TypeWriter);
    }
    if (Height < 0) {
        // Pixel sizes are clamped to 1..2000 so that extreme heights still give a usable font.
        F.setPixelSize(std::clamp(-Height, 1, 2000));
    } else if (Height > 0) {
        // A positive height is the whole cell: scale the em size to fit it.
        F.setPixelSize(std::clamp(Height, 1, 2000));
        // There is only one correction pass. With Height 20 and a measured cell of 24, the size
        // becomes 20 * 20 / 24 = 16.67, which rounds to 17; the new cell may still differ slightly
        // from 20.
        int Cell = QFontMetrics(F).height();
        if (Cell > 0 && Cell != Height)
            F.setPixelSize(std::clamp(int(std::lround(Height * double(Height) / Cell)), 1, 2000));
    } else {
        // A zero height falls back to 13 pixels.
        F.setPixelSize(13);
    }
    return F;
}

// ---- canvas ------------------------------------------------------------

TCanvas::TCanvas(TBitmap *Bitmap) : FBitmap(Bitmap)
{
}

TCanvas::TCanvas(QPainter *Painter) : FPainter(Painter)
{
    if (FPainter) {
        // Only the family is taken from the painter; size, style and colour keep TFont's defaults.
        Font.Name = FPainter->font().family();
    }
}

TCanvas::~TCanvas() = default;

TRect TCanvas::DeviceRect() const
{
    // A bitmap is always addressed from its own origin.
    if (FBitmap) return {0, 0, FBitmap->Width(), FBitmap->Height()};
    if (FPainter && FPainter->device()) {
        // The painter may be translated (a widget painting a child area); work
        // in its coordinates. Its device keeps its size while it paints.
        const QTransform &World = FPainter->worldTransform();
        // The cached mutable fields are refreshed only on the first call or when the world
        // transform changes.
        if (!FDeviceKnown || World != FDeviceTransform) {
            QPaintDevice *D = FPainter->device();
            // The inverse transform maps the device's pixel box into the coordinates the caller
            // draws in. For a rotated painter, mapRect gives the bounding box.
            const QRect R = World.inverted().mapRect(QRect(0, 0, D->width(), D->height()));
            // QRect's right and bottom are inclusive; adding 1 gives the exclusive edges TRect
            // uses.
            FDeviceArea = {R.left(), R.top(), R.right() + 1, R.bottom() + 1};
            FDeviceTransform = World;
            FDeviceKnown = true;
        }
        return FDeviceArea;
    }
    // With neither a bitmap nor a painter that has a device, a default rectangle is returned.
    return {};
}

std::unique_ptr<TCanvas::TTarget> TCanvas::MakeTarget()
{
    // A target is built per primitive, so its Bounds always reflect the clip as it is at the time
    // of the call.
    TRect Area = DeviceRect();
    if (FClip) IntersectRect(Area, Area, *FClip);
    if (FBitmap) return MakeBitmapTarget(*FBitmap, Area);
    if (FPainter) {
        // The painter's own clip is narrowed to its bounding rectangle, rounded outward by
        // toAlignedRect. Pixels outside a non-rectangular clip are still cut by the painter
        // itself.
        if (FPainter->hasClipping()) {
            QRect C = FPainter->clipBoundingRect().toAlignedRect();
            IntersectRect(Area, Area, {C.left(), C.top(), C.right() + 1, C.bottom() + 1});
        }
        return MakePainterTarget(*FPainter, Area);
    }
    return nullptr;
}

static TPaint BrushPaint(const TBrush &B)
{
    TPaint P;
    P.Color = ColorToRGB(B.Color);
    // bsClear becomes a solid fill here. Callers that honour a clear brush return before they get
    // here, while FrameRect paints whatever the brush style is.
    P.Hatch = B.Style == bsClear ? bsSolid : B.Style;
    // The pattern pointer is borrowed from the brush's shared_ptr and must outlive only the
    // current call.
    P.Pattern = B.Bitmap.get();
    return P;
}

static TPaint PenPaint(const TPen &Pen)
{
    TPaint P;
    P.Color = ColorToRGB(Pen.Color);
    // The pen style is not carried into the paint; StrokePath applies dashes by choosing which
    // pixels to emit.
    P.Mode = Pen.Mode;
    P.Pattern = Pen.Pattern.get();
    return P;
}

void TCanvas::MoveTo(int X, int Y)
{
    PenPos = {X, Y};
}

void TCanvas::LineTo(int X, int Y)
{
    // The end point is left out by LineDDA for thin pens. A wide pen still covers it, because
    // StrokePath stamps the last point of an open path.
    Polyline({PenPos, {X, Y}});
    PenPos = {X, Y};
}

void TCanvas::StrokePath(TTarget &T, const std::vector<TPoint> &Points, bool Closed)
{
    if (Pen.Style == psClear || Points.empty()) return;
    std::vector<TPoint> Px;
    // Only one-pixel pens get dashes; a wider dashed pen draws solid.
    std::vector<int> Dash = Pen.Width <= 1 ? DashPattern(Pen.Style) : std::vector<int>{};
    const int Reach = std::max(1, Pen.Width);
    size_t DashIndex = 0;
    // DashLeft counts the pixels left in the current run.
    int DashLeft = Dash.empty() ? 0 : Dash[0];
    // The dash state lives outside the segment loop, so the pattern carries on across vertices
    // instead of restarting on each segment. With psDot, pixels 0-2 are on, 3-5 off, 6-8 on, and
    // so on. Counting happens before the bounds test, so the dash phase does not depend on
    // clipping.
    auto Put = [&](int X, int Y) {
        bool On = true;
        if (!Dash.empty()) {
            On = DashIndex % 2 == 0;
            if (--DashLeft == 0) {
                DashIndex = (DashIndex + 1) % Dash.size();
                DashLeft = Dash[DashIndex];
            }
        }
        // Stamps that cannot reach the target are skipped: shapes far outside stay cheap.
        if (On && X + Reach >= T.Bounds.Left && X - Reach < T.Bounds.Right &&
            Y + Reach >= T.Bounds.Top && Y - Reach < T.Bounds.Bottom)
            AddStamp(Px, X, Y, Pen.Width);
    };
    size_t N = Points.size();
    // A closed path adds the segment from the last point back to the first; the modulo below wraps
    // to index 0.
    size_t Segments = Closed ? N : N - 1;
    for (size_t I = 0; I < Segments; ++I) {
        TPoint A = Points[I], B = Points[(I + 1) % N];
        LineDDA(A.X, A.Y, B.X, B.Y, Put);
    }
    // A closed outline ends where it started; an open one leaves its end point out,
    // except that a wide pen covers it (its stamp closes the joint).
    if (Closed && N == 1) Put(Points[0].X, Points[0].Y);
    // For example, a polyline ending at (10, 5) with a pen of width 3 gets one extra 3 x 3 stamp
    // around (10, 5).
    if (!Closed && Pen.Width > 1) AddStamp(Px, Points.back().X, Points.back().Y, Pen.Width);
    // Every collected pixel goes to the target in a single Spans call, with the pen's colour, mode
    // and pattern.
    T.Spans(PixelsToSpans(std::move(Px)), PenPaint(Pen));
}

void TCanvas::Polyline(const std::vector<TPoint> &Points)
{
    // Fewer than two points have no segment, so nothing is drawn.
    if (Points.size() < 2) return;
    auto T = MakeTarget();
    StrokePath(*T, Points, false);
}

void TCanvas::Polygon(const std::vector<TPoint> &Points)
{
    if (Points.empty()) return;
    auto T = MakeTarget();
    // PolygonSpans gets the target's top and bottom so that only reachable rows are computed. The
    // fill is painted first and the outline over it.
    if (Brush.Style != bsClear)
        T->Spans(PolygonSpans(Points, T->Bounds.Top, T->Bounds.Bottom), BrushPaint(Brush));
    StrokePath(*T, Points, true);
}

void TCanvas::FillRect(const TRect &R)
{
    if (Brush.Style == bsClear) return;
    auto T = MakeTarget();
    // Fill clips the rectangle to the target bounds, so no further checks are needed here.
    T->Fill(R.Left, R.Top, R.Right, R.Bottom, BrushPaint(Brush));
}

void TCanvas::FrameRect(const TRect &R)
{
    if (R.Right <= R.Left || R.Bottom <= R.Top) return;
    auto T = MakeTarget();
    TPaint P = BrushPaint(Brush);
    // The frame is always solid in the brush colour, but a brush pattern still applies through
    // BrushPaint.
    P.Hatch = bsSolid;
    // First the top row, then the bottom row unless the height is 1, then the side columns between
    // them. This order paints each pixel once. In a 1 x 1 rectangle only the top row is drawn,
    // since the column fills are empty and Fill ignores them.
    T->Fill(R.Left, R.Top, R.Right, R.Top + 1, P);
    if (R.Bottom - R.Top > 1) T->Fill(R.Left, R.Bottom - 1, R.Right, R.Bottom, P);
    T->Fill(R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1, P);
    if (R.Right - R.Left > 1) T->Fill(R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1, P);
}

// The outline band of a rectangle whose one-pixel path runs along the border
// pixels of [L, R) x [T, B), widened to Width centred on that path; the inside
// goes to Inside. Each pixel lands in exactly one list.
static void RectBands(int L, int T, int R, int B, int Width, std::vector<TSpan> &Band,
                      std::vector<TSpan> &Inside)
{
    // With the box [0, 10) and Width 3, Lo is 1. The outer box is [-1, 11) and the inner box [2,
    // 8): three pixels centred on columns 0 and 9. With Width 1 the band is exactly the border
    // pixels.
    int Lo = Width / 2;
    int OL = L - Lo, OT = T - Lo, OR = R - 1 - Lo + Width,
        OB = B - 1 - Lo + Width; // outer, exclusive
    int IL = L - Lo + Width, IT = T - Lo + Width, IR = R - 1 - Lo,
        IB = B - 1 - Lo; // inner, exclusive
    for (int Y = OT; Y < OB; ++Y) {
        // Rows in the top or bottom band, and every row once the inner box has no width, are a
        // single full span.
        if (Y < IT || Y >= IB || IL >= IR) {
            Band.push_back({Y, OL, OR});
            continue;
        }
        Band.push_back({Y, OL, IL});
        Band.push_back({Y, IR, OR});
        Inside.push_back({Y, IL, IR});
    }
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    // The corners may come in any order; they are normalised to left, right, top and bottom.
    int L = std::min(X1, X2), R = std::max(X1, X2), T = std::min(Y1, Y2), B = std::max(Y1, Y2);
    if (R <= L || B <= T) return;
    auto Tg = MakeTarget();
    if (Pen.Style == psClear) {
        // With no pen, the fill covers [L, R-1) x [T, B-1), one pixel narrower and shorter than
        // the box.
        if (Brush.Style != bsClear) Tg->Fill(L, T, R - 1, B - 1, BrushPaint(Brush));
        return;
    }
    // Dashes apply only to thin pens. psInsideFrame is drawn like psSolid here.
    if (Pen.Width <= 1 && Pen.Style != psSolid && Pen.Style != psInsideFrame) {
        // A dashed outline follows the border path like a closed polygon.
        if (Brush.Style != bsClear) Tg->Fill(L + 1, T + 1, R - 1, B - 1, BrushPaint(Brush));
        // The path runs through the four corner pixels, with the end points included, as a closed
        // outline.
        StrokePath(*Tg, {{L, T}, {R - 1, T}, {R - 1, B - 1}, {L, B - 1}}, true);
        return;
    }
    std::vector<TSpan> Band, Inside;
    // A width of 0 is treated as 1.
    RectBands(L, T, R, B, std::max(1, Pen.Width), Band, Inside);
    if (Brush.Style != bsClear) Tg->Spans(Inside, BrushPaint(Brush));
    Tg->Spans(Band, PenPaint(Pen));
}

// Outline and inside of a shape given by its span function over a box: the
// outline is the shape widened by the pen minus the shape narrowed by it.
template <typename F>
static void DrawRing(TCanvas::TTarget &Tg, int L, int T, int R, int B, const TPen &Pen,
                     const TBrush &Brush, F Spans)
{
    if (Pen.Style == psClear) {
        // With no pen, the shape is filled over the box shrunk by one pixel at the right and
        // bottom, as Rectangle does.
        if (Brush.Style != bsClear) Tg.Spans(Spans(L, T, R - 1, B - 1, 0), BrushPaint(Brush));
        return;
    }
    // The boxes are widened and narrowed the same way as in RectBands. The last argument passes
    // the pen width, so a span function can shrink its own features, such as the corner size in
    // RoundRect.
    int W = std::max(1, Pen.Width), Lo = W / 2;
    std::vector<TSpan> Outer = Spans(L - Lo, T - Lo, R - 1 - Lo + W, B - 1 - Lo + W, 0);
    std::vector<TSpan> Inner = Spans(L - Lo + W, T - Lo + W, R - 1 - Lo, B - 1 - Lo, W);
    // Keep the inside within the outer shape so no pixel is painted twice.
    std::vector<TSpan> In;
    size_t J = 0;
    // Both lists are walked in Y order. Each inner span is cut to the first outer span on its row,
    // and rows missing from Outer are dropped.
    for (const TSpan &I : Inner) {
        while (J < Outer.size() && Outer[J].Y < I.Y)
            ++J;
        if (J < Outer.size() && Outer[J].Y == I.Y) {
            int X0 = std::max(I.X0, Outer[J].X0), X1 = std::min(I.X1, Outer[J].X1);
            if (X0 < X1) In.push_back({I.Y, X0, X1});
        }
    }
    if (Brush.Style != bsClear) Tg.Spans(In, BrushPaint(Brush));
    // The pen gets the outer shape minus the clipped inside, so pen and brush never overlap.
    Tg.Spans(SubtractSpans(Outer, In), PenPaint(Pen));
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    int L = std::min(X1, X2), R = std::max(X1, X2), T = std::min(Y1, Y2), B = std::max(Y1, Y2);
    if (R <= L || B <= T) return;
    auto Tg = MakeTarget();
    DrawRing(*Tg, L, T, R, B, Pen, Brush,
             [](int l, int t, int r, int b, int) { return EllipseSpans(l, t, r, b); });
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int W, int H)
{
    int L = std::min(X1, X2), R = std::max(X1, X2), T = std::min(Y1, Y2), B = std::max(Y1, Y2);
    if (R <= L || B <= T) return;
    auto Tg = MakeTarget();
    // Negative corner sizes are taken as positive.
    W = std::abs(W);
    H = std::abs(H);
    DrawRing(*Tg, L, T, R, B, Pen, Brush, [W, H](int l, int t, int r, int b, int Shrink) {
        // For example, corners of 20 with a pen of width 3 give an inner corner of 20 - 6 = 14.
        return RoundRectSpans(l, t, r, b, W - 2 * Shrink, H - 2 * Shrink);
    });
}

void TCanvas::DrawFocusRect(const TRect &R)
{
    if (R.Right <= R.Left || R.Bottom <= R.Top) return;
    std::vector<TPoint> Px;
    for (int X = R.Left; X < R.Right; ++X) {
        Px.push_back({X, R.Top});
        Px.push_back({X, R.Bottom - 1});
    }
    for (int Y = R.Top; Y < R.Bottom; ++Y) {
        Px.push_back({R.Left, Y});
        Px.push_back({R.Right - 1, Y});
    }
    // Every second pixel, de-duplicated, so drawing the frame twice restores it.
    std::sort(Px.begin(), Px.end(),
              [](const TPoint &A, const TPoint &B) { return A.Y != B.Y ? A.Y < B.Y : A.X < B.X; });
    // The corners are collected twice, once from each side. Without this de-duplication they would
    // be XORed twice and cancel out.
    Px.erase(std::unique(Px.begin(), Px.end()), Px.end());
    // The parity of X + Y fixes the dots to device coordinates, so a frame drawn again at the same
    // place hits the same pixels.
    std::erase_if(Px, [](const TPoint &P) { return ((P.X + P.Y) & 1) != 0; });
    auto Tg = MakeTarget();
    TPaint P;
    P.Color = clWhite;
    P.Mode = pmXor;
    Tg->Spans(PixelsToSpans(std::move(Px)), P);
}

void TCanvas::Draw(int X, int Y, const TBitmap &Source)
{
    if (Source.Empty()) return;
    auto Tg = MakeTarget();
    // Bounds(X, Y, w, h) gives a destination the same size as the source, so StretchCopy copies
    // pixel for pixel.
    StretchCopy(*Tg, Bounds(X, Y, Source.Width(), Source.Height()), Source,
                {0, 0, Source.Width(), Source.Height()});
}

void TCanvas::StretchDraw(const TRect &Dest, const TBitmap &Source)
{
    if (Source.Empty()) return;
    auto Tg = MakeTarget();
    StretchCopy(*Tg, Dest, Source, {0, 0, Source.Width(), Source.Height()});
}

void TCanvas::CopyRect(const TRect &Dest, TCanvas &Source, const TRect &SourceRect)
{
    // Only a bitmap-backed source can be read; copying from a painter canvas does nothing.
    if (!Source.FBitmap) return;
    // Copy from a snapshot so a canvas can copy onto itself.
    TBitmap Snapshot;
    // The whole source bitmap is copied, whatever the size of SourceRect.
    Snapshot.Assign(*Source.FBitmap);
    auto Tg = MakeTarget();
    StretchCopy(*Tg, Dest, Snapshot, SourceRect);
}

// ---- text --------------------------------------------------------------

int TCanvas::TextWidth(const QString &Text)
{
    return TextExtent(Text).cx;
}

int TCanvas::TextHeight(const QString &Text)
{
    return TextExtent(Text).cy;
}

TSize TCanvas::TextExtent(const QString &Text)
{
    // A QFont is built from the current Font on each call. The height is the font's full line
    // height, not the height of the glyphs' ink.
    QFontMetrics M(Font.ToQFont());
    return {M.horizontalAdvance(Text), M.height()};
}

void TCanvas::DrawText(int X, int Y, const QString &Text, const TRect *Clip, unsigned Flags,
                       bool UseFlags)
{
    auto Tg = MakeTarget();
    // The clip also narrows the target. When nothing is left, not even the background is painted.
    if (Clip) IntersectRect(Tg->Bounds, Tg->Bounds, *Clip);
    if (IsRectEmpty(Tg->Bounds)) return;
    QFont QF = Font.ToQFont();
    QFontMetrics M(QF);
    TSize Ext{M.horizontalAdvance(Text), M.height()};
    // Alignment happens only with both flags and a clip. tfCenter wins over tfRight, and tfVCenter
    // over tfBottom. For example, a clip starting at 10 that is 100 wide, with text 40 wide, gives
    // X = 10 + 30 = 40.
    if (UseFlags && Clip) {
        if (Flags & tfCenter)
            X = Clip->Left + (Clip->Width() - Ext.cx) / 2;
        else if (Flags & tfRight)
            X = Clip->Right - Ext.cx;
        else
            X = Clip->Left;
        if (Flags & tfVCenter)
            Y = Clip->Top + (Clip->Height() - Ext.cy) / 2;
        else if (Flags & tfBottom)
            Y = Clip->Bottom - Ext.cy;
        else
            Y = Clip->Top;
    }
    // An opaque brush paints the text background first.
    if (Brush.Style != bsClear && !UseFlags && Font.Orientation == 0) {
        if (Clip)
            Tg->Fill(Clip->Left, Clip->Top, Clip->Right, Clip->Bottom, BrushPaint(Brush));
        else
            Tg->Fill(X, Y, X + Ext.cx, Y + Ext.cy, BrushPaint(Brush));
    }
    // Empty text still gets its background painted above.
    if (Text.isEmpty()) return;
    // On a printer or in a PDF file text stays text: sharp at any resolution,
    // and a PDF reader can find and copy it.
    if (FPainter && FPainter->device() &&
        (FPainter->device()->devType() == QInternal::Printer ||
         (FPainter->paintEngine() && FPainter->paintEngine()->type() == QPaintEngine::Pdf))) {
        // save and restore leave the caller's painter as it was.
        FPainter->save();
        FPainter->setClipRect(
            QRect(Tg->Bounds.Left, Tg->Bounds.Top, Tg->Bounds.Width(), Tg->Bounds.Height()),
            Qt::IntersectClip);
        FPainter->setFont(QF);
        const TColor C = ColorToRGB(Font.Color);
        FPainter->setPen(QColor(GetRValue(C), GetGValue(C), GetBValue(C)));
        // Drawing at the ascent makes Y the top of the text cell, not its baseline. The angle is
        // negated because the painter's y axis points down.
        FPainter->translate(X, Y);
        if (Font.Orientation != 0) FPainter->rotate(-Font.Orientation / 10.0);
        FPainter->drawText(0, M.ascent(), Text);
        FPainter->restore();
        return;
    }
    // Render the glyphs into a mask over the reachable area near the text (a
    // printer page holds tens of millions of pixels), then paint the covered
    // pixels in the font colour: no smoothing, same pixels everywhere.
    const int64_t Pad = int64_t(Ext.cy) + 2, Reach = Font.Orientation == 0 ? 0 : Ext.cx;
    auto Clamp = [](int64_t V) { return int(std::clamp<int64_t>(V, INT_MIN, INT_MAX)); };
    const TRect Near{Clamp(X - Reach - Pad), Clamp(Y - Reach - Pad),
                     Clamp(X + int64_t(Ext.cx) + Pad), Clamp(Y + Reach + Ext.cy + Pad)};
    TRect A;
    if (!IntersectRect(A, Tg->Bounds, Near)) return;
    // The mask covers only the visible part of the area near the text.
    QImage Mask(A.Width(), A.Height(), QImage::Format_ARGB32);
    Mask.fill(Qt::transparent);
    {
        QPainter P(&Mask);
        P.setRenderHint(QPainter::TextAntialiasing, false);
        P.setRenderHint(QPainter::Antialiasing, false);
        P.setFont(QF);
        TColor C = ColorToRGB(Font.Color);
        P.setPen(QColor(GetRValue(C), GetGValue(C), GetBValue(C)));
        // The translation puts the text origin at (X, Y) in device coordinates, relative to the
        // mask's corner.
        P.translate(X - A.Left, Y - A.Top);
        if (Font.Orientation != 0) P.rotate(-Font.Orientation / 10.0);
        P.drawText(0, M.ascent(), Text);
    }
    // Glyph rasterisers may still leave partial coverage: threshold it.
    for (int YY = 0; YY < Mask.height(); ++YY) {
        auto *L = reinterpret_cast<QRgb *>(Mask.scanLine(YY));
        for (int XX = 0; XX < Mask.width(); ++XX)
            L[XX] = qAlpha(L[XX]) >= 128 ? (L[XX] | 0xFF000000u) : 0u;
    }
    // The mask is drawn with Masked set, so only covered pixels change. The pen mode plays no part
    // in text.
    Tg->Image(A.Left, A.Top, Mask, true);
}

void TCanvas::TextOut(int X, int Y, const QString &Text)
{
    DrawText(X, Y, Text, nullptr, 0, false);
    // PenPos moves by the text's advance and keeps its Y.
    PenPos = {X + TextWidth(Text), Y};
}

void TCanvas::TextRect(const TRect &R, int X, int Y, const QString &Text)
{
    // R only clips here; the text is placed at X, Y without alignment.
    DrawText(X, Y, Text, &R, 0, false);
}

void TCanvas::TextRectFlags(const TRect &R, const QString &Text, unsigned Flags)
{
    // The position comes from the flags, so the 0, 0 passed here is ignored.
    DrawText(0, 0, Text, &R, Flags, true);
}

// ---- pixels and fills --------------------------------------------------

TColor TCanvas::GetPixel(int X, int Y)
{
    if (FBitmap) {
        if (X < 0 || Y < 0 || X >= FBitmap->Width() || Y >= FBitmap->Height()) return clNone;
        return FBitmap->GetPixel(X, Y);
    }
    // On a QImage device the point goes through the world transform first. Widgets, printers and
    // other devices give clNone.
    if (FPainter && FPainter->device() && FPainter->device()->devType() == QInternal::Image) {
        auto *Img = static_cast<QImage *>(FPainter->device());
        QPoint P = FPainter->worldTransform().map(QPoint(X, Y));
        if (!Img->rect().contains(P)) return clNone;
        QRgb C = Img->pixel(P);
        // Alpha is dropped from the returned colour.
        return RGB(qRed(C), qGreen(C), qBlue(C));
    }
    return clNone;
}

void TCanvas::SetPixel(int X, int Y, TColor Color)
{
    auto Tg = MakeTarget();
    TPaint P;
    P.Color = ColorToRGB(Color);
    // A one-pixel Fill, clipped like every other primitive.
    Tg->Fill(X, Y, X + 1, Y + 1, P);
}

void TCanvas::FloodFill(int X, int Y, TColor Color, TFillStyle Style)
{
    // Only a bitmap canvas can be read back, so painter canvases and clear brushes do nothing.
    if (!FBitmap || Brush.Style == bsClear) return;
    auto Tg = MakeTarget();
    const TRect A = Tg->Bounds;
    if (!PtInRect(A, {X, Y})) return;
    // Colour is converted to RGB so that a system colour compares equal to the stored pixel value.
    Color = ColorToRGB(Color);
    const TBitmap &B = *FBitmap;
    auto Inside = [&](int PX, int PY) {
        bool Same = B.GetPixel(PX, PY) == Color;
        // fsSurface treats matching pixels as inside; fsBorder treats every pixel that is not the
        // border colour as inside.
        return Style == fsSurface ? Same : !Same;
    };
    if (!Inside(X, Y)) return;
    // Scanline fill with an explicit stack: no recursion, each pixel visited once.
    const int W = A.Width();
    // One byte per pixel of the target area; a 1000 x 1000 area takes about 1 MB.
    std::vector<uint8_t> Seen(size_t(W) * size_t(A.Height()), 0);
    auto Mark = [&](int PX, int PY) -> uint8_t & {
        return Seen[size_t(PY - A.Top) * size_t(W) + size_t(PX - A.Left)];
    };
    std::vector<TSpan> Region;
    std::vector<TPoint> Stack{{X, Y}};
    while (!Stack.empty()) {
        TPoint P = Stack.back();
        Stack.pop_back();
        // A point may be pushed more than once. The mark test makes repeats cost nothing.
        if (Mark(P.X, P.Y) || !Inside(P.X, P.Y)) continue;
        int X0 = P.X, X1 = P.X + 1;
        while (X0 > A.Left && !Mark(X0 - 1, P.Y) && Inside(X0 - 1, P.Y))
            --X0;
        while (X1 < A.Right && !Mark(X1, P.Y) && Inside(X1, P.Y))
            ++X1;
        for (int I = X0; I < X1; ++I)
            Mark(I, P.Y) = 1;
        Region.push_back({P.Y, X0, X1});
        // Each row above and below gets one seed per run of open pixels within [X0, X1). That
        // seed's own run expansion then reaches pixels beyond this span.
        for (int NY : {P.Y - 1, P.Y + 1}) {
            if (NY < A.Top || NY >= A.Bottom) continue;
            bool InRun = false;
            for (int I = X0; I < X1; ++I) {
                bool Open = !Mark(I, NY) && Inside(I, NY);
                if (Open && !InRun) Stack.push_back({I, NY});
                InRun = Open;
            }
        }
    }
    // The spans are painted only after the search ends, so Inside never reads pixels the fill has
    // already changed.
    Tg->Spans(Region, BrushPaint(Brush));
}

void TCanvas::SetClipRect(const TRect &R)
{
    // The clip takes effect from the next primitive, since each primitive builds its own target.
    FClip = R;
}

void TCanvas::RemoveClip()
{
    FClip.reset();
}

// ---- line digitising ---------------------------------------------------

void LineDDA(int X1, int Y1, int X2, int Y2, const std::function<void(int, int)> &Proc)
{
    // Bresenham: one pixel per step along the major axis, the end point left out.
    int64_t DX = std::abs(int64_t(X2) - X1), DY = std::abs(int64_t(Y2) - Y1);
    // The differences are taken in 64 bits, so lines between extreme coordinates do not overflow.
    int SX = X1 < X2 ? 1 : -1, SY = Y1 < Y2 ? 1 : -1;
    int64_t X = X1, Y = Y1;
    // When DX equals DY the line is treated as x-major and steps diagonally.
    if (DX >= DY) {
        // Starting the error at half the major length centres the minor steps. From (0, 0) to (4,
        // 2) the pixels are (0, 0), (1, 0), (2, 1) and (3, 1). Equal points give no step and no
        // call.
        int64_t Err = DX / 2;
        for (int64_t I = 0; I < DX; ++I) {
            Proc(int(X), int(Y));
            X += SX;
            Err -= DY;
            if (Err < 0) {
                Y += SY;
                Err += DX;
            }
        }
    } else {
        int64_t Err = DY / 2;
        for (int64_t I = 0; I < DY; ++I) {
            Proc(int(X), int(Y));
            Y += SY;
            Err -= DX;
            if (Err < 0) {
                X += SX;
                Err += DY;
            }
        }
    }
}
