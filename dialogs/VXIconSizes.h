// The icon sizes dialog: the pages of an icon document, a size to add (one
// of the usual icon sizes or any side 1 ... 256) made from the current page
// or empty, and removal of a page. Nothing changes the document until OK.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

// A page as the dialog shows and returns it: an existing page (Page, its
// index in the document) or a new one (Page -1) of Side x Side.
struct TIconSizeEntry
{
    int Page = -1;
    int Width = 0;
    int Height = 0;
    bool FromCurrent = true; // a new page: resampled from the current page, else empty
    QString Label;
};

class TIconSizesForm : public QDialog
{
    Q_OBJECT
public:
    // Pages: the document's pages in order; Sizes: the sizes offered.
    TIconSizesForm(QWidget *Parent, std::vector<TIconSizeEntry> Pages,
                   const std::vector<int> &Sizes);

    // The pages once OK was pressed, in their new order.
    const std::vector<TIconSizeEntry> &Entries() const { return FEntries; }

    QListWidget *PageList = nullptr;
    QComboBox *SizeCombo = nullptr;
    QSpinBox *SizeEdit = nullptr;
    QRadioButton *FromPageRadio = nullptr;
    QRadioButton *EmptyRadio = nullptr;
    QPushButton *AddButton = nullptr;
    QPushButton *RemoveButton = nullptr;

    // The Add and Remove buttons' work.
    void AddPage();
    void RemovePage();

private:
    void ShowEntries(int Select);
    std::vector<TIconSizeEntry> FEntries;
};
