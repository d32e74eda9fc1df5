// Replacing a file only when its new contents were written completely.
#pragma once

#include <QByteArray>
#include <QString>

// Writes Data to a temporary file in FileName's folder, checks that every
// write, the flush and the sync to disk succeeded, and only then renames it
// over FileName. Returns an empty text on success, otherwise the reason; the
// old file is then untouched and no temporary file is left behind. The new
// file keeps the old one's permissions; a link is followed, so the file it
// points to is replaced. FileName may hold bytes kept by FileNames.h.
QString WriteFileAtomic(const QString &FileName, const QByteArray &Data);
