// GIF encoding with giflib (Qt has no GIF writer).
#pragma once

#include "platform/ImageError.h"

class QIODevice;
class TBitmap;

// Encodes Bitmap as a single-image GIF onto Device, row by row: memory does
// not grow with the picture (but for a copy of one with transparency). An image of at most 256
// colours gets exactly those colours as its palette; one with more is reduced to 256 by median cut
// (GifPalette.h). A pf32bit bitmap with transparency gets one more index, the
// transparent colour, for the pixels with alpha below 128 (the others are
// written opaque); its colours then take at most 255 entries. Throws
// EImageFormatError when giflib or a write fails.
void WriteGif(const TBitmap &Bitmap, QIODevice &Device);
