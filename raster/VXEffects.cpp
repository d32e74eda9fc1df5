/*
 * Lists every image effect once in a fixed table, each entry pairing names and a number with a
 * function that takes the source bitmap and the effect's arguments and returns the new bitmap.
 * Effects without arguments go through Plain, which drops the arguments. The others read A.Number,
 * passed through Whole where the filter takes an int, or A.Color, or both. The numeric settings
 * are TEffectNumber constants, each with a conversion function such as Factor or Same. Effects,
 * DialogEffects and FindEffect all read this one table.
 */
#include "raster/VXEffects.h"

#include "framework/TextNumbers.h"

#include "raster/VXFilter.h"
#include "raster/VXVignette.h"

#include <algorithm>
#include <vector>

namespace {

using TResult = std::unique_ptr<TBitmap>;

// -100 ... 100 around 0 to the factor 0 ... 2 around 1.
long double Factor(int Value)
{
    // Maps the slider linearly with 0 at 1: -100 gives 0, 0 gives 1, 50 gives 1.5, 100 gives 2.
    // The division is in long double, so 5 gives 1.05 and not 1.
    return (Value + 100) / 100.0L;
}

long double Same(int Value)
{
    // Used where the position already is the value the filter wants, so the second range matches
    // the first.
    return Value;
}

// The slider runs -100 to 100, and Factor turns it into 0 to 2, the range the second help text
// describes.
constexpr TEffectNumber Gamma = {
    "GAMMA",
    txGammaLabel,
    "Gamma:",
    -100,
    100,
    0,
    5,
    0,
    "-100 ... 100; 0 unchanged, below brightens (-100 white), above darkens",
    Factor,
    0,
    2,
    false,
    "0 ... 2; 1 unchanged, below brightens, above darkens"};
constexpr TEffectNumber Alpha = {
    "ALPHA",
    txAlphaLabel,
    "Alpha:",
    -100,
    100,
    0,
    5,
    0,
    "-100 ... 100; 0 unchanged, -100 makes it grey, above adds contrast",
    Factor,
    0,
    2,
    false,
    "0 ... 2; 1 unchanged, 0 makes it grey"};
// The position is the tile side itself, 1 to 5; the table entry hands it to BlockFilter through
// Whole.
constexpr TEffectNumber Size = {
    "SIZE", txSizeLabel, "Size:", 1,    5,      1, 1, 1, "1 ... 5, the side of the tiles",
    Same,   1,           5,       true, nullptr};
// The dialog hands the raw position over as the factor.
constexpr TEffectNumber Saturation = {
    "SATURATION",
    txSaturationLabel,
    "Saturation:",
    -100,
    100,
    0,
    1,
    1,
    "-100 ... 100; 1 unchanged, 0 greys it, below 0 swaps the hue",
    Same,
    -100,
    100,
    false,
    "-100 ... 100, with fractions"};
// Split blur, colour noise and vignette all take the position unchanged and receive it through
// Whole.
constexpr TEffectNumber Distance = {"DISTANCE",
                                    txSplitBlurLabel,
                                    "Split blur:",
                                    0,
                                    256,
                                    0,
                                    1,
                                    0,
                                    "0 ... 256 pixels; 0 unchanged",
                                    Same,
                                    0,
                                    256,
                                    true,
                                    nullptr};
constexpr TEffectNumber Amount = {"AMOUNT",
                                  txColorNoiseLabel,
                                  "Color noise:",
                                  0,
                                  255,
                                  0,
                                  1,
                                  0,
                                  "0 ... 255; 0 unchanged (--seed N repeats the noise)",
                                  Same,
                                  0,
                                  255,
                                  true,
                                  nullptr};
constexpr TEffectNumber Width = {"WIDTH",
                                 txVignetteLabel,
                                 "Vignette:",
                                 1,
                                 100,
                                 1,
                                 1,
                                 1,
                                 "1 ... 100, how far the colour reaches in",
                                 Same,
                                 1,
                                 100,
                                 true,
                                 nullptr};

int Whole(long double Value)
{
    // Truncates towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<int>(Value);
}

// An effect without arguments.
template <TResult (*Fn)(const TBitmap &)> TResult Plain(const TBitmap &Src, const TEffectArgs &)
{
    // The arguments are ignored, so this one template gives a function of the shared effect
    // signature for every filter that takes only the bitmap.
    return Fn(Src);
}

// Marks effects that take no colour; colorize uses Chosen and vignette uses BackColor instead.
constexpr TEffectColor NoColor = TEffectColor::None;

// Effects and DialogEffects return entries in this order. FindEffect returns the first entry whose
// Name matches, and each Name here is distinct.
const TEffectDef Table[] = {
    {"mean", "MeanFilterAction1", 20091, "Mean", false, nullptr, nullptr, NoColor,
     Plain<MeanFilter>},
    {"gaussian", "GaussianFilterAction1", 20092, "Gaussian", false, nullptr, nullptr, NoColor,
     Plain<GaussianFilter>},
    {"sharpening", "SharpeningFilterAction1", 20093, "Sharpening", false, nullptr, nullptr, NoColor,
     Plain<SharpeningFilter>},
    {"embossing", "EmbossingFilterAction1", 20094, "Embossing", false, nullptr, nullptr, NoColor,
     Plain<EmbossingFilter>},
    {"edge-detection", "EdgeDetectionFilterAction1", 20095, "Edge detection", false, nullptr,
     nullptr, NoColor, Plain<EdgeDetectionFilter>},
    {"brightness", "BrighteningDarkeningFilterAction1", 20096, "Brightening/Darkening...", true,
     "BrighteningDarkeningPanel1", &Gamma, NoColor,
     [](const TBitmap &B, const TEffectArgs &A) {
         return BrighteningDarkeningFilter(B, A.Number);
     }},
    {"contrast", "ContrastFilterAction1", 20097, "Contrast...", true, "ContrastPanel1", &Alpha,
     NoColor, [](const TBitmap &B, const TEffectArgs &A) { return ContrastFilter(B, A.Number); }},
    {"block", "BlockFilterAction1", 20098, "Block...", true, "BlockPanel1", &Size, NoColor,
     [](const TBitmap &B, const TEffectArgs &A) { return BlockFilter(B, Whole(A.Number)); }},
    {"saturation", "ColorSaturationFilterAction1", 20099, "Color saturation...", true,
     "SaturationPanel1", &Saturation, NoColor,
     [](const TBitmap &B, const TEffectArgs &A) { return ColorSaturationFilter(B, A.Number); }},
    {"invert", "InvertFilterAction1", 20100, "Invert", false, nullptr, nullptr, NoColor,
     Plain<InvertFilter>},
    {"grayscale", "GrayscaleFilterAction1", 20101, "Grayscale", false, nullptr, nullptr, NoColor,
     Plain<GrayscaleFilter>},
    {"monochrome", "MonochromeFilterAction1", 20107, "Monochrome", false, nullptr, nullptr, NoColor,
     Plain<MonochromeFilter>},
    {"split-blur", "SplitBlurFilterAction1", 20102, "Split blur...", true, "SplitBlurPanel1",
     &Distance, NoColor,
     [](const TBitmap &B, const TEffectArgs &A) { return SplitBlurFilter(B, Whole(A.Number)); }},
    {"color-noise", "ColorNoiseFilterAction1", 20103, "Color noise...", true, "ColorNoisePanel1",
     &Amount, NoColor,
     [](const TBitmap &B, const TEffectArgs &A) { return ColorNoiseFilter(B, Whole(A.Number)); }},
    {"colorize", "ColorizeFilterAction1", 20104, "Colorize...", true, "ColorizePanel1", nullptr,
     TEffectColor::Chosen,
     [](const TBitmap &B, const TEffectArgs &A) { return ColorizeFilter(B, A.Color); }},
    {"disabled", "DisabledFilterAction1", 20105, "Disabled", false, nullptr, nullptr, NoColor,
     Plain<DisabledFilter>},
    {"vignette", "VignetteFilterAction1", 20108, "Vignette...", true, "VignettePanel1", &Width,
     TEffectColor::BackColor,
     [](const TBitmap &B, const TEffectArgs &A) {
         // The only effect that uses both arguments: the colour, and the width as a whole number.
         return VignetteFilter(B, A.Color, Whole(A.Number));
     }},
};

} // namespace

std::span<const TEffectDef> Effects()
{
    // The span views the static table, so it stays valid for the whole run.
    return Table;
}

std::span<const TEffectDef *const> DialogEffects()
{
    // Built once, on the first call, and thread-safe as a function-local static. The pointers
    // point into Table, which never moves, and they keep the table's order.
    static const std::vector<const TEffectDef *> List = [] {
        std::vector<const TEffectDef *> L;
        for (const TEffectDef &E : Table)
            if (E.NeedsDialog) L.push_back(&E);
        return L;
    }();
    return List;
}

const TEffectDef *FindEffect(std::string_view Name)
{
    // Names must match exactly, case included; a name that matches nothing gives null.
    const auto It = std::find_if(std::begin(Table), std::end(Table),
                                 [&](const TEffectDef &E) { return Name == E.Name; });
    return It == std::end(Table) ? nullptr : &*It;
}
