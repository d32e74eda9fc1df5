// Finding one's way around the image view: Ctrl+wheel and pinch zoom at the
// mouse, the middle button or Space with the left button drag the view.
#include "app/VXMain.h"
#include "controls/PixelBox.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>
#include <cmath>

namespace {

// A field that takes Space as a character.
bool TakesText(const QWidget *W)
{
    if (W == nullptr) return false;
    if (qobject_cast<const QLineEdit *>(W) || qobject_cast<const QTextEdit *>(W) ||
        qobject_cast<const QPlainTextEdit *>(W) || qobject_cast<const QAbstractSpinBox *>(W))
        return true;
    const auto *Combo = qobject_cast<const QComboBox *>(W);
    return Combo && Combo->isEditable();
}

// The next cell size of a zoom step: about a quarter more or less, at least one.
int ZoomStep(int Size, bool In)
{
    const int Step = std::max(1, int(std::lround(Size * 0.25)));
    return std::clamp(In ? Size + Step : Size - std::max(1, int(std::lround(Size * 0.2))), 1, 50);
}

} // namespace

bool TMainForm::InImageView(QPoint Global) const
{
    const QWidget *Port = ScrollBox->viewport();
    return BackPanel->isVisible() && Port->rect().contains(Port->mapFromGlobal(Global));
}

void TMainForm::ZoomAt(int NewSize, QPoint Global)
{
    NewSize = std::clamp(NewSize, 1, 50);
    if (NewSize == PixelBox->PixelSize() || !BackPanel->isVisible()) return;
    // Where the mouse is, counted in cells (a cell and a grid line each).
    const auto Pitch = [this] {
        return double(PixelBox->PixelToRect(1, 0).Left - PixelBox->PixelToRect(0, 0).Left);
    };
    const QPoint InPort = ScrollBox->viewport()->mapFromGlobal(Global);
    const QPointF InBox = PixelBox->mapFromGlobal(QPointF(Global));
    const QPointF Cells = InBox / Pitch();
    PixelBox->SetPixelSize(NewSize);
    UpdateControls();
    // The same point of the image, at the new size, under the mouse again.
    const double X = Cells.x() * Pitch(), Y = Cells.y() * Pitch();
    ScrollBox->horizontalScrollBar()->setValue(int(std::lround(X - InPort.x())));
    ScrollBox->verticalScrollBar()->setValue(int(std::lround(Y - InPort.y())));
}

bool TMainForm::ZoomEvent(QObject *Receiver, QEvent *Event)
{
    auto *Widget = qobject_cast<QWidget *>(Receiver);
    if (Widget == nullptr || !(Widget == ScrollBox || ScrollBox->isAncestorOf(Widget)))
        return false;
    if (Event->type() == QEvent::NativeGesture) {
        auto *Gesture = static_cast<QNativeGestureEvent *>(Event);
        if (Gesture->gestureType() != Qt::ZoomNativeGesture) return false;
        FZoomScale *= 1.0 + Gesture->value();
        const int Size = PixelBox->PixelSize();
        const int Wanted = std::clamp(int(std::lround(Size * FZoomScale)), 1, 50);
        if (Wanted != Size) {
            ZoomAt(Wanted, Gesture->globalPosition().toPoint());
            FZoomScale = 1.0;
        }
        return true;
    }
    auto *Wheel = static_cast<QWheelEvent *>(Event);
    if (!(Wheel->modifiers() & Qt::ControlModifier)) return false;
    // Touchpads send small deltas: a step for every notch's worth.
    FZoomDelta += Wheel->angleDelta().y();
    while (std::abs(FZoomDelta) >= 120) {
        const bool In = FZoomDelta > 0;
        FZoomDelta += In ? -120 : 120;
        ZoomAt(ZoomStep(PixelBox->PixelSize(), In), Wheel->globalPosition().toPoint());
    }
    return true;
}

bool TMainForm::PanEvent(QObject *Receiver, QEvent *Event)
{
    switch (Event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *Key = static_cast<QKeyEvent *>(Event);
        if (Key->key() != Qt::Key_Space || QApplication::activeModalWidget()) return false;
        if (Event->type() == QEvent::KeyRelease) {
            if (Key->isAutoRepeat() || !FSpaceHeld) return FSpaceHeld;
            FSpaceHeld = false;
            if (!FPanFrom) QApplication::restoreOverrideCursor();
            return true;
        }
        if (FSpaceHeld) return true; // its repeats
        auto *Widget = qobject_cast<QWidget *>(Receiver);
        if (Widget == nullptr || Widget->window() != this || TakesText(Widget) || StatusMouseDown ||
            !InImageView(QCursor::pos()))
            return false;
        FSpaceHeld = true;
        QApplication::setOverrideCursor(Qt::OpenHandCursor);
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto *Mouse = static_cast<QMouseEvent *>(Event);
        const bool Pan = Mouse->button() == Qt::MiddleButton ||
                         (Mouse->button() == Qt::LeftButton && FSpaceHeld);
        if (!Pan || FPanFrom || !InImageView(Mouse->globalPosition().toPoint())) return false;
        FPanFrom = Mouse->globalPosition().toPoint();
        FPanButton = Mouse->button();
        if (FSpaceHeld)
            QApplication::changeOverrideCursor(Qt::ClosedHandCursor);
        else
            QApplication::setOverrideCursor(Qt::ClosedHandCursor);
        return true;
    }
    case QEvent::MouseMove: {
        if (!FPanFrom) return false;
        const QPoint At = static_cast<QMouseEvent *>(Event)->globalPosition().toPoint();
        const QPoint By = At - *FPanFrom;
        FPanFrom = At;
        ScrollBox->horizontalScrollBar()->setValue(ScrollBox->horizontalScrollBar()->value() -
                                                   By.x());
        ScrollBox->verticalScrollBar()->setValue(ScrollBox->verticalScrollBar()->value() - By.y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!FPanFrom || static_cast<QMouseEvent *>(Event)->button() != FPanButton) return false;
        FPanFrom.reset();
        if (FSpaceHeld)
            QApplication::changeOverrideCursor(Qt::OpenHandCursor);
        else
            QApplication::restoreOverrideCursor();
        return true;
    }
    default:
        return false;
    }
}

// ---- Fit and actual pixels ----

int TMainForm::FitSize(const TImageData &D) const
{
    // The view's room without scroll bars: the panel the image view fills
    // (always laid out, unlike the view itself while no picture is open).
    const QWidget *Room = BackPanel->parentWidget();
    const int Frame = 2 * ScrollBox->frameWidth();
    return FitPixelSize({D.OrgBmp->Width(), D.OrgBmp->Height()}, Room->width() - Frame,
                        Room->height() - Frame, D.Grid);
}

void TMainForm::FitOnOpen(TImageData &D)
{
    if (isVisible()) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        D.Size = FitSize(D);
    } else
        FFitPending.push_back(&D);
}

// The pictures of the command line were opened before the window had a size.
void TMainForm::FitPending()
{
    if (FFitPending.empty()) return;
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    SyncImageData(true);
    for (TImageData *D : FFitPending)
        if (FDocuments.IndexOf(D) >= 0) {
            D->Size = FitSize(*D);
            D->PositionHorz = D->PositionVert = 0;
        }
    FFitPending.clear();
    SyncImageData(false);
    UpdateControls();
}

void TMainForm::FitAction1Execute()
{
    if (CurrentImage == nullptr) return;
    PixelBox->SetPixelSize(FitSize(*CurrentImage));
    UpdateControls();
    ScrollBox->horizontalScrollBar()->setValue(0);
    ScrollBox->verticalScrollBar()->setValue(0);
}

// One screen pixel per image pixel, keeping the middle of the view in place.
void TMainForm::ActualPixelsAction1Execute()
{
    const QWidget *Port = ScrollBox->viewport();
    ZoomAt(1, Port->mapToGlobal(Port->rect().center()));
}
