#include "raster/VXVignette.h"

#include "platform/Spans.h"
#include "raster/VXFilter_Internal.h"
#include "raster/VXGraphics.h"

#include <array>
#include <cmath>
#include <numbers>

using namespace VXFilterDetail;

namespace {

constexpr int16_t Teal = -1; // a mask pixel outside every ellipse

// The mask as one level per pixel at three times Src's size: Teal, or the grey
// of the last (smallest) ellipse that covers the pixel. The ellipses are the
// canvas's own (a filled ellipse with a one-pixel pen of the brush's colour
// covers exactly its outline spans); each is written only where the next one
// does not cover it, so the work is the rings, not the sum of the areas.
class TMaskLevels
{
public:
    TMaskLevels(int W, int H, int Width) : FWidth(3 * W), FHeight(3 * H)
    {
        Width = std::max(Width, 1);
        FLevels.assign(size_t(FWidth) * size_t(FHeight), Teal);
        struct TRows
        {
            int16_t Grey;
            std::vector<int> X0, X1; // per row; X0 == X1 when the row is empty
        };
        std::vector<TRows> Ellipses;
        for (int S = 0; S <= Width && S <= W / 2 && S <= H / 2; ++S) {
            TRows E{int16_t(RoundHalfEven(static_cast<long double>(S) * 255 / Width)),
                    std::vector<int>(size_t(FHeight), 0), std::vector<int>(size_t(FHeight), 0)};
            for (const TSpan &Sp : EllipseSpans(3 * S, 3 * S, FWidth - 3 * S, FHeight - 3 * S))
                if (Sp.Y >= 0 && Sp.Y < FHeight) {
                    E.X0[size_t(Sp.Y)] = std::max(Sp.X0, 0);
                    E.X1[size_t(Sp.Y)] = std::min(Sp.X1, FWidth);
                }
            Ellipses.push_back(std::move(E));
        }
        for (int Y = 0; Y < FHeight; ++Y) {
            int16_t *Row = FLevels.data() + size_t(Y) * size_t(FWidth);
            for (size_t S = 0; S < Ellipses.size(); ++S) {
                const int A = Ellipses[S].X0[size_t(Y)], B = Ellipses[S].X1[size_t(Y)];
                const int16_t G = Ellipses[S].Grey;
                if (A >= B) continue;
                int NA = B, NB = B; // the next ellipse's span on this row, if any
                if (S + 1 < Ellipses.size() &&
                    Ellipses[S + 1].X0[size_t(Y)] < Ellipses[S + 1].X1[size_t(Y)]) {
                    NA = Ellipses[S + 1].X0[size_t(Y)];
                    NB = Ellipses[S + 1].X1[size_t(Y)];
                }
                // The span minus the next span: what no later ellipse paints over.
                std::fill(Row + A, Row + std::max(A, std::min(B, NA)), G);
                std::fill(Row + std::max(A, std::min(B, NB)), Row + B, G);
            }
        }
    }
    const int16_t *Row(int Y) const { return FLevels.data() + size_t(Y) * size_t(FWidth); }

private:
    int FWidth, FHeight;
    std::vector<int16_t> FLevels;
};

// Round(s - (s - c) k) with k = 0.5 - cos((255 - g) pi / 255) / 2, for each
// grey g, channel and value s, made when a grey first occurs.
class TBlendTable
{
public:
    explicit TBlendTable(TColor Color)
    {
        const TColor C = ColorToRGB(Color);
        FFill = {uint8_t(GetBValue(C)), uint8_t(GetGValue(C)), uint8_t(GetRValue(C))};
    }
    const uint8_t *Row(int G)
    {
        auto &R = FRows[size_t(G)];
        if (!FMade[size_t(G)]) {
            const long double K =
                0.5L - std::cos((255 - G) * std::numbers::pi_v<long double> / 255) * 0.5L;
            const double KD = double(K);
            for (int c = 0; c < 3; ++c)
                for (int V = 0; V < 256; ++V) {
                    const int Fill = FFill[size_t(c)];
                    const int R8 = RoundNear(V - (V - Fill) * KD,
                                             [&] { return RoundHalfEven(V - (V - Fill) * K); });
                    R[size_t(c * 256 + V)] = uint8_t(std::clamp(R8, 0, 255));
                }
            FMade[size_t(G)] = true;
        }
        return R.data();
    }
    const std::array<uint8_t, 3> &Fill() const { return FFill; }

private:
    std::array<uint8_t, 3> FFill;
    std::array<std::array<uint8_t, 3 * 256>, 256> FRows;
    std::array<bool, 256> FMade{};
};

} // namespace

std::unique_ptr<TBitmap> VignetteMask(const TBitmap &Src, int Width)
{
    const TMaskLevels Levels(Src.Width(), Src.Height(), Width);
    auto Mask = std::make_unique<TBitmap>(3 * Src.Width(), 3 * Src.Height(), Src.PixelFormat());
    const int Bpp = PixelFormatBits(Mask->PixelFormat()) == 32 ? 4 : 3;
    for (int Y = 0; Y < Mask->Height(); ++Y) {
        const int16_t *L = Levels.Row(Y);
        uint8_t *D = Mask->ScanLine(Y);
        for (int X = 0; X < Mask->Width(); ++X, D += Bpp) {
            if (L[X] == Teal) {
                D[0] = 128; // teal: blue 128, green 128, red 0
                D[1] = 128;
                D[2] = 0;
            } else {
                D[0] = D[1] = D[2] = uint8_t(L[X]);
            }
        }
    }
    return Mask;
}

std::unique_ptr<TBitmap> VignetteBlend(const TBitmap &Src, const TBitmap &Mask, TColor Color)
{
    if (!IsTrueColor(Src) || !IsTrueColor(Mask) || Mask.Width() < Src.Width() ||
        Mask.Height() < Src.Height())
        return nullptr;
    TBlendTable Table(Color);
    const auto &Fill = Table.Fill();
    auto Dst = std::make_unique<TBitmap>();
    CopyBitmap(*Dst, Src);
    const int W = Src.Width(), H = Src.Height(), Bpp = BytesPerPixel(Src);
    const int MaskBpp = BytesPerPixel(Mask);
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t *S = Src.ScanLine(Y);
        const uint8_t *M = Mask.ScanLine(Y);
        uint8_t *D = Dst->ScanLine(Y);
        for (int X = 0; X < W; ++X, S += Bpp, M += MaskBpp, D += Bpp) {
            if (M[2] == 0 && M[1] == 128 && M[0] == 128) {
                D[0] = Fill[0];
                D[1] = Fill[1];
                D[2] = Fill[2];
                continue;
            }
            const uint8_t *Row = Table.Row(M[0]);
            D[0] = Row[S[0]];
            D[1] = Row[256 + S[1]];
            D[2] = Row[512 + S[2]];
        }
    }
    return Dst;
}

std::unique_ptr<TBitmap> VignetteFilter(const TBitmap &Src, TColor Color, int Width)
{
    if (!IsTrueColor(Src)) return nullptr;
    // The mask, the blend of the three-fold stretched image and the three-fold
    // average in one pass: each pixel's 3 x 3 sub-pixels all hold the pixel's
    // own colour, so only the mask varies within the block.
    const TMaskLevels Levels(Src.Width(), Src.Height(), Width);
    TBlendTable Table(Color);
    const auto &Fill = Table.Fill();
    auto Dst = std::make_unique<TBitmap>();
    CopyBitmap(*Dst, Src);
    const int Bpp = BytesPerPixel(Src);
    for (int Y = 0; Y < Src.Height(); ++Y) {
        const int16_t *L[3] = {Levels.Row(3 * Y), Levels.Row(3 * Y + 1), Levels.Row(3 * Y + 2)};
        uint8_t *D = Dst->ScanLine(Y);
        for (int X = 0; X < Src.Width(); ++X, D += Bpp) {
            const int16_t First = L[0][3 * X];
            bool Same = true;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    Same &= L[j][3 * X + i] == First;
            if (Same) {
                // A uniform block averages to its one blended value.
                if (First == Teal) {
                    D[0] = Fill[0];
                    D[1] = Fill[1];
                    D[2] = Fill[2];
                } else if (First != 255) {
                    const uint8_t *Row = Table.Row(First);
                    for (int c = 0; c < 3; ++c)
                        D[c] = Row[c * 256 + D[c]];
                }
                continue;
            }
            int Sum[3] = {0, 0, 0};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    const int16_t V = L[j][3 * X + i];
                    if (V == Teal) {
                        for (int c = 0; c < 3; ++c)
                            Sum[c] += Fill[size_t(c)];
                    } else {
                        const uint8_t *Row = Table.Row(V);
                        for (int c = 0; c < 3; ++c)
                            Sum[c] += Row[c * 256 + D[c]];
                    }
                }
            // Round(S / 9) as the three-fold average has it; S / 9 is never a tie.
            for (int c = 0; c < 3; ++c)
                D[c] = uint8_t((2 * Sum[c] + 9) / 18);
        }
    }
    return Dst;
}
