// The formats that go through Qt Gui (PNG, JPEG, GIF) and the choice of codec by
// type. Apart from ImageFiles.cpp so that a program reading and writing only
// BMP files links no Qt Gui.
#include "platform/ImageFiles.h"

#include "platform/Bitmap.h"
#include "platform/BmpCodec.h"
#include "platform/GifWriter.h"
#include "platform/StreamChecks.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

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

void ReadImageFile(TBitmap &Bitmap, const QString &FileName, TImageFileType Type)
{
    if (Type == TImageFileType::Bmp) return ReadBmpFile(Bitmap, FileName);
    ReadImageFileWith(FileName, [&](const QByteArray &Data) { ReadWithQt(Bitmap, Data, Type); });
}

void WriteImageFile(const TBitmap &Bitmap, const QString &FileName, TImageFileType Type)
{
    if (Type == TImageFileType::Bmp) return WriteBmpFile(Bitmap, FileName);
    WriteImageFileWith(FileName, [&] {
        return Type == TImageFileType::Gif ? WriteGif(Bitmap) : EncodeWithQt(Bitmap, Type);
    });
}
