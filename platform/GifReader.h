// GIF reading: the file's structure through giflib, the first image's LZW data
// decoded here so that the work is bounded by the picture's pixels, whatever
// the data that follows them.
#pragma once

#include "platform/ImageError.h"

class QIODevice;
class TBitmap;

// Reads the first image of a GIF from Device into Bitmap on its logical
// screen: pf32bit with alpha 0 for the transparent colour when the image names
// one and some pixel has it, pf24bit otherwise. The stored colours of
// transparent pixels are kept; pixels the image leaves uncovered take the
// transparent or else the background colour. Reading stops at the
// image's last pixel. Throws EImageFormatError; Bitmap is then left as it was.
void ReadGif(TBitmap &Bitmap, QIODevice &Device);

// The size of the picture ReadGif gives, from the headers up to the first
// image, and whether it names a transparent colour; throws EImageFormatError,
// also for a size above the limit of ImageLimits.h.
void ReadGifHeader(QIODevice &Device, int &Width, int &Height, bool *MayHaveAlpha = nullptr);
