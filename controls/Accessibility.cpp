/*
 * Gives screen readers a view of owner-drawn controls. InstallControlsAccessibility registers
 * ControlsFactory once; Qt then asks the factory for each object it meets. The factory answers
 * with a TAccessibleParts for a TStatusBar or a TXTabBase, and with a TNamedComboBox for a
 * non-editable combo box that has a name. A TAccessibleParts reads its parts through two callbacks
 * and makes a TPartInterface for each index the first time that index is asked for. Each part
 * keeps only its owner and its index and asks the owner again whenever it is read; the owner's
 * destructor removes every part it registered.
 */
#include "controls/Accessibility.h"

#include "controls/StatusBar.h"
#include "controls/XTabBase.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>

namespace {

// One part: everything it says is asked of its control when it is read, so it
// never goes stale; a part beyond the current count is no longer valid.
class TPartInterface : public QAccessibleInterface
{
public:
    // The part keeps its owner's address; the owner deletes every registered part in its
    // destructor, so a part does not outlive it in Qt's cache.
    TPartInterface(const TAccessibleParts *Owner, int Index) : FOwner(Owner), FIndex(Index) {}

    // A part whose index has fallen beyond the count is invalid but not deleted, so it is valid
    // again once the count grows back.
    bool isValid() const override { return FOwner->isValid() && FIndex < FOwner->childCount(); }
    // A part has no QObject of its own; only its owner does.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return FOwner->window(); }
    // parent() must return a non-const pointer, hence the const_cast of the owner kept as const.
    QAccessibleInterface *parent() const override { return const_cast<TAccessibleParts *>(FOwner); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text Kind) const override
    {
        // Only the name is given; every other text, and any text of an invalid part, is empty.
        return Kind == QAccessible::Name && isValid() ? FOwner->Part(FIndex).Name : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid()) return {};
        const QRect R = FOwner->Part(FIndex).Rect;
        const auto *W = static_cast<const QWidget *>(FOwner->object());
        // Qt expects screen coordinates, so the part's top-left is mapped through the owner's
        // widget while its size stays the same; a part out of view gets a null rectangle.
        return R.isEmpty() ? QRect() : QRect(W->mapToGlobal(R.topLeft()), R.size());
    }
    QAccessible::Role role() const override { return FOwner->PartRole(); }
    QAccessible::State state() const override
    {
        QAccessible::State S;
        if (!isValid()) return S;
        const TAccessiblePart P = FOwner->Part(FIndex);
        // A part with an empty rectangle is reported both invisible and offscreen.
        S.invisible = P.Rect.isEmpty();
        S.offscreen = S.invisible;
        // Status panels are read-only, and tabs are selectable with the current one selected.
        S.readOnly = FOwner->PartRole() == QAccessible::StaticText;
        S.selectable = FOwner->PartRole() == QAccessible::PageTab;
        S.selected = P.Selected;
        return S;
    }

private:
    const TAccessibleParts *FOwner;
    int FIndex;
};

// A combo box by its given name, its choice as the value, its list as the child.
class TNamedComboBox : public QAccessibleWidget
{
public:
    explicit TNamedComboBox(QComboBox *Box) : QAccessibleWidget(Box, QAccessible::ComboBox) {}

    QComboBox *Box() const { return static_cast<QComboBox *>(widget()); }
    QString text(QAccessible::Text Kind) const override
    {
        // The name set on the box is returned instead of the current choice, and the choice is
        // given as the value.
        if (Kind == QAccessible::Name) return Box()->accessibleName();
        if (Kind == QAccessible::Value) return Box()->currentText();
        return QAccessibleWidget::text(Kind);
    }
    // The only child is the popup's list view.
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int Index) const override
    {
        return Index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *Child) const override
    {
        return Child && Child->object() == Box()->view() ? 0 : -1;
    }
    QAccessible::State state() const override
    {
        QAccessible::State S = QAccessibleWidget::state();
        S.expandable = true;
        // The box counts as expanded exactly while its popup view is shown.
        S.expanded = Box()->view()->isVisible();
        S.collapsed = !S.expanded;
        return S;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &Action) override
    {
        // Both actions open the popup; any other action name does nothing.
        if (Action == showMenuAction() || Action == pressAction()) Box()->showPopup();
    }
};

QAccessibleInterface *ControlsFactory(const QString &, QObject *Object)
{
    // Editable combo boxes and boxes with no name are left to Qt, because the factory returns
    // nullptr for them.
    if (auto *Box = qobject_cast<QComboBox *>(Object);
        Box && !Box->isEditable() && !Box->accessibleName().isEmpty())
        return new TNamedComboBox(Box);
    if (auto *Bar = qobject_cast<TStatusBar *>(Object)) {
        return new TAccessibleParts(
            Bar, QAccessible::StatusBar, QAccessible::StaticText,
            [Bar] { return Bar->PanelCount(); },
            [Bar](int I) {
                // TRect keeps edges and QRect keeps a size: Left 0, Top 0, Right 100, Bottom 20
                // gives a 100 x 20 rectangle at 0,0, so Right and Bottom are outside the panel.
                const TRect R = Bar->PanelRect(I);
                return TAccessiblePart{Bar->PanelText(I),
                                       QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top),
                                       false};
            });
    }
    if (auto *Strip = qobject_cast<TXTabBase *>(Object)) {
        return new TAccessibleParts(
            Strip, QAccessible::PageTabList, QAccessible::PageTab,
            [Strip] { return Strip->Tabs().Count(); },
            [Strip](int I) {
                // A tab is selected when its index is the strip's current tab index.
                return TAccessiblePart{Strip->TabName(I), Strip->TabRect(I),
                                       I == Strip->TabIndex()};
            });
    }
    // Returning nullptr lets Qt's own interfaces handle every other object.
    return nullptr;
}

} // namespace

TAccessibleParts::TAccessibleParts(QWidget *Widget, QAccessible::Role Role,
                                   QAccessible::Role PartRole, std::function<int()> Count,
                                   std::function<TAccessiblePart(int)> Part)
    : QAccessibleWidget(Widget, Role), FPartRole(PartRole), FCount(std::move(Count)),
      FPart(std::move(Part))
{
}

// Deleting by id removes each part from Qt's cache as well.
TAccessibleParts::~TAccessibleParts()
{
    for (QAccessible::Id Id : FChildren)
        QAccessible::deleteAccessibleInterface(Id);
}

int TAccessibleParts::childCount() const
{
    // An owner whose widget is gone reports no parts, which in turn makes every part invalid.
    return isValid() ? FCount() : 0;
}

QAccessibleInterface *TAccessibleParts::child(int Index) const
{
    if (Index < 0 || Index >= childCount()) return nullptr;
    // The list grows up to Index, so asking for child 3 first registers parts 0 ... 3. Each part
    // is made with its own position, so ids stay in index order.
    while (int(FChildren.size()) <= Index)
        FChildren.push_back(QAccessible::registerAccessibleInterface(
            new TPartInterface(this, int(FChildren.size()))));
    return QAccessible::accessibleInterface(FChildren[size_t(Index)]);
}

int TAccessibleParts::indexOfChild(const QAccessibleInterface *Child) const
{
    // Only ids below the current count are searched, so a part beyond the count is not found.
    for (size_t I = 0; I < FChildren.size() && int(I) < childCount(); ++I)
        if (QAccessible::accessibleInterface(FChildren[I]) == Child) return int(I);
    return -1;
}

QAccessibleInterface *TAccessibleParts::childAt(int X, int Y) const
{
    // The screen point is mapped into the widget, and the first part whose rectangle holds it
    // wins; empty rectangles hold no point.
    const QPoint P = widget()->mapFromGlobal(QPoint(X, Y));
    for (int I = 0; I < childCount(); ++I)
        if (FPart(I).Rect.contains(P)) return child(I);
    return nullptr;
}

void InstallControlsAccessibility()
{
    // The static's initialiser runs only once, so later calls install nothing more.
    static const bool Installed = [] {
        QAccessible::installFactory(ControlsFactory);
        return true;
    }();
    (void)Installed;
}
