// What the two colour strips share: band rectangle, marker strip and
// triangle, and the press-and-drag picking.
#pragma once

#include "controls/CustomControl.h"
#include "controls/FieldUtils.h"

class TSpectrumField : public TCustomControl
{
    Q_OBJECT
public:
    explicit TSpectrumField(QWidget *Parent = nullptr);

    QSize sizeHint() const override { return {100, 25}; }

    // A mouse button is held down on the strip, and the button of the last
    // press: the colour panel reads both to follow a drag.
    bool mc = false;
    TMouseButton mb = mbLeft;

signals:
    void OnChange(TObject *Sender);

protected:
    TFieldType Orientation() const { return FOrientation; }
    // Stores the orientation (and so the shape of the band rectangle).
    void StoreOrientation(TFieldType Value);
    // (0, 0, ClientWidth - 2, ClientHeight - 10) horizontally, (0, 0,
    // ClientWidth - 10, ClientHeight - 2) vertically: always the current size.
    TRect BandRect() const;
    int MarkerPixel() const { return FPixel; }
    void SetMarkerPixel(int Value) { FPixel = Value; }
    void Changed();

    // Draws the bands into BandRect().
    virtual void DrawBands(TCanvas &C) = 0;
    // Takes the colour at a marker position.
    virtual void Pick(int Position) = 0;
    // Resets colour, orientation, band rectangle and marker when the window
    // comes into being.
    virtual void Reset() = 0;

    void Paint() override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void showEvent(QShowEvent *Event) override;

private:
    void PickStep(const QPoint &P);

    TFieldType FOrientation = ftHORZ;
    int FPixel = 0;
    bool FCreated = false;
};
