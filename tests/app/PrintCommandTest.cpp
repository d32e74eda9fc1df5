// The print command: the preview opens on one page built from the current
// image, with a floating selection committed first.
#include "MainFormFixture.h"
#include "printing/ImagePageBar.h"
#include "printing/PreviewDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>

#include <variant>

namespace {

// The canvas commands of the preview's page, in order.
std::vector<TDocumentCanvasData> Commands(TDocument &Doc)
{
    std::vector<TDocumentCanvasData> Out;
    TDocumentPage *P = Doc.Page(0);
    for (int I = 0; P && I < P->Count(); ++I)
        if (const auto *C = std::get_if<TDocumentCanvasData>(&P->GetItem(I)->Data_PT))
            Out.push_back(*C);
    return Out;
}

} // namespace

TEST_F(TMainFormTest, PrintShowsThePageOfTheImageWithItsFloatingSelection)
{
    TImageData *Data = AddImage(32, 32);
    Data->OrgBmp->SetPixel(0, 0, clBlue);
    // A floating selection moved from (0, 0) to (3, 4): shown, not yet in the image.
    DragCells({{0, 0}, {1, 1}});
    DragCells({{0, 0}, {3, 4}});
    ASSERT_TRUE(Data->HasSelected);
    ASSERT_NE(Data->OrgBmp->GetPixel(3, 4), clBlue);

    std::vector<TDocumentCanvasData> Page;
    int PageCount = -1;
    AnswerNextDialog([&](QWidget *W) {
        auto *Preview = qobject_cast<TPreviewForm *>(W);
        ASSERT_NE(Preview, nullptr);
        ASSERT_NE(Form->PreviewDialog1, nullptr);
        TDocument &Doc = Form->PreviewDialog1->Document();
        PageCount = Doc.PageCount();
        Page = Commands(Doc);
        Preview->CloseSBClick();
    });
    ASSERT_TRUE(Trigger("PrintAction1"));
    EXPECT_EQ(Form->PreviewDialog1, nullptr);
    EXPECT_FALSE(Data->HasSelected);
    EXPECT_EQ(Data->OrgBmp->GetPixel(3, 4), clBlue);

    ASSERT_EQ(PageCount, 1);
    // Title and notice, the file name (none: never saved), the rule, the image.
    ASSERT_EQ(Page.size(), 5u);
    EXPECT_EQ(Page[0].Proc_ID, pcTextOut);
    EXPECT_TRUE(Page[0].StrTag.startsWith(TMainForm::ProgramTitle + ", "))
        << Page[0].StrTag.toStdString();
    EXPECT_EQ(Page[1].Proc_ID, pcTextOut);
    EXPECT_EQ(Page[1].StrTag, "");
    EXPECT_EQ(Page[2].Proc_ID, pcMoveTo);
    EXPECT_EQ(Page[3].Proc_ID, pcLineTo);
    ASSERT_EQ(Page[4].Proc_ID, pcDraw);
    const auto *Bmp = std::get<const TBitmap *>(Page[4].ObjTag);
    EXPECT_EQ(Bmp, Data->OrgBmp.get());
}

TEST_F(TMainFormTest, PrintIsOfferedOnlyWithAnImage)
{
    EXPECT_FALSE(Act("PrintAction1")->isEnabled());
    AddImage();
    EXPECT_TRUE(Act("PrintAction1")->isEnabled());
    EXPECT_EQ(Act("PrintAction1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

// The preview's own choices rebuild the page at once and are kept for the
// next print.
TEST_F(TMainFormTest, ThePreviewOffersScaleGridAndHeader)
{
    AddImage(32, 32);
    struct TSeen
    {
        std::vector<int> Kinds;
        bool GridEnabled, MmEnabled;
    };
    std::vector<TSeen> Seen;
    AnswerNextDialog([&](QWidget *W) {
        auto *Bar = W->findChild<TImagePageBar *>();
        ASSERT_NE(Bar, nullptr);
        auto Look = [&] {
            TSeen S{{}, Bar->GridCheck->isEnabled(), Bar->MillimetreEdit->isEnabled()};
            for (const TDocumentCanvasData &C : Commands(Form->PreviewDialog1->Document()))
                S.Kinds.push_back(C.Proc_ID);
            Seen.push_back(S);
        };
        Look(); // as before: header, rule and the image at a dot a pixel
        Bar->ScaleBox->setCurrentIndex(1);
        Bar->MillimetreEdit->setValue(2);
        Look();
        Bar->HeaderCheck->setChecked(false);
        Bar->GridCheck->setChecked(true);
        Look();
        static_cast<QDialog *>(W)->reject();
    });
    ASSERT_TRUE(Trigger("PrintAction1"));
    ASSERT_EQ(Seen.size(), 3u);
    EXPECT_EQ(Seen[0].Kinds, (std::vector<int>{pcTextOut, pcTextOut, pcMoveTo, pcLineTo, pcDraw}));
    EXPECT_FALSE(Seen[0].GridEnabled);
    EXPECT_FALSE(Seen[0].MmEnabled);
    EXPECT_EQ(Seen[1].Kinds,
              (std::vector<int>{pcTextOut, pcTextOut, pcMoveTo, pcLineTo, pcStretchDraw}));
    EXPECT_TRUE(Seen[1].GridEnabled);
    EXPECT_TRUE(Seen[1].MmEnabled);
    // No header; 33 lines each way between and round the pixels.
    ASSERT_EQ(Seen[2].Kinds.size(), 1u + 2 * 2 * 33);
    EXPECT_EQ(Seen[2].Kinds[0], pcStretchDraw);
    EXPECT_EQ(Form->PrintOptions.Scale, TPixelScale::Millimetres);
    EXPECT_EQ(Form->PrintOptions.PixelMm, 2);
    EXPECT_TRUE(Form->PrintOptions.Grid);
    EXPECT_FALSE(Form->PrintOptions.Header);
}
