// The user's own convolution filter: a 3 x 3 or 5 x 5 matrix with a scale and an
// offset, kept between runs in the registry and shared as ".vxf" filter files.
// This is the part without a window; the editing dialog builds on it.
#pragma once

#include "platform/Bitmap.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// F[col][row], col = 0 .. ColCount - 1, row = 0 .. RowCount - 1.
using TFilter = std::vector<std::vector<int>>;

// The current filter (empty until set), scale (1) and offset (0).
extern TFilter CustomFilter;
extern long double CustomFilterScale;
extern long double CustomFilterOffset;

// Each channel becomes ClampByte(Round(S / Scale + Offset)), S the matrix's sum
// over the neighbourhood centred on the pixel (coordinates clamped into the
// image). A scale of 0 counts as 0.1; weights the matrix lacks (a ragged or even-
// sized matrix) count as 0. Null for formats other than 24 and 32 bit.
std::unique_ptr<TBitmap> ApplyCustomFilter(const TBitmap &Src, const TFilter &Filter,
                                           long double Scale, long double Offset);
// With the current filter; a current scale of 0 becomes 0.1 and stays so.
std::unique_ptr<TBitmap> ApplyCustomFilter(const TBitmap &Src);

// The current filter from and to the registry of the current user.
void LoadCustomFilterSettings();
void SaveCustomFilterSettings();

// ---- Filter files ----------------------------------------------------------

// What a filter file holds: the matrix (square, 3 or 5), scale and offset.
struct TFilterSettings
{
    TFilter Filter;
    long double Scale = 1;
    long double Offset = 0;
};

// Reads a filter file. What is missing or malformed takes its default (a 3 x 3
// matrix of zeros, scale 1, offset 0); a file that cannot be read at all throws
// std::runtime_error naming the file and the reason.
TFilterSettings ReadFilterFile(const QString &FileName);
// Writes the keys into FileName, keeping the other keys of an existing file
// (those of a larger matrix saved earlier among them). The decimal separator is
// always "."; reading takes "." or ",". A failure throws std::runtime_error
// naming the file, and leaves an existing file as it was.
void WriteFilterFile(const QString &FileName, const TFilterSettings &Settings);

// True when Name can name a filter file in the filter folder: not empty or ".."
// after trimming, and without "/" or "\\", so the file cannot land elsewhere.
bool IsValidFilterName(const QString &Name);
// Folder + "/" + Name + ".vxf"; throws std::invalid_argument for a name that
// IsValidFilterName refuses.
QString FilterFileName(const QString &Folder, const QString &Name);

// The names (without extension) of the files in Folder whose extension, upper-
// cased, occurs in the upper-cased Extensions text (".vxf" lists ".vx" files
// too); "*.*" lists every file. Sorted by name.
void ListFiles(const QString &Folder, const QString &Extensions, QStringList &List);
