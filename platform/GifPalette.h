// The colours of a GIF: exactly those of the picture when there are at most
// 256 of them, otherwise 256 chosen by median cut. Memory is fixed, whatever
// the picture's size. Colours here are 0xRRGGBB.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class TBitmap;

// Row Y of Bitmap (any pixel format) as 0xRRGGBB values; Out holds Width().
void RowColors(const TBitmap &Bitmap, int Y, uint32_t *Out);

// Row Y of Bitmap (any pixel format) as R, G, B bytes; Out holds 3 * Width().
// The encoders take it for formats they cannot read straight from the bitmap.
void RowToRgb(const TBitmap &Bitmap, int Y, uint8_t *Out);

// Up to 256 colours, each with its index in the order first seen.
class TExactPalette
{
public:
    TExactPalette() { FKeys.fill(EmptyKey); }
    // Index of Color, adding it if new; -1 once it would be the 257th.
    int Add(uint32_t Color);
    const std::vector<uint32_t> &Colors() const { return FColors; }

private:
    static constexpr int Slots = 1024; // a quarter full at most: short probes
    static constexpr uint32_t EmptyKey = 0xFFFFFFFF;
    std::array<uint32_t, Slots> FKeys;
    std::array<uint8_t, Slots> FIndex{};
    std::vector<uint32_t> FColors;
};

// The exact palette of Bitmap; false when it has more than 256 colours.
bool ExactPalette(const TBitmap &Bitmap, TExactPalette &Palette);

// Colours reduced by median cut over a 15-bit histogram (5 bits a channel):
// up to 256 colours, each the mean of the pixels it stands for, and for every
// 15-bit colour the index of the nearest of them.
struct TReducedPalette
{
    std::vector<uint32_t> Colors;
    std::vector<uint8_t> Index; // by ReducedKey
};
TReducedPalette ReducePalette(const TBitmap &Bitmap);

inline int ReducedKey(uint32_t Color)
{
    return int(((Color >> 9) & 0x7C00) | ((Color >> 6) & 0x3E0) | ((Color >> 3) & 0x1F));
}
