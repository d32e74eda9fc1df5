/*
 * A strip running from black through a base colour to white, built on TSpectrumField. It keeps a
 * base colour and a shade and derives each from the other through BCWSpectrumColor and
 * BCWSpectrumPosition, using the marker pixel, the band rectangle and the orientation. Setting the
 * base colour keeps the marker and recomputes the shade under it. Setting the shade makes it the
 * new base and moves the marker to it. Pick, DrawBands and Reset are the base class's hooks.
 */
#include "controls/BCWField.h"

TBCWField::TBCWField(QWidget *Parent) : TSpectrumField(Parent)
{
    Reset();
}

void TBCWField::Reset()
{
    FRGBColor = FBCWColor = clBlue;
    SetMarkerPixel(BCWSpectrumPosition(FBCWColor, BandRect(), FRGBColor, Orientation()));
}

void TBCWField::SetRGBColor(TColor Value)
{
    if (Value == FRGBColor) return;
    FRGBColor = Value;
    // The marker stays where it is, and the shade is read afresh from the new strip at that pixel.
    FBCWColor = BCWSpectrumColor(MarkerPixel(), BandRect(), FRGBColor, Orientation());
    Changed();
}

void TBCWField::SetBCWColor(TColor Value)
{
    if (Value == FBCWColor) return;
    FRGBColor = FBCWColor = Value;
    SetMarkerPixel(BCWSpectrumPosition(FBCWColor, BandRect(), FRGBColor, Orientation()));
    Changed();
}

void TBCWField::SetBCWOrientation(TFieldType Value)
{
    if (Value == Orientation()) return;
    StoreOrientation(Value);
    // The shade and base colour stay, and only the marker is placed again for the new orientation.
    SetMarkerPixel(BCWSpectrumPosition(FBCWColor, BandRect(), FRGBColor, Orientation()));
    update();
}

void TBCWField::DrawBands(TCanvas &C)
{
    DrawBCWSpectrum(C, BandRect(), FRGBColor, Orientation());
}

void TBCWField::Pick(int Position)
{
    // Picking changes only the shade; the base colour stays, and no Changed is called here.
    FBCWColor = BCWSpectrumColor(Position, BandRect(), FRGBColor, Orientation());
}
