// Builds small icon files byte by byte, and shows 32-bit pictures with their
// alpha, so that a failing comparison shows the grid.
#pragma once

#include "platform/Bitmap.h"
#include "tests/platform/BmpTestFiles.h"

#include <QBuffer>
#include <QImage>
#include <QString>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

struct TIcoEntry
{
    QByteArray Data;
    int Width = 0; // as the directory says it; 256 is stored as 0
    int Height = 0;
    uint16_t Field4 = 1;  // planes, or a cursor's hotspot x
    uint16_t Field6 = 32; // bits per pixel, or a cursor's hotspot y
};

// An icon (Type 1) or cursor (2) file with the entries' data after the directory, in order.
inline QByteArray MakeIco(const std::vector<TIcoEntry> &Entries, uint16_t Type = 1)
{
    QByteArray A;
    Put16(A, 0);
    Put16(A, Type);
    Put16(A, uint32_t(Entries.size()));
    uint32_t Offset = uint32_t(6 + 16 * Entries.size());
    for (const TIcoEntry &E : Entries) {
        A.append(char(E.Width & 0xFF)).append(char(E.Height & 0xFF)).append(2, '\0');
        Put16(A, E.Field4);
        Put16(A, E.Field6);
        Put32(A, uint32_t(E.Data.size()));
        Put32(A, Offset);
        Offset += uint32_t(E.Data.size());
    }
    for (const TIcoEntry &E : Entries)
        A += E.Data;
    return A;
}

// An icon entry's picture: the BMP that Layout describes, without the file
// header. Layout's height and pixels are the colour rows and the mask rows.
inline QByteArray MakeIconDib(const TBmpLayout &Layout)
{
    return MakeBmp(Layout).mid(14);
}

// A 32-bit picture with alpha as rows of AARRGGBB texts.
inline QString ArgbGrid(const TBitmap &B)
{
    QString S;
    for (int Y = 0; Y < B.Height(); ++Y) {
        const uint8_t *L = B.ScanLine(Y);
        for (int X = 0; X < B.Width(); ++X, L += 4)
            S += QString::asprintf("%02X%02X%02X%02X ", L[3], L[2], L[1], L[0]);
        S += QLatin1Char('\n');
    }
    return S;
}

// The same for a Qt image, taken as straight ARGB.
inline QString ArgbGrid(const QImage &Image)
{
    const QImage A = Image.convertToFormat(QImage::Format_ARGB32);
    QString S;
    for (int Y = 0; Y < A.height(); ++Y) {
        for (int X = 0; X < A.width(); ++X)
            S += QString::asprintf("%08X ", A.pixel(X, Y));
        S += QLatin1Char('\n');
    }
    return S;
}

// A pf32bit bitmap with these straight-alpha pixels (0xAARRGGBB), row by row.
inline void SetArgb(TBitmap &B, int W, const std::vector<uint32_t> &Pixels)
{
    TBitmap Result(W, int(Pixels.size()) / W, pf32bit);
    for (size_t I = 0; I < Pixels.size(); ++I) {
        uint8_t *P = Result.ScanLine(int(I) / W) + 4 * (int(I) % W);
        P[0] = uint8_t(Pixels[I]);
        P[1] = uint8_t(Pixels[I] >> 8);
        P[2] = uint8_t(Pixels[I] >> 16);
        P[3] = uint8_t(Pixels[I] >> 24);
    }
    B.Swap(Result);
}

inline QByteArray PngBytes(const QImage &Image)
{
    QByteArray Data;
    QBuffer Buffer(&Data);
    Buffer.open(QIODevice::WriteOnly);
    Image.save(&Buffer, "png");
    return Data;
}

// Whether two 32-bit pictures hold the same pixels with the same alpha; a
// failure names the first difference and shows small pictures whole.
inline ::testing::AssertionResult SameArgb(const TBitmap &Got, const TBitmap &Expected)
{
    if (Got.Width() != Expected.Width() || Got.Height() != Expected.Height())
        return ::testing::AssertionFailure()
               << Got.Width() << " x " << Got.Height() << " instead of " << Expected.Width()
               << " x " << Expected.Height();
    for (int Y = 0; Y < Got.Height(); ++Y)
        for (int X = 0; X < Got.Width(); ++X)
            if (std::memcmp(Got.ScanLine(Y) + 4 * X, Expected.ScanLine(Y) + 4 * X, 4) != 0) {
                auto Failure = ::testing::AssertionFailure()
                               << "first difference at " << X << ", " << Y;
                if (Got.Width() * Got.Height() <= 256)
                    Failure << "\n"
                            << ArgbGrid(Got).toStdString() << "instead of\n"
                            << ArgbGrid(Expected).toStdString();
                return Failure;
            }
    return ::testing::AssertionSuccess();
}
