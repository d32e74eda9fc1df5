/*
 * Scales a bitmap to Width by Height with a separable tent filter. Taps works out each output
 * pixel's input range and weights once per axis. Pixels become premultiplied floats, are filtered
 * across each row into Mid, then down each column into a new pf32bit bitmap, where colour is
 * divided back by alpha.
 */
#include "platform/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The input pixels that make one output pixel along one axis, and their weights.
struct TTaps
{
    int First = 0;
    std::vector<float> Weights;
};

// The tent's radius is max(1, Scale), so it spans about Scale pixels when shrinking and
// interpolates between neighbours when enlarging. For example, with In 4 and Out 2, output 0 has
// Center 0.5 and Radius 2, giving inputs 0 to 2 with weights 0.75, 0.75 and 0.25, normalised to
// 3/7, 3/7 and 1/7.
std::vector<TTaps> Taps(int In, int Out)
{
    const double Scale = double(In) / Out;
    const double Radius = std::max(1.0, Scale);
    std::vector<TTaps> Result(static_cast<size_t>(Out));
    for (int O = 0; O < Out; ++O) {
        // The output pixel's centre in input coordinates.
        const double Center = (O + 0.5) * Scale - 0.5;
        const int First = std::max(0, int(std::floor(Center - Radius)) + 1);
        const int Last = std::min(In - 1, int(std::ceil(Center + Radius)) - 1);
        TTaps &T = Result[size_t(O)];
        T.First = First;
        double Sum = 0;
        for (int I = First; I <= Last; ++I) {
            const double W = std::max(0.0, 1 - std::abs(I - Center) / Radius);
            T.Weights.push_back(float(W));
            Sum += W;
        }
        if (Sum <= 0) {
            // Only at an edge: the nearest input pixel.
            T.First = std::clamp(int(std::lround(Center)), 0, In - 1);
            T.Weights.assign(1, 1.0f);
            Sum = 1;
        }
        // Normalising makes the weights sum to 1, so flat areas stay flat where the image edge
        // cuts taps off.
        for (float &W : T.Weights)
            W = float(W / Sum);
    }
    return Result;
}

} // namespace

std::unique_ptr<TBitmap> ResampleSmooth(const TBitmap &Bitmap, int Width, int Height)
{
    const int SW = Bitmap.Width(), SH = Bitmap.Height();
    // Only pf32bit carries alpha; every other format reads as opaque.
    const bool Alpha = Bitmap.PixelFormat() == pf32bit;
    // Premultiplied B, G, R, A as floats, a row of the input at a time.
    std::vector<float> Src(size_t(SW) * SH * 4);
    for (int Y = 0; Y < SH; ++Y)
        for (int X = 0; X < SW; ++X) {
            float *P = &Src[(size_t(Y) * SW + X) * 4];
            const TColor C = Bitmap.GetPixel(X, Y);
            const float A = Alpha ? Bitmap.ScanLine(Y)[4 * X + 3] / 255.0f : 1.0f;
            P[0] = GetBValue(C) * A;
            P[1] = GetGValue(C) * A;
            P[2] = GetRValue(C) * A;
            P[3] = A;
        }
    // Across first, then down.
    const std::vector<TTaps> Across = Taps(SW, Width), Down = Taps(SH, Height);
    // Zeroed because the taps are added into it.
    std::vector<float> Mid(size_t(Width) * SH * 4, 0.0f);
    for (int Y = 0; Y < SH; ++Y)
        for (int X = 0; X < Width; ++X) {
            const TTaps &T = Across[size_t(X)];
            float *D = &Mid[(size_t(Y) * Width + X) * 4];
            for (size_t K = 0; K < T.Weights.size(); ++K) {
                const float *S = &Src[(size_t(Y) * SW + T.First + K) * 4];
                for (int C = 0; C < 4; ++C)
                    D[C] += S[C] * T.Weights[K];
            }
        }
    auto Result = std::make_unique<TBitmap>(Width, Height, pf32bit);
    for (int Y = 0; Y < Height; ++Y) {
        const TTaps &T = Down[size_t(Y)];
        uint8_t *L = Result->ScanLine(Y);
        for (int X = 0; X < Width; ++X, L += 4) {
            float V[4] = {0, 0, 0, 0};
            for (size_t K = 0; K < T.Weights.size(); ++K) {
                const float *S = &Mid[((T.First + K) * size_t(Width) + X) * 4];
                for (int C = 0; C < 4; ++C)
                    V[C] += S[C] * T.Weights[K];
            }
            // Keeps float rounding from pushing alpha outside 0 to 1.
            const float A = std::clamp(V[3], 0.0f, 1.0f);
            for (int C = 0; C < 3; ++C)
                L[C] = uint8_t(std::clamp(A > 0 ? V[C] / A : 0.0f, 0.0f, 255.0f) + 0.5f);
            L[3] = Alpha ? uint8_t(A * 255 + 0.5f) : 255;
        }
    }
    return Result;
}
