#include "platform/ImageFiles.h"

#include "platform/AtomicFile.h"
#include "platform/Bitmap.h"
#include "platform/BmpCodec.h"
#include "platform/GifWriter.h"
#include "platform/StreamChecks.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <stdexcept>

namespace {

const char *QtFormatOf(TImageFileType Type)
{
    switch (Type) {
    case TImageFileType::Gif:
        return "gif";
    case TImageFileType::Jpeg:
        return "jpeg";
    case TImageFileType::Png:
        return "png";
    default:
        return "bmp";
    }
}

QString FormatName(TImageFileType Type)
{
    switch (Type) {
    case TImageFileType::Bmp:
        return QStringLiteral("BMP");
    case TImageFileType::Gif:
        return QStringLiteral("GIF");
    case TImageFileType::Jpeg:
        return QStringLiteral("JPEG");
    default:
        return QStringLiteral("PNG");
    }
}

constexpr qint64 MaxFileBytes = BmpMaxImageBytes + 65536;

// The bytes of the decoded image, as Qt's readers count them (32 bits a pixel).
qint64 ImageBytes(const QSize &Size)
{
    return qint64(Size.width()) * Size.height() * 4;
}

qint64 AllocationLimitBytes()
{
    int Mb = QImageReader::allocationLimit();
    return Mb > 0 ? qint64(Mb) * 1024 * 1024 : BmpMaxImageBytes;
}

// PNG, JPEG and GIF through Qt. The extension decides the decoder; the
// content is not used to pick another one.
void ReadWithQt(TBitmap &Bitmap, const QByteArray &Data, TImageFileType Type)
{
    QBuffer Buffer;
    Buffer.setData(Data);
    Buffer.open(QIODevice::ReadOnly);
    QImageReader Reader(&Buffer, QtFormatOf(Type));
    Reader.setAutoDetectImageFormat(false);
    if (!Reader.canRead())
        throw EImageFormatError(QStringLiteral("not a %1 image").arg(FormatName(Type)));
    // Refused from the header, before any pixel memory is taken.
    QSize Size = Reader.size();
    if (Size.isValid() && ImageBytes(Size) > AllocationLimitBytes())
        throw EImageFormatError(QStringLiteral("the image is too large (%1 x %2)")
                                    .arg(Size.width())
                                    .arg(Size.height()));
    // These readers fill a file cut short with grey and report success.
    if ((Type == TImageFileType::Jpeg && !JpegIsComplete(Data)) ||
        (Type == TImageFileType::Gif && !GifFirstImageIsComplete(Data)))
        throw EImageFormatError(QStringLiteral("the file is truncated"));
    QImage Image;
    if (!Reader.read(&Image) || Image.isNull()) throw EImageFormatError(Reader.errorString());
    // Transparency is not part of a document: keep the stored colours.
    if (Image.hasAlphaChannel()) Image = Image.convertToFormat(QImage::Format_ARGB32);
    TBitmap Result;
    Result.FromImage(Image);
    Bitmap.Assign(Result);
}

QByteArray EncodeWithQt(const TBitmap &Bitmap, TImageFileType Type)
{
    if (Bitmap.Empty()) throw EImageFormatError(QStringLiteral("the image is empty"));
    QByteArray Data;
    QBuffer Buffer(&Data);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, QtFormatOf(Type));
    if (!Writer.write(Bitmap.ToImage())) throw EImageFormatError(Writer.errorString());
    return Data;
}

} // namespace

TImageFileType ImageFileTypeOf(const QString &FileName)
{
    QString Ext = QFileInfo(FileName).suffix().toLower();
    if (Ext == QLatin1String("bmp")) return TImageFileType::Bmp;
    if (Ext == QLatin1String("gif")) return TImageFileType::Gif;
    if (Ext == QLatin1String("jpg") || Ext == QLatin1String("jpeg")) return TImageFileType::Jpeg;
    if (Ext == QLatin1String("png")) return TImageFileType::Png;
    return TImageFileType::None;
}

void ReadImageFile(TBitmap &Bitmap, const QString &FileName, TImageFileType Type)
{
    QFileInfo Info(FileName);
    if (!Info.exists())
        throw EImageFileError(false, FileName, QStringLiteral("the file does not exist"));
    // A pipe or a device would block or never end.
    if (!Info.isFile())
        throw EImageFileError(false, FileName, QStringLiteral("not a regular file"));
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly)) throw EImageFileError(false, FileName, File.errorString());
    try {
        // Larger than the largest readable image plus headers: refused unread.
        if (File.size() > MaxFileBytes)
            throw EImageFormatError(QStringLiteral("the file is too large"));
        QByteArray Data = File.readAll();
        if (File.error() != QFileDevice::NoError) throw EImageFormatError(File.errorString());
        if (Type == TImageFileType::Bmp)
            ReadBmp(Bitmap, Data);
        else
            ReadWithQt(Bitmap, Data, Type);
    } catch (const EImageFormatError &E) {
        throw EImageFileError(false, FileName, E.Reason());
    } catch (const std::bad_alloc &) {
        throw EImageFileError(false, FileName, QStringLiteral("not enough memory"));
    } catch (const std::invalid_argument &) {
        throw EImageFileError(false, FileName, QStringLiteral("the image is too large"));
    }
}

void WriteImageFile(const TBitmap &Bitmap, const QString &FileName, TImageFileType Type)
{
    QByteArray Data;
    try {
        if (Type == TImageFileType::Bmp)
            Data = WriteBmp(Bitmap);
        else if (Type == TImageFileType::Gif)
            Data = WriteGif(Bitmap);
        else
            Data = EncodeWithQt(Bitmap, Type);
    } catch (const EImageFormatError &E) {
        throw EImageFileError(true, FileName, E.Reason());
    }
    QString Error = WriteFileAtomic(FileName, Data);
    if (!Error.isEmpty()) throw EImageFileError(true, FileName, Error);
}
