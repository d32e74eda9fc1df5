// The custom convolution filter and its files.
#include "FilterTestUtils.h"

#include "framework/IniFile.h"
#include "raster/VXCustomFilter.h"
#include "raster/VXFilter_Internal.h"
#include "raster/VXMath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <clocale>
#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#endif

using namespace FilterTest;

namespace {

TFilter Square(int N, std::initializer_list<int> RowMajor)
{
    TFilter F(size_t(N), std::vector<int>(size_t(N), 0));
    int i = 0;
    for (int V : RowMajor) {
        F[size_t(i % N)][size_t(i / N)] = V;
        ++i;
    }
    return F;
}

std::unique_ptr<TBitmap> Straightforward(const TBitmap &S, const TFilter &F, long double Scale,
                                         long double Offset)
{
    auto D = std::make_unique<TBitmap>(S.Width(), S.Height(), S.PixelFormat());
    const int HX = int(F.size()) / 2, HY = int(F[0].size()) / 2;
    for (int Y = 0; Y < S.Height(); ++Y)
        for (int X = 0; X < S.Width(); ++X) {
            TBgr P;
            for (int c = 0; c < 3; ++c) {
                long long Sum = 0;
                for (int DY = -HY; DY <= HY; ++DY)
                    for (int DX = -HX; DX <= HX; ++DX)
                        Sum += (long long)F[size_t(DX + HX)][size_t(DY + HY)] *
                               Pixel(S, X + DX, Y + DY)[size_t(c)];
                const int R = RoundHalfEven(Sum / Scale + Offset);
                P[size_t(c)] = R < 0 ? 0 : R > 255 ? 255 : R;
            }
            Put(*D, X, Y, P);
        }
    return D;
}

QString WriteText(const QTemporaryDir &Dir, const QString &Name, const QByteArray &Text)
{
    QFile F(Dir.filePath(Name));
    EXPECT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Text);
    return F.fileName();
}

// A filter with its scale and offset.
struct TFilterCase
{
    TFilter F;
    long double Scale, Offset;
};

// Each filter on each image, in both formats, equals the straightforward
// version; the fourth bytes of 32-bit pixels stay 0.
void ExpectStraightforward(const std::vector<TFilterCase> &Filters,
                           const std::vector<std::pair<int, int>> &Sizes, int Level)
{
    for (const auto &R : Filters)
        for (TPixelFormat Format : {pf24bit, pf32bit})
            for (auto [W, H] : Sizes) {
                SCOPED_TRACE(::testing::Message()
                             << W << "x" << H << " " << PixelFormatBits(Format) << " scale "
                             << double(R.Scale) << " level " << Level);
                auto S = RandomImage(W, H, Format, unsigned(W * H));
                auto D = ApplyCustomFilter(*S, R.F, R.Scale, R.Offset);
                EXPECT_TRUE(SameImage(*D, *Straightforward(*S, R.F, R.Scale, R.Offset)));
                if (Format == pf32bit) {
                    for (int Y = 0; Y < H; ++Y)
                        for (int X = 0; X < W; ++X)
                            ASSERT_EQ(D->ScanLine(Y)[X * 4 + 3], 0) << X << "," << Y;
                }
            }
}

} // namespace

TEST(CustomFilterTest, EqualsTheStraightforwardVersion)
{
    ExpectStraightforward(
        {
            {Square(3, {0, 0, 0, 0, 1, 0, 0, 0, 0}), 1, 0},
            {Square(3, {1, 2, 1, 2, 4, 2, 1, 2, 1}), 16, 0},
            {Square(3, {-1, -1, -1, -1, 8, -1, -1, -1, -1}), 1, 128},
            {Square(5,
                    {1, 1, 1, 1, 1, 1, 2, 2, 2, 1, 1, 2, -7, 2, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1}),
             4, 0.5},
            {Square(3, {1, 0, 1, 0, 1, 0, 1, 0, 1}), 0.2L, 0}, // ties fall on inexact scales
            {Square(3, {3, 0, 0, 0, 0, 0, 0, 0, -3}), 2, 0.5},
            {Square(3, {100000, 0, 0, 0, 0, 0, 0, 0, -100000}), 1000, 7}, // wide sums
            {Square(3, {2000000000, 0, 0, 0, 1, 0, 0, 0, 2000000000}), 1e10L, 0},
            // Falling bytes, both clamps within the sums, and scales under 1 that
            // make runs of a single sum.
            {Square(3, {1, 2, 1, 2, 4, 2, 1, 2, 1}), -7, 300},
            {Square(3, {0, 0, 0, 0, 1, 0, 0, 0, 0}), 0.3L, -20.5L},
            {Square(3, {0, 0, 0, 0, 1, 0, 0, 0, 0}), -0.7L, 100},
        },
        Sizes(), VXKernels::Level);
}

TEST(CustomFilterTest, EveryBuildEqualsTheStraightforwardVersionAroundTheVectorWidths)
{
    // Scales and offsets that take each way from sums to bytes: the reciprocal
    // (a power of two, whole scales with and without ties, a fraction), the
    // table (an inexact scale where the reciprocal misses), 32- and 64-bit
    // sums; weights of 1, -1 and others mixed, so that each kind of tap is
    // summed. Rows of three, as wide as the vector steps and around them.
    const std::vector<TFilterCase> Filters = {
        {Square(3, {1, 2, 1, 2, 4, 2, 1, 2, 1}), 16, 0},
        {Square(3, {1, 1, 1, 1, -1, 1, 1, 1, 1}), 7, 3},
        {Square(5, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}),
         21, 0.5L},
        {Square(3, {-1, -2, -1, 0, 0, 0, 1, 2, 1}), 2, 127.5L},
        {Square(5, {0,  -1, 0, -1, 0, -1, 3, -1, 3,  -1, 0,  -1, 9,
                    -1, 0,  5, -1, 3, -1, 5, 0,  -1, 0,  -1, 0}),
         3, 10},
        {Square(3, {-1, -1, -1, -1, 9, -1, -1, -1, -1}), 0.7L, -3.25L},
        {Square(3, {1, 2, 1, 2, 4, 2, 1, 2, 1}), 0.3L, -20.5L},
        {Square(3, {60, 60, 60, 0, 1, 0, -60, -60, -60}), 1, 0},
        {Square(3, {300000, 0, 0, 0, -1, 0, 0, 0, -300000}), 100000, 100},
        {Square(5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,         2147483647,
                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2147483647}),
         1e12L, 0.5L},
    };
    std::vector<std::pair<int, int>> Rows;
    for (int W : {4, 15, 16, 17, 31, 33, 63, 65, 97})
        Rows.push_back({W, 3});
    AllKernelPaths([&](int Level) { ExpectStraightforward(Filters, Rows, Level); });
}

// The x87 unit's precision control exists on x86 only.
#if defined(__x86_64__) || defined(__i386__)
TEST(CustomFilterTest, RoundsRightWhenTheFloatingPointUnitWorksWithDoubles)
{
    // Some libraries and emulators run the extended arithmetic with a 53-bit
    // mantissa; the rounding table must still be right. The sums / 16 here
    // are exact in doubles, so the bytes must not change.
    const auto S = RandomImage(17, 9, pf24bit, 5u);
    const TFilter F = Square(3, {1, 2, 1, 2, 4, 2, 1, 2, 1});
    const auto Full = ApplyCustomFilter(*S, F, 16, 0);
    fpu_control_t Old;
    _FPU_GETCW(Old);
    fpu_control_t Double = (Old & ~_FPU_EXTENDED) | _FPU_DOUBLE;
    _FPU_SETCW(Double);
    const auto Narrow = ApplyCustomFilter(*S, F, 16, 0);
    _FPU_SETCW(Old);
    EXPECT_TRUE(SameImage(*Narrow, *Full));
}
#endif

TEST(CustomFilterTest, EdgeCasesOfTheState)
{
    auto S = RandomImage(9, 6, pf24bit, 1);
    // All zeros: black; zeros with offset 128: grey.
    EXPECT_TRUE(
        SameImage(*ApplyCustomFilter(*S, Square(3, {}), 1, 0), *Uniform(9, 6, pf24bit, {0, 0, 0})));
    EXPECT_TRUE(SameImage(*ApplyCustomFilter(*S, Square(3, {}), 1, 128),
                          *Uniform(9, 6, pf24bit, {128, 128, 128})));
    // A scale of 0 becomes 0.1 and stays so.
    CustomFilter = Square(3, {0, 0, 0, 0, 1, 0, 0, 0, 0});
    CustomFilterScale = 0;
    CustomFilterOffset = 0;
    EXPECT_TRUE(SameImage(*ApplyCustomFilter(*S), *Straightforward(*S, CustomFilter, 0.1L, 0)));
    EXPECT_EQ(CustomFilterScale, 0.1L);
    // An even-sized matrix reads its missing weights as 0 instead of past its end.
    TFilter Even(4, std::vector<int>(4, 0));
    Even[2][2] = 1;
    EXPECT_TRUE(SameImage(*ApplyCustomFilter(*S, Even, 1, 0), *S));
    EXPECT_EQ(ApplyCustomFilter(TBitmap(4, 4, pf8bit), Even, 1, 0), nullptr);
    CustomFilter.clear();
    CustomFilterScale = 1;
}

TEST(CustomFilterTest, FilesRoundTripAndKeepOlderKeys)
{
    QTemporaryDir Dir;
    const QString Name = FilterFileName(Dir.path(), QStringLiteral("Blur"));
    EXPECT_EQ(Name, Dir.filePath(QStringLiteral("Blur.vxf")));
    TFilterSettings Five;
    Five.Filter = Square(5, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, -13,
                             14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25});
    Five.Scale = 0.5L;
    Five.Offset = -12.25L;
    WriteFilterFile(Name, Five);
    TFilterSettings Read = ReadFilterFile(Name);
    EXPECT_EQ(Read.Filter, Five.Filter);
    EXPECT_EQ(Read.Scale, 0.5L);
    EXPECT_EQ(Read.Offset, -12.25L);

    QFile F(Name);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    const QString Text = QString::fromUtf8(F.readAll());
    F.close();
    EXPECT_TRUE(Text.startsWith(QStringLiteral("[GENERAL]\nMATRIX=5\nCOEFFS00=1\nCOEFFS01=2\n")))
        << qPrintable(Text);
    EXPECT_TRUE(Text.contains(QStringLiteral("COEFFS22=-13\nCOEFFS23=14\n")));
    EXPECT_TRUE(Text.endsWith(QStringLiteral("SCALE=0.5\nOFFSET=-12.25\n"))) << qPrintable(Text);

    // Overwritten as 3 x 3: the outer keys stay in the file but are not read.
    TFilterSettings Three;
    Three.Filter = Square(3, {9, 8, 7, 6, 5, 4, 3, 2, 1});
    WriteFilterFile(Name, Three);
    Read = ReadFilterFile(Name);
    EXPECT_EQ(Read.Filter, Three.Filter);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_TRUE(F.readAll().contains("COEFFS44=25"));

    // Numbers that take all seventeen digits of a double survive a save.
    Three.Scale = 0.1 + 0.2; // 0.30000000000000004
    Three.Offset = -1.0 / 3;
    WriteFilterFile(Name, Three);
    Read = ReadFilterFile(Name);
    EXPECT_EQ(double(Read.Scale), 0.1 + 0.2);
    EXPECT_EQ(double(Read.Offset), -1.0 / 3);
}

TEST(CustomFilterTest, DecimalSeparatorDoesNotDependOnTheLocale)
{
    QTemporaryDir Dir;
    // Written under a locale with a decimal comma, the file still says ".".
    const char *Old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string Saved = Old ? Old : "C";
    const bool German = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    TFilterSettings S;
    S.Filter = Square(3, {});
    S.Scale = 1.5L;
    const QString Name = Dir.filePath(QStringLiteral("a.vxf"));
    WriteFilterFile(Name, S);
    QFile F(Name);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_TRUE(F.readAll().contains("SCALE=1.5\n"));
    EXPECT_EQ(ReadFilterFile(Name).Scale, 1.5L);
    std::setlocale(LC_NUMERIC, Saved.c_str());
    (void)German;

    struct
    {
        const char *Scale;
        long double Expected;
    } Rows[] = {{"0,5", 0.5L},
                {"0.5", 0.5L},
                {"2", 2},
                {" 3 ", 3},
                {"abc", 1},
                {"", 1},
                {"1e999999", 1},
                {"nan", 1},
                {"1.5.5", 1},
                // Beyond a double, which is what a saved file keeps.
                {"1e400", 1},
                {"-1e400", 1},
                {"1e-400", 1}};
    for (auto R : Rows) {
        const QString File = WriteText(Dir, QStringLiteral("s.vxf"),
                                       QByteArray("[GENERAL]\nSCALE=") + R.Scale + "\n");
        EXPECT_EQ(ReadFilterFile(File).Scale, R.Expected) << R.Scale;
    }
}

TEST(CustomFilterTest, MalformedFilesReadWithDefaults)
{
    QTemporaryDir Dir;
    const TFilter Zeros = Square(3, {});
    struct
    {
        const char *Name;
        QByteArray Text;
        int Matrix;
        int Center; // COEFFS11
    } Rows[] = {
        {"empty", "", 3, 0},
        {"no section", "MATRIX=5\nCOEFFS11=4\n", 3, 0},
        {"garbage", "\x01\x02[GEN\n=\n==\nMATRIX\n[GENERAL]\nCOEFFS11=x7\nMATRIX=4\n", 5, 0},
        {"huge numbers", "[GENERAL]\nMATRIX=99999999999999999999\nCOEFFS11=99999999999\n", 3, 0},
        {"variant", "[GENERAL]\nCOEFFS11=@Variant(\\0\\0\\0\\x7f)\nSCALE=@Variant(x)\n", 3, 0},
        {"lower case and CRLF", "[general]\r\nmatrix=3\r\ncoeffs11=-6\r\n", 3, -6},
        {"binary", QByteArray(4096, '\xff') + QByteArray("\0\0\n[GENERAL]\nCOEFFS11=2", 24), 3, 2},
    };
    for (const auto &R : Rows) {
        const QString File = WriteText(Dir, QStringLiteral("m.vxf"), R.Text);
        const TFilterSettings S = ReadFilterFile(File);
        ASSERT_EQ(int(S.Filter.size()), R.Matrix) << R.Name;
        EXPECT_EQ(S.Filter[1][1], R.Center) << R.Name;
        EXPECT_EQ(S.Scale, 1) << R.Name;
        EXPECT_EQ(S.Offset, 0) << R.Name;
    }
    // A file that cannot be written is an error that names it, and an existing
    // file that cannot be read is not overwritten with a fresh one.
    TFilterSettings S;
    S.Filter = Zeros;
    const QString Nowhere = Dir.filePath(QStringLiteral("no/such/folder/x.vxf"));
    try {
        WriteFilterFile(Nowhere, S);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &E) {
        EXPECT_TRUE(QString::fromUtf8(E.what()).contains(Nowhere));
    }
    const QString Big =
        WriteText(Dir, QStringLiteral("big.vxf"), QByteArray(TIniFile::MaxSize + 1, 'x'));
    EXPECT_THROW(WriteFilterFile(Big, S), std::runtime_error);
    EXPECT_EQ(QFileInfo(Big).size(), TIniFile::MaxSize + 1);
    // A file that cannot be read at all is an error that names it.
    try {
        ReadFilterFile(Dir.filePath(QStringLiteral("missing.vxf")));
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &E) {
        EXPECT_TRUE(QString::fromUtf8(E.what()).contains(QStringLiteral("missing.vxf")));
    }
}

TEST(CustomFilterTest, NamesThatLeaveTheFolderAreRefused)
{
    for (const char *Bad : {"", "  ", "..", " .. ", "../x", "a/b", "a\\b", "/etc/passwd"}) {
        EXPECT_FALSE(IsValidFilterName(QString::fromUtf8(Bad))) << Bad;
        EXPECT_THROW(FilterFileName(QStringLiteral("/tmp"), QString::fromUtf8(Bad)),
                     std::invalid_argument)
            << Bad;
    }
    for (const char *Good : {"Blur", " Soft edges ", ".hidden", "a..b", "..."})
        EXPECT_TRUE(IsValidFilterName(QString::fromUtf8(Good))) << Good;
}

TEST(CustomFilterTest, ListFilesMatchesTheExtensionWithinThePattern)
{
    QTemporaryDir Dir;
    for (const char *N : {"b.vxf", "a.VXF", "c.vx", "d.txt", "e", "f.xf"})
        WriteText(Dir, QString::fromUtf8(N), "x");
    QDir(Dir.path()).mkdir(QStringLiteral("g.vxf"));
    QStringList List{QStringLiteral("stale")};
    ListFiles(Dir.path(), QStringLiteral(".vxf"), List);
    EXPECT_EQ(List, (QStringList{"a", "b", "c"}));
    ListFiles(Dir.path(), QStringLiteral("*.*"), List);
    EXPECT_EQ(List.size(), 6);
}

TEST(CustomFilterTest, SettingsSurviveARestart)
{
    // Nothing stored yet: the matrix stays empty, scale 1, offset 0.
    CustomFilter.clear();
    CustomFilterScale = 7;
    LoadCustomFilterSettings();
    EXPECT_TRUE(CustomFilter.empty());
    EXPECT_EQ(CustomFilterScale, 1);

    CustomFilter = Square(5, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, -13,
                              14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25});
    CustomFilterScale = 0.25L;
    CustomFilterOffset = -3.5L;
    SaveCustomFilterSettings();
    const TFilter Saved = CustomFilter;
    CustomFilter.clear();
    CustomFilterScale = CustomFilterOffset = 0;
    LoadCustomFilterSettings();
    EXPECT_EQ(CustomFilter, Saved);
    EXPECT_EQ(CustomFilterScale, 0.25L);
    EXPECT_EQ(CustomFilterOffset, -3.5L);
    CustomFilter.clear();
    CustomFilterScale = 1;
    CustomFilterOffset = 0;
}
