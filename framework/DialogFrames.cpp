#include "framework/DialogFrames.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

namespace {

const char *const FixedSizeProperty = "FixedSize";

class TDialogFrames : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *Object, QEvent *Event) override
    {
        // Shown but not yet mapped: the window manager still reads the new frame.
        if (Event->type() == QEvent::Show)
            if (auto *Dialog = qobject_cast<QDialog *>(Object); Dialog && Dialog->isWindow())
                SetDialogFrame(Dialog);
        return false;
    }
};

} // namespace

void KeepFixedSize(QDialog *Dialog)
{
    Dialog->setProperty(FixedSizeProperty, true);
}

void SetDialogFrame(QDialog *Dialog)
{
    // By now the dialog has the size it is shown at.
    if (Dialog->property(FixedSizeProperty).toBool()) Dialog->setFixedSize(Dialog->size());
    const Qt::WindowFlags Old = Dialog->windowFlags();
    const Qt::WindowFlags New =
        (Old & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)) |
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
        Qt::WindowCloseButtonHint;
    if (New == Old) return;
    // Told to the window itself, so that a created one is not made again.
    Dialog->overrideWindowFlags(New);
    if (QWindow *Window = Dialog->windowHandle()) Window->setFlags(New);
}

void InstallDialogFrames()
{
    static TDialogFrames *Frames = nullptr;
    if (Frames == nullptr) {
        Frames = new TDialogFrames(qApp);
        qApp->installEventFilter(Frames);
    }
}
