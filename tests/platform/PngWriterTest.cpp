// True-colour pictures large enough for the PNG writer's own filtering and
// two-part compression: the file is one valid zlib stream (checked by zlib
// itself, checksum included, besides libpng), every row's filter byte is one
// of the five, and the pixels read back are those written.
#include "platform/Bitmap.h"
#include "platform/BitmapAlpha.h"
#include "platform/PngCodec.h"

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <zlib.h>

namespace {

// Noise, gradients (where the filters other than none win) and flat runs.
void Paint(TBitmap &B, unsigned Seed)
{
    const int W = B.Width(), H = B.Height();
    const TPixelFormat Format = B.PixelFormat();
    std::mt19937 Random(Seed);
    const int Bpp = Format == pf32bit ? 4 : 3;
    for (int Y = 0; Y < H; ++Y) {
        uint8_t *Row = B.ScanLine(Y);
        for (int X = 0; X < W; ++X, Row += Bpp) {
            const int Kind = (X / 7 + Y / 5) % 3;
            Row[Bpp - 1] = 255; // opaque where there is a fourth byte
            for (int C = 0; C < 3; ++C)
                Row[C] = Kind == 0   ? uint8_t(Random())
                         : Kind == 1 ? uint8_t(X * (C + 1) + Y * 3)
                                     : uint8_t(40 * C);
        }
    }
}

// The IDAT data of a PNG file, inflated by zlib; empty (and Why set) when the
// stream is not one valid zlib stream with the right checksum.
std::string Inflated(const QByteArray &File, std::string &Why)
{
    QByteArray Idat;
    for (qsizetype At = 8; At + 12 <= File.size();) {
        const quint32 Length = qFromBigEndian<quint32>(File.constData() + At);
        if (File.mid(At + 4, 4) == "IDAT") Idat += File.mid(At + 8, Length);
        At += 12 + Length;
    }
    std::string Out(64 << 20, '\0');
    uLongf Size = uLongf(Out.size());
    const int R = uncompress(reinterpret_cast<Bytef *>(Out.data()), &Size,
                             reinterpret_cast<const Bytef *>(Idat.constData()), uLong(Idat.size()));
    if (R != Z_OK) {
        Why = "zlib says " + std::to_string(R);
        return {};
    }
    Out.resize(Size);
    return Out;
}

bool SameColours(const TBitmap &A, const TBitmap &B, bool Alpha)
{
    if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X) {
            const uint8_t *P = A.ScanLine(Y) + X * (A.PixelFormat() == pf32bit ? 4 : 3);
            const uint8_t *Q = B.ScanLine(Y) + X * (B.PixelFormat() == pf32bit ? 4 : 3);
            if (P[0] != Q[0] || P[1] != Q[1] || P[2] != Q[2] || (Alpha && P[3] != Q[3]))
                return false;
        }
    return true;
}

} // namespace

TEST(PngWriterTest, LargePicturesRoundTripThroughOneStream)
{
    struct
    {
        int W, H;
        TPixelFormat Format;
        bool Alpha;
    } Cases[] = {
        {256, 256, pf24bit, false}, // the usual large icon
        {257, 131, pf32bit, false}, // the fourth byte left out
        {200, 97, pf32bit, true},   // with transparency: RGBA rows
        {3, 9000, pf24bit, false},  // rows narrower than a pixel's reach back
        {25000, 1, pf24bit, false}, // one row: one part only
        {11000, 2, pf32bit, true},  // one row a part, each over 32 kB
    };
    for (const auto &C : Cases) {
        TBitmap B(C.W, C.H, C.Format);
        Paint(B, unsigned(C.W + C.H));
        if (C.Alpha)
            for (int Y = 0; Y < C.H; ++Y)
                B.ScanLine(Y)[3] = uint8_t(Y * 7); // the first pixel of each row
        ASSERT_EQ(HasTransparency(B), C.Alpha);
        QBuffer File;
        File.open(QIODevice::WriteOnly);
        WritePng(B, File);
        const std::string Name = std::to_string(C.W) + "x" + std::to_string(C.H);
        std::string Why;
        const std::string Rows = Inflated(File.data(), Why);
        ASSERT_EQ(Why, "") << Name;
        const size_t RowBytes = size_t(C.W) * (C.Alpha ? 4 : 3);
        ASSERT_EQ(Rows.size(), (RowBytes + 1) * size_t(C.H)) << Name;
        for (int Y = 0; Y < C.H; ++Y)
            ASSERT_LE(uint8_t(Rows[size_t(Y) * (RowBytes + 1)]), 4) << Name << " row " << Y;
        QBuffer In(&File.buffer());
        In.open(QIODevice::ReadOnly);
        TBitmap Back;
        ReadPng(Back, In);
        EXPECT_EQ(Back.PixelFormat(), C.Alpha ? pf32bit : pf24bit) << Name;
        EXPECT_TRUE(SameColours(Back, B, C.Alpha)) << Name;
    }
}

TEST(PngWriterTest, LargePicturesCompressAboutAsLibpngDid)
{
    // A smooth picture compresses well only when the rows are filtered well:
    // libpng made 865 bytes of this one (its default filters, level 6).
    TBitmap B(256, 256, pf24bit);
    for (int Y = 0; Y < 256; ++Y)
        for (int X = 0; X < 256; ++X) {
            uint8_t *P = B.ScanLine(Y) + 3 * X;
            P[0] = uint8_t(X);
            P[1] = uint8_t(Y);
            P[2] = uint8_t((X + Y) / 2);
        }
    QBuffer File;
    File.open(QIODevice::WriteOnly);
    WritePng(B, File);
    EXPECT_LT(File.data().size(), 865 * 11 / 10);
}
