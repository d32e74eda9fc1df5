// File names are bytes on Linux and need not be valid UTF-8 (old Latin-1
// names, say). Qt turns such bytes into U+FFFD and cannot find the file again;
// these keep each byte that is not part of valid UTF-8 as one character
// U+DC80 ... U+DCFF (a lone low surrogate, which valid UTF-8 never yields), so
// that a name from the command line goes back to the very same bytes.
// The platform's file routines (ImageFiles, AtomicFile) open names through
// FileNameToBytes; a name without such bytes is what Qt makes of it.
#pragma once

#include <QByteArray>
#include <QString>

QString FileNameFromBytes(const QByteArray &Bytes);
QByteArray FileNameToBytes(const QString &Name);
