// The formats that go through Qt Gui (PNG, JPEG, GIF) and the choice of codec by
// type. Apart from ImageFiles.cpp so that a program reading and writing only
// BMP files links no Qt Gui.
#include "platform/ImageFiles.h"

#include "platform/Bitmap.h"
#include "platform/BmpCodec.h"
#include "platform/GifWriter.h"
#include "platform/ImageLimits.h"
#include "platform/StreamChecks.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <memory>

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

// A reader of File by the format Type names (the content is not used to pick
// another decoder), with the program's one size limit.
std::unique_ptr<QImageReader> OpenReader(QIODevice &File, TImageFileType Type)
{
    static const bool LimitSet = [] {
        QImageReader::setAllocationLimit(MaxImageAllocationMb);
        return true;
    }();
    (void)LimitSet;
    auto Reader = std::make_unique<QImageReader>(&File, QtFormatOf(Type));
    Reader->setAutoDetectImageFormat(false);
    if (!Reader->canRead())
        throw EImageFormatError(QStringLiteral("not a %1 image").arg(FormatName(Type)));
    return Reader;
}

// The picture's size from the header. A GIF is decoded onto its logical
// screen, which may be far larger than its image.
QSize HeaderSize(QImageReader &Reader, const QByteArray &Head, TImageFileType Type)
{
    QSize Size = Reader.size();
    if (Type == TImageFileType::Gif && Head.size() >= 10) {
        const auto *D = reinterpret_cast<const uchar *>(Head.constData());
        Size = Size.expandedTo(QSize(D[6] | (D[7] << 8), D[8] | (D[9] << 8)));
    }
    if (!Size.isValid())
        throw EImageFormatError(QStringLiteral("not a %1 image").arg(FormatName(Type)));
    CheckImageSize(Size.width(), Size.height());
    return Size;
}

// PNG, JPEG and GIF through Qt, decoded from the file as it is read. The
// extension decides the decoder; the content is not used to pick another one.
void ReadWithQt(TBitmap &Bitmap, QFile &File, TImageFileType Type)
{
    // These readers fill a file cut short with grey and report success; a
    // progressive JPEG costs a pass over the picture for every scan. The
    // checks need every byte, which are let go before the picture is decoded.
    QByteArray Data;
    if (Type == TImageFileType::Jpeg || Type == TImageFileType::Gif) {
        Data = File.readAll();
        if (!File.seek(0)) throw EImageFormatError(File.errorString());
    }
    std::unique_ptr<QImageReader> Reader = OpenReader(File, Type);
    if (Type == TImageFileType::Jpeg) {
        int Scans = 0;
        if (!JpegIsComplete(Data, &Scans))
            throw EImageFormatError(QStringLiteral("the file is truncated"));
        if (Scans > JpegMaxScans)
            throw EImageFormatError(QStringLiteral("the file has %1 scans; at most %2 are read")
                                        .arg(Scans)
                                        .arg(JpegMaxScans));
    }
    // Refused from the header, before any pixel memory is taken.
    HeaderSize(*Reader, Data, Type);
    if (Type == TImageFileType::Gif && !GifFirstImageIsComplete(Data))
        throw EImageFormatError(QStringLiteral("the file is truncated"));
    Data = QByteArray();
    QImage Image;
    if (!Reader->read(&Image) || Image.isNull()) throw EImageFormatError(Reader->errorString());
    // A reader may keep the picture it gave (the GIF one does, for the next
    // frame); without it the picture is ours alone and converted in place.
    Reader.reset();
    TBitmap Result;
    Result.FromImage(std::move(Image));
    Bitmap.Swap(Result);
}

// Bitmap as a QImage for Qt's writers, sharing its memory where a QImage
// format has the same layout, so that nothing picture-sized is copied: the
// PNG and JPEG writers take these row by row. A 4-bit bitmap, which has no
// such format, becomes 8-bit indices (a byte a pixel).
QImage ImageToWrite(const TBitmap &Bitmap)
{
    // Writable in form only (the writers only read): with read-only data,
    // setting the colour table would copy the whole picture.
    auto &Pixels = const_cast<TBitmap &>(Bitmap);
    if (Bitmap.PixelFormat() > pf8bit) return Pixels.View();
    QImage Image;
    if (Bitmap.PixelFormat() == pf4bit) {
        Image = QImage(Bitmap.Width(), Bitmap.Height(), QImage::Format_Indexed8);
        if (Image.isNull()) throw EImageFormatError(QStringLiteral("not enough memory"));
        for (int Y = 0; Y < Bitmap.Height(); ++Y) {
            const uint8_t *Src = Bitmap.ScanLine(Y);
            uchar *Dst = Image.scanLine(Y);
            for (int X = 0; X < Bitmap.Width(); ++X)
                Dst[X] = (X & 1) ? Src[X / 2] & 15 : Src[X / 2] >> 4;
        }
    } else {
        Image =
            QImage(Pixels.ScanLine(0), Bitmap.Width(), Bitmap.Height(), Bitmap.BytesPerLine(),
                   Bitmap.PixelFormat() == pf1bit ? QImage::Format_Mono : QImage::Format_Indexed8);
    }
    QList<QRgb> Colors;
    for (TColor C : Bitmap.Palette())
        Colors.append(qRgb(GetRValue(C), GetGValue(C), GetBValue(C)));
    Image.setColorTable(Colors);
    return Image;
}

void EncodeWithQt(const TBitmap &Bitmap, TImageFileType Type, QIODevice &File)
{
    if (Bitmap.Empty()) throw EImageFormatError(QStringLiteral("the image is empty"));
    QImageWriter Writer(&File, QtFormatOf(Type));
    if (!Writer.write(ImageToWrite(Bitmap))) throw EImageFormatError(Writer.errorString());
}

} // namespace

void ReadImageFile(TBitmap &Bitmap, const QString &FileName, TImageFileType Type)
{
    if (Type == TImageFileType::Bmp) return ReadBmpFile(Bitmap, FileName);
    ReadImageFileWith(FileName, [&](QFile &File) { ReadWithQt(Bitmap, File, Type); });
}

TImageHeader ReadImageFileHeader(const QString &FileName, TImageFileType Type)
{
    if (Type == TImageFileType::Bmp) return ReadBmpFileHeader(FileName);
    TImageHeader Header;
    ReadImageFileWith(FileName, [&](QFile &File) {
        const QByteArray Head = File.peek(10);
        std::unique_ptr<QImageReader> Reader = OpenReader(File, Type);
        const QSize Size = HeaderSize(*Reader, Head, Type);
        Header.Width = Size.width();
        Header.Height = Size.height();
    });
    return Header;
}

void WriteImageFile(const TBitmap &Bitmap, const QString &FileName, TImageFileType Type)
{
    if (Type == TImageFileType::Bmp) return WriteBmpFile(Bitmap, FileName);
    WriteImageFileWith(FileName, [&](QIODevice &File) {
        if (Type == TImageFileType::Gif)
            WriteGif(Bitmap, File);
        else
            EncodeWithQt(Bitmap, Type, File);
    });
}
