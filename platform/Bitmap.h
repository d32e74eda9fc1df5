// A device-independent bitmap with the byte layouts the raster code expects:
// rows top-down, each padded to 4 bytes; 24-bit pixels B,G,R; 32-bit B,G,R,X;
// 15/16-bit little-endian 5-5-5 / 5-6-5 words; 1/4/8-bit palette indices
// packed most significant bits first.
#pragma once

#include "platform/Types.h"

#include <QImage>
#include <memory>
#include <vector>

class TCanvas;

class TBitmap
{
public:
    TBitmap();
    TBitmap(int Width, int Height, TPixelFormat Format = pf24bit);
    ~TBitmap();
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Resizing keeps the top-left pixels; new pixels are black (palette index 0).
    void SetWidth(int Value) { SetSize(Value, FHeight); }
    void SetHeight(int Value) { SetSize(FWidth, Value); }
    void SetSize(int Width, int Height);
    bool Empty() const { return FWidth == 0 || FHeight == 0; }

    TPixelFormat PixelFormat() const { return FFormat; }
    // Converts the pixels; indexed targets get a standard palette and nearest colours.
    void SetPixelFormat(TPixelFormat Value);
    // pf32bit to pf24bit in the bitmap's own memory, so that a large decoded
    // picture is never held twice; the fourth bytes are dropped. Other
    // formats are left.
    void DropFourthByte();

    // Palette of the indexed formats (TColor entries); empty for the others.
    const std::vector<TColor> &Palette() const { return FPalette; }
    // Replaces the palette without touching the indices.
    void SetPalette(std::vector<TColor> Palette);

    // Row y; throws std::out_of_range for a row outside the bitmap.
    uint8_t *ScanLine(int Y);
    const uint8_t *ScanLine(int Y) const;
    int BytesPerLine() const { return FStride; }

    // Makes this bitmap an independent copy of Source (size, format, palette, pixels).
    void Assign(const TBitmap &Source);
    // Exchanges size, format, palette and pixels (each keeps its own canvas).
    void Swap(TBitmap &Other) noexcept;

    // Colour of a pixel in any format; clBlack outside the bitmap.
    TColor GetPixel(int X, int Y) const;
    // Writes a colour in any format (nearest palette entry for indexed ones); ignored outside.
    void SetPixel(int X, int Y, TColor Color);

    // Qt image copies: ToImage gives Format_RGB32 (the fourth byte is not carried);
    // FromImage makes a pf24bit bitmap, or pf32bit when Keep32 is set, with the
    // stored colours of transparent pixels (not premultiplied).
    QImage ToImage() const;
    void FromImage(const QImage &Image, bool Keep32 = false);
    // FromImage for an image that is no longer needed: a picture of 24 bits or
    // more is converted in its own memory, which the bitmap then takes over, so
    // a decoded picture is never held twice.
    void FromImage(QImage &&Image);

    // A QImage sharing this bitmap's memory, for painting on 15/16/24/32-bit
    // bitmaps. Null for indexed formats. Valid until the next resize or conversion.
    QImage View();

    TCanvas *Canvas();

    // Index in Palette nearest to Color (squared RGB distance).
    int NearestPaletteIndex(TColor Color) const;

private:
    using TPixelOwner = std::unique_ptr<void, void (*)(void *)>;

    void Allocate(int Width, int Height, TPixelFormat Format);
    // Takes over Data, owned by Owner, as the pixels; false, with nothing
    // taken, when the rows are not laid out as this class lays them out.
    bool Adopt(uint8_t *Data, int Width, int Height, int Stride, TPixelFormat Format,
               TPixelOwner &Owner);

    int FWidth = 0;
    int FHeight = 0;
    int FStride = 0;
    TPixelFormat FFormat = pf24bit;
    // The pixels: FBits, or memory taken over from an image, which FAdopted
    // then owns (its deleter is bound in Bitmap_Gui.cpp, like the canvas's).
    uint8_t *FData = nullptr;
    std::vector<uint8_t> FBits;
    TPixelOwner FAdopted{nullptr, nullptr};
    std::vector<TColor> FPalette;
    // The deleter is bound where the canvas is made (Bitmap_Gui.cpp), so
    // destroying a bitmap needs no canvas code.
    std::unique_ptr<TCanvas, void (*)(TCanvas *)> FCanvas{nullptr, nullptr};
};

// The standard palettes given to bitmaps converted to an indexed format.
std::vector<TColor> DefaultPalette(TPixelFormat Format);
