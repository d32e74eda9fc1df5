// PNG entries of icons through Qt's PNG codec, kept apart so that the rest of
// the icon codec needs no Qt Gui. The bitmap conversions of TBitmap drop
// alpha, so the pixels are copied here with it.
#include "platform/IcoCodec_Png.h"

#include "platform/Bitmap.h"
#include "platform/ImageError.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

void ReadIconPng(TBitmap &Bitmap, QIODevice &Entry)
{
    QImageReader Reader(&Entry, "png");
    Reader.setAutoDetectImageFormat(false);
    QImage Image;
    if (!Reader.read(&Image) || Image.isNull()) throw EImageFormatError(Reader.errorString());
    Image = std::move(Image).convertToFormat(QImage::Format_ARGB32);
    TBitmap Result(Image.width(), Image.height(), pf32bit);
    for (int Y = 0; Y < Image.height(); ++Y) {
        const auto *S = reinterpret_cast<const QRgb *>(Image.constScanLine(Y));
        uint8_t *L = Result.ScanLine(Y);
        for (int X = 0; X < Image.width(); ++X, L += 4) {
            L[0] = uint8_t(qBlue(S[X]));
            L[1] = uint8_t(qGreen(S[X]));
            L[2] = uint8_t(qRed(S[X]));
            L[3] = uint8_t(qAlpha(S[X]));
        }
    }
    Bitmap.Swap(Result);
}

QByteArray WriteIconPng(const TBitmap &Bitmap)
{
    QImage Image(Bitmap.Width(), Bitmap.Height(), QImage::Format_ARGB32);
    if (Image.isNull()) throw EImageFormatError(QStringLiteral("not enough memory"));
    const bool Alpha = Bitmap.PixelFormat() == pf32bit;
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        auto *D = reinterpret_cast<QRgb *>(Image.scanLine(Y));
        const uint8_t *L = Bitmap.ScanLine(Y);
        for (int X = 0; X < Bitmap.Width(); ++X) {
            if (Alpha) {
                D[X] = qRgba(L[4 * X + 2], L[4 * X + 1], L[4 * X], L[4 * X + 3]);
            } else {
                const TColor C = Bitmap.GetPixel(X, Y);
                D[X] = qRgb(GetRValue(C), GetGValue(C), GetBValue(C));
            }
        }
    }
    QByteArray Data;
    QBuffer Buffer(&Data);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, "png");
    if (!Writer.write(Image)) throw EImageFormatError(Writer.errorString());
    return Data;
}
