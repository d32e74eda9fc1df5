// The undo history's snapshots, kept compactly: a snapshot stores only what
// differs from the one before it (per row, the span from the first to the last
// changed byte), and a full copy (a key) is stored again once the changes
// stored since the last key add up to a whole image. Restoring any snapshot
// therefore copies at most about two images' worth of bytes, and a pencil
// stroke costs a few dozen bytes rather than the whole image.
#pragma once

#include "platform/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TUndoList
{
public:
    TUndoList() = default;
    TUndoList(const TUndoList &) = delete;
    TUndoList &operator=(const TUndoList &) = delete;

    size_t size() const { return FEntries.size(); }
    bool empty() const { return FEntries.empty(); }
    // Appends a snapshot of Image (pf24bit or pf32bit). Out of memory leaves
    // the list as it was.
    void push_back(const TBitmap &Image);
    // Removes the newest snapshot.
    void pop_back();
    // Removes the oldest snapshot; the next one becomes a full copy.
    void pop_front();
    void clear();
    // Copies snapshot Index into Into (size, format and pixels).
    void Restore(size_t Index, TBitmap &Into) const;
    // A copy of snapshot Index.
    std::unique_ptr<TBitmap> operator[](size_t Index) const;
    // The bytes the snapshots take (with the copy of the newest one kept for
    // comparing the next against).
    size_t Bytes() const;

private:
    struct TSpan
    {
        uint32_t Row;
        uint32_t Offset; // within the row, in bytes
        uint32_t Length;
    };
    struct TEntry
    {
        int Width = 0;
        int Height = 0;
        TPixelFormat Format = pf24bit;
        bool Key = false;
        std::vector<TSpan> Spans;  // a delta's changed spans, in order
        std::vector<uint8_t> Data; // a key's rows, or the bytes of a delta's spans
    };
    static TEntry KeyOf(const TBitmap &Image);
    // Applies Entry (a key or a delta) onto Image.
    static void Apply(const TEntry &Entry, TBitmap &Image);
    static size_t BytesOf(const TEntry &Entry);
    // The newest snapshot as an image, made again after pop_back.
    const TBitmap &Newest() const;
    void DropNewest();
    // FSinceKey from the entries.
    void RecountSinceKey();

    std::vector<TEntry> FEntries;
    size_t FBytes = 0;       // BytesOf all entries
    size_t FSinceKey = 0;    // delta bytes stored since the last key
    mutable TBitmap FNewest; // the newest snapshot, when FNewestValid
    mutable bool FNewestValid = false;
};
