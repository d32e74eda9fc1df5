// Picture files made to cost far more than the picture they hold, built small
// in memory: for the reader tests, and for bench/, which measures what
// reading them takes.
#pragma once

#include "platform/Bitmap.h"
#include "platform/ImageFiles.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gif_lib.h>
#include <vector>
#include <zlib.h>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <png.h>

namespace HostileFiles {

inline QByteArray BigEndian(uint32_t V)
{
    const char B[4] = {char(V >> 24), char(V >> 16), char(V >> 8), char(V)};
    return QByteArray(B, 4);
}

inline QByteArray PngChunk(const QByteArray &Type, const QByteArray &Body)
{
    const QByteArray Data = Type + Body;
    return BigEndian(uint32_t(Body.size())) + Data +
           BigEndian(uint32_t(
               crc32(0, reinterpret_cast<const Bytef *>(Data.constData()), uInt(Data.size()))));
}

// A 16 x 16 picture with a colour for every pixel.
inline void SmallPicture(TBitmap &Bitmap)
{
    Bitmap.SetSize(16, 16);
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 16; ++X)
            Bitmap.SetPixel(X, Y, RGB(X * 16, Y * 16, 99));
}

// Picture as a PNG followed by Count pairs of compressed text chunks (zTXt
// and iTXt), each inflating to 40 MB.
inline QByteArray PngWithText(const TBitmap &Picture, const QString &Scratch, int Count)
{
    WriteImageFile(Picture, Scratch, TImageFileType::Png);
    QFile F(Scratch);
    QByteArray Data = F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    const QByteArray Zeros(40 << 20, '\0');
    QByteArray Packed(qsizetype(compressBound(uLong(Zeros.size()))), '\0');
    uLongf PackedSize = uLongf(Packed.size());
    compress2(reinterpret_cast<Bytef *>(Packed.data()), &PackedSize,
              reinterpret_cast<const Bytef *>(Zeros.constData()), uLong(Zeros.size()), 9);
    Packed.truncate(qsizetype(PackedSize));
    const QByteArray Pair = PngChunk("zTXt", QByteArray("Comment\0\0", 9) + Packed) +
                            PngChunk("iTXt", QByteArray("Comment\0\1\0\0\0", 12) + Packed);
    const qsizetype AfterHeader = 8 + 25;
    for (int I = 0; I < Count; ++I)
        Data.insert(AfterHeader, Pair);
    return Data;
}

inline int AppendGif(GifFileType *G, const GifByteType *D, int N)
{
    static_cast<QByteArray *>(G->UserData)->append(reinterpret_cast<const char *>(D), N);
    return N;
}

// Picture (at most 256 colours) as a GIF of one image with a global table.
inline QByteArray PlainGif(const TBitmap &Picture)
{
    QByteArray Out;
    int Error = 0;
    GifFileType *F = EGifOpen(&Out, AppendGif, &Error);
    std::vector<GifColorType> Colors(256);
    std::vector<GifPixelType> Line(size_t(Picture.Width()));
    for (int I = 0; I < 256; ++I)
        Colors[size_t(I)] = {GifByteType(I), GifByteType(I ^ 0x55), GifByteType(255 - I)};
    ColorMapObject *Map = GifMakeMapObject(256, Colors.data());
    EGifPutScreenDesc(F, Picture.Width(), Picture.Height(), 8, 0, Map);
    EGifPutImageDesc(F, 0, 0, Picture.Width(), Picture.Height(), false, nullptr);
    for (int Y = 0; Y < Picture.Height(); ++Y) {
        for (int X = 0; X < Picture.Width(); ++X)
            Line[size_t(X)] = GifPixelType(GetRValue(Picture.GetPixel(X, Y)) ^ Y);
        EGifPutLine(F, Line.data(), Picture.Width());
    }
    EGifCloseFile(F, &Error);
    GifFreeMapObject(Map);
    return Out;
}

// Where the pixel data of a GIF made by PlainGif starts: after the screen,
// the global colours and the image descriptor with its code size.
inline qsizetype GifDataStart(const QByteArray &Gif)
{
    const int GlobalColors = (Gif[10] & 0x80) ? 2 << (Gif[10] & 7) : 0;
    return 13 + 3 * GlobalColors + 10 + 1;
}

// Data in sub-blocks of 255 bytes, with the empty block that ends them.
inline QByteArray SubBlocks(const QByteArray &Data)
{
    QByteArray Out;
    for (qsizetype I = 0; I < Data.size(); I += 255) {
        const QByteArray Part = Data.mid(I, 255);
        Out += char(Part.size());
        Out += Part;
    }
    return Out + QByteArray(1, '\0');
}

// A GIF made by PlainGif whose data goes on for Extra bytes of codes after
// those of the last pixel.
inline QByteArray GifWithTrailingCodes(const QByteArray &Plain, int Extra)
{
    QByteArray Codes;
    const qsizetype Start = GifDataStart(Plain);
    for (qsizetype I = Start; Plain[I] != 0; I += 1 + uint8_t(Plain[I]))
        Codes += Plain.mid(I + 1, uint8_t(Plain[I]));
    return Plain.left(Start) + SubBlocks(Codes + QByteArray(Extra, 'Z')) + QByteArray(1, ';');
}

// A GIF made by PlainGif whose data is Bytes bytes of clear codes (9 bits
// each), which make no pixel.
inline QByteArray GifOfClearCodes(const QByteArray &Plain, int Bytes)
{
    QByteArray Clears(Bytes, '\0');
    for (qsizetype Bit = 0; Bit + 9 <= qsizetype(Clears.size()) * 8; Bit += 9)
        Clears[Bit / 8 + 1] = char(Clears[Bit / 8 + 1] | (1 << (Bit % 8)));
    return Plain.left(GifDataStart(Plain)) + SubBlocks(Clears) + QByteArray(1, ';');
}

// A JPEG of W x H written by libjpeg: Setup(Info) after the defaults, Sample(I,
// Y) for byte I of row Y.
template <class TSetup, class TSample>
QByteArray CompressJpeg(int W, int H, J_COLOR_SPACE Space, int Components, TSetup Setup,
                        TSample Sample)
{
    jpeg_compress_struct Info;
    jpeg_error_mgr Errors;
    Info.err = jpeg_std_error(&Errors);
    jpeg_create_compress(&Info);
    unsigned char *Out = nullptr;
    unsigned long Size = 0;
    jpeg_mem_dest(&Info, &Out, &Size);
    Info.image_width = JDIMENSION(W);
    Info.image_height = JDIMENSION(H);
    Info.input_components = Components;
    Info.in_color_space = Space;
    jpeg_set_defaults(&Info);
    Setup(Info);
    jpeg_start_compress(&Info, TRUE);
    std::vector<JSAMPLE> Row(size_t(W) * size_t(Components));
    for (int Y = 0; Y < H; ++Y) {
        for (size_t I = 0; I < Row.size(); ++I)
            Row[I] = JSAMPLE(Sample(I, size_t(Y)));
        JSAMPROW Rows[1] = {Row.data()};
        jpeg_write_scanlines(&Info, Rows, 1);
    }
    jpeg_finish_compress(&Info);
    jpeg_destroy_compress(&Info);
    const QByteArray Data(reinterpret_cast<const char *>(Out), qsizetype(Size));
    std::free(Out);
    return Data;
}

// A JPEG of W x H written by libjpeg in the given colour space.
inline QByteArray MakeJpeg(int W, int H, J_COLOR_SPACE Space, int Components, bool Progressive,
                           int Quality = 90, int Sampling = 2)
{
    uint32_t Seed = 99;
    return CompressJpeg(
        W, H, Space, Components,
        [&](jpeg_compress_struct &Info) {
            jpeg_set_quality(&Info, Quality, TRUE);
            if (Components == 3)
                Info.comp_info[0].h_samp_factor = Info.comp_info[0].v_samp_factor = Sampling;
            if (Progressive) jpeg_simple_progression(&Info);
        },
        [&](size_t I, size_t Y) {
            Seed = Seed * 1664525u + 1013904223u;
            return (I * 7 + Y * 13 + (Seed >> 27)) & 0xFF;
        });
}

// A progressive colour JPEG of W x H in 1 + 3 * Bands scans: the DC
// coefficients, then each component's AC coefficients in Bands spectral
// bands, as many scans as the reader accepts costing a pass each.
inline QByteArray JpegOfManyScans(int W, int H, int Bands)
{
    std::vector<jpeg_scan_info> Scans(1);
    Scans[0].comps_in_scan = 3;
    for (int C = 0; C < 3; ++C)
        Scans[0].component_index[C] = C;
    Scans[0].Ss = Scans[0].Se = Scans[0].Ah = Scans[0].Al = 0;
    for (int C = 0; C < 3; ++C)
        for (int B = 0; B < Bands; ++B) {
            jpeg_scan_info S = {};
            S.comps_in_scan = 1;
            S.component_index[0] = C;
            S.Ss = 1 + B * 63 / Bands;
            S.Se = (B + 1) * 63 / Bands;
            Scans.push_back(S);
        }
    uint32_t Seed = 5;
    return CompressJpeg(
        W, H, JCS_RGB, 3,
        [&](jpeg_compress_struct &Info) {
            Info.scan_info = Scans.data();
            Info.num_scans = int(Scans.size());
        },
        [&](size_t I, size_t Y) {
            Seed = Seed * 1664525u + 1013904223u;
            return (I + Y + (Seed >> 28)) & 0xFF;
        });
}

// The position of a JPEG's frame header (SOFn marker); -1 without one.
inline qsizetype JpegFrameHeader(const QByteArray &Jpeg)
{
    for (qsizetype I = 2; I + 1 < Jpeg.size(); ++I) {
        const uint8_t M = uint8_t(Jpeg[I + 1]);
        if (uint8_t(Jpeg[I]) == 0xFF && (M & 0xF0) == 0xC0 && M != 0xC4 && M != 0xC8 && M != 0xCC)
            return I;
    }
    return -1;
}

// Jpeg with Count comment segments of 64 KB after its start marker.
inline QByteArray JpegWithComments(const QByteArray &Jpeg, int Count)
{
    const QByteArray Segment = QByteArray("\xFF\xFE\xFF\xFF", 4) + QByteArray(0xFFFD, 'c');
    QByteArray Out = Jpeg.left(2);
    for (int I = 0; I < Count; ++I)
        Out += Segment;
    return Out + Jpeg.mid(2);
}

// Jpeg with the picture size in its frame header replaced.
inline QByteArray JpegClaiming(QByteArray Jpeg, int W, int H)
{
    const qsizetype Sof = JpegFrameHeader(Jpeg);
    if (Sof > 0) {
        Jpeg[Sof + 5] = char(H >> 8);
        Jpeg[Sof + 6] = char(H);
        Jpeg[Sof + 7] = char(W >> 8);
        Jpeg[Sof + 8] = char(W);
    }
    return Jpeg;
}

// A 16-bit PNG of W x H (RGB, or RGBA with Alpha), black (and transparent)
// but for its first pixel, whose samples FirstPixel gives; deflated a row at
// a time, so that millions of pixels take a few hundred kilobytes and the
// maker holds no picture.
inline QByteArray Png16(uint32_t W, uint32_t H, bool Alpha, const QByteArray &FirstPixel)
{
    const int PixelBytes = Alpha ? 8 : 6;
    const QByteArray Header =
        BigEndian(W) + BigEndian(H) + char(16) + char(Alpha ? 6 : 2) + QByteArray(3, '\0');
    z_stream Z = {};
    deflateInit(&Z, Z_BEST_SPEED);
    QByteArray Out(1 << 20, '\0'), Data;
    QByteArray Row(1 + qsizetype(W) * PixelBytes, '\0');
    Row.replace(1, PixelBytes, FirstPixel.left(PixelBytes));
    for (uint32_t Y = 0; Y < H; ++Y) {
        Z.next_in = reinterpret_cast<Bytef *>(Row.data());
        Z.avail_in = uInt(Row.size());
        const bool Last = Y + 1 == H;
        do {
            Z.next_out = reinterpret_cast<Bytef *>(Out.data());
            Z.avail_out = uInt(Out.size());
            deflate(&Z, Last ? Z_FINISH : Z_NO_FLUSH);
            Data.append(Out.constData(), Out.size() - qsizetype(Z.avail_out));
        } while (Z.avail_out == 0);
        if (Y == 0) Row.replace(1, PixelBytes, QByteArray(PixelBytes, '\0'));
    }
    deflateEnd(&Z);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", Header) + PngChunk("IDAT", Data) +
           PngChunk("IEND", {});
}

inline void AppendPng(png_structp Png, png_bytep Data, size_t Length)
{
    static_cast<QByteArray *>(png_get_io_ptr(Png))
        ->append(reinterpret_cast<char *>(Data), qsizetype(Length));
}

// An interlaced 8-bit PNG of W x H with alpha, black but for a grey first
// row: the decoder makes seven passes over the picture's rows.
inline QByteArray InterlacedPng(uint32_t W, uint32_t H)
{
    QByteArray Out;
    png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop Info = png_create_info_struct(Png);
    png_set_write_fn(Png, &Out, AppendPng, nullptr);
    png_set_compression_level(Png, 1);
    png_set_IHDR(Png, Info, W, H, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7, 0, 0);
    png_write_info(Png, Info);
    std::vector<png_byte> First(size_t(W) * 4, 0x80), Rest(size_t(W) * 4, 0);
    const int Passes = png_set_interlace_handling(Png);
    for (int Pass = 0; Pass < Passes; ++Pass)
        for (uint32_t Y = 0; Y < H; ++Y)
            png_write_row(Png, Y == 0 ? First.data() : Rest.data());
    png_write_end(Png, Info);
    png_destroy_write_struct(&Png, &Info);
    return Out;
}

} // namespace HostileFiles
