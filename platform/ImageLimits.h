// The one size limit for pictures of every format, checked from the header
// before any pixel memory is taken. A 6000 x 4000 photo is well inside it.
// Qt's image readers refuse a picture whose decoded image would exceed their
// allocation limit; that limit is set from the pixel limit at the largest
// depth they decode these formats to (8 bytes a pixel, for 16-bit PNGs), so
// the pixel limit alone decides, and whatever the program writes in any
// format it reads back.
#pragma once

#include "platform/ImageError.h"

#include <QtGlobal>

constexpr int MaxImageSide = 32768;
constexpr qint64 MaxImagePixels = qint64(32) * 1024 * 1024;
constexpr int MaxDecodedBytesPerPixel = 8;
constexpr int MaxImageAllocationMb = int(MaxImagePixels * MaxDecodedBytesPerPixel / (1024 * 1024));

// Throws EImageFormatError when a side is not positive, a side is above
// MaxImageSide or the picture has more than MaxImagePixels pixels.
inline void CheckImageSize(qint64 Width, qint64 Height)
{
    if (Width <= 0 || Height <= 0)
        throw EImageFormatError(
            QStringLiteral("invalid image size %1 x %2").arg(Width).arg(Height));
    if (Width > MaxImageSide || Height > MaxImageSide || Width * Height > MaxImagePixels)
        throw EImageFormatError(
            QStringLiteral("the image is too large (%1 x %2; at most %3 pixels a side and %4 "
                           "million pixels)")
                .arg(Width)
                .arg(Height)
                .arg(MaxImageSide)
                .arg(MaxImagePixels / 1000000.0, 0, 'f', 1));
}
