// Completeness checks for formats whose Qt readers accept a file cut short
// (they fill the missing rows and report success).
#pragma once

#include <QByteArray>

// True when the JPEG's marker structure reaches its end-of-image marker.
bool JpegIsComplete(const QByteArray &Data);

// True when the GIF's first image, the one that is read, is complete up to the
// terminator of its pixel data. A missing trailer after it is tolerated.
bool GifFirstImageIsComplete(const QByteArray &Data);
