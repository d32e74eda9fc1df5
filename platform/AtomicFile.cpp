#include "platform/AtomicFile.h"

#include "platform/FileNames.h"

#include <QIODevice>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Past a file-size limit the kernel sends SIGXFSZ, which would end the program
// in the middle of a save; ignored, the write fails with EFBIG and is reported.
void IgnoreFileSizeSignal()
{
    static const bool Done = [] {
        struct sigaction Old = {};
        if (sigaction(SIGXFSZ, nullptr, &Old) == 0 && Old.sa_handler == SIG_DFL)
            std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)Done;
}

QString SystemError(int Error)
{
    return QString::fromLocal8Bit(std::strerror(Error));
}

// The permissions a new file gets: what the umask leaves of rw-rw-rw-.
mode_t NewFileMode()
{
    const mode_t Mask = umask(0);
    umask(Mask);
    return 0666 & ~Mask;
}

// The temporary file as a device: writes are gathered into blocks, and the
// first failed write is kept (errno), so that the reason reported is the
// system's own. Later writes are then taken and dropped: an encoder that
// stopped on a failed write would skip its own clean-up (Qt's PNG writer then
// leaks its row buffer), and finishing costs at most one picture's encoding.
class TFileWriter : public QIODevice
{
public:
    explicit TFileWriter(int Fd) : FFd(Fd)
    {
        FBuffer.reserve(BlockSize);
        open(QIODevice::WriteOnly);
    }
    bool isSequential() const override { return true; }
    int Error() const { return FError; }

    // Writes out what is gathered; false (and Error set) on failure.
    bool Flush()
    {
        const bool Ok = WriteAll(FBuffer.data(), qint64(FBuffer.size()));
        FBuffer.clear();
        return Ok;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *Data, qint64 Size) override
    {
        if (qint64(FBuffer.size()) + Size > BlockSize && Flush() && Size >= BlockSize) {
            // A large block goes straight to the file.
            WriteAll(Data, Size);
            return Size;
        }
        if (!FError) FBuffer.insert(FBuffer.end(), Data, Data + Size);
        return Size;
    }

private:
    static constexpr qint64 BlockSize = 256 * 1024;

    bool WriteAll(const char *Data, qint64 Size)
    {
        while (Size > 0 && !FError) {
            const ssize_t N = ::write(FFd, Data, size_t(Size));
            if (N < 0 && errno == EINTR) continue;
            if (N <= 0) {
                FError = N < 0 ? errno : EIO;
                setErrorString(SystemError(FError));
            } else {
                Data += N;
                Size -= N;
            }
        }
        return !FError;
    }

    int FFd;
    int FError = 0;
    std::vector<char> FBuffer;
};

} // namespace

QString WriteFileAtomic(const QString &FileName, const QByteArray &Data)
{
    return WriteFileAtomicWith(FileName, [&](QIODevice &File) {
        File.write(Data);
        return QString();
    });
}

QString WriteFileAtomicWith(const QString &FileName,
                            const std::function<QString(QIODevice &File)> &Write)
{
    IgnoreFileSizeSignal();
    // The name's own bytes (FileNames.h), so that names that are not UTF-8 work.
    QByteArray Target = FileNameToBytes(FileName);
    if (Target.isEmpty()) return SystemError(ENOENT);
    // A link is followed: the file it points to is replaced, the link stays.
    if (char Resolved[PATH_MAX]; realpath(Target.constData(), Resolved)) Target = Resolved;
    struct stat Old = {};
    const bool Exists = stat(Target.constData(), &Old) == 0;
    if (Exists && S_ISDIR(Old.st_mode)) return SystemError(EISDIR);
    // Renaming needs only the folder's permission: a file the user may not
    // write (read-only, or another user's) is refused as writing it would be.
    if (Exists && faccessat(AT_FDCWD, Target.constData(), W_OK, AT_EACCESS) != 0)
        return SystemError(errno);

    QByteArray Temporary = Target + ".XXXXXX";
    const int Fd = mkostemp(Temporary.data(), O_CLOEXEC);
    if (Fd < 0) return SystemError(errno);
    // Every step is checked, and the temporary file goes on any failure.
    auto Discard = [&] {
        close(Fd);
        unlink(Temporary.constData());
    };
    auto Abort = [&](int Error) {
        Discard();
        return SystemError(Error);
    };
    // The old file's owner and group where the system lets us give them (it
    // does not for another user's file unless we are root), then its mode.
    if (Exists && (Old.st_uid != geteuid() || Old.st_gid != getegid()) &&
        fchown(Fd, Old.st_uid, Old.st_gid) != 0 && fchown(Fd, uid_t(-1), Old.st_gid) != 0) {
        // Neither: the new file stays ours, with the old one's mode.
    }
    if (fchmod(Fd, Exists ? (Old.st_mode & 07777) : NewFileMode()) != 0) return Abort(errno);
    {
        TFileWriter File(Fd);
        QString Reason;
        try {
            Reason = Write(File);
        } catch (...) {
            // A writer that fails because the file did is reported by the file's reason.
            if (File.Error()) return Abort(File.Error());
            Discard();
            throw;
        }
        if (File.Error() || !File.Flush()) return Abort(File.Error());
        if (!Reason.isEmpty()) {
            Discard();
            return Reason;
        }
    }
    // A full disk can go unnoticed until the data reach it.
    if (fdatasync(Fd) != 0) return Abort(errno);
    if (close(Fd) != 0) {
        const int Error = errno;
        unlink(Temporary.constData());
        return SystemError(Error);
    }
    if (rename(Temporary.constData(), Target.constData()) != 0) {
        const int Error = errno;
        unlink(Temporary.constData());
        return SystemError(Error);
    }
    return QString();
}
