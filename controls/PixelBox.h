// The enlarged pixel grid: one square cell per image pixel, optional grid
// lines, pixel events in cell coordinates and a rectangular selection with
// eight grips. It knows nothing about images: the owner paints each cell.
#pragma once

#include "controls/CustomControl.h"

#include <array>
#include <memory>

enum TPixelButton
{
    pbNone = 0,
    pbLeft = 1,
    pbRight = 2,
    pbMiddle = 3
};
enum TSelectPixel
{
    spStart = 0,
    spChange = 1,
    spEnd = 2
};

// 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, 4 top middle,
// 5 right middle, 6 bottom middle, 7 left middle.
using TGripRects = std::array<TRect, 8>;

class TPixelBox : public TCustomControl
{
    Q_OBJECT
public:
    explicit TPixelBox(QWidget *Parent = nullptr);

    int PixelWidth() const { return FPixelCount.X; }
    void SetPixelWidth(int Value);
    int PixelHeight() const { return FPixelCount.Y; }
    void SetPixelHeight(int Value);
    TPoint PixelCount() const { return FPixelCount; }
    void SetPixelCount(TPoint Value);
    int PixelSize() const { return FPixelSize; }
    void SetPixelSize(int Value);
    bool PixelGrid() const { return FPixelGrid; }
    void SetPixelGrid(bool Value);
    bool CanSelect() const { return FCanSelect; }
    void SetCanSelect(bool Value);

    // (mincol, minrow, maxcol, maxrow), inclusive; all -1 without a selection.
    TRect Selection() const { return {mincol, minrow, maxcol, maxrow}; }
    void SetSelection(TRect Value);
    // True only while an Update asked for change-only painting runs.
    bool Updated() const { return FUpdated; }

    TRect PixelToRect(int ACol, int ARow) const;
    void MouseToPixel(int X, int Y, int &ACol, int &ARow) const;
    // Synchronous repaint of the block of cells between two opposite corners.
    void Update(int Col1, int Row1, int Col2, int Row2, bool Upd);

    int GripSize = 6;
    TGripRects GripRects{};

signals:
    // After the cells, grid and selection frame are painted, on Canvas().
    void OnPaint(TObject *Sender);
    // Paints all cells instead of OnDrawPixel, on Canvas().
    void OnDraw(TObject *Sender);
    // Paints one cell; without a receiver the cell is filled with the brush.
    void OnDrawPixel(TObject *Sender, TRect Rect, int Col, int Row);
    void OnDownPixel(TObject *Sender, int Col, int Row, TPixelButton Button);
    void OnMovePixel(TObject *Sender, int Col, int Row, TPixelButton Button);
    void OnUpPixel(TObject *Sender, int Col, int Row, TPixelButton Button);
    void OnSelect(TObject *Sender, TSelectPixel Select);
    void OnMoveSelection(TObject *Sender);
    void OnStretchSelection(TObject *Sender);

protected:
    void Paint() override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    int Pitch() const { return FPixelGrid ? FPixelSize + 1 : FPixelSize; }
    // Painting on a device of several device pixels a pixel (HiDPI).
    bool FineGrid() const;
    bool HasSelection() const;
    void ApplySize();
    void PaintCells(const TRect &Clip);
    void PaintGrid(const TRect &Clip);
    void CalcGripRects();
    void DrawSelectionFrame();
    void DrawGrips();
    int GripAt(int X, int Y) const;
    bool PixelInSelection(int Col, int Row) const;
    void SetSelectionCorners(int Col1, int Row1, int Col2, int Row2);
    void MoveSelectionBy(int DCol, int DRow);
    void StretchSelectionBy(int DCol, int DRow);
    void UpdateAroundSelection();

    TPoint FPixelCount{16, 16};
    int FPixelSize = 30;
    bool FPixelGrid = true;
    bool FCanSelect = false;

    bool mc = false;
    TPixelButton mb = pbNone;
    bool mm = false;
    int ms = -1;
    int mcol = 0, mrow = 0;
    int mcol1 = 0, mrow1 = 0, mcol2 = 0, mrow2 = 0;
    int mincol = -1, minrow = -1, maxcol = -1, maxrow = -1;
    bool FUpdated = false;
    QRect FUpdateRect; // the area of the Update in progress
};

// The largest cell size, 1 to 50, at which a grid of Count cells (and its
// grid lines when Grid) fits into View pixels; 1 when even that does not fit.
int FitPixelSize(TPoint Count, int ViewWidth, int ViewHeight, bool Grid);

// The grid pen's pattern: silver (192,192,192) and grey (128,128,128)
// alternating pixel by pixel, silver where x + y is even; 16 x 16, made once.
std::shared_ptr<const TBitmap> PixelGridPattern();
