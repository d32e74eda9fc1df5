/*
 * Builds the colour lists behind the colour grid (two colours, the 16 base colours, or 256
 * defaults) and draws its sunken cells. Palettes are made as owned TPalette objects and copied
 * into a fixed 256-slot array with a count, so callers never hold the palette itself.
 * GetPaletteEntriesOrDefault accepts only palettes of 2, 16 or 256 entries and falls back to the
 * 256 defaults otherwise. GetPaletteBlackWhite combines the nearest-index search with that copy.
 */
#include "controls/SelCtrlsUtils.h"

#include <cmath>

// Entry order matters: CreateSixteenColorPalette and the first 16 default entries use it as the
// palette index order.
const std::array<TColor, 16> BaseColors = {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                                           clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                                           clBlue,  clFuchsia, clAqua,   clWhite};

namespace {

// One gradient row: 16 entries blended from (r0, g0, b0) towards (r1, g1, b1).
struct TGradientRow
{
    uint8_t r0, g0, b0, r1, g1, b1;
};

// Rows 2 to 15 of the default palette: start and end colour.
constexpr TGradientRow GradientRows[14] = {
    {255, 0, 0, 255, 255, 255},     {0, 128, 0, 255, 255, 255},   {0, 0, 255, 255, 255, 255},
    {255, 255, 0, 255, 255, 255},   {255, 128, 0, 255, 217, 179}, {155, 100, 0, 255, 237, 204},
    {234, 2, 2, 255, 215, 215},     {64, 140, 34, 199, 238, 185}, {0, 72, 206, 215, 228, 255},
    {128, 101, 190, 228, 223, 242}, {128, 0, 0, 255, 0, 0},       {0, 70, 0, 0, 128, 0},
    {0, 0, 128, 0, 0, 255},         {128, 128, 0, 255, 255, 0},
};

TPaletteEntry Entry(TColor C)
{
    // ColorToRGB comes first so that GetRValue and its siblings read plain RGB bytes.
    C = ColorToRGB(C);
    return {uint8_t(GetRValue(C)), uint8_t(GetGValue(C)), uint8_t(GetBValue(C)), PC_RESERVED};
}

// Round half to even, as the rest of the program rounds.
uint8_t Step(int Start, int End, int j)
{
    // For example, green 128 to 217 at j = 8 gives 89 / 16 * 8 + 128 = 172.5, and half to even
    // makes it 172. At j = 15, 0 to 255 gives 239.0625, so 239 and never 255.
    const long double v = (static_cast<long double>(End) - Start) / 16 * j + Start;
    return static_cast<uint8_t>(std::nearbyint(static_cast<double>(v)));
}

// Count takes the palette's size. Only the first Count slots (at most 256) are written, and later
// slots keep whatever Entries held before.
void CopyEntries(const TPalette &P, int &Count, TPaletteEntries &Entries)
{
    Count = static_cast<int>(P.Entries.size());
    for (int i = 0; i < Count && i < 256; ++i)
        Entries[i] = P.Entries[i];
}

} // namespace

TColor PaletteEntryColor(const TPaletteEntry &E)
{
    // peFlags is dropped.
    return RGB(E.peRed, E.peGreen, E.peBlue);
}

int GetNearestPaletteIndex(HPALETTE Palette, TColor Color)
{
    // Any colour, including system colours, is first reduced to RGB by ColorToRGB.
    if (!Palette || Palette->Entries.empty()) return CLR_INVALID;
    Color = ColorToRGB(Color);
    int Best = CLR_INVALID;
    int BestD = 0;
    for (size_t i = 0; i < Palette->Entries.size(); ++i) {
        const TPaletteEntry &E = Palette->Entries[i];
        const int dr = E.peRed - GetRValue(Color), dg = E.peGreen - GetGValue(Color),
                  db = E.peBlue - GetBValue(Color);
        // The largest possible value is 3 * 255 * 255 = 195075, which fits in an int.
        const int D = dr * dr + dg * dg + db * db;
        // A strict less-than keeps the earliest entry on a tie.
        if (Best == CLR_INVALID || D < BestD) {
            Best = static_cast<int>(i);
            BestD = D;
        }
    }
    return Best;
}

void DrawColorCell(TCanvas &Canvas, int L, int T, int R, int B)
{
    Canvas.FillRect({L, T, R, B});
    // The pen is restored at the end, so callers keep their own pen.
    const TPen Saved = Canvas.Pen;
    Canvas.Pen = TPen();
    auto Line = [&](TColor C, int X1, int Y1, int X2, int Y2) {
        Canvas.Pen.Color = C;
        Canvas.MoveTo(X1, Y1);
        Canvas.LineTo(X2, Y2);
    };
    // The outer ring is grey on the top and left and white on the bottom and right. The inner ring
    // is black on the top and left and silver on the bottom and right.
    Line(clGray, L, T, L, B);
    Line(clGray, L, T, R, T);
    Line(clWhite, R, B, R, T - 1);
    Line(clWhite, R, B, L - 1, B);
    Line(clBlack, L + 1, T + 1, L + 1, B - 1);
    Line(clBlack, L + 1, T + 1, R - 1, T + 1);
    Line(clSilver, R - 1, B - 1, R - 1, T);
    Line(clSilver, R - 1, B - 1, L, B - 1);
    Canvas.Pen = Saved;
}

TPaletteHandle CreateTwoColorPalette(TColor Color0, TColor Color1)
{
    auto P = std::make_unique<TPalette>();
    // Index 0 is Color0 and index 1 is Color1.
    P->Entries = {Entry(Color0), Entry(Color1)};
    return P;
}

TPaletteHandle CreateSixteenColorPalette()
{
    auto P = std::make_unique<TPalette>();
    for (TColor C : BaseColors)
        P->Entries.push_back(Entry(C));
    return P;
}

TPaletteHandle CreateDefaultPalette()
{
    auto P = std::make_unique<TPalette>();
    for (TColor C : BaseColors)
        P->Entries.push_back(Entry(C));
    // Entries 16 to 31 are greys 0, 16, ..., 240, so white is not reached here either.
    for (int j = 0; j < 16; ++j)
        P->Entries.push_back({uint8_t(16 * j), uint8_t(16 * j), uint8_t(16 * j), PC_RESERVED});
    // Divided by 16, not 15: each row stops one step short of its end colour.
    for (const TGradientRow &G : GradientRows)
        for (int j = 0; j < 16; ++j)
            P->Entries.push_back(
                {Step(G.r0, G.r1, j), Step(G.g0, G.g1, j), Step(G.b0, G.b1, j), PC_RESERVED});
    // 16 base colours, 16 greys and 14 rows of 16 make exactly 256 entries.
    return P;
}

void GetDefaultPaletteEntries(int Kind, int &Count, TPaletteEntries &Entries)
{
    // Any Kind other than 1 or 2, including 0, gives the 256 defaults.
    TPaletteHandle P = Kind == 1   ? CreateTwoColorPalette(clWhite, clBlack)
                       : Kind == 2 ? CreateSixteenColorPalette()
                                   : CreateDefaultPalette();
    CopyEntries(*P, Count, Entries);
}

void GetPaletteEntriesOrDefault(HPALETTE Palette, int &Count, TPaletteEntries &Entries)
{
    // A null palette counts as size 0, so it gets the defaults.
    const size_t N = Palette ? Palette->Entries.size() : 0;
    if (N == 2 || N == 16 || N == 256)
        CopyEntries(*Palette, Count, Entries);
    else
        GetDefaultPaletteEntries(0, Count, Entries);
}

void GetPaletteBlackWhite(HPALETTE Palette, TColor &Black, TColor &White)
{
    Black = clBlack;
    White = clWhite;
    if (!Palette) return;
    const int b = GetNearestPaletteIndex(Palette, clBlack);
    const int w = GetNearestPaletteIndex(Palette, clWhite);
    // This covers an empty palette; both colours stay black and white.
    if (b == CLR_INVALID || w == CLR_INVALID) return;
    int Count;
    TPaletteEntries Entries{};
    GetPaletteEntriesOrDefault(Palette, Count, Entries);
    // A palette of an unusual size reads as the default entries, at the
    // indices found in the palette itself.
    if (b < 256) Black = PaletteEntryColor(Entries[b]);
    // The bounds check matters only for palettes of more than 256 entries, whose nearest index can
    // exceed the copied array.
    if (w < 256) White = PaletteEntryColor(Entries[w]);
}
