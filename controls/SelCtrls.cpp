#include "controls/SelCtrls.h"

#include <QMouseEvent>
#include <algorithm>

namespace {

constexpr TBrushStyle BrushStyles[8] = {bsSolid,     bsClear,      bsCross,     bsDiagCross,
                                        bsBDiagonal, bsHorizontal, bsFDiagonal, bsVertical};
constexpr TPenStyle PenStyles[6] = {psSolid, psClear, psDash, psDot, psDashDot, psDashDotDot};
constexpr int PenWidths = 5;

} // namespace

TSelStyle::TSelStyle(QWidget *Parent) : TCustomControl(Parent)
{
    ApplySize();
}

void TSelStyle::ApplySize()
{
    SetFixedClientSize(FColCount * FColWidth, FRowCount * FRowHeight);
    update();
}

void TSelStyle::SetColCount(int Value)
{
    if (Value == FColCount) return;
    FColCount = std::max(Value, 1);
    ApplySize();
}

void TSelStyle::SetRowCount(int Value)
{
    if (Value == FRowCount) return;
    FRowCount = std::max(Value, 1);
    ApplySize();
}

void TSelStyle::SetColWidth(int Value)
{
    if (Value == FColWidth) return;
    FColWidth = std::max(Value, 10);
    ApplySize();
}

void TSelStyle::SetRowHeight(int Value)
{
    if (Value == FRowHeight) return;
    FRowHeight = std::max(Value, 10);
    ApplySize();
}

void TSelStyle::SetCol(int Value)
{
    if (Value == FCol || Value < 0 || Value >= FColCount) return;
    FCol = Value;
    update();
}

void TSelStyle::SetRow(int Value)
{
    if (Value == FRow || Value < 0 || Value >= FRowCount) return;
    FRow = Value;
    update();
}

void TSelStyle::SetStyle(TStyle Value)
{
    if (Value == FStyle) return;
    FStyle = Value;
    update();
}

void TSelStyle::SetSelectColor(TColor Value)
{
    if (Value == FSelectColor) return;
    FSelectColor = Value;
    update();
}

void TSelStyle::Paint()
{
    TCanvas &C = *Canvas();
    for (int r = 0; r < FRowCount; ++r) {
        for (int c = 0; c < FColCount; ++c) {
            const int i = FColCount * r + c;
            TRect R{c * FColWidth, r * FRowHeight, c * FColWidth + FColWidth,
                    r * FRowHeight + FRowHeight};
            C.Brush = TBrush();
            C.Brush.Color = Color();
            C.FillRect({R.Left, R.Top, R.Right + 1, R.Bottom + 1});
            C.Pen = TPen();
            if (FStyle == stBrushStyle && i < 8) {
                C.Brush.Color = clWhite;
                C.Brush.Style = BrushStyles[i];
                C.FillRect({R.Left + 4, R.Top + 4, R.Right - 4, R.Bottom - 4});
            } else if (FStyle == stPenStyle && i < 6) {
                C.Brush.Style = bsClear;
                C.Pen.Style = PenStyles[i];
                if (PenStyles[i] != psClear) {
                    // The outline as a closed path, which keeps the dashes.
                    const int L = R.Left + 4, T = R.Top + 4, Rt = R.Right - 5, B = R.Bottom - 5;
                    C.Polygon({{L, T}, {Rt, T}, {Rt, B}, {L, B}});
                }
            } else if (FStyle == stPenWidth && i < PenWidths) {
                const int h = i + 1, H = R.Height();
                const int top = R.Top + H / 2 - h / 2;
                C.Brush.Color = clBlack;
                C.FillRect({R.Left + 4, top, R.Right - 4, top + h});
            } else if (FStyle == stCustom && OnDraw) {
                OnDraw(this, R, c, r);
            }
            if (c == FCol && r == FRow) {
                C.Pen = TPen();
                C.Pen.Color = FSelectColor;
                C.Pen.Width = 2;
                C.Brush = TBrush();
                C.Brush.Style = bsClear;
                C.Rectangle(R.Left + 1, R.Top + 1, R.Right, R.Bottom);
            }
        }
    }
}

void TSelStyle::mousePressEvent(QMouseEvent *Event)
{
    // Any button picks a cell; the press goes no further.
    const QPoint P = Event->position().toPoint();
    FCol = std::clamp(P.x() / FColWidth, 0, FColCount - 1);
    FRow = std::clamp(P.y() / FRowHeight, 0, FRowCount - 1);
    update();
    if (OnSelect) OnSelect(this);
}

// ---- TSelColor ----------------------------------------------------------

TSelColor::TSelColor(QWidget *Parent) : TCustomControl(Parent)
{
    GetDefaultPaletteEntries(0, FPaletteEntryCount, FPaletteEntrys);
    ApplySize();
}

void TSelColor::ApplySize()
{
    SetFixedClientSize(FColWidth * FColCount + 1, FRowHeight * FRowCount + 1);
    update();
}

void TSelColor::SetColCount(int Value)
{
    if (Value == FColCount) return;
    FColCount = Value;
    ApplySize();
}

void TSelColor::SetRowCount(int Value)
{
    if (Value == FRowCount) return;
    FRowCount = Value;
    ApplySize();
}

void TSelColor::SetColWidth(int Value)
{
    if (Value == FColWidth) return;
    FColWidth = Value;
    ApplySize();
}

void TSelColor::SetRowHeight(int Value)
{
    if (Value == FRowHeight) return;
    FRowHeight = Value;
    ApplySize();
}

void TSelColor::LoadEntries(int Count, const TPaletteEntries &Entries)
{
    FPaletteEntryCount = Count;
    FPaletteEntrys = Entries;
    FColCount = Count == 2 ? 2 : 16;
    FRowCount = Count == 256 ? 16 : 1;
    ApplySize();
}

void TSelColor::CreateDefaultPaletteEntries(TPixelFormat PixelFormat)
{
    int Count;
    TPaletteEntries Entries = FPaletteEntrys;
    GetDefaultPaletteEntries(PixelFormat == pf1bit   ? 1
                             : PixelFormat == pf4bit ? 2
                                                     : 0,
                             Count, Entries);
    LoadEntries(Count, Entries);
}

void TSelColor::CreatePaletteEntries(HPALETTE Palette)
{
    int Count;
    TPaletteEntries Entries = FPaletteEntrys;
    GetPaletteEntriesOrDefault(Palette, Count, Entries);
    LoadEntries(Count, Entries);
}

void TSelColor::Paint()
{
    TCanvas &C = *Canvas();
    C.Brush = TBrush();
    C.Brush.Color = Color();
    C.FillRect({0, 0, width(), height()});
    for (int r = 0; r < FRowCount; ++r) {
        for (int c = 0; c < FColCount; ++c) {
            const int i = FColCount * r + c;
            C.Brush.Color = i < 256 ? PaletteEntryColor(FPaletteEntrys[i]) : clBlack;
            DrawColorCell(C, c * FColWidth, r * FRowHeight, c * FColWidth + FColWidth,
                          r * FRowHeight + FRowHeight);
        }
    }
}

void TSelColor::mousePressEvent(QMouseEvent *Event)
{
    const QPoint P = Event->position().toPoint();
    TMouseButton B;
    if (!QtToMouseButton(Event->button(), B) || FColWidth <= 0 || FRowHeight <= 0) return;
    // The one-pixel edge right of or below the grid counts as the nearest cell.
    const int Col = std::clamp(P.x() / FColWidth, 0, FColCount - 1);
    const int Row = std::clamp(P.y() / FRowHeight, 0, FRowCount - 1);
    const int i = FColCount * Row + Col;
    if (OnSelect) OnSelect(this, i < 256 ? PaletteEntryColor(FPaletteEntrys[i]) : clBlack, B);
}
