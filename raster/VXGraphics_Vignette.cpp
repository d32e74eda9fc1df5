#include "raster/VXVignette.h"

#include "platform/Canvas.h"
#include "raster/VXFilter_Internal.h"
#include "raster/VXGraphics.h"

#include <array>
#include <cmath>
#include <numbers>

using namespace VXFilterDetail;

namespace {

// k = 0.5 - cos((255 - g) pi / 255) / 2 for every mask grey g.
const std::array<long double, 256> &RampTable()
{
    static const std::array<long double, 256> T = [] {
        std::array<long double, 256> R{};
        for (int G = 0; G < 256; ++G)
            R[size_t(G)] =
                0.5L - std::cos((255 - G) * std::numbers::pi_v<long double> / 255) * 0.5L;
        return R;
    }();
    return T;
}

} // namespace

std::unique_ptr<TBitmap> VignetteMask(const TBitmap &Src, int Width)
{
    const int W = Src.Width(), H = Src.Height();
    Width = std::max(Width, 1);
    auto Mask = std::make_unique<TBitmap>(3 * W, 3 * H, Src.PixelFormat());
    TCanvas &C = *Mask->Canvas();
    C.Brush.Style = bsSolid;
    C.Brush.Color = RGB(0, 128, 128);
    C.FillRect(Rect(0, 0, 3 * W, 3 * H));
    C.Pen.Style = psSolid;
    C.Pen.Mode = pmCopy;
    C.Pen.Width = 1;
    for (int S = 0; S <= Width && S <= W / 2 && S <= H / 2; ++S) {
        const int G = RoundHalfEven(static_cast<long double>(S) * 255 / Width);
        C.Brush.Color = C.Pen.Color = RGB(G, G, G);
        C.Ellipse(3 * S, 3 * S, 3 * W - 3 * S, 3 * H - 3 * S);
    }
    return Mask;
}

std::unique_ptr<TBitmap> VignetteBlend(const TBitmap &Src, const TBitmap &Mask, TColor Color)
{
    if (!IsTrueColor(Src)) return nullptr;
    const TColor C = ColorToRGB(Color);
    const int Fill[3] = {GetBValue(C), GetGValue(C), GetRValue(C)};
    auto Dst = std::make_unique<TBitmap>();
    CopyBitmap(*Dst, Src);
    const int W = Src.Width(), H = Src.Height(), Bpp = BytesPerPixel(Src);
    const int MaskBpp = Mask.PixelFormat() == pf32bit ? 4 : 3;
    if (!IsTrueColor(Mask) || Mask.Width() < W || Mask.Height() < H) return nullptr;
    // Round(s - (s - c) k) for each grey of the mask, made when that grey first
    // occurs: a vignette uses at most a hundred or so greys.
    const auto &Ramp = RampTable();
    std::array<std::array<uint8_t, 3 * 256>, 256> Rows;
    std::array<bool, 256> Made{};
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t *S = Src.ScanLine(Y);
        const uint8_t *M = Mask.ScanLine(Y);
        uint8_t *D = Dst->ScanLine(Y);
        for (int X = 0; X < W; ++X, S += Bpp, M += MaskBpp, D += Bpp) {
            if (M[2] == 0 && M[1] == 128 && M[0] == 128) {
                D[0] = uint8_t(Fill[0]);
                D[1] = uint8_t(Fill[1]);
                D[2] = uint8_t(Fill[2]);
                continue;
            }
            const int G = M[0];
            auto &Row = Rows[size_t(G)];
            if (!Made[size_t(G)]) {
                const long double K = Ramp[size_t(G)];
                for (int c = 0; c < 3; ++c)
                    for (int V = 0; V < 256; ++V)
                        Row[size_t(c * 256 + V)] = RoundToByte(V - (V - Fill[c]) * K);
                Made[size_t(G)] = true;
            }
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
    const auto Big = StretchThree(Src);
    const auto Mask = VignetteMask(Src, Width);
    const auto Blended = VignetteBlend(*Big, *Mask, Color);
    auto Dst = std::make_unique<TBitmap>();
    CopyBitmap(*Dst, Src);
    DownsampleThree(*Dst, *Blended, 0, 0, 3 * Src.Width() - 1, 3 * Src.Height() - 1);
    return Dst;
}
