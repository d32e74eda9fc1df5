// The image data of a true-colour PNG, filtered and compressed by PngCodec
// itself; not for other units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace PngDeflate {

// Pictures whose filtered rows take from MinBytes to MaxBytes go through
// Compress; the others are streamed through libpng row by row: small ones gain
// nothing from a second thread (and keep the bytes they always had), and
// large ones would hold about twice MaxBytes beyond the picture.
constexpr size_t MinBytes = 64 * 1024, MaxBytes = size_t(8) << 20;

// The zlib stream of a PNG's IDAT chunks for Height rows of RowBytes bytes
// (Bpp bytes a pixel, 3 or 4), Row(Y, Out) writing row Y as the file holds it,
// in pieces to be written one after the other. Each row is filtered as libpng
// chooses by default (of none, sub, up, average and Paeth the one whose bytes,
// taken as signed, add up to the least magnitude), and the rows compressed at
// zlib level 6 with libpng's strategy. The second half is filtered and
// compressed on a thread of its own, primed with the last 32 kB of the first
// half as parallel gzip does: still one stream, and nearly as small. Row is
// called from both threads. Empty on failure (out of memory); the caller then
// writes through libpng.
std::vector<std::vector<uint8_t>> Compress(int Height, size_t RowBytes, int Bpp,
                                           const std::function<void(int Y, uint8_t *Out)> &Row);

} // namespace PngDeflate
