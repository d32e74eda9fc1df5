// Our own BMP reader and writer, so that a bitmap keeps its pixel format.
#pragma once

#include "platform/ImageError.h"

#include <QByteArray>
#include <QIODevice>

class TBitmap;

// Decodes the BMP file File (read from its start, a strip of rows at a time)
// or a whole one held in Data into Bitmap: 1, 4 and 8 bits with a
// palette (also RLE4 and RLE8), 16 bits (5-5-5, 5-6-5 and other bit fields),
// 24 and 32 bits, bottom-up and top-down. Indexed files keep their format and
// palette, 5-5-5 and 5-6-5 files give pf15bit and pf16bit, other 16-bit
// layouts pf24bit, 32-bit files pf32bit with straight alpha in the fourth
// byte: the file's alpha when it has an alpha mask (bit fields) and some pixel's
// alpha is not 0, else 255 (opaque).
// Throws EImageFormatError with the reason, leaving Bitmap unchanged, when the
// data is malformed, truncated or too large (ImageLimits.h).
void ReadBmp(TBitmap &Bitmap, QIODevice &File);
void ReadBmp(TBitmap &Bitmap, const QByteArray &Data);

// What ReadBmp would give, from the headers alone: the size and the bits per
// pixel of the file (16 for both 5-5-5 and 5-6-5), and whether the picture may
// hold transparency (an alpha mask). Throws as ReadBmp does for faults in the
// headers and for a picture above the limit.
void ReadBmpHeader(QIODevice &File, int &Width, int &Height, int &Bits,
                   bool *MayHaveAlpha = nullptr);

// A picture as icon files store it: the info header at File's start (no
// file header), the palette and the colour rows after it, and a 1-bit mask of
// the same size after those, which the height in the header counts too.
// ReadIconDib decodes the colour rows into Bitmap as ReadBmp would, but with
// a 32-bit picture's fourth byte as stored (RLE is
// refused: it would hide where the mask starts); both give the picture's size,
// its bits per pixel and the offset in File where the mask rows start.
struct TDibLayout
{
    int Width = 0;
    int Height = 0;
    int Bits = 0;
    qint64 MaskOffset = 0;
};
TDibLayout ReadIconDib(TBitmap &Bitmap, QIODevice &File);
TDibLayout ReadIconDibHeader(QIODevice &File);

// Encodes Bitmap as an uncompressed bottom-up BMP: 32 bits for pf32bit, 24
// bits for every other format. A pf32bit bitmap with transparency gets a
// version 5 header with an alpha mask; an opaque one the plain header and 0
// in every fourth byte. Rows go to
// Device as they are made; a failed write throws EImageFormatError.
void WriteBmp(const TBitmap &Bitmap, QIODevice &Device);
// The same into memory.
QByteArray WriteBmp(const TBitmap &Bitmap);
