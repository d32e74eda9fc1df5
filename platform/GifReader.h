// GIF reading: the file's structure through giflib, the first image's LZW data
// decoded here so that the work is bounded by the picture's pixels, whatever
// the data that follows them.
#pragma once

#include "platform/ImageError.h"

class QIODevice;
class TBitmap;

// Reads the first image of a GIF from Device into Bitmap as pf24bit, on its
// logical screen:
// the stored colours of transparent pixels are kept, pixels the image leaves
// uncovered take the background or transparent colour. Reading stops at the
// image's last pixel. Throws EImageFormatError; Bitmap is then left as it was.
void ReadGif(TBitmap &Bitmap, QIODevice &Device);

// The size of the picture ReadGif gives, from the headers up to the first
// image; throws EImageFormatError, also for a size above the limit of
// ImageLimits.h.
void ReadGifHeader(QIODevice &Device, int &Width, int &Height);
