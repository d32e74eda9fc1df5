// Autosave: keeps a recovery copy of every changed document, written off the
// paint path a set time after its first unwritten change and whenever the
// window asks (it loses focus). Copies of documents saved or closed go again;
// a clean close leaves none. The window decides when to ask the user about
// copies a crashed run left behind; this unit only keeps the copies.
#pragma once

#include "document/VXDocuments.h"
#include "document/VXRecovery.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <map>
#include <memory>

class TAutosave : public QObject
{
    Q_OBJECT
public:
    TAutosave(const TDocumentList &Documents, QString Folder, QObject *Parent = nullptr);
    // Waits for writes in flight, so no copy is left half done by us.
    ~TAutosave() override;

    // Opens the store (its folder and this run's lock). Empty on success,
    // otherwise the reason, naming the folder; autosave stays off then.
    QString Open();
    const TRecoveryStore &Store() const { return FStore; }

    // Seconds after a document's first unwritten change until its copy is
    // written; 0 turns autosave off (copies already written are kept until
    // their documents are saved or closed).
    void SetInterval(int Seconds);

    // Brings the copies up to date: writes those whose time has come (every
    // out-of-date one when Now is set), removes those of documents saved or
    // closed. The writes run on a worker thread; the pixels are copied here.
    void Check(bool Now = false);
    // The program closes cleanly: every copy of this run goes, and nothing is
    // written after.
    void RemoveAll();
    // Takes an orphan over for a restored document: Copy receives it, and
    // Track must follow with the document made from it.
    QString Adopt(const QString &OrphanPath, TRecoveryCopy &Copy);
    // The restored document at Index owns the copy adopted last; it counts
    // as written until it changes again.
    void Track(int Index);
    // Blocks until the worker is idle (for the close and for tests).
    void WaitForWrites();

signals:
    // A copy could not be written or removed; said once until a write succeeds.
    void OnWriteFailed(const QString &Reason);

private:
    using TClock = std::chrono::steady_clock;
    struct TTracked
    {
        int Number = 0;           // the store's document number
        unsigned Written = 0;     // the Generation the copy holds
        bool HasCopy = false;     // a copy is written (or being written)
        bool Failed = false;      // its last write failed: write again
        TClock::time_point Dirty; // first unwritten change; default when none
    };
    void Schedule(std::vector<std::pair<int, std::shared_ptr<TRecoveryCopy>>> Writes,
                  std::vector<int> Removals);
    void Reported(const std::vector<int> &Failed, const QStringList &Failures, bool Wrote);

    const TDocumentList &FDocuments;
    TRecoveryStore FStore;
    bool FOpen = false;
    bool FClosed = false;
    bool FFailureShown = false;
    int FInterval = 60;
    int FAdopted = 0;                                // the number Adopt gave, for Track
    std::map<unsigned long long, TTracked> FTracked; // by the first page's Serial
    QTimer FTimer;
    QThreadPool FWorker; // one thread: writes and removals keep their order
};
