// The black-colour-white strip: from black through a base colour to white;
// a press or drag picks a shade of the base colour.
#pragma once

#include "controls/SpectrumField.h"

class TBCWField : public TSpectrumField
{
    Q_OBJECT
public:
    explicit TBCWField(QWidget *Parent = nullptr);

    // The base colour; the shade becomes the new strip's colour at the marker.
    // Note: when the strip is first shown it resets itself to blue and
    // ftHORZ, so values set before that are replaced.
    TColor RGBColor() const { return FRGBColor; }
    void SetRGBColor(TColor Value);
    // The shade; setting it re-bases the strip on it and moves the marker.
    TColor BCWColor() const { return FBCWColor; }
    void SetBCWColor(TColor Value);
    TFieldType BCWOrientation() const { return Orientation(); }
    void SetBCWOrientation(TFieldType Value);
    int BCWPixel() const { return MarkerPixel(); }

protected:
    void DrawBands(TCanvas &C) override;
    void Pick(int Position) override;
    void Reset() override;

private:
    TColor FRGBColor = clBlue;
    TColor FBCWColor = clBlue;
};
