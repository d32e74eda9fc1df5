// The pixels of the canvas's shapes as horizontal spans, row by row. The
// canvas paints these; raster code that needs the same shapes as masks
// (without painting them) uses them directly.
#pragma once

#include "platform/Types.h"

#include <vector>

struct TSpan
{
    int Y, X0, X1; // [X0, X1) on row Y
};

// Span lists of the shapes.
std::vector<TSpan> EllipseSpans(int L, int T, int R, int B);
std::vector<TSpan> RoundRectSpans(int L, int T, int R, int B, int W, int H);
// Only rows in [RowFrom, RowTo) are produced.
std::vector<TSpan> PolygonSpans(const std::vector<TPoint> &Points, int RowFrom, int RowTo);
// Pixels of Outer not in Inner, row by row (both sorted by row, one span per row in Inner).
std::vector<TSpan> SubtractSpans(const std::vector<TSpan> &Outer, const std::vector<TSpan> &Inner);
// Sorted, de-duplicated pixels joined into spans.
std::vector<TSpan> PixelsToSpans(std::vector<TPoint> Pixels);
