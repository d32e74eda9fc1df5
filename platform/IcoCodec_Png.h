// The icon codec's PNG entries, through PngCodec.
#pragma once

#include <QByteArray>
#include <QIODevice>

class TBitmap;

// Decodes the PNG in Entry into a pf32bit Bitmap with straight alpha in the
// fourth byte. Throws EImageFormatError when it cannot be decoded.
void ReadIconPng(TBitmap &Bitmap, QIODevice &Entry);

// Encodes Bitmap as PNG with alpha (the fourth byte of pf32bit; other formats
// are opaque).
QByteArray WriteIconPng(const TBitmap &Bitmap);
