// Smooth resampling of whole pictures to another size (icon sizes made from
// one large picture).
#pragma once

#include "platform/Bitmap.h"

#include <memory>

// Bitmap resampled to Width x Height (each 1 ... 32768): every output pixel a
// weighted mean of the input pixels under it, with a tent filter as wide as
// an input pixel when enlarging (bilinear) and as an output pixel when
// reducing, so that no input pixel is skipped. Colours are weighted by their
// alpha, so transparent pixels' colours do not show. The result is pf32bit
// with straight alpha; a picture without transparency stays opaque.
std::unique_ptr<TBitmap> ResampleSmooth(const TBitmap &Bitmap, int Width, int Height);
