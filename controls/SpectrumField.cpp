/*
 * A base class for a colour strip. A press of a mapped mouse button, and any movement while it is
 * held, turns the pointer's x (horizontal) or y (vertical) into a clamped marker pixel, hands it
 * to the subclass's Pick, then emits OnChange and repaints. Paint clears the control, lets the
 * subclass DrawBands, clears the 10-pixel marker strip again and draws a black triangle at the
 * marker. On the first show, the strip is set horizontal and Reset once.
 */
#include "controls/SpectrumField.h"

#include <QMouseEvent>
#include <algorithm>

TSpectrumField::TSpectrumField(QWidget *Parent) : TCustomControl(Parent)
{
    setMouseTracking(true);
    resize(100, 25);
}

TRect TSpectrumField::BandRect() const
{
    if (FOrientation == ftHORZ) return {0, 0, width() - 2, height() - 10};
    return {0, 0, width() - 10, height() - 2};
}

void TSpectrumField::StoreOrientation(TFieldType Value)
{
    FOrientation = Value;
}

void TSpectrumField::Changed()
{
    emit OnChange(this);
    update();
}

void TSpectrumField::Paint()
{
    TCanvas &C = *Canvas();
    const int W = width(), H = height(), P = FPixel;
    // Narrow strips leave a column or row beyond the last band.
    C.Brush = TBrush();
    C.Brush.Color = Color();
    C.FillRect({0, 0, W, H});
    DrawBands(C);
    C.Brush = TBrush();
    C.Brush.Color = Color();
    // The strip is cleared after DrawBands, so only the triangle shows below (or to the right of)
    // the bands.
    C.FillRect(FOrientation == ftHORZ ? TRect{0, H - 10, W, H} : TRect{W - 10, 0, W, H});
    C.Brush.Color = clBlack;
    C.Pen = TPen();
    if (FOrientation == ftHORZ)
        C.Polygon({{P, H - 6}, {P - 4, H - 2}, {P + 4, H - 2}});
    else
        C.Polygon({{W - 6, P}, {W - 2, P - 4}, {W - 2, P + 4}});
}

void TSpectrumField::PickStep(const QPoint &P)
{
    // max(..., 0) keeps the clamp range valid at zero size. At width 100 the marker runs from 0 to
    // 99.
    FPixel = FOrientation == ftHORZ ? std::clamp(P.x(), 0, std::max(width() - 1, 0))
                                    : std::clamp(P.y(), 0, std::max(height() - 1, 0));
    Pick(FPixel);
    Changed();
}

void TSpectrumField::mousePressEvent(QMouseEvent *Event)
{
    TMouseButton B;
    if (QtToMouseButton(Event->button(), B)) {
        // mc is set only for buttons QtToMouseButton recognises.
        mc = true;
        mb = B;
        PickStep(Event->position().toPoint());
    }
    TCustomControl::mousePressEvent(Event);
}

void TSpectrumField::mouseMoveEvent(QMouseEvent *Event)
{
    if (mc) PickStep(Event->position().toPoint());
    TCustomControl::mouseMoveEvent(Event);
}

void TSpectrumField::mouseReleaseEvent(QMouseEvent *Event)
{
    // Releasing any button ends the drag.
    mc = false;
    TCustomControl::mouseReleaseEvent(Event);
}

void TSpectrumField::showEvent(QShowEvent *Event)
{
    // FCreated limits Reset to the first show; later shows keep colour and marker.
    if (!FCreated) {
        FCreated = true;
        FOrientation = ftHORZ;
        Reset();
        mc = false;
    }
    TCustomControl::showEvent(Event);
}
