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
    // 15- and 16-bit pictures are widened: callers handle 1, 4, 8, 24 and 32 bits only.
    if (Bitmap.PixelFormat() == pf15bit || Bitmap.PixelFormat() == pf16bit)
        Bitmap.SetPixelFormat(pf24bit);
    return PixelFormatBits(Bitmap.PixelFormat());
}
