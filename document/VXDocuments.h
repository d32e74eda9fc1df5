// The open documents, in tab order. The list owns them: closing one frees it.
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
    // Index outside 0 .. Count - 1 throws std::out_of_range.
    TImageData &At(int Index) const;
    // The document at Index, or null outside the list.
    TImageData *Find(int Index) const;
    // The position of Data, or -1 when it is not in the list.
    int IndexOf(const TImageData *Data) const;

    // The name the tab strip shows: the file's name, or "Unbenannt<n>".
    const QString &Name(int Index) const;
    void SetName(int Index, const QString &Name);
    QStringList Names() const;

    // Appends Data under Name and returns its index.
    int Add(const QString &Name, std::unique_ptr<TImageData> Data);
    // Frees the document at Index.
    void Remove(int Index);
    // Moves the document at From to position To; the others keep their order.
    void Move(int From, int To);
    // Frees every document.
    void Clear();

    // HasChanged of the document at Index; false outside the list.
    bool IsChanged(int Index) const;
    // The number of documents with HasChanged.
    int ChangedCount() const;

private:
    struct TItem
    {
        QString Name;
        std::unique_ptr<TImageData> Data;
    };
    const TItem &Item(int Index) const;
    std::vector<TItem> FItems;
};
