#include "document/VXUndo.h"
#include "document/VXClasses.h"

#include <gtest/gtest.h>
#include <random>

namespace {

bool Same(const TBitmap &A, const TBitmap &B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height() || A.PixelFormat() != B.PixelFormat())
        return false;
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X)
            if (A.GetPixel(X, Y) != B.GetPixel(X, Y)) return false;
    return true;
}

std::unique_ptr<TBitmap> Copy(const TBitmap &B)
{
    auto C = std::make_unique<TBitmap>();
    C->Assign(B);
    return C;
}

// The edits a user makes, at random: a pixel, a row, the whole image, a
// resize, a change of depth, and nothing at all.
void RandomEdit(TBitmap &B, std::mt19937 &Rng)
{
    auto Pick = [&](int N) { return int(Rng() % unsigned(N)); };
    const TColor C = RGB(Pick(256), Pick(256), Pick(256));
    switch (Pick(12)) {
    case 0:
        B.SetSize(4 + Pick(30), 4 + Pick(30));
        break;
    case 1:
        B.SetPixelFormat(B.PixelFormat() == pf24bit ? pf32bit : pf24bit);
        break;
    case 2:
        for (int Y = 0; Y < B.Height(); ++Y)
            for (int X = 0; X < B.Width(); ++X)
                B.SetPixel(X, Y, C);
        break;
    case 3:
        for (int X = 0; X < B.Width(); ++X)
            B.SetPixel(X, Pick(B.Height()), C);
        break;
    case 4:
        break;
    default:
        B.SetPixel(Pick(B.Width()), Pick(B.Height()), C);
    }
}

// Every snapshot comes back exactly, whatever mix of keys and changed rows
// stores it, also after the newest ones were dropped and others added.
TEST(VXUndoTest, EverySnapshotComesBackExactly)
{
    std::mt19937 Rng(7);
    TBitmap Image(24, 16, pf24bit);
    TUndoList List;
    std::vector<std::unique_ptr<TBitmap>> Expected;
    for (int Step = 0; Step < 600; ++Step) {
        if (Step % 97 == 96) // an undo followed by a new edit drops the newest ones
            for (int I = 0; I < 5; ++I) {
                List.pop_back();
                Expected.pop_back();
            }
        RandomEdit(Image, Rng);
        List.push_back(Image);
        Expected.push_back(Copy(Image));
    }
    ASSERT_EQ(List.size(), Expected.size());
    for (size_t I = 0; I < Expected.size(); ++I)
        ASSERT_TRUE(Same(*List[I], *Expected[I])) << I;
    List.pop_front();
    List.pop_front();
    ASSERT_EQ(List.size(), Expected.size() - 2);
    for (size_t I = 0; I < List.size(); ++I)
        ASSERT_TRUE(Same(*List[I], *Expected[I + 2])) << I;
}

TEST(VXUndoTest, UndoAndRedoWalkEveryStepOfALongSession)
{
    std::mt19937 Rng(11);
    TImageData Img(32, 32, pf32bit);
    std::vector<std::unique_ptr<TBitmap>> Shown;
    for (int Step = 0; Step < 300; ++Step) {
        Shown.push_back(Copy(*Img.OrgBmp));
        Img.AddUndo();
        RandomEdit(*Img.OrgBmp, Rng);
    }
    Shown.push_back(Copy(*Img.OrgBmp));
    for (int I = int(Shown.size()) - 2; I >= 0; --I) {
        ASSERT_TRUE(Img.Undo());
        ASSERT_TRUE(Same(*Img.OrgBmp, *Shown[size_t(I)])) << I;
    }
    EXPECT_FALSE(Img.Undo());
    for (size_t I = 1; I < Shown.size(); ++I) {
        ASSERT_TRUE(Img.Redo());
        ASSERT_TRUE(Same(*Img.OrgBmp, *Shown[I])) << I;
    }
    EXPECT_FALSE(Img.Redo());
}

// Past the ceiling the oldest steps go; the ones kept still undo exactly.
TEST(VXUndoTest, TheOldestStepsGoPastTheCeiling)
{
    TImageData Img(16, 16, pf32bit);
    Img.UndoCeiling = 8 * 16 * 16 * 4; // about eight whole images
    std::vector<std::unique_ptr<TBitmap>> Shown;
    for (int Step = 0; Step < 40; ++Step) {
        Shown.push_back(Copy(*Img.OrgBmp));
        Img.AddUndo();
        EXPECT_LE(Img.UndoList.Bytes(), Img.UndoCeiling);
        EXPECT_EQ(Img.UndoItem, int(Img.UndoList.size()));
        for (int Y = 0; Y < 16; ++Y) // every row changes: each step stores the whole image
            Img.OrgBmp->SetPixel(Step % 16, Y, RGB(Step * 6, Y * 16, 255 - Step));
    }
    Shown.push_back(Copy(*Img.OrgBmp));
    size_t Undone = 0;
    while (Img.Undo()) {
        ++Undone;
        ASSERT_TRUE(Same(*Img.OrgBmp, *Shown[Shown.size() - 1 - Undone])) << Undone;
    }
    EXPECT_GT(Undone, 2u);
    EXPECT_LT(Undone, 20u);
}

} // namespace
