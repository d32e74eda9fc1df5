// Autosave and the recovery of documents a run that did not end cleanly left
// behind: the window's part (when to look, what to ask); the copies
// themselves are document/VXAutosave's.
#include "app/VXMain.h"
#include "dialogs/VXRecover.h"
#include "document/VXAutosave.h"
#include "document/VXIconDocument.h"
#include "document/VXVariables.h"
#include "framework/ResourceManager.h"
#include "framework/TextNumbers.h"
#include "framework/Utils.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

void TMainForm::StartAutosave()
{
    // Only the first call does anything: FAutosave stays set even when Open fails, so later calls
    // return here and recovery is not offered again.
    if (FAutosave) return;
    FAutosave = std::make_unique<TAutosave>(FDocuments, DefaultRecoveryFolder());
    if (const QString Failure = FAutosave->Open(); !Failure.isEmpty()) {
        QMessageBox::warning(this, QApplication::applicationDisplayName(),
                             GetResStringDef(txAutosaveOff, "Die automatische Sicherung ist aus: "
                                                            "Wiederherstellungskopien können "
                                                            "nicht angelegt werden.") +
                                 "\n\n" + Failure);
        return;
    }
    connect(FAutosave.get(), &TAutosave::OnWriteFailed, this, [this](const QString &Reason) {
        QMessageBox::warning(this, QApplication::applicationDisplayName(),
                             GetResStringDef(txAutosaveFailed, "Die automatische Sicherung konnte "
                                                               "keine Wiederherstellungskopie "
                                                               "schreiben:") +
                                 "\n\n" + Reason);
    });
    // Leaving the window is a natural pause: the copies catch up at once.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState S) {
        // Check(true) runs whenever the application stops being the active one.
        if (S != Qt::ApplicationActive && FAutosave) FAutosave->Check(true);
    });
    // The recovery choice comes before the interval is set; restored copies are tracked by then.
    OfferRecovery();
    FAutosave->SetInterval(AutosaveSeconds);
}

void TMainForm::OfferRecovery()
{
    // The scan reports three kinds of copy: damaged ones, old ones and orphans that can be
    // restored.
    TRecoveryScan Scan = FAutosave->Store().Scan();
    if (!Scan.Damaged.isEmpty())
        QMessageBox::warning(this, QApplication::applicationDisplayName(),
                             GetResStringDef(txRecoverDamaged, "Diese Wiederherstellungskopien "
                                                               "sind beschädigt und wurden "
                                                               "beiseitegelegt:") +
                                 "\n\n" + Scan.Damaged.join(u'\n'));
    // Old copies are removed only on Yes; their count fills the %s of the question.
    if (!Scan.Old.empty() &&
        QMessageBox::question(
            this, GetResStringDef(1053, "Bestätigung"),
            FormatText(GetResStringDef(txRecoverOld, "%s Wiederherstellungskopien früherer "
                                                     "Sitzungen sind älter als 30 Tage. "
                                                     "Entfernen?"),
                       {QString::number(Scan.Old.size())})) == QMessageBox::Yes)
        for (const TRecoveryOrphan &Old : Scan.Old)
            FAutosave->Store().Discard(Old.Path);
    // With no orphans, the document sync and control update below are skipped.
    if (Scan.Orphans.empty()) return;

    TRecoverForm Form(Scan.Orphans, this);
    Form.exec();
    // Discard deletes every orphan and Restore restores only the chosen indices. Any other choice
    // leaves all the copies where they are.
    if (Form.Choice() == TRecoverForm::rcDiscard) {
        for (const TRecoveryOrphan &Orphan : Scan.Orphans)
            FAutosave->Store().Discard(Orphan.Path);
    } else if (Form.Choice() == TRecoverForm::rcRestore) {
        for (int Index : Form.Chosen())
            RestoreCopy(Scan.Orphans[size_t(Index)].Path);
    }
    SyncImageData(false);
    UpdateControls();
}

void TMainForm::RestoreCopy(const QString &OrphanPath)
{
    TRecoveryCopy Copy;
    QString Failure = FAutosave->Adopt(OrphanPath, Copy);
    // A copy that Adopt accepts but that holds no page still counts as a failure.
    if (Failure.isEmpty() && Copy.Pages.empty())
        Failure = QStringLiteral("the copy has no picture");
    if (!Failure.isEmpty()) {
        // The message names the document's file when the copy knows it, otherwise the orphan's
        // path.
        QMessageBox::warning(
            this, GetResStringDef(30203, "Fehler"),
            FormatText(
                GetResStringDef(txRecoverFailed, "„%s“ konnte nicht wiederhergestellt "
                                                 "werden:"),
                {QDir::toNativeSeparators(Copy.FileName.isEmpty() ? OrphanPath : Copy.FileName)}) +
                "\n\n" + Failure);
        return;
    }
    // A saved document comes back under its own file, so Save writes there.
    const QFileInfo Info(Copy.FileName);
    // Only an absolute name counts as saved. Any other name is used just as the tab's title, and
    // the document stays without a file.
    const bool Saved = Info.isAbsolute();
    const QString FileName = Saved ? Copy.FileName : QString();
    // An icon's pages all come back, at their own sizes and with their alpha.
    const bool Icon = Copy.Pages.size() > 1 || IsIconFileName(Copy.FileName) ||
                      IsIconFileName(QStringLiteral("x.") + Copy.FileType);
    std::vector<std::unique_ptr<TImageData>> Pages;
    for (const TRecoveryPage &Page : Copy.Pages) {
        Pages.push_back(Icon ? TImageData::NewIconPage(FileName, Page.Bitmap)
                             : std::make_unique<TImageData>(FileName, Page.Bitmap));
        // Restored pages count as changed, so closing asks to save them.
        Pages.back()->HasChanged = true;
        // A picture that is not an icon takes only the first page.
        if (!Icon) break;
    }
    const TImageData *Restored =
        AddDocument(Saved ? Info.fileName() : Copy.FileName, std::move(Pages));
    // The new document's index is handed to the autosave, so it keeps writing copies of it.
    FAutosave->Track(FDocuments.IndexOf(Restored));
}
