#include "platform/AtomicFile.h"

#include "platform/FileNames.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

} // namespace

QString WriteFileAtomic(const QString &FileName, const QByteArray &Data)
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

    QByteArray Temporary = Target + ".XXXXXX";
    const int Fd = mkostemp(Temporary.data(), O_CLOEXEC);
    if (Fd < 0) return SystemError(errno);
    // Every step is checked, and the temporary file goes on any failure.
    auto Abort = [&](int Error) {
        close(Fd);
        unlink(Temporary.constData());
        return SystemError(Error);
    };
    if (fchmod(Fd, Exists ? (Old.st_mode & 07777) : NewFileMode()) != 0) return Abort(errno);
    qsizetype Done = 0;
    while (Done < Data.size()) {
        const ssize_t N = write(Fd, Data.constData() + Done, size_t(Data.size() - Done));
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) return Abort(N < 0 ? errno : EIO);
        Done += N;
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
