// The printed page of an image: a header with the program's title and notice
// at the left and the file name at the right, a rule below it, and 10 mm
// further down the image, inside 20 mm margins. The image is printed at one
// image pixel per device pixel, at a size per pixel in millimetres or as large
// as the page allows, optionally with grid lines between its pixels.
#pragma once

#include <QString>

class TBitmap;
class TDocument;

enum class TPixelScale
{
    Dot,         // one printer dot per pixel
    Millimetres, // PixelMm millimetres per pixel
    Fit          // the largest whole number of dots per pixel the page holds
};

struct TImagePageOptions
{
    TPixelScale Scale = TPixelScale::Dot;
    long double PixelMm = 1;
    bool Grid = false;
    bool Header = true;
};

// The notice printed after the program's title in the header.
QString PrintNotice();

// Records the one page into Doc, whose InitDoc has been given the target
// printer. Only the last path component of FileName is printed (nothing for
// an empty one). Image is recorded by reference and must outlive Doc's pages.
void BuildImagePage(TDocument &Doc, const QString &Title, const QString &FileName,
                    const TBitmap &Image, const TImagePageOptions &Options = {});
