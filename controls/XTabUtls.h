// Drawing routines of the document tab strip: flat tabs, tab text, arrow
// buttons, and the strip's small pictures made once per run.
#pragma once

#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <memory>

enum TXTabsPos
{
    tpTop = 0,
    tpBottom = 1
};

// 8 x 8 checkerboard of grey and silver, grey at (0, 0).
std::shared_ptr<const TBitmap> XTabDitherBitmap();
// 8 x 8 black arrows on fuchsia (the transparent colour).
const TBitmap &XTabArrowLeft();
const TBitmap &XTabArrowRight();

// Flat tab in R, filled with the button face, grey outer and light inner edge.
void DrawFlatTab(TCanvas &Canvas, const TRect &R, TXTabsPos Pos);
// Text centred horizontally from the top of R on the button face; "&" marks
// the accelerator and is not shown ("&&" shows one "&").
void DrawTabText(TCanvas &Canvas, const TRect &R, const QString &Text);
// A raised button in R with Arrow centred, fuchsia transparent.
void DrawArrowButton(TCanvas &Canvas, const TRect &R, const TBitmap &Arrow);

// Text as shown: accelerator marks removed.
QString StripAccelerator(const QString &Text);
// The accelerator character of Text (after a single "&"), or a null QChar.
QChar AcceleratorOf(const QString &Text);
