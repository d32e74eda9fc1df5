/*
 * Builds GIF palettes from a bitmap, reading each row as 0xRRGGBB through RowColors. ExactPalette
 * feeds the colours to a TExactPalette hash table and gives up at the 257th. ReducePalette instead
 * counts pixels in 32768 bins of 5 bits a channel, splits the weighted bin means by median cut
 * into up to 256 boxes, and maps every bin to the palette colour nearest its mean.
 */
#include "platform/GifPalette.h"

#include "platform/Bitmap.h"

#include <algorithm>

void RowColors(const TBitmap &Bitmap, int Y, uint32_t *Out)
{
    const uint8_t *L = Bitmap.ScanLine(Y);
    const int W = Bitmap.Width();
    switch (Bitmap.PixelFormat()) {
    // Both formats store each pixel as B, G, R bytes, the 32-bit one with a fourth byte that is
    // skipped; other formats go through GetPixel.
    case pf24bit:
        for (int X = 0; X < W; ++X, L += 3)
            Out[X] = (uint32_t(L[2]) << 16) | (uint32_t(L[1]) << 8) | L[0];
        break;
    case pf32bit:
        for (int X = 0; X < W; ++X, L += 4)
            Out[X] = (uint32_t(L[2]) << 16) | (uint32_t(L[1]) << 8) | L[0];
        break;
    default:
        for (int X = 0; X < W; ++X) {
            const TColor C = Bitmap.GetPixel(X, Y);
            Out[X] = (uint32_t(GetRValue(C)) << 16) | (uint32_t(GetGValue(C)) << 8) | GetBValue(C);
        }
    }
}

void RowToRgb(const TBitmap &Bitmap, int Y, uint8_t *Out)
{
    for (int X = 0; X < Bitmap.Width(); ++X, Out += 3) {
        const TColor C = Bitmap.GetPixel(X, Y);
        Out[0] = GetRValue(C);
        Out[1] = GetGValue(C);
        Out[2] = GetBValue(C);
    }
}

int TExactPalette::Add(uint32_t Color)
{
    // Multiplicative hashing whose top 10 bits index the 1024 slots; probing moves linearly, and
    // with at most 256 keys an empty slot always ends the search.
    uint32_t Slot = (Color * 2654435761u) >> 22; // 10 bits
    while (FKeys[Slot] != EmptyKey) {
        if (FKeys[Slot] == Color) return FIndex[Slot];
        Slot = (Slot + 1) % Slots;
    }
    if (FColors.size() == 256) return -1;
    FKeys[Slot] = Color;
    FIndex[Slot] = uint8_t(FColors.size());
    FColors.push_back(Color);
    return FIndex[Slot];
}

bool ExactPalette(const TBitmap &Bitmap, TExactPalette &Palette)
{
    std::vector<uint32_t> Row(size_t(Bitmap.Width()));
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        RowColors(Bitmap, Y, Row.data());
        // Equal neighbours skip the lookup; starting from the complement of the first pixel makes
        // sure that pixel is always added.
        uint32_t Last = ~Row[0];
        for (uint32_t C : Row)
            if (C != Last) {
                if (Palette.Add(C) < 0) return false;
                Last = C;
            }
    }
    return true;
}

namespace {

constexpr int Bins = 32768;

// The pixels of one 15-bit bin: how many, and their mean colour.
struct TBinColor
{
    double N;
    double C[3];
};

// A box of the median cut: points [Begin, End) and their moments.
struct TBox
{
    int Begin, End;
    double N = 0, Sum[3] = {}, Sum2[3] = {};

    // Sum of squared deviations along Channel, from the identity sum of (x - mean)^2 = Sum2 -
    // Sum^2 / N; N must be positive.
    double Error(int Channel) const { return Sum2[Channel] - Sum[Channel] * Sum[Channel] / N; }
    double Error() const { return Error(0) + Error(1) + Error(2); }
    void Add(const TBinColor &P)
    {
        N += P.N;
        for (int K = 0; K < 3; ++K) {
            Sum[K] += P.N * P.C[K];
            Sum2[K] += P.N * P.C[K] * P.C[K];
        }
    }
    // The moments of this box without those of Part, one of its beginnings.
    TBox Without(const TBox &Part) const
    {
        TBox Rest = *this;
        Rest.N -= Part.N;
        for (int K = 0; K < 3; ++K) {
            Rest.Sum[K] -= Part.Sum[K];
            Rest.Sum2[K] -= Part.Sum2[K];
        }
        return Rest;
    }
};

TBox MakeBox(const std::vector<TBinColor> &Points, int Begin, int End)
{
    TBox Box{Begin, End};
    for (int I = Begin; I < End; ++I)
        Box.Add(Points[I]);
    return Box;
}

// Splits Box where the two halves' summed squared error is least, along the
// channel with the largest spread.
std::pair<TBox, TBox> Split(std::vector<TBinColor> &Points, const TBox &Box)
{
    int Axis = 0;
    for (int K = 1; K < 3; ++K)
        if (Box.Error(K) > Box.Error(Axis)) Axis = K;
    std::sort(Points.begin() + Box.Begin, Points.begin() + Box.End,
              [Axis](const TBinColor &A, const TBinColor &B) { return A.C[Axis] < B.C[Axis]; });
    TBox Left{Box.Begin, Box.Begin};
    int Best = Box.Begin + 1;
    double BestError = -1;
    // Every cut leaving both halves non-empty is tried, and the first with the least total error
    // wins.
    for (int I = Box.Begin; I < Box.End - 1; ++I) {
        Left.Add(Points[I]);
        const double E = Left.Error() + Box.Without(Left).Error();
        if (BestError < 0 || E < BestError) {
            BestError = E;
            Best = I + 1;
        }
    }
    return {MakeBox(Points, Box.Begin, Best), MakeBox(Points, Best, Box.End)};
}

} // namespace

TReducedPalette ReducePalette(const TBitmap &Bitmap)
{
    // Counts and channel sums per bin: a megabyte, whatever the picture's size.
    std::vector<uint32_t> Count(Bins);
    std::vector<std::array<uint64_t, 3>> Sums(Bins);
    std::vector<uint32_t> Row(size_t(Bitmap.Width()));
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        RowColors(Bitmap, Y, Row.data());
        for (uint32_t C : Row) {
            // ReducedKey keeps the top 5 bits of each channel: 0xFF8040 gives 31, 16 and 8, so key
            // 31*1024 + 16*32 + 8 = 32264.
            const int Key = ReducedKey(C);
            ++Count[Key];
            Sums[Key][0] += C >> 16;
            Sums[Key][1] += (C >> 8) & 255;
            Sums[Key][2] += C & 255;
        }
    }
    std::vector<TBinColor> Points;
    // Only occupied bins become points, each weighted by its pixel count and placed at its pixels'
    // mean colour.
    for (int Key = 0; Key < Bins; ++Key)
        if (Count[Key]) {
            const double N = Count[Key];
            Points.push_back({N, {Sums[Key][0] / N, Sums[Key][1] / N, Sums[Key][2] / N}});
        }

    // Always the box with the largest squared error is split next.
    std::vector<TBox> Boxes{MakeBox(Points, 0, int(Points.size()))};
    while (Boxes.size() < 256) {
        int Worst = -1;
        for (int I = 0; I < int(Boxes.size()); ++I)
            if (Boxes[I].End - Boxes[I].Begin > 1 &&
                (Worst < 0 || Boxes[I].Error() > Boxes[Worst].Error()))
                Worst = I;
        // Splitting stops when no box of two or more points is left or none has any spread, so
        // fewer than 256 occupied bins give fewer colours.
        if (Worst < 0 || Boxes[Worst].Error() <= 0) break;
        auto [A, B] = Split(Points, Boxes[Worst]);
        // The worst box is replaced by one half and the other half is appended, so the box count
        // grows by one each round.
        Boxes[Worst] = A;
        Boxes.push_back(B);
    }

    TReducedPalette Result;
    std::vector<std::array<int, 3>> Rgb;
    for (const TBox &Box : Boxes) {
        std::array<int, 3> C;
        for (int K = 0; K < 3; ++K)
            C[K] = std::clamp(int(Box.Sum[K] / Box.N + 0.5), 0, 255);
        Rgb.push_back(C);
        Result.Colors.push_back((uint32_t(C[0]) << 16) | (uint32_t(C[1]) << 8) | uint32_t(C[2]));
    }
    // Each bin takes the palette colour nearest to its pixels' mean.
    Result.Index.assign(Bins, 0);
    for (int Key = 0; Key < Bins; ++Key) {
        if (!Count[Key]) continue;
        double Mean[3];
        for (int K = 0; K < 3; ++K)
            Mean[K] = double(Sums[Key][K]) / Count[Key];
        double Best = -1;
        for (size_t I = 0; I < Rgb.size(); ++I) {
            double D = 0;
            for (int K = 0; K < 3; ++K)
                D += (Mean[K] - Rgb[I][K]) * (Mean[K] - Rgb[I][K]);
            // The distance is the squared RGB distance to the bin's exact mean, not to the bin's
            // 5-bit corner; on a tie the lower index stays, and empty bins keep index 0.
            if (Best < 0 || D < Best) {
                Best = D;
                Result.Index[Key] = uint8_t(I);
            }
        }
    }
    return Result;
}
