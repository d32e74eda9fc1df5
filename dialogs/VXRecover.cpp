/*
 * Builds the dialog that offers the recovery copies left by an unfinished session: one checkable
 * row each, with a thumbnail of its first page, its name and the time it was saved. Rows are
 * created in the order of Orphans, so a row index is an index into that vector. Each of the three
 * buttons calls Finish, which records the choice in FChoice and accepts the dialog; the caller
 * then reads the choice and the checked rows from Chosen. Restoring all checks every row first, so
 * Chosen then reports each copy.
 */
#include "dialogs/VXRecover.h"

#include "framework/FormManager.h"
#include "framework/ResourceManager.h"
#include "framework/TextNumbers.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <iterator>

namespace {

// The icon size of the list and the outer size of a thumbnail; the picture itself gets Thumb - 2
// so that a one-pixel frame fits around it.
constexpr int Thumb = 32;

// The first page at a size that shows it whole, pixels kept square and
// sharp, in a thin frame so that a white picture shows on a white list.
QPixmap Thumbnail(const TRecoveryCopy &Copy)
{
    if (Copy.Pages.empty()) return {};
    // FastTransformation samples the nearest pixel, which keeps pixels sharp; a 64 x 32 page
    // becomes 30 x 15 and the framed result 32 x 17.
    const QImage Image = Copy.Pages[0].Bitmap.ToImage().scaled(
        Thumb - 2, Thumb - 2, Qt::KeepAspectRatio, Qt::FastTransformation);
    QPixmap Framed(Image.width() + 2, Image.height() + 2);
    // The gray fill is left showing as a one-pixel border around the drawn picture, and it also
    // shows through transparent parts of the page.
    Framed.fill(Qt::gray);
    QPainter Painter(&Framed);
    Painter.drawImage(1, 1, Image);
    return Framed;
}

// The file's name with its folder for a saved document, the tab's name for an untitled one.
QString Caption(const TRecoveryCopy &Copy)
{
    const QFileInfo Info(Copy.FileName);
    // A relative or empty name is an untitled tab's name and is shown unchanged.
    if (!Info.isAbsolute()) return Copy.FileName;
    return QStringLiteral("%1 (%2)").arg(Info.fileName(), Info.absolutePath());
}

// Times as the program's language writes them; the desktop's own ways where
// it speaks the same language.
QLocale ProgramLocale()
{
    static constexpr QLocale::Language Languages[] = {
        QLocale::English, QLocale::German,  QLocale::French,   QLocale::Italian,
        QLocale::Spanish, QLocale::Russian, QLocale::Japanese, QLocale::Chinese};
    const int Index = TFormManager::Language();
    // A language index outside the table falls back to the default locale.
    if (Index < 0 || Index >= int(std::size(Languages))) return QLocale();
    // The system locale keeps the desktop's own regional time formats when its language matches
    // the program's.
    if (QLocale::system().language() == Languages[Index]) return QLocale::system();
    return QLocale(Languages[Index]);
}

} // namespace

TRecoverForm::TRecoverForm(const std::vector<TRecoveryOrphan> &Orphans, QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName("RecoverForm");
    setWindowTitle(GetResTitleDef(txRecoverTitle, "Dokumente wiederherstellen"));
    setMinimumSize(560, 300);

    auto *Layout = new QVBoxLayout(this);
    Label1 = new QLabel(GetResStringDef(txRecoverIntro, "Vexlo wurde zuletzt nicht richtig "
                                                        "beendet. Diese Dokumente hatten "
                                                        "ungespeicherte Änderungen:"),
                        this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Layout->addWidget(Label1);

    CopyList = new QTreeWidget(this);
    CopyList->setObjectName("CopyList");
    CopyList->setRootIsDecorated(false);
    CopyList->setIconSize({Thumb, Thumb});
    CopyList->setHeaderLabels({GetResStringDef(txRecoverDocument, "Dokument"),
                               GetResStringDef(txRecoverSaved, "Automatisch gesichert")});
    CopyList->setAccessibleName(GetResStringDef(txRecoverTitle, "Dokumente wiederherstellen"));
    const QLocale Locale = ProgramLocale();
    for (const TRecoveryOrphan &Orphan : Orphans) {
        auto *Item = new QTreeWidgetItem(CopyList);
        Item->setIcon(0, Thumbnail(Orphan.Copy));
        Item->setText(0, Caption(Orphan.Copy));
        Item->setText(1, Locale.toString(Orphan.Copy.Saved.toLocalTime(), QLocale::ShortFormat));
        // Every copy starts chosen. The itemChanged handler is connected only after this loop, so
        // filling the list does not run it.
        Item->setCheckState(0, Qt::Checked);
        Item->setFlags(Item->flags() | Qt::ItemIsUserCheckable);
    }
    // The name column takes the spare width and the time column stays as wide as its text.
    CopyList->header()->setStretchLastSection(false);
    CopyList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    CopyList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    Layout->addWidget(CopyList, 1);

    auto *Buttons = new QDialogButtonBox(this);
    // The roles only place the buttons; no button box signal is connected, and each button ends
    // the dialog through Finish.
    RestoreAllButton = Buttons->addButton(GetResStringDef(txRecoverAll, "&Alle wiederherstellen"),
                                          QDialogButtonBox::AcceptRole);
    RestoreAllButton->setObjectName("RestoreAllButton");
    RestoreSelectedButton =
        Buttons->addButton(GetResStringDef(txRecoverSelected, "Aus&gewählte wiederherstellen"),
                           QDialogButtonBox::ActionRole);
    RestoreSelectedButton->setObjectName("RestoreSelectedButton");
    DiscardButton = Buttons->addButton(GetResStringDef(txRecoverDiscard, "&Verwerfen"),
                                       QDialogButtonBox::DestructiveRole);
    DiscardButton->setObjectName("DiscardButton");
    RestoreAllButton->setDefault(true);
    Layout->addWidget(Buttons);

    connect(RestoreAllButton, &QPushButton::clicked, this, [this] { Finish(rcRestore, true); });
    connect(RestoreSelectedButton, &QPushButton::clicked, this,
            [this] { Finish(rcRestore, false); });
    connect(DiscardButton, &QPushButton::clicked, this, [this] { Finish(rcDiscard, false); });
    // Nothing chosen, nothing to restore.
    connect(CopyList, &QTreeWidget::itemChanged, this,
            [this] { RestoreSelectedButton->setEnabled(!Chosen().empty()); });
}

// The indices of the checked rows, in list order.
std::vector<int> TRecoverForm::Chosen() const
{
    std::vector<int> Result;
    for (int I = 0; I < CopyList->topLevelItemCount(); ++I)
        if (CopyList->topLevelItem(I)->checkState(0) == Qt::Checked) Result.push_back(I);
    return Result;
}

void TRecoverForm::Finish(TChoice Choice, bool All)
{
    // Checking every row makes Chosen report all copies, including any the user had unchecked.
    if (All)
        for (int I = 0; I < CopyList->topLevelItemCount(); ++I)
            CopyList->topLevelItem(I)->setCheckState(0, Qt::Checked);
    FChoice = Choice;
    // Discarding also accepts the dialog; FChoice alone tells restore from discard.
    accept();
}
