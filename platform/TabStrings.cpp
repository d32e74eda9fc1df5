/*
 * Keeps the tab texts, each with an untyped object pointer, in one vector. Each accessor and
 * mutator that takes an index validates it through Check. Mutators call OnChange once after a
 * change: SetString, Clear and Move skip the call when nothing would change, and SetObject never
 * makes it.
 */
#include "platform/TabStrings.h"

#include <stdexcept>

void TTabStrings::Check(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("tab index " + std::to_string(Index) + " out of range");
}

void TTabStrings::Changed()
{
    if (OnChange) OnChange();
}

const QString &TTabStrings::Strings(int Index) const
{
    Check(Index);
    return FItems[Index].Text;
}

void TTabStrings::SetString(int Index, const QString &Text)
{
    Check(Index);
    if (FItems[Index].Text == Text) return;
    FItems[Index].Text = Text;
    Changed();
}

void *TTabStrings::Objects(int Index) const
{
    Check(Index);
    return FItems[Index].Object;
}

void TTabStrings::SetObject(int Index, void *Object)
{
    Check(Index);
    FItems[Index].Object = Object;
}

int TTabStrings::AddObject(const QString &Text, void *Object)
{
    FItems.push_back({Text, Object});
    Changed();
    return Count() - 1;
}

void TTabStrings::Insert(int Index, const QString &Text, void *Object)
{
    // An index equal to Count appends at the end; any other index must name an existing entry.
    if (Index != Count()) Check(Index);
    FItems.insert(FItems.begin() + Index, {Text, Object});
    Changed();
}

void TTabStrings::Delete(int Index)
{
    Check(Index);
    FItems.erase(FItems.begin() + Index);
    Changed();
}

void TTabStrings::Move(int From, int To)
{
    // Both ends are checked against the current list, so To is a final position; e.g. moving 0 to
    // 2 in [a, b, c] erases a and reinserts it at 2, giving [b, c, a].
    Check(From);
    Check(To);
    if (From == To) return;
    // Copied before the erase, which would otherwise destroy the element being moved.
    TItem Item = FItems[From];
    FItems.erase(FItems.begin() + From);
    FItems.insert(FItems.begin() + To, Item);
    Changed();
}

void TTabStrings::Clear()
{
    if (FItems.empty()) return;
    FItems.clear();
    Changed();
}

int TTabStrings::IndexOf(const QString &Text) const
{
    // Case-insensitive; with duplicate texts the first match wins, and -1 means no match.
    for (int i = 0; i < Count(); ++i)
        if (FItems[i].Text.compare(Text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TTabStrings::Assign(const QStringList &Texts)
{
    // Every earlier object pointer is dropped and each new entry gets nullptr. The notification
    // fires even when the texts are the same as before.
    FItems.clear();
    for (const QString &T : Texts)
        FItems.push_back({T, nullptr});
    Changed();
}

void TTabStrings::Assign(const TTabStrings &Source)
{
    // Assigning a list to itself neither copies nor notifies.
    if (&Source == this) return;
    FItems = Source.FItems;
    Changed();
}

QStringList TTabStrings::Texts() const
{
    QStringList L;
    for (const TItem &I : FItems)
        L << I.Text;
    return L;
}
