// The printed page of an image: a header with the program's title and notice
// at the left and the file name at the right, a rule below it, and 10 mm
// further down the image at one image pixel per device pixel, inside 20 mm
// margins.
#pragma once

#include <QString>

class TBitmap;
class TDocument;

// The notice printed after the program's title in the header.
QString PrintNotice();

// Records the one page into Doc, whose InitDoc has been given the target
// printer. Only the last path component of FileName is printed (nothing for
// an empty one). Image is recorded by reference and must outlive Doc's pages.
void BuildImagePage(TDocument &Doc, const QString &Title, const QString &FileName,
                    const TBitmap &Image);
