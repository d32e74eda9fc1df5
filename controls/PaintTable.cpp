#include "controls/PaintTable.h"

#include <QKeyEvent>
#include <QWheelEvent>

TPaintTable::TPaintTable(QWidget *Parent) : TCustomControl(Parent)
{
    resize(105, 105);
}

void TPaintTable::Paint()
{
    // The canvas arrives with the control's font and a brush of its colour.
    if (OnPaint) OnPaint(this);
}

bool TPaintTable::event(QEvent *Event)
{
    // Arrow keys stay with a focused table instead of moving the focus.
    if (Event->type() == QEvent::ShortcutOverride) {
        auto *K = static_cast<QKeyEvent *>(Event);
        switch (K->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            Event->accept();
            return true;
        default:
            break;
        }
    }
    return TCustomControl::event(Event);
}

void TPaintTable::keyPressEvent(QKeyEvent *Event)
{
    int Key = Event->key();
    if (OnKeyDown) OnKeyDown(this, Key, Event->modifiers());
    if (Key == 0)
        Event->accept();
    else
        TCustomControl::keyPressEvent(Event);
}

void TPaintTable::keyReleaseEvent(QKeyEvent *Event)
{
    int Key = Event->key();
    if (OnKeyUp) OnKeyUp(this, Key, Event->modifiers());
    if (Key == 0)
        Event->accept();
    else
        TCustomControl::keyReleaseEvent(Event);
}

void TPaintTable::wheelEvent(QWheelEvent *Event)
{
    bool Handled = false;
    if (OnMouseWheel) {
        const QPoint P = Event->position().toPoint();
        OnMouseWheel(this, Event->modifiers(), Event->angleDelta().y(), {P.x(), P.y()}, Handled);
    }
    if (Handled)
        Event->accept();
    else
        TCustomControl::wheelEvent(Event);
}

void TPaintTable::enterEvent(QEnterEvent *Event)
{
    if (OnMouseEnter) OnMouseEnter(this);
    TCustomControl::enterEvent(Event);
}

void TPaintTable::leaveEvent(QEvent *Event)
{
    if (OnMouseLeave) OnMouseLeave(this);
    TCustomControl::leaveEvent(Event);
}
