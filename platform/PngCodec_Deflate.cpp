#include "platform/PngCodec_Deflate.h"

// The filters and their measure are loops over a row's bytes that pay only
// vectorized (the layer is built at -O2, where GCC leaves them scalar).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("tree-vectorize")
#endif

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>

namespace PngDeflate {

namespace {

constexpr size_t Window = 32 * 1024; // deflate's reach back

// The bytes of a filtered row taken as signed, in magnitude: libpng's measure.
size_t Cost(const uint8_t *__restrict R, size_t N)
{
    uint32_t Sum = 0; // at most 128 a byte, and rows are at most MaxBytes long
    for (size_t i = 0; i < N; ++i) {
        const uint32_t V = R[i];
        Sum += V < 128 ? V : 256 - V;
    }
    return Sum;
}

// The neighbour nearest to A + B - C (ties: A, then B), without branches: on
// noisy rows the choice is random.
inline int Paeth(int A, int B, int C)
{
    const int PA = std::abs(B - C), PB = std::abs(A - C), PC = std::abs(A + B - 2 * C);
    const int BC = PB <= PC ? B : C;
    return PA <= PB && PA <= PC ? A : BC;
}

// Row filtered with Type (1 sub, 2 up, 3 average, 4 Paeth) against Prev, the
// row above (zeros above the first). The first pixel has nothing left of it.
void FilterRow(int Type, const uint8_t *__restrict Raw, const uint8_t *__restrict Prev, size_t N,
               size_t Bpp, uint8_t *__restrict Out)
{
    const size_t First = std::min(Bpp, N);
    for (size_t i = 0; i < First; ++i)
        Out[i] = uint8_t(Raw[i] - (Type == 1 ? 0 : Type == 3 ? Prev[i] / 2 : Prev[i]));
    switch (Type) {
    case 1:
        for (size_t i = First; i < N; ++i)
            Out[i] = uint8_t(Raw[i] - Raw[i - Bpp]);
        break;
    case 2:
        for (size_t i = First; i < N; ++i)
            Out[i] = uint8_t(Raw[i] - Prev[i]);
        break;
    case 3:
        for (size_t i = First; i < N; ++i)
            Out[i] = uint8_t(Raw[i] - (Raw[i - Bpp] + Prev[i]) / 2);
        break;
    default:
        for (size_t i = First; i < N; ++i)
            Out[i] = uint8_t(Raw[i] - Paeth(Raw[i - Bpp], Prev[i], Prev[i - Bpp]));
        break;
    }
}

// Rows [Y0, Y1) filtered into Out, a filter byte and RowBytes bytes each.
void FilterRows(int Y0, int Y1, size_t RowBytes, size_t Bpp,
                const std::function<void(int, uint8_t *)> &Row, uint8_t *Out)
{
    std::vector<uint8_t> Prev(RowBytes), Raw(RowBytes), Try(4 * RowBytes);
    if (Y0 > 0) Row(Y0 - 1, Prev.data());
    for (int Y = Y0; Y < Y1; ++Y, Out += RowBytes + 1) {
        Row(Y, Raw.data());
        int Best = 0;
        size_t Least = Cost(Raw.data(), RowBytes);
        for (int Type = 1; Type <= 4; ++Type) {
            uint8_t *T = Try.data() + (Type - 1) * RowBytes;
            FilterRow(Type, Raw.data(), Prev.data(), RowBytes, Bpp, T);
            const size_t C = Cost(T, RowBytes);
            if (C < Least) {
                Least = C;
                Best = Type;
            }
        }
        Out[0] = uint8_t(Best);
        std::memcpy(Out + 1, Best ? Try.data() + (Best - 1) * RowBytes : Raw.data(), RowBytes);
        Prev.swap(Raw);
    }
}

// Raw deflate of N bytes at level 6 with libpng's strategy, after the Dict
// bytes that precede them (the end of the part before): ends with the final
// block when Last, else flushed to a byte boundary for the next part.
bool Deflate(const uint8_t *In, size_t N, const uint8_t *Dict, size_t DictBytes, bool Last,
             std::vector<uint8_t> &Out)
{
    z_stream Z = {};
    if (deflateInit2(&Z, 6, Z_DEFLATED, -15, 8, Z_FILTERED) != Z_OK) return false;
    bool Ok = !DictBytes || deflateSetDictionary(&Z, Dict, uInt(DictBytes)) == Z_OK;
    try {
        // The bound, and room for the flush's empty block.
        Out.resize(deflateBound(&Z, uLong(N)) + 64);
    } catch (const std::bad_alloc &) {
        Ok = false;
    }
    if (Ok) {
        Z.next_in = const_cast<Bytef *>(In);
        Z.avail_in = uInt(N);
        Z.next_out = Out.data();
        Z.avail_out = uInt(Out.size());
        const int R = deflate(&Z, Last ? Z_FINISH : Z_SYNC_FLUSH);
        Ok = Last ? R == Z_STREAM_END : R == Z_OK && Z.avail_in == 0 && Z.avail_out > 0;
        Out.resize(Z.total_out);
    }
    deflateEnd(&Z);
    return Ok;
}

// One part of the rows: filtered, then (once the part before has been
// filtered, for its last bytes) compressed.
struct TPart
{
    int Y0 = 0, Y1 = 0;
    size_t Begin = 0, End = 0; // in the filtered rows
    bool Last = false, Ok = false;
    uLong Adler = 0;
    std::vector<uint8_t> Out;
};

} // namespace

std::vector<std::vector<uint8_t>> Compress(int Height, size_t RowBytes, int Bpp,
                                           const std::function<void(int Y, uint8_t *Out)> &Row)
{
    const size_t Stride = RowBytes + 1, Total = size_t(Height) * Stride;
    std::vector<uint8_t> Filtered;
    try {
        Filtered.resize(Total);
    } catch (const std::bad_alloc &) {
        return {};
    }
    const int Split = Height >= 2 ? Height / 2 : Height;
    TPart Parts[2];
    Parts[0] = {0, Split, 0, size_t(Split) * Stride, Split == Height, false, 0, {}};
    Parts[1] = {Split, Height, size_t(Split) * Stride, Total, true, false, 0, {}};
    // Set once the first part is filtered (or failed): the second's
    // dictionary is its end.
    std::atomic<bool> FirstFiltered = false;
    auto Work = [&](TPart &P) {
        bool Done = false;
        try {
            FilterRows(P.Y0, P.Y1, RowBytes, size_t(Bpp), Row, Filtered.data() + P.Begin);
            Done = true;
        } catch (const std::bad_alloc &) {
            // Reported as a failed part below.
        }
        P.Adler = adler32(adler32(0, nullptr, 0), Filtered.data() + P.Begin, uInt(P.End - P.Begin));
        if (&P == &Parts[0]) {
            FirstFiltered = true;
            FirstFiltered.notify_one();
        } else {
            FirstFiltered.wait(false);
        }
        const size_t Dict = std::min(Window, P.Begin);
        P.Ok = Done && Deflate(Filtered.data() + P.Begin, P.End - P.Begin,
                               Filtered.data() + P.Begin - Dict, Dict, P.Last, P.Out);
    };
    const bool Two = Split < Height;
    std::thread Second;
    if (Two) {
        try {
            Second = std::thread([&] { Work(Parts[1]); });
        } catch (const std::system_error &) {
            // No thread to be had: the parts one after the other.
        }
    }
    Work(Parts[0]);
    if (Second.joinable())
        Second.join();
    else if (Two)
        Work(Parts[1]);
    if (!Parts[0].Ok || (Two && !Parts[1].Ok)) return {};
    uLong Adler = Parts[0].Adler;
    if (Two) Adler = adler32_combine(Adler, Parts[1].Adler, z_off_t(Parts[1].End - Parts[1].Begin));
    // zlib's header for a 32 kB window at the default level, the parts, and
    // the checksum of all the rows, most significant byte first.
    std::vector<std::vector<uint8_t>> Pieces; // small next to the parts' own
    Pieces.push_back({0x78, 0x9C});
    Pieces.push_back(std::move(Parts[0].Out));
    if (Two) Pieces.push_back(std::move(Parts[1].Out));
    Pieces.push_back(
        {uint8_t(Adler >> 24), uint8_t(Adler >> 16), uint8_t(Adler >> 8), uint8_t(Adler)});
    return Pieces;
}

} // namespace PngDeflate
