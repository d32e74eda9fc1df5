// Pixel routines: copies, pixel access, the opacity blends and the three-fold
// averaging.
#include "raster/VXGraphics.h"

#include "raster/VXGraphics_Internal.h"
#include "raster/VXMath.h"

#include <algorithm>

using namespace vxgraphics;

void CopyBitmap(TBitmap &Dest, const TBitmap &Source)
{
    Dest.Assign(Source);
}

void GetPixelRGB(const TBitmap &Bmp, int X, int Y, uint8_t &Blue, uint8_t &Green, uint8_t &Red)
{
    Blue = Green = Red = 0;
    if (Bmp.Empty()) return;
    X = std::clamp(X, 0, Bmp.Width() - 1);
    Y = std::clamp(Y, 0, Bmp.Height() - 1);
    if (int N = DirectBytes(Bmp)) {
        const uint8_t *P = Bmp.ScanLine(Y) + X * N;
        Blue = P[0];
        Green = P[1];
        Red = P[2];
        return;
    }
    // Other formats only occur in pictures on their way into a document.
    TColor C = Bmp.GetPixel(X, Y);
    Blue = uint8_t(GetBValue(C));
    Green = uint8_t(GetGValue(C));
    Red = uint8_t(GetRValue(C));
}

TColor GetPixelColor(const TBitmap &Bmp, int X, int Y)
{
    uint8_t Blue, Green, Red;
    GetPixelRGB(Bmp, X, Y, Blue, Green, Red);
    return ColorFromRGB(Red, Green, Blue);
}

void SetPixelRGB(TBitmap &Bmp, int X, int Y, uint32_t Value)
{
    if (Bmp.Empty()) return;
    X = std::clamp(X, 0, Bmp.Width() - 1);
    Y = std::clamp(Y, 0, Bmp.Height() - 1);
    const uint8_t Blue = Value & 0xFF, Green = (Value >> 8) & 0xFF, Red = (Value >> 16) & 0xFF;
    if (int N = DirectBytes(Bmp)) {
        uint8_t *P = Bmp.ScanLine(Y) + X * N;
        P[0] = Blue;
        P[1] = Green;
        P[2] = Red;
        return;
    }
    Bmp.SetPixel(X, Y, ColorFromRGB(Red, Green, Blue));
}

bool PixelsEqual(const TBitmap &Bmp1, const TBitmap &Bmp2, const TBitmap &Bmp3, int Row, int Col)
{
    uint8_t B1, G1, R1, B2, G2, R2, B3, G3, R3;
    GetPixelRGB(Bmp1, Col, Row, B1, G1, R1);
    GetPixelRGB(Bmp2, Col, Row, B2, G2, R2);
    GetPixelRGB(Bmp3, Col, Row, B3, G3, R3);
    return B1 == B2 && B2 == B3 && G1 == G2 && G2 == G3 && R1 == R2 && R2 == R3;
}

TColor ColorFromRGB(int Red, int Green, int Blue)
{
    return (Red & 0xFF) | ((Green & 0xFF) << 8) | ((Blue & 0xFF) << 16);
}

int ClampByte(int V)
{
    return V < 0 ? 0 : V > 255 ? 255 : V;
}

namespace {

// One byte of the opacity blend. Clamped so that an alpha outside 0..1 cannot
// wrap a byte around.
inline uint8_t BlendByte(uint8_t Org, uint8_t Tmp, long double Alpha)
{
    return uint8_t(ClampByte(RoundHalfEven(Org - (Org - Tmp) * Alpha)));
}

inline void BlendPixel(const uint8_t *Org, uint8_t *Tmp, long double Alpha)
{
    if (SameRGB(Org, Tmp)) return;
    for (int I = 0; I < 3; ++I)
        Tmp[I] = BlendByte(Org[I], Tmp[I], Alpha);
}

} // namespace

void ApplyAlpha(const TBitmap &OrgBmp, TBitmap &TmpBmp, long double Alpha)
{
    const int N = SameDirectFormat(OrgBmp, TmpBmp);
    if (N == 0 || Alpha == 1) return;
    // Sizes should match; blending only the common part keeps a mismatch harmless.
    const int W = std::min(OrgBmp.Width(), TmpBmp.Width());
    const int H = std::min(OrgBmp.Height(), TmpBmp.Height());
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t *O = OrgBmp.ScanLine(Y);
        uint8_t *T = TmpBmp.ScanLine(Y);
        for (int X = 0; X < W; ++X)
            BlendPixel(O + X * N, T + X * N, Alpha);
    }
}

void BlendBitmapAt(const TBitmap &Src, TBitmap &Dst, int X, int Y, long double Alpha)
{
    const int N = SameDirectFormat(Src, Dst);
    if (N == 0 || Alpha == 1) return;
    // 64-bit bounds so that a position far off the bitmap cannot overflow.
    const int64_t Y0 = std::max<int64_t>(Y, 0),
                  Y1 = std::min<int64_t>(Dst.Height(), int64_t(Y) + Src.Height());
    const int64_t X0 = std::max<int64_t>(X, 0),
                  X1 = std::min<int64_t>(Dst.Width(), int64_t(X) + Src.Width());
    for (int64_t Row = Y0; Row < Y1; ++Row) {
        const uint8_t *S = Src.ScanLine(int(Row - Y));
        uint8_t *D = Dst.ScanLine(int(Row));
        // Dst is the ground here, as OrgBmp is for ApplyAlpha: Alpha near 1
        // gives mostly Src.
        for (int64_t Col = X0; Col < X1; ++Col) {
            const uint8_t *SP = S + (Col - X) * N;
            uint8_t *DP = D + Col * N;
            if (SameRGB(SP, DP)) continue;
            for (int I = 0; I < 3; ++I)
                DP[I] = BlendByte(DP[I], SP[I], Alpha);
        }
    }
}

void DownsampleThree(TBitmap &Dst, const TBitmap &Src, int Left, int Top, int Right, int Bottom)
{
    const int N = SameDirectFormat(Dst, Src);
    if (N == 0) return;
    // Limited to Dst, and to whole 3 x 3 blocks of Src should it be too small.
    Left = std::max(Left, 0);
    Top = std::max(Top, 0);
    Right = std::min({Right, Dst.Width() - 1, Src.Width() / 3 - 1});
    Bottom = std::min({Bottom, Dst.Height() - 1, Src.Height() / 3 - 1});
    for (int Y = Top; Y <= Bottom; ++Y) {
        const uint8_t *S0 = Src.ScanLine(3 * Y);
        const uint8_t *S1 = Src.ScanLine(3 * Y + 1);
        const uint8_t *S2 = Src.ScanLine(3 * Y + 2);
        uint8_t *D = Dst.ScanLine(Y);
        for (int X = Left; X <= Right; ++X) {
            const int O = 3 * X * N;
            for (int I = 0; I < 3; ++I) {
                const int S = S0[O + I] + S0[O + N + I] + S0[O + 2 * N + I] + S1[O + I] +
                              S1[O + N + I] + S1[O + 2 * N + I] + S2[O + I] + S2[O + N + I] +
                              S2[O + 2 * N + I];
                // S / 9 is never half-way between integers, so this is Round(S / 9).
                D[X * N + I] = uint8_t((S + 4) / 9);
            }
        }
    }
}
