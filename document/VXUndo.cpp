/*
 * Stores a history of 24- or 32-bit images as entries that are either full copies (keys) or
 * per-row changed byte spans against the snapshot before. push_back compares each new image with
 * FNewest, a cached copy of the newest snapshot, and stores a key when the list is empty, the size
 * or format changed, or the delta bytes since the last key reach one whole image. Restore walks
 * back to the nearest key and applies every entry from there onto a blank bitmap. Every push and
 * pop keeps FBytes and FSinceKey in step, and Newest rebuilds FNewest lazily after DropNewest.
 */
#include "document/VXUndo.h"

#include <cstring>
#include <stdexcept>

namespace {

// Bytes copied per row: 4 for pf32bit and 3 for anything else, so a 100-pixel 24-bit row is 300.
size_t RowBytes(int Width, TPixelFormat Format)
{
    return size_t(Width) * (Format == pf32bit ? 4 : 3);
}

} // namespace

// Packs the rows back to back, so row Y starts at Row * Y in Data.
TUndoList::TEntry TUndoList::KeyOf(const TBitmap &Image)
{
    TEntry E;
    E.Width = Image.Width();
    E.Height = Image.Height();
    E.Format = Image.PixelFormat();
    E.Key = true;
    const size_t Row = RowBytes(E.Width, E.Format);
    E.Data.resize(Row * size_t(E.Height));
    for (int Y = 0; Y < E.Height; ++Y)
        std::memcpy(E.Data.data() + Row * size_t(Y), Image.ScanLine(Y), Row);
    return E;
}

void TUndoList::Apply(const TEntry &Entry, TBitmap &Image)
{
    const size_t Row = RowBytes(Entry.Width, Entry.Format);
    // A key replaces the whole image; the bitmap is only made again when its size or format
    // differs.
    if (Entry.Key) {
        if (Image.Width() != Entry.Width || Image.Height() != Entry.Height ||
            Image.PixelFormat() != Entry.Format) {
            TBitmap Fresh(Entry.Width, Entry.Height, Entry.Format);
            Image.Swap(Fresh);
        }
        for (int Y = 0; Y < Entry.Height; ++Y)
            std::memcpy(Image.ScanLine(Y), Entry.Data.data() + Row * size_t(Y), Row);
        return;
    }
    // A delta's Data holds its spans' bytes back to back in span order, so P advances by each
    // length.
    const uint8_t *P = Entry.Data.data();
    for (const TSpan &S : Entry.Spans) {
        std::memcpy(Image.ScanLine(int(S.Row)) + S.Offset, P, S.Length);
        P += S.Length;
    }
}

size_t TUndoList::BytesOf(const TEntry &Entry)
{
    // Counts capacity, not size, so reserved but unused storage is charged too.
    return sizeof(TEntry) + Entry.Data.capacity() + Entry.Spans.capacity() * sizeof(TSpan);
}

const TBitmap &TUndoList::Newest() const
{
    // Needs at least one entry; push_back calls it only when the list is not empty.
    if (!FNewestValid) {
        Restore(FEntries.size() - 1, FNewest);
        FNewestValid = true;
    }
    return FNewest;
}

void TUndoList::push_back(const TBitmap &Image)
{
    if (Image.PixelFormat() != pf24bit && Image.PixelFormat() != pf32bit)
        throw std::invalid_argument("undo snapshots are 24 or 32 bits a pixel");
    const size_t Row = RowBytes(Image.Width(), Image.PixelFormat());
    const size_t Whole = Row * size_t(Image.Height());
    TEntry E;
    // Example: a 100x100 24-bit image has Whole 30000, so once the deltas since the last key total
    // 30000 bytes or more the next snapshot is a key, which keeps a restore to about two images of
    // copying.
    bool Key = FEntries.empty() || FSinceKey >= Whole;
    if (!Key) {
        const TBitmap &Last = Newest();
        Key = Last.Width() != Image.Width() || Last.Height() != Image.Height() ||
              Last.PixelFormat() != Image.PixelFormat();
        if (!Key) {
            E.Width = Image.Width();
            E.Height = Image.Height();
            E.Format = Image.PixelFormat();
            size_t Total = 0;
            for (int Y = 0; Y < Image.Height(); ++Y) {
                const uint8_t *Old = Last.ScanLine(Y), *New = Image.ScanLine(Y);
                if (std::memcmp(Old, New, Row) == 0) continue;
                size_t First = 0, End = Row;
                // Both scans stop inside the row because memcmp found a differing byte; a row
                // whose only change is byte 7 gives First 7, End 8 and one span of length 1.
                while (Old[First] == New[First])
                    ++First;
                while (Old[End - 1] == New[End - 1])
                    --End;
                E.Spans.push_back({uint32_t(Y), uint32_t(First), uint32_t(End - First)});
                Total += End - First;
            }
            E.Spans.shrink_to_fit();
            E.Data.resize(Total);
            uint8_t *P = E.Data.data();
            for (const TSpan &S : E.Spans) {
                std::memcpy(P, Image.ScanLine(int(S.Row)) + S.Offset, S.Length);
                P += S.Length;
            }
        }
    }
    if (Key) E = KeyOf(Image);
    // Whatever allocates comes first, so that a failure leaves the list as it
    // was; a key's copy of the newest snapshot is then the image itself.
    FEntries.reserve(FEntries.size() + 1);
    if (Key) {
        FNewestValid = false;
        FNewest.Assign(Image);
    }
    const size_t Bytes = BytesOf(E);
    FBytes += Bytes;
    // A key resets the running delta total; a delta adds its own cost.
    FSinceKey = Key ? 0 : FSinceKey + Bytes;
    FEntries.push_back(std::move(E));
    // Applying the delta to the cached image brings FNewest up to Image without a second full
    // copy.
    if (!Key) Apply(FEntries.back(), FNewest); // copies bytes only
    FNewestValid = true;
}

void TUndoList::pop_back()
{
    if (FEntries.empty()) return;
    FBytes -= BytesOf(FEntries.back());
    FEntries.pop_back();
    // The cached image is the removed snapshot, so it is dropped and rebuilt from the entries on
    // demand.
    DropNewest();
    RecountSinceKey();
}

void TUndoList::DropNewest()
{
    TBitmap None;
    FNewest.Swap(None);
    FNewestValid = false;
}

void TUndoList::RecountSinceKey()
{
    FSinceKey = 0;
    for (size_t I = FEntries.size(); I-- > 0 && !FEntries[I].Key;)
        FSinceKey += BytesOf(FEntries[I]);
}

void TUndoList::pop_front()
{
    if (FEntries.empty()) return;
    // A delta right after the oldest entry is restored in full and stored as a key first, since
    // removing its base would leave it and the deltas after it unrestorable.
    if (FEntries.size() > 1 && !FEntries[1].Key) {
        TBitmap Second;
        Restore(1, Second);
        TEntry Key = KeyOf(Second);
        FBytes -= BytesOf(FEntries[1]);
        FBytes += BytesOf(Key);
        FEntries[1] = std::move(Key);
    }
    FBytes -= BytesOf(FEntries.front());
    FEntries.erase(FEntries.begin());
    if (FEntries.empty()) clear();
    RecountSinceKey();
}

void TUndoList::clear()
{
    FEntries.clear();
    FBytes = 0;
    FSinceKey = 0;
    DropNewest();
}

void TUndoList::Restore(size_t Index, TBitmap &Into) const
{
    if (Index >= FEntries.size()) throw std::out_of_range("no such undo snapshot");
    size_t Key = Index;
    // Entry 0 is always a key: the first push into an empty list is one and pop_front rekeys the
    // entry that becomes first, so this stops at 0 at the latest.
    while (!FEntries[Key].Key)
        --Key;
    TBitmap Image;
    for (size_t I = Key; I <= Index; ++I)
        Apply(FEntries[I], Image);
    // Into changes only after the whole chain has been applied.
    Into.Swap(Image);
}

std::unique_ptr<TBitmap> TUndoList::operator[](size_t Index) const
{
    auto Image = std::make_unique<TBitmap>();
    Restore(Index, *Image);
    return Image;
}

size_t TUndoList::Bytes() const
{
    // The cached newest image is counted only while it is valid.
    return FBytes + (FNewestValid ? size_t(FNewest.BytesPerLine()) * size_t(FNewest.Height()) : 0);
}
