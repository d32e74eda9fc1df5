// Sunken colour cells and the palettes of the colour grid: two-colour,
// sixteen base colours and the default 256 colours.
#pragma once

#include "platform/Canvas.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct TPaletteEntry
{
    uint8_t peRed = 0;
    uint8_t peGreen = 0;
    uint8_t peBlue = 0;
    uint8_t peFlags = 0;
    friend bool operator==(const TPaletteEntry &, const TPaletteEntry &) = default;
};

constexpr uint8_t PC_RESERVED = 1;

// Room for the largest palette, whatever the count in use.
using TPaletteEntries = std::array<TPaletteEntry, 256>;

// A logical palette. Palettes made here are owned by the caller
// (TPaletteHandle); routines that only read one take an HPALETTE, which may be
// null ("no palette").
struct TPalette
{
    uint16_t Version = 0x300;
    std::vector<TPaletteEntry> Entries;
};
using TPaletteHandle = std::unique_ptr<TPalette>;
using HPALETTE = const TPalette *;

// The error index of GetNearestPaletteIndex.
constexpr int CLR_INVALID = -1;

// Index of the entry nearest to Color (squared RGB distance, first wins);
// CLR_INVALID for a null or empty palette.
int GetNearestPaletteIndex(HPALETTE Palette, TColor Color);

TColor PaletteEntryColor(const TPaletteEntry &Entry);

// Fills with the current brush and draws a sunken frame.
void DrawColorCell(TCanvas &Canvas, int Left, int Top, int Right, int Bottom);

TPaletteHandle CreateTwoColorPalette(TColor Color0, TColor Color1);
TPaletteHandle CreateSixteenColorPalette();
TPaletteHandle CreateDefaultPalette();
// Kind 1: white, black; Kind 2: the 16 base colours; otherwise the 256 defaults.
void GetDefaultPaletteEntries(int Kind, int &Count, TPaletteEntries &Entries);
// The palette's entries when it holds 2, 16 or 256, otherwise the 256 defaults.
void GetPaletteEntriesOrDefault(HPALETTE Palette, int &Count, TPaletteEntries &Entries);
// The palette's colours nearest to black and to white; black and white for no
// palette or one the nearest-index lookup fails on.
void GetPaletteBlackWhite(HPALETTE Palette, TColor &Black, TColor &White);

// The 16 base colours in palette order (clBlack ... clWhite).
extern const std::array<TColor, 16> BaseColors;
