// The canvas and bitmap routines of Utils.
#include "framework/Utils.h"

#include "platform/Bitmap.h"

void ClipCanvas(TCanvas &Canvas, const TRect &R)
{
    Canvas.RemoveClip();
    Canvas.SetClipRect(R);
}

void UnclipCanvas(TCanvas &Canvas)
{
    Canvas.RemoveClip();
}

TPen CreatePatternPen(const TBitmap &Bitmap)
{
    auto Copy = std::make_shared<TBitmap>();
    Copy->Assign(Bitmap);
    TPen Pen;
    Pen.Style = psSolid;
    Pen.Width = 1;
    Pen.Pattern = std::move(Copy);
    return Pen;
}

int GetBitsPerPixel(TBitmap &Bitmap)
{
    switch (Bitmap.PixelFormat()) {
    case pf1bit:
        return 1;
    case pf4bit:
        return 4;
    case pf8bit:
        return 8;
    case pf32bit:
        return 32;
    case pf24bit:
        return 24;
    default:
        Bitmap.SetPixelFormat(pf24bit);
        return 24;
    }
}
