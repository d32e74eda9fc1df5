#include "platform/PngCodec.h"

#include "platform/Bitmap.h"
#include "platform/BitmapAlpha.h"
#include "platform/GifPalette.h"
#include "platform/ImageLimits.h"
#include "platform/PngCodec_Deflate.h"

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

// Whether the picture can hold transparency: an alpha channel or a tRNS chunk.
bool MayHaveAlpha(TPng &P)
{
    return (png_get_color_type(P.Png(), P.Info()) & PNG_COLOR_MASK_ALPHA) ||
           png_get_valid(P.Png(), P.Info(), PNG_INFO_tRNS);
}

// Sets up libpng to give rows of B, G, R bytes, as pf24bit holds them, or with
// Alpha B, G, R, A as pf32bit holds them. Returns the number of passes, 0 on
// failure.
int SetTransforms(TPng &P, bool Alpha)
{
    if (setjmp(png_jmpbuf(P.Png()))) return 0;
    png_structp Png = P.Png();
    png_infop Info = P.Info();
    const int Type = png_get_color_type(Png, Info);
    const int Depth = png_get_bit_depth(Png, Info);
    if (Type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(Png);
    if (Type == PNG_COLOR_TYPE_GRAY && Depth < 8) png_set_expand_gray_1_2_4_to_8(Png);
    if (Alpha && png_get_valid(Png, Info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(Png);
    if (Depth == 16) png_set_scale_16(Png);
    if (!(Type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(Png);
    if (!Alpha)
        png_set_strip_alpha(Png);
    else if (!(Type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(Png, Info, PNG_INFO_tRNS))
        png_set_filler(Png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(Png);
    const int Passes = png_set_interlace_handling(Png);
    png_read_update_info(Png, Info);
    return Passes;
}

// Transparent pixels of a grey picture of 2 to 8 bits have always been read
// as black; their colour is kept so.
bool BlackensTransparentGrey(TPng &P)
{
    const int Depth = png_get_bit_depth(P.Png(), P.Info());
    return png_get_color_type(P.Png(), P.Info()) == PNG_COLOR_TYPE_GRAY && Depth >= 2 &&
           Depth <= 8 && png_get_valid(P.Png(), P.Info(), PNG_INFO_tRNS);
}

void BlackenTransparent(TBitmap &Bitmap)
{
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        uint8_t *P = Bitmap.ScanLine(Y);
        for (int X = 0; X < Bitmap.Width(); ++X, P += 4)
            if (P[3] == 0) P[0] = P[1] = P[2] = 0;
    }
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

void ReadPngHeader(QIODevice &Device, int &Width, int &Height, bool *MayHaveAlphaOut)
{
    TPngState State;
    State.Device = &Device;
    TPng P(true, State);
    ReadHeader(P, State, Device);
    Width = int(png_get_image_width(P.Png(), P.Info()));
    Height = int(png_get_image_height(P.Png(), P.Info()));
    if (MayHaveAlphaOut) *MayHaveAlphaOut = MayHaveAlpha(P);
}

void ReadPng(TBitmap &Bitmap, QIODevice &Device, QStringList *Warnings)
{
    TPngState State;
    State.Device = &Device;
    State.Warnings = Warnings;
    TPng P(true, State);
    ReadHeader(P, State, Device);
    // A picture that could hold transparency is read with its alpha, and
    // kept at 32 bits only when some pixel is not opaque.
    const bool Alpha = MayHaveAlpha(P);
    const bool Blacken = BlackensTransparentGrey(P);
    const int Passes = SetTransforms(P, Alpha);
    if (!Passes) Fail(State);
    TBitmap Result(int(png_get_image_width(P.Png(), P.Info())),
                   int(png_get_image_height(P.Png(), P.Info())), Alpha ? pf32bit : pf24bit);
    if (png_get_rowbytes(P.Png(), P.Info()) != size_t(Result.Width()) * (Alpha ? 4 : 3))
        throw EImageFormatError(QStringLiteral("the PNG data is damaged (unexpected row size)"));
    if (!ReadRows(P, Result, Passes)) Fail(State);
    if (Blacken) BlackenTransparent(Result);
    if (Alpha && !HasTransparency(Result)) Result.DropFourthByte();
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
    if (BgrBytes == 4 && Type == PNG_COLOR_TYPE_RGB) png_set_filler(Png, 0, PNG_FILLER_AFTER);
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        png_write_row(Png, Row(Y));
    png_write_end(Png, P.Info());
    return true;
}

// Writes the header and image data compressed already (PngDeflate), as IDAT
// chunks of at most 64 kB, and the end.
bool WriteCompressed(TPng &P, const TBitmap &Bitmap, int Type,
                     const std::vector<std::vector<uint8_t>> &Pieces)
{
    if (setjmp(png_jmpbuf(P.Png()))) return false;
    png_structp Png = P.Png();
    png_set_IHDR(Png, P.Info(), png_uint_32(Bitmap.Width()), png_uint_32(Bitmap.Height()), 8, Type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(Png, P.Info());
    static const png_byte Idat[] = "IDAT", End[] = "IEND";
    for (const std::vector<uint8_t> &Piece : Pieces)
        for (size_t At = 0; At < Piece.size(); At += 65536)
            png_write_chunk(Png, Idat, Piece.data() + At,
                            std::min<size_t>(65536, Piece.size() - At));
    png_write_chunk(Png, End, nullptr, 0);
    return true;
}

// A true-colour bitmap (B, G, R and with Alpha A, Bpp bytes a pixel) as
// 8-bit RGB or RGBA rows, filtered and compressed here on two cores; false
// when its size is not for that (PngDeflate::MinBytes, MaxBytes) or memory
// ran out, before anything was written.
bool WriteTrueColour(TPng &P, const TBitmap &Bitmap, bool Alpha, int Bpp, bool &Ok)
{
    const int W = Bitmap.Width(), Out = Alpha ? 4 : 3;
    const size_t RowBytes = size_t(W) * size_t(Out);
    const size_t Bytes = (RowBytes + 1) * size_t(Bitmap.Height());
    if (Bytes < PngDeflate::MinBytes || Bytes > PngDeflate::MaxBytes) return false;
    const auto Pieces =
        PngDeflate::Compress(Bitmap.Height(), RowBytes, Out, [&](int Y, uint8_t *D) {
            const uint8_t *S = Bitmap.ScanLine(Y);
            for (int X = 0; X < W; ++X, S += Bpp, D += Out) {
                D[0] = S[2];
                D[1] = S[1];
                D[2] = S[0];
                if (Alpha) D[3] = S[3];
            }
        });
    if (Pieces.empty()) return false;
    Ok = WriteCompressed(P, Bitmap, Alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, Pieces);
    return true;
}

} // namespace

void WritePng(const TBitmap &Bitmap, QIODevice &Device, bool AlwaysAlpha)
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
    } else if (HasTransparency(Bitmap) || (AlwaysAlpha && Format == pf32bit)) {
        // B, G, R, A straight from the bitmap.
        if (!WriteTrueColour(P, Bitmap, true, 4, Ok))
            Ok = WriteAll(P, Bitmap, 8, PNG_COLOR_TYPE_RGB_ALPHA, 4,
                          [&](int Y) { return const_cast<uint8_t *>(Bitmap.ScanLine(Y)); });
    } else if (Format == pf24bit || Format == pf32bit) {
        // B, G, R (and the unused fourth byte, left out) straight from the bitmap.
        const int Bpp = Format == pf32bit ? 4 : 3;
        if (!WriteTrueColour(P, Bitmap, false, Bpp, Ok))
            Ok = WriteAll(P, Bitmap, 8, PNG_COLOR_TYPE_RGB, Bpp,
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
