// The built-in effects. Each takes a 24- or 32-bit image and returns a new image
// of the same size and pixel format that the caller owns; the fourth byte of a
// 32-bit pixel is not written (it stays 0). Any other pixel format gives null,
// and so do split blur and colour noise with a zero parameter: the caller then
// leaves the image unchanged. Neighbourhoods at the border repeat the border
// pixels (coordinates are clamped into the image).
#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <memory>

// 5 x 5 box filter in two passes (vertical, then horizontal), each rounded.
std::unique_ptr<TBitmap> MeanFilter(const TBitmap &Src);
std::unique_ptr<TBitmap> GaussianFilter(const TBitmap &Src);
std::unique_ptr<TBitmap> SharpeningFilter(const TBitmap &Src);
std::unique_ptr<TBitmap> EmbossingFilter(const TBitmap &Src);
// White where the blue bytes' gradient is 128 or more, black elsewhere.
std::unique_ptr<TBitmap> EdgeDetectionFilter(const TBitmap &Src);
// Gamma 0 ... 2: 1 leaves the image, smaller brightens, larger darkens, 0 is white.
std::unique_ptr<TBitmap> BrighteningDarkeningFilter(const TBitmap &Src, long double Gamma);
// Factor 0 ... 2: 1 leaves the image, 0 makes it grey (128).
std::unique_ptr<TBitmap> ContrastFilter(const TBitmap &Src, long double Factor);
// Size x Size tiles of their mean colour; Size 1 (or less) copies the image.
std::unique_ptr<TBitmap> BlockFilter(const TBitmap &Src, int Size);
// Factor -100 ... 100: 1 leaves the image, 0 greys it, negative swaps the hue.
std::unique_ptr<TBitmap> ColorSaturationFilter(const TBitmap &Src, long double Factor);
std::unique_ptr<TBitmap> InvertFilter(const TBitmap &Src);
std::unique_ptr<TBitmap> GrayscaleFilter(const TBitmap &Src);
std::unique_ptr<TBitmap> MonochromeFilter(const TBitmap &Src);
// Mean of four samples Distance away; Distance 0 gives null.
std::unique_ptr<TBitmap> SplitBlurFilter(const TBitmap &Src, int Distance);
// Adds a random offset in -(Amount div 2) ... Amount - 1 - Amount div 2 to each
// channel, drawn from the program-wide generator; Amount 0 (or less) gives null.
std::unique_ptr<TBitmap> ColorNoiseFilter(const TBitmap &Src, int Amount);
std::unique_ptr<TBitmap> ColorizeFilter(const TBitmap &Src, TColor Color);
// A light low-contrast grey, as a disabled icon looks.
std::unique_ptr<TBitmap> DisabledFilter(const TBitmap &Src);

// The program-wide generator of colour noise is seeded from the clock when the
// program starts; seeding it explicitly makes the noise repeatable.
void SeedColorNoise(uint64_t Seed);

// Luminance of the grey effects: (77 R + 151 G + 28 B) div 256.
inline int Luminance(int R, int G, int B)
{
    return (77 * R + 151 * G + 28 * B) >> 8;
}
