// What a screen reader reads of our controls. An owner-drawn control made of
// parts, such as the panels of a status bar or the tabs of a strip, gives each
// part as a child with a name, a place and whether it is the selected one. A
// combo box given a name keeps it; Qt on Linux names a combo box by its choice.
#pragma once

#include <QAccessibleWidget>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

struct TAccessiblePart
{
    QString Name;
    QRect Rect; // in the control's coordinates; empty when out of view
    bool Selected = false;
};

class TAccessibleParts : public QAccessibleWidget
{
public:
    TAccessibleParts(QWidget *Widget, QAccessible::Role Role, QAccessible::Role PartRole,
                     std::function<int()> Count, std::function<TAccessiblePart(int)> Part);
    ~TAccessibleParts() override;

    int childCount() const override;
    QAccessibleInterface *child(int Index) const override;
    int indexOfChild(const QAccessibleInterface *Child) const override;
    QAccessibleInterface *childAt(int X, int Y) const override;

    QAccessible::Role PartRole() const { return FPartRole; }
    TAccessiblePart Part(int Index) const { return FPart(Index); }

private:
    QAccessible::Role FPartRole;
    std::function<int()> FCount;
    std::function<TAccessiblePart(int)> FPart;
    // The children made so far, by index; Qt's accessibility cache owns them.
    mutable std::vector<QAccessible::Id> FChildren;
};

// Installs the factory for the status bar, the tab strips and named combo
// boxes; once per program, from the controls and dialogs that need it.
void InstallControlsAccessibility();
