#include "platform/IcoCodec.h"

#include "platform/BmpCodec.h"
#include "platform/CodecBytes.h"
#include "platform/IcoCodec_Png.h"
#include "platform/ImageFiles.h"
#include "platform/ImageLimits.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

using namespace CodecBytes;

constexpr int HeaderBytes = 6;
constexpr int DirEntryBytes = 16;
constexpr int DibHeaderBytes = 40;
constexpr int MaxIconSide = 256;
constexpr int MaxEntries = 0xFFFF;
const char PngSignature[] = "\x89PNG\r\n\x1a\n";
// Signature, chunk length and type, and the 13 bytes of the header chunk.
constexpr int PngHeadBytes = 8 + 8 + 13;

enum : uint16_t
{
    IconType = 1,
    CursorType = 2
};

[[noreturn]] void Fail(const QString &Reason)
{
    throw EImageFormatError(Reason);
}

uint32_t U32BigEndian(const uint8_t *P)
{
    return (uint32_t(P[0]) << 24) | (uint32_t(P[1]) << 16) | (uint32_t(P[2]) << 8) | uint32_t(P[3]);
}

qint64 MaskStride(int Width)
{
    return ((qint64(Width) + 31) / 32) * 4;
}

// One entry's bytes of a larger device, seen as a device of their own, so
// that the BMP and PNG readers take it from the file as they need it.
class TWindowDevice : public QIODevice
{
public:
    TWindowDevice(QIODevice &Base, qint64 Start, qint64 Size)
        : FBase(Base), FStart(Start), FSize(Size)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return FSize; }

protected:
    qint64 readData(char *Data, qint64 MaxSize) override
    {
        const qint64 Count = std::min(MaxSize, FSize - pos());
        if (Count <= 0) return 0;
        if (!FBase.seek(FStart + pos())) return -1;
        return FBase.read(Data, Count);
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &FBase;
    qint64 FStart;
    qint64 FSize;
};

// A directory entry, and what its picture's own header says.
struct TEntry
{
    qint64 Offset = 0;
    qint64 Bytes = 0;
    TPoint Hotspot;
    bool Png = false;
    int Width = 0;
    int Height = 0;
    int Bits = 0;
};

QString EntryError(size_t Index, const QString &Reason)
{
    return QStringLiteral("entry %1: %2").arg(Index + 1).arg(Reason);
}

// The directory, checked against the file: every entry lies after the
// directory and inside the file, and no two share a byte.
std::vector<TEntry> ReadDirectory(QIODevice &File, TIconKind &Kind)
{
    const qint64 Size = File.size();
    if (!File.seek(0)) Fail(QStringLiteral("the file is truncated"));
    const QByteArray Head = File.read(HeaderBytes);
    const auto *H = reinterpret_cast<const uint8_t *>(Head.constData());
    if (Head.size() < HeaderBytes || U16(H) != 0 ||
        (U16(H + 2) != IconType && U16(H + 2) != CursorType))
        Fail(QStringLiteral("not an icon or cursor file"));
    Kind = U16(H + 2) == CursorType ? TIconKind::Cursor : TIconKind::Icon;
    const int Count = U16(H + 4);
    if (Count == 0) Fail(QStringLiteral("the file holds no pictures"));
    const qint64 DirEnd = HeaderBytes + qint64(Count) * DirEntryBytes;
    if (DirEnd > Size)
        Fail(QStringLiteral("the file is truncated (its directory lists %1 pictures)").arg(Count));
    const QByteArray Dir = File.read(DirEnd - HeaderBytes);
    if (Dir.size() != DirEnd - HeaderBytes) Fail(QStringLiteral("the file is truncated"));

    std::vector<TEntry> Entries(static_cast<size_t>(Count));
    for (size_t I = 0; I < Entries.size(); ++I) {
        const auto *E = reinterpret_cast<const uint8_t *>(Dir.constData()) + DirEntryBytes * I;
        TEntry &Entry = Entries[I];
        if (Kind == TIconKind::Cursor) Entry.Hotspot = {U16(E + 4), U16(E + 6)};
        Entry.Bytes = U32(E + 8);
        Entry.Offset = U32(E + 12);
        if (Entry.Bytes == 0) Fail(EntryError(I, QStringLiteral("the picture is empty")));
        if (Entry.Offset < DirEnd)
            Fail(EntryError(I, QStringLiteral("the picture starts inside the directory")));
        if (Entry.Offset + Entry.Bytes > Size)
            Fail(EntryError(I, QStringLiteral("the picture lies outside the file")));
    }
    std::vector<size_t> Order(Entries.size());
    std::iota(Order.begin(), Order.end(), size_t(0));
    std::sort(Order.begin(), Order.end(),
              [&](size_t A, size_t B) { return Entries[A].Offset < Entries[B].Offset; });
    for (size_t K = 1; K < Order.size(); ++K) {
        const TEntry &Before = Entries[Order[K - 1]];
        if (Before.Offset + Before.Bytes > Entries[Order[K]].Offset)
            Fail(QStringLiteral("entries %1 and %2 overlap")
                     .arg(std::min(Order[K - 1], Order[K]) + 1)
                     .arg(std::max(Order[K - 1], Order[K]) + 1));
    }
    return Entries;
}

// A PNG entry's size and depth from its header chunk.
void ReadPngHeader(TEntry &Entry, const uint8_t *D, qint64 Size)
{
    if (Size < PngHeadBytes || std::memcmp(D + 12, "IHDR", 4) != 0)
        Fail(QStringLiteral("the PNG picture has no header"));
    const uint32_t Width = U32BigEndian(D + 16), Height = U32BigEndian(D + 20);
    // Checked as signed values, so that a side above 2^31 is not taken as negative.
    CheckImageSize(qint64(Width), qint64(Height));
    const int Depth = D[24];
    static const int Channels[] = {1, 0, 3, 1, 2, 0, 4};
    const int ColorType = D[25];
    if (ColorType > 6 || Channels[ColorType] == 0)
        Fail(QStringLiteral("unsupported PNG colour type %1").arg(ColorType));
    Entry.Width = int(Width);
    Entry.Height = int(Height);
    Entry.Bits = ColorType == 3 ? Depth : Depth * Channels[ColorType];
}

// Each picture's size from its own header, before anything is decoded; all
// of them together are held to the program's pixel limit.
void ReadEntryHeaders(QIODevice &File, std::vector<TEntry> &Entries)
{
    qint64 Pixels = 0;
    for (size_t I = 0; I < Entries.size(); ++I) {
        TEntry &Entry = Entries[I];
        TWindowDevice Window(File, Entry.Offset, Entry.Bytes);
        try {
            const QByteArray Head = Window.read(PngHeadBytes);
            const auto *D = reinterpret_cast<const uint8_t *>(Head.constData());
            Entry.Png = Head.size() >= 8 && std::memcmp(D, PngSignature, 8) == 0;
            if (Entry.Png) {
                ReadPngHeader(Entry, D, Head.size());
            } else {
                const TDibLayout Layout = ReadIconDibHeader(Window);
                Entry.Width = Layout.Width;
                Entry.Height = Layout.Height;
                Entry.Bits = Layout.Bits;
            }
        } catch (const EImageFormatError &E) {
            Fail(EntryError(I, E.Reason()));
        }
        Pixels += qint64(Entry.Width) * Entry.Height;
        if (Pixels > MaxImagePixels)
            Fail(QStringLiteral("the pictures are too large together (more than %1 million "
                                "pixels)")
                     .arg(MaxImagePixels / 1000000.0, 0, 'f', 1));
    }
}

// The mask rows after a BMP entry's colour rows, bottom-up, a set bit for a
// transparent pixel; empty when the entry ends before them.
std::vector<uint8_t> ReadMask(QIODevice &Entry, const TDibLayout &Layout)
{
    const qint64 Stride = MaskStride(Layout.Width);
    // The last row may come without its padding.
    const qint64 Needed = Stride * (Layout.Height - 1) + (Layout.Width + 7) / 8;
    if (Entry.size() - Layout.MaskOffset < Needed || !Entry.seek(Layout.MaskOffset)) return {};
    std::vector<uint8_t> Mask(size_t(Stride * Layout.Height), 0);
    if (Entry.read(reinterpret_cast<char *>(Mask.data()), Needed) != Needed) return {};
    return Mask;
}

// A BMP entry as a 32-bit page. A 32-bit entry brings its alpha; the mask
// serves when every alpha byte is 0, as older writers leave them.
void ReadBmpEntry(TIconPage &Page, QIODevice &Entry)
{
    TBitmap Colours;
    const TDibLayout Layout = ReadIconDib(Colours, Entry);
    const std::vector<uint8_t> Mask = ReadMask(Entry, Layout);
    const int W = Layout.Width, H = Layout.Height;
    bool HasAlpha = false;
    if (Colours.PixelFormat() == pf32bit) {
        for (int Y = 0; Y < H && !HasAlpha; ++Y)
            for (int X = 0; X < W && !HasAlpha; ++X)
                HasAlpha = Colours.ScanLine(Y)[4 * X + 3] != 0;
    } else if (Mask.empty()) {
        Fail(QStringLiteral("the file is truncated"));
    }
    TBitmap Result(W, H, pf32bit);
    const qint64 Stride = MaskStride(W);
    for (int Y = 0; Y < H; ++Y) {
        uint8_t *L = Result.ScanLine(Y);
        const uint8_t *M = Mask.empty() ? nullptr : Mask.data() + Stride * (H - 1 - Y);
        for (int X = 0; X < W; ++X, L += 4) {
            const TColor C = Colours.GetPixel(X, Y);
            L[0] = uint8_t(GetBValue(C));
            L[1] = uint8_t(GetGValue(C));
            L[2] = uint8_t(GetRValue(C));
            if (HasAlpha)
                L[3] = Colours.ScanLine(Y)[4 * X + 3];
            else
                L[3] = M && (M[X / 8] & (0x80 >> (X % 8))) ? 0 : 255;
        }
    }
    Page.Bitmap.Swap(Result);
}

// Every entry of a checked directory, in the directory's order.
std::vector<TIconPage> ReadPages(QIODevice &File, const std::vector<TEntry> &Entries)
{
    std::vector<TIconPage> Pages(Entries.size());
    for (size_t I = 0; I < Entries.size(); ++I) {
        const TEntry &Entry = Entries[I];
        TIconPage &Page = Pages[I];
        TWindowDevice Window(File, Entry.Offset, Entry.Bytes);
        try {
            if (Entry.Png) {
                ReadIconPng(Page.Bitmap, Window);
                if (Page.Bitmap.Width() != Entry.Width || Page.Bitmap.Height() != Entry.Height)
                    Fail(QStringLiteral("the PNG picture is not the size its header gives"));
            } else {
                ReadBmpEntry(Page, Window);
            }
        } catch (const EImageFormatError &E) {
            Fail(EntryError(I, E.Reason()));
        }
        Page.Bits = Entry.Bits;
        Page.Png = Entry.Png;
        Page.Hotspot = Entry.Hotspot;
    }
    return Pages;
}

// What each page is stored as: PNG bytes made beforehand for the large ones,
// so that the directory, which needs every size, can be written first.
struct TEntryData
{
    QByteArray Png;
    qint64 Bytes = 0;
    qint64 Offset = 0;
};

qint64 BmpEntryBytes(const TBitmap &Bitmap)
{
    return DibHeaderBytes +
           (4 * qint64(Bitmap.Width()) + MaskStride(Bitmap.Width())) * Bitmap.Height();
}

void CheckPage(const TIconPage &Page, size_t Index, TIconKind Kind)
{
    const TBitmap &B = Page.Bitmap;
    if (B.Empty()) Fail(EntryError(Index, QStringLiteral("the image is empty")));
    if (B.Width() > MaxIconSide || B.Height() > MaxIconSide)
        Fail(EntryError(Index, QStringLiteral("an icon picture is at most 256 x 256 pixels, "
                                              "not %1 x %2")
                                   .arg(B.Width())
                                   .arg(B.Height())));
    if (Kind == TIconKind::Cursor && (Page.Hotspot.X < 0 || Page.Hotspot.Y < 0 ||
                                      Page.Hotspot.X > 0xFFFF || Page.Hotspot.Y > 0xFFFF))
        Fail(EntryError(
            Index,
            QStringLiteral("invalid hotspot %1, %2").arg(Page.Hotspot.X).arg(Page.Hotspot.Y)));
}

QByteArray Directory(const TIconFile &Icon, const std::vector<TEntryData> &Data)
{
    QByteArray A;
    Put16(A, 0);
    Put16(A, Icon.Kind == TIconKind::Cursor ? CursorType : IconType);
    Put16(A, uint32_t(Icon.Pages.size()));
    for (size_t I = 0; I < Icon.Pages.size(); ++I) {
        const TIconPage &Page = Icon.Pages[I];
        // A side of 256 is stored as 0.
        A.append(char(Page.Bitmap.Width() & 0xFF)).append(char(Page.Bitmap.Height() & 0xFF));
        A.append(char(0)).append(char(0)); // no palette, reserved
        if (Icon.Kind == TIconKind::Cursor) {
            Put16(A, uint32_t(Page.Hotspot.X));
            Put16(A, uint32_t(Page.Hotspot.Y));
        } else {
            Put16(A, 1);  // planes
            Put16(A, 32); // bits per pixel
        }
        Put32(A, uint32_t(Data[I].Bytes));
        Put32(A, uint32_t(Data[I].Offset));
    }
    return A;
}

// A 32-bit BMP entry: the header, the colour rows with alpha and the mask
// rows (set where alpha is 0), bottom-up, a row at a time.
void WriteBmpEntry(const TBitmap &Bitmap, QIODevice &Device)
{
    const int W = Bitmap.Width(), H = Bitmap.Height();
    const bool Alpha = Bitmap.PixelFormat() == pf32bit;
    QByteArray A;
    Put32(A, DibHeaderBytes);
    Put32(A, uint32_t(W));
    Put32(A, uint32_t(2 * H)); // the colour rows and the mask rows
    Put16(A, 1);
    Put16(A, 32);
    Put32(A, 0); // uncompressed
    Put32(A, uint32_t(BmpEntryBytes(Bitmap) - DibHeaderBytes));
    for (int K = 0; K < 4; ++K)
        Put32(A, 0);
    WriteAll(Device, A.constData(), A.size());
    std::vector<uint8_t> Row(size_t(4 * W));
    for (int Y = H - 1; Y >= 0; --Y) {
        if (Alpha) {
            std::memcpy(Row.data(), Bitmap.ScanLine(Y), Row.size());
        } else {
            for (int X = 0; X < W; ++X) {
                const TColor C = Bitmap.GetPixel(X, Y);
                Row[4 * X] = uint8_t(GetBValue(C));
                Row[4 * X + 1] = uint8_t(GetGValue(C));
                Row[4 * X + 2] = uint8_t(GetRValue(C));
                Row[4 * X + 3] = 255;
            }
        }
        WriteAll(Device, reinterpret_cast<const char *>(Row.data()), qint64(Row.size()));
    }
    std::vector<uint8_t> MaskRow(size_t(MaskStride(W)));
    for (int Y = H - 1; Y >= 0; --Y) {
        std::fill(MaskRow.begin(), MaskRow.end(), uint8_t(0));
        const uint8_t *L = Bitmap.ScanLine(Y);
        for (int X = 0; Alpha && X < W; ++X)
            if (L[4 * X + 3] == 0) MaskRow[size_t(X / 8)] |= uint8_t(0x80 >> (X % 8));
        WriteAll(Device, reinterpret_cast<const char *>(MaskRow.data()), qint64(MaskRow.size()));
    }
}

} // namespace

void ReadIcon(TIconFile &Icon, QIODevice &File)
{
    TIconKind Kind = TIconKind::Icon;
    std::vector<TEntry> Entries = ReadDirectory(File, Kind);
    ReadEntryHeaders(File, Entries);
    std::vector<TIconPage> Pages = ReadPages(File, Entries);
    Icon.Kind = Kind;
    Icon.Pages = std::move(Pages);
}

void ReadIcon(TIconFile &Icon, const QByteArray &Data)
{
    DecodeMemory(Data, [&](QIODevice &File) { ReadIcon(Icon, File); });
}

void WriteIcon(const TIconFile &Icon, QIODevice &Device)
{
    if (Icon.Pages.empty()) Fail(QStringLiteral("an icon needs at least one picture"));
    if (Icon.Pages.size() > MaxEntries)
        Fail(QStringLiteral("an icon holds at most %1 pictures").arg(MaxEntries));
    std::vector<TEntryData> Data(Icon.Pages.size());
    for (size_t I = 0; I < Icon.Pages.size(); ++I) {
        const TBitmap &B = Icon.Pages[I].Bitmap;
        CheckPage(Icon.Pages[I], I, Icon.Kind);
        // Pictures of 256 pixels go as PNG, as other programs store them: as
        // BMP they would take a quarter of a megabyte each.
        if (B.Width() == MaxIconSide || B.Height() == MaxIconSide) Data[I].Png = WriteIconPng(B);
        Data[I].Bytes = Data[I].Png.isEmpty() ? BmpEntryBytes(B) : Data[I].Png.size();
    }
    qint64 Offset = HeaderBytes + qint64(Data.size()) * DirEntryBytes;
    for (TEntryData &Entry : Data) {
        Entry.Offset = Offset;
        Offset += Entry.Bytes;
    }
    const QByteArray Dir = Directory(Icon, Data);
    WriteAll(Device, Dir.constData(), Dir.size());
    for (size_t I = 0; I < Data.size(); ++I) {
        if (Data[I].Png.isEmpty())
            WriteBmpEntry(Icon.Pages[I].Bitmap, Device);
        else
            WriteAll(Device, Data[I].Png.constData(), Data[I].Png.size());
    }
}

QByteArray WriteIcon(const TIconFile &Icon)
{
    return EncodeMemory([&](QIODevice &Device) { WriteIcon(Icon, Device); });
}

void ReadIconFile(TIconFile &Icon, const QString &FileName)
{
    ReadImageFileWith(FileName, [&](QFile &File) { ReadIcon(Icon, File); });
}

void WriteIconFile(const TIconFile &Icon, const QString &FileName)
{
    WriteImageFileWith(FileName, [&](QIODevice &File) { WriteIcon(Icon, File); });
}
