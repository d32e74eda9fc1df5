/*
 * Walks a form's object tree depth first, visiting each child before its own children, for
 * ForEachComponent.
 */
#include "framework/FormComponents.h"

#include <QMenu>
#include <QWidget>

namespace {

void Visit(QObject *Parent, const std::function<void(QObject *)> &Fn)
{
    for (QObject *Child : Parent->children()) {
        Fn(Child);
        auto *Widget = qobject_cast<QWidget *>(Child);
        // A QMenu counts as a window, so it is excepted here.
        if (Widget && Widget->isWindow() && !qobject_cast<QMenu *>(Widget)) continue;
        Visit(Child, Fn);
    }
}

} // namespace

void ForEachComponent(QWidget *Form, const std::function<void(QObject *)> &Fn)
{
    if (Form) Visit(Form, Fn);
}
