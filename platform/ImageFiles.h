// Image files chosen by extension (any letter case): BMP through our own codec,
// PNG through libpng, JPEG through libjpeg-turbo, GIF through giflib. None of
// it needs Qt Gui.
#pragma once

#include "platform/ImageError.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>

class TBitmap;
struct TReadControl;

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
// the other formats give pf24bit. A picture with transparency (a PNG with an
// alpha channel or tRNS chunk, a GIF with a transparent colour, a 32-bit BMP
// with an alpha mask) gives pf32bit with straight alpha in the fourth byte
// when some pixel is not opaque; the stored colours of transparent pixels are
// kept as they are. Every other pf32bit picture is opaque (alpha 255). Throws EImageFileError
// naming the file and the reason; Bitmap is then left as it was. Warnings, when given, receives the
// decoder's notes on damage it worked round (PNG and JPEG); nothing is printed.
// With a Control (ReadControl.h) the read reports its progress and can be
// cancelled from another thread: it then throws EReadCancelled, and Bitmap is
// left as it was.
void ReadImageFile(TBitmap &Bitmap, const QString &FileName, TImageFileType Type,
                   QStringList *Warnings = nullptr, TReadControl *Control = nullptr);

// What a writer makes of a pf32bit bitmap's fourth byte: its alpha, or
// nothing (the picture is written opaque, its colours as they are), for
// callers whose 32-bit bitmaps do not keep alpha in it.
enum class TImageAlpha
{
    Keep,
    Opaque
};

// Writes Bitmap to FileName in the given format: BMP as 24 or 32 bits (other
// formats are written as 24 bits), GIF with an exact palette for up to 256
// colours. A pf32bit bitmap with transparency goes to PNG with alpha, to BMP
// with an alpha mask, to GIF with a transparent colour for alpha below 128
// and to JPEG over white. The file is replaced only when everything was
// written; on failure whatever was at FileName stays byte-identical and
// EImageFileError is thrown.
void WriteImageFile(const TBitmap &Bitmap, const QString &FileName, TImageFileType Type,
                    TImageAlpha Alpha = TImageAlpha::Keep);

// What ReadImageFile would give, from the file's header alone: no pixel is
// decoded. Bits is the BMP's own depth (16 for 5-5-5 and 5-6-5) and 24 for
// the other formats, as ReadImageFile gives them to pictures without
// transparency; MayHaveAlpha says whether the file can hold transparency, which
// only its pixels tell for sure. Throws EImageFileError for a
// file that cannot be read, a malformed header or a picture above the limit
// of ImageLimits.h.
struct TImageHeader
{
    int Width = 0;
    int Height = 0;
    int Bits = 24;
    bool MayHaveAlpha = false;
};
TImageHeader ReadImageFileHeader(const QString &FileName, TImageFileType Type);

// The file side shared by every format. ReadImageFileWith refuses a missing
// file, one that is not a regular file or is too large and hands the open
// file to Decode, which reads what it needs; WriteImageFileWith lets Encode
// write to the new file as it goes, which replaces the old one atomically
// (AtomicFile.h). Both turn EImageFormatError (and, when reading, a failed
// allocation or a size TBitmap refuses) into EImageFileError naming the file.
void ReadImageFileWith(const QString &FileName, const std::function<void(QFile &File)> &Decode);
void WriteImageFileWith(const QString &FileName,
                        const std::function<void(QIODevice &File)> &Encode);
