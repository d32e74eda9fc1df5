// Pixel events and the selection drags (rubber band, move, stretch by grip).
#include "controls/PixelBox.h"

#include <QMouseEvent>
#include <algorithm>

namespace {

// Left, right and middle map to their pixel buttons; any other Qt button reports pbNone.
TPixelButton ToPixelButton(Qt::MouseButton Button)
{
    switch (Button) {
    case Qt::LeftButton:
        return pbLeft;
    case Qt::RightButton:
        return pbRight;
    case Qt::MiddleButton:
        return pbMiddle;
    default:
        return pbNone;
    }
}

} // namespace

// Grips are tried in index order and the first hit wins, so where rectangles overlap on a small
// selection a corner grip beats a side grip.
int TPixelBox::GripAt(int X, int Y) const
{
    // Without a selection there are no grips, wherever their rectangles fall.
    if (!HasSelection()) return -1;
    for (int i = 0; i < 8; ++i)
        if (PtInRect(GripRects[i], {X, Y})) return i;
    return -1;
}

bool TPixelBox::PixelInSelection(int Col, int Row) const
{
    if (!HasSelection()) return false;
    // Bounds are inclusive on all four sides, matching the corners Selection() reports.
    return mincol <= Col && Col <= maxcol && minrow <= Row && Row <= maxrow;
}

// Normalises any two opposite corners, e.g. (5,2) and (3,7) give mincol 3, maxcol 5, minrow 2,
// maxrow 7.
void TPixelBox::SetSelectionCorners(int Col1, int Row1, int Col2, int Row2)
{
    mincol = std::min(Col1, Col2);
    maxcol = std::max(Col1, Col2);
    minrow = std::min(Row1, Row2);
    maxrow = std::max(Row1, Row2);
}

void TPixelBox::MoveSelectionBy(int DCol, int DRow)
{
    // Both corners shift by the same amount, so the selection keeps its size.
    SetSelectionCorners(mincol + DCol, minrow + DRow, maxcol + DCol, maxrow + DRow);
}

void TPixelBox::StretchSelectionBy(int dx, int dy)
{
    // The grip moves its corner or side; the press-time corners are the base,
    // so dragging past the opposite side turns the rectangle over.
    int x1 = mcol1, y1 = mrow1, x2 = mcol2, y2 = mrow2;
    // ms is the grip index from the press; dx and dy run from the press cell, e.g. grip 2 on
    // (2,2)-(5,5) dragged 5 columns left gives x2 = 0 and the selection (0,2)-(2,5).
    switch (ms) {
    case 0:
        x1 += dx;
        y1 += dy;
        break;
    case 1:
        y1 += dy;
        x2 += dx;
        break;
    case 2:
        x2 += dx;
        y2 += dy;
        break;
    case 3:
        x1 += dx;
        y2 += dy;
        break;
    case 4:
        y1 += dy;
        break;
    case 5:
        x2 += dx;
        break;
    case 6:
        y2 += dy;
        break;
    case 7:
        x1 += dx;
        break;
    default:
        return;
    }
    SetSelectionCorners(x1, y1, x2, y2);
}

void TPixelBox::UpdateAroundSelection()
{
    // A one-cell margin around the selection, with Upd false, so the cells under the frame and
    // grips are repainted in full.
    Update(mincol - 1, minrow - 1, maxcol + 1, maxrow + 1, false);
}

void TPixelBox::mousePressEvent(QMouseEvent *Event)
{
    const QPoint Pos = Event->position().toPoint();
    const int X = Pos.x(), Y = Pos.y();
    // Only the left button drives selection; every button still gets its OnDownPixel.
    mc = Event->button() == Qt::LeftButton;
    mb = ToPixelButton(Event->button());
    int Col, Row;
    MouseToPixel(X, Y, Col, Row);
    emit OnDownPixel(this, Col, Row, mb);
    if (FCanSelect && mc) {
        // mc is set, so this repaint takes frame and grips away during the drag.
        UpdateAroundSelection();
        const TRect Old = Selection();
        // GripRects were last computed on release, so they match the frame the user sees.
        ms = GripAt(X, Y);
        if (ms >= 0) {
            // The press-time corners are the fixed base that StretchSelectionBy adds its deltas
            // to.
            mcol1 = mincol;
            mrow1 = minrow;
            mcol2 = maxcol;
            mrow2 = maxrow;
        }
        mcol = Col;
        mrow = Row;
        // Off every grip: a press inside the selection starts a move; a press outside starts a new
        // 1 x 1 selection anchored at the pressed cell.
        if (ms == -1) {
            mm = PixelInSelection(mcol, mrow);
            if (!mm) {
                mcol1 = mcol2 = mcol;
                mrow1 = mrow2 = mrow;
                SetSelectionCorners(mcol, mrow, mcol, mrow);
                // Pressing the same single selected cell again changes nothing, so no spStart is
                // sent.
                if (Selection() != Old) emit OnSelect(this, spStart);
            }
        }
    }
    TCustomControl::mousePressEvent(Event);
}

void TPixelBox::mouseMoveEvent(QMouseEvent *Event)
{
    const QPoint Pos = Event->position().toPoint();
    const int X = Pos.x(), Y = Pos.y();
    int Col, Row;
    MouseToPixel(X, Y, Col, Row);
    emit OnMovePixel(this, Col, Row, mb);
    if (FCanSelect && mc) {
        const TRect Old = Selection();
        // Rubber band: the anchor (mcol1, mrow1) stays put and the opposite corner follows the
        // mouse.
        if (ms == -1 && !mm) {
            mcol2 = Col;
            mrow2 = Row;
            SetSelectionCorners(mcol1, mrow1, Col, Row);
            if (Selection() != Old) emit OnSelect(this, spChange);
        } else if (ms == -1) {
            // mcol and mrow advance after each step, so the delta is incremental: pressing at
            // column 4, then moving to 6 and to 7, shifts by 2 and then by 1.
            MoveSelectionBy(Col - mcol, Row - mrow);
            if (Selection() != Old) emit OnMoveSelection(this);
            mcol = Col;
            mrow = Row;
        } else {
            // Unlike moving, mcol and mrow stay at the press cell here, so the delta is the total
            // since the press.
            StretchSelectionBy(Col - mcol, Row - mrow);
            if (Selection() != Old) emit OnStretchSelection(this);
        }
    } else if (FCanSelect) {
        // Without a drag, the cursor shows what a left press would do at this point: stretch by a
        // grip, move the selection, or neither.
        switch (GripAt(X, Y)) {
        case 0:
        case 2:
            setCursor(Qt::SizeFDiagCursor);
            break;
        case 1:
        case 3:
            setCursor(Qt::SizeBDiagCursor);
            break;
        case 4:
        case 6:
            setCursor(Qt::SizeVerCursor);
            break;
        case 5:
        case 7:
            setCursor(Qt::SizeHorCursor);
            break;
        default:
            if (PixelInSelection(Col, Row))
                setCursor(Qt::SizeAllCursor);
            else
                unsetCursor();
            break;
        }
    }
    TCustomControl::mouseMoveEvent(Event);
}

void TPixelBox::mouseReleaseEvent(QMouseEvent *Event)
{
    const QPoint Pos = Event->position().toPoint();
    int Col, Row;
    MouseToPixel(Pos.x(), Pos.y(), Col, Row);
    emit OnUpPixel(this, Col, Row, mb);
    if (FCanSelect && mc) {
        // spEnd follows only a rubber-band drag, and it is sent even when the drag left the
        // selection unchanged.
        if (ms == -1 && !mm) emit OnSelect(this, spEnd);
        // mc must be cleared before the repaint so that the frame and grips, hidden during the
        // drag, are drawn again at the new grip rectangles.
        mc = false;
        CalcGripRects();
        UpdateAroundSelection();
    }
    // Also reached after non-left presses or with selection off, so the button state never
    // outlives the release.
    mc = false;
    mb = pbNone;
    TCustomControl::mouseReleaseEvent(Event);
}
