// The parts of TBitmap that need Qt Gui: image copies and views, and the
// canvas. Kept apart so that pixel work links without Qt Gui.
#include "platform/Bitmap.h"

#include "platform/Canvas.h"

QImage TBitmap::ToImage() const
{
    QImage Img(FWidth, FHeight, QImage::Format_RGB32);
    for (int Y = 0; Y < FHeight; ++Y) {
        auto *D = reinterpret_cast<QRgb *>(Img.scanLine(Y));
        const uint8_t *L = FData + size_t(Y) * FStride;
        if (FFormat == pf24bit) {
            for (int X = 0; X < FWidth; ++X)
                D[X] = qRgb(L[3 * X + 2], L[3 * X + 1], L[3 * X]);
        } else if (FFormat == pf32bit) {
            for (int X = 0; X < FWidth; ++X)
                D[X] = qRgb(L[4 * X + 2], L[4 * X + 1], L[4 * X]);
        } else {
            for (int X = 0; X < FWidth; ++X) {
                TColor C = GetPixel(X, Y);
                D[X] = qRgb(GetRValue(C), GetGValue(C), GetBValue(C));
            }
        }
    }
    return Img;
}

void TBitmap::FromImage(const QImage &Image, bool Keep32)
{
    TBitmap Result(Image.width(), Image.height(), Keep32 ? pf32bit : pf24bit);
    const int N = Keep32 ? 4 : 3;
    // Both 32-bit layouts hold the stored colours as they are; other formats
    // are converted a strip of rows at a time, so no whole second copy is made.
    const bool Direct =
        Image.format() == QImage::Format_RGB32 || Image.format() == QImage::Format_ARGB32;
    const QImage::Format Via =
        Image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const int StripRows = std::max(1, (1 << 20) / std::max(1, 4 * Result.FWidth));
    QImage Strip;
    for (int Y = 0; Y < Result.FHeight; ++Y) {
        const int InStrip = Y % StripRows;
        if (!Direct && InStrip == 0)
            Strip = Image.copy(0, Y, Result.FWidth, std::min(StripRows, Result.FHeight - Y))
                        .convertToFormat(Via);
        auto *S = reinterpret_cast<const QRgb *>(Direct ? Image.constScanLine(Y)
                                                        : Strip.constScanLine(InStrip));
        uint8_t *L = Result.ScanLine(Y);
        for (int X = 0; X < Result.FWidth; ++X) {
            L[N * X] = uint8_t(qBlue(S[X]));
            L[N * X + 1] = uint8_t(qGreen(S[X]));
            L[N * X + 2] = uint8_t(qRed(S[X]));
        }
    }
    Swap(Result);
}

void TBitmap::FromImage(QImage &&Image)
{
    if (Image.depth() < 24) return FromImage(Image);
    // The stored colours of transparent pixels are kept: unpremultiplied,
    // then read as if opaque. Both steps keep the image's memory.
    if (Image.hasAlphaChannel()) {
        Image = std::move(Image).convertToFormat(QImage::Format_ARGB32);
        Image.reinterpretAsFormat(QImage::Format_RGB32);
    }
    Image = std::move(Image).convertToFormat(QImage::Format_BGR888);
    if (Image.format() != QImage::Format_BGR888) return FromImage(Image);
    auto *Kept = new QImage(std::move(Image));
    TPixelOwner Owner{Kept, [](void *P) { delete static_cast<QImage *>(P); }};
    // The only reference, so bits() makes no copy. Should Qt lay the rows out
    // otherwise than we do, the pixels are copied after all.
    if (!Adopt(Kept->bits(), Kept->width(), Kept->height(), int(Kept->bytesPerLine()), pf24bit,
               Owner))
        FromImage(*Kept);
}

QImage TBitmap::View()
{
    QImage::Format F;
    switch (FFormat) {
    case pf15bit:
        F = QImage::Format_RGB555;
        break;
    case pf16bit:
        F = QImage::Format_RGB16;
        break;
    case pf24bit:
        F = QImage::Format_BGR888;
        break;
    case pf32bit:
        F = QImage::Format_RGB32;
        break;
    default:
        return QImage();
    }
    if (Empty()) return QImage();
    return QImage(FData, FWidth, FHeight, FStride, F);
}

TCanvas *TBitmap::Canvas()
{
    if (!FCanvas) FCanvas = {new TCanvas(this), [](TCanvas *C) { delete C; }};
    return FCanvas.get();
}
