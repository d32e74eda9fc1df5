/*
 * Implements a control whose Paint only emits OnPaint, and forwards key, wheel and enter/leave
 * events as signals. The reference parameters let a directly connected receiver stop the default
 * handling.
 */
#include "controls/PaintTable.h"

#include <QKeyEvent>
#include <QWheelEvent>

TPaintTable::TPaintTable(QWidget *Parent) : TCustomControl(Parent)
{
    // The starting size matches sizeHint.
    resize(105, 105);
}

void TPaintTable::Paint()
{
    // The canvas arrives with the control's font and a brush of its colour.
    emit OnPaint(this);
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
            // Accepting ShortcutOverride makes Qt deliver the arrow key to this widget as a key
            // press, not as a shortcut.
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
    emit OnKeyDown(this, Key, Event->modifiers());
    // A receiver that set Key to 0 consumes the event; otherwise the base handling runs, which can
    // pass the key on to the parent.
    if (Key == 0)
        Event->accept();
    else
        TCustomControl::keyPressEvent(Event);
}

void TPaintTable::keyReleaseEvent(QKeyEvent *Event)
{
    int Key = Event->key();
    emit OnKeyUp(this, Key, Event->modifiers());
    if (Key == 0)
        Event->accept();
    else
        TCustomControl::keyReleaseEvent(Event);
}

void TPaintTable::wheelEvent(QWheelEvent *Event)
{
    bool Handled = false;
    const QPoint P = Event->position().toPoint();
    // Only the vertical wheel delta is reported; Handled stays false without a receiver, so the
    // base handling runs.
    emit OnMouseWheel(this, Event->modifiers(), Event->angleDelta().y(), {P.x(), P.y()}, Handled);
    if (Handled)
        Event->accept();
    else
        TCustomControl::wheelEvent(Event);
}

void TPaintTable::enterEvent(QEnterEvent *Event)
{
    // The signal is emitted before the base handling.
    emit OnMouseEnter(this);
    TCustomControl::enterEvent(Event);
}

void TPaintTable::leaveEvent(QEvent *Event)
{
    emit OnMouseLeave(this);
    TCustomControl::leaveEvent(Event);
}
