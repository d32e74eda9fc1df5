// Shared pieces of the effect kernels: the padded three-channel copy that lets
// every neighbourhood read without clamping per pixel, row writers, and the
// lookup tables that turn integer sums into rounded bytes.
#pragma once

#include "platform/Bitmap.h"
#include "raster/VXMath.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace VXFilterDetail {

inline bool IsTrueColor(const TBitmap &Bmp)
{
    return Bmp.PixelFormat() == pf24bit || Bmp.PixelFormat() == pf32bit;
}

inline int BytesPerPixel(const TBitmap &Bmp)
{
    return Bmp.PixelFormat() == pf32bit ? 4 : 3;
}

// A new bitmap of Src's size and pixel format (fourth bytes 0).
inline std::unique_ptr<TBitmap> NewLike(const TBitmap &Src)
{
    return std::make_unique<TBitmap>(Src.Width(), Src.Height(), Src.PixelFormat());
}

// ClampByte(Round(V)) with Round to nearest, ties to even.
inline uint8_t RoundToByte(long double V)
{
    int R = RoundHalfEven(V);
    return uint8_t(R < 0 ? 0 : R > 255 ? 255 : R);
}

// Src's blue, green and red bytes, three per pixel, surrounded by PadX columns
// and PadY rows that repeat the nearest border pixel: reading at (x + dx, y + dy)
// then gives what a clamping accessor would.
class TPadded
{
public:
    TPadded(const TBitmap &Src, int PadX, int PadY);
    // Row Y (-PadY .. Height + PadY - 1), pointing at column 0.
    const uint8_t *Row(int Y) const
    {
        return FBits.data() + size_t(Y + FPadY) * FStride + size_t(FPadX) * 3;
    }

private:
    int FPadX, FPadY;
    size_t FStride;
    std::vector<uint8_t> FBits;
};

// Writes Width packed blue, green, red triples into row Y of Dst (24 or 32 bit),
// leaving the fourth bytes alone.
void WriteRow(TBitmap &Dst, int Y, const uint8_t *Bgr);

// Calls Fn(Blue, Green, Red, Out) for every pixel of Src; Out[0..2] (blue, green,
// red) becomes the pixel of the new image.
template <class TFn> std::unique_ptr<TBitmap> MapPixels(const TBitmap &Src, TFn Fn)
{
    if (!IsTrueColor(Src)) return nullptr;
    auto Dst = NewLike(Src);
    const int Bpp = BytesPerPixel(Src);
    for (int Y = 0; Y < Src.Height(); ++Y) {
        const uint8_t *S = Src.ScanLine(Y);
        uint8_t *D = Dst->ScanLine(Y);
        for (int X = 0; X < Src.Width(); ++X, S += Bpp, D += Bpp)
            Fn(S[0], S[1], S[2], D);
    }
    return Dst;
}

// Src stretched three-fold in both directions, each pixel a 3 x 3 block.
std::unique_ptr<TBitmap> StretchThree(const TBitmap &Src);

// Each channel through one table of 256 bytes.
std::unique_ptr<TBitmap> MapChannels(const TBitmap &Src, const uint8_t *Table);

// The byte for every integer sum Min .. Max, made once from a formula.
class TSumTable
{
public:
    TSumTable(int Min, int Max, const std::function<uint8_t(long double)> &Formula);
    uint8_t operator[](int Sum) const { return FBytes[size_t(Sum - FMin)]; }
    // Out[i] = the byte of Sum[i] for Count sums.
    template <class TAcc> void Map(const TAcc *Sum, int Count, uint8_t *Out) const
    {
        // Locals, since byte stores could otherwise alias the table's fields
        // and force a reload on every step.
        const uint8_t *T = FBytes.data() - FMin;
        for (int i = 0; i < Count; ++i)
            Out[i] = T[Sum[i]];
    }

private:
    int FMin;
    std::vector<uint8_t> FBytes;
};

// One weight of a convolution kernel: Src(x + DX, y + DY) times W.
struct TTap
{
    int DX, DY, W;
};

// Sum[x * 3 + c] = the kernel's sum for channel c of pixel (x, Y).
template <class TAcc>
void SumRow(const TPadded &P, int Width, int Y, const TTap *Taps, int Count, TAcc *Sum)
{
    const int N = Width * 3;
    for (int i = 0; i < N; ++i)
        Sum[i] = 0;
    for (int t = 0; t < Count; ++t) {
        const uint8_t *Row = P.Row(Y + Taps[t].DY) + Taps[t].DX * 3;
        const TAcc W = TAcc(Taps[t].W);
        for (int i = 0; i < N; ++i)
            Sum[i] += W * TAcc(Row[i]);
    }
}

// A whole convolution whose sums fit an int32 and whose bytes come from Table.
std::unique_ptr<TBitmap> Convolve(const TBitmap &Src, const std::vector<TTap> &Taps,
                                  const TSumTable &Table);

} // namespace VXFilterDetail
