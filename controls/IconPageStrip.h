// The page strip: a column of small pictures, one per page of an icon
// document, each with its size under it; a click selects a page.
#pragma once

#include "controls/CustomControl.h"

#include <QScrollArea>
#include <QStringList>
#include <functional>
#include <vector>

class TBitmap;
class TIconPageItem;

class TIconPageStrip : public QScrollArea
{
    Q_OBJECT
public:
    explicit TIconPageStrip(QWidget *Parent = nullptr);

    // Where the pictures come from: the bitmap of page Index, read at each
    // paint (the owner's bitmaps may be replaced between paints).
    std::function<const TBitmap *(int Index)> PageBitmap;

    // One item per label, with the accessible names given; Current is
    // marked as selected.
    void SetPages(const QStringList &Labels, const QStringList &AccessibleNames, int Current);
    int Count() const { return int(FItems.size()); }
    const QStringList &Labels() const { return FLabels; }
    int Current() const { return FCurrent; }
    void SetCurrent(int Index);
    // Repaints the picture of page Index (after an edit).
    void UpdatePage(int Index);
    // The item of page Index, for tests and screen readers.
    QWidget *Item(int Index) const;

    // The side of the square a picture is shown in; larger pages are reduced.
    static constexpr int PictureSide = 64;

signals:
    // A page was clicked.
    void OnSelectPage(TObject *Sender, int Index);

private:
    friend class TIconPageItem;
    void ItemClicked(int Index);
    // The strip's width for items of ItemWidth, with room for the scroll bar.
    void FitWidth(int ItemWidth);
    QWidget *FColumn = nullptr;
    std::vector<TIconPageItem *> FItems;
    QStringList FLabels;
    int FCurrent = -1;
};
