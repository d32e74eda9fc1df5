// Icon and cursor files: every picture they hold, with alpha.
#pragma once

#include "platform/Bitmap.h"
#include "platform/ImageError.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <vector>

// One picture of an icon or cursor file. Bitmap is pf32bit with the fourth
// byte as straight alpha (0 transparent, 255 opaque); Bits is the depth the
// entry was stored at (1, 4, 8, 16, 24 or 32; for PNG entries the PNG's own
// depth over all channels), Png whether it was stored as PNG, Hotspot the
// cursor's hotspot (0, 0 in icons).
struct TIconPage
{
    TBitmap Bitmap;
    int Bits = 32;
    bool Png = false;
    TPoint Hotspot;

    TIconPage() = default;
    TIconPage(TIconPage &&Other) noexcept { *this = std::move(Other); }
    TIconPage &operator=(TIconPage &&Other) noexcept
    {
        Bitmap.Swap(Other.Bitmap);
        Bits = Other.Bits;
        Png = Other.Png;
        Hotspot = Other.Hotspot;
        return *this;
    }
};

enum class TIconKind
{
    Icon,
    Cursor
};

struct TIconFile
{
    TIconKind Kind = TIconKind::Icon;
    std::vector<TIconPage> Pages;
};

// Decodes the icon or cursor file in File (or Data) into Icon, every entry in
// the order of the directory: BMP entries of 1 to 32 bits, whose mask gives
// the transparency (32-bit ones carry their own alpha; the mask serves only
// when every alpha byte is 0), and PNG entries. A picture's own header decides
// its size; the directory's sizes are not used. The directory is checked
// against the file before any picture is decoded: entries outside the file,
// inside the directory or overlapping another are refused, and so are files
// whose pictures together pass the pixel limit of ImageLimits.h. Throws
// EImageFormatError with the reason (naming the entry, counted from 1),
// leaving Icon unchanged.
void ReadIcon(TIconFile &Icon, QIODevice &File);
void ReadIcon(TIconFile &Icon, const QByteArray &Data);

// Encodes Icon: each page as a 32-bit entry with its alpha and a mask that is
// set where alpha is 0 (pages of other formats are opaque), a page with a side
// of 256 as PNG, the others as BMP; cursors keep their hotspots. Pages larger
// than 256 x 256, a file without pages and hotspots outside 0 ... 65535 are
// refused with EImageFormatError, as is a failed write.
void WriteIcon(const TIconFile &Icon, QIODevice &Device);
QByteArray WriteIcon(const TIconFile &Icon);

// The same for files, with the checks and errors of ImageFiles.h: the errors
// name the file, and a failed save leaves the old file as it was.
void ReadIconFile(TIconFile &Icon, const QString &FileName);
void WriteIconFile(const TIconFile &Icon, const QString &FileName);
