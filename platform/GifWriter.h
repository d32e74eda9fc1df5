// GIF encoding with giflib (Qt has no GIF writer).
#pragma once

#include "platform/ImageError.h"

#include <QByteArray>

class TBitmap;

// Encodes Bitmap as a single-image GIF. An image of at most 256 colours gets
// exactly those colours as its palette; one with more is reduced to 256 by
// median cut. Throws EImageFormatError when giflib fails.
QByteArray WriteGif(const TBitmap &Bitmap);
