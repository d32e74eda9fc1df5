// The components of a window, as its text and level routines see them.
#pragma once

#include <functional>

class QObject;
class QWidget;

// Calls Fn for every descendant of Form in creation order, depth first. Other
// windows parented to Form (dialogs, file dialogs) are visited themselves but
// not entered: their controls belong to them. Pop-up menus are entered.
void ForEachComponent(QWidget *Form, const std::function<void(QObject *)> &Fn);
