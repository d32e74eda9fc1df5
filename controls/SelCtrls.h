// Grid pickers: TSelStyle, a grid of option cells (brush styles, pen styles,
// pen widths or owner-drawn) with one current cell framed; TSelColor, a grid
// of palette colours drawn as sunken cells.
#pragma once

#include "controls/CustomControl.h"
#include "controls/SelCtrlsUtils.h"

#include <array>
#include <vector>

enum TStyle
{
    stBrushStyle = 0,
    stPenStyle = 1,
    stPenWidth = 2,
    stCustom = 3
};

// The grid both pickers share: its counts are at least 1 (a click then always
// finds a cell), its cell sizes at least the picker's minimum, and the control
// is sized to fit the grid exactly (plus a one-pixel edge where there is one).
class TCellGrid : public TCustomControl
{
    Q_OBJECT
public:
    int ColCount() const { return FColCount; }
    void SetColCount(int Value);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int Value);
    int ColWidth() const { return FColWidth; }
    void SetColWidth(int Value);
    int RowHeight() const { return FRowHeight; }
    void SetRowHeight(int Value);

protected:
    TCellGrid(QWidget *Parent, int ColCount, int RowCount, int CellSize, int MinCellSize, int Edge);
    // Sets both counts at once (for a new palette) and sizes the control.
    void SetCounts(int ColCount, int RowCount);
    // The cell under P; points past the grid count as the nearest cell. False
    // while a cell size is 0.
    bool CellAt(QPoint P, int &Col, int &Row) const;

private:
    void ApplySize();

    int FColCount;
    int FRowCount;
    int FColWidth;
    int FRowHeight;
    const int FMinCellSize;
    const int FEdge;
};

class TSelStyle : public TCellGrid
{
    Q_OBJECT
public:
    explicit TSelStyle(QWidget *Parent = nullptr);

    // The current cell; values outside the grid are ignored.
    int Col() const { return FCol; }
    void SetCol(int Value);
    int Row() const { return FRow; }
    void SetRow(int Value);
    TStyle Style() const { return FStyle; }
    void SetStyle(TStyle Value);
    TColor SelectColor() const { return FSelectColor; }
    void SetSelectColor(TColor Value);

signals:
    void OnSelect(TObject *Sender);
    // Paints one cell of an stCustom picker, on Canvas().
    void OnDraw(TObject *Sender, TRect Rect, int ACol, int ARow);

protected:
    void Paint() override;
    void mousePressEvent(QMouseEvent *Event) override;

private:
    int FCol = 0;
    int FRow = 0;
    TStyle FStyle = stPenWidth;
    TColor FSelectColor = clRed;
};

class TSelColor : public TCellGrid
{
    Q_OBJECT
public:
    explicit TSelColor(QWidget *Parent = nullptr);

    int PaletteEntryCount() const { return FPaletteEntryCount; }
    const TPaletteEntries &PaletteEntries() const { return FPaletteEntrys; }

    // pf1bit: white, black as 2 x 1; pf4bit: the 16 base colours as 16 x 1;
    // any other format: the default 256 colours as 16 x 16.
    void CreateDefaultPaletteEntries(TPixelFormat PixelFormat);
    // The palette's entries when it holds 2, 16 or 256 of them, otherwise the
    // default 256 colours.
    void CreatePaletteEntries(HPALETTE Palette);
    // A palette of one to 256 colours of one's own, 16 a row; cells past the
    // last colour stay empty. Colours() gives the entries shown.
    void LoadColors(const std::vector<TColor> &Colors);
    std::vector<TColor> Colors() const;

signals:
    void OnSelect(TObject *Sender, TColor Color, TMouseButton Button);

protected:
    void Paint() override;
    void mousePressEvent(QMouseEvent *Event) override;

private:
    void LoadEntries(int Count, const TPaletteEntries &Entries);

    int FPaletteEntryCount = 0;
    TPaletteEntries FPaletteEntrys{};
};
