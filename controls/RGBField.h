// The hue strip: red, green, blue and back to red; a press or drag picks the
// hue under the mouse, and a small black triangle marks it.
#pragma once

#include "controls/SpectrumField.h"

class TRGBField : public TSpectrumField
{
    Q_OBJECT
public:
    explicit TRGBField(QWidget *Parent = nullptr);

    // Note: when the strip is first shown it resets itself to blue and
    // ftHORZ, so values set before that are replaced.
    TColor RGBColor() const { return FRGBColor; }
    void SetRGBColor(TColor Value);
    TFieldType RGBOrientation() const { return Orientation(); }
    void SetRGBOrientation(TFieldType Value);
    int RGBPixel() const { return MarkerPixel(); }

protected:
    void DrawBands(TCanvas &C) override;
    void Pick(int Position) override;
    void Reset() override;

private:
    TColor FRGBColor = clBlue;
};
