#include "platform/StreamChecks.h"

#include <cstdint>

namespace {

// Skips a chain of GIF sub-blocks ending in an empty one; false when cut short.
bool SkipSubBlocks(const uint8_t *D, int64_t N, int64_t &I)
{
    for (;;) {
        if (I >= N) return false;
        int Length = D[I++];
        if (Length == 0) return true;
        I += Length;
    }
}

} // namespace

bool JpegIsComplete(const QByteArray &Data, int *Scans)
{
    int Count = 0;
    if (Scans) *Scans = 0;
    const auto *D = reinterpret_cast<const uint8_t *>(Data.constData());
    const int64_t N = Data.size();
    if (N < 4 || D[0] != 0xFF || D[1] != 0xD8) return false;
    int64_t I = 2;
    for (;;) {
        while (I < N && D[I] != 0xFF)
            ++I;
        while (I < N && D[I] == 0xFF)
            ++I;
        if (I >= N) return false;
        uint8_t Marker = D[I++];
        if (Marker == 0xD9) return true;
        if (Marker == 0x01 || (Marker >= 0xD0 && Marker <= 0xD7)) continue;
        if (I + 2 > N) return false;
        int Length = (D[I] << 8) | D[I + 1];
        if (Length < 2) return false;
        I += Length;
        if (Marker != 0xDA) continue;
        if (Scans) *Scans = ++Count;
        // Entropy-coded data runs to the next marker other than a stuffed
        // zero, a restart marker or a fill byte.
        for (;;) {
            if (I + 1 >= N) return false;
            if (D[I] == 0xFF) {
                uint8_t Next = D[I + 1];
                if (Next == 0xFF) {
                    ++I;
                    continue;
                }
                if (Next != 0x00 && !(Next >= 0xD0 && Next <= 0xD7)) break;
                I += 2;
                continue;
            }
            ++I;
        }
    }
}

bool GifFirstImageIsComplete(const QByteArray &Data)
{
    const auto *D = reinterpret_cast<const uint8_t *>(Data.constData());
    const int64_t N = Data.size();
    if (N < 13) return false;
    int64_t I = 13;
    if (D[10] & 0x80) I += 3 * (int64_t(2) << (D[10] & 7));
    for (;;) {
        if (I >= N) return false;
        uint8_t Block = D[I++];
        if (Block == 0x21) { // extension: label, then sub-blocks
            ++I;
            if (!SkipSubBlocks(D, N, I)) return false;
        } else if (Block == 0x2C) { // image: descriptor, local palette, code size, data
            if (I + 9 > N) return false;
            uint8_t Flags = D[I + 8];
            I += 9;
            if (Flags & 0x80) I += 3 * (int64_t(2) << (Flags & 7));
            ++I;
            return SkipSubBlocks(D, N, I) && I <= N;
        } else {
            // The trailer before any image, or a block that does not belong
            // there: not a matter of length, the decoder reports it.
            return true;
        }
    }
}
