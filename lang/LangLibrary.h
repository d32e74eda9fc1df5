// The one export of a language library and the table look-up behind it. Each
// library is a sorted table of numbered texts; GetResStr copies one of them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

#define VEXLO_LANG_EXPORT extern "C" __attribute__((visibility("default")))

struct TResText
{
    int ResID;
    const char16_t *Text;
};

// Copies the text of ResID into Buffer (at most BufSize characters, with a
// terminating zero when there is room) and returns the number of characters
// written, or 0 when the table has no such text or the buffer is unusable.
template <std::size_t N>
int CopyResText(const TResText (&Table)[N], int ResID, char16_t *Buffer, int BufSize)
{
    if (Buffer == nullptr || BufSize <= 0) return 0;
    const auto It = std::lower_bound(std::begin(Table), std::end(Table), ResID,
                                     [](const TResText &E, int ID) { return E.ResID < ID; });
    if (It == std::end(Table) || It->ResID != ResID) return 0;
    const std::u16string_view Text(It->Text);
    const int Count = static_cast<int>(std::min<std::size_t>(Text.size(), BufSize));
    std::copy_n(Text.data(), Count, Buffer);
    if (Count < BufSize) Buffer[Count] = u'\0';
    return Count;
}

// Compile-time check that a table is sorted by number without duplicates, so
// the binary search above finds every entry.
template <std::size_t N> constexpr bool IsSortedTable(const TResText (&Table)[N])
{
    for (std::size_t i = 1; i < N; ++i)
        if (Table[i - 1].ResID >= Table[i].ResID) return false;
    return true;
}
