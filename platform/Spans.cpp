// The span functions need no painter, so they sit apart from the canvas: the
// vignette uses them in programs that link no Qt Gui.
#include "platform/Spans.h"

#include <algorithm>
#include <cmath>

std::vector<TSpan> EllipseSpans(int L, int T, int R, int B)
{
    std::vector<TSpan> Out;
    if (R <= L || B <= T) return Out;
    // The ellipse runs through the centres of the extreme pixels of the box.
    // A pixel belongs to it when it is nearest to the curve either along its
    // row or along its column, so thin ellipses still reach every edge.
    const double CX = (L + R) / 2.0, CY = (T + B) / 2.0;
    const double A = (R - L) / 2.0 - 0.5, Bv = (B - T) / 2.0 - 0.5;
    Out.reserve(size_t(B - T));
    for (int Y = T; Y < B; ++Y) {
        double DY = Y + 0.5 - CY;
        // Row test: where the curve crosses this row's centre line, rounded to
        // the nearest pixel horizontally.
        double H = -1;
        if (Bv <= 0)
            H = A + 0.5;
        else if (std::abs(DY) <= Bv)
            H = A * std::sqrt(std::max(0.0, 1 - (DY / Bv) * (DY / Bv))) + 0.5;
        // Column test: columns whose curve height, rounded to the nearest
        // pixel vertically, reaches this row.
        double Need = std::abs(DY) - 0.5;
        if (A <= 0) {
            if (Need <= std::max(Bv, 0.0) + 1e-9) H = std::max(H, 0.0);
        } else if (Need <= 0) {
            H = std::max(H, A);
        } else if (Bv > 0 && Need <= Bv) {
            H = std::max(H, A * std::sqrt(std::max(0.0, 1 - (Need / Bv) * (Need / Bv))));
        }
        if (H < 0) continue;
        int X0 = int(std::ceil(CX - H - 0.5 - 1e-9));
        int X1 = int(std::floor(CX + H - 0.5 + 1e-9)) + 1;
        X0 = std::max(X0, L);
        X1 = std::min(X1, R);
        if (X0 < X1) Out.push_back({Y, X0, X1});
    }
    return Out;
}

std::vector<TSpan> RoundRectSpans(int L, int T, int R, int B, int W, int H)
{
    std::vector<TSpan> Out;
    if (R <= L || B <= T) return Out;
    W = std::clamp(W, 0, R - L);
    H = std::clamp(H, 0, B - T);
    if (W < 2 || H < 2) {
        for (int Y = T; Y < B; ++Y)
            Out.push_back({Y, L, R});
        return Out;
    }
    std::vector<TSpan> E = EllipseSpans(0, 0, W, H);
    std::vector<TSpan> Row(size_t(H), TSpan{0, W / 2, W / 2});
    for (const TSpan &S : E)
        Row[size_t(S.Y)] = S;
    int Top = H / 2, Bottom = H - H / 2; // rows taken from the upper/lower half of the corner
    for (int Y = T; Y < B; ++Y) {
        int EY = -1;
        if (Y - T < Top)
            EY = Y - T;
        else if (B - 1 - Y < Bottom && B - 1 - Y < H - Top)
            EY = H - (B - Y);
        if (EY < 0) {
            Out.push_back({Y, L, R});
            continue;
        }
        const TSpan &S = Row[size_t(EY)];
        int X0 = L + S.X0, X1 = R - (W - S.X1);
        if (X0 < X1) Out.push_back({Y, X0, X1});
    }
    return Out;
}

std::vector<TSpan> PolygonSpans(const std::vector<TPoint> &P, int RowFrom, int RowTo)
{
    std::vector<TSpan> Out;
    if (P.size() < 3) return Out;
    int MinY = P[0].Y, MaxY = P[0].Y;
    for (const TPoint &Q : P) {
        MinY = std::min(MinY, Q.Y);
        MaxY = std::max(MaxY, Q.Y);
    }
    MinY = std::max(MinY, RowFrom);
    MaxY = std::min(MaxY, RowTo);
    std::vector<double> Xs;
    for (int Y = MinY; Y < MaxY; ++Y) {
        double YC = Y + 0.5;
        Xs.clear();
        for (size_t I = 0; I < P.size(); ++I) {
            TPoint A = P[I], B = P[(I + 1) % P.size()];
            if (A.Y == B.Y) continue;
            if (A.Y > B.Y) std::swap(A, B);
            if (YC < A.Y || YC >= B.Y) continue;
            Xs.push_back(A.X + (YC - A.Y) * double(B.X - A.X) / double(B.Y - A.Y));
        }
        std::sort(Xs.begin(), Xs.end());
        // Alternate rule: pixels whose centre lies in [Xa, Xb).
        for (size_t I = 0; I + 1 < Xs.size(); I += 2) {
            int X0 = int(std::ceil(Xs[I] - 0.5));
            int X1 = int(std::ceil(Xs[I + 1] - 0.5));
            if (X0 < X1) Out.push_back({Y, X0, X1});
        }
    }
    return Out;
}

std::vector<TSpan> SubtractSpans(const std::vector<TSpan> &Outer, const std::vector<TSpan> &Inner)
{
    std::vector<TSpan> Out;
    size_t J = 0;
    for (const TSpan &O : Outer) {
        while (J < Inner.size() && Inner[J].Y < O.Y)
            ++J;
        if (J < Inner.size() && Inner[J].Y == O.Y && Inner[J].X0 < Inner[J].X1) {
            const TSpan &I = Inner[J];
            if (I.X0 > O.X0) Out.push_back({O.Y, O.X0, std::min(O.X1, I.X0)});
            if (I.X1 < O.X1) Out.push_back({O.Y, std::max(O.X0, I.X1), O.X1});
        } else {
            Out.push_back(O);
        }
    }
    return Out;
}

std::vector<TSpan> PixelsToSpans(std::vector<TPoint> Px)
{
    std::sort(Px.begin(), Px.end(),
              [](const TPoint &A, const TPoint &B) { return A.Y != B.Y ? A.Y < B.Y : A.X < B.X; });
    std::vector<TSpan> Out;
    for (const TPoint &Q : Px) {
        if (!Out.empty() && Out.back().Y == Q.Y && Q.X <= Out.back().X1) {
            Out.back().X1 = std::max(Out.back().X1, Q.X + 1);
            continue;
        }
        Out.push_back({Q.Y, Q.X, Q.X + 1});
    }
    return Out;
}
