// Errors of the image codecs and image files. A codec reports what is wrong
// with the data (EImageFormatError); the file routines add the file's name
// (EImageFileError), so the message a user sees names both.
#pragma once

#include "platform/FileNames.h"

#include <QString>
#include <stdexcept>

class EImageFormatError : public std::runtime_error
{
public:
    explicit EImageFormatError(const QString &Reason)
        : std::runtime_error(Reason.toStdString()), FReason(Reason)
    {
    }
    QString Reason() const { return FReason; }

private:
    QString FReason;
};

class EImageFileError : public std::runtime_error
{
public:
    // Message: Cannot open "FileName": Reason / Cannot save "FileName": Reason.
    EImageFileError(bool Saving, const QString &FileName, const QString &Reason)
        // The name's own bytes (FileNames.h), so the message shows it as the user typed it.
        : std::runtime_error(FileNameToBytes(MakeMessage(Saving, FileName, Reason)).toStdString()),
          FFileName(FileName), FReason(Reason)
    {
    }
    QString FileName() const { return FFileName; }
    QString Reason() const { return FReason; }
    QString Message() const { return FileNameFromBytes(what()); }

private:
    static QString MakeMessage(bool Saving, const QString &FileName, const QString &Reason)
    {
        return QStringLiteral("%1 \"%2\": %3")
            .arg(Saving ? QStringLiteral("Cannot save") : QStringLiteral("Cannot open"), FileName,
                 Reason);
    }

    QString FFileName;
    QString FReason;
};
