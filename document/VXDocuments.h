// The open documents, in tab order. The list owns them: closing one frees it.
// A document has one page or more (an icon file's sizes), each a TImageData
// with its own bitmaps, selection, view state and undo history; At and Find
// give the current page, so code that works on "the picture" works on it.
#pragma once

#include "document/VXClasses.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TDocumentList
{
public:
    int Count() const { return int(FItems.size()); }
    bool Empty() const { return FItems.empty(); }
    // The current page of the document at Index. Index outside 0 .. Count - 1
    // throws std::out_of_range.
    TImageData &At(int Index) const;
    // The current page of the document at Index, or null outside the list.
    TImageData *Find(int Index) const;
    // The position of the document with page Data, or -1 when it is not in the list.
    int IndexOf(const TImageData *Data) const;

    // The pages of the document at Index, in file order.
    int PageCount(int Index) const;
    TImageData &Page(int Index, int Page) const;
    std::vector<const TImageData *> Pages(int Index) const;
    int CurrentPage(int Index) const;
    // Page outside 0 .. PageCount - 1 throws std::out_of_range.
    void SetCurrentPage(int Index, int Page);
    // Rearranges the pages of the document at Index: Order gives, for each
    // page of the result, the index of a page to keep or -1 for the next page
    // of Added; pages not named are freed. Current is the result's current
    // page. An empty result, an index named twice or out of range, or a count
    // of -1s other than Added's size throws std::invalid_argument and changes
    // nothing.
    void ArrangePages(int Index, const std::vector<int> &Order,
                      std::vector<std::unique_ptr<TImageData>> Added, int Current);

    // The name the tab strip shows: the file's name, or "Unbenannt<n>".
    const QString &Name(int Index) const;
    void SetName(int Index, const QString &Name);
    QStringList Names() const;

    // Appends Data under Name and returns its index.
    int Add(const QString &Name, std::unique_ptr<TImageData> Data);
    // Appends a document of several pages (at least one), the first current.
    int Add(const QString &Name, std::vector<std::unique_ptr<TImageData>> Pages);
    // Frees the document at Index.
    void Remove(int Index);
    // Moves the document at From to position To; the others keep their order.
    void Move(int From, int To);
    // Frees every document.
    void Clear();

    // HasChanged of any page of the document at Index; false outside the list.
    bool IsChanged(int Index) const;
    // The number of documents with a changed page.
    int ChangedCount() const;
    // Grows with every change of any page of the document at Index (edits,
    // undo, redo), so that a copy of it can tell whether it is out of date.
    unsigned Generation(int Index) const;

private:
    struct TItem
    {
        QString Name;
        std::vector<std::unique_ptr<TImageData>> Pages;
        int Current = 0;
        TImageData &Data() const { return *Pages[size_t(Current)]; }
    };
    const TItem &Item(int Index) const;
    std::vector<TItem> FItems;
};
