// libFuzzer target for the palette file reader (.gpl, .pal, .hex; the first
// byte chooses). A palette that reads must come back the same after a write
// and a read in each format.
#include "platform/PaletteFiles.h"

#include "platform/ImageError.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    if (Size < 1) return 0;
    const TPaletteFormat Formats[] = {TPaletteFormat::Gpl, TPaletteFormat::Pal,
                                      TPaletteFormat::Hex};
    TPaletteRead Read;
    try {
        Read =
            ReadPalette(QByteArray(reinterpret_cast<const char *>(Data) + 1, qsizetype(Size - 1)),
                        Formats[Data[0] % 3]);
    } catch (const EImageFormatError &) {
        return 0;
    }
    for (TPaletteFormat Format : Formats) {
        const TPaletteRead Back =
            ReadPalette(EncodePalette(Read.Colors, Format, Read.Name), Format);
        if (Back.Colors != Read.Colors) {
            std::fprintf(stderr, "a palette changed in a write and read back\n");
            std::abort();
        }
    }
    return 0;
}
