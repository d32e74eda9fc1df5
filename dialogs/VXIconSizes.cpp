/*
 * Builds the icon sizes dialog and edits a working copy of the page list, which the caller reads
 * back through Entries. The constructor lays out the page list, a size chooser made of a combo of
 * the offered sizes and a free spin box kept in step, the from-page or empty choice, and the add
 * and remove buttons. AddPage and RemovePage change FEntries and then call ShowEntries, which
 * rebuilds the list widget from FEntries and selects a row, so after each change the list mirrors
 * the vector row for row.
 */
#include "dialogs/VXIconSizes.h"

#include "dialogs/DialogButtons.h"
#include "framework/ResourceManager.h"
#include "framework/TextNumbers.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TIconSizesForm::TIconSizesForm(QWidget *Parent, std::vector<TIconSizeEntry> Pages,
                               const std::vector<int> &Sizes)
    : QDialog(Parent), FEntries(std::move(Pages))
{
    setObjectName("IconSizesForm");
    setWindowTitle(GetResTitleDef(txIconSizes, QStringLiteral("Symbolgrößen...")));
    auto *Layout = new QVBoxLayout(this);
    auto *PagesLabel = new QLabel(GetResStringDef(txIconSizesPages, QStringLiteral("&Seiten:")));
    Layout->addWidget(PagesLabel);
    PageList = new QListWidget(this);
    PageList->setObjectName("IconPageList");
    PageList->setMinimumSize(220, 160);
    PagesLabel->setBuddy(PageList);
    // The accessible name is the label's text without its mnemonic ampersand, so a screen reader
    // does not read the "&".
    PageList->setAccessibleName(QString(PagesLabel->text()).remove(QLatin1Char('&')));
    Layout->addWidget(PageList, 1);

    auto *Grid = new QGridLayout;
    auto *SizeLabel = new QLabel(GetResStringDef(txIconSizesSize, QStringLiteral("&Größe:")));
    Grid->addWidget(SizeLabel, 0, 0);
    SizeCombo = new QComboBox(this);
    SizeCombo->setObjectName("IconSizeCombo");
    for (int Side : Sizes)
        SizeCombo->addItem(QStringLiteral("%1 × %1").arg(Side), Side);
    SizeLabel->setBuddy(SizeCombo);
    SizeCombo->setAccessibleName(QString(SizeLabel->text()).remove(QLatin1Char('&')));
    Grid->addWidget(SizeCombo, 0, 1);
    SizeEdit = new QSpinBox(this);
    SizeEdit->setObjectName("IconSizeEdit");
    SizeEdit->setRange(1, 256);
    SizeEdit->setAccessibleName(SizeCombo->accessibleName());
    Grid->addWidget(SizeEdit, 0, 2);
    FromPageRadio =
        new QRadioButton(GetResStringDef(txIconSizesFromPage,
                                         QStringLiteral("Aus der a&ktuellen Seite (geglättet)")),
                         this);
    FromPageRadio->setObjectName("FromPageRadio");
    FromPageRadio->setChecked(true);
    EmptyRadio = new QRadioButton(
        GetResStringDef(txIconSizesEmpty, QStringLiteral("&Leer (transparent)")), this);
    EmptyRadio->setObjectName("EmptyRadio");
    Grid->addWidget(FromPageRadio, 1, 0, 1, 3);
    Grid->addWidget(EmptyRadio, 2, 0, 1, 3);
    Layout->addLayout(Grid);

    auto *Buttons = new QHBoxLayout;
    AddButton =
        new QPushButton(GetResStringDef(txIconSizesAdd, QStringLiteral("Seite &hinzufügen")), this);
    AddButton->setObjectName("AddPageButton");
    RemoveButton = new QPushButton(
        GetResStringDef(txIconSizesRemove, QStringLiteral("Seite &entfernen")), this);
    RemoveButton->setObjectName("RemovePageButton");
    Buttons->addWidget(AddButton);
    Buttons->addWidget(RemoveButton);
    Buttons->addStretch(1);
    Layout->addLayout(Buttons);
    QPushButton *Ok = nullptr, *Cancel = nullptr;
    Layout->addWidget(MakeOkCancelButtons(this, Ok, Cancel, GetResStringDef(1002, "&Abbruch")));
    Ok->setText(GetResStringDef(1001, Ok->text()));

    // The list and the number field show the same choice.
    connect(SizeCombo, &QComboBox::currentIndexChanged, this, [this](int Index) {
        // Index is -1 when the combo has no current item, which has no data to copy.
        if (Index >= 0) SizeEdit->setValue(SizeCombo->itemData(Index).toInt());
    });
    connect(SizeEdit, &QSpinBox::valueChanged, this, [this](int Value) {
        // A typed side that is not among the offered sizes leaves the combo on its last entry. The
        // two handlers stop after one round because neither control signals when set to the value
        // it already has.
        const int Index = SizeCombo->findData(Value);
        if (Index >= 0) SizeCombo->setCurrentIndex(Index);
    });
    // Starts at 32 if it is offered, else at the first entry, since findData gives -1 for a
    // missing value.
    SizeCombo->setCurrentIndex(std::max(0, SizeCombo->findData(32)));
    // Needed because the first addItem already made index 0 current, so setCurrentIndex(0) emits
    // nothing and the spin box would stay at 1.
    SizeEdit->setValue(SizeCombo->currentData().toInt());
    connect(AddButton, &QPushButton::clicked, this, &TIconSizesForm::AddPage);
    connect(RemoveButton, &QPushButton::clicked, this, &TIconSizesForm::RemovePage);
    ShowEntries(0);
}

void TIconSizesForm::ShowEntries(int Select)
{
    PageList->clear();
    for (const TIconSizeEntry &E : FEntries)
        PageList->addItem(E.Label);
    // Select past the end picks the last row: removing row 2 of three pages leaves two, and row 1
    // is selected.
    PageList->setCurrentRow(std::clamp(Select, 0, int(FEntries.size()) - 1));
    // A document keeps at least one page.
    RemoveButton->setEnabled(FEntries.size() > 1);
}

void TIconSizesForm::AddPage()
{
    TIconSizeEntry E;
    // A new page is square and keeps Page at -1, marking it as not yet in the document.
    E.Width = E.Height = SizeEdit->value();
    E.FromCurrent = FromPageRadio->isChecked();
    E.Label = QStringLiteral("%1 × %1").arg(E.Width);
    // Among the pages by size, after those of the same size.
    size_t At = 0;
    // Skips every page whose area is at most the new one, so the new page goes after equal sizes:
    // areas 256, 1024, 1024, 2304 with a new 1024 give At 3.
    while (At < FEntries.size() && FEntries[At].Width * FEntries[At].Height <= E.Width * E.Height)
        ++At;
    FEntries.insert(FEntries.begin() + std::ptrdiff_t(At), E);
    ShowEntries(int(At));
}

void TIconSizesForm::RemovePage()
{
    const int Row = PageList->currentRow();
    // Nothing happens without a selected row or when only one page is left.
    if (Row < 0 || FEntries.size() <= 1) return;
    FEntries.erase(FEntries.begin() + Row);
    ShowEntries(Row);
}
