/*
 * Implements the colour strips as one band walk shared by drawing, position lookup and colour
 * lookup, so all three cut the strip identically. WalkBands splits the strip's length into Divisor
 * equal spans and yields Count of them with rounded pixel bounds. DrawBands fills each span,
 * BandPosition finds the span nearest a colour, and BandColor finds the span under a pixel.
 * HueBand and BCWBand give band k's colour for the hue strip and for the black-base-white strip.
 */
#include "controls/FieldUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// HueBand covers k from 0 to 765 in three ramps of 255 steps, hence 766 bands; BCWBand covers k
// from 0 to 510, hence 511.
constexpr int HueBands = 766, HueDivisor = 763;
constexpr int BCWBands = 511, BCWDivisor = 509;

int Round(long double V)
{
    // std::nearbyint uses the current rounding mode, by default to nearest with halves to even, so
    // 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<int>(std::nearbyint(V));
}

TColor HueBand(int k)
{
    // k 0 to 255 runs red to green, 256 to 510 green to blue, and 511 to 765 blue back to red; for
    // example k = 300 gives j = 45 and RGB(0, 210, 45).
    if (k <= 255) return RGB(255 - k, k, 0);
    if (k <= 510) {
        const int j = k - 255;
        return RGB(0, 255 - j, j);
    }
    const int j = k - 510;
    return RGB(j, 0, 255 - j);
}

TColor BCWBand(int k, TColor Base)
{
    auto Component = [k](int c) {
        // The first half scales a component from 0 up to the base, the second from the base up to
        // 255: with c = 200, k = 128 gives 100.4, rounded to 100, and k = 383 gives j = 128 and
        // 27.6, rounded to 28, plus 200 is 228.
        if (k <= 255) return Round(static_cast<long double>(k) * c / 255);
        const int j = k - 255;
        return Round(static_cast<long double>(j) * (255 - c) / 255) + c;
    };
    return RGB(Component(GetRValue(Base)), Component(GetGValue(Base)), Component(GetBValue(Base)));
}

// Calls Band(k, lo, hi) for each band in order, where [lo, hi) is the band's
// pixel range; the walk stops when Band returns false. The divisor is
// smaller than the band count, so the walk runs a little past the far end.
template <class F> void WalkBands(const TRect &R, TFieldType O, int Count, int Divisor, F Band)
{
    // The +1 counts both edges, and abs with min allows the edges in either order: Left 0 and
    // Right 99 give Len 100 and a hue band width of 100 / 763, about 0.131.
    const int Len = O == ftHORZ ? std::abs(R.Right - R.Left) + 1 : std::abs(R.Bottom - R.Top) + 1;
    long double x = O == ftHORZ ? std::min(R.Left, R.Right) : std::min(R.Top, R.Bottom);
    const long double w = static_cast<long double>(Len) / Divisor;
    for (int k = 0; k < Count; ++k) {
        // lo and hi are rounded separately, so bands narrower than a pixel often get an empty
        // range: with w = 0.131, band 0 is [0, 0).
        if (!Band(k, Round(x), Round(x + w))) return;
        x += w;
    }
}

template <class C>
void DrawBands(TCanvas &Canvas, const TRect &R, TFieldType O, int Count, int Divisor, C ColorOf)
{
    const TBrush Saved = Canvas.Brush;
    Canvas.Brush = TBrush();
    WalkBands(R, O, Count, Divisor, [&](int k, int lo, int hi) {
        // Because of the +1 below, a band with an empty range still fills one pixel line, and the
        // last band landing on a pixel is the one that shows.
        Canvas.Brush.Color = ColorOf(k);
        // One pixel of overlap; the next band paints over it.
        if (O == ftHORZ)
            Canvas.FillRect({lo, R.Top, hi + 1, R.Bottom});
        else
            Canvas.FillRect({R.Left, lo, R.Right, hi + 1});
        return true;
    });
    Canvas.Brush = Saved;
}

template <class C>
int BandPosition(TColor Color, const TRect &R, TFieldType O, int Count, int Divisor, C ColorOf)
{
    // The target is converted through ColorToRGB before it is compared with the band colours.
    const TColor T = ColorToRGB(Color);
    // Starting at the maximum with a strict < keeps the first of equally near bands, and leaves -1
    // if no band is nearer than the maximum distance.
    int Best = MaxColorDistance, Result = -1;
    WalkBands(R, O, Count, Divisor, [&](int k, int lo, int hi) {
        const int d = ColorDistance(T, ColorOf(k));
        if (d < Best) {
            Best = d;
            // The midpoint of the band's rounded range; for an empty band this is lo itself.
            Result = lo + (hi - lo) / 2;
        }
        return true;
    });
    return Result;
}

template <class C>
TColor BandColor(int Position, const TRect &R, TFieldType O, int Count, int Divisor, C ColorOf)
{
    TColor Result = clNone;
    WalkBands(R, O, Count, Divisor, [&](int k, int lo, int hi) {
        // The range is half-open, so a boundary pixel belongs to the later band and empty bands
        // never match; a position outside every band leaves clNone.
        if (lo <= Position && Position < hi) {
            Result = ColorOf(k);
            return false;
        }
        return true;
    });
    return Result;
}

} // namespace

int ColorDistance(TColor A, TColor B)
{
    A = ColorToRGB(A);
    B = ColorToRGB(B);
    const int dr = GetRValue(A) - GetRValue(B), dg = GetGValue(A) - GetGValue(B),
              db = GetBValue(A) - GetBValue(B);
    // The result ranges from 0 to 195075; no square root is taken, since only comparisons use it.
    return dr * dr + dg * dg + db * db;
}

void DrawRGBSpectrum(TCanvas &Canvas, const TRect &Rect, TFieldType Orientation)
{
    DrawBands(Canvas, Rect, Orientation, HueBands, HueDivisor, HueBand);
}

int RGBSpectrumPosition(TColor Color, const TRect &Rect, TFieldType Orientation)
{
    return BandPosition(Color, Rect, Orientation, HueBands, HueDivisor, HueBand);
}

TColor RGBSpectrumColor(int Position, const TRect &Rect, TFieldType Orientation)
{
    return BandColor(Position, Rect, Orientation, HueBands, HueDivisor, HueBand);
}

void DrawBCWSpectrum(TCanvas &Canvas, const TRect &Rect, TColor BaseColor, TFieldType Orientation)
{
    const TColor Base = ColorToRGB(BaseColor);
    DrawBands(Canvas, Rect, Orientation, BCWBands, BCWDivisor,
              [Base](int k) { return BCWBand(k, Base); });
}

int BCWSpectrumPosition(TColor Color, const TRect &Rect, TColor BaseColor, TFieldType Orientation)
{
    const TColor Base = ColorToRGB(BaseColor);
    return BandPosition(Color, Rect, Orientation, BCWBands, BCWDivisor,
                        [Base](int k) { return BCWBand(k, Base); });
}

TColor BCWSpectrumColor(int Position, const TRect &Rect, TColor BaseColor, TFieldType Orientation)
{
    // Position 0 and the rectangle's Right or Bottom edge are answered directly, without walking
    // the bands.
    if (Position == 0) return clBlack;
    if (Position == (Orientation == ftHORZ ? Rect.Right : Rect.Bottom)) return clWhite;
    const TColor Base = ColorToRGB(BaseColor);
    return BandColor(Position, Rect, Orientation, BCWBands, BCWDivisor,
                     [Base](int k) { return BCWBand(k, Base); });
}
