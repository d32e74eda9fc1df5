/*
 * Checks that TDocumentList owns its documents, keeps the names paired with them, and guards its
 * indexes. For an index outside the list, IsChanged and Find answer false and null, while At,
 * Remove and Move throw std::out_of_range. TImageData::Instances counts live documents, which
 * shows that removal and destruction free them. A document may hold several pages: At and Find
 * give its current page, and an edit on any page marks the document changed and moves its
 * generation.
 */
#include "document/VXDocuments.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TImageData> Image(int Width)
{
    return std::make_unique<TImageData>(Width, 4, pf24bit);
}

TEST(DocumentListTest, OwnsItsDocumentsAndFreesThemOnRemoveAndClear)
{
    // A baseline, so that the checks count only the documents made here.
    const int Before = TImageData::Instances();
    {
        TDocumentList List;
        List.Add("a", Image(4));
        List.Add("b", Image(5));
        List.Add("c", Image(6));
        EXPECT_EQ(TImageData::Instances(), Before + 3);
        List.Remove(1);
        EXPECT_EQ(TImageData::Instances(), Before + 2);
        EXPECT_EQ(List.Names(), (QStringList{"a", "c"}));
        EXPECT_EQ(List.At(1).OrgBmp->Width(), 6);
        List.Clear();
        EXPECT_EQ(TImageData::Instances(), Before);
        // Added after Clear and left in the list, so the list's destructor has to free it.
        List.Add("d", Image(4));
    }
    EXPECT_EQ(TImageData::Instances(), Before); // the list's end frees the rest
}

TEST(DocumentListTest, MoveKeepsNamesWithTheirDocuments)
{
    TDocumentList List;
    TImageData *A = &List.At(List.Add("a", Image(4)));
    List.Add("b", Image(5));
    TImageData *C = &List.At(List.Add("c", Image(6)));
    // Moving index 2 to 0 shifts the others up: a, b, c becomes c, a, b.
    List.Move(2, 0);
    EXPECT_EQ(List.Names(), (QStringList{"c", "a", "b"}));
    EXPECT_EQ(List.IndexOf(C), 0);
    EXPECT_EQ(List.IndexOf(A), 1);
    List.Move(0, 2);
    EXPECT_EQ(List.Names(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(&List.At(2), C);
}

TEST(DocumentListTest, CountsChangedDocumentsAndAnswersOutsideTheList)
{
    TDocumentList List;
    EXPECT_EQ(List.ChangedCount(), 0);
    List.Add("a", Image(4));
    List.Add("b", Image(4));
    List.Add("c", Image(4));
    List.At(0).HasChanged = true;
    List.At(2).HasChanged = true;
    EXPECT_EQ(List.ChangedCount(), 2);
    EXPECT_TRUE(List.IsChanged(2));
    EXPECT_FALSE(List.IsChanged(1));
    // Both indexes lie just outside the three documents.
    for (int Outside : {-1, 3}) {
        EXPECT_FALSE(List.IsChanged(Outside));
        EXPECT_EQ(List.Find(Outside), nullptr);
        EXPECT_THROW(List.At(Outside), std::out_of_range);
        EXPECT_THROW(List.Remove(Outside), std::out_of_range);
        EXPECT_THROW(List.Move(0, Outside), std::out_of_range);
    }
    EXPECT_EQ(List.Count(), 3);
    EXPECT_EQ(List.IndexOf(nullptr), -1);
}

} // namespace

namespace {

std::vector<std::unique_ptr<TImageData>> Pages(std::initializer_list<int> Widths)
{
    std::vector<std::unique_ptr<TImageData>> Result;
    for (int W : Widths)
        Result.push_back(Image(W));
    return Result;
}

TEST(DocumentListTest, ADocumentOfPagesShowsItsCurrentPageAndCountsAllOfThem)
{
    const int Before = TImageData::Instances();
    {
        TDocumentList List;
        List.Add("one", Image(4));
        // Three pages of widths 16, 32 and 48 under a single name.
        List.Add("icon", Pages({16, 32, 48}));
        EXPECT_EQ(List.PageCount(0), 1);
        ASSERT_EQ(List.PageCount(1), 3);
        EXPECT_EQ(List.CurrentPage(1), 0);
        EXPECT_EQ(List.At(1).OrgBmp->Width(), 16); // the first page is current
        List.SetCurrentPage(1, 2);
        EXPECT_EQ(List.At(1).OrgBmp->Width(), 48);
        EXPECT_EQ(List.Find(1), &List.Page(1, 2));
        // A page index equal to the page count throws and leaves the current page at 2.
        EXPECT_THROW(List.SetCurrentPage(1, 3), std::out_of_range);
        EXPECT_EQ(List.CurrentPage(1), 2);
        // Any page finds its document.
        EXPECT_EQ(List.IndexOf(&List.Page(1, 0)), 1);

        // A change of a page not shown still makes the document changed.
        EXPECT_FALSE(List.IsChanged(1));
        // Taken before an empty edit: BeginEdit and CommitEdit alone are enough to mark the page
        // changed and move the generation.
        const unsigned Generation = List.Generation(1);
        List.Page(1, 1).BeginEdit();
        List.Page(1, 1).CommitEdit();
        EXPECT_TRUE(List.IsChanged(1));
        EXPECT_EQ(List.ChangedCount(), 1);
        EXPECT_NE(List.Generation(1), Generation);

        // Four documents in all: one single page and three icon pages.
        EXPECT_EQ(TImageData::Instances(), Before + 4);
        List.Remove(1); // every page goes with its document
        EXPECT_EQ(TImageData::Instances(), Before + 1);
        // A document must have at least one page.
        EXPECT_THROW(List.Add("none", Pages({})), std::invalid_argument);
    }
    EXPECT_EQ(TImageData::Instances(), Before);
}

} // namespace
