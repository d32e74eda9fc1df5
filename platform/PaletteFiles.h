// Palette files people share, and a palette made from a picture's colours.
#pragma once

#include "platform/Types.h"

#include <QString>
#include <vector>

class TBitmap;

enum class TPaletteFormat
{
    None,
    Gpl, // "GIMP Palette": R G B [name] a line
    Pal, // "JASC-PAL", "0100", the count, then R G B a line
    Hex  // RRGGBB (or #RRGGBB) a line
};

// The format named by FileName's extension (.gpl, .pal, .hex), or None.
TPaletteFormat PaletteFormatOf(const QString &FileName);

struct TPaletteRead
{
    std::vector<TColor> Colors;
    QString Name;    // a .gpl file's "Name:", otherwise empty
    QString Warning; // set when colours beyond the capacity were left out
};

// Reads a palette file chosen by extension, keeping at most Capacity colours:
// a longer palette gives its first Capacity colours and a warning naming the
// file and both counts, so a shared palette still loads into a smaller panel.
// Blank lines, a UTF-8 byte order mark and CRLF endings are accepted; lines
// starting with '#' (and in .hex files ';') are comments. Anything else that
// is wrong refuses the whole file with EImageFileError naming the file, the
// line and the reason, so the caller's palette stays as it was.
TPaletteRead ReadPaletteFile(const QString &FileName, int Capacity);

// The same for a file's contents in memory, without a capacity: throws
// EImageFormatError with the line and the reason.
TPaletteRead ReadPalette(const QByteArray &Data, TPaletteFormat Format);
// A palette file's contents (Name is used by .gpl only).
QByteArray EncodePalette(const std::vector<TColor> &Colors, TPaletteFormat Format,
                         const QString &Name = QString());

// Writes Colors (0x00BBGGRR) in the format of FileName's extension, replacing
// the file atomically. Throws EImageFileError naming the file.
void WritePaletteFile(const std::vector<TColor> &Colors, const QString &FileName,
                      const QString &Name = QString());

// The colours of Bitmap for a palette of Size entries, most frequent first
// (ties in the order first seen): the picture's own colours when it has at
// most Size, otherwise Size (at most 256) chosen by median cut.
std::vector<TColor> PaletteFromImage(const TBitmap &Bitmap, int Size);
