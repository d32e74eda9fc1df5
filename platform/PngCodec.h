// PNG reading and writing with libpng, streamed: rows go straight between the
// device and the bitmap, so memory holds the picture and a few rows, whatever
// the file's chunks claim.
#pragma once

#include "platform/ImageError.h"

#include <QStringList>

class QIODevice;
class TBitmap;

// Reads a PNG from Device into Bitmap: pf32bit with straight alpha when the
// file has an alpha channel or a tRNS chunk and some pixel is not opaque,
// pf24bit otherwise; 16-bit samples rounded to 8, palettes and grey levels
// expanded, the stored colours of transparent pixels kept. Text, colour profiles and other chunks
// the program has no use for are skipped unread. Warnings, when given, receives what the decoder
// worked round (a bad checksum of an ancillary chunk, say). Throws EImageFormatError; Bitmap is
// then left as it was.
void ReadPng(TBitmap &Bitmap, QIODevice &Device, QStringList *Warnings = nullptr);

// The picture's size from the header, and whether it may hold transparency
// (an alpha channel or a tRNS chunk); throws EImageFormatError.
void ReadPngHeader(QIODevice &Device, int &Width, int &Height, bool *MayHaveAlpha = nullptr);

// Writes Bitmap as a PNG: indexed formats with their palette (1, 4 or 8 bits),
// a pf32bit bitmap with transparency (BitmapAlpha.h) as colour with alpha,
// every other format as 24-bit colour (the fourth byte of opaque 32-bit pixels
// is not written), or with AlwaysAlpha every pf32bit bitmap with its alpha.
// zlib level 6 with libpng's own choice of row filters.
void WritePng(const TBitmap &Bitmap, QIODevice &Device, bool AlwaysAlpha = false);
