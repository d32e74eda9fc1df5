#include "document/VXDocuments.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TImageData> Image(int Width)
{
    return std::make_unique<TImageData>(Width, 4, pf24bit);
}

TEST(DocumentListTest, OwnsItsDocumentsAndFreesThemOnRemoveAndClear)
{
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
