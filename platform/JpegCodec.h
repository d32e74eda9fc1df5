// JPEG reading and writing with libjpeg-turbo, streamed between the device and
// the bitmap. The decoder's own limits bound what a file can cost: its memory
// (coefficient buffers of progressive files) and the number of scans.
#pragma once

#include "platform/ImageError.h"

#include <QStringList>

class QIODevice;
class TBitmap;

// Each scan of a progressive JPEG costs the decoder a pass over the picture;
// real encoders write a dozen or so. Files with more are refused.
constexpr int JpegMaxScans = 100;

// What the decoder may allocate beyond the picture it decodes to (3 bytes a
// pixel): a progressive file keeps its coefficients until the last scan.
constexpr long JpegWorkingMemory = 32L * 1024 * 1024;

// Reads a JPEG (grey, colour or CMYK) from Device into Bitmap as pf24bit.
// Markers the program does not use (comments, metadata) are skipped unread.
// A file cut short is refused; damage the decoder worked round is added to
// Warnings, when given. Throws EImageFormatError; Bitmap is then left as it
// was. 12-bit, lossless and hierarchical files are refused as unsupported.
void ReadJpeg(TBitmap &Bitmap, QIODevice &Device, QStringList *Warnings = nullptr);

// The picture's size from the header; throws EImageFormatError.
void ReadJpegHeader(QIODevice &Device, int &Width, int &Height);

// Writes Bitmap's colours as a baseline JPEG of quality 75 (4:2:0, 96 dpi).
void WriteJpeg(const TBitmap &Bitmap, QIODevice &Device);
