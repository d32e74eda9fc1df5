// A plain surface that paints nothing itself: every repaint goes to OnPaint,
// which draws on Canvas(). Colour swatches, the image preview and dialog
// previews are built on it. It takes the arrow keys when focused.
#pragma once

#include "controls/CustomControl.h"

class TPaintTable : public TCustomControl
{
    Q_OBJECT
public:
    explicit TPaintTable(QWidget *Parent = nullptr);

    QSize sizeHint() const override { return {105, 105}; }

signals:
    void OnPaint(TObject *Sender);
    // Key is a Qt key code; setting it to 0 stops further handling (connect
    // directly: the control reads the answer).
    void OnKeyDown(TObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void OnKeyUp(TObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void OnMouseWheel(TObject *Sender, Qt::KeyboardModifiers Shift, int WheelDelta, TPoint MousePos,
                      bool &Handled);
    void OnMouseEnter(TObject *Sender);
    void OnMouseLeave(TObject *Sender);

protected:
    void Paint() override;
    bool event(QEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
};
