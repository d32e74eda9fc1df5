// Image files chosen by extension (any letter case): BMP through our own codec,
// PNG and JPEG through Qt, GIF read by Qt and written with giflib.
#pragma once

#include "platform/ImageError.h"

#include <QString>

class TBitmap;

enum class TImageFileType
{
    None,
    Bmp,
    Gif,
    Jpeg,
    Png
};

// The type that FileName's extension names: .bmp, .gif, .jpg, .jpeg, .png.
TImageFileType ImageFileTypeOf(const QString &FileName);

// Reads FileName into Bitmap. A BMP keeps its pixel format (1 to 32 bits);
// the other formats give pf24bit, and stored colours of transparent pixels
// are kept as they are. Throws EImageFileError naming the file and the reason;
// Bitmap is then left as it was. Type must not be None.
void ReadImageFile(TBitmap &Bitmap, const QString &FileName, TImageFileType Type);

// Writes Bitmap to FileName in the given format: BMP as 24 or 32 bits (other
// formats are written as 24 bits), GIF with an exact palette for up to 256
// colours. The file is replaced only when everything was written; on failure
// whatever was at FileName stays byte-identical and EImageFileError is thrown.
void WriteImageFile(const TBitmap &Bitmap, const QString &FileName, TImageFileType Type);
