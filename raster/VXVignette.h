// The vignette effect: the image fades into a colour towards its border along
// concentric ellipses, computed at three times the size and averaged back.
#pragma once

#include "platform/Bitmap.h"

#include <memory>

// Width 1 ... 100: how many rings (each a third of a pixel apart at the three-fold
// size) the fade spans; a width below 1 counts as 1. Null for formats other than
// 24 and 32 bit.
std::unique_ptr<TBitmap> VignetteFilter(const TBitmap &Src, TColor Color, int Width);

// The blending step: every pixel of Src moves towards Color by a cosine ramp of
// the mask's blue byte (white keeps Src, black gives Color); where the mask is
// teal (red 0, green 128, blue 128) the result is Color.
std::unique_ptr<TBitmap> VignetteBlend(const TBitmap &Src, const TBitmap &Mask, TColor Color);

// The mask of VignetteFilter at three times Src's size: teal, with filled
// ellipses of grey g = Round(s * 255 / Width) inscribed in the box inset by 3 s
// for s = 0 ... Width (while s fits in half the image), darkest outside.
std::unique_ptr<TBitmap> VignetteMask(const TBitmap &Src, int Width);
