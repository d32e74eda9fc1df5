#include "platform/PngCodec.h"

#include "platform/Bitmap.h"
#include "platform/GifPalette.h"
#include "platform/ImageLimits.h"

#include <QIODevice>
#include <png.h>

#include <csetjmp>
#include <memory>
#include <vector>

namespace {

// What libpng's callbacks report back. libpng leaves by longjmp, so the
// functions that call it hold nothing with a destructor: C++ objects live here
// or in the caller.
struct TPngState
{
    QIODevice *Device = nullptr;
    QStringList *Warnings = nullptr;
    bool Truncated = false;
    char Error[200] = {};
};

void OnError(png_structp Png, png_const_charp Message)
{
    auto *State = static_cast<TPngState *>(png_get_error_ptr(Png));
    std::snprintf(State->Error, sizeof State->Error, "%s", Message);
    png_longjmp(Png, 1);
}

// Kept for the caller instead of being printed: the program says in its own
// words what was wrong.
void OnWarning(png_structp Png, png_const_charp Message)
{
    auto *State = static_cast<TPngState *>(png_get_error_ptr(Png));
    if (State->Warnings) *State->Warnings << QString::fromUtf8(Message);
}

void ReadFromDevice(png_structp Png, png_bytep Data, size_t Length)
{
    auto *State = static_cast<TPngState *>(png_get_io_ptr(Png));
    if (State->Device->read(reinterpret_cast<char *>(Data), qint64(Length)) != qint64(Length)) {
        State->Truncated = true;
        png_error(Png, "truncated");
    }
}

void WriteToDevice(png_structp Png, png_bytep Data, size_t Length)
{
    // A failed write is kept by the device (AtomicFile.h) and reported there.
    static_cast<TPngState *>(png_get_io_ptr(Png))
        ->Device->write(reinterpret_cast<const char *>(Data), qint64(Length));
}

void FlushDevice(png_structp)
{
}

// Owns the libpng structures for reading or writing.
class TPng
{
public:
    TPng(bool Reading, TPngState &State) : FReading(Reading)
    {
        FPng = Reading ? png_create_read_struct(PNG_LIBPNG_VER_STRING, &State, OnError, OnWarning)
                       : png_create_write_struct(PNG_LIBPNG_VER_STRING, &State, OnError, OnWarning);
        if (FPng) FInfo = png_create_info_struct(FPng);
        if (!FPng || !FInfo) {
            Destroy();
            throw EImageFormatError(QStringLiteral("not enough memory"));
        }
    }
    ~TPng() { Destroy(); }
    TPng(const TPng &) = delete;
    TPng &operator=(const TPng &) = delete;

    png_structp Png() const { return FPng; }
    png_infop Info() const { return FInfo; }

private:
    void Destroy()
    {
        if (FReading)
            png_destroy_read_struct(&FPng, &FInfo, nullptr);
        else
            png_destroy_write_struct(&FPng, &FInfo);
    }

    bool FReading;
    png_structp FPng = nullptr;
    png_infop FInfo = nullptr;
};

// Chunks the program has no use for, skipped unread: compressed text could
// otherwise inflate to gigabytes from a small file.
const png_byte SkippedChunks[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0";

bool ReadInfo(TPng &P)
{
    if (setjmp(png_jmpbuf(P.Png()))) return false;
    png_set_sig_bytes(P.Png(), 8);
    png_set_keep_unknown_chunks(P.Png(), PNG_HANDLE_CHUNK_NEVER, SkippedChunks,
                                int(sizeof SkippedChunks / 5));
    png_set_chunk_malloc_max(P.Png(), 1 << 20);
    png_set_chunk_cache_max(P.Png(), 128);
    png_read_info(P.Png(), P.Info());
    return true;
}

// Sets up libpng to give rows of B, G, R bytes, as pf24bit holds them.
// Returns the number of passes, 0 on failure.
int SetTransforms(TPng &P)
{
    if (setjmp(png_jmpbuf(P.Png()))) return 0;
    png_structp Png = P.Png();
    png_infop Info = P.Info();
    const int Type = png_get_color_type(Png, Info);
    const int Depth = png_get_bit_depth(Png, Info);
    if (Type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(Png);
    if (Type == PNG_COLOR_TYPE_GRAY && Depth < 8) png_set_expand_gray_1_2_4_to_8(Png);
    if (Depth == 16) png_set_scale_16(Png);
    if (!(Type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(Png);
    // The stored colour of a transparent pixel is kept as it is (a palette's
    // transparency would otherwise become a fourth byte).
    png_set_strip_alpha(Png);
    png_set_bgr(Png);
    const int Passes = png_set_interlace_handling(Png);
    png_read_update_info(Png, Info);
    return Passes;
}

// An interlaced picture is read in passes, each filling in rows already there.
bool ReadRows(TPng &P, TBitmap &Bitmap, int Passes)
{
    if (setjmp(png_jmpbuf(P.Png()))) return false;
    for (int Pass = 0; Pass < Passes; ++Pass)
        for (int Y = 0; Y < Bitmap.Height(); ++Y)
            png_read_row(P.Png(), Bitmap.ScanLine(Y), nullptr);
    return true;
}

// The transparent level of a grey picture of 2 to 8 bits has always been read
// as black; -1 when there is none.
int TransparentGrey(TPng &P)
{
    png_structp Png = P.Png();
    png_infop Info = P.Info();
    png_color_16p Color = nullptr;
    const int Depth = png_get_bit_depth(Png, Info);
    if (png_get_color_type(Png, Info) != PNG_COLOR_TYPE_GRAY || Depth < 2 || Depth > 8 ||
        !png_get_tRNS(Png, Info, nullptr, nullptr, &Color) || !Color)
        return -1;
    const int Max = (1 << Depth) - 1;
    return Color->gray <= Max ? Color->gray * 255 / Max : -1;
}

void BlackenGrey(TBitmap &Bitmap, int Grey)
{
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        uint8_t *P = Bitmap.ScanLine(Y);
        for (int X = 0; X < Bitmap.Width(); ++X, P += 3)
            if (P[0] == Grey) P[0] = P[1] = P[2] = 0;
    }
}

[[noreturn]] void Fail(const TPngState &State)
{
    if (State.Truncated) throw EImageFormatError(QStringLiteral("the file is truncated"));
    throw EImageFormatError(
        QStringLiteral("the PNG data is damaged (%1)").arg(QString::fromUtf8(State.Error)));
}

void CheckSignature(QIODevice &Device)
{
    png_byte Signature[8];
    if (Device.read(reinterpret_cast<char *>(Signature), 8) != 8 || png_sig_cmp(Signature, 0, 8))
        throw EImageFormatError(QStringLiteral("not a PNG image"));
}

// Opens the file's header: the signature, then every chunk up to the pixels.
void ReadHeader(TPng &P, TPngState &State, QIODevice &Device)
{
    CheckSignature(Device);
    png_set_read_fn(P.Png(), &State, ReadFromDevice);
    if (!ReadInfo(P)) Fail(State);
    CheckImageSize(png_get_image_width(P.Png(), P.Info()), png_get_image_height(P.Png(), P.Info()));
}

} // namespace

void ReadPngHeader(QIODevice &Device, int &Width, int &Height)
{
    TPngState State;
    State.Device = &Device;
    TPng P(true, State);
    ReadHeader(P, State, Device);
    Width = int(png_get_image_width(P.Png(), P.Info()));
    Height = int(png_get_image_height(P.Png(), P.Info()));
}

void ReadPng(TBitmap &Bitmap, QIODevice &Device, QStringList *Warnings)
{
    TPngState State;
    State.Device = &Device;
    State.Warnings = Warnings;
    TPng P(true, State);
    ReadHeader(P, State, Device);
    const int Grey = TransparentGrey(P); // before the transforms drop the transparency
    const int Passes = SetTransforms(P);
    if (!Passes) Fail(State);
    TBitmap Result(int(png_get_image_width(P.Png(), P.Info())),
                   int(png_get_image_height(P.Png(), P.Info())), pf24bit);
    if (png_get_rowbytes(P.Png(), P.Info()) != size_t(Result.Width()) * 3)
        throw EImageFormatError(QStringLiteral("the PNG data is damaged (unexpected row size)"));
    if (!ReadRows(P, Result, Passes)) Fail(State);
    if (Grey >= 0) BlackenGrey(Result, Grey);
    Bitmap.Swap(Result);
}

namespace {

// Writes the header, the palette of an indexed bitmap and every row; Row
// gives row Y in the file's layout, or as B, G, R with BgrBytes a pixel.
template <typename TRowFn>
bool WriteAll(TPng &P, const TBitmap &Bitmap, int Depth, int Type, int BgrBytes, TRowFn Row)
{
    if (setjmp(png_jmpbuf(P.Png()))) return false;
    png_structp Png = P.Png();
    png_set_IHDR(Png, P.Info(), png_uint_32(Bitmap.Width()), png_uint_32(Bitmap.Height()), Depth,
                 Type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> Palette;
    if (Type == PNG_COLOR_TYPE_PALETTE) {
        for (TColor C : Bitmap.Palette())
            Palette.push_back(
                {png_byte(GetRValue(C)), png_byte(GetGValue(C)), png_byte(GetBValue(C))});
        Palette.resize(std::min<size_t>(Palette.size(), size_t(1) << Depth));
        png_set_PLTE(Png, P.Info(), Palette.data(), int(Palette.size()));
    }
    png_set_compression_level(Png, 6);
    png_write_info(Png, P.Info());
    if (BgrBytes) png_set_bgr(Png);
    if (BgrBytes == 4) png_set_filler(Png, 0, PNG_FILLER_AFTER);
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        png_write_row(Png, Row(Y));
    png_write_end(Png, P.Info());
    return true;
}

} // namespace

void WritePng(const TBitmap &Bitmap, QIODevice &Device)
{
    if (Bitmap.Empty()) throw EImageFormatError(QStringLiteral("the image is empty"));
    TPngState State;
    State.Device = &Device;
    TPng P(false, State);
    png_set_write_fn(P.Png(), &State, WriteToDevice, FlushDevice);
    const TPixelFormat Format = Bitmap.PixelFormat();
    bool Ok;
    if (Format <= pf8bit && !Bitmap.Palette().empty()) {
        // The rows are written as they are stored: indices, most significant bits first.
        Ok = WriteAll(P, Bitmap, PixelFormatBits(Format), PNG_COLOR_TYPE_PALETTE, 0,
                      [&](int Y) { return const_cast<uint8_t *>(Bitmap.ScanLine(Y)); });
    } else if (Format == pf24bit || Format == pf32bit) {
        // B, G, R (and the unused fourth byte, left out) straight from the bitmap.
        Ok = WriteAll(P, Bitmap, 8, PNG_COLOR_TYPE_RGB, Format == pf32bit ? 4 : 3,
                      [&](int Y) { return const_cast<uint8_t *>(Bitmap.ScanLine(Y)); });
    } else {
        std::vector<uint8_t> Rgb(size_t(Bitmap.Width()) * 3);
        Ok = WriteAll(P, Bitmap, 8, PNG_COLOR_TYPE_RGB, 0, [&](int Y) {
            RowToRgb(Bitmap, Y, Rgb.data());
            return Rgb.data();
        });
    }
    if (!Ok)
        throw EImageFormatError(
            QStringLiteral("PNG encoding failed (%1)").arg(QString::fromUtf8(State.Error)));
}
