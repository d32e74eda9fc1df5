/*
 * Tests for untitled-name choice, the recent-file history, image loading and saving chosen by
 * extension, and the error raised for an unreadable image.
 */
#include "document/VXUtils.h"
#include "document/VXVariables.h"
#include "platform/Bitmap.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(VXUtilsTest, UntitledNamesTakeTheFirstFreeNumber)
{
    struct
    {
        QStringList Tabs;
        const char *Name;
    } Cases[] = {
        {{}, "Unbenannt1"},
        {{"Unbenannt1", "Unbenannt2"}, "Unbenannt3"},
        {{"unbenannt1", "a.png"}, "Unbenannt2"}, // letter case does not matter
        {{"Unbenannt2"}, "Unbenannt1"},          // a gap is filled
        {{"Unbenannt01"}, "Unbenannt1"},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(NewUntitledName(C.Tabs), C.Name) << C.Tabs.join(',').toStdString();
    // The second argument replaces the default prefix.
    EXPECT_EQ(NewUntitledName({"Untitled1"}, "Untitled"), "Untitled2");
}

TEST(VXUtilsTest, TheHistoryKeepsTenDistinctPathsOldestFirst)
{
    // HistoryList is global, so it is cleared before and after the test to keep other tests
    // unaffected.
    HistoryList.clear();
    for (int I = 1; I <= 11; ++I)
        AddToHistory(QStringLiteral("/p/%1.png").arg(I));
    ASSERT_EQ(HistoryList.size(), 10);
    // The eleventh entry pushed out the oldest one, /p/1.png.
    EXPECT_EQ(HistoryList.first(), "/p/2.png");
    EXPECT_EQ(HistoryList.last(), "/p/11.png");

    AddToHistory("/P/5.PNG"); // already there in another letter case: not added, not moved
    EXPECT_EQ(HistoryList.size(), 10);
    // The list now runs /p/2 … /p/11, which puts /p/5.png at index 3.
    EXPECT_EQ(HistoryList.indexOf("/p/5.png"), 3);

    RemoveFromHistory("/P/5.PNG"); // removal compares exactly
    EXPECT_EQ(HistoryList.size(), 10);
    RemoveFromHistory("/p/5.png");
    EXPECT_EQ(HistoryList.size(), 9);
    EXPECT_FALSE(HistoryList.contains("/p/5.png"));
    HistoryList.clear();
}

TEST(VXUtilsTest, ImageFilesAreChosenByExtension)
{
    QTemporaryDir Dir;
    TBitmap Bmp(6, 5, pf32bit);
    Bmp.SetPixel(2, 3, clRed);
    // In 32-bit scan lines the pixel at X=2 starts at byte 8, so byte 2*4+3 = 11 is its fourth
    // byte.
    Bmp.ScanLine(3)[2 * 4 + 3] = 0x5A;
    ASSERT_TRUE(SaveImageFile(Bmp, Dir.filePath("A.BMP")));
    TBitmap Back;
    ASSERT_TRUE(LoadImageFile(Back, Dir.filePath("A.BMP")));
    EXPECT_EQ(Back.PixelFormat(), pf32bit);
    EXPECT_EQ(Back.GetPixel(2, 3), clRed);
    // A document's fourth byte is its alpha, and goes into the file.
    EXPECT_EQ(Back.ScanLine(3)[2 * 4 + 3], 0x5A);

    // Other extensions: false, nothing written, the bitmap left alone.
    EXPECT_FALSE(SaveImageFile(Bmp, Dir.filePath("a.tif")));
    EXPECT_FALSE(QFile::exists(Dir.filePath("a.tif")));
    // The file holds valid BMP bytes under a .txt name, so only the extension can cause the load
    // to be rejected.
    QFile::copy(Dir.filePath("A.BMP"), Dir.filePath("a.txt"));
    TBitmap Other(4, 4, pf24bit);
    EXPECT_FALSE(LoadImageFile(Other, Dir.filePath("a.txt")));
    EXPECT_EQ(Other.Width(), 4);
    EXPECT_EQ(Other.PixelFormat(), pf24bit);
}

TEST(VXUtilsTest, AnUnreadableImageRaisesAnErrorNamingIt)
{
    QTemporaryDir Dir;
    QString Name = Dir.filePath("broken.png");
    QFile F(Name);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("not a picture");
    F.close();
    TBitmap Bmp;
    try {
        LoadImageFile(Bmp, Name);
        ADD_FAILURE() << "no error";
    } catch (const EImageFileError &E) {
        EXPECT_TRUE(E.Message().contains(Name)) << E.what();
    }
}

} // namespace
