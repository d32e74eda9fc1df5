// A read with a control: it reports its progress, gives the same picture as a
// read without one, and a cancel from the progress callback (as another thread
// would set it) ends it at once with the cancelled outcome, never as a damaged
// file, leaving the caller's bitmap alone.
#include "platform/ReadControl.h"
#include "platform/Bitmap.h"
#include "platform/ImageFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

struct TCase
{
    const char *Name;
    TImageFileType Type;
};

const TCase Cases[] = {
    {"noise.bmp", TImageFileType::Bmp},
    {"noise.gif", TImageFileType::Gif},
    {"noise.jpg", TImageFileType::Jpeg},
    {"noise.png", TImageFileType::Png},
};

// Noise does not compress: every file spans many reads of the decoders.
QString WriteNoise(const QTemporaryDir &Dir, const TCase &Case)
{
    TBitmap Bitmap(600, 600, pf24bit);
    std::mt19937 Random(5);
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        uint8_t *P = Bitmap.ScanLine(Y);
        for (int X = 0; X < 3 * Bitmap.Width(); ++X)
            P[X] = uint8_t(Random() & 0xF0);
    }
    const QString Name = Dir.filePath(QString::fromLatin1(Case.Name));
    WriteImageFile(Bitmap, Name, Case.Type);
    return Name;
}

TEST(ReadControlTest, ReportsProgressAndGivesTheSamePicture)
{
    QTemporaryDir Dir;
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const QString Name = WriteNoise(Dir, Case);
        TBitmap Plain, Controlled;
        ReadImageFile(Plain, Name, Case.Type);
        TReadControl Control;
        std::vector<int> Reports;
        Control.Progress = [&](int Percent) { Reports.push_back(Percent); };
        ReadImageFile(Controlled, Name, Case.Type, nullptr, &Control);
        ASSERT_EQ(Controlled.Width(), Plain.Width());
        for (int Y = 0; Y < Plain.Height(); ++Y)
            ASSERT_EQ(0, memcmp(Plain.ScanLine(Y), Controlled.ScanLine(Y), 3 * Plain.Width()))
                << "row " << Y;
        ASSERT_GE(Reports.size(), 2u);
        EXPECT_TRUE(std::is_sorted(Reports.begin(), Reports.end()));
        EXPECT_LT(Reports.front(), 100);
        EXPECT_GE(Reports.back(), 90);
    }
}

TEST(ReadControlTest, CancelEndsTheReadAtOnceWithItsOwnOutcome)
{
    QTemporaryDir Dir;
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const QString Name = WriteNoise(Dir, Case);
        TBitmap Bitmap(3, 2, pf24bit);
        TReadControl Control;
        std::vector<int> Reports;
        // Cancelled after the first read: the decoder is left mid-file.
        Control.Progress = [&](int Percent) {
            Reports.push_back(Percent);
            Control.Cancel = true;
        };
        EXPECT_THROW(ReadImageFile(Bitmap, Name, Case.Type, nullptr, &Control), EReadCancelled);
        ASSERT_EQ(Reports.size(), 1u) << "the file was read on after the cancel";
        EXPECT_LT(Reports.front(), 100);
        EXPECT_EQ(Bitmap.Width(), 3);
        EXPECT_EQ(Bitmap.Height(), 2);
    }
}

TEST(ReadControlTest, DamagedFileIsStillAnErrorWithAControl)
{
    QTemporaryDir Dir;
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const QString Name = WriteNoise(Dir, Case);
        QFile File(Name);
        ASSERT_TRUE(File.resize(40));
        TBitmap Bitmap;
        TReadControl Control;
        EXPECT_THROW(ReadImageFile(Bitmap, Name, Case.Type, nullptr, &Control), EImageFileError);
    }
}

} // namespace
