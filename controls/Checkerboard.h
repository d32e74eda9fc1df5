// The light checkerboard drawn under what is not opaque, so that a person sees
// which pixels are transparent or translucent.
#pragma once

#include "platform/Bitmap.h"
#include "platform/Types.h"

class TCanvas;

// The two shades of the board.
constexpr TColor CheckerLight = 0xFFFFFF;
constexpr TColor CheckerDark = 0xCCCCCC;

// Colour over a shade by straight alpha 0 ... 255.
TColor ColorOver(TColor Color, int Alpha, TColor Under);

// One cell of the grid view: a pixel of Color with alpha Alpha. An opaque
// pixel fills the cell; otherwise the cell shows four squares of the board
// (one shade chosen by Col + Row when the cell is too small for four), each
// with the pixel over it.
void DrawCheckeredCell(TCanvas &Canvas, const TRect &Rect, int Col, int Row, TColor Color,
                       int Alpha);

// Bitmap one screen pixel per pixel with its top-left at (X, Y); a 32-bit
// picture with transparency goes over a board of 4-pixel squares.
void DrawCheckered(TCanvas &Canvas, int X, int Y, const TBitmap &Bitmap);
