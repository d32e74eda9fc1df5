#include "controls/PixelBox.h"

#include <QPainter>
#include <QRegion>
#include <vector>

#include "platform/Bitmap.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <algorithm>
#include <cmath>

std::shared_ptr<const TBitmap> PixelGridPattern()
{
    static const std::shared_ptr<const TBitmap> Pattern = [] {
        auto B = std::make_shared<TBitmap>(16, 16, pf24bit);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                B->SetPixel(x, y, (x + y) % 2 == 0 ? clSilver : clGray);
        return B;
    }();
    return Pattern;
}

TPixelBox::TPixelBox(QWidget *Parent) : TCustomControl(Parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    ApplySize();
    CalcGripRects();
}

void TPixelBox::ApplySize()
{
    const int p = Pitch();
    if (FPixelGrid)
        SetFixedClientSize(FPixelCount.X * p + 1, FPixelCount.Y * p + 1);
    else
        SetFixedClientSize(FPixelCount.X * p, FPixelCount.Y * p);
}

namespace {

// Device pixels a pixel where the painter really paints: the screen's
// backing store, or a picture the control is rendered into.
qreal DeviceRatio(QPainter *P)
{
    const QPaintEngine *Engine = P->paintEngine();
    const QPaintDevice *Device =
        Engine && Engine->paintDevice() ? Engine->paintDevice() : P->device();
    return Device->devicePixelRatioF();
}

} // namespace

bool TPixelBox::FineGrid() const
{
    const TCanvas *C = Canvas();
    return C != nullptr && C->Painter() != nullptr && DeviceRatio(C->Painter()) > 1;
}

int FitPixelSize(TPoint Count, int ViewWidth, int ViewHeight, bool Grid)
{
    // The box is Count * (Size + 1) + 1 pixels wide with grid lines.
    const int Line = Grid ? 1 : 0;
    const auto Fits = [&](int Cells, int View) {
        return (View - Line) / std::max(1, Cells) - Line;
    };
    return std::clamp(std::min(Fits(Count.X, ViewWidth), Fits(Count.Y, ViewHeight)), 1, 50);
}

void TPixelBox::SetPixelWidth(int Value)
{
    SetPixelCount({Value, FPixelCount.Y});
}

void TPixelBox::SetPixelHeight(int Value)
{
    SetPixelCount({FPixelCount.X, Value});
}

void TPixelBox::SetPixelCount(TPoint Value)
{
    if (Value == FPixelCount) return;
    FPixelCount = Value;
    ApplySize();
    update();
}

void TPixelBox::SetPixelSize(int Value)
{
    if (Value == FPixelSize) return;
    FPixelSize = Value;
    ApplySize();
    CalcGripRects();
    update();
}

void TPixelBox::SetPixelGrid(bool Value)
{
    if (Value == FPixelGrid) return;
    FPixelGrid = Value;
    ApplySize();
    CalcGripRects();
    update();
}

void TPixelBox::SetCanSelect(bool Value)
{
    if (Value == FCanSelect) return;
    FCanSelect = Value;
    const TRect Old = Selection();
    mincol = minrow = maxcol = maxrow = -1;
    CalcGripRects();
    if (Old.Left >= 0 || Old.Right >= 0)
        Update(Old.Left - 1, Old.Top - 1, Old.Right + 1, Old.Bottom + 1, false);
}

bool TPixelBox::HasSelection() const
{
    return !(mincol == -1 && minrow == -1 && maxcol == -1 && maxrow == -1);
}

void TPixelBox::SetSelection(TRect Value)
{
    const TRect Old = Selection();
    const bool HadSelection = HasSelection();
    SetSelectionCorners(Value.Left, Value.Top, Value.Right, Value.Bottom);
    if (Selection() == Old) return;
    CalcGripRects();
    // Repaint old and new area; an absent selection adds nothing to the union.
    TRect U = Selection();
    if (!HasSelection())
        U = Old;
    else if (HadSelection)
        U = {std::min(U.Left, Old.Left), std::min(U.Top, Old.Top), std::max(U.Right, Old.Right),
             std::max(U.Bottom, Old.Bottom)};
    Update(U.Left - 1, U.Top - 1, U.Right + 1, U.Bottom + 1, false);
}

TRect TPixelBox::PixelToRect(int ACol, int ARow) const
{
    const int s = FPixelSize;
    if (FPixelGrid) {
        const int p = s + 1;
        return {ACol * p + 1, ARow * p + 1, ACol * p + s + 1, ARow * p + s + 1};
    }
    return {ACol * s, ARow * s, ACol * s + s, ARow * s + s};
}

void TPixelBox::MouseToPixel(int X, int Y, int &ACol, int &ARow) const
{
    // Integer division truncates toward zero: up to one cell left of or above
    // the control still maps to column or row 0.
    const int p = std::max(1, Pitch());
    ACol = X / p;
    ARow = Y / p;
}

void TPixelBox::Update(int Col1, int Row1, int Col2, int Row2, bool Upd)
{
    const int minc = std::min(Col1, Col2), maxc = std::max(Col1, Col2);
    const int minr = std::min(Row1, Row2), maxr = std::max(Row1, Row2);
    const int s = FPixelSize, p = Pitch();
    const QRect R(QPoint(p * minc, p * minr), QPoint(p * maxc + s, p * maxr + s));
    FUpdated = Upd;
    FUpdateRect = R;
    // repaint() paints at once, with the paint event's rectangle as clip.
    repaint(R.intersected(rect()));
    FUpdated = false;
}

void TPixelBox::Paint()
{
    TCanvas &C = *Canvas();
    const TRect Clip = C.ClipRect().value_or(Rect(0, 0, width(), height()));
    // Qt may fold other pending repaints of the control into the paint of an
    // Update; change-only painting then holds for none of it, or cells that
    // need a full repaint would be skipped.
    const bool SavedUpdated = FUpdated;
    if (FUpdated && !FUpdateRect.contains(QRect(QPoint(Clip.Left, Clip.Top),
                                                QPoint(Clip.Right - 1, Clip.Bottom - 1))))
        FUpdated = false;
    if (HasReceiver(&TPixelBox::OnDraw))
        emit OnDraw(this);
    else
        PaintCells(Clip);
    if (FPixelGrid) PaintGrid(Clip);
    if (FCanSelect) DrawSelectionFrame();
    emit OnPaint(this);
    FUpdated = SavedUpdated;
}

void TPixelBox::PaintCells(const TRect &Clip)
{
    TCanvas &C = *Canvas();
    const int s = FPixelSize, p = std::max(1, Pitch());
    // A cell is painted when one of its corners lies in the clip widened by s.
    const TRect Wide{Clip.Left - s, Clip.Top - s, Clip.Right + s, Clip.Bottom + s};
    auto Near = [](int a, int b, int Lo, int Hi) {
        return (a >= Lo && a < Hi) || (b >= Lo && b < Hi);
    };
    // Only columns and rows around the clip are visited, never the whole grid.
    const int c0 = std::max(0, (Wide.Left - s - 2) / p);
    const int c1 = std::min(FPixelCount.X - 1, Wide.Right / p + 1);
    const int r0 = std::max(0, (Wide.Top - s - 2) / p);
    const int r1 = std::min(FPixelCount.Y - 1, Wide.Bottom / p + 1);
    const bool OwnerDrawn = HasReceiver(&TPixelBox::OnDrawPixel);
    // On a screen of several device pixels a pixel, a cell also covers the
    // grid line to its right and below; PaintGrid then draws that line one
    // device pixel wide over its first device pixel column or row.
    const int Over = FPixelGrid && FineGrid() ? 1 : 0;
    for (int Row = r0; Row <= r1; ++Row) {
        for (int Col = c0; Col <= c1; ++Col) {
            TRect R = PixelToRect(Col, Row);
            R.Right += Over;
            R.Bottom += Over;
            if (!Near(R.Left, R.Right, Wide.Left, Wide.Right) ||
                !Near(R.Top, R.Bottom, Wide.Top, Wide.Bottom))
                continue;
            if (OwnerDrawn)
                emit OnDrawPixel(this, R, Col, Row);
            else
                C.FillRect(R);
        }
    }
}

void TPixelBox::PaintGrid(const TRect &Clip)
{
    TCanvas &C = *Canvas();
    const int p = Pitch();
    // Lines only across the clip; outside it nothing would show anyway.
    const int y0 = std::max(0, Clip.Top), y1 = std::min(height(), Clip.Bottom);
    const int x0 = std::max(0, Clip.Left), x1 = std::min(width(), Clip.Right);
    std::vector<TRect> Lines;
    for (int i = std::max(0, Clip.Left / p); i <= FPixelCount.X; ++i) {
        const int x = i * p;
        if (x > Clip.Right) break;
        if (x >= Clip.Left) Lines.push_back({x, y0, x + 1, y1});
    }
    const size_t Vertical = Lines.size();
    for (int j = std::max(0, Clip.Top / p); j <= FPixelCount.Y; ++j) {
        const int y = j * p;
        if (y > Clip.Bottom) break;
        if (y >= Clip.Top) Lines.push_back({x0, y, x1, y + 1});
    }
    if (QPainter *P = C.Painter()) {
        // At a device pixel ratio above 1 the inner lines are one device
        // pixel: the last of each line's device pixels, next to the cell after
        // it (the cell before it covers the rest). The frame around the grid
        // keeps its full width.
        if (const qreal Ratio = DeviceRatio(P); Ratio > 1) {
            const auto Fine = [this, p, Ratio](const TRect &R, bool Vertical) {
                const auto Device = [Ratio](int V) { return int(std::lround(V * Ratio)); };
                TRect D{Device(R.Left), Device(R.Top), Device(R.Right), Device(R.Bottom)};
                const int At = Vertical ? R.Left : R.Top;
                if (At == 0 || At == (Vertical ? FPixelCount.X : FPixelCount.Y) * p) return D;
                if (Vertical)
                    D.Left = D.Right - 1;
                else
                    D.Top = D.Bottom - 1;
                return D;
            };
            for (size_t i = 0; i < Lines.size(); ++i)
                Lines[i] = Fine(Lines[i], i < Vertical);
            P->save();
            P->scale(1 / Ratio, 1 / Ratio);
        }
        // Two fills of a region each (the vertical lines form one band, each
        // horizontal line a band of its own) instead of a fill per line: the
        // pattern is anchored at the widget's origin exactly as the canvas
        // anchors a pattern brush.
        static const QBrush Pattern(PixelGridPattern()->ToImage());
        auto FillLines = [P](const TRect *First, size_t Count) {
            if (Count == 0) return;
            std::vector<QRect> Rects;
            Rects.reserve(Count);
            QRect Bounds;
            for (size_t i = 0; i < Count; ++i) {
                const TRect &R = First[i];
                Rects.emplace_back(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
                Bounds |= Rects.back();
            }
            QRegion Region;
            Region.setRects(Rects.data(), int(Rects.size()));
            P->save();
            P->setClipRegion(Region, Qt::IntersectClip);
            P->fillRect(Bounds, Pattern);
            P->restore();
        };
        FillLines(Lines.data(), Vertical);
        FillLines(Lines.data() + Vertical, Lines.size() - Vertical);
        if (DeviceRatio(P) > 1) P->restore();
        return;
    }
    const TBrush Saved = C.Brush;
    C.Brush = TBrush();
    C.Brush.Bitmap = PixelGridPattern();
    for (const TRect &R : Lines)
        C.FillRect(R);
    C.Brush = Saved;
}

void TPixelBox::CalcGripRects()
{
    const int pitch = Pitch(), G = GripSize, g = G / 2;
    const int L = mincol * pitch, T = minrow * pitch;
    const int R = (maxcol + 1) * pitch, B = (maxrow + 1) * pitch;
    const int W2 = (pitch * (maxcol - mincol + 1)) / 2;
    const int H2 = (pitch * (maxrow - minrow + 1)) / 2;
    const int e = FPixelGrid ? 1 : 0; // the grid's frame reaches one pixel further
    GripRects[0] = {L, T, L + G, T + G};
    GripRects[1] = {R - G + e, T, R + e, T + G};
    GripRects[2] = {R - G + e, B - G + e, R + e, B + e};
    GripRects[3] = {L, B - G + e, L + G, B + e};
    GripRects[4] = {L + W2 - g, T, L + W2 - g + G, T + G};
    GripRects[5] = {R - G + e, T + H2 - g, R + e, T + H2 - g + G};
    GripRects[6] = {L + W2 - g, B - G + e, L + W2 - g + G, B + e};
    GripRects[7] = {L, T + H2 - g, L + G, T + H2 - g + G};
}

void TPixelBox::DrawSelectionFrame()
{
    if (mc || !HasSelection()) return;
    TCanvas &C = *Canvas();
    const TBrush SavedBrush = C.Brush;
    const TPen SavedPen = C.Pen;
    const int pitch = Pitch(), e = FPixelGrid ? 1 : 0;
    C.Pen = TPen();
    C.Pen.Color = clBlack;
    C.Pen.Style = psDot;
    C.Brush.Style = bsClear;
    const int L = mincol * pitch, T = minrow * pitch;
    const int R = (maxcol + 1) * pitch + e - 1, B = (maxrow + 1) * pitch + e - 1;
    // The outline of the rectangle (L, T, R + 1, B + 1) as a closed path, which
    // keeps the dots of the pen style.
    C.Polygon({{L, T}, {R, T}, {R, B}, {L, B}});
    C.Brush = SavedBrush;
    C.Pen = SavedPen;
    DrawGrips();
}

void TPixelBox::DrawGrips()
{
    if (mc || !HasSelection()) return;
    TCanvas &C = *Canvas();
    const TBrush SavedBrush = C.Brush;
    const TPen SavedPen = C.Pen;
    C.Pen = TPen();
    C.Pen.Color = clBlack;
    C.Brush = TBrush();
    C.Brush.Color = clBlack;
    for (const TRect &R : GripRects)
        C.Rectangle(R);
    C.Brush = SavedBrush;
    C.Pen = SavedPen;
}
