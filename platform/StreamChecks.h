// Completeness checks for formats whose Qt readers accept a file cut short
// (they fill the missing rows and report success).
#pragma once

#include <QByteArray>

// True when the JPEG's marker structure reaches its end-of-image marker.
// Scans, when given, receives the number of scans (start-of-scan markers) met.
bool JpegIsComplete(const QByteArray &Data, int *Scans = nullptr);

// Progressive JPEGs from real encoders have a dozen scans or so; each scan
// costs the decoder a pass over the whole picture, so a file with thousands
// of them keeps it busy for minutes. More than this are refused unread.
constexpr int JpegMaxScans = 100;

// False when the GIF ends before the terminator of its first image's pixel
// data (the image that is read). A missing trailer after it is tolerated;
// other faults are left to the decoder.
bool GifFirstImageIsComplete(const QByteArray &Data);
