// Completeness checks for formats whose Qt readers accept a file cut short
// (they fill the missing rows and report success).
#pragma once

#include <QByteArray>

// True when the JPEG's marker structure reaches its end-of-image marker.
bool JpegIsComplete(const QByteArray &Data);

// False when the GIF ends before the terminator of its first image's pixel
// data (the image that is read). A missing trailer after it is tolerated;
// other faults are left to the decoder.
bool GifFirstImageIsComplete(const QByteArray &Data);
