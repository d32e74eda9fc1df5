/*
 * Decodes and encodes JPEG with libjpeg, reading from and writing to a QIODevice through source
 * and destination managers that move BufferBytes at a time. libjpeg reports an error by calling
 * OnError, which records the code and message and longjmps back to the setjmp of the small
 * function calling libjpeg (ReadHeader, Start, ReadRows or Compress). That function returns false,
 * and its caller throws EImageFormatError. Reading goes Attach, ReadHeader, CheckImageSize, Start
 * with a memory limit, bitmap allocation, ReadRows, then Swap into the caller's bitmap. Writing
 * sets up the compressor in WriteJpeg and feeds rows through Compress, either straight from the
 * bitmap or converted to RGB.
 */
#include "platform/JpegCodec.h"

#include "platform/Bitmap.h"
#include "platform/GifPalette.h"
#include "platform/ImageLimits.h"

#include <QIODevice>

#include <csetjmp>
#include <cstdio>
#include <vector>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace {

// Size of the input and output buffers alike: each refill reads, and each flush writes, up to 64
// KiB.
constexpr size_t BufferBytes = 64 * 1024;

// libjpeg leaves by longjmp: the functions that call it hold nothing with a
// destructor, and everything they share lives here.
struct TJpegErrors
{
    // Pub stays the first member, because libjpeg hands back only a pointer to it and the
    // callbacks cast that pointer to the whole struct.
    jpeg_error_mgr Pub;
    jmp_buf Jump;
    QStringList *Warnings = nullptr;
    // Code and Parm are the message code and its first integer parameter at the failure, for
    // example the sample precision for JERR_BAD_PRECISION. Fail reads them.
    int Code = 0;
    int Parm = 0;
    bool TooManyScans = false;
    char Text[JMSG_LENGTH_MAX] = {};
};

void OnError(j_common_ptr Info)
{
    auto *E = reinterpret_cast<TJpegErrors *>(Info->err);
    E->Code = E->Pub.msg_code;
    E->Parm = E->Pub.msg_parm.i[0];
    E->Pub.format_message(Info, E->Text);
    // Jumps to the setjmp of the function calling libjpeg, which then returns false. The formatted
    // Text is kept for Fail's damaged-data message.
    std::longjmp(E->Jump, 1);
}

// Warnings (level -1) are kept for the caller; trace messages are dropped.
// Nothing is printed: the program says in its own words what was wrong.
void OnMessage(j_common_ptr Info, int Level)
{
    auto *E = reinterpret_cast<TJpegErrors *>(Info->err);
    // With no Warnings list, warnings are dropped as well.
    if (Level >= 0 || !E->Warnings) return;
    char Text[JMSG_LENGTH_MAX];
    E->Pub.format_message(Info, Text);
    *E->Warnings << QString::fromUtf8(Text);
}

struct TJpegSource
{
    jpeg_source_mgr Pub;
    QIODevice *Device;
    JOCTET Buffer[BufferBytes];
};

// Nothing to set up or release here: the device is opened and closed by the caller.
void InitSource(j_decompress_ptr)
{
}
void TermSource(j_decompress_ptr)
{
}

// The end of the file before the end of the picture is an error, not grey rows.
boolean FillInput(j_decompress_ptr Info)
{
    auto *S = reinterpret_cast<TJpegSource *>(Info->src);
    const qint64 N = S->Device->read(reinterpret_cast<char *>(S->Buffer), BufferBytes);
    // Both the end of the file (0) and a read error (-1) become JERR_INPUT_EOF, which Fail reports
    // as a truncated file.
    if (N <= 0) ERREXIT(Info, JERR_INPUT_EOF);
    S->Pub.next_input_byte = S->Buffer;
    S->Pub.bytes_in_buffer = size_t(N);
    return TRUE;
}

// Markers are skipped by seeking, so their number and size cost nothing.
void SkipInput(j_decompress_ptr Info, long Count)
{
    auto *S = reinterpret_cast<TJpegSource *>(Info->src);
    if (Count <= 0) return;
    // For example, with 100 bytes buffered, skipping 30 leaves 70. Skipping 250 empties the buffer
    // and skips the other 150 on the device, so the next FillInput reads from past the marker.
    if (size_t(Count) <= S->Pub.bytes_in_buffer) {
        S->Pub.next_input_byte += Count;
        S->Pub.bytes_in_buffer -= size_t(Count);
        return;
    }
    const qint64 Rest = Count - qint64(S->Pub.bytes_in_buffer);
    S->Pub.bytes_in_buffer = 0;
    // A device that skips fewer bytes than asked means the file ends inside the marker.
    if (S->Device->skip(Rest) != Rest) ERREXIT(Info, JERR_INPUT_EOF);
}

void CountScans(j_common_ptr Info)
{
    auto *D = reinterpret_cast<j_decompress_ptr>(Info);
    // libjpeg calls the progress monitor as it works, and input_scan_number is the scan being
    // read. The first scan past JpegMaxScans sets TooManyScans and aborts, so Fail can report the
    // scan count.
    if (D->input_scan_number <= JpegMaxScans) return;
    reinterpret_cast<TJpegErrors *>(Info->err)->TooManyScans = true;
    ERREXIT(Info, JERR_NOTIMPL);
}

struct TJpegRead
{
    jpeg_decompress_struct Info = {};
    TJpegErrors Errors;
    TJpegSource Source = {};
    jpeg_progress_mgr Progress = {};
    // Set only once jpeg_create_decompress has returned, so the destructor destroys only an object
    // that libjpeg initialised.
    bool Created = false;

    TJpegRead() = default;
    ~TJpegRead()
    {
        if (Created) jpeg_destroy_decompress(&Info);
    }
    // Info points into this struct's own Errors, Source and Progress, so a copy would still point
    // into the original.
    TJpegRead(const TJpegRead &) = delete;
    TJpegRead &operator=(const TJpegRead &) = delete;
};

void Attach(TJpegRead &R, QIODevice &Device)
{
    R.Info.err = jpeg_std_error(&R.Errors.Pub);
    // The overrides come after jpeg_std_error, because it fills every handler with its defaults.
    R.Errors.Pub.error_exit = OnError;
    R.Errors.Pub.emit_message = OnMessage;
    R.Source.Device = &Device;
    R.Source.Pub.init_source = InitSource;
    R.Source.Pub.fill_input_buffer = FillInput;
    R.Source.Pub.skip_input_data = SkipInput;
    R.Source.Pub.resync_to_restart = jpeg_resync_to_restart;
    R.Source.Pub.term_source = TermSource;
    R.Progress.progress_monitor = CountScans;
}

bool ReadHeader(TJpegRead &R)
{
    // Each of these functions sets Jump again before calling libjpeg. An error therefore returns
    // to the function running at the time, not to one that has already returned.
    if (setjmp(R.Errors.Jump)) return false;
    jpeg_create_decompress(&R.Info);
    R.Created = true;
    // src and progress are set after jpeg_create_decompress, because it clears the struct apart
    // from err.
    R.Info.src = &R.Source.Pub;
    R.Info.progress = &R.Progress;
    // TRUE makes a stream that holds only tables, with no image, an error.
    jpeg_read_header(&R.Info, TRUE);
    return true;
}

bool Start(TJpegRead &R, long MemoryLimit)
{
    if (setjmp(R.Errors.Jump)) return false;
    // CMYK is converted here (Adobe's inverted form, as photo programs write it).
    R.Info.out_color_space =
        R.Info.jpeg_color_space == JCS_CMYK || R.Info.jpeg_color_space == JCS_YCCK ? JCS_CMYK
                                                                                   : JCS_EXT_BGR;
    // libjpeg's memory manager holds working memory to MemoryLimit. JERR_NO_BACKING_STORE and
    // JERR_OUT_OF_MEMORY are the codes that Fail reports as too much memory.
    R.Info.mem->max_memory_to_use = MemoryLimit;
    jpeg_start_decompress(&R.Info);
    return true;
}

bool ReadRows(TJpegRead &R, TBitmap &Bitmap, JSAMPLE *Cmyk)
{
    if (setjmp(R.Errors.Jump)) return false;
    // Each one-row jpeg_read_scanlines call advances output_scanline, which picks the bitmap row
    // the next call lands in.
    while (R.Info.output_scanline < R.Info.output_height) {
        uint8_t *Row = Bitmap.ScanLine(int(R.Info.output_scanline));
        JSAMPROW Rows[1] = {Cmyk ? Cmyk : Row};
        jpeg_read_scanlines(&R.Info, Rows, 1);
        if (!Cmyk) continue;
        // Inverted CMYK needs only a product per channel: red is K times the first sample over
        // 255, and Row holds B, G, R. For example, K = 128 and C = 255 give red 128, while K = 255
        // and C = 0 give red 0.
        for (int X = 0; X < Bitmap.Width(); ++X) {
            const int K = Cmyk[4 * X + 3];
            Row[3 * X] = uint8_t(K * Cmyk[4 * X + 2] / 255);
            Row[3 * X + 1] = uint8_t(K * Cmyk[4 * X + 1] / 255);
            Row[3 * X + 2] = uint8_t(K * Cmyk[4 * X] / 255);
        }
    }
    // Up to the end-of-image marker: a file cut after its last scan is cut short.
    jpeg_finish_decompress(&R.Info);
    return true;
}

class TJpegReader
{
public:
    // The header is read and the size checked in the constructor, so no reader exists for a
    // picture above the limit and no pixel memory is taken for it.
    TJpegReader(QIODevice &Device, QStringList *Warnings)
    {
        Attach(FRead, Device);
        FRead.Errors.Warnings = Warnings;
        if (!ReadHeader(FRead)) Fail();
        CheckImageSize(FRead.Info.image_width, FRead.Info.image_height);
    }
    TJpegRead &Read() { return FRead; }

    // TooManyScans is tested before Code, because CountScans aborts with JERR_NOTIMPL, which would
    // otherwise read as damaged data.
    [[noreturn]] void Fail() const
    {
        const TJpegErrors &E = FRead.Errors;
        if (E.TooManyScans)
            throw EImageFormatError(
                QStringLiteral("the file has more than %1 scans; at most %1 are read")
                    .arg(JpegMaxScans));
        switch (E.Code) {
        case JERR_INPUT_EOF:
            throw EImageFormatError(QStringLiteral("the file is truncated"));
        case JERR_NO_SOI:
            throw EImageFormatError(QStringLiteral("not a JPEG image"));
        case JERR_BAD_PRECISION:
            throw EImageFormatError(
                QStringLiteral("this kind of JPEG is not supported (%1-bit samples)").arg(E.Parm));
        case JERR_SOF_UNSUPPORTED:
            throw EImageFormatError(
                QStringLiteral("this kind of JPEG is not supported (%1)")
                    .arg((E.Parm & 3) == 3 ? QStringLiteral("lossless")
                                           : QStringLiteral("hierarchical or unknown coding")));
        case JERR_NO_BACKING_STORE:
        case JERR_OUT_OF_MEMORY:
            throw EImageFormatError(
                QStringLiteral("decoding the file would take more memory than allowed"));
        default:
            break;
        }
        throw EImageFormatError(
            QStringLiteral("the JPEG data is damaged (%1)").arg(QString::fromUtf8(E.Text)));
    }

private:
    TJpegRead FRead;
};

} // namespace

// No Warnings list is passed, so notes on damage found in the header are dropped.
void ReadJpegHeader(QIODevice &Device, int &Width, int &Height)
{
    TJpegReader Reader(Device, nullptr);
    Width = int(Reader.Read().Info.image_width);
    Height = int(Reader.Read().Info.image_height);
}

void ReadJpeg(TBitmap &Bitmap, QIODevice &Device, QStringList *Warnings)
{
    TJpegReader Reader(Device, Warnings);
    TJpegRead &R = Reader.Read();
    // The decoder gets as much again as the picture, and a fixed margin; what
    // it needs is known, and refused, before the picture is allocated.
    const long Picture = long(R.Info.image_width) * long(R.Info.image_height) * 3;
    if (!Start(R, Picture + JpegWorkingMemory)) Reader.Fail();
    TBitmap Result(int(R.Info.image_width), int(R.Info.image_height), pf24bit);
    // No scaling is asked for, so the output size must equal the image size that Result was
    // allocated with.
    if (int(R.Info.output_width) != Result.Width() || int(R.Info.output_height) != Result.Height())
        throw EImageFormatError(QStringLiteral("the JPEG data is damaged (unexpected size)"));
    std::vector<JSAMPLE> Cmyk;
    // A scratch row of four bytes a pixel, used only for CMYK. Otherwise a null pointer tells
    // ReadRows to let libjpeg write into the bitmap row itself.
    if (R.Info.out_color_space == JCS_CMYK) Cmyk.resize(size_t(Result.Width()) * 4);
    if (!ReadRows(R, Result, Cmyk.empty() ? nullptr : Cmyk.data())) Reader.Fail();
    // Bitmap changes only after every row and the end-of-image marker were read.
    Bitmap.Swap(Result);
}

namespace {

struct TJpegDest
{
    jpeg_destination_mgr Pub;
    QIODevice *Device;
    JOCTET Buffer[BufferBytes];
};

void InitDest(j_compress_ptr Info)
{
    auto *D = reinterpret_cast<TJpegDest *>(Info->dest);
    D->Pub.next_output_byte = D->Buffer;
    D->Pub.free_in_buffer = BufferBytes;
}

// A failed write is kept by the device (AtomicFile.h) and reported there.
boolean EmptyDest(j_compress_ptr Info)
{
    auto *D = reinterpret_cast<TJpegDest *>(Info->dest);
    // libjpeg calls this only when the buffer is full, so the whole buffer is written whatever
    // free_in_buffer says.
    D->Device->write(reinterpret_cast<const char *>(D->Buffer), qint64(BufferBytes));
    InitDest(Info);
    return TRUE;
}

void TermDest(j_compress_ptr Info)
{
    auto *D = reinterpret_cast<TJpegDest *>(Info->dest);
    // Only the used part is written: with 10,000 bytes filled, free_in_buffer is 55,536 and 10,000
    // bytes go out.
    D->Device->write(reinterpret_cast<const char *>(D->Buffer),
                     qint64(BufferBytes - D->Pub.free_in_buffer));
}

// No destructor: WriteJpeg destroys the compressor itself on success and failure alike.
struct TJpegWrite
{
    jpeg_compress_struct Info = {};
    TJpegErrors Errors;
    TJpegDest Dest = {};
};

// Row gives row Y in the input colour space set in Info.
template <typename TRowFn> bool Compress(TJpegWrite &W, const TBitmap &Bitmap, TRowFn Row)
{
    if (setjmp(W.Errors.Jump)) return false;
    jpeg_set_defaults(&W.Info);
    // TRUE keeps the quantisation tables within baseline limits. Density unit 1 is dots per inch,
    // so the file states 96 dpi.
    jpeg_set_quality(&W.Info, 75, TRUE);
    W.Info.density_unit = 1;
    W.Info.X_density = W.Info.Y_density = 96;
    // TRUE writes a complete set of tables.
    jpeg_start_compress(&W.Info, TRUE);
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        JSAMPROW Rows[1] = {Row(Y)};
        jpeg_write_scanlines(&W.Info, Rows, 1);
    }
    jpeg_finish_compress(&W.Info);
    return true;
}

} // namespace

void WriteJpeg(const TBitmap &Bitmap, QIODevice &Device)
{
    if (Bitmap.Empty()) throw EImageFormatError(QStringLiteral("the image is empty"));
    // Checked before the compressor is made, so this refusal gets its own message.
    if (Bitmap.Width() > JPEG_MAX_DIMENSION || Bitmap.Height() > JPEG_MAX_DIMENSION)
        throw EImageFormatError(QStringLiteral("the image is too large for a JPEG"));
    TJpegWrite W;
    // The handlers go in before jpeg_create_compress, since libjpeg needs err set when the object
    // is created.
    W.Info.err = jpeg_std_error(&W.Errors.Pub);
    W.Errors.Pub.error_exit = OnError;
    W.Errors.Pub.emit_message = OnMessage;
    jpeg_create_compress(&W.Info);
    W.Dest.Device = &Device;
    W.Dest.Pub.init_destination = InitDest;
    W.Dest.Pub.empty_output_buffer = EmptyDest;
    W.Dest.Pub.term_destination = TermDest;
    W.Info.dest = &W.Dest.Pub;
    W.Info.image_width = JDIMENSION(Bitmap.Width());
    W.Info.image_height = JDIMENSION(Bitmap.Height());
    W.Info.input_components = 3;
    const TPixelFormat Format = Bitmap.PixelFormat();
    bool Ok;
    if (Format == pf24bit || Format == pf32bit) {
        // Straight from the bitmap's rows; the fourth byte of 32-bit pixels is no colour.
        W.Info.in_color_space = Format == pf24bit ? JCS_EXT_BGR : JCS_EXT_BGRX;
        W.Info.input_components = Format == pf24bit ? 3 : 4;
        // libjpeg's row type is not const, but the compressor only reads the rows.
        Ok = Compress(W, Bitmap, [&](int Y) { return const_cast<JSAMPLE *>(Bitmap.ScanLine(Y)); });
    } else {
        W.Info.in_color_space = JCS_RGB;
        // One row buffer is reused throughout: RowToRgb fills it for each Y of a bitmap in any
        // other pixel format.
        std::vector<JSAMPLE> Rgb(size_t(Bitmap.Width()) * 3);
        Ok = Compress(W, Bitmap, [&](int Y) {
            RowToRgb(Bitmap, Y, Rgb.data());
            return Rgb.data();
        });
    }
    // The compressor is destroyed before Ok is looked at, so the throw leaves no libjpeg memory
    // behind.
    jpeg_destroy_compress(&W.Info);
    if (!Ok)
        throw EImageFormatError(
            QStringLiteral("JPEG encoding failed (%1)").arg(QString::fromUtf8(W.Errors.Text)));
}
