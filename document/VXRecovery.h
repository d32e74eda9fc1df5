// Recovery copies of changed documents, so that a crash or a killed session
// loses little work. One folder, $XDG_STATE_HOME/vexlo/recovery; each running
// instance holds a lock file with its process id and owns the copies it
// wrote. Copies of instances that are gone are orphans a new instance may
// restore. No window code: the main window decides when to write and asks
// the user what to restore.
#pragma once

#include "platform/Bitmap.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// One page of a copy (TBitmap itself does not move).
struct TRecoveryPage
{
    TBitmap Bitmap;

    TRecoveryPage() = default;
    TRecoveryPage(TRecoveryPage &&Other) noexcept { Bitmap.Swap(Other.Bitmap); }
    TRecoveryPage &operator=(TRecoveryPage &&Other) noexcept
    {
        Bitmap.Swap(Other.Bitmap);
        return *this;
    }
};

// What is kept of one document. Pages are pf24bit or pf32bit (the fourth
// byte straight alpha); other formats are stored as pf24bit.
struct TRecoveryCopy
{
    QString FileName; // the document's file name, or its untitled name
    QString FileType; // e.g. "ico", "png"
    bool Changed = true;
    QDateTime Saved; // when the copy was written (set by the store)
    std::vector<TRecoveryPage> Pages;

    // A copy of Pages' pixels, taken on the GUI thread before a write elsewhere.
    void AssignPages(const std::vector<const TBitmap *> &Source);
};

// A copy left by an instance that is no longer running.
struct TRecoveryOrphan
{
    QString Path; // the store's own file name for it; never derived from the document
    TRecoveryCopy Copy;
};

struct TRecoveryScan
{
    std::vector<TRecoveryOrphan> Orphans; // to offer for restoring
    std::vector<TRecoveryOrphan> Old;     // orphans older than 30 days: ask before removing
    QStringList Damaged;                  // messages for copies moved to damaged/
};

// $XDG_STATE_HOME/vexlo/recovery (default ~/.local/state/vexlo/recovery).
QString DefaultRecoveryFolder();

// The copy's file format, for the store and for tests: throws
// EImageFormatError with the reason for data that is not a whole copy.
QByteArray EncodeRecoveryCopy(const TRecoveryCopy &Copy);
void DecodeRecoveryCopy(const QByteArray &Data, TRecoveryCopy &Copy);

class TRecoveryStore
{
public:
    explicit TRecoveryStore(QString Folder = DefaultRecoveryFolder());
    // Releases the lock; copies still here become orphans, so a clean close
    // removes its copies first.
    ~TRecoveryStore();
    TRecoveryStore(const TRecoveryStore &) = delete;
    TRecoveryStore &operator=(const TRecoveryStore &) = delete;

    // Creates the folder and this instance's lock file. Empty on success,
    // otherwise the reason, naming the folder or file.
    QString Open();
    QString Folder() const { return FFolder; }

    // A new document number for Write and Remove.
    int NewDocument();
    // Writes Document's copy atomically: a failed write keeps the previous
    // copy. Touches nothing but the copy's file, so it may run on any thread
    // while the caller goes on (Copy must not change meanwhile). Empty on
    // success, otherwise the reason naming the file.
    QString Write(int Document, const TRecoveryCopy &Copy) const;
    // Writes several documents' copies at once (after a pause in editing, or
    // when the program loses focus): the writes run side by side, so their
    // syncs to disk overlap. One entry per copy: empty when it was written,
    // otherwise the reason.
    std::vector<QString>
    WriteAll(const std::vector<std::pair<int, const TRecoveryCopy *>> &Copies) const;
    // Removes Document's copy (after a save, or "No" to the save question).
    QString Remove(int Document) const;
    // Document numbers whose copies this instance has written and not removed.
    std::vector<int> OwnCopies() const;

    // Lists the copies no running instance owns. Unreadable or damaged ones
    // are moved to damaged/ and reported; those of running instances,
    // including this one, are left alone.
    TRecoveryScan Scan() const;
    // Takes an orphan over as Document's copy of this instance (so it keeps
    // being protected once restored) and reads it into Copy. Empty on
    // success; fails when another instance took it first, or for a copy
    // whose instance still runs.
    QString Adopt(const QString &OrphanPath, int Document, TRecoveryCopy &Copy) const;
    // Removes an orphan (discarded, or old and the user agreed); never a
    // copy of a running instance.
    QString Discard(const QString &OrphanPath) const;

private:
    QString CopyPath(int Document) const;
    bool IsOrphanPath(const QString &Path) const;

    QString FFolder;
    QString FInstance; // random, so a reused process id never makes copies look owned
    int FLockFd = -1;
    int FNextDocument = 1;
};
