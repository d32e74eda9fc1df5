// The built-in effects in one table: the Effects menu, the effect dialog,
// vexlo-cli with its help and its manual page all read it, so that the numbers
// a person sets in the dialog give the same picture on the command line.
#pragma once

#include "platform/Bitmap.h"

#include <memory>
#include <span>
#include <string_view>

// The number an effect's dialog sets with its track bar and spin edit.
struct TEffectNumber
{
    const char *Name;  // its placeholder in vexlo-cli's help, "GAMMA"
    int LabelResID;    // the dialog's label
    const char *Label; // the label when the language has no text
    int Min, Max, Default, Step;
    int EditDefault; // where the spin edit starts (the saturation's starts at 1)
    const char *Meaning;
    // The routine's own argument for a dialog value, and that argument's range
    // for callers that give it directly.
    long double (*Argument)(int Value);
    long double ArgMin, ArgMax;
    bool WholeArgument;
    const char *ArgMeaning; // null where the argument is the dialog value
};

// Where an effect's colour comes from.
enum class TEffectColor
{
    None,
    Chosen,   // the dialog's colour sliders (vexlo-cli: RRGGBB)
    BackColor // the editor's back colour (vexlo-cli: RRGGBB)
};

// The arguments of an effect routine: the number already mapped by Argument.
struct TEffectArgs
{
    long double Number = 0;
    TColor Color = clWhite;
};

struct TEffectDef
{
    const char *Name;    // vexlo-cli's name
    const char *Action;  // the main window's action
    int ResID;           // the menu caption; also the dialog's title
    const char *Caption; // the caption when the language has no text
    bool NeedsDialog;
    const char *Panel;           // the dialog's panel, null without a dialog
    const TEffectNumber *Number; // null when the effect takes none
    TEffectColor Color;
    // The effect on Src; null leaves the picture unchanged (see VXFilter.h).
    std::unique_ptr<TBitmap> (*Apply)(const TBitmap &Src, const TEffectArgs &Args);

    // The number of arguments vexlo-cli takes: the colour first, then the number.
    int ArgCount() const { return (Color != TEffectColor::None) + (Number != nullptr); }
};

// All effects in menu order.
std::span<const TEffectDef> Effects();
// The effects with a dialog, in the order of the dialog's panels.
std::span<const TEffectDef *const> DialogEffects();
// The effect of a vexlo-cli name, or null.
const TEffectDef *FindEffect(std::string_view Name);
