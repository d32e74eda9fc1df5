// The message boxes of Utils: the only widget code of the framework's utilities.
#include "framework/Utils.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

namespace {

// The window a message box belongs to: the active one, else the visible main window.
QWidget *Owner()
{
    if (QWidget *Modal = QApplication::activeModalWidget()) return Modal;
    if (QWidget *Active = QApplication::activeWindow()) return Active;
    for (QWidget *W : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(W) && W->isVisible()) return W;
    return nullptr;
}

int Show(QMessageBox::Icon Icon, const QString &Text, QMessageBox::StandardButtons Buttons,
         QMessageBox::StandardButton Default)
{
    QMessageBox Box(Icon, QGuiApplication::applicationDisplayName(), Text, Buttons, Owner());
    Box.setDefaultButton(Default);
    return Box.exec();
}

} // namespace

void InfoBox(const QString &Text)
{
    Show(QMessageBox::Information, Text, QMessageBox::Ok, QMessageBox::Ok);
}

int QuestionBox(const QString &Text)
{
    const int Answer =
        Show(QMessageBox::Question, Text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    return Answer == QMessageBox::Yes ? IDYES : IDNO;
}
