#include "raster/VXTransform.h"

#include "raster/VXFilter_Internal.h"
#include "raster/VXGraphics.h"
#include "raster/VXTransform_Internal.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

using namespace VXFilterDetail;
using namespace VXTransformDetail;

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
        if (!FFast) return;
        // Row addresses once, rather than a checked scanline call per pixel.
        for (int Y = 0; Y < Src.Height(); ++Y)
            FSrcRows.push_back(Src.ScanLine(Y));
        for (int Y = 0; Y < Dst.Height(); ++Y)
            FDstRows.push_back(Dst.ScanLine(Y));
    }
    void Move(int SX, int SY, int DX, int DY)
    {
        if (FFast) {
            const uint8_t *S = FSrcRows[size_t(SY)] + SX * FBpp;
            uint8_t *D = FDstRows[size_t(DY)] + DX * FBpp;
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
    std::vector<const uint8_t *> FSrcRows;
    std::vector<uint8_t *> FDstRows;
};

// Row addresses of a true-colour bitmap, for reading pixels anywhere.
struct TRows
{
    explicit TRows(const TBitmap &Bmp)
        : Bits(Bmp.Height() ? Bmp.ScanLine(0) : nullptr), Stride(size_t(Bmp.BytesPerLine())),
          Bpp(BytesPerPixel(Bmp))
    {
    }
    const uint8_t *Pixel(int X, int Y) const { return Bits + size_t(Y) * Stride + size_t(X) * Bpp; }
    const uint8_t *Bits;
    size_t Stride;
    int Bpp;
};

inline uint32_t LoadWord(const uint8_t *P)
{
    uint32_t V;
    std::memcpy(&V, P, 4);
    return V;
}

// The colour bytes of the 32-bit pixel S into D, D's fourth byte kept.
inline void MergeWord(uint8_t *D, const uint8_t *S)
{
    const uint32_t V = (LoadWord(S) & 0x00FFFFFFu) | (LoadWord(D) & 0xFF000000u);
    std::memcpy(D, &V, 4);
}

// N 32-bit pixels' colour bytes from S (in reverse order with Reverse) to D,
// D's fourth bytes kept.
inline void MergeWords(uint8_t *__restrict D, const uint8_t *__restrict S, int N, bool Reverse)
{
    if (Reverse) {
        VX_INDEPENDENT
        for (int X = 0; X < N; ++X)
            MergeWord(D + 4 * X, S + 4 * (N - 1 - X));
    } else {
        VX_INDEPENDENT
        for (int X = 0; X < N; ++X)
            MergeWord(D + 4 * X, S + 4 * X);
    }
}

// N pixels' colour bytes from S to D (different bitmaps); a 32-bit D keeps its
// fourth bytes.
void CopyColours(uint8_t *__restrict D, const uint8_t *__restrict S, int N, int Bpp)
{
    if (N <= 0) return;
    if (Bpp == 3) {
        std::memcpy(D, S, size_t(N) * 3);
        return;
    }
    VXKernels::Run([&] { MergeWords(D, S, N, false); });
}

// N 24-bit pixels from S to D in reverse order.
inline void ReverseBytes(uint8_t *__restrict D, const uint8_t *__restrict S, int N)
{
    VX_INDEPENDENT
    for (int X = 0; X < N; ++X) {
        const uint8_t *P = S + 3 * (N - 1 - X);
        D[3 * X] = P[0];
        D[3 * X + 1] = P[1];
        D[3 * X + 2] = P[2];
    }
}

// The same with the pixels in reverse order. 24-bit pixels reversed in
// registers with AVX-512 (three times as fast as the plain loop).
void ReverseColours(uint8_t *__restrict D, const uint8_t *__restrict S, int N, int Bpp)
{
#if VX_X86
    if (Bpp == 3 && VXKernels::Wide()) return ReverseColoursWide(D, S, N, Bpp);
#endif
    VXKernels::Run([&] {
        if (Bpp == 3)
            ReverseBytes(D, S, N);
        else
            MergeWords(D, S, N, true);
    });
}

// N pixels of the colour Fill (blue, green, red, 0); a 32-bit D keeps its fourth bytes.
void FillColour(uint8_t *__restrict D, int N, int Bpp, const uint8_t *Fill)
{
    if (Bpp == 3)
        for (int X = 0; X < N; ++X)
            std::memcpy(D + 3 * X, Fill, 3);
    else
        for (int X = 0; X < N; ++X)
            MergeWord(D + 4 * X, Fill);
}

// The source offsets of a turn by Angle degrees, row by row: for the offset RY
// of a row from the centre and the offsets RX = X - CX of its columns,
// Round(RX c - RY s) and Round(RX s + RY c) with s, c the sine and cosine of
// -Angle in extended precision. The products with the column offsets are
// computed once; doubles stand in for the extended values (as RoundNear has
// it) in a loop that vectorizes, and values near a half go to the exact rounding.
class TTurn
{
public:
    TTurn(const TAngle &A, int Width, long long CX)
    {
        FS = A.S;
        FC = A.C;
        FSD = A.SD;
        FCD = A.CD;
        FCX = CX;
        for (int X = 0; X < Width; ++X) {
            const double RX = double((long long)X - CX);
            FXC.push_back(RX * FCD);
            FXS.push_back(RX * FSD);
            FMax = std::max(FMax, std::fabs(RX));
        }
    }
    void Row(long long RY, int *SX, int *SY) const
    {
        const double Y = double(RY);
        const bool Small = FMax + std::fabs(Y) < 1e5;
        Round(FXC.data(), Y * FSD, Small, SX, [&](long long RX) { return RX * FC - RY * FS; });
        Round(FXS.data(), -(Y * FCD), Small, SY, [&](long long RX) { return RX * FS + RY * FC; });
    }

private:
    // Out[X] = Round(A[X] - B), the double form of Exact(RX).
    template <class TExact>
    void Round(const double *__restrict A, double B, bool Small, int *__restrict Out,
               TExact Exact) const
    {
        const int N = int(FXC.size());
        // The exact rounding, for a value near a half or too large.
        auto Fix = [&](int X) {
            const long long RX = (long long)X - FCX;
            Out[X] = RoundNear(A[X] - B, [&] { return RoundHalfEven(Exact(RX)); });
        };
        int X = 0;
        if (!Small) {
            for (; X < N; ++X)
                Fix(X);
            return;
        }
        // Rounded by adding and taking away Magic (in the current mode, to
        // nearest) in a loop that vectorizes: whether any value lies near a
        // half is found from the distances' bits (non-negative doubles order
        // as their bits do; GCC makes no flags of double comparisons at the
        // baseline). Rows with one are checked again and those rounded exactly.
        constexpr uint64_t MarginBits = std::bit_cast<uint64_t>(Margin);
        uint64_t Any = 0;
        for (int i = 0; i < N; ++i) {
            const double V = A[i] - B;
            const double R = (V + Magic) - Magic;
            Out[i] = int(R);
            const uint64_t Bits = std::bit_cast<uint64_t>(std::fabs(V - R));
            Any |= ((Bits - MarginBits) >> 63) ^ 1; // Bits >= MarginBits, NaN too
        }
        for (; Any && X < N; ++X) {
            const double V = A[X] - B;
            if (!(std::fabs(V - ((V + Magic) - Magic)) < Margin)) Fix(X);
        }
    }
    static constexpr double Magic = 6755399441055744.0; // 1.5 * 2^52: rounds to an integer
    static constexpr double Margin = 0.5 - 1e-7;
    long double FS, FC;
    double FSD, FCD, FMax = 0;
    long long FCX;
    std::vector<double> FXC, FXS;
};

} // namespace

namespace VXTransformDetail {

TAngle::TAngle(long double Angle)
{
    const long double Rad = -Angle * std::numbers::pi_v<long double> / 180;
    S = std::sin(Rad);
    C = std::cos(Rad);
    SD = double(S);
    CD = double(C);
}

int TAngle::RoundX(long long RX, long long RY) const
{
    return RoundNear(double(RX) * CD - double(RY) * SD,
                     [&] { return RoundHalfEven(RX * C - RY * S); });
}

int TAngle::RoundY(long long RX, long long RY) const
{
    return RoundNear(double(RX) * SD + double(RY) * CD,
                     [&] { return RoundHalfEven(RX * S + RY * C); });
}

} // namespace VXTransformDetail

const char *const AnchorNames[9] = {"LeftTop",     "MiddleTop",   "RightTop",
                                    "RightMiddle", "RightBottom", "MiddleBottom",
                                    "LeftBottom",  "LeftMiddle",  "Center"};

// Quarter turns of true-colour images in square tiles, so that the column
// being read stays in the cache; other formats pixel by pixel.
std::unique_ptr<TBitmap> RotateQuarter(const TBitmap &Bmp, int Direction)
{
    const int W = Bmp.Width(), H = Bmp.Height();
    auto R = CopyOf(Bmp);
    R->SetWidth(H);
    R->SetHeight(W);
    if (!IsTrueColor(Bmp)) {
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
    const bool Left = Direction < 1;
#if VX_X86
    if (VXKernels::Wide()) {
        RotateQuarterWide(Bmp, *R, Left);
        return R;
    }
#endif
    // Row r of the result is column W - 1 - r of the source read downwards
    // (left), or column r read upwards (right).
    const TRows S(Bmp);
    constexpr int Tile = 32;
    for (int R0 = 0; R0 < W; R0 += Tile)
        for (int C0 = 0; C0 < H; C0 += Tile) {
            const int R1 = std::min(R0 + Tile, W), C1 = std::min(C0 + Tile, H);
            for (int Row = R0; Row < R1; ++Row) {
                uint8_t *D = R->ScanLine(Row);
                const int SX = Left ? W - 1 - Row : Row;
                if (S.Bpp == 4)
                    for (int C = C0; C < C1; ++C)
                        MergeWord(D + 4 * C, S.Pixel(SX, Left ? C : H - 1 - C));
                else
                    for (int C = C0; C < C1; ++C)
                        std::memcpy(D + 3 * C, S.Pixel(SX, Left ? C : H - 1 - C), 3);
            }
        }
    return R;
}

std::unique_ptr<TBitmap> MirrorImage(const TBitmap &Bmp, bool Horz, bool Vert)
{
    const int W = Bmp.Width(), H = Bmp.Height();
    auto R = CopyOf(Bmp);
    if (!IsTrueColor(Bmp)) {
        TPixelMover M(Bmp, *R);
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X)
                M.Move(X, Y, Horz ? W - 1 - X : X, Vert ? H - 1 - Y : Y);
        return R;
    }
    const int Bpp = BytesPerPixel(Bmp);
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t *S = Bmp.ScanLine(Vert ? H - 1 - Y : Y);
        uint8_t *D = R->ScanLine(Y);
        if (Horz)
            ReverseColours(D, S, W, Bpp);
        else
            CopyColours(D, S, W, Bpp);
    }
    return R;
}

std::unique_ptr<TBitmap> ShiftImage(const TBitmap &Bmp, int Delta, bool Horizontal)
{
    const int W = Bmp.Width(), H = Bmp.Height();
    const long long Size = Horizontal ? W : H;
    auto R = CopyOf(Bmp);
    if (IsTrueColor(Bmp) && std::llabs(Delta) <= Size && Size > 0) {
        // A turn of the rows or columns by K: result line k is source line
        // (k - K) mod Size.
        const int K = int(((Delta % Size) + Size) % Size), Bpp = BytesPerPixel(Bmp);
        for (int Y = 0; Y < H; ++Y) {
            uint8_t *D = R->ScanLine(Y);
            if (Horizontal) {
                const uint8_t *S = Bmp.ScanLine(Y);
                CopyColours(D + K * Bpp, S, W - K, Bpp);
                CopyColours(D, S + (W - K) * Bpp, K, Bpp);
            } else {
                CopyColours(D, Bmp.ScanLine(int((Y - K + Size) % Size)), W, Bpp);
            }
        }
        return R;
    }
    TPixelMover M(Bmp, *R);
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
    const TAngle A(Angle);
    if (IsTrueColor(Bmp) && TurnNearest(Bmp, *R, CX, CY, A)) return R;
    const TTurn T(A, W, CX);
    TPixelMover M(Bmp, *R);
    const bool Fast = IsTrueColor(*R);
    const int Bpp = PixelBytes(*R);
    std::vector<const uint8_t *> Rows;
    if (Fast)
        for (int Y = 0; Y < H; ++Y)
            Rows.push_back(Bmp.ScanLine(Y));
    static const uint8_t Blue[3] = {255, 0, 0}; // outside the picture
    std::vector<int> SXs(static_cast<size_t>(W)), SYs(static_cast<size_t>(W));
    for (int Y = 0; Y < H; ++Y) {
        T.Row((long long)Y - CY, SXs.data(), SYs.data());
        uint8_t *D = R->ScanLine(Y);
        for (int X = 0; X < W; ++X, D += Bpp) {
            const long long SX = (long long)SXs[size_t(X)] + CX,
                            SY = (long long)SYs[size_t(X)] + CY;
            const bool In = SX >= 0 && SX < W && SY >= 0 && SY < H;
            if (Fast) {
                const uint8_t *S = In ? Rows[size_t(SY)] + SX * Bpp : Blue;
                D[0] = S[0];
                D[1] = S[1];
                D[2] = S[2];
            } else if (In)
                M.Move(int(SX), int(SY), X, Y);
            else
                R->SetPixel(X, Y, clBlue);
        }
    }
    return R;
}

std::unique_ptr<TBitmap> RotateAngleSmooth(const TBitmap &Bmp, int CX, int CY, long double Angle)
{
    if (!IsTrueColor(Bmp)) return RotateAngle(Bmp, CX, CY, Angle);
    // Stretching three-fold, turning about (3 CX, 3 CY) and averaging each 3 x 3
    // block back, in one pass: a sub-pixel of the stretched image is the source
    // pixel it came from, so neither large bitmap needs to exist.
    const int W = Bmp.Width(), H = Bmp.Height(), Bpp = BytesPerPixel(Bmp);
    const long long W3 = 3LL * W, H3 = 3LL * H, CX3 = 3LL * CX, CY3 = 3LL * CY;
    const TAngle A(Angle);
    {
        auto R = NewLike(Bmp);
        if (TurnSmooth(Bmp, *R, CX, CY, A)) return R;
    }
    const TTurn T(A, 3 * W, CX3);
    // The source with each channel widened to 16 bits of a 64-bit word, and
    // pure blue after it for sub-pixels outside the picture: nine of them add
    // up (at most 9 * 255) without carrying into the next channel.
    std::vector<uint64_t> Wide(size_t(W) * size_t(H) + 1);
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t *S = Bmp.ScanLine(Y);
        for (int X = 0; X < W; ++X, S += Bpp)
            Wide[size_t(Y) * size_t(W) + size_t(X)] =
                uint64_t(S[0]) | uint64_t(S[1]) << 16 | uint64_t(S[2]) << 32;
    }
    const uint32_t Outside = uint32_t(W) * uint32_t(H);
    // Offsets from a centre this near stay far inside 32 bits: |SXs| stays
    // under the column and row offsets' sum, itself under 2^30.
    const bool Narrow = std::llabs(CX3) < (1 << 28) && std::llabs(CY3) < (1 << 28);
    Wide[Outside] = 255;
    std::vector<int> SXs(size_t(3 * W)), SYs(size_t(3 * W));
    std::vector<uint32_t> From(size_t(3 * W));
    std::vector<uint64_t> Sum(static_cast<size_t>(W));
    auto R = NewLike(Bmp);
    for (int Y = 0; Y < H; ++Y) {
        std::fill(Sum.begin(), Sum.end(), 0);
        for (int j = 0; j < 3; ++j) {
            T.Row(3LL * Y + j - CY3, SXs.data(), SYs.data());
            if (Narrow)
                // Without branches, in 32 bits: negative offsets wrap to large
                // unsigned ones and fail the same test.
                for (size_t k = 0; k < From.size(); ++k) {
                    const uint32_t SX = uint32_t(SXs[k] + int(CX3)),
                                   SY = uint32_t(SYs[k] + int(CY3));
                    const bool In = SX < uint32_t(W3) && SY < uint32_t(H3);
                    From[k] = In ? SY / 3u * uint32_t(W) + SX / 3u : Outside;
                }
            else
                for (size_t k = 0; k < From.size(); ++k) {
                    const long long SX = SXs[k] + CX3, SY = SYs[k] + CY3;
                    From[k] = SX >= 0 && SX < W3 && SY >= 0 && SY < H3
                                  ? uint32_t(SY / 3 * W + SX / 3)
                                  : Outside;
                }
            const uint32_t *F = From.data();
            for (size_t X = 0; X < size_t(W); ++X)
                Sum[X] += Wide[F[3 * X]] + Wide[F[3 * X + 1]] + Wide[F[3 * X + 2]];
        }
        // Round(S / 9) as the three-fold average has it; S / 9 is never a tie.
        uint8_t *D = R->ScanLine(Y);
        for (int X = 0; X < W; ++X, D += Bpp)
            for (int c = 0; c < 3; ++c) {
                const int S = int(Sum[size_t(X)] >> (16 * c) & 0xFFFF);
                D[c] = uint8_t((2 * S + 9) / 18);
            }
    }
    return R;
}

void ResizeCanvas(TBitmap &Bmp, int NewWidth, int NewHeight, TColor Color, int Position)
{
    TBitmap Kept;
    if (IsTrueColor(Bmp) && (Bmp.Width() != NewWidth || Bmp.Height() != NewHeight)) {
        // The new buffer holds what the size change would keep (top-left
        // bytes, zeros beyond); the old pixels then move to Kept without a copy.
        // Built before anything changes, so a failed allocation leaves Bmp as it was.
        TBitmap Sized(std::max(NewWidth, 0), std::max(NewHeight, 0), Bmp.PixelFormat());
        const size_t Keep = size_t(std::min(Bmp.Width(), Sized.Width()) * BytesPerPixel(Bmp));
        for (int Y = 0; Y < std::min(Bmp.Height(), Sized.Height()); ++Y)
            if (Keep) std::memcpy(Sized.ScanLine(Y), Bmp.ScanLine(Y), Keep);
        Kept.Swap(Bmp);
        Bmp.Swap(Sized);
    } else {
        CopyBitmap(Kept, Bmp);
        Bmp.SetSize(std::max(NewWidth, 0), std::max(NewHeight, 0));
    }
    const int W = Bmp.Width(), H = Bmp.Height();
    const TColor C = ColorToRGB(Color);
    // div truncates towards zero, also for a shrinking image.
    const int DW = W - Kept.Width(), DH = H - Kept.Height();
    static const int FX[9] = {0, 1, 2, 2, 2, 1, 0, 0, 1}; // 0: left, 1: middle, 2: right
    static const int FY[9] = {0, 0, 0, 1, 2, 2, 2, 1, 1};
    const bool Placed = Position >= 0 && Position <= 8;
    const int OX = !Placed ? 0 : FX[Position] == 0 ? 0 : FX[Position] == 1 ? DW / 2 : DW;
    const int OY = !Placed ? 0 : FY[Position] == 0 ? 0 : FY[Position] == 1 ? DH / 2 : DH;
    if (!IsTrueColor(Bmp)) {
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X)
                Bmp.SetPixel(X, Y, C);
        if (!Placed) return;
        TPixelMover M(Kept, Bmp);
        for (int Y = std::max(0, -OY); Y < Kept.Height() && Y + OY < H; ++Y)
            for (int X = std::max(0, -OX); X < Kept.Width() && X + OX < W; ++X)
                M.Move(X, Y, X + OX, Y + OY);
        return;
    }
    // Each row: the colour left and right of the kept image, the image between.
    const int Bpp = BytesPerPixel(Bmp);
    const uint8_t Fill[4] = {uint8_t(GetBValue(C)), uint8_t(GetGValue(C)), uint8_t(GetRValue(C)),
                             0};
    const int X0 = std::clamp(OX, 0, W), X1 = std::clamp(OX + Kept.Width(), X0, W);
    for (int Y = 0; Y < H; ++Y) {
        uint8_t *D = Bmp.ScanLine(Y);
        const int SY = Y - OY;
        if (!Placed || SY < 0 || SY >= Kept.Height() || X0 == X1) {
            FillColour(D, W, Bpp, Fill);
            continue;
        }
        FillColour(D, X0, Bpp, Fill);
        CopyColours(D + X0 * Bpp, Kept.ScanLine(SY) + (X0 - OX) * Bpp, X1 - X0, Bpp);
        FillColour(D + X1 * Bpp, W - X1, Bpp, Fill);
    }
}
