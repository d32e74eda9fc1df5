// Builds small BMP files byte by byte, so each test states exactly what the
// file holds.
#pragma once

#include "platform/Bitmap.h"
#include "platform/Types.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <vector>

// Describes one file for MakeBmp; the defaults give a 1x1 24-bit uncompressed file with a 40-byte
// header and no palette.
struct TBmpLayout
{
    int InfoSize = 40;
    int Width = 1;
    int Height = 1; // negative: top-down
    int Bits = 24;
    uint32_t Compression = 0;
    uint32_t ColorsUsed = 0;
    std::vector<uint32_t> Masks; // after a 40-byte header, or inside a larger one
    std::vector<TColor> Palette; // written B,G,R(,0)
    QByteArray Pixels;           // exactly as stored in the file
    // A value of zero or more replaces the computed pixel-data offset, so a test can point it at
    // zero, inside the headers or past the end.
    int64_t OffBitsOverride = -1;
};

// Low byte first, the order of every multi-byte BMP field.
inline void Put16(QByteArray &A, uint32_t V)
{
    A.append(char(V & 0xFF)).append(char((V >> 8) & 0xFF));
}

inline void Put32(QByteArray &A, uint32_t V)
{
    Put16(A, V & 0xFFFF);
    Put16(A, V >> 16);
}

// With a 12-byte header, width and height go into 16-bit fields. Otherwise the fields are 32-bit,
// and the header also holds the pixel byte count as image size and ColorsUsed. Above 40, up to
// four masks fill the first extra slots and zeros pad to InfoSize, e.g. 4 masks then 68 zeros for
// 124. With 40, masks are appended after the header, so Info grows past InfoSize and the computed
// offset follows it.
inline QByteArray MakeBmp(const TBmpLayout &S)
{
    QByteArray Info;
    if (S.InfoSize == 12) {
        Put32(Info, 12);
        Put16(Info, uint32_t(S.Width));
        Put16(Info, uint32_t(S.Height));
        Put16(Info, 1);
        Put16(Info, uint32_t(S.Bits));
    } else {
        Put32(Info, uint32_t(S.InfoSize));
        Put32(Info, uint32_t(S.Width));
        Put32(Info, uint32_t(S.Height));
        Put16(Info, 1);
        Put16(Info, uint32_t(S.Bits));
        Put32(Info, S.Compression);
        Put32(Info, uint32_t(S.Pixels.size()));
        Put32(Info, 2835);
        Put32(Info, 2835);
        Put32(Info, S.ColorsUsed);
        Put32(Info, 0);
        if (S.InfoSize > 40) {
            int N = std::min(4, (S.InfoSize - 40) / 4);
            for (int I = 0; I < N; ++I)
                Put32(Info, size_t(I) < S.Masks.size() ? S.Masks[I] : 0);
            Info.append(QByteArray(S.InfoSize - 40 - 4 * N, '\0'));
        } else {
            for (uint32_t M : S.Masks)
                Put32(Info, M);
        }
    }
    QByteArray Pal;
    for (TColor C : S.Palette) {
        Pal.append(char(GetBValue(C))).append(char(GetGValue(C))).append(char(GetRValue(C)));
        if (S.InfoSize != 12) Pal.append('\0');
    }
    // 14 is the file header length: two signature bytes, the file size, a reserved field and this
    // offset.
    uint32_t Off = uint32_t(14 + Info.size() + Pal.size());
    if (S.OffBitsOverride >= 0) Off = uint32_t(S.OffBitsOverride);
    QByteArray A("BM");
    Put32(A, uint32_t(14 + Info.size() + Pal.size() + S.Pixels.size()));
    Put32(A, 0);
    Put32(A, Off);
    return A + Info + Pal + S.Pixels;
}

// Each int keeps only its low byte, so tests write bytes 0 to 255 as plain numbers.
inline QByteArray Bytes(std::initializer_list<int> List)
{
    QByteArray A;
    for (int B : List)
        A.append(char(B));
    return A;
}

// A bitmap's colours as rows of RRGGBB texts, so a failing comparison shows the grid.
inline QString PixelGrid(const TBitmap &B)
{
    QString S;
    for (int Y = 0; Y < B.Height(); ++Y) {
        for (int X = 0; X < B.Width(); ++X) {
            TColor C = B.GetPixel(X, Y);
            S += QString::asprintf("%02X%02X%02X ", GetRValue(C), GetGValue(C), GetBValue(C));
        }
        S += QLatin1Char('\n');
    }
    return S;
}

// Gives the same text as the bitmap overload for equal colours, so expected rows and a decoded
// bitmap compare as strings.
inline QString PixelGrid(const std::vector<std::vector<TColor>> &Rows)
{
    QString S;
    for (const auto &Row : Rows) {
        for (TColor C : Row)
            S += QString::asprintf("%02X%02X%02X ", GetRValue(C), GetGValue(C), GetBValue(C));
        S += QLatin1Char('\n');
    }
    return S;
}
