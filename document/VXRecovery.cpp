/*
 * Keeps recovery copies of documents in one folder, each a checksummed little-endian file named
 * after a random instance id and a document number. EncodeCopy and DecodeRecoveryCopy define the
 * format. Write, WriteAll, Remove and OwnCopies touch only this instance's names, and Write
 * refuses until Open has made the lock file. That file, holding the process id under an exclusive
 * flock, is how InstanceRunning tells live instances from dead ones, and Scan, Adopt and Discard
 * act only on copies of dead ones.
 */
#include "document/VXRecovery.h"

#include "platform/AtomicFile.h"
#include "platform/FileNames.h"
#include "platform/ImageLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <set>
#include <signal.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr char Magic[8] = {'V', 'X', 'R', 'E', 'C', 'O', 'V', '\0'};
constexpr uint32_t Version = 1;
constexpr int MaxPages = 256;
constexpr int MaxNameBytes = 16384;
// The largest file ReadCopyFile reads and the cap on what EncodeCopy reserves: four bytes for
// every pixel the pages may hold together, plus a mebibyte for the header and names.
constexpr qint64 MaxCopyBytes = MaxImagePixels * 4 + 1024 * 1024;
constexpr int OldDays = 30;

// The standard reflected CRC-32 with polynomial 0xEDB88320, register started and finished
// inverted; the table is built once, on the first call.
uint32_t Crc32(const char *Data, size_t Size)
{
    static const std::array<uint32_t, 256> Table = [] {
        std::array<uint32_t, 256> T{};
        for (uint32_t I = 0; I < 256; ++I) {
            uint32_t C = I;
            for (int K = 0; K < 8; ++K)
                C = (C & 1) ? 0xEDB88320u ^ (C >> 1) : C >> 1;
            T[I] = C;
        }
        return T;
    }();
    uint32_t C = 0xFFFFFFFFu;
    for (size_t I = 0; I < Size; ++I)
        C = Table[(C ^ uint8_t(Data[I])) & 0xFF] ^ (C >> 8);
    return C ^ 0xFFFFFFFFu;
}

// Writes the low byte first whatever the host's order: Put<uint32_t>(Out, 0x01020304) appends 04
// 03 02 01. Signed values go through their two's-complement bits, which Get reverses.
template <typename T> void Put(QByteArray &Out, T Value)
{
    char B[sizeof(T)];
    for (size_t I = 0; I < sizeof(T); ++I)
        B[I] = char((uint64_t(Value) >> (8 * I)) & 0xFF);
    Out.append(B, sizeof(T));
}

// A 4-byte byte count, then the UTF-8 bytes with no terminator: "a.ico" becomes 05 00 00 00
// followed by five bytes.
void PutText(QByteArray &Out, const QString &Text)
{
    const QByteArray Utf8 = Text.toUtf8();
    Put<uint32_t>(Out, uint32_t(Utf8.size()));
    Out.append(Utf8);
}

// Reads little-endian fields, refusing to run past the end.
struct TReader
{
    const QByteArray &Data;
    qsizetype Pos = 0;

    const char *Take(qint64 Size)
    {
        // Compared with what is left instead of adding Size to Pos, so a huge Size cannot
        // overflow; a negative Size is refused as well.
        if (Size < 0 || Size > Data.size() - Pos)
            throw EImageFormatError(QStringLiteral("the copy is cut short"));
        const char *P = Data.constData() + Pos;
        Pos += qsizetype(Size);
        return P;
    }
    template <typename T> T Get()
    {
        const char *P = Take(sizeof(T));
        uint64_t V = 0;
        for (size_t I = 0; I < sizeof(T); ++I)
            V |= uint64_t(uint8_t(P[I])) << (8 * I);
        return T(V);
    }
    QString Text(int MaxBytes)
    {
        // The length is limited before Take reads any bytes, and any invalid UTF-8 makes the whole
        // copy unreadable.
        const uint32_t Size = Get<uint32_t>();
        if (Size > uint32_t(MaxBytes))
            throw EImageFormatError(QStringLiteral("a name in the copy is too long"));
        QStringDecoder Utf8(QStringDecoder::Utf8);
        QString Result = Utf8.decode(QByteArrayView(Take(Size), qsizetype(Size)));
        if (Utf8.hasError())
            throw EImageFormatError(QStringLiteral("a name in the copy is not UTF-8"));
        return Result;
    }
};

const QRegularExpression &CopyPattern()
{
    // Captures the 16 lowercase hex digits of the instance and the document number; at most nine
    // digits keep toInt within int range.
    static const QRegularExpression P(QStringLiteral("^([0-9a-f]{16})-([0-9]{1,9})\\.vxr$"));
    return P;
}

QString LockName(const QString &Instance)
{
    return Instance + QStringLiteral(".lock");
}

// Whether the instance that wrote Lock is still running: it holds the lock
// file locked for as long as it runs, and its process id is alive.
bool InstanceRunning(const QString &LockPath)
{
    const int Fd = open(FileNameToBytes(LockPath).constData(), O_RDONLY | O_CLOEXEC);
    // A lock file that is there but cannot be read may well be in use.
    if (Fd < 0) return errno != ENOENT;
    // Text is zeroed and the read leaves one byte free, so atol always sees a terminated string:
    // "1234\n" gives 1234, an empty file gives 0.
    char Text[32] = {};
    const ssize_t N = read(Fd, Text, sizeof Text - 1);
    const pid_t Pid = N > 0 ? pid_t(std::atol(Text)) : 0;
    // A shared lock can only be had while no process holds the exclusive lock Open takes.
    if (flock(Fd, LOCK_SH | LOCK_NB) == 0) {
        close(Fd); // no one holds it: its instance is gone, whatever runs under its pid now
        return false;
    }
    close(Fd);
    // Held (or a file system without locks): the process id decides.
    return Pid <= 0 || kill(Pid, 0) == 0 || errno == EPERM;
}

QString ErrnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

void TRecoveryCopy::AssignPages(const std::vector<const TBitmap *> &Source)
{
    Pages.clear();
    Pages.resize(Source.size());
    for (size_t I = 0; I < Source.size(); ++I) {
        TBitmap &Page = Pages[I].Bitmap;
        Page.Assign(*Source[I]);
        // Every format other than pf32bit becomes pf24bit, the only other one EncodeCopy accepts.
        if (Page.PixelFormat() != pf32bit) Page.SetPixelFormat(pf24bit);
    }
}

QString DefaultRecoveryFolder()
{
    QString State = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is not to be trusted (it would move with the
    // working folder), so it counts as unset.
    if (State.isEmpty() || QDir::isRelativePath(State))
        State = QDir::homePath() + QStringLiteral("/.local/state");
    return State + QStringLiteral("/vexlo/recovery");
}

namespace {

// The layout is magic, version, Changed flag, SavedMs, FileName, FileType and page count, then
// width, height, bits and packed rows for each page, then a CRC-32 of everything before it. One 16
// × 16 pf32bit page named "a.ico" of type "ico" gives 24 + 9 + 7 + 4 + 12 + 1024 + 4 = 1084 bytes.
QByteArray EncodeCopy(const TRecoveryCopy &Copy, qint64 SavedMs)
{
    if (Copy.Pages.empty() || Copy.Pages.size() > size_t(MaxPages))
        throw EImageFormatError(QStringLiteral("a copy holds 1 to %1 pages").arg(MaxPages));
    QByteArray Out;
    qint64 Pixels = 0;
    for (const TRecoveryPage &Page : Copy.Pages)
        Pixels += qint64(Page.Bitmap.Width()) * Page.Bitmap.Height();
    // Reserving the expected size avoids repeated growth; the cap stops a reservation larger than
    // any readable copy.
    Out.reserve(qsizetype(std::min<qint64>(Pixels * 4 + 4096, MaxCopyBytes)));
    Out.append(Magic, sizeof Magic);
    Put<uint32_t>(Out, Version);
    Put<uint32_t>(Out, Copy.Changed ? 1 : 0);
    Put<int64_t>(Out, SavedMs);
    PutText(Out, Copy.FileName);
    PutText(Out, Copy.FileType);
    Put<uint32_t>(Out, uint32_t(Copy.Pages.size()));
    for (const TRecoveryPage &P : Copy.Pages) {
        const TBitmap &Page = P.Bitmap;
        const int Bytes = Page.PixelFormat() == pf32bit ? 4 : 3;
        if (Page.PixelFormat() != pf32bit && Page.PixelFormat() != pf24bit)
            throw EImageFormatError(QStringLiteral("a page is neither 24 nor 32 bits"));
        Put<uint32_t>(Out, uint32_t(Page.Width()));
        Put<uint32_t>(Out, uint32_t(Page.Height()));
        Put<uint32_t>(Out, uint32_t(Bytes * 8));
        // Only Width * Bytes of each scan line are copied, so no row padding reaches the file.
        for (int Y = 0; Y < Page.Height(); ++Y)
            Out.append(reinterpret_cast<const char *>(Page.ScanLine(Y)), Page.Width() * Bytes);
    }
    Put<uint32_t>(Out, Crc32(Out.constData(), size_t(Out.size())));
    return Out;
}

} // namespace

QByteArray EncodeRecoveryCopy(const TRecoveryCopy &Copy)
{
    return EncodeCopy(Copy, Copy.Saved.toMSecsSinceEpoch());
}

void DecodeRecoveryCopy(const QByteArray &Data, TRecoveryCopy &Copy)
{
    // Data that is shorter than the magic plus a checksum, or starts differently, is refused
    // before the checksum, so a file of another kind gets the plainer message.
    if (Data.size() < qsizetype(sizeof Magic) + 4 ||
        std::memcmp(Data.constData(), Magic, sizeof Magic))
        throw EImageFormatError(QStringLiteral("not a recovery copy"));
    const qsizetype Body = Data.size() - 4;
    TReader Tail{Data, Body};
    // The last four bytes hold the CRC of all bytes before them; it is checked before any field is
    // trusted, so a single changed byte anywhere fails here.
    if (Tail.Get<uint32_t>() != Crc32(Data.constData(), size_t(Body)))
        throw EImageFormatError(
            QStringLiteral("the copy is damaged (its checksum does not match)"));
    // A view without the checksum, made without copying, so the reader ends at Body and cannot
    // take the CRC as data; R starts just after the magic.
    const QByteArray Checked = QByteArray::fromRawData(Data.constData(), Body);
    TReader R{Checked, sizeof Magic};
    if (R.Get<uint32_t>() != Version)
        throw EImageFormatError(QStringLiteral("a recovery copy of another version"));
    // Filled in a local and moved into Copy only at the end, so any failure leaves Copy as it was.
    TRecoveryCopy Out;
    Out.Changed = R.Get<uint32_t>() & 1;
    Out.Saved = QDateTime::fromMSecsSinceEpoch(R.Get<int64_t>(), Qt::UTC);
    if (!Out.Saved.isValid()) throw EImageFormatError(QStringLiteral("the copy's time is invalid"));
    Out.FileName = R.Text(MaxNameBytes);
    Out.FileType = R.Text(64);
    const uint32_t Count = R.Get<uint32_t>();
    if (Count < 1 || Count > uint32_t(MaxPages))
        throw EImageFormatError(QStringLiteral("the copy holds %1 pages").arg(Count));
    qint64 Pixels = 0;
    for (uint32_t P = 0; P < Count; ++P) {
        const qint64 W = R.Get<uint32_t>(), H = R.Get<uint32_t>();
        const uint32_t Bits = R.Get<uint32_t>();
        CheckImageSize(W, H);
        // Pixels is summed over all pages, so pages each within limits still cannot exceed
        // MaxImagePixels together.
        Pixels += W * H;
        if (Pixels > MaxImagePixels)
            throw EImageFormatError(QStringLiteral("the copy's pages are too large"));
        if (Bits != 24 && Bits != 32)
            throw EImageFormatError(QStringLiteral("a page of %1 bits").arg(Bits));
        const int Bytes = int(Bits / 8);
        const char *Pixels8 = R.Take(W * H * Bytes); // checked before allocating
        TRecoveryPage Page;
        Page.Bitmap.SetPixelFormat(Bits == 32 ? pf32bit : pf24bit);
        Page.Bitmap.SetSize(int(W), int(H));
        for (int Y = 0; Y < H; ++Y)
            std::memcpy(Page.Bitmap.ScanLine(Y), Pixels8 + qint64(Y) * W * Bytes,
                        size_t(W * Bytes));
        Out.Pages.push_back(std::move(Page));
    }
    // Bytes left over between the last page and the checksum make the copy invalid.
    if (R.Pos != Body) throw EImageFormatError(QStringLiteral("the copy has data past its end"));
    Copy = std::move(Out);
}

// The instance id is 64 random bits from the system generator, written as 16 zero-padded lowercase
// hex digits, the exact form the copy and lock file patterns match.
TRecoveryStore::TRecoveryStore(QString Folder)
    : FFolder(std::move(Folder)),
      FInstance(QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16,
                                         QLatin1Char('0')))
{
}

TRecoveryStore::~TRecoveryStore()
{
    // Nothing to release unless Open succeeded. The file is unlinked while still locked, so no
    // scan finds it unlocked before it is gone. Close then drops the flock, and copies are left in
    // place.
    if (FLockFd < 0) return;
    unlink(FileNameToBytes(FFolder + u'/' + LockName(FInstance)).constData());
    close(FLockFd);
}

QString TRecoveryStore::Open()
{
    if (FLockFd >= 0) return QString();
    if (!QDir().mkpath(FFolder))
        return QStringLiteral("Cannot create the recovery folder \"%1\"").arg(FFolder);
    // Owner-only read, write and search. The result is not checked, so a folder whose mode cannot
    // be changed still opens.
    QFile::setPermissions(FFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner); // copies are private work
    // Made whole under a name no scan looks at, then renamed into place, so
    // no other instance ever sees this lock file unlocked or without a pid.
    const QString Path = FFolder + u'/' + LockName(FInstance);
    const QByteArray Temporary = FileNameToBytes(Path + QStringLiteral(".new"));
    const int Fd = open(Temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (Fd < 0) return QStringLiteral("Cannot create \"%1\": %2").arg(Path, ErrnoText());
    // Decimal text with a newline, the form InstanceRunning reads back with atol.
    const QByteArray Pid = QByteArray::number(qint64(getpid())) + '\n';
    if (flock(Fd, LOCK_EX | LOCK_NB) != 0 ||
        write(Fd, Pid.constData(), size_t(Pid.size())) != Pid.size() ||
        rename(Temporary.constData(), FileNameToBytes(Path).constData()) != 0) {
        // errno is read before close and unlink, which may overwrite it.
        const QString Reason = ErrnoText();
        close(Fd);
        unlink(Temporary.constData());
        return QStringLiteral("Cannot create \"%1\": %2").arg(Path, Reason);
    }
    FLockFd = Fd;
    return QString();
}

int TRecoveryStore::NewDocument()
{
    return FNextDocument++;
}

QString TRecoveryStore::CopyPath(int Document) const
{
    return FFolder + QStringLiteral("/%1-%2.vxr").arg(FInstance).arg(Document);
}

QString TRecoveryStore::Write(int Document, const TRecoveryCopy &Copy) const
{
    const QString Path = CopyPath(Document);
    if (FLockFd < 0)
        return QStringLiteral("Cannot save \"%1\": the recovery store is not open").arg(Path);
    QByteArray Data;
    try {
        // Stamped here, not in Copy: the caller's copy is not touched off its thread.
        Data = EncodeCopy(Copy, QDateTime::currentMSecsSinceEpoch());
    } catch (const EImageFormatError &E) {
        return QStringLiteral("Cannot save \"%1\": %2").arg(Path, E.Reason());
    }
    // An empty result from WriteFileAtomic means success and is passed on as it is; a reason is
    // prefixed with the path.
    const QString Error = WriteFileAtomic(Path, Data);
    return Error.isEmpty() ? Error : QStringLiteral("Cannot save \"%1\": %2").arg(Path, Error);
}

std::vector<QString>
TRecoveryStore::WriteAll(const std::vector<std::pair<int, const TRecoveryCopy *>> &Copies) const
{
    // At most 16 writes run at once: 40 copies run as batches of 16, 16 and 8, and each batch is
    // joined before the next starts.
    constexpr size_t AtOnce = 16;
    std::vector<QString> Errors(Copies.size());
    for (size_t First = 0; First < Copies.size(); First += AtOnce) {
        std::vector<std::thread> Writers;
        for (size_t I = First; I < std::min(Copies.size(), First + AtOnce); ++I)
            Writers.emplace_back([&, I] { Errors[I] = Write(Copies[I].first, *Copies[I].second); });
        for (std::thread &T : Writers)
            T.join();
    }
    return Errors;
}

QString TRecoveryStore::Remove(int Document) const
{
    const QString Path = CopyPath(Document);
    if (unlink(FileNameToBytes(Path).constData()) != 0 && errno != ENOENT)
        return QStringLiteral("Cannot remove \"%1\": %2").arg(Path, ErrnoText());
    return QString();
}

std::vector<int> TRecoveryStore::OwnCopies() const
{
    std::vector<int> Documents;
    // Only this instance's id matches; the numbers are returned in ascending order.
    for (const QString &Name : QDir(FFolder).entryList(QDir::Files)) {
        const QRegularExpressionMatch M = CopyPattern().match(Name);
        if (M.hasMatch() && M.captured(1) == FInstance) Documents.push_back(M.captured(2).toInt());
    }
    std::sort(Documents.begin(), Documents.end());
    return Documents;
}

namespace {

void ReadCopyFile(const QString &Path, TRecoveryCopy &Copy)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly)) throw EImageFormatError(File.errorString());
    // The size is checked before readAll, so an oversized file is refused without reading it into
    // memory.
    if (File.size() > MaxCopyBytes)
        throw EImageFormatError(QStringLiteral("the copy is too large"));
    const QByteArray Data = File.readAll();
    if (File.error() != QFileDevice::NoError) throw EImageFormatError(File.errorString());
    DecodeRecoveryCopy(Data, Copy);
}

// Moves a copy that cannot be read to damaged/, so it is reported once and
// kept for whoever wants to look at it; returns the message for the user.
QString SetAside(const QString &Folder, const QString &Name, const QString &Reason)
{
    const QString Damaged = Folder + QStringLiteral("/damaged");
    QDir().mkpath(Damaged);
    QString Target = Damaged + u'/' + Name;
    // An existing name gets a counter: a second "x.vxr" goes to "x.vxr.2", a third to "x.vxr.3".
    for (int N = 2; QFileInfo::exists(Target); ++N)
        Target = Damaged + QStringLiteral("/%1.%2").arg(Name).arg(N);
    const QString Path = Folder + u'/' + Name;
    if (rename(FileNameToBytes(Path).constData(), FileNameToBytes(Target).constData()) != 0)
        return QStringLiteral("The recovery copy \"%1\" cannot be read (%2) and cannot be moved "
                              "aside: %3")
            .arg(Path, Reason, ErrnoText());
    return QStringLiteral("The recovery copy \"%1\" cannot be read (%2); it was moved to \"%3\".")
        .arg(Path, Reason, Target);
}

} // namespace

TRecoveryScan TRecoveryStore::Scan() const
{
    TRecoveryScan Result;
    const QStringList Names = QDir(FFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    std::map<QString, bool> Running; // by instance
    // Each instance's lock is tested at most once per scan and cached in Running. This instance
    // counts as running without a test and never enters the map, so its own lock file is never
    // removed below.
    auto IsRunning = [&](const QString &Instance) {
        if (Instance == FInstance) return true;
        auto It = Running.find(Instance);
        if (It == Running.end())
            It = Running.emplace(Instance, InstanceRunning(FFolder + u'/' + LockName(Instance)))
                     .first;
        return It->second;
    };
    const QDateTime OldBefore = QDateTime::currentDateTimeUtc().addDays(-OldDays);
    std::set<QString> Left; // dead instances that still have copies
    static const QRegularExpression LockFile(QStringLiteral("^([0-9a-f]{16})\\.lock$"));
    static const QRegularExpression Leftover(QStringLiteral("^([0-9a-f]{16})-[0-9]+\\.vxr\\..+$"));
    for (const QString &Name : Names) {
        const QString Path = FFolder + u'/' + Name;
        // Removed only for dead instances; a running instance's file may be a write in progress.
        if (const auto M = Leftover.match(Name); M.hasMatch()) {
            // A temporary file of a write the dead instance never finished.
            if (!IsRunning(M.captured(1))) QFile::remove(Path);
            continue;
        }
        if (const auto M = LockFile.match(Name); M.hasMatch()) {
            IsRunning(M.captured(1)); // noted, so a lock left without copies is removed
            continue;
        }
        const QRegularExpressionMatch M = CopyPattern().match(Name);
        if (!M.hasMatch() || IsRunning(M.captured(1))) continue;
        TRecoveryOrphan Orphan{Path, {}};
        try {
            ReadCopyFile(Path, Orphan.Copy);
        } catch (const EImageFormatError &E) {
            Result.Damaged << SetAside(FFolder, Name, E.Reason());
            continue;
        } catch (const std::bad_alloc &) {
            Result.Damaged << SetAside(FFolder, Name, QStringLiteral("not enough memory"));
            continue;
        }
        // Only a copy that was read marks its instance in Left; copies moved to damaged/ do not,
        // so an instance whose copies were all damaged loses its lock file below. Old and recent
        // orphans are only reported, never deleted here.
        Left.insert(M.captured(1));
        (Orphan.Copy.Saved < OldBefore ? Result.Old : Result.Orphans).push_back(std::move(Orphan));
    }
    // Lock files of instances that are gone and left nothing behind.
    for (const auto &[Instance, IsUp] : Running)
        if (!IsUp && !Left.count(Instance)) QFile::remove(FFolder + u'/' + LockName(Instance));
    return Result;
}

bool TRecoveryStore::IsOrphanPath(const QString &Path) const
{
    // The path must lie directly in the store's folder, compared as absolute paths, and name a
    // copy of another instance. InstanceRunning is asked afresh on each call, not taken from an
    // earlier Scan.
    const QFileInfo Info(Path);
    const QRegularExpressionMatch M = CopyPattern().match(Info.fileName());
    return Info.absolutePath() == QFileInfo(FFolder).absoluteFilePath() && M.hasMatch() &&
           M.captured(1) != FInstance && !InstanceRunning(FFolder + u'/' + LockName(M.captured(1)));
}

QString TRecoveryStore::Adopt(const QString &OrphanPath, int Document, TRecoveryCopy &Copy) const
{
    if (!IsOrphanPath(OrphanPath))
        return QStringLiteral("\"%1\" is not a recovery copy left by an instance that ended")
            .arg(OrphanPath);
    // Renaming to this instance's own copy name makes the copy owned at once, so later scans by
    // any instance see a running owner and leave it alone.
    const QString Path = CopyPath(Document);
    // A rename is atomic: of two instances restoring the same copy, one gets it.
    if (rename(FileNameToBytes(OrphanPath).constData(), FileNameToBytes(Path).constData()) != 0)
        return errno == ENOENT
                   ? QStringLiteral("The recovery copy \"%1\" is gone; another instance may have "
                                    "restored it.")
                         .arg(OrphanPath)
                   : QStringLiteral("Cannot take over \"%1\": %2").arg(OrphanPath, ErrnoText());
    // A copy that cannot be read is moved aside under its new name and the SetAside message is
    // returned; Copy stays unchanged, since it is assigned only after a full decode.
    try {
        ReadCopyFile(Path, Copy);
    } catch (const EImageFormatError &E) {
        return SetAside(FFolder, QFileInfo(Path).fileName(), E.Reason());
    } catch (const std::bad_alloc &) {
        return SetAside(FFolder, QFileInfo(Path).fileName(), QStringLiteral("not enough memory"));
    }
    return QString();
}

QString TRecoveryStore::Discard(const QString &OrphanPath) const
{
    if (!IsOrphanPath(OrphanPath))
        return QStringLiteral("\"%1\" is not a recovery copy left by an instance that ended")
            .arg(OrphanPath);
    if (unlink(FileNameToBytes(OrphanPath).constData()) != 0 && errno != ENOENT)
        return QStringLiteral("Cannot remove \"%1\": %2").arg(OrphanPath, ErrnoText());
    return QString();
}
