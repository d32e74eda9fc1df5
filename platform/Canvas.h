// A GDI-like canvas: pen, brush, font and the drawing primitives the program
// uses. It paints on a TBitmap (directly into its pixels) or through a QPainter
// that someone else owns (a widget's paint event, a printer or PDF page).
// Drawing is never anti-aliased; rectangles handed to primitives have exclusive
// right and bottom edges, as in GDI.
#pragma once

#include "platform/Types.h"

#include <QString>
#include <QTransform>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QFont;
class TBitmap;

struct TPen
{
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
    int Width = 1;
    // A pattern pen: each pixel the pen touches takes the pattern pixel at
    // (x mod w, y mod h) instead of Color.
    std::shared_ptr<const TBitmap> Pattern;
};

struct TBrush
{
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    // A pattern brush tiled from the device origin (overrides Color and Style).
    std::shared_ptr<const TBitmap> Bitmap;
};

struct TFont
{
    QString Name = QStringLiteral("DejaVu Sans");
    // Negative: character height in pixels; positive: cell height in pixels.
    int Height = -11;
    TColor Color = clWindowText;
    TFontStyles Style = 0;
    TFontPitch Pitch = fpDefault;
    // Text angle in tenths of a degree, counter-clockwise.
    int Orientation = 0;
    // Point size at 96 pixels per inch.
    int Size() const;
    void SetSize(int Points);
    QFont ToQFont() const;
    friend bool operator==(const TFont &, const TFont &) = default;
};

// Text flags of TextRect.
enum : unsigned
{
    tfLeft = 0,
    tfCenter = 1,
    tfRight = 2,
    tfVCenter = 4,
    tfBottom = 8,
    tfSingleLine = 32
};

class TCanvas
{
public:
    explicit TCanvas(TBitmap *Bitmap);
    // Paints through Painter, which must stay active while the canvas is used.
    explicit TCanvas(QPainter *Painter);
    ~TCanvas();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    TPoint PenPos;

    TBitmap *Bitmap() const { return FBitmap; }
    QPainter *Painter() const { return FPainter; }

    void MoveTo(int X, int Y);
    // Line from PenPos to (X, Y), end point excluded; PenPos becomes (X, Y).
    void LineTo(int X, int Y);
    void Polyline(const std::vector<TPoint> &Points);
    void Polygon(const std::vector<TPoint> &Points);

    // Fills [l, r) x [t, b) with the brush.
    void FillRect(const TRect &R);
    // A one-pixel border of [l, r) x [t, b) in the brush colour.
    void FrameRect(const TRect &R);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect &R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    void RoundRect(int X1, int Y1, int X2, int Y2, int W, int H);
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Ellipse(const TRect &R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
    // Inverts a dotted border of R (every second pixel); drawing it twice restores.
    void DrawFocusRect(const TRect &R);

    void Draw(int X, int Y, const TBitmap &Source);
    // Nearest-neighbour stretch of the whole Source into Dest.
    void StretchDraw(const TRect &Dest, const TBitmap &Source);
    // Nearest-neighbour copy of SourceRect of Source's bitmap into Dest.
    void CopyRect(const TRect &Dest, TCanvas &Source, const TRect &SourceRect);

    void TextOut(int X, int Y, const QString &Text);
    void TextRect(const TRect &R, int X, int Y, const QString &Text);
    // Text inside R aligned by tf* flags, clipped to R.
    void TextRectFlags(const TRect &R, const QString &Text, unsigned Flags);
    int TextWidth(const QString &Text);
    int TextHeight(const QString &Text);
    TSize TextExtent(const QString &Text);

    // Pixels[X][Y]: clNone outside the bitmap or on a device that cannot be read.
    TColor GetPixel(int X, int Y);
    void SetPixel(int X, int Y, TColor Color);

    // fsSurface: fills the 4-connected region of pixels whose colour is Color.
    // fsBorder: fills the 4-connected region bounded by pixels of Color.
    void FloodFill(int X, int Y, TColor Color, TFillStyle Style);

    // Limits drawing to [l, r) x [t, b) (replacing any earlier clip) / removes it.
    void SetClipRect(const TRect &R);
    void RemoveClip();
    std::optional<TRect> ClipRect() const { return FClip; }

    // The area that can be painted: the bitmap or the painter's device.
    TRect DeviceRect() const;

    class TTarget;

private:
    TBitmap *FBitmap = nullptr;
    QPainter *FPainter = nullptr;
    std::optional<TRect> FClip;
    // The painter's device in its coordinates, kept while the painter's
    // transform stays: asking a widget its size looks up its screen each time,
    // and a grid view fills a rectangle per cell.
    mutable QTransform FDeviceTransform;
    mutable TRect FDeviceArea;
    mutable bool FDeviceKnown = false;
    std::unique_ptr<TTarget> MakeTarget();
    void StrokePath(TTarget &T, const std::vector<TPoint> &Points, bool Closed);
    void DrawText(int X, int Y, const QString &Text, const TRect *Clip, unsigned Flags,
                  bool UseFlags);
};

// Calls Proc for every pixel of a one-pixel line from (X1, Y1) towards
// (X2, Y2), the end point excluded; no call when the points are equal.
void LineDDA(int X1, int Y1, int X2, int Y2, const std::function<void(int, int)> &Proc);
