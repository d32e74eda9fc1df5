// Icons read and written here against icoutils' icotool, another program's
// reader and writer (installed by scripts/install-deps.sh).
#include "platform/IcoCodec.h"
#include "tests/platform/IconTestFiles.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs icotool; its standard output, or a test failure with what it said.
std::string Icotool(const QStringList &Args)
{
    // findExecutable searches PATH and gives an empty string when icotool is absent; the failure
    // is recorded and an empty output returned, so the caller's own comparison fails too instead
    // of running a missing program.
    const QString Program = QStandardPaths::findExecutable(QStringLiteral("icotool"));
    if (Program.isEmpty()) {
        ADD_FAILURE() << "icotool is not installed (scripts/install-deps.sh installs icoutils)";
        return {};
    }
    // The wait is bounded at 30 seconds; a timeout, a crash or a nonzero exit code each count as a
    // failure, and icotool's standard error goes into the message.
    QProcess P;
    P.start(Program, Args);
    if (!P.waitForFinished(30000) || P.exitStatus() != QProcess::NormalExit || P.exitCode() != 0)
        ADD_FAILURE() << "icotool " << Args.join(QLatin1Char(' ')).toStdString()
                      << " failed: " << P.readAllStandardError().toStdString();
    // The output is returned even after a failure, so a comparison against it still shows whatever
    // icotool printed.
    return P.readAllStandardOutput().toStdString();
}

// Image as a pf32bit bitmap with straight alpha.
void SetArgb(TBitmap &B, const QImage &Image)
{
    // Format_ARGB32 is straight, not premultiplied, and pixel() gives 0xAARRGGBB, which is the
    // packing the three-argument SetArgb expects; colours under zero alpha therefore reach the
    // bitmap unchanged.
    const QImage A = Image.convertToFormat(QImage::Format_ARGB32);
    std::vector<uint32_t> Pixels;
    for (int Y = 0; Y < A.height(); ++Y)
        for (int X = 0; X < A.width(); ++X)
            Pixels.push_back(A.pixel(X, Y));
    // A null image, such as one loaded from a PNG that icotool never wrote, stops here. Otherwise
    // the helper would divide the pixel count by a width of zero; B is then left empty, and the
    // later comparison reports a size mismatch.
    ASSERT_FALSE(Pixels.empty());
    SetArgb(B, A.width(), Pixels);
}

// Whether the PNG icotool made holds Expected's pixels.
::testing::AssertionResult SameArgb(const QImage &Got, const TBitmap &Expected)
{
    // Got is converted to a pf32bit bitmap so that both sides are compared byte by byte, alpha
    // included.
    TBitmap B;
    SetArgb(B, Got);
    return SameArgb(B, Expected);
}

// Every pixel with its alpha, in a picture of Width x Height (straight ARGB).
QImage Picture(int Width, int Height, const std::function<QRgb(int X, int Y)> &Pixel)
{
    // setPixel stores each QRgb as given in straight ARGB, so a pixel with zero alpha keeps its
    // colour channels.
    QImage Image(Width, Height, QImage::Format_ARGB32);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Image.setPixel(X, Y, Pixel(X, Y));
    return Image;
}

// Every channel and the alpha vary with position, and qRgba masks each value to 8 bits, so wide
// pictures wrap around. For example, (1, 2) gives rgba(5, 6, 2, 111), and (0, 0) is fully
// transparent black.
QImage RichPicture(int Width, int Height)
{
    return Picture(Width, Height, [](int X, int Y) {
        return qRgba(X * 5, Y * 3, (X * Y) & 0xFF, ((X + Y) * 37) & 0xFF);
    });
}

// Only the bitmap is set; every other field of the page keeps its default, which is how the writer
// is tested for plain icon pages.
TIconPage PageOf(const QImage &Image)
{
    TIconPage Page;
    SetArgb(Page.Bitmap, Image);
    return Page;
}

TEST(IcoInterop, IconsWrittenHereListAndExtractThereWithAlpha)
{
    QTemporaryDir Dir;
    TIconFile Icon;
    Icon.Pages.push_back(PageOf(RichPicture(16, 16)));
    Icon.Pages.push_back(PageOf(RichPicture(48, 32)));
    TIconPage Opaque;
    // The third page is a copy of the first with its alpha dropped, which tests how the writer
    // stores a picture that has no alpha.
    Opaque.Bitmap.Assign(Icon.Pages[0].Bitmap);
    Opaque.Bitmap.SetPixelFormat(pf24bit);
    Icon.Pages.push_back(std::move(Opaque));
    Icon.Pages.push_back(PageOf(RichPicture(256, 256)));
    const QString Name = Dir.filePath(QStringLiteral("ours.ico"));
    WriteIconFile(Icon, Name);

    // The listing shows each page at depth 32 with no palette, the 24-bit page included, and 256 x
    // 256 reported as 256. icotool numbers pages from 1.
    EXPECT_EQ(
        Icotool({QStringLiteral("-l"), Name}),
        std::string("--icon --index=1 --width=16 --height=16 --bit-depth=32 --palette-size=0\n"
                    "--icon --index=2 --width=48 --height=32 --bit-depth=32 --palette-size=0\n"
                    "--icon --index=3 --width=16 --height=16 --bit-depth=32 --palette-size=0\n"
                    "--icon --index=4 --width=256 --height=256 --bit-depth=32 --palette-size=0\n"));
    for (size_t I = 0; I < Icon.Pages.size(); ++I) {
        SCOPED_TRACE(I);
        // Each page is extracted by its 1-based index into its own PNG in the temporary folder.
        const QString Out = Dir.filePath(QStringLiteral("out%1.png").arg(I));
        Icotool({QStringLiteral("-x"), QStringLiteral("--index=%1").arg(I + 1),
                 QStringLiteral("-o"), Out, Name});
        TBitmap Expected;
        Expected.Assign(Icon.Pages[I].Bitmap);
        // For the page that was written from 24 bits, the expected picture is its colours at full
        // opacity: byte 3 of each 4-byte pixel is the alpha, set to 255.
        if (Expected.PixelFormat() != pf32bit) {
            Expected.SetPixelFormat(pf32bit);
            for (int Y = 0; Y < Expected.Height(); ++Y)
                for (int X = 0; X < Expected.Width(); ++X)
                    Expected.ScanLine(Y)[4 * X + 3] = 255;
        }
        // The PNG is loaded by its extension and compared exactly, so the colours under zero alpha
        // must survive as well.
        EXPECT_TRUE(SameArgb(QImage(Out), Expected));
    }

    TIconFile Cursor;
    Cursor.Kind = TIconKind::Cursor;
    Cursor.Pages.push_back(PageOf(RichPicture(32, 32)));
    // The hotspot (3, 31) must come back from icotool's listing as --hotspot-x=3 --hotspot-y=31.
    Cursor.Pages[0].Hotspot = {3, 31};
    const QString CursorName = Dir.filePath(QStringLiteral("ours.cur"));
    WriteIconFile(Cursor, CursorName);
    EXPECT_EQ(Icotool({QStringLiteral("-l"), CursorName}),
              std::string("--cursor --index=1 --width=32 --height=32 --bit-depth=32 "
                          "--palette-size=0 --hotspot-x=3 --hotspot-y=31\n"));
}

// Pictures whose colours fit the depths icotool writes: its 1-bit entries
// are black and white; transparency below 32 bits is all or nothing.
QImage BlackWhite()
{
    // A 5 x 3 checkerboard starting with black at (0, 0); only (4, 0) is transparent.
    return Picture(5, 3, [](int X, int Y) {
        if (X == 4 && Y == 0) return qRgba(0, 0, 0, 0);
        return (X + Y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    });
}

QImage FewColours()
{
    // The five entries cycle with (X + 2Y) % 5, so each of them appears, the transparent one
    // included; for example, (1, 1) gives index 3, yellow.
    static const QRgb Colours[] = {qRgb(200, 10, 20), qRgb(0, 128, 0), qRgb(30, 40, 250),
                                   qRgb(255, 255, 0), qRgba(0, 0, 0, 0)};
    return Picture(7, 3, [](int X, int Y) { return Colours[(X + 2 * Y) % 5]; });
}

// The picture read here against the one icotool was given: alpha everywhere,
// colours where a pixel is not fully transparent.
void ExpectSameVisible(const TBitmap &Got, const QImage &Source)
{
    // Where the source is fully transparent, Got's own three colour bytes are copied into
    // Expected, so only the alpha is checked there and the colour a depth gives such pixels does
    // not matter.
    TBitmap Expected;
    SetArgb(Expected, Source);
    ASSERT_EQ(Got.Width(), Expected.Width());
    ASSERT_EQ(Got.Height(), Expected.Height());
    for (int Y = 0; Y < Got.Height(); ++Y)
        for (int X = 0; X < Got.Width(); ++X)
            if (Expected.ScanLine(Y)[4 * X + 3] == 0)
                std::memcpy(Expected.ScanLine(Y) + 4 * X, Got.ScanLine(Y) + 4 * X, 3);
    EXPECT_TRUE(SameArgb(Got, Expected));
}

TEST(IcoInterop, IconsWrittenThereReadHereAtEveryDepth)
{
    QTemporaryDir Dir;
    const struct
    {
        const char *Name;
        QImage Image;
        // The depth passed to icotool with -b, which the listing must then report and the reader
        // must return as the page's Bits.
        int Bits;
    } Cases[] = {
        {"bw", BlackWhite(), 1},           {"few4", FewColours(), 4},
        {"few8", FewColours(), 8},         {"few24", FewColours(), 24},
        {"rich32", RichPicture(9, 7), 32}, {"large32", RichPicture(256, 256), 32},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        const QString Png = Dir.filePath(QString::fromLatin1(C.Name) + QStringLiteral(".png"));
        const QString Ico = Dir.filePath(QString::fromLatin1(C.Name) + QStringLiteral(".ico"));
        ASSERT_TRUE(C.Image.save(Png));
        // -c creates an icon from the PNG, at the depth given with -b.
        Icotool({QStringLiteral("-c"), QStringLiteral("-b"), QString::number(C.Bits),
                 QStringLiteral("-o"), Ico, Png});
        // The depth really written, so that each case covers what it names.
        EXPECT_NE(Icotool({QStringLiteral("-l"), Ico})
                      .find("--bit-depth=" + std::to_string(C.Bits) + " "),
                  std::string::npos);
        TIconFile Icon;
        ReadIconFile(Icon, Ico);
        // One page per file, decoded as a bitmap entry rather than an embedded PNG at every depth.
        ASSERT_EQ(Icon.Pages.size(), 1u);
        EXPECT_EQ(Icon.Pages[0].Bits, C.Bits);
        EXPECT_FALSE(Icon.Pages[0].Png);
        ExpectSameVisible(Icon.Pages[0].Bitmap, C.Image);
    }
}

TEST(IcoInterop, RawPngEntriesAndCursorsWrittenThereReadHere)
{
    QTemporaryDir Dir;
    const QImage Rich = RichPicture(24, 24), Large = RichPicture(256, 256);
    const QString RichPng = Dir.filePath(QStringLiteral("rich.png"));
    const QString LargePng = Dir.filePath(QStringLiteral("large.png"));
    const QString BwPng = Dir.filePath(QStringLiteral("bw.png"));
    ASSERT_TRUE(Rich.save(RichPng) && Large.save(LargePng) && BlackWhite().save(BwPng));

    const QString Ico = Dir.filePath(QStringLiteral("raw.ico"));
    // Pages follow the argument order: the black-and-white bitmap first, then the large and the
    // rich PNGs stored raw through --raw, which is why index 1 is compared with Large and index 2
    // with Rich.
    Icotool({QStringLiteral("-c"), QStringLiteral("-o"), Ico, BwPng,
             QStringLiteral("--raw=") + LargePng, QStringLiteral("--raw=") + RichPng});
    TIconFile Icon;
    ReadIconFile(Icon, Ico);
    ASSERT_EQ(Icon.Pages.size(), 3u);
    EXPECT_FALSE(Icon.Pages[0].Png);
    ExpectSameVisible(Icon.Pages[0].Bitmap, BlackWhite());
    // The int literals convert to size_t for the page index.
    for (size_t I : {1, 2}) {
        SCOPED_TRACE(I);
        EXPECT_TRUE(Icon.Pages[I].Png);
        // Our own PNG stored as it is: every pixel, transparent ones' colours too.
        TBitmap Expected;
        SetArgb(Expected, I == 1 ? Large : Rich);
        EXPECT_TRUE(SameArgb(Icon.Pages[I].Bitmap, Expected));
    }

    const QString Cur = Dir.filePath(QStringLiteral("arrow.cur"));
    // -X and -Y give the cursor hotspot, expected back as (7, 2).
    Icotool({QStringLiteral("-c"), QStringLiteral("--cursor"), QStringLiteral("-X"),
             QStringLiteral("7"), QStringLiteral("-Y"), QStringLiteral("2"), QStringLiteral("-o"),
             Cur, RichPng});
    TIconFile Cursor;
    ReadIconFile(Cursor, Cur);
    EXPECT_EQ(Cursor.Kind, TIconKind::Cursor);
    ASSERT_EQ(Cursor.Pages.size(), 1u);
    EXPECT_EQ(Cursor.Pages[0].Hotspot, (TPoint{7, 2}));
    // The comparison is exact, unlike ExpectSameVisible, so the colours under zero alpha must come
    // back too.
    TBitmap Expected;
    SetArgb(Expected, Rich);
    EXPECT_TRUE(SameArgb(Cursor.Pages[0].Bitmap, Expected));
}

} // namespace
