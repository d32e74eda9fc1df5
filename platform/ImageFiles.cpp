/*
 * Opens image files, picks the codec for a TImageFileType and turns codec failures into
 * EImageFileError carrying the file's name. ReadImageFileWith and WriteImageFileWith hold the file
 * side. ReadImageFile, ReadImageFileHeader and WriteImageFile pass them a lambda that switches on
 * the type and calls one BMP, GIF, JPEG or PNG routine. Reading with a TReadControl decodes into a
 * private bitmap, which replaces the caller's only if no cancel was seen by the end. Writing first
 * makes a copy when transparency has to be dropped, then encodes either the copy or the caller's
 * bitmap.
 */
#include "platform/ImageFiles.h"

#include "platform/AtomicFile.h"
#include "platform/BitmapAlpha.h"
#include "platform/BmpCodec.h"
#include "platform/GifReader.h"
#include "platform/GifWriter.h"
#include "platform/ImageLimits.h"
#include "platform/JpegCodec.h"
#include "platform/PngCodec.h"
#include "platform/ReadControl.h"

#include "platform/FileNames.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Above the largest picture at its deepest plus headers: refused unread.
constexpr qint64 MaxFileBytes = MaxImagePixels * MaxDecodedBytesPerPixel + 65536;

} // namespace

// Only the text after the last dot counts, in any letter case: "Photo.JPEG" gives Jpeg, while
// "scan.png.bak" and a name without a dot give None.
TImageFileType ImageFileTypeOf(const QString &FileName)
{
    QString Ext = QFileInfo(FileName).suffix().toLower();
    if (Ext == QLatin1String("bmp")) return TImageFileType::Bmp;
    if (Ext == QLatin1String("gif")) return TImageFileType::Gif;
    if (Ext == QLatin1String("jpg") || Ext == QLatin1String("jpeg")) return TImageFileType::Jpeg;
    if (Ext == QLatin1String("png")) return TImageFileType::Png;
    return TImageFileType::None;
}

void ReadImageFileWith(const QString &FileName, const std::function<void(QFile &File)> &Decode)
{
    // Opened by the name's own bytes (FileNames.h), without waiting for a
    // writer should it be a pipe; what it is comes from the open file.
    const int Fd = open(FileNameToBytes(FileName).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (Fd < 0) {
        // errno is copied at once, before building the message can change it. ENOENT gets plain
        // wording; any other code gets the system's text.
        const int Error = errno;
        throw EImageFileError(false, FileName,
                              Error == ENOENT ? QStringLiteral("the file does not exist")
                                              : QString::fromLocal8Bit(std::strerror(Error)));
    }
    struct stat Info = {};
    // A pipe or a device would block or never end.
    if (fstat(Fd, &Info) != 0 || !S_ISREG(Info.st_mode)) {
        close(Fd);
        throw EImageFileError(false, FileName, QStringLiteral("not a regular file"));
    }
    QFile File;
    // From here File owns Fd through AutoCloseHandle and closes it when it leaves scope, also when
    // an exception leaves the function. Before this point, each failure path closes Fd by hand.
    if (!File.open(Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(Fd);
        throw EImageFileError(false, FileName, File.errorString());
    }
    try {
        // The size is checked before Decode reads a byte. The limit is 33,554,432 pixels times 8
        // bytes plus 65,536, which is 268,500,992 bytes.
        if (File.size() > MaxFileBytes)
            throw EImageFormatError(QStringLiteral("the file is too large"));
        Decode(File);
        // A read failure that the decoder did not notice itself still fails the read once Decode
        // has returned.
        if (File.error() != QFileDevice::NoError) throw EImageFormatError(File.errorString());
    } catch (const EImageFormatError &E) {
        throw EImageFileError(false, FileName, E.Reason());
    } catch (const std::bad_alloc &) {
        throw EImageFileError(false, FileName, QStringLiteral("not enough memory"));
    } catch (const std::invalid_argument &) {
        throw EImageFileError(false, FileName, QStringLiteral("the image is too large"));
    }
}

void WriteImageFileWith(const QString &FileName, const std::function<void(QIODevice &File)> &Encode)
{
    // A non-empty text returned by WriteFileAtomicWith is a failure and is thrown below. The
    // lambda's empty QString adds no failure of its own; a codec's failure arrives instead as
    // EImageFormatError.
    QString Error;
    try {
        Error = WriteFileAtomicWith(FileName, [&](QIODevice &File) {
            Encode(File);
            return QString();
        });
    } catch (const EImageFormatError &E) {
        throw EImageFileError(true, FileName, E.Reason());
    }
    if (!Error.isEmpty()) throw EImageFileError(true, FileName, Error);
}

namespace {

void DecodeAs(TBitmap &Bitmap, QIODevice &File, TImageFileType Type, QStringList *Warnings)
{
    // Each case returns the codec's void call. Only None falls out of the switch to the throw, so
    // an unknown extension is refused after the file was opened and checked.
    switch (Type) {
    case TImageFileType::Bmp:
        return ReadBmp(Bitmap, File);
    case TImageFileType::Gif:
        return ReadGif(Bitmap, File);
    case TImageFileType::Jpeg:
        return ReadJpeg(Bitmap, File, Warnings);
    case TImageFileType::Png:
        return ReadPng(Bitmap, File, Warnings);
    case TImageFileType::None:
        break;
    }
    throw EImageFormatError(QStringLiteral("unsupported file extension"));
}

} // namespace

void ReadImageFile(TBitmap &Bitmap, const QString &FileName, TImageFileType Type,
                   QStringList *Warnings, TReadControl *Control)
{
    if (!Control)
        return ReadImageFileWith(FileName,
                                 [&](QFile &File) { DecodeAs(Bitmap, File, Type, Warnings); });
    // A decoder that runs out of data may still finish, so the result counts
    // only when nobody cancelled meanwhile; whatever a cancelled read threw
    // becomes the cancelled outcome.
    TBitmap Result;
    try {
        ReadImageFileWith(FileName, [&](QFile &File) {
            TControlledDevice Device(File, *Control);
            DecodeAs(Result, Device, Type, Warnings);
        });
    } catch (const EImageFileError &) {
        if (Control->Cancel) throw EReadCancelled();
        throw;
    }
    // Checked again after a successful decode, so a cancel that came during the last reads still
    // discards Result. Only after this does Bitmap change.
    if (Control->Cancel) throw EReadCancelled();
    Bitmap.Swap(Result);
}

TImageHeader ReadImageFileHeader(const QString &FileName, TImageFileType Type)
{
    TImageHeader Header;
    // Header keeps its defaults where a codec sets nothing: a JPEG fills only Width and Height,
    // leaving Bits at 24 and MayHaveAlpha false.
    ReadImageFileWith(FileName, [&](QFile &File) {
        switch (Type) {
        case TImageFileType::Bmp:
            return ReadBmpHeader(File, Header.Width, Header.Height, Header.Bits,
                                 &Header.MayHaveAlpha);
        case TImageFileType::Gif:
            return ReadGifHeader(File, Header.Width, Header.Height, &Header.MayHaveAlpha);
        case TImageFileType::Jpeg:
            return ReadJpegHeader(File, Header.Width, Header.Height);
        case TImageFileType::Png:
            return ReadPngHeader(File, Header.Width, Header.Height, &Header.MayHaveAlpha);
        case TImageFileType::None:
            break;
        }
        throw EImageFormatError(QStringLiteral("unsupported file extension"));
    });
    return Header;
}

void WriteImageFile(const TBitmap &Bitmap, const QString &FileName, TImageFileType Type,
                    TImageAlpha Alpha)
{
    std::unique_ptr<TBitmap> Copy;
    // A copy is made only for a bitmap with transparency whose alpha must go. Opaque keeps the
    // colours and sets alpha opaque, even for JPEG; Keep with JPEG composes the picture over
    // white. Keep with PNG, GIF or BMP writes Bitmap itself.
    if (HasTransparency(Bitmap) && (Alpha == TImageAlpha::Opaque || Type == TImageFileType::Jpeg)) {
        // JPEG has no alpha: the picture goes over white.
        if (Alpha == TImageAlpha::Opaque) {
            Copy = std::make_unique<TBitmap>();
            Copy->Assign(Bitmap);
            MakeOpaque(*Copy);
        } else {
            Copy = OverColor(Bitmap, clWhite);
        }
    }
    // Copy lives until the function returns, so Source stays valid through the whole write.
    const TBitmap &Source = Copy ? *Copy : Bitmap;
    WriteImageFileWith(FileName, [&](QIODevice &File) {
        switch (Type) {
        case TImageFileType::Bmp:
            return WriteBmp(Source, File);
        case TImageFileType::Gif:
            return WriteGif(Source, File);
        case TImageFileType::Jpeg:
            return WriteJpeg(Source, File);
        case TImageFileType::Png:
            return WritePng(Source, File);
        case TImageFileType::None:
            break;
        }
        throw EImageFormatError(QStringLiteral("unsupported file extension"));
    });
}
