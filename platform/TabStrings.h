// A string list with an object per entry (the tab list of the tab strips; the main
// window keeps a document per tab), and a notification after every change.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TTabStrings
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // Index outside 0 .. Count - 1 throws std::out_of_range.
    const QString &Strings(int Index) const;
    void SetString(int Index, const QString &Text);
    void *Objects(int Index) const;
    void SetObject(int Index, void *Object);
    template <class T> T *ObjectAs(int Index) const { return static_cast<T *>(Objects(Index)); }

    int Add(const QString &Text) { return AddObject(Text, nullptr); }
    int AddObject(const QString &Text, void *Object);
    void Insert(int Index, const QString &Text, void *Object = nullptr);
    void Delete(int Index);
    void Move(int From, int To);
    void Clear();
    int IndexOf(const QString &Text) const;
    // Replaces the whole list (one notification).
    void Assign(const QStringList &Texts);
    void Assign(const TTabStrings &Source);
    QStringList Texts() const;

    // Called after every change.
    std::function<void()> OnChange;

private:
    struct TItem
    {
        QString Text;
        void *Object = nullptr;
    };
    void Check(int Index) const;
    void Changed();
    std::vector<TItem> FItems;
};
