/*
 * Implements a slider whose painting goes through tiles and a paint buffer shared by all bars:
 * each Paint redraws the tiles in the bar's colour, fills the buffer, lays groove pieces before
 * and after the thumb, and copies the buffer to the canvas in one Draw. Position maps to pixels
 * over a travel of the bar's length less the 16-pixel thumb. A press on the thumb starts a drag
 * tracked in file-level state; a press elsewhere moves one step toward the mouse and fires start,
 * change and end at once. Range setters refuse values that would make Min not less than Max.
 */
#include "controls/XTrackBar.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace {

// One thumb is dragged at a time, whichever bar it belongs to.
bool Dragging = false;
// Where inside the thumb the drag took hold, so the thumb keeps that offset from the cursor
// instead of jumping to it.
int DragOffset = 0;

constexpr int Thumb = 16;

// The tiles, redrawn in the painting bar's colour, and the paint buffer;
// shared by all bars for the whole run.
struct TTiles
{
    TBitmap ThumbH{16, 16}, ThumbV{16, 16}, GrooveH{16, 16}, GrooveV{16, 16};
    TBitmap Buffer{1, 1};
};

TTiles &Tiles()
{
    // Built on first use and shared; as each Paint redraws them, they hold the colour of the last
    // bar painted.
    static TTiles T;
    return T;
}

// Thumb tiles get a grey-outlined silver square at (3, 3, 13, 13) on the bar's colour; groove
// tiles get two grey lines at 7 and 8, rows for GrooveH and columns for GrooveV.
void DrawTiles(TColor Color)
{
    TTiles &T = Tiles();
    for (TBitmap *B : {&T.ThumbH, &T.ThumbV}) {
        TCanvas &C = *B->Canvas();
        C.Brush = TBrush();
        C.Brush.Color = Color;
        C.FillRect({0, 0, 16, 16});
        C.Brush.Color = clSilver;
        C.Pen = TPen();
        C.Pen.Color = clGray;
        C.Rectangle(3, 3, 13, 13);
    }
    for (int v = 0; v < 2; ++v) {
        TCanvas &C = *(v ? T.GrooveV : T.GrooveH).Canvas();
        C.Brush = TBrush();
        C.Brush.Color = Color;
        C.FillRect({0, 0, 16, 16});
        C.Pen = TPen();
        C.Pen.Color = clGray;
        for (int k = 7; k <= 8; ++k) {
            C.MoveTo(v ? k : 0, v ? 0 : k);
            C.LineTo(v ? k : 16, v ? 16 : k);
        }
    }
}

} // namespace

TXTrackBar::TXTrackBar(QWidget *Parent) : TCustomControl(Parent)
{
    // Starts with no picture strip; Paint uses its own tiles while FGlyph is empty.
    FGlyph.SetSize(0, 0);
    ApplyThickness();
    resize(100, 16);
}

void TXTrackBar::SetOrientation(TXTrackBarOrientation Value)
{
    if (Value == FOrientation) return;
    FOrientation = Value;
    // Moves the fixed 16-pixel limit to the other axis before repainting.
    ApplyThickness();
    update();
}

void TXTrackBar::ApplyThickness()
{
    // 16 pixels across the bar, whatever a layout offers.
    if (FOrientation == orHorizontal) {
        setMinimumSize(0, 16);
        setMaximumSize(QWIDGETSIZE_MAX, 16);
    } else {
        setMinimumSize(16, 0);
        setMaximumSize(16, QWIDGETSIZE_MAX);
    }
}

void TXTrackBar::SetGlyph(const TBitmap &Value)
{
    FGlyph.Assign(Value);
    update();
}

void TXTrackBar::SetMin(int Value)
{
    // Refused when Value would reach or pass Max, so Min < Max holds from the defaults on and the
    // divisions below never divide by zero; Position is pulled up into range.
    if (Value == FMin || Value >= FMax) return;
    FMin = Value;
    FPosition = std::max(FPosition, Value);
    update();
}

void TXTrackBar::SetMax(int Value)
{
    if (Value == FMax || Value <= FMin) return;
    FMax = Value;
    FPosition = std::min(FPosition, Value);
    update();
}

void TXTrackBar::SetPosition(int Value)
{
    // Out-of-range values are ignored rather than clamped, and no event fires here.
    if (Value == FPosition || Value < FMin || Value > FMax) return;
    FPosition = Value;
    update();
}

// Linear over Travel = Length - 16: for width 100, Min 0, Max 10, position 5 gives 84 / 10 * 5 =
// 42. The ends return 0 and Travel exactly.
float TXTrackBar::PositionToPixel(int Pos) const
{
    const int Travel = Length() - Thumb;
    if (Pos <= FMin) return 0;
    if (Pos >= FMax) return static_cast<float>(Travel);
    const float X =
        static_cast<float>(static_cast<long double>(Travel) / (FMax - FMin) * (Pos - FMin));
    return std::clamp(X, 0.0f, static_cast<float>(std::max(Travel, 0)));
}

// The inverse, rounded to the nearest position: on that 100-wide bar, pixel 45 gives 10 / 84 * 45
// ≈ 5.36, so 5.
int TXTrackBar::PixelToPosition(float X) const
{
    const int Travel = Length() - Thumb;
    if (X <= 0) return FMin;
    if (X >= Travel) return FMax;
    const long double V = static_cast<long double>(FMax - FMin) / Travel * X;
    const int P = static_cast<int>(std::nearbyint(static_cast<double>(V))) + FMin;
    return std::clamp(P, FMin, FMax);
}

int TXTrackBar::ThumbPixel() const
{
    return static_cast<int>(std::nearbyint(PositionToPixel(FPosition)));
}

void TXTrackBar::Paint()
{
    const bool Horz = FOrientation == orHorizontal;
    // The tiles are shared, so they are redrawn in this bar's colour before every use.
    DrawTiles(Color());
    TTiles &T = Tiles();
    const int W = width(), H = height(), L = Length(), a = ThumbPixel();
    T.Buffer.SetSize(W, H);
    TCanvas &B = *T.Buffer.Canvas();
    B.Brush = TBrush();
    B.Brush.Color = ColorToRGB(Color());
    B.FillRect({0, 0, W, H});

    const bool UseGlyph = !FGlyph.Empty();
    const TBitmap &ThumbSrc = UseGlyph ? FGlyph : (Horz ? T.ThumbH : T.ThumbV);
    const TBitmap &GrooveSrc = UseGlyph ? FGlyph : (Horz ? T.GrooveH : T.GrooveV);
    // Columns in the glyph strip: thumb at 0 (horizontal) or 16 (vertical), groove at 32 or 48;
    // the drawn tiles each start at 0.
    const int ThumbX = UseGlyph ? (Horz ? 0 : 16) : 0;
    const int GrooveX = UseGlyph ? (Horz ? 32 : 48) : 0;
    // Pieces of min(16, rest) pixels laid one after another.
    auto Groove = [&](int From, int To) {
        // Pieces of at most 16 pixels: from 0 to 37 this draws 16, 16 and 5.
        for (int p = From; p < To; p += 16) {
            const int n = std::min(16, To - p);
            const TRect Src =
                Horz ? TRect{GrooveX, 0, GrooveX + n, 16} : TRect{GrooveX, 0, GrooveX + 16, n};
            DrawBitmapTransparent(B, Horz ? p : 0, Horz ? 0 : p, GrooveSrc, Src,
                                  GrooveSrc.GetPixel(0, 0));
        }
    };
    // Groove before the thumb, the thumb, then groove after it, all into the buffer before the
    // single copy to the canvas.
    Groove(0, a);
    // The source's top-left pixel is transparent: the buffer's colour shows.
    DrawBitmapTransparent(B, Horz ? a : 0, Horz ? 0 : a, ThumbSrc, {ThumbX, 0, ThumbX + 16, 16},
                          ThumbSrc.GetPixel(0, 0));
    Groove(a + Thumb, L);
    Canvas()->Draw(0, 0, T.Buffer);
}

void TXTrackBar::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton) return;
    const int m = Along(Event->position().toPoint());
    const int a = ThumbPixel();
    // Inside [a, a + 16) along the bar grabs the thumb.
    if (m >= a && m < a + Thumb) {
        Dragging = true;
        DragOffset = m - a;
        emit OnStartChange(this);
    } else {
        // One step toward the mouse.
        const float Target =
            a > m ? PositionToPixel(FPosition - FStep) : PositionToPixel(FPosition + FStep);
        update();
        emit OnStartChange(this);
        // SetPosition ignores an unchanged value, yet OnChange and OnEndChange still fire.
        SetPosition(PixelToPosition(Target));
        emit OnChange(this);
        emit OnEndChange(this);
    }
    TCustomControl::mousePressEvent(Event);
}

void TXTrackBar::mouseMoveEvent(QMouseEvent *Event)
{
    if (Dragging) {
        const int Travel = std::max(Length() - Thumb, 0);
        // Cursor less the grab offset, kept within the travel, so dragging past an end pins the
        // thumb there.
        const int x = std::clamp(Along(Event->position().toPoint()) - DragOffset, 0, Travel);
        update();
        SetPosition(PixelToPosition(static_cast<float>(x)));
        emit OnChange(this);
    }
    TCustomControl::mouseMoveEvent(Event);
}

void TXTrackBar::mouseReleaseEvent(QMouseEvent *Event)
{
    // Only a drag is closed here; the step branch sends its own OnEndChange.
    if (Dragging) emit OnEndChange(this);
    Dragging = false;
    TCustomControl::mouseReleaseEvent(Event);
}

// Forces 16 across and turns a length of 16 or less into 100; the resize call fires this handler
// again, but then nothing differs, so it stops.
void TXTrackBar::resizeEvent(QResizeEvent *Event)
{
    TCustomControl::resizeEvent(Event);
    int W = width(), H = height();
    if (FOrientation == orHorizontal) {
        if (W <= 16) W = 100;
        H = 16;
    } else {
        W = 16;
        if (H <= 16) H = 100;
    }
    if (W != width() || H != height()) resize(W, H);
}
