#include "raster/VXTransform.h"

#include "raster/VXFilter_Internal.h"
#include "raster/VXGraphics.h"

#include <cmath>
#include <numbers>

using namespace VXFilterDetail;

namespace {

std::unique_ptr<TBitmap> CopyOf(const TBitmap &Bmp)
{
    auto R = std::make_unique<TBitmap>();
    CopyBitmap(*R, Bmp);
    return R;
}

int PixelBytes(const TBitmap &Bmp)
{
    return std::max(PixelFormatBits(Bmp.PixelFormat()) / 8, 1);
}

// Moves pixels by colour for any pixel format: the fast path copies the three
// colour bytes of 24- and 32-bit pixels, other formats go through GetPixel.
class TPixelMover
{
public:
    TPixelMover(const TBitmap &Src, TBitmap &Dst)
        : FSrc(Src), FDst(Dst), FFast(IsTrueColor(Src) && Src.PixelFormat() == Dst.PixelFormat()),
          FBpp(PixelBytes(Src))
    {
    }
    void Move(int SX, int SY, int DX, int DY)
    {
        if (FFast) {
            const uint8_t *S = FSrc.ScanLine(SY) + SX * FBpp;
            uint8_t *D = FDst.ScanLine(DY) + DX * FBpp;
            D[0] = S[0];
            D[1] = S[1];
            D[2] = S[2];
        } else {
            FDst.SetPixel(DX, DY, FSrc.GetPixel(SX, SY));
        }
    }

private:
    const TBitmap &FSrc;
    TBitmap &FDst;
    bool FFast;
    int FBpp;
};

// Round(V) for the rotation's source coordinates. The double value stays within
// 1e-9 of the extended one for coordinates of a few thousand; only values that
// close to a half (where the two precisions may round apart) take the extended path.
template <class TExact> inline int RoundCoordinate(double Fast, TExact Exact)
{
    const double F = Fast - std::floor(Fast);
    if (std::fabs(F - 0.5) < 1e-7 || !(std::fabs(Fast) < 1e6)) return RoundHalfEven(Exact());
    return int(std::floor(Fast + 0.5));
}

} // namespace

const char *const AnchorNames[9] = {"LeftTop",     "MiddleTop",   "RightTop",
                                    "RightMiddle", "RightBottom", "MiddleBottom",
                                    "LeftBottom",  "LeftMiddle",  "Center"};

std::unique_ptr<TBitmap> RotateQuarter(const TBitmap &Bmp, int Direction)
{
    const int W = Bmp.Width(), H = Bmp.Height();
    auto R = CopyOf(Bmp);
    R->SetWidth(H);
    R->SetHeight(W);
    TPixelMover M(Bmp, *R);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            if (Direction < 1)
                M.Move(X, Y, Y, W - 1 - X);
            else
                M.Move(X, Y, H - 1 - Y, X);
        }
    return R;
}

std::unique_ptr<TBitmap> MirrorImage(const TBitmap &Bmp, bool Horz, bool Vert)
{
    const int W = Bmp.Width(), H = Bmp.Height();
    auto R = CopyOf(Bmp);
    TPixelMover M(Bmp, *R);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            M.Move(X, Y, Horz ? W - 1 - X : X, Vert ? H - 1 - Y : Y);
    return R;
}

std::unique_ptr<TBitmap> ShiftImage(const TBitmap &Bmp, int Delta, bool Horizontal)
{
    const int W = Bmp.Width(), H = Bmp.Height();
    auto R = CopyOf(Bmp);
    TPixelMover M(Bmp, *R);
    const long long Size = Horizontal ? W : H;
    // The image drawn at Delta and once more a whole size away on the other side.
    const long long Offsets[2] = {Delta, Delta > 0 ? Delta - Size : Delta + Size};
    for (long long Offset : Offsets)
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                const long long DX = Horizontal ? X + Offset : X;
                const long long DY = Horizontal ? Y : Y + Offset;
                if (DX >= 0 && DX < W && DY >= 0 && DY < H) M.Move(X, Y, int(DX), int(DY));
            }
    return R;
}

std::unique_ptr<TBitmap> RotateAngle(const TBitmap &Bmp, int CX, int CY, long double Angle)
{
    const int W = Bmp.Width(), H = Bmp.Height();
    auto R = CopyOf(Bmp);
    const long double Rad = -Angle * std::numbers::pi_v<long double> / 180;
    const long double S = std::sin(Rad), C = std::cos(Rad);
    const double SD = double(S), CD = double(C);
    TPixelMover M(Bmp, *R);
    const bool Fast = IsTrueColor(*R);
    const int Bpp = PixelBytes(*R);
    for (int Y = H - 1; Y >= 0; --Y) {
        const long long RY = (long long)Y - CY;
        uint8_t *Row = Fast ? R->ScanLine(Y) : nullptr;
        for (int X = W - 1; X >= 0; --X) {
            const long long RX = (long long)X - CX;
            const int SX = RoundCoordinate(double(RX) * CD - double(RY) * SD,
                                           [&] { return RX * C - RY * S; }) +
                           CX;
            const int SY = RoundCoordinate(double(RX) * SD + double(RY) * CD,
                                           [&] { return RX * S + RY * C; }) +
                           CY;
            if (SX >= 0 && SX < W && SY >= 0 && SY < H)
                M.Move(SX, SY, X, Y);
            else if (Fast) {
                uint8_t *D = Row + X * Bpp;
                D[0] = 255;
                D[1] = 0;
                D[2] = 0;
            } else
                R->SetPixel(X, Y, clBlue);
        }
    }
    return R;
}

std::unique_ptr<TBitmap> RotateAngleSmooth(const TBitmap &Bmp, int CX, int CY, long double Angle)
{
    if (!IsTrueColor(Bmp)) return RotateAngle(Bmp, CX, CY, Angle);
    const auto Big = StretchThree(Bmp);
    const auto Turned = RotateAngle(*Big, 3 * CX, 3 * CY, Angle);
    auto R = NewLike(Bmp);
    DownsampleThree(*R, *Turned, 0, 0, Bmp.Width() - 1, Bmp.Height() - 1);
    return R;
}

void ResizeCanvas(TBitmap &Bmp, int NewWidth, int NewHeight, TColor Color, int Position)
{
    TBitmap Kept;
    CopyBitmap(Kept, Bmp);
    Bmp.SetSize(std::max(NewWidth, 0), std::max(NewHeight, 0));
    const int W = Bmp.Width(), H = Bmp.Height();
    const TColor C = ColorToRGB(Color);
    const bool Fast = IsTrueColor(Bmp);
    const int Bpp = PixelBytes(Bmp);
    for (int Y = 0; Y < H; ++Y) {
        uint8_t *D = Fast ? Bmp.ScanLine(Y) : nullptr;
        for (int X = 0; X < W; ++X) {
            if (Fast) {
                D[X * Bpp] = uint8_t(GetBValue(C));
                D[X * Bpp + 1] = uint8_t(GetGValue(C));
                D[X * Bpp + 2] = uint8_t(GetRValue(C));
            } else
                Bmp.SetPixel(X, Y, C);
        }
    }
    if (Position < 0 || Position > 8) return;
    // div truncates towards zero, also for a shrinking image.
    const int DW = W - Kept.Width(), DH = H - Kept.Height();
    static const int FX[9] = {0, 1, 2, 2, 2, 1, 0, 0, 1}; // 0: left, 1: middle, 2: right
    static const int FY[9] = {0, 0, 0, 1, 2, 2, 2, 1, 1};
    const int OX = FX[Position] == 0 ? 0 : FX[Position] == 1 ? DW / 2 : DW;
    const int OY = FY[Position] == 0 ? 0 : FY[Position] == 1 ? DH / 2 : DH;
    TPixelMover M(Kept, Bmp);
    for (int Y = std::max(0, -OY); Y < Kept.Height() && Y + OY < H; ++Y)
        for (int X = std::max(0, -OX); X < Kept.Width() && X + OX < W; ++X)
            M.Move(X, Y, X + OX, Y + OY);
}
