// The base of the self-painted controls: a widget that paints its whole area
// through a TCanvas and never has its background erased first, plus the few
// event types the controls share.
#pragma once

#include "framework/NotifyEvent.h"
#include "platform/Canvas.h"
#include "platform/Types.h"

#include <QMetaMethod>
#include <QWidget>

using TObject = QObject;

enum TMouseButton
{
    mbLeft,
    mbRight,
    mbMiddle
};

// Keys and mouse buttons held during a mouse event.
struct TShiftState
{
    Qt::KeyboardModifiers Modifiers;
    Qt::MouseButtons Buttons;
};

// mbLeft, mbRight or mbMiddle for a Qt button; false for any other button.
bool QtToMouseButton(Qt::MouseButton Button, TMouseButton &Result);

// Draws the pixels of the part Src of Source whose colour is not Transparent,
// with Src's top-left corner at (X, Y).
void DrawBitmapTransparent(TCanvas &Canvas, int X, int Y, const TBitmap &Source, const TRect &Src,
                           TColor Transparent);

class TCustomControl : public QWidget
{
    Q_OBJECT
public:
    explicit TCustomControl(QWidget *Parent = nullptr);
    ~TCustomControl() override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    const TFont &Font() const { return FFont; }
    void SetFont(const TFont &Value);

    // The canvas of the paint in progress; null outside painting. Handlers
    // called while the control paints draw on it.
    TCanvas *Canvas() const { return FCanvas; }

signals:
    // Fired by the inherited mouse handling, after the control's own.
    void OnMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void OnMouseMove(TObject *Sender, TShiftState Shift, int X, int Y);
    void OnMouseUp(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

protected:
    // True when a receiver is connected to Signal: a control that paints a
    // default without an owner-drawing receiver asks this.
    template <class F> bool HasReceiver(F Signal) const
    {
        return isSignalConnected(QMetaMethod::fromSignal(Signal));
    }

    // Paints the area of Canvas()->ClipRect(); the canvas starts with the
    // control's font and a solid brush of its colour.
    virtual void Paint() = 0;
    void paintEvent(QPaintEvent *Event) override;
    // The inherited mouse handling: fires OnMouseDown, OnMouseMove, OnMouseUp.
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

    // Fixes the control to W x H: any later resize gives this size again.
    void SetFixedClientSize(int W, int H);

private:
    TCanvas *FCanvas = nullptr;
    TColor FColor = clBtnFace;
    TFont FFont;
};
