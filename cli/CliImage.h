// Reading and writing the pictures of vexlo-cli, with failures that name the file.
#pragma once

#include "platform/Bitmap.h"
#include "platform/IcoCodec.h"
#include "platform/ImageFiles.h"

#include <QString>
#include <QtGlobal>
#include <memory>

// Qt's notes are kept off the screen; critical and fatal messages are printed.
// The decoders print nothing: notes they give on damaged data become one
// warning line naming the file (LoadPicture).
void CliMessageHandler(QtMsgType Type, const QMessageLogContext &Context, const QString &Message);

// Icon and cursor files (.ico, .cur, any letter case) hold several pictures:
// as one picture they give their largest, and one picture saved as an icon
// makes an icon of one entry.
bool IsIconName(const QString &FileName);
TIconKind IconKindOf(const QString &FileName);
// Every picture of an icon or cursor file; fails naming the file.
TIconFile LoadIcon(const QString &FileName);
// Bitmap as an icon page: pf32bit, opaque unless it had alpha.
TIconPage IconPage(const TBitmap &Bitmap);

// The picture exactly as the file holds it (any size, any pixel format).
std::unique_ptr<TBitmap> LoadPicture(const QString &FileName);
// The picture's size and bits per pixel from its header alone.
TImageHeader LoadPictureHeader(const QString &FileName);
// The picture as a document takes it: indexed and 16-bit formats become 24-bit,
// a 32-bit picture stays 32-bit. With CheckSize, a side outside 4 ... 256 fails
// from the header, before any pixel is decoded.
std::unique_ptr<TBitmap> LoadDocumentPicture(const QString &FileName, bool CheckSize = true);
// A usage error when FileName's extension names no format the tool can write;
// checked before any work so that nothing is written for a bad name.
void CheckOutputName(const QString &FileName);
// Fails, naming the file, for a folder or a name of no picture type.
void CheckInputName(const QString &FileName);
// Saves by extension; a failed save leaves whatever was at FileName untouched.
void SavePicture(const TBitmap &Bitmap, const QString &FileName);
