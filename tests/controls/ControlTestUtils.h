// Mouse helpers for the control tests: presses and releases through Qt Test,
// moves (with buttons held) as plain mouse-move events, and pixel reading of
// a grabbed widget.
#pragma once

#include "platform/Types.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

inline void Press(QWidget *W, int X, int Y, Qt::MouseButton B = Qt::LeftButton)
{
    QTest::mousePress(W, B, Qt::NoModifier, QPoint(X, Y));
}

inline void Release(QWidget *W, int X, int Y, Qt::MouseButton B = Qt::LeftButton)
{
    QTest::mouseRelease(W, B, Qt::NoModifier, QPoint(X, Y));
}

inline void MoveTo(QWidget *W, int X, int Y, Qt::MouseButtons Held = Qt::NoButton)
{
    const QPointF P(X, Y);
    QMouseEvent E(QEvent::MouseMove, P, W->mapToGlobal(P), Qt::NoButton, Held, Qt::NoModifier);
    QApplication::sendEvent(W, &E);
}

inline QImage GrabImage(QWidget *W)
{
    return W->grab().toImage();
}

inline TColor PixelAt(const QImage &Img, int X, int Y)
{
    const QRgb c = Img.pixel(X, Y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}
