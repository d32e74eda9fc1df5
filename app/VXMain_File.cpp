// File commands: new, open, save, close, recent files, dropped files, the close query.
#include "app/VXFileDialogs.h"
#include "app/VXMain.h"
#include "app/VXReadPicture.h"

#include "controls/XTabCtrl.h"
#include "dialogs/VXNew.h"
#include "dialogs/VXTrimImage.h"
#include "document/VXAutosave.h"
#include "document/VXClasses.h"
#include "document/VXIconDocument.h"
#include "document/VXUtils.h"
#include "document/VXVariables.h"
#include "framework/ResourceManager.h"
#include "framework/ShellUtils.h"
#include "framework/TextNumbers.h"
#include "framework/Utils.h"
#include "platform/Bitmap.h"
#include "platform/BitmapAlpha.h"
#include "raster/VXGraphics.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QRadioButton>
#include <QUrl>

#include <memory>

namespace {

// The picture types, in the order of the save dialog's filters (1 ... 7).
constexpr int SaveTypes = 7;
constexpr int IcoFilter = 6; // the icon's filter, offered first for icon documents
const char *const SaveExtensions[SaveTypes] = {".bmp", ".gif", ".jpg", ".jpeg",
                                               ".png", ".ico", ".cur"};

// A command's caption without its ellipsis, as a dialog title.
// A menu caption that shows Text literally: "&" would mark an accelerator.
QString LiteralCaption(QString Text)
{
    return Text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

void ShowFileError(QWidget *Owner, const EImageFileError &E, bool Saving)
{
    const QString Text =
        Saving
            ? GetResStringDef(txSaveFailed, "Die Datei \"%s\" kann nicht gespeichert werden:\n%s")
            : GetResStringDef(txOpenFailed, "Die Datei \"%s\" kann nicht geöffnet werden:\n%s");
    QMessageBox::critical(Owner, GetResStringDef(txError, "Fehler"),
                          FormatText(Text, {QDir::toNativeSeparators(E.FileName()), E.Reason()}));
}

void TMainForm::ConnectFileCommands()
{
    Connect(NewAction1, &TMainForm::NewAction1Execute);
    Connect(OpenAction1, &TMainForm::OpenAction1Execute);
    Connect(SaveAction1, &TMainForm::SaveAction1Execute);
    Connect(SaveAsAction1, &TMainForm::SaveAsAction1Execute);
    Connect(SaveAllAction1, &TMainForm::SaveAllAction1Execute);
    Connect(CloseAction1, &TMainForm::CloseAction1Execute);
    Connect(CloseAllAction1, &TMainForm::CloseAllAction1Execute);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TMainForm::PopupMenu1Popup);
    setAcceptDrops(true);
}

// ---- New and open ----

void TMainForm::NewAction1Execute()
{
    auto Form = std::make_unique<TNewForm>(this);
    Form->W = 16;
    Form->H = 16;
    Form->B = pf24bit;
    if (Form->exec() != QDialog::Accepted) return;
    const QString Name =
        NewUntitledName(FDocuments.Names(), GetResStringDef(txUntitled, "Unbenannt"));
    if (Form->IconRadio->isChecked()) {
        // An icon with nothing ticked still gets one page.
        std::vector<std::unique_ptr<TImageData>> Pages;
        for (int Side : Form->IconSizes.empty() ? std::vector<int>{32} : Form->IconSizes) {
            Pages.push_back(NewIconPageFrom(nullptr, Side, Side));
            FitOnOpen(*Pages.back());
        }
        AddDocument(Name, std::move(Pages));
        return;
    }
    auto Data = std::make_unique<TImageData>(Form->W, Form->H, Form->B);
    // Transparent white: painting over it shows no dark fringe.
    if (Form->Transparent) {
        TBitmap &Org = *Data->OrgBmp;
        SetAlphaPlane(Org, std::vector<uint8_t>(size_t(Org.Width()) * size_t(Org.Height()), 0));
        CopyBitmap(*Data->TmpBmp, Org);
        CopyBitmap(*Data->CpyBmp, Org);
    }
    FitOnOpen(*Data);
    AddDocument(Name, std::move(Data));
}

void TMainForm::OpenAction1Execute()
{
    SyncImageData(true);
    const QStringList Filters = PictureOpenFilters();
    QFileDialog Dialog(this, GetResTitleDef(txOpen, "Öffnen..."), LastFileFolder);
    SetUpFileDialog(Dialog, "OpenPictureDialog1", QFileDialog::AcceptOpen,
                    QFileDialog::ExistingFiles, Filters);
    if (Dialog.exec() != QDialog::Accepted) return;
    LastFileFolder = Dialog.directory().absolutePath();
    for (const QString &FileName : Dialog.selectedFiles())
        OpenImageFile(FileName);
    SyncImageData(false);
    UpdateControls();
}

void TMainForm::OpenImageFile(const QString &FileName, std::vector<EImageFileError> *Later)
{
    const auto Fail = [&](const EImageFileError &E) {
        if (Later)
            Later->push_back(E);
        else
            ShowFileError(this, E, false);
    };
    if (!Later && !QFileInfo::exists(FileName)) return;
    try {
        if (IsIconFileName(FileName)) {
            // Icons are small and their reader checks the file before it
            // decodes anything: read at once, every picture a page.
            const int Index =
                FDocuments.Add(QFileInfo(FileName).fileName(), LoadIconDocument(FileName));
            CurrentImage = &FDocuments.At(Index);
            for (int Page = 0; Page < FDocuments.PageCount(Index); ++Page)
                FitOnOpen(FDocuments.Page(Index, Page));
            ShowTabs(Index);
            AddToHistory(FileName);
            return;
        }
        TBitmap Bitmap;
        const TImageFileType Type = ImageFileTypeOf(FileName);
        if (Type == TImageFileType::None) {
            if (Later)
                Fail(EImageFileError(
                    false, FileName,
                    QStringLiteral("not a picture file (BMP, GIF, JPEG, PNG, ICO or CUR)")));
            return;
        }
        // Read off the GUI thread; a cancelled read opens nothing and says nothing.
        if (!ReadPictureWithProgress(this, Bitmap, FileName, Type)) return;
        if ((Bitmap.Width() > 256 || Bitmap.Height() > 256) && !TrimImage(this, Bitmap)) return;
        const int Index = FDocuments.Add(QFileInfo(FileName).fileName(),
                                         std::make_unique<TImageData>(FileName, Bitmap));
        CurrentImage = &FDocuments.At(Index);
        FitOnOpen(*CurrentImage);
        ShowTabs(Index);
        AddToHistory(FileName);
    } catch (const EImageFileError &E) {
        Fail(E);
    } catch (const std::bad_alloc &) {
        Fail(EImageFileError(false, FileName, QStringLiteral("not enough memory")));
    }
}

// ---- Save ----

void TMainForm::SaveAction1Execute()
{
    SaveDocument(XTabCtrl1->TabIndex());
    UpdateControls();
}

void TMainForm::SaveAsAction1Execute()
{
    SaveDocumentAs(XTabCtrl1->TabIndex());
    UpdateControls();
}

void TMainForm::SaveAllAction1Execute()
{
    for (int i = 0; i < FDocuments.Count(); ++i) {
        if (!FDocuments.IsChanged(i)) continue;
        SaveDocument(i);
        if (FDocuments.IsChanged(i)) break; // cancelled or failed: stop here
    }
    UpdateControls();
}

void TMainForm::SaveDocument(int Index)
{
    TImageData *D = FDocuments.Find(Index);
    if (D == nullptr) return;
    if (D->Filename.isEmpty()) return SaveDocumentAs(Index);
    if (WriteDocument(Index, D->Filename) == TWritten::Whole)
        for (int Page = 0; Page < FDocuments.PageCount(Index); ++Page)
            FDocuments.Page(Index, Page).HasChanged = false;
    if (FAutosave) FAutosave->Check(); // its copy goes now
}

// An icon or cursor file takes every page; any other file takes one picture,
// so a document of several pages writes its current page there after saying
// so. Says why when the file could not be written.
TMainForm::TWritten TMainForm::WriteDocument(int Index, const QString &FileName)
{
    const TImageData &D = FDocuments.At(Index);
    try {
        if (IsIconFileName(FileName)) {
            SaveIconDocument(FDocuments.Pages(Index), FileName);
            return TWritten::Whole;
        }
        const bool Several = FDocuments.PageCount(Index) > 1;
        if (Several) {
            QMessageBox Box(
                QMessageBox::Information, GetResStringDef(txConfirm, "Bestätigung"),
                FormatText(GetResStringDef(txSaveOnePage, "Dieser Dateityp fasst nur ein Bild: Nur "
                                                          "die aktuelle Seite (%s) wird in „%s“ "
                                                          "gespeichert."),
                           {IconPageLabel(D), QDir::toNativeSeparators(FileName)}),
                QMessageBox::Ok | QMessageBox::Cancel, this);
            Box.setObjectName("SaveOnePageBox");
            if (Box.exec() != QMessageBox::Ok) return TWritten::Nothing;
        }
        // A name of another type (never given by the dialogs) is not a save.
        if (!SaveImageFile(*D.OrgBmp, FileName)) return TWritten::Nothing;
        return Several ? TWritten::OnePage : TWritten::Whole;
    } catch (const EImageFileError &E) {
        ShowFileError(this, E, true);
        return TWritten::Nothing;
    }
}

void TMainForm::SaveDocumentAs(int Index)
{
    TImageData *D = FDocuments.Find(Index);
    if (D == nullptr) return;

    const QStringList Filters = PictureSaveFilters();
    const QFileInfo Old(D->Filename);
    // The document's own type is offered first (an icon's for a new icon);
    // otherwise the last one chosen.
    if (D->Filename.isEmpty() && (D->IsIconPage || FDocuments.PageCount(Index) > 1))
        SaveFilterIndex = IcoFilter;
    for (int i = 0; i < SaveTypes; ++i)
        if (!D->Filename.isEmpty() &&
            QLatin1String(SaveExtensions[i]).mid(1).compare(Old.suffix(), Qt::CaseInsensitive) == 0)
            SaveFilterIndex = i + 1;

    QString FileName;
    for (;;) {
        QFileDialog Dialog(this, GetResTitleDef(txSaveAs, "Speichern unter..."),
                           Old.exists() ? Old.absolutePath() : LastFileFolder);
        SetUpFileDialog(Dialog, "SavePictureDialog1", QFileDialog::AcceptSave, QFileDialog::AnyFile,
                        Filters);
        // The extension follows the filter, so the dialog's own question could
        // be about the wrong file; the question is asked below instead.
        Dialog.setOption(QFileDialog::DontConfirmOverwrite);
        Dialog.selectNameFilter(Filters[SaveFilterIndex - 1]);
        if (Old.exists()) Dialog.selectFile(Old.fileName());
        if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return;
        LastFileFolder = Dialog.directory().absolutePath();
        SaveFilterIndex = std::max(1, int(Filters.indexOf(Dialog.selectedNameFilter())) + 1);
        FileName = ReplaceFileExt(Dialog.selectedFiles().constFirst(),
                                  QLatin1String(SaveExtensions[SaveFilterIndex - 1]));
        if (!QFileInfo::exists(FileName)) break;
        const auto Answer = QMessageBox::question(
            this, GetResStringDef(txConfirm, "Bestätigung"),
            FormatText(GetResStringDef(txReplaceFile, "\"%s\" ist bereits vorhanden. Ersetzen?"),
                       {QDir::toNativeSeparators(FileName)}),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (Answer == QMessageBox::Yes) break;
    }

    // The document takes the new name only once it is written under it; a
    // file that took one page of several is a copy of that page, and the
    // document stays as it was.
    if (WriteDocument(Index, FileName) != TWritten::Whole) return;
    for (int Page = 0; Page < FDocuments.PageCount(Index); ++Page) {
        FDocuments.Page(Index, Page).Filename = FileName;
        FDocuments.Page(Index, Page).HasChanged = false;
    }
    FDocuments.SetName(Index, QFileInfo(FileName).fileName());
    XTabCtrl1->BeginUpdate();
    XTabCtrl1->Tabs().SetString(Index, FDocuments.Name(Index));
    XTabCtrl1->EndUpdate(true);
    AddToHistory(FileName);
    if (FAutosave) FAutosave->Check(); // its copy goes now
}

// ---- Close ----

bool TMainForm::QuerySave(int Index)
{
    if (!FDocuments.IsChanged(Index)) return true;
    QMessageBox Box(QMessageBox::Question, GetResStringDef(txConfirm, "Bestätigung"),
                    FormatText(GetResStringDef(txSaveChanged, "%s wurde geändert. Speichern?"),
                               {u'"' + FDocuments.Name(Index) + u'"'}),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    Box.setObjectName("QuerySaveBox");
    Box.setDefaultButton(QMessageBox::Yes);
    switch (Box.exec()) {
    case QMessageBox::Yes:
        SaveDocument(Index);
        return !FDocuments.IsChanged(Index);
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void TMainForm::CloseDocument(int Index)
{
    EndStroke();
    SyncImageData(true);
    CurrentImage = nullptr;
    FDocuments.Remove(Index);
    if (FAutosave) FAutosave->Check(); // its copy goes now
    XTabCtrl1->Tabs().Delete(Index);   // the strip's selection becomes -1
    // Selecting fires the strip's events, which make that tab's document current.
    XTabCtrl1->SetTabIndex(std::min(Index, FDocuments.Count() - 1));
}

void TMainForm::CloseAction1Execute()
{
    const int Index = XTabCtrl1->TabIndex();
    if (Index >= 0 && QuerySave(Index)) CloseDocument(Index);
    UpdateControls();
}

void TMainForm::CloseAllAction1Execute()
{
    for (int i = FDocuments.Count() - 1; i >= 0; --i)
        if (QuerySave(i)) CloseDocument(i);
    UpdateControls();
}

bool TMainForm::FormCloseQuery()
{
    for (int i = 0; i < FDocuments.Count(); ++i)
        if (!QuerySave(i)) return false;
    return true;
}

// ---- Recent files ----

void TMainForm::PopupMenu1Popup()
{
    PopupMenu1->clear();
    for (const QString &FileName : HistoryList) {
        QAction *Item = PopupMenu1->addAction(LiteralCaption(QDir::toNativeSeparators(FileName)));
        Item->setData(FileName);
        connect(Item, &QAction::triggered, this, [this, Item] { HistoryItemClick(Item); });
    }
}

void TMainForm::HistoryItemClick(QAction *Item)
{
    const QString FileName = Item->data().toString();
    SyncImageData(true);
    if (QFileInfo::exists(FileName)) {
        OpenImageFile(FileName);
    } else {
        RemoveFromHistory(FileName);
        QMessageBox::warning(
            this, GetResStringDef(txError, "Fehler"),
            FormatText(
                GetResStringDef(txFileGone,
                                "Die Datei \"%s\" gibt es nicht mehr. Sie wird aus der Liste "
                                "der zuletzt geöffneten Dateien entfernt."),
                {QDir::toNativeSeparators(FileName)}));
    }
    SyncImageData(false);
    UpdateControls();
}

// ---- Dropped files ----

void TMainForm::dragEnterEvent(QDragEnterEvent *Event)
{
    const QMimeData *Data = Event->mimeData();
    if (Data == nullptr || !Data->hasUrls()) return;
    for (const QUrl &Url : Data->urls())
        if (Url.isLocalFile()) return Event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *Event)
{
    const QMimeData *Data = Event->mimeData();
    if (Data == nullptr || !Data->hasUrls()) return;
    // Only files on this machine: a remote address is never fetched.
    QStringList FileNames;
    for (const QUrl &Url : Data->urls())
        if (Url.isLocalFile()) FileNames << Url.toLocalFile();
    if (FileNames.isEmpty()) return;
    Event->acceptProposedAction();
    // Opened once the drop has finished, so that the source is not kept
    // waiting while a file's trim dialog or error message is up.
    QMetaObject::invokeMethod(
        this, [this, FileNames] { FilesDropped(FileNames); }, Qt::QueuedConnection);
}

void TMainForm::FilesDropped(const QStringList &FileNames)
{
    SyncImageData(true);
    for (const QString &FileName : FileNames)
        OpenImageFile(FileName);
    SyncImageData(false);
    UpdateControls();
}
