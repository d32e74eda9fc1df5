// The icon preview: every page of an icon at its real size and at twice it,
// on a light, a dark and a checkerboard background, one row per page.
#pragma once

#include <QWidget>
#include <functional>

class TBitmap;

class TIconPreview : public QWidget
{
    Q_OBJECT
public:
    explicit TIconPreview(QWidget *Parent = nullptr);

    // The pages shown, read at each paint.
    std::function<int()> PageCount;
    std::function<const TBitmap *(int Index)> PageBitmap;

    // Sizes the view to the pages and repaints all of it (pages added,
    // removed or another document).
    void PagesChanged();
    // Repaints the row of page Index only (an edit of that page).
    void UpdatePage(int Index);
    // The area of page Index's row.
    QRect RowRect(int Index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    static constexpr int Gap = 8;
    // Page sizes, as laid out by the last PagesChanged.
    std::vector<QSize> FSizes;
    std::vector<int> FRowTops;
    int FWidth = 0, FHeight = 0;
};
