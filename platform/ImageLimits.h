// The one size limit for pictures of every format, checked from the header
// before any pixel memory is taken. Qt's image readers refuse an image above
// their allocation limit, counted at 4 bytes a pixel; the pixel limit is that
// allocation, and it is handed to Qt as well, so whatever the program writes
// in any format it reads back. A 6000 x 4000 photo is well inside it.
#pragma once

#include "platform/ImageError.h"

#include <QtGlobal>

constexpr int MaxImageSide = 32768;
constexpr int MaxImageAllocationMb = 128;
constexpr qint64 MaxImagePixels = qint64(MaxImageAllocationMb) * 1024 * 1024 / 4;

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
