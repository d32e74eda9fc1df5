// A library for the dynamic-library tests, with an export shaped like a
// language library's text lookup.
#include <cstring>

extern "C" __attribute__((visibility("default"))) int GetResStr(int ResID, char16_t *Buffer,
                                                                int BufSize)
{
    static const char16_t Text[] = u"Hallo";
    const int Length = 5;
    if (ResID != 1 || !Buffer || BufSize < Length) return 0;
    std::memcpy(Buffer, Text, Length * sizeof(char16_t));
    return Length;
}
