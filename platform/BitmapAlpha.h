// Straight alpha in the fourth byte of pf32bit pixels (0 transparent ... 255
// opaque), and alpha kept around routines that compute and move only the blue,
// green and red bytes. Pictures without transparency go through the routine
// untouched, so their results stay exactly the routine's.
#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// True for a pf32bit bitmap with any fourth byte below 255.
bool HasTransparency(const TBitmap &Bitmap);
// The alpha of pixel (X, Y): its fourth byte in a pf32bit bitmap, 255 in
// other formats and outside the bitmap.
int PixelAlpha(const TBitmap &Bitmap, int X, int Y);
// Sets every fourth byte of a pf32bit bitmap to 255; other formats are left.
void MakeOpaque(TBitmap &Bitmap);
// A pf24bit copy of Bitmap composited over Back (pixels without alpha as they are).
std::unique_ptr<TBitmap> OverColor(const TBitmap &Bitmap, TColor Back);

// The fourth bytes of a pf32bit bitmap, row by row (Width x Height), and back.
std::vector<uint8_t> AlphaPlane(const TBitmap &Bitmap);
void SetAlphaPlane(TBitmap &Bitmap, const std::vector<uint8_t> &Plane);

// Gives every fully transparent pixel the colour of the nearest visible one
// (fewest steps to the side, the first found on a tie), so that routines
// mixing neighbours see no hidden colour. A picture with no visible pixel is left.
void FillHiddenColors(TBitmap &Bitmap);

// The pixels 4-connected to (X, Y) of its colour, row by row (Width x
// Height, 1 inside): in a pf32bit bitmap alpha counts as part of the colour
// and all fully transparent pixels are one colour, unlike any visible one.
// Empty for a point outside.
std::vector<uint8_t> SameColorRegion(const TBitmap &Bitmap, int X, int Y);

using TBitmapRoutine = std::function<std::unique_ptr<TBitmap>(const TBitmap &Src)>;

// A routine that changes colours in place of pixels (effects, filters):
// the result keeps Src's alpha. The routine sees fully transparent pixels in
// their visible neighbours' colour (FillHiddenColors), and they keep their own
// colour afterwards. Null when the routine gives null. A pf32bit picture
// without transparency gives the routine's result made opaque.
std::unique_ptr<TBitmap> ApplyKeepingAlpha(const TBitmap &Src, const TBitmapRoutine &Routine);

// A routine that moves pixels (turns, mirrors, shifts, rotation, a new canvas
// size): alpha goes with each pixel. Routine runs twice, the second time on a
// picture whose blue, green and red bytes are the alpha (ForAlpha true), so
// what it fills uncovered pixels with should have blue 255 there: they become
// opaque. With Blends (a routine mixing neighbours, as smooth rotation does)
// the colours are premultiplied around it, so transparent pixels' colours do
// not leak into their visible neighbours.
using TMoveRoutine = std::function<std::unique_ptr<TBitmap>(const TBitmap &Src, bool ForAlpha)>;
std::unique_ptr<TBitmap> MoveWithAlpha(const TBitmap &Src, const TMoveRoutine &Routine,
                                       bool Blends = false);

// Puts an edit (strokes, fills: the engine paints colours only) onto the
// pixels of Picture that are not opaque, "source over". Edited holds the edit
// made the engine's way, right as it is for opaque pixels, which keep it;
// OnBlack and OnWhite hold the same edit made on an opaque black and an opaque
// white picture, which tell how much of each pixel it covers (smooth edges
// partly) and in what colour. Opacity 0 ... 255 scales the edit. Pixels the
// edit does not cover keep their colour and alpha. All are pf32bit of one size.
// Area (inclusive, clipped to the picture) limits the work to the pixels an
// edit can have reached; without it every pixel is taken.
void CompositeEdit(const TBitmap &Picture, TBitmap &Edited, const TBitmap &OnBlack,
                   const TBitmap &OnWhite, int Opacity, const TRect *Area = nullptr);
