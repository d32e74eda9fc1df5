// Where a canvas's pixels go: straight into a TBitmap's memory, or through a
// QPainter. Shapes are turned into horizontal spans first, so both targets
// produce the same pixels and a pen mode touches each pixel once.
#pragma once

#include "platform/Canvas.h"
#include "platform/Spans.h"

#include <QImage>

struct TPaint
{
    TColor Color = clBlack; // already resolved to RGB
    TPenMode Mode = pmCopy;
    TBrushStyle Hatch = bsSolid; // bsSolid or a hatch style
    const TBitmap *Pattern = nullptr;
};

class TCanvas::TTarget
{
public:
    explicit TTarget(const TRect &Bounds) : Bounds(Bounds) {}
    virtual ~TTarget() = default;
    // Fills [X0, X1) x [Y0, Y1), clipped to Bounds.
    void Fill(int X0, int Y0, int X1, int Y1, const TPaint &P);
    void Spans(const std::vector<TSpan> &S, const TPaint &P);
    // Draws an RGB32 image with its top-left at (X, Y); only mask pixels with alpha when Masked.
    virtual void Image(int X, int Y, const QImage &Img, bool Masked) = 0;
    TRect Bounds; // device area intersected with the clip

protected:
    virtual void FillClipped(int X0, int Y0, int X1, int Y1, const TPaint &P) = 0;
};

std::unique_ptr<TCanvas::TTarget> MakeBitmapTarget(TBitmap &Bmp, const TRect &Bounds);
std::unique_ptr<TCanvas::TTarget> MakePainterTarget(QPainter &Painter, const TRect &Bounds);

// Nearest-neighbour copy of Src's SrcRect stretched onto DestRect (mirrored when
// a rectangle is reversed), produced only for the part inside the target.
void StretchCopy(TCanvas::TTarget &T, const TRect &DestRect, const TBitmap &Src,
                 const TRect &SrcRect);
