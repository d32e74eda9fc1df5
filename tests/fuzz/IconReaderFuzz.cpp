// libFuzzer target for the icon and cursor reader. Besides surviving any
// input, an icon that decodes must survive a write and read back with the
// same pages: pixels with alpha, kind and hotspots.
#include "platform/IcoCodec.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void Fault(const char *What)
{
    std::fprintf(stderr, "%s\n", What);
    std::abort();
}

bool SamePixels(const TBitmap &A, const TBitmap &B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
    for (int Y = 0; Y < A.Height(); ++Y)
        if (std::memcmp(A.ScanLine(Y), B.ScanLine(Y), size_t(4) * A.Width()) != 0) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    TIconFile Icon;
    try {
        ReadIcon(Icon,
                 QByteArray::fromRawData(reinterpret_cast<const char *>(Data), qsizetype(Size)));
    } catch (const EImageFormatError &) {
        return 0;
    }
    if (Icon.Pages.empty()) Fault("an icon without pages was read");
    for (const TIconPage &Page : Icon.Pages) {
        if (Page.Bitmap.Empty() || Page.Bitmap.PixelFormat() != pf32bit)
            Fault("a page is empty or not 32-bit");
        // A PNG entry may be larger than an icon can be written with.
        if (Page.Bitmap.Width() > 256 || Page.Bitmap.Height() > 256) return 0;
    }
    TIconFile Back;
    ReadIcon(Back, WriteIcon(Icon));
    if (Back.Kind != Icon.Kind || Back.Pages.size() != Icon.Pages.size())
        Fault("round trip changed the kind or the number of pages");
    for (size_t I = 0; I < Icon.Pages.size(); ++I)
        if (!SamePixels(Back.Pages[I].Bitmap, Icon.Pages[I].Bitmap) ||
            Back.Pages[I].Hotspot != Icon.Pages[I].Hotspot)
            Fault("round trip changed a page");
    return 0;
}
