#include "document/VXDocuments.h"

#include <algorithm>
#include <stdexcept>

const TDocumentList::TItem &TDocumentList::Item(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("document index " + std::to_string(Index));
    return FItems[size_t(Index)];
}

TImageData &TDocumentList::At(int Index) const
{
    return *Item(Index).Data;
}

TImageData *TDocumentList::Find(int Index) const
{
    return Index >= 0 && Index < Count() ? FItems[size_t(Index)].Data.get() : nullptr;
}

int TDocumentList::IndexOf(const TImageData *Data) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)].Data.get() == Data) return i;
    return -1;
}

const QString &TDocumentList::Name(int Index) const
{
    return Item(Index).Name;
}

void TDocumentList::SetName(int Index, const QString &Name)
{
    Item(Index);
    FItems[size_t(Index)].Name = Name;
}

QStringList TDocumentList::Names() const
{
    QStringList Result;
    for (const TItem &I : FItems)
        Result << I.Name;
    return Result;
}

int TDocumentList::Add(const QString &Name, std::unique_ptr<TImageData> Data)
{
    if (!Data) throw std::invalid_argument("no document");
    FItems.push_back({Name, std::move(Data)});
    return Count() - 1;
}

void TDocumentList::Remove(int Index)
{
    Item(Index);
    FItems.erase(FItems.begin() + Index);
}

void TDocumentList::Move(int From, int To)
{
    Item(From);
    Item(To);
    TItem Moved = std::move(FItems[size_t(From)]);
    FItems.erase(FItems.begin() + From);
    FItems.insert(FItems.begin() + To, std::move(Moved));
}

void TDocumentList::Clear()
{
    FItems.clear();
}

bool TDocumentList::IsChanged(int Index) const
{
    const TImageData *D = Find(Index);
    return D != nullptr && D->HasChanged;
}

int TDocumentList::ChangedCount() const
{
    return int(std::count_if(FItems.begin(), FItems.end(),
                             [](const TItem &I) { return I.Data->HasChanged; }));
}
