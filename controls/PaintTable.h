// A plain surface that paints nothing itself: every repaint goes to OnPaint,
// which draws on Canvas(). Colour swatches, the image preview and dialog
// previews are built on it. It takes the arrow keys when focused.
#pragma once

#include "controls/CustomControl.h"

using TKeyEvent = std::function<void(TObject *Sender, int &Key, Qt::KeyboardModifiers Shift)>;
using TMouseWheelEvent = std::function<void(TObject *Sender, Qt::KeyboardModifiers Shift,
                                            int WheelDelta, TPoint MousePos, bool &Handled)>;

class TPaintTable : public TCustomControl
{
    Q_OBJECT
public:
    explicit TPaintTable(QWidget *Parent = nullptr);

    QSize sizeHint() const override { return {105, 105}; }

    TNotifyEvent OnPaint;
    // Key is a Qt key code; setting it to 0 stops further handling.
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TMouseWheelEvent OnMouseWheel;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void Paint() override;
    bool event(QEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
};
