// Replacing a file only when its new contents were written completely.
#pragma once

#include <QByteArray>
#include <QString>

// Writes Data to a temporary file in FileName's folder, checks that every
// write, the flush and the sync to disk succeeded, and only then renames it
// over FileName. Returns an empty text on success, otherwise the reason; the
// old file is then untouched and no temporary file is left behind.
QString WriteFileAtomic(const QString &FileName, const QByteArray &Data);
