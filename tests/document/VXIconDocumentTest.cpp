// Icon documents: an icon or cursor file as pages and back, the pages the
// icon sizes command makes, the page list's rearranging and the theme folder.
#include "document/VXIconDocument.h"
#include "document/VXDocuments.h"

#include "platform/ImageFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// A W x H pf32bit picture: colour from its place, alpha Alpha, with a
// transparent top-left pixel.
std::unique_ptr<TBitmap> Picture(int W, int H, uint8_t Alpha = 255)
{
    auto P = std::make_unique<TBitmap>(W, H, pf32bit);
    TBitmap &B = *P;
    for (int Y = 0; Y < H; ++Y) {
        uint8_t *Line = B.ScanLine(Y);
        for (int X = 0; X < W; ++X) {
            Line[X * 4] = uint8_t(X * 7);
            Line[X * 4 + 1] = uint8_t(Y * 5);
            Line[X * 4 + 2] = uint8_t(X + Y);
            Line[X * 4 + 3] = Alpha;
        }
    }
    B.ScanLine(0)[3] = 0;
    return P;
}

bool SamePixels(const TBitmap &A, const TBitmap &B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height() || A.PixelFormat() != B.PixelFormat())
        return false;
    for (int Y = 0; Y < A.Height(); ++Y)
        if (std::memcmp(A.ScanLine(Y), B.ScanLine(Y), size_t(A.Width()) * 4) != 0) return false;
    return true;
}

class IconDocumentTest : public ::testing::Test
{
protected:
    QTemporaryDir Dir;
    QString Path(const QString &Name) const { return Dir.filePath(Name); }

    // Writes an icon or cursor of the given sides (square), hotspots (i, i + 1).
    QString WriteIcon(const QString &Name, std::vector<int> Sides)
    {
        TIconFile Icon;
        Icon.Kind = IconKindOfName(Name);
        for (size_t i = 0; i < Sides.size(); ++i) {
            TIconPage Page;
            Page.Bitmap.Assign(*Picture(Sides[i], Sides[i], 200));
            if (Icon.Kind == TIconKind::Cursor) Page.Hotspot = {int(i), int(i) + 1};
            Icon.Pages.push_back(std::move(Page));
        }
        WriteIconFile(Icon, Path(Name));
        return Path(Name);
    }
};

} // namespace

TEST_F(IconDocumentTest, EveryPictureBecomesAPageAndComesBackUnchanged)
{
    // 1 and 2 are below the editor's own 4-pixel pictures: icon pages keep them.
    const QString File = WriteIcon("all.cur", {1, 2, 16, 48, 256});
    auto Pages = LoadIconDocument(File);
    ASSERT_EQ(Pages.size(), 5u);
    const int Sides[] = {1, 2, 16, 48, 256};
    for (size_t i = 0; i < Pages.size(); ++i) {
        EXPECT_EQ(Pages[i]->OrgBmp->Width(), Sides[i]);
        EXPECT_EQ(Pages[i]->OrgBmp->PixelFormat(), pf32bit);
        EXPECT_EQ(Pages[i]->Hotspot, (TPoint{int(i), int(i) + 1}));
        EXPECT_EQ(Pages[i]->Filename, File);
        EXPECT_TRUE(Pages[i]->IsIconPage);
        EXPECT_FALSE(Pages[i]->HasChanged);
    }
    EXPECT_TRUE(Pages[4]->StoredAsPng);
    EXPECT_FALSE(Pages[3]->StoredAsPng);
    EXPECT_EQ(IconPageLabel(*Pages[2]), QStringLiteral("16 × 16"));
    EXPECT_EQ(IconPageLabel(*Pages[4]), QStringLiteral("256 × 256 · PNG"));

    // Written back and read again: the same pixels with their alpha, the same hotspots.
    std::vector<const TImageData *> View;
    for (const auto &P : Pages)
        View.push_back(P.get());
    SaveIconDocument(View, Path("back.cur"));
    TIconFile Back;
    ReadIconFile(Back, Path("back.cur"));
    EXPECT_EQ(Back.Kind, TIconKind::Cursor);
    ASSERT_EQ(Back.Pages.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(SamePixels(Back.Pages[i].Bitmap, *Pages[i]->OrgBmp)) << "page " << i;
        EXPECT_EQ(Back.Pages[i].Hotspot, Pages[i]->Hotspot);
    }
}

TEST_F(IconDocumentTest, APictureOfAnotherFormatBecomesAnEntryWithItsAlpha)
{
    // A 24-bit image becomes opaque; a 32-bit one keeps its alpha, as every
    // 32-bit document does.
    TImageData Rgb(8, 8, pf24bit);
    Rgb.OrgBmp->SetPixel(2, 3, clRed);
    TImageData Translucent(QString(), *Picture(6, 6, 128));
    SaveIconDocument({&Rgb, &Translucent}, Path("one.ico"));
    TIconFile Icon;
    ReadIconFile(Icon, Path("one.ico"));
    ASSERT_EQ(Icon.Pages.size(), 2u);
    EXPECT_EQ(Icon.Kind, TIconKind::Icon);
    EXPECT_EQ(Icon.Pages[0].Bitmap.GetPixel(2, 3), clRed);
    const TBitmap &First = Icon.Pages[0].Bitmap;
    for (int Y = 0; Y < First.Height(); ++Y)
        for (int X = 0; X < First.Width(); ++X)
            ASSERT_EQ(First.ScanLine(Y)[X * 4 + 3], 255) << X << "," << Y;
    EXPECT_TRUE(SamePixels(Icon.Pages[1].Bitmap, *Translucent.OrgBmp));
}

TEST_F(IconDocumentTest, AFailedLoadOrSaveNamesTheFileAndKeepsTheOldOne)
{
    QFile Bad(Path("bad.ico"));
    ASSERT_TRUE(Bad.open(QIODevice::WriteOnly));
    Bad.write(QByteArray("\0\0\1\0\xff\xff", 6)); // 65535 entries in six bytes
    Bad.close();
    try {
        LoadIconDocument(Path("bad.ico"));
        FAIL() << "no error";
    } catch (const EImageFileError &E) {
        EXPECT_EQ(E.FileName(), Path("bad.ico"));
    }
    const QString Good = WriteIcon("good.ico", {16});
    QFile Old(Good);
    ASSERT_TRUE(Old.open(QIODevice::ReadOnly));
    const QByteArray Before = Old.readAll();
    Old.close();
    TImageData Huge(QString(), *Picture(16, 16));
    Huge.OrgBmp->SetSize(300, 16); // larger than an icon entry may be
    EXPECT_THROW(SaveIconDocument({&Huge}, Good), EImageFileError);
    ASSERT_TRUE(Old.open(QIODevice::ReadOnly));
    EXPECT_EQ(Old.readAll(), Before);
}

TEST_F(IconDocumentTest, NewPagesAreResampledFromTheirSourceOrTransparent)
{
    auto Source = TImageData::NewIconPage(QString(), *Picture(32, 32));
    Source->Hotspot = {8, 16};
    auto Small = NewIconPageFrom(Source.get(), 16, 16);
    EXPECT_EQ(Small->OrgBmp->Width(), 16);
    EXPECT_EQ(Small->OrgBmp->PixelFormat(), pf32bit);
    EXPECT_EQ(Small->Hotspot, (TPoint{4, 8})); // the hotspot scales with the picture
    EXPECT_TRUE(Small->IsIconPage);
    // A middle pixel is the mean of the 2 x 2 it came from.
    const TBitmap &S = *Source->OrgBmp;
    int Mean = 0;
    for (int Y = 10; Y < 12; ++Y)
        for (int X = 10; X < 12; ++X)
            Mean += S.ScanLine(Y)[X * 4];
    EXPECT_NEAR(Small->OrgBmp->ScanLine(5)[5 * 4], Mean / 4, 1);

    auto Empty = NewIconPageFrom(nullptr, 20, 300);
    EXPECT_EQ(Empty->OrgBmp->Width(), 20);
    EXPECT_EQ(Empty->OrgBmp->Height(), 256); // an entry's limit
    for (int Y = 0; Y < 256; ++Y)
        for (int X = 0; X < 20; ++X)
            ASSERT_EQ(Empty->OrgBmp->ScanLine(Y)[X * 4 + 3], 0);
}

TEST(DocumentPagesTest, ArrangePagesKeepsAddsAndFreesPages)
{
    TDocumentList List;
    std::vector<std::unique_ptr<TImageData>> Pages;
    for (int Side : {16, 32, 48})
        Pages.push_back(std::make_unique<TImageData>(Side, Side, pf32bit));
    const TImageData *P32 = Pages[1].get();
    List.Add("icon", std::move(Pages));
    const int Before = TImageData::Instances();

    std::vector<std::unique_ptr<TImageData>> Added;
    Added.push_back(std::make_unique<TImageData>(24, 24, pf32bit));
    const TImageData *P24 = Added[0].get();
    List.ArrangePages(0, {0, -1, 1}, std::move(Added), 1); // 48 goes, 24 comes
    EXPECT_EQ(TImageData::Instances(), Before);
    ASSERT_EQ(List.PageCount(0), 3);
    EXPECT_EQ(&List.Page(0, 1), P24);
    EXPECT_EQ(&List.Page(0, 2), P32);
    EXPECT_EQ(&List.At(0), P24);

    // Nothing changes on a bad order.
    const auto Bad = [&](std::vector<int> Order, int NewPages, int Current) {
        std::vector<std::unique_ptr<TImageData>> More;
        for (int i = 0; i < NewPages; ++i)
            More.push_back(std::make_unique<TImageData>(8, 8, pf32bit));
        EXPECT_THROW(List.ArrangePages(0, Order, std::move(More), Current), std::invalid_argument);
        EXPECT_EQ(List.PageCount(0), 3);
        EXPECT_EQ(&List.Page(0, 2), P32);
    };
    Bad({}, 0, 0);      // no page left
    Bad({0, 0}, 0, 0);  // a page twice
    Bad({0, 3}, 0, 0);  // no such page
    Bad({0, -1}, 0, 0); // a new page missing
    Bad({0}, 1, 0);     // a new page left over
    Bad({0, 1}, 0, 2);  // current outside
}

TEST_F(IconDocumentTest, ThemeFolderHoldsEachSizeOnceAndRefusesNamesThatLeaveIt)
{
    auto Pages = LoadIconDocument(WriteIcon("app.ico", {16, 32, 32, 256}));
    std::vector<const TImageData *> View;
    for (const auto &P : Pages)
        View.push_back(P.get());
    const QStringList Written = ExportIconTheme(View, Dir.path(), "vexlo-demo");
    EXPECT_EQ(Written, (QStringList{Path("hicolor/16x16/apps/vexlo-demo.png"),
                                    Path("hicolor/32x32/apps/vexlo-demo.png"),
                                    Path("hicolor/256x256/apps/vexlo-demo.png")}));
    TBitmap Back;
    ReadImageFile(Back, Written[1], TImageFileType::Png);
    EXPECT_TRUE(SamePixels(Back, *Pages[1]->OrgBmp)); // the first 32 x 32, with its alpha

    for (const char *Name : {"", ".", "..", "../up", "a/b", "a\\b", "tab\there"}) {
        EXPECT_FALSE(IsIconThemeName(QString::fromUtf8(Name))) << Name;
        EXPECT_THROW(ExportIconTheme(View, Path("other"), QString::fromUtf8(Name)), EImageFileError)
            << Name;
    }
    EXPECT_FALSE(QDir(Path("other")).exists());
    EXPECT_FALSE(QFile::exists(Path("hicolor/16x16/up.png")));
}
