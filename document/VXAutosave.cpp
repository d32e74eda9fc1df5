#include "document/VXAutosave.h"

#include <QFileInfo>
#include <algorithm>
#include <set>

namespace {

// How often the copies are compared with the documents: often enough that a
// copy is late by little, rarely enough to cost nothing.
constexpr int PollMs = 1000;

TRecoveryCopy CopyOf(const TDocumentList &Documents, int Index)
{
    const TImageData &Data = Documents.At(Index);
    const QString Name = Documents.Name(Index);
    TRecoveryCopy Copy;
    // The file's full path, so a restored document saves back to it; an
    // untitled one keeps the name its tab shows.
    Copy.FileName = Data.Filename.isEmpty() ? Name : Data.Filename;
    Copy.FileType =
        Data.Filename.isEmpty() ? QString() : QFileInfo(Data.Filename).suffix().toLower();
    Copy.Changed = true;
    // What the view shows: an unfinished stroke or a floating selection too.
    std::vector<const TBitmap *> Pages;
    for (const TImageData *Page : Documents.Pages(Index))
        Pages.push_back(Page->OutBmp ? Page->OutBmp : Page->OrgBmp.get());
    Copy.AssignPages(Pages);
    return Copy;
}

} // namespace

TAutosave::TAutosave(const TDocumentList &Documents, QString Folder, QObject *Parent)
    : QObject(Parent), FDocuments(Documents), FStore(std::move(Folder))
{
    FWorker.setMaxThreadCount(1);
    FTimer.setInterval(PollMs);
    connect(&FTimer, &QTimer::timeout, this, [this] { Check(); });
}

TAutosave::~TAutosave()
{
    FTimer.stop();
    WaitForWrites();
}

QString TAutosave::Open()
{
    if (FOpen) return {};
    const QString Failure = FStore.Open();
    FOpen = Failure.isEmpty();
    SetInterval(FInterval);
    return Failure;
}

void TAutosave::SetInterval(int Seconds)
{
    FInterval = std::max(0, Seconds);
    if (FOpen && !FClosed && FInterval > 0)
        FTimer.start();
    else
        FTimer.stop();
}

void TAutosave::Check(bool Now)
{
    if (!FOpen || FClosed) return;
    const auto Time = TClock::now();
    const auto Due = std::chrono::seconds(FInterval);
    std::vector<std::pair<int, std::shared_ptr<TRecoveryCopy>>> Writes;
    std::vector<int> Removals;
    std::set<unsigned long long> Open;
    for (int I = 0; I < FDocuments.Count(); ++I) {
        // A document is known by its first page, which it keeps for life.
        const unsigned long long Serial = FDocuments.Page(I, 0).Serial;
        const unsigned Generation = FDocuments.Generation(I);
        Open.insert(Serial);
        TTracked &T = FTracked[Serial];
        if (!FDocuments.IsChanged(I)) {
            // Saved (or never changed): a copy would only offer stale work.
            if (T.HasCopy) Removals.push_back(T.Number);
            T.HasCopy = false;
            T.Dirty = {};
            continue;
        }
        if (T.HasCopy && !T.Failed && T.Written == Generation) continue;
        if (T.Dirty == TClock::time_point{}) T.Dirty = Time;
        if (FInterval == 0 || (!Now && Time - T.Dirty < Due)) continue;
        if (T.Number == 0) T.Number = FStore.NewDocument();
        Writes.emplace_back(T.Number, std::make_shared<TRecoveryCopy>(CopyOf(FDocuments, I)));
        T.Written = Generation;
        T.HasCopy = true;
        T.Failed = false;
        T.Dirty = {};
    }
    // Documents closed since the last look.
    for (auto It = FTracked.begin(); It != FTracked.end();) {
        if (Open.count(It->first)) {
            ++It;
            continue;
        }
        if (It->second.HasCopy) Removals.push_back(It->second.Number);
        It = FTracked.erase(It);
    }
    Schedule(std::move(Writes), std::move(Removals));
}

void TAutosave::Schedule(std::vector<std::pair<int, std::shared_ptr<TRecoveryCopy>>> Writes,
                         std::vector<int> Removals)
{
    if (Writes.empty() && Removals.empty()) return;
    FWorker.start([this, Writes = std::move(Writes), Removals = std::move(Removals)] {
        std::vector<std::pair<int, const TRecoveryCopy *>> Batch;
        for (const auto &[Number, Copy] : Writes)
            Batch.emplace_back(Number, Copy.get());
        const std::vector<QString> Results = FStore.WriteAll(Batch);
        std::vector<int> Failed;
        QStringList Failures;
        for (size_t I = 0; I < Results.size(); ++I)
            if (!Results[I].isEmpty()) {
                Failed.push_back(Writes[I].first);
                Failures << Results[I];
            }
        for (int Number : Removals)
            if (QString Failure = FStore.Remove(Number); !Failure.isEmpty()) Failures << Failure;
        const bool Wrote = Failed.size() < Writes.size();
        // Back on the window's thread; dropped if this object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, Failed, Failures, Wrote] { Reported(Failed, Failures, Wrote); },
            Qt::QueuedConnection);
    });
}

void TAutosave::Reported(const std::vector<int> &Failed, const QStringList &Failures, bool Wrote)
{
    // A copy that could not be written is tried again at the next look.
    for (auto &[Serial, T] : FTracked)
        if (std::find(Failed.begin(), Failed.end(), T.Number) != Failed.end()) {
            T.Failed = true;
            T.Dirty = TClock::now();
        }
    if (Wrote && Failures.isEmpty()) FFailureShown = false;
    if (Failures.isEmpty() || FFailureShown) return;
    FFailureShown = true;
    emit OnWriteFailed(Failures.join(u'\n'));
}

void TAutosave::RemoveAll()
{
    FClosed = true;
    FTimer.stop();
    WaitForWrites();
    if (!FOpen) return;
    for (int Number : FStore.OwnCopies())
        FStore.Remove(Number);
    FTracked.clear();
}

QString TAutosave::Adopt(const QString &OrphanPath, TRecoveryCopy &Copy)
{
    if (!FOpen) return QStringLiteral("autosave is off");
    const int Number = FStore.NewDocument();
    const QString Failure = FStore.Adopt(OrphanPath, Number, Copy);
    FAdopted = Failure.isEmpty() ? Number : 0;
    return Failure;
}

void TAutosave::Track(int Index)
{
    if (FAdopted == 0) return;
    TTracked &T = FTracked[FDocuments.Page(Index, 0).Serial];
    T.Number = FAdopted;
    T.Written = FDocuments.Generation(Index);
    T.HasCopy = true;
    FAdopted = 0;
}

void TAutosave::WaitForWrites()
{
    FWorker.waitForDone();
}
