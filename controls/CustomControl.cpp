/*
 * Implements the base of the self-painted controls. paintEvent wraps Qt's painter in a TCanvas
 * that starts with the control's font, a solid brush of its colour and the damaged rectangle as
 * clip. It exposes that canvas through Canvas() only while the subclass's Paint runs. Mouse press,
 * move and release become the OnMouseDown, OnMouseMove and OnMouseUp signals with widget-relative
 * integer coordinates. DrawBitmapTransparent copies part of a bitmap while skipping one key
 * colour.
 */
#include "controls/CustomControl.h"

#include "platform/Bitmap.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

// Result is left untouched when false is returned, so callers must test the return value before
// reading it.
bool QtToMouseButton(Qt::MouseButton Button, TMouseButton &Result)
{
    switch (Button) {
    case Qt::LeftButton:
        Result = mbLeft;
        return true;
    case Qt::RightButton:
        Result = mbRight;
        return true;
    case Qt::MiddleButton:
        Result = mbMiddle;
        return true;
    default:
        return false;
    }
}

TCustomControl::TCustomControl(QWidget *Parent) : QWidget(Parent)
{
    // Every paint covers its whole area, so Qt need not clear it first; skipped
    // parts keep their last picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

TCustomControl::~TCustomControl() = default;

void TCustomControl::SetColor(TColor Value)
{
    // An equal value returns early so no repaint is queued; update() only schedules one.
    if (Value == FColor) return;
    FColor = Value;
    update();
}

void TCustomControl::SetFont(const TFont &Value)
{
    if (Value == FFont) return;
    FFont = Value;
    update();
}

void TCustomControl::paintEvent(QPaintEvent *Event)
{
    QPainter Painter(this);
    TCanvas C(&Painter);
    C.Font = FFont;
    C.Brush.Color = FColor;
    C.Brush.Style = bsSolid;
    const QRect R = Event->rect();
    // QRect's right() and bottom() are inclusive, so adding 1 gives the exclusive edges TRect
    // uses: a 10 x 5 area at (0, 0) has right() 9 and bottom() 4, giving the clip (0, 0, 10, 5).
    C.SetClipRect(Rect(R.left(), R.top(), R.right() + 1, R.bottom() + 1));
    // FCanvas points at the local C only while Paint runs and is reset right after, so Canvas()
    // never returns a pointer to a canvas that is gone.
    FCanvas = &C;
    Paint();
    FCanvas = nullptr;
}

void TCustomControl::SetFixedClientSize(int W, int H)
{
    setFixedSize(W, H);
}

namespace {

TShiftState ShiftOf(const QMouseEvent *Event)
{
    // Qt's buttons() includes the button that caused a press but excludes the one released by a
    // release event.
    return {Event->modifiers(), Event->buttons()};
}

} // namespace

void TCustomControl::mousePressEvent(QMouseEvent *Event)
{
    TMouseButton B;
    const QPoint P = Event->position().toPoint();
    // Other buttons, such as extra side buttons, fire no signal.
    if (QtToMouseButton(Event->button(), B))
        emit OnMouseDown(this, B, ShiftOf(Event), P.x(), P.y());
}

void TCustomControl::mouseMoveEvent(QMouseEvent *Event)
{
    const QPoint P = Event->position().toPoint();
    emit OnMouseMove(this, ShiftOf(Event), P.x(), P.y());
}

void TCustomControl::mouseReleaseEvent(QMouseEvent *Event)
{
    TMouseButton B;
    const QPoint P = Event->position().toPoint();
    if (QtToMouseButton(Event->button(), B)) emit OnMouseUp(this, B, ShiftOf(Event), P.x(), P.y());
}

void DrawBitmapTransparent(TCanvas &Canvas, int X, int Y, const TBitmap &Source, const TRect &Src,
                           TColor Transparent)
{
    // The brush is reset so the colour changes below start from a default brush, and it is
    // restored at the end so the caller's brush survives.
    const TBrush Saved = Canvas.Brush;
    Canvas.Brush = TBrush();
    const TColor Key = ColorToRGB(Transparent);
    // One fill per run of equal opaque pixels keeps the calls few.
    for (int y = Src.Top; y < Src.Bottom; ++y) {
        int x = Src.Left;
        while (x < Src.Right) {
            const TColor C = Source.GetPixel(x, y);
            int e = x + 1;
            // e ends one past the run of pixels exactly equal to C: a row A A B from Src.Left 0
            // gives one fill two pixels wide (x 0 to 2), then one for B.
            while (e < Src.Right && Source.GetPixel(e, y) == C)
                ++e;
            // Runs in the key colour draw nothing, so the canvas keeps what was under them.
            if (C != Key) {
                Canvas.Brush.Color = C;
                // Offsets by Src's top-left so that pixel (Src.Left, Src.Top) lands on (X, Y);
                // each fill is one row tall.
                Canvas.FillRect(
                    {X + x - Src.Left, Y + y - Src.Top, X + e - Src.Left, Y + y - Src.Top + 1});
            }
            x = e;
        }
    }
    Canvas.Brush = Saved;
}
