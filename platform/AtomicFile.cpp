#include "platform/AtomicFile.h"

#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstring>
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

} // namespace

QString WriteFileAtomic(const QString &FileName, const QByteArray &Data)
{
    IgnoreFileSizeSignal();
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly)) return File.errorString();
    // QSaveFile::commit() has been seen to succeed after a failed write, so
    // each step is checked here and the temporary file dropped on any failure.
    auto Abort = [&File](const QString &Reason) {
        File.cancelWriting();
        File.commit(); // discards the temporary file
        return Reason;
    };
    qint64 Done = 0;
    while (Done < Data.size()) {
        qint64 N = File.write(Data.constData() + Done, Data.size() - Done);
        if (N <= 0) return Abort(File.errorString());
        Done += N;
    }
    if (!File.flush()) return Abort(File.errorString());
    if (::fdatasync(File.handle()) != 0) return Abort(QString::fromLocal8Bit(std::strerror(errno)));
    if (!File.commit()) return File.errorString();
    return QString();
}
