// PNG entries of icons through the program's own PNG codec (libpng).
#include "platform/IcoCodec_Png.h"

#include "platform/Bitmap.h"
#include "platform/BitmapAlpha.h"
#include "platform/CodecBytes.h"
#include "platform/PngCodec.h"

void ReadIconPng(TBitmap &Bitmap, QIODevice &Entry)
{
    TBitmap Result;
    ReadPng(Result, Entry);
    if (Result.PixelFormat() != pf32bit) {
        Result.SetPixelFormat(pf32bit);
        MakeOpaque(Result);
    }
    Bitmap.Swap(Result);
}

QByteArray WriteIconPng(const TBitmap &Bitmap)
{
    // Icon readers expect PNG entries with an alpha channel, opaque or not.
    if (Bitmap.PixelFormat() == pf32bit)
        return CodecBytes::EncodeMemory([&](QIODevice &D) { WritePng(Bitmap, D, true); });
    TBitmap Wide;
    Wide.Assign(Bitmap);
    Wide.SetPixelFormat(pf32bit);
    MakeOpaque(Wide);
    return CodecBytes::EncodeMemory([&](QIODevice &D) { WritePng(Wide, D, true); });
}
