/*
 * Implements the grid pickers. TCellGrid keeps counts and cell sizes, sizes the control to them
 * through ApplySize and maps points to cells. TSelStyle paints one sample per cell, chosen by the
 * row-major cell index from the style tables, and frames the current cell. TSelColor holds palette
 * entries, lays them out 16 a row (2 for a two-colour palette) and reports the colour of the
 * clicked entry.
 */
#include "controls/SelCtrls.h"

#include <QMouseEvent>
#include <algorithm>

namespace {

// Indexed by the row-major cell index; the default 1 x 5 grid shows cells 0 to 4, and later
// entries appear only if the grid has more cells.
constexpr TBrushStyle BrushStyles[8] = {bsSolid,     bsClear,      bsCross,     bsDiagCross,
                                        bsBDiagonal, bsHorizontal, bsFDiagonal, bsVertical};
constexpr TPenStyle PenStyles[6] = {psSolid, psClear, psDash, psDot, psDashDot, psDashDotDot};
// Cell i shows a bar i + 1 pixels high, so the widths run 1 to 5.
constexpr int PenWidths = 5;

} // namespace

TCellGrid::TCellGrid(QWidget *Parent, int ColCount, int RowCount, int CellSize, int MinCellSize,
                     int Edge)
    : TCustomControl(Parent), FColCount(ColCount), FRowCount(RowCount), FColWidth(CellSize),
      FRowHeight(CellSize), FMinCellSize(MinCellSize), FEdge(Edge)
{
    ApplySize();
}

void TCellGrid::ApplySize()
{
    // With TSelColor's 16 x 16 palette, 12-pixel cells and 1-pixel edge this is 16 * 12 + 1 = 193
    // square; a default TSelStyle gets 80 x 50.
    SetFixedClientSize(FColCount * FColWidth + FEdge, FRowCount * FRowHeight + FEdge);
    update();
}

void TCellGrid::SetColCount(int Value)
{
    SetCounts(Value, FRowCount);
}

void TCellGrid::SetRowCount(int Value)
{
    SetCounts(FColCount, Value);
}

void TCellGrid::SetCounts(int ColCount, int RowCount)
{
    // Counts of at least 1 keep CellAt's clamp range (0 to count - 1) from being empty.
    ColCount = std::max(ColCount, 1);
    RowCount = std::max(RowCount, 1);
    if (ColCount == FColCount && RowCount == FRowCount) return;
    FColCount = ColCount;
    FRowCount = RowCount;
    ApplySize();
}

void TCellGrid::SetColWidth(int Value)
{
    // TSelColor's minimum of 0 lets a size reach 0, which CellAt then answers with false.
    Value = std::max(Value, FMinCellSize);
    if (Value == FColWidth) return;
    FColWidth = Value;
    ApplySize();
}

void TCellGrid::SetRowHeight(int Value)
{
    Value = std::max(Value, FMinCellSize);
    if (Value == FRowHeight) return;
    FRowHeight = Value;
    ApplySize();
}

bool TCellGrid::CellAt(QPoint P, int &Col, int &Row) const
{
    // Avoids dividing by a zero cell size.
    if (FColWidth <= 0 || FRowHeight <= 0) return false;
    // Clamping maps the edge and any point beyond it to the last cell, e.g. x = 192 with 12-pixel
    // cells gives 16, clamped to 15.
    Col = std::clamp(P.x() / FColWidth, 0, FColCount - 1);
    Row = std::clamp(P.y() / FRowHeight, 0, FRowCount - 1);
    return true;
}

// ---- TSelStyle ----------------------------------------------------------

TSelStyle::TSelStyle(QWidget *Parent) : TCellGrid(Parent, 1, 5, 10, 10, 0)
{
    // The base grid is built with 10-pixel cells; only the width is widened to 80, so rows stay 10
    // high.
    SetColWidth(80);
}

void TSelStyle::SetCol(int Value)
{
    // A setter only repaints and sends no OnSelect.
    if (Value == FCol || Value < 0 || Value >= ColCount()) return;
    FCol = Value;
    update();
}

void TSelStyle::SetRow(int Value)
{
    if (Value == FRow || Value < 0 || Value >= RowCount()) return;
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
    const int Cols = ColCount(), Rows = RowCount();
    const int CellW = ColWidth(), CellH = RowHeight();
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Cols; ++c) {
            const int i = Cols * r + c;
            TRect R{c * CellW, r * CellH, c * CellW + CellW, r * CellH + CellH};
            // Brush and pen are reset for each cell so that an OnDraw receiver's settings, or the
            // previous cell's, do not leak in.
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
                // A psClear cell shows only its background.
                if (PenStyles[i] != psClear) {
                    // The outline as a closed path, which keeps the dashes.
                    const int L = R.Left + 4, T = R.Top + 4, Rt = R.Right - 5, B = R.Bottom - 5;
                    C.Polygon({{L, T}, {Rt, T}, {Rt, B}, {L, B}});
                }
            } else if (FStyle == stPenWidth && i < PenWidths) {
                // The bar is centred vertically, e.g. i = 2 in a 10-pixel row gives h = 3 and top
                // = R.Top + 4.
                const int h = i + 1, H = R.Height();
                const int top = R.Top + H / 2 - h / 2;
                C.Brush.Color = clBlack;
                C.FillRect({R.Left + 4, top, R.Right - 4, top + h});
            } else if (FStyle == stCustom) {
                // With the other styles, cells past the end of their table stay blank.
                emit OnDraw(this, R, c, r);
            }
            // The frame is drawn after the cell content, so it sits on top of it.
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
    if (!CellAt(Event->position().toPoint(), FCol, FRow)) return;
    // CellAt writes FCol and FRow directly, bypassing SetCol and SetRow, so OnSelect fires even
    // when the same cell is clicked again.
    update();
    emit OnSelect(this);
}

// ---- TSelColor ----------------------------------------------------------

// Cell sizes may be 0 here (the grid then takes no clicks).
TSelColor::TSelColor(QWidget *Parent) : TCellGrid(Parent, 8, 32, 12, 0, 1)
{
    // Selector 0 is the one CreateDefaultPaletteEntries passes for formats other than pf1bit and
    // pf4bit.
    GetDefaultPaletteEntries(0, FPaletteEntryCount, FPaletteEntrys);
}

void TSelColor::LoadEntries(int Count, const TPaletteEntries &Entries)
{
    FPaletteEntryCount = Count;
    FPaletteEntrys = Entries;
    // Layout: 2 entries give 2 x 1, 256 give 16 x 16, any other count gives 16 x 1.
    SetCounts(Count == 2 ? 2 : 16, Count == 256 ? 16 : 1);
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

void TSelColor::LoadColors(const std::vector<TColor> &Colors)
{
    // An empty list still yields one entry, black; 20 colours give 16 x 2 cells, the last 12
    // empty.
    const int Count = std::clamp(int(Colors.size()), 1, 256);
    TPaletteEntries Entries{};
    for (int i = 0; i < Count; ++i) {
        const TColor C = i < int(Colors.size()) ? Colors[size_t(i)] : clBlack;
        Entries[size_t(i)] = {uint8_t(GetRValue(C)), uint8_t(GetGValue(C)), uint8_t(GetBValue(C)),
                              0};
    }
    FPaletteEntryCount = Count;
    FPaletteEntrys = Entries;
    SetCounts(Count == 2 ? 2 : 16, (Count + 15) / 16);
    // SetCounts repaints only when the counts change, so the new colours need their own repaint.
    update();
}

std::vector<TColor> TSelColor::Colors() const
{
    std::vector<TColor> Out;
    for (int i = 0; i < FPaletteEntryCount; ++i)
        Out.push_back(PaletteEntryColor(FPaletteEntrys[size_t(i)]));
    return Out;
}

void TSelColor::Paint()
{
    TCanvas &C = *Canvas();
    const int Cols = ColCount(), Rows = RowCount();
    const int CellW = ColWidth(), CellH = RowHeight();
    C.Brush = TBrush();
    C.Brush.Color = Color();
    // Clearing the whole client first leaves the edge and any cells past the last entry in the
    // control colour.
    C.FillRect({0, 0, width(), height()});
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Cols; ++c) {
            const int i = Cols * r + c;
            if (i >= FPaletteEntryCount) continue; // a palette of one's own ends early
            C.Brush.Color = PaletteEntryColor(FPaletteEntrys[i]);
            DrawColorCell(C, c * CellW, r * CellH, c * CellW + CellW, r * CellH + CellH);
        }
    }
}

void TSelColor::mousePressEvent(QMouseEvent *Event)
{
    TMouseButton B;
    int Col = 0, Row = 0;
    // The one-pixel edge right of or below the grid counts as the nearest cell.
    if (!QtToMouseButton(Event->button(), B) || !CellAt(Event->position().toPoint(), Col, Row))
        return;
    const int i = ColCount() * Row + Col;
    // Empty cells past the last entry report nothing.
    if (i >= FPaletteEntryCount) return;
    emit OnSelect(this, PaletteEntryColor(FPaletteEntrys[i]), B);
}
