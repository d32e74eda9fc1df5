// Replacing a file only when its new contents were written completely.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Creates a temporary file in FileName's folder and hands it to Write, which
// writes the new contents to it and returns an empty text, or the reason it
// failed. Only when Write succeeded and every write, the flush and the sync to
// disk succeeded is the temporary file renamed over FileName. Returns an empty
// text on success, otherwise the reason: a failed write's own reason comes
// first, even when Write then returned or threw another. Other exceptions from
// Write are passed on. On any failure the old file is untouched and no
// temporary file is left behind. A file the user may not write is refused
// with the system's reason, before anything is written. The new file keeps
// the old one's permissions, and its owner and group where the system allows;
// a symbolic link is followed, so the file it points to is replaced. The new
// file is a new file: other hard links keep the old contents.
// FileName may hold bytes kept by FileNames.h. Writes are buffered here.
QString WriteFileAtomicWith(const QString &FileName,
                            const std::function<QString(QIODevice &File)> &Write);

// WriteFileAtomicWith for contents that are already in memory.
QString WriteFileAtomic(const QString &FileName, const QByteArray &Data);
