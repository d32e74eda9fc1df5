// The parts of TBitmap that need Qt Gui: image copies and views, and the
// canvas. Kept apart so that pixel work links without Qt Gui.
#include "platform/Bitmap.h"

#include "platform/Canvas.h"

QImage TBitmap::ToImage() const
{
    QImage Img(FWidth, FHeight, QImage::Format_RGB32);
    for (int Y = 0; Y < FHeight; ++Y) {
        auto *D = reinterpret_cast<QRgb *>(Img.scanLine(Y));
        const uint8_t *L = FBits.data() + size_t(Y) * FStride;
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
    // Both layouts hold the stored colours the same way: no converted copy.
    const QImage Src =
        Image.format() == QImage::Format_RGB32 || Image.format() == QImage::Format_ARGB32
            ? Image
            : Image.convertToFormat(QImage::Format_RGB32);
    TBitmap Result(Src.width(), Src.height(), Keep32 ? pf32bit : pf24bit);
    int N = Keep32 ? 4 : 3;
    for (int Y = 0; Y < Result.FHeight; ++Y) {
        auto *S = reinterpret_cast<const QRgb *>(Src.constScanLine(Y));
        uint8_t *L = Result.ScanLine(Y);
        for (int X = 0; X < Result.FWidth; ++X) {
            L[N * X] = uint8_t(qBlue(S[X]));
            L[N * X + 1] = uint8_t(qGreen(S[X]));
            L[N * X + 2] = uint8_t(qRed(S[X]));
        }
    }
    Swap(Result);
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
    return QImage(FBits.data(), FWidth, FHeight, FStride, F);
}

TCanvas *TBitmap::Canvas()
{
    if (!FCanvas) FCanvas = {new TCanvas(this), [](TCanvas *C) { delete C; }};
    return FCanvas.get();
}
