/*
 * Keeps the open documents in order, each with a name, its owned pages and the index of its
 * current page. Methods that take an index check it through Item, which throws std::out_of_range;
 * Find and IsChanged return null or false instead. ArrangePages validates a whole new page order
 * before moving any page. IsChanged, ChangedCount and Generation look across all pages of a
 * document.
 */
#include "document/VXDocuments.h"

#include <algorithm>
#include <stdexcept>

const TDocumentList::TItem &TDocumentList::Item(int Index) const
{
    // Every index-taking method that must not fail quietly routes through here, so a bad index
    // throws before anything is touched.
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("document index " + std::to_string(Index));
    return FItems[size_t(Index)];
}

TImageData &TDocumentList::At(int Index) const
{
    return Item(Index).Data();
}

TImageData *TDocumentList::Find(int Index) const
{
    return Index >= 0 && Index < Count() ? &FItems[size_t(Index)].Data() : nullptr;
}

// Any page of a document finds it, not only its current one; -1 when no document holds Data.
int TDocumentList::IndexOf(const TImageData *Data) const
{
    for (int i = 0; i < Count(); ++i)
        for (const auto &P : FItems[size_t(i)].Pages)
            if (P.get() == Data) return i;
    return -1;
}

int TDocumentList::PageCount(int Index) const
{
    return int(Item(Index).Pages.size());
}

TImageData &TDocumentList::Page(int Index, int Page) const
{
    const TItem &I = Item(Index);
    if (Page < 0 || Page >= int(I.Pages.size()))
        throw std::out_of_range("page " + std::to_string(Page));
    return *I.Pages[size_t(Page)];
}

std::vector<const TImageData *> TDocumentList::Pages(int Index) const
{
    std::vector<const TImageData *> Result;
    for (const auto &P : Item(Index).Pages)
        Result.push_back(P.get());
    return Result;
}

int TDocumentList::CurrentPage(int Index) const
{
    return Item(Index).Current;
}

void TDocumentList::SetCurrentPage(int Index, int Page)
{
    // Called for its range checks only, so Current never takes an invalid page.
    this->Page(Index, Page);
    FItems[size_t(Index)].Current = Page;
}

void TDocumentList::ArrangePages(int Index, const std::vector<int> &Order,
                                 std::vector<std::unique_ptr<TImageData>> Added, int Current)
{
    Item(Index); // the range check
    TItem &It = FItems[size_t(Index)];
    std::vector<bool> Kept(It.Pages.size(), false);
    size_t NewCount = 0;
    // A non-negative entry names an old page and a negative one takes the next of Added in turn;
    // e.g. Order {1, -1, 0} gives old page 1, Added[0], old page 0.
    for (int Old : Order) {
        if (Old < 0) {
            ++NewCount;
            continue;
        }
        if (Old >= int(It.Pages.size()) || Kept[size_t(Old)])
            throw std::invalid_argument("page named twice or unknown");
        Kept[size_t(Old)] = true;
    }
    // All checks run before any page moves, so a throw leaves the document as it was.
    if (Order.empty() || NewCount != Added.size() || Current < 0 || Current >= int(Order.size()) ||
        std::find(Added.begin(), Added.end(), nullptr) != Added.end())
        throw std::invalid_argument("bad page order");
    std::vector<std::unique_ptr<TImageData>> Pages;
    Pages.reserve(Order.size());
    size_t Next = 0;
    for (int Old : Order)
        Pages.push_back(Old < 0 ? std::move(Added[Next++]) : std::move(It.Pages[size_t(Old)]));
    // Old pages that Order leaves out are destroyed here.
    It.Pages = std::move(Pages);
    It.Current = Current;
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
    std::vector<std::unique_ptr<TImageData>> Pages;
    Pages.push_back(std::move(Data));
    return Add(Name, std::move(Pages));
}

int TDocumentList::Add(const QString &Name, std::vector<std::unique_ptr<TImageData>> Pages)
{
    // A document always has at least one page and no null page.
    if (Pages.empty() || std::find(Pages.begin(), Pages.end(), nullptr) != Pages.end())
        throw std::invalid_argument("no document");
    FItems.push_back({Name, std::move(Pages), 0});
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
    // To indexes the list after From is taken out; e.g. From 0, To 2 in [A, B, C] gives [B, C, A].
    TItem Moved = std::move(FItems[size_t(From)]);
    FItems.erase(FItems.begin() + From);
    FItems.insert(FItems.begin() + To, std::move(Moved));
}

void TDocumentList::Clear()
{
    FItems.clear();
}

namespace {

bool AnyChanged(const std::vector<std::unique_ptr<TImageData>> &Pages)
{
    return std::any_of(Pages.begin(), Pages.end(), [](const auto &P) { return P->HasChanged; });
}

} // namespace

bool TDocumentList::IsChanged(int Index) const
{
    // An out-of-range index counts as unchanged rather than throwing.
    return Index >= 0 && Index < Count() && AnyChanged(FItems[size_t(Index)].Pages);
}

int TDocumentList::ChangedCount() const
{
    return int(std::count_if(FItems.begin(), FItems.end(),
                             [](const TItem &I) { return AnyChanged(I.Pages); }));
}

unsigned TDocumentList::Generation(int Index) const
{
    // Each page's count only grows, so any change on any page changes the sum, and unsigned
    // overflow wraps.
    unsigned Sum = 0;
    for (const auto &P : Item(Index).Pages)
        Sum += P->Generation();
    return Sum;
}
