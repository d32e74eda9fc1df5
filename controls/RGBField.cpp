/*
 * Keeps the picked hue and the marker position in step for the spectrum strip: setting the colour
 * or the orientation recomputes the marker pixel from the colour, band rectangle and orientation,
 * while drawing and picking are handed to the RGB spectrum helpers.
 */
#include "controls/RGBField.h"

TRGBField::TRGBField(QWidget *Parent) : TSpectrumField(Parent)
{
    Reset();
}

void TRGBField::Reset()
{
    FRGBColor = clBlue;
    SetMarkerPixel(RGBSpectrumPosition(FRGBColor, BandRect(), Orientation()));
}

void TRGBField::SetRGBColor(TColor Value)
{
    // An equal colour returns early, so Changed fires only on a real change.
    if (Value == FRGBColor) return;
    FRGBColor = Value;
    SetMarkerPixel(RGBSpectrumPosition(FRGBColor, BandRect(), Orientation()));
    Changed();
}

void TRGBField::SetRGBOrientation(TFieldType Value)
{
    if (Value == Orientation()) return;
    StoreOrientation(Value);
    SetMarkerPixel(RGBSpectrumPosition(FRGBColor, BandRect(), Orientation()));
    update();
}

void TRGBField::DrawBands(TCanvas &C)
{
    DrawRGBSpectrum(C, BandRect(), Orientation());
}

void TRGBField::Pick(int Position)
{
    FRGBColor = RGBSpectrumColor(Position, BandRect(), Orientation());
}
