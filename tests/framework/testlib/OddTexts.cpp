// A language library with odd answers: 1 has a text, 2 answers with a negative
// count, 3 fills the whole buffer and claims more than it holds.
#include <algorithm>
#include <cstring>

extern "C" __attribute__((visibility("default"))) int GetResStr(int ResID, char16_t *Buffer,
                                                                int BufSize)
{
    if (!Buffer || BufSize <= 0) return 0;
    switch (ResID) {
    case 1:
        std::memcpy(Buffer, u"Eins", 4 * sizeof(char16_t));
        return 4;
    case 2:
        return -1;
    case 3:
        std::fill_n(Buffer, BufSize, u'x');
        return BufSize + 100;
    default:
        return 0;
    }
}
