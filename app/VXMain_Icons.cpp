// Icon documents: the page strip beside the grid view, Image › Icon sizes,
// Image › Set hotspot and its marker, View › Icon preview, File › Export icon
// theme folder.
#include "app/VXFileDialogs.h"
#include "app/VXMain.h"
#include "app/VXSelection.h"

#include "controls/IconPageStrip.h"
#include "controls/IconPreview.h"
#include "dialogs/VXIconSizes.h"
#include "document/VXClasses.h"
#include "document/VXIconDocument.h"
#include "framework/ResourceManager.h"
#include "framework/TextNumbers.h"
#include "framework/Utils.h"
#include "platform/Canvas.h"

#include <QAction>
#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

void TMainForm::ConnectIconCommands()
{
    // Each action gets an object name, a text number and the default text used when the number has
    // no text.
    IconSizesAction1 = MakeAction("IconSizesAction1", txIconSizes, "Symbolgrößen...");
    SetHotspotAction1 = MakeAction("SetHotspotAction1", txSetHotspot, "Hotspot setzen");
    IconPreviewAction1 = MakeAction("IconPreviewAction1", txIconPreview, "Symbolvorschau");
    ExportIconThemeAction1 = MakeAction("ExportIconThemeAction1", txExportIconTheme,
                                        "Symbolthema-Ordner exportieren...");
    // After the save commands, in their group.
    const QList<QAction *> FileItems = File1->actions();
    // indexOf gives -1 when SaveAllAction1 is not in the menu, so the export item then goes before
    // the first item. When Save All is last, nullptr appends it. Example: Save All at 5 of 8 items
    // means insertion before item 6.
    const qsizetype After = FileItems.indexOf(SaveAllAction1);
    File1->insertAction(After + 1 < FileItems.size() ? FileItems[After + 1] : nullptr,
                        ExportIconThemeAction1);
    Picture1->addSeparator();
    Picture1->addActions({IconSizesAction1, SetHotspotAction1});
    View1->addSeparator();
    View1->addAction(IconPreviewAction1);
    Connect(IconSizesAction1, &TMainForm::IconSizesAction1Execute);
    Connect(SetHotspotAction1, &TMainForm::SetHotspotAction1Execute);
    Connect(IconPreviewAction1, &TMainForm::IconPreviewAction1Execute);
    Connect(ExportIconThemeAction1, &TMainForm::ExportIconThemeAction1Execute);

    // The strip sits to the right of the grid view.
    PageStrip = new TIconPageStrip(BackPanel);
    PageStrip->setObjectName("PageStrip");
    // The strip keeps no copies of the pictures. It asks ShownPage for a page's bitmap whenever it
    // draws one.
    PageStrip->PageBitmap = [this](int Page) { return ShownPage(Page); };
    PageStrip->hide();
    // BackPanel's layout is taken to be a box layout. Turning it left to right makes the strip,
    // added last, sit to the right of the grid view.
    auto *Row = static_cast<QBoxLayout *>(BackPanel->layout());
    Row->setDirection(QBoxLayout::LeftToRight);
    Row->addWidget(PageStrip);
    // Picking a page in the strip goes through SelectPage, which ignores the page already current.
    connect(PageStrip, &TIconPageStrip::OnSelectPage, this,
            [this](TObject *, int Page) { SelectPage(Page); });
    // The hotspot marker is painted after each PixelBox paint, so it lies over the cells.
    connect(PixelBox, &TPixelBox::OnPaint, this, &TMainForm::DrawHotspot);
}

bool TMainForm::CancelHotspot()
{
    // The result tells EscapeKeyDown whether Escape was used up here.
    if (!HotspotArmed) return false;
    SelectTool(TImageData::Tool()); // the tool's own cursor and selection again
    PixelBox->update();
    return true;
}

// ---- Pages ----

const TBitmap *TMainForm::ShownPage(int Page) const
{
    // The result is null when there is no document or the page is out of range. The page being
    // edited is drawn from its OutBmp, every other page from its OrgBmp.
    const int Index = FDocuments.IndexOf(CurrentImage);
    if (Index < 0 || Page < 0 || Page >= FDocuments.PageCount(Index)) return nullptr;
    const TImageData &P = FDocuments.Page(Index, Page);
    return &P == CurrentImage ? P.OutBmp : P.OrgBmp.get();
}

void TMainForm::SyncPages()
{
    // With no document, Pages stays empty and Current is -1. The strip then gets no pages and is
    // hidden.
    const int Index = FDocuments.IndexOf(CurrentImage);
    std::vector<const TImageData *> Pages;
    if (Index >= 0) Pages = FDocuments.Pages(Index);
    QStringList Labels;
    for (const TImageData *P : Pages)
        Labels << IconPageLabel(*P);
    const int Current = Index >= 0 ? FDocuments.CurrentPage(Index) : -1;
    // Rebuilt only when other pages or sizes are shown: this runs after every command.
    const bool Same = Pages == FShownPages && PageStrip->Labels() == Labels;
    if (Same) {
        if (PageStrip->Current() != Current) PageStrip->SetCurrent(Current);
        return;
    }
    FShownPages = Pages;
    QStringList Names;
    // Names are numbered from 1. For example, the page at index 0 with label L gets txPageName
    // filled with "1" and L.
    for (int I = 0; I < Labels.size(); ++I)
        Names << FormatText(GetResStringDef(txPageName, QStringLiteral("Seite %d: %s")),
                            {QString::number(I + 1), Labels[I]});
    PageStrip->SetPages(Labels, Names, Current);
    PageStrip->setAccessibleName(GetResStringDef(txPageStripName, QStringLiteral("Seiten")));
    // A document of one page looks as it always did.
    PageStrip->setVisible(Pages.size() > 1);
    // The preview is told to re-read its page count and pictures.
    if (IconPreview) IconPreview->PagesChanged();
}

void TMainForm::SelectPage(int Page)
{
    const int Index = FDocuments.IndexOf(CurrentImage);
    if (Index < 0 || Page < 0 || Page >= FDocuments.PageCount(Index) ||
        Page == FDocuments.CurrentPage(Index))
        return;
    // The order matters. The stroke ends and the hotspot is disarmed first. SyncImageData(true)
    // runs while CurrentImage still points at the old page. After SetCurrentPage, At(Index) is
    // read again for the new page, and SyncImageData(false) then runs for it.
    EndStroke();
    HotspotArmed = false;
    SyncImageData(true);
    FDocuments.SetCurrentPage(Index, Page);
    CurrentImage = &FDocuments.At(Index);
    SyncImageData(false);
    UpdateControls();
}

void TMainForm::PagePictureChanged()
{
    const int Index = FDocuments.IndexOf(CurrentImage);
    if (Index < 0) return;
    const int Page = FDocuments.CurrentPage(Index);
    // Only the current page's picture is redrawn, and only in a strip or preview that is showing.
    if (PageStrip->isVisible()) PageStrip->UpdatePage(Page);
    if (IconPreview && IconPreviewForm && IconPreviewForm->isVisible())
        IconPreview->UpdatePage(Page);
}

// ---- Image › Icon sizes ----

void TMainForm::IconSizesAction1Execute()
{
    const int Index = FDocuments.IndexOf(CurrentImage);
    if (Index < 0) return;
    EndStroke();
    DropSelection(true);
    std::vector<TIconSizeEntry> Entries;
    for (int I = 0; I < FDocuments.PageCount(Index); ++I) {
        const TImageData &P = FDocuments.Page(Index, I);
        // Existing pages enter with their index, size and label. FromCurrent starts false for
        // them.
        Entries.push_back({I, P.OrgBmp->Width(), P.OrgBmp->Height(), false, IconPageLabel(P)});
    }
    TIconSizesForm Form(this, Entries, StandardIconSizes());
    // A cancelled dialog leaves the document untouched.
    if (Form.exec() != QDialog::Accepted) return;

    SyncImageData(true);
    const TImageData *Source = CurrentImage;
    const int OldCurrent = FDocuments.CurrentPage(Index);
    std::vector<int> Order;
    std::vector<std::unique_ptr<TImageData>> Added;
    int Current = -1;
    // A negative Page in the returned entries asks for a new page. Current follows the old current
    // page if it is kept, but the last new page wins. Example: pages 0, 1, 2 with 1 current,
    // returned as 0, 2, new, give Order 0, 2, -1 and Current 2. A pure reordering with no count
    // change ends at the Changed test below.
    bool Changed = int(Form.Entries().size()) != FDocuments.PageCount(Index);
    for (const TIconSizeEntry &E : Form.Entries()) {
        Order.push_back(E.Page);
        if (E.Page == OldCurrent && Current < 0) Current = int(Order.size()) - 1;
        if (E.Page >= 0) continue;
        // The new page is blank, or made from the page that was current when FromCurrent is set.
        // It takes that page's file name and counts as changed.
        auto Page = NewIconPageFrom(E.FromCurrent ? Source : nullptr, E.Width, E.Height);
        Page->Filename = Source->Filename;
        Page->HasChanged = true;
        Added.push_back(std::move(Page));
        Current = int(Order.size()) - 1; // the last new page is edited next
        Changed = true;
    }
    if (!Changed) return; // nothing added or removed
    // CurrentImage is cleared while ArrangePages runs, because the page it points to may be
    // removed. std::max picks the first page when the old current page went and none was added.
    CurrentImage = nullptr;
    FDocuments.ArrangePages(Index, Order, std::move(Added), std::max(Current, 0));
    CurrentImage = &FDocuments.At(Index);
    // A removed page changes the document too.
    CurrentImage->MarkChanged();
    SyncImageData(false);
    UpdateControls();
}

// ---- Image › Set hotspot ----

void TMainForm::SetHotspotAction1Execute()
{
    if (CurrentImage == nullptr) return;
    EndStroke();
    DropSelection(true);
    // The next press on a cell sets it, whatever the tool; Escape gives up.
    HotspotArmed = true;
    // Area selection is turned off and the cross cursor shown until HotspotDown or CancelHotspot.
    PixelBox->SetCanSelect(false);
    PixelBox->setCursor(Qt::CrossCursor);
    PixelBox->update();
}

bool TMainForm::HotspotDown(int Col, int Row)
{
    // False lets the caller treat the press as an ordinary tool press.
    if (!HotspotArmed || CurrentImage == nullptr) return false;
    HotspotArmed = false;
    CurrentImage->Hotspot = {Col, Row};
    CurrentImage->MarkChanged();
    SelectTool(TImageData::Tool());
    PixelBox->update();
    UpdateControls();
    return true;
}

void TMainForm::DrawHotspot()
{
    const TImageData *D = CurrentImage;
    if (D == nullptr || PixelBox->Canvas() == nullptr) return;
    // The marker shows for cursor files and for any non-zero hotspot. While armed it also shows,
    // at the current hotspot, which starts at 0, 0.
    const bool Cursor =
        IconKindOfName(D->Filename) == TIconKind::Cursor || D->Hotspot.X != 0 || D->Hotspot.Y != 0;
    if (!Cursor && !HotspotArmed) return;
    const TRect R = PixelBox->PixelToRect(D->Hotspot.X, D->Hotspot.Y);
    QPainter &P = *PixelBox->Canvas()->Painter();
    P.save();
    // Width and height are at least 1, so a cell shrunk to nothing at small zoom still gets a
    // marker.
    const QRect Cell(R.Left, R.Top, std::max(1, R.Right - R.Left), std::max(1, R.Bottom - R.Top));
    // A red ring with a white edge shows on any colour.
    P.setPen(QPen(Qt::white, 3));
    // The wide white ring is drawn first and the thin red ring over it. The red cross lines then
    // run through the cell's centre.
    P.drawEllipse(Cell.adjusted(1, 1, -1, -1));
    P.setPen(QPen(QColor(220, 0, 0), 1));
    P.drawEllipse(Cell.adjusted(1, 1, -1, -1));
    P.drawLine(Cell.center().x(), Cell.top(), Cell.center().x(), Cell.bottom());
    P.drawLine(Cell.left(), Cell.center().y(), Cell.right(), Cell.center().y());
    P.restore();
}

// ---- View › Icon preview ----

void TMainForm::ApplyIconPreviewTexts()
{
    if (!IconPreviewForm) return;
    const QString Title = GetResStringDef(txIconPreviewName, QStringLiteral("Symbolvorschau"));
    IconPreviewForm->setWindowTitle(Title);
    IconPreview->setAccessibleName(Title);
}

void TMainForm::IconPreviewAction1Execute()
{
    // The tool window is built once and kept. Its callbacks read the current document each time
    // they are called, not when they were made.
    const bool First = !IconPreviewForm;
    if (First) {
        auto *Window = new QWidget(this, Qt::Tool);
        Window->setObjectName("IconPreviewForm");
        auto *Layout = new QVBoxLayout(Window);
        Layout->setContentsMargins(0, 0, 0, 0);
        auto *Scroll = new QScrollArea(Window);
        Scroll->setWidgetResizable(false);
        IconPreview = new TIconPreview;
        IconPreview->setObjectName("IconPreview");
        IconPreview->PageCount = [this] {
            const int Index = FDocuments.IndexOf(CurrentImage);
            return Index < 0 ? 0 : FDocuments.PageCount(Index);
        };
        IconPreview->PageBitmap = [this](int Page) { return ShownPage(Page); };
        Scroll->setWidget(IconPreview);
        Layout->addWidget(Scroll);
        IconPreviewForm = Window;
    }
    ApplyIconPreviewTexts();
    IconPreview->PagesChanged();
    // The hint plus a 24-pixel margin is capped at 900 by 700 and at 80% of the available screen.
    // Example: a hint of 1000 by 300 on a 1920 by 1080 area gives 900 by 324.
    const QSize Want = IconPreview->sizeHint() + QSize(24, 24);
    const QRect Room = screen()->availableGeometry();
    const QSize Size(std::min({Want.width(), 900, Room.width() * 8 / 10}),
                     std::min({Want.height(), 700, Room.height() * 8 / 10}));
    IconPreviewForm->resize(Size);
    // The window is placed only on first opening. Later openings only resize it and leave its
    // position alone.
    if (First) {
        // Over the main window's bottom right corner, where the grey beside
        // the grid is, and wholly on the screen (40 pixels are left for the
        // frame and title bar the size does not count).
        const QRect Main = frameGeometry();
        IconPreviewForm->move(
            std::clamp(Main.right() - Size.width(), Room.left(), Room.right() - Size.width()),
            std::clamp(Main.bottom() - Size.height() - 40, Room.top(),
                       Room.bottom() - Size.height() - 40));
    }
    IconPreviewForm->show();
    IconPreviewForm->raise();
}

// ---- File › Export icon theme folder ----

void TMainForm::ExportIconThemeAction1Execute()
{
    const int Index = FDocuments.IndexOf(CurrentImage);
    if (Index < 0) return;
    // This is the same sync SelectPage runs before leaving a page, done before the pages are
    // handed to the export.
    SyncImageData(true);
    const QString Title =
        GetResTitleDef(txExportIconTheme, QStringLiteral("Symbolthema-Ordner exportieren..."));
    QFileDialog Dialog(this, Title, LastFileFolder);
    SetUpFileDialog(Dialog, "ExportIconThemeDialog", QFileDialog::AcceptOpen,
                    QFileDialog::Directory, {});
    Dialog.setOption(QFileDialog::ShowDirsOnly);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return;
    const QString Folder = Dialog.selectedFiles().constFirst();
    // The chosen folder becomes the starting folder of the next file dialog.
    LastFileFolder = Folder;

    // The default name is the file name without its last suffix, so "arrow.cur" gives "arrow". An
    // unsaved document uses its document name.
    const QString Default = CurrentImage->Filename.isEmpty()
                                ? FDocuments.Name(Index)
                                : QFileInfo(CurrentImage->Filename).completeBaseName();
    QInputDialog Ask(this);
    Ask.setObjectName("IconThemeNameDialog");
    Ask.setWindowTitle(Title);
    Ask.setLabelText(GetResStringDef(txIconThemeName, QStringLiteral("&Name des Symbols:")));
    Ask.setTextValue(Default);
    if (Ask.exec() != QDialog::Accepted) return;
    const QString Name = Ask.textValue().trimmed();
    // The name becomes part of a path: it may not lead out of the folder.
    if (!IsIconThemeName(Name)) {
        QMessageBox::warning(this, GetResStringDef(txError, "Fehler"),
                             GetResStringDef(txIconThemeBadName,
                                             QStringLiteral("Der Name darf nicht leer, „.“ oder "
                                                            "„..“ sein und kein „/“ enthalten.")));
        return;
    }
    try {
        // ExportIconTheme returns the files it wrote. Their count is reported with the hicolor
        // folder under the chosen one, and a failure arrives as EImageFileError.
        const QStringList Written = ExportIconTheme(FDocuments.Pages(Index), Folder, Name);
        QMessageBox::information(
            this, Title,
            FormatText(
                GetResStringDef(txIconThemeDone, QStringLiteral("%d Bilder in „%s“ geschrieben.")),
                {QString::number(Written.size()),
                 QDir::toNativeSeparators(QDir(Folder).filePath("hicolor"))}));
    } catch (const EImageFileError &E) {
        ShowFileError(this, E, true);
    }
}
