// Whole-image transforms. Each takes the image and, except ResizeCanvas,
// returns a new image that the caller owns; the result starts as a copy of the
// source, so it keeps the source's pixel format. Pixels move by their blue,
// green and red bytes.
#pragma once

#include "platform/Bitmap.h"

#include <memory>

// A quarter turn: Direction < 1 turns left (counter-clockwise), else right.
// Width and height swap.
std::unique_ptr<TBitmap> RotateQuarter(const TBitmap &Bmp, int Direction);
// Horz swaps left and right, Vert turns the image upside down.
std::unique_ptr<TBitmap> MirrorImage(const TBitmap &Bmp, bool Horz, bool Vert);
// Moves the image by Delta (±1) pixels; what is pushed out re-enters on the other side.
std::unique_ptr<TBitmap> ShiftImage(const TBitmap &Bmp, int Delta, bool Horizontal);
// Turns the image by Angle degrees (positive: clockwise on screen) about (CX, CY),
// nearest neighbour; pixels whose source lies outside become pure blue.
std::unique_ptr<TBitmap> RotateAngle(const TBitmap &Bmp, int CX, int CY, long double Angle);
// The same, three-fold supersampled (24- and 32-bit images; others are returned
// rotated hard-edged).
std::unique_ptr<TBitmap> RotateAngleSmooth(const TBitmap &Bmp, int CX, int CY, long double Angle);

// The anchors of ResizeCanvas, in the order of the change-size dialog's list.
enum : int
{
    anLeftTop,
    anMiddleTop,
    anRightTop,
    anRightMiddle,
    anRightBottom,
    anMiddleBottom,
    anLeftBottom,
    anLeftMiddle,
    anCenter
};
// "LeftTop" ... "Center": the anchors' names, index 0 ... 8.
extern const char *const AnchorNames[9];

// Gives Bmp the new size, filled with Color, and puts the old image unscaled at
// the anchor Position (0 ... 8), cut where it does not fit. Another Position
// leaves only the colour.
void ResizeCanvas(TBitmap &Bmp, int NewWidth, int NewHeight, TColor Color, int Position);
