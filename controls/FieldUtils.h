// The spectrum routines of the colour strips: the hue strip (red, green,
// blue, back to red) and the black-colour-white strip of a base colour. A
// strip's rectangle is cut into narrow bands of one colour each; drawing,
// finding a colour's position and the colour at a position all walk the
// same bands, so what is drawn and what is picked agree.
#pragma once

#include "platform/Canvas.h"

enum TFieldType
{
    ftHORZ = 0,
    ftVERT = 1
};

// The largest squared distance of two RGB colours, 3 x 255^2.
constexpr int MaxColorDistance = 195075;

// Sum of the squared differences of red, green and blue.
int ColorDistance(TColor A, TColor B);

void DrawRGBSpectrum(TCanvas &Canvas, const TRect &Rect, TFieldType Orientation);
// Middle pixel of the band nearest to Color (first of equals), -1 for none.
int RGBSpectrumPosition(TColor Color, const TRect &Rect, TFieldType Orientation);
// Colour of the band covering Position, clNone when no band does.
TColor RGBSpectrumColor(int Position, const TRect &Rect, TFieldType Orientation);

void DrawBCWSpectrum(TCanvas &Canvas, const TRect &Rect, TColor BaseColor, TFieldType Orientation);
int BCWSpectrumPosition(TColor Color, const TRect &Rect, TColor BaseColor, TFieldType Orientation);
// Position 0 is black and the rectangle's far edge white; otherwise as above.
TColor BCWSpectrumColor(int Position, const TRect &Rect, TColor BaseColor, TFieldType Orientation);
