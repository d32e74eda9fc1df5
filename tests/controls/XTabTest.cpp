#include "controls/XTab.h"
#include "controls/XTabCtrl.h"

#include "ControlTestUtils.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Every tab's text "measures" the width given per tab, whatever the font.
template <class TStrip> struct TStripFixture
{
    TStrip Strip;
    std::vector<int> TextWidths;
    std::vector<int> Changing;
    int Changes = 0;
    bool Allow = true;

    TStripFixture(int Width, std::vector<int> Widths) : TextWidths(std::move(Widths))
    {
        Strip.resize(Width, 21);
        Strip.SetLeftFrame(0);
        QObject::connect(&Strip, &TXTabBase::OnMeasureTab,
                         [this](TObject *, int Index, int &W) { W = TextWidths[Index]; });
        QObject::connect(&Strip, &TXTabBase::OnChangingTab,
                         [this](TObject *, int NewIndex, bool &CanChange) {
                             Changing.push_back(NewIndex);
                             CanChange = Allow;
                         });
        QObject::connect(&Strip, &TXTabBase::OnChangeTab, [this](TObject *) { ++Changes; });
        QStringList Texts;
        for (size_t i = 0; i < TextWidths.size(); ++i)
            Texts << QString("Tab %1").arg(i);
        Strip.SetTabs(Texts);
    }
};

} // namespace

TEST(XTabTest, Defaults)
{
    TXTabCtrl S;
    EXPECT_EQ(S.width(), 120);
    EXPECT_EQ(S.height(), 21);
    EXPECT_EQ(S.LeftFrame(), 10);
    EXPECT_EQ(S.TabIndex(), -1);
    EXPECT_EQ(S.TabsPos(), tpBottom);
    EXPECT_FALSE(S.Dithering());
    S.SetLeftFrame(-4);
    EXPECT_EQ(S.LeftFrame(), 0);
}

TEST(XTabTest, TabWidths)
{
    TStripFixture<TXTabCtrl> F(400, {20, 50, 0});
    EXPECT_EQ(F.Strip.TabWidth(0), 40);
    EXPECT_EQ(F.Strip.TabWidth(1), 62);
    EXPECT_EQ(F.Strip.TabWidth(2), 40);
    // Without a measuring handler the font decides: a longer text is wider.
    TXTabCtrl S;
    S.SetTabs({"i", "A much longer tab text"});
    EXPECT_EQ(S.TabWidth(0), 40);
    EXPECT_GT(S.TabWidth(1), 62);
}

TEST(XTabTest, FitRuleAndHitTest)
{
    // Three tabs of 62 from x = 2: the third ends at 188 and fits as the last.
    TStripFixture<TXTabCtrl> Three(200, {50, 50, 50});
    struct
    {
        int X, Tab;
    } Cases[] = {{1, -1}, {2, 0}, {63, 0}, {64, 1}, {130, 2}, {187, 2}, {188, -1}};
    for (const auto &C : Cases)
        EXPECT_EQ(Three.Strip.MouseToTab({C.X, 10}), C.Tab) << "x " << C.X;
    EXPECT_EQ(Three.Strip.MouseToTab({30, 19}), -1); // below the tabs (tabs hang from the top)
    GrabImage(&Three.Strip);
    EXPECT_FALSE(Three.Strip.ShowScroller());

    // A fourth tab: only two fit, the arrow buttons appear.
    TStripFixture<TXTabCtrl> Four(200, {50, 50, 50, 50});
    GrabImage(&Four.Strip);
    EXPECT_TRUE(Four.Strip.ShowScroller());
    EXPECT_EQ(Four.Strip.MouseToTab({100, 10}), 1);
    EXPECT_EQ(Four.Strip.MouseToTab({130, 10}), -1);
    EXPECT_EQ(Four.Strip.MouseToTab({175, 10}), -2);
    EXPECT_EQ(Four.Strip.MouseToTab({190, 10}), -3);
}

TEST(XTabTest, ArrowButtonsScroll)
{
    TStripFixture<TXTabCtrl> F(200, {50, 50, 50, 50});
    F.Strip.show();
    QApplication::processEvents();
    auto Click = [&](int X) { QTest::mouseClick(&F.Strip, Qt::LeftButton, {}, QPoint(X, 10)); };
    Click(190);
    EXPECT_EQ(F.Strip.LeftTab(), 1);
    EXPECT_EQ(F.Strip.MouseToTab({10, 10}), 1);
    Click(190);
    Click(190);
    EXPECT_EQ(F.Strip.LeftTab(), 3);
    Click(190); // already the last tab
    EXPECT_EQ(F.Strip.LeftTab(), 3);
    Click(175);
    EXPECT_EQ(F.Strip.LeftTab(), 2);
    EXPECT_EQ(F.Changes, 0);
    // A resize scrolls back to the first tab.
    F.Strip.resize(300, 21);
    EXPECT_EQ(F.Strip.LeftTab(), 0);
}

TEST(XTabTest, SelectionEventsAndVeto)
{
    TStripFixture<TXTabCtrl> F(300, {50, 50, 50});
    F.Strip.SetTabIndex(1);
    EXPECT_EQ(F.Strip.TabIndex(), 1);
    EXPECT_EQ(F.Changing, std::vector<int>{1});
    EXPECT_EQ(F.Changes, 1);
    // Out of range, negative or unchanged: nothing.
    for (int v : {5, 3, -1, 1})
        F.Strip.SetTabIndex(v);
    EXPECT_EQ(F.Strip.TabIndex(), 1);
    EXPECT_EQ(F.Changes, 1);
    EXPECT_EQ(F.Changing.size(), 1u);

    const QImage Before = GrabImage(&F.Strip);
    F.Allow = false;
    QTest::mouseClick(&F.Strip, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(F.Strip.TabIndex(), 1);
    EXPECT_EQ(F.Changes, 1);
    EXPECT_EQ(F.Changing.back(), 2);
    EXPECT_EQ(GrabImage(&F.Strip), Before);

    F.Allow = true;
    int Downs = 0;
    QObject::connect(&F.Strip, &TXTabBase::OnMouseDown,
                     [&](TObject *, TMouseButton, TShiftState, int, int) {
                         // The strip has already selected the pressed tab.
                         EXPECT_EQ(F.Strip.TabIndex(), 2);
                         ++Downs;
                     });
    QTest::mouseClick(&F.Strip, Qt::RightButton, {}, QPoint(150, 10));
    EXPECT_EQ(F.Strip.TabIndex(), 2);
    EXPECT_EQ(F.Changes, 2);
    EXPECT_EQ(Downs, 1);
    EXPECT_NE(GrabImage(&F.Strip), Before);
}

TEST(XTabTest, ListChangesAndUpdateBrackets)
{
    TStripFixture<TXTabCtrl> F(300, {50, 50, 50, 50});
    F.Strip.SetTabIndex(2);
    F.Strip.Tabs().SetString(0, "Renamed");
    EXPECT_EQ(F.Strip.TabIndex(), -1);

    F.Strip.SetTabIndex(1);
    F.Strip.BeginUpdate();
    F.Strip.Tabs().Add("New");
    F.Strip.SetTabIndex(3);
    F.Strip.EndUpdate(false);
    EXPECT_EQ(F.Strip.TabIndex(), 3);
    F.Strip.Tabs().Add("Another");
    EXPECT_EQ(F.Strip.TabIndex(), -1);
    F.Strip.SetTabIndex(0);
    F.Strip.SetTabs({"x", "y"});
    EXPECT_EQ(F.Strip.TabIndex(), -1);
}

TEST(XTabTest, PageStripKeepsSelection)
{
    TXTab S;
    S.SetTabs({"A", "B", "C"});
    EXPECT_EQ(S.TabIndex(), 0);
    S.SetTabIndex(2);
    S.Tabs().Delete(2);
    EXPECT_EQ(S.TabIndex(), 0);
    S.SetTabIndex(1);
    S.Tabs().Add("D");
    EXPECT_EQ(S.TabIndex(), 1);
    S.SetTabs({"P", "Q"});
    EXPECT_EQ(S.TabIndex(), 1);
    // Renaming through the form manager's interface keeps the selection.
    TTabStripTexts &Texts = S;
    Texts.SetTabText(0, "Seite 1");
    EXPECT_EQ(Texts.TabCount(), 2);
    EXPECT_EQ(Texts.TabIndex(), 1);
    EXPECT_EQ(S.Tabs().Strings(0), "Seite 1");
    S.Tabs().Clear();
    EXPECT_EQ(S.TabIndex(), -1);
}

TEST(XTabTest, Accelerators)
{
    TXTab S;
    S.SetTabs({"&Alpha", "B&eta", "Gamma && Co"});
    S.show();
    QApplication::processEvents();
    EXPECT_TRUE(S.DialogChar(QChar('E')));
    EXPECT_EQ(S.TabIndex(), 1);
    EXPECT_FALSE(S.DialogChar(QChar('C'))); // "&&" is a plain ampersand
    EXPECT_EQ(S.TabIndex(), 1);
    QTest::keyClick(&S, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(S.TabIndex(), 0);
    EXPECT_EQ(StripAccelerator("Gamma && Co"), "Gamma & Co");
    EXPECT_EQ(StripAccelerator("B&eta"), "Beta");
}

TEST(XTabTest, PaintsDitherEdgesAndArrows)
{
    TStripFixture<TXTabCtrl> F(200, {50, 50, 50, 50});
    F.Strip.SetDithering(true);
    F.Strip.SetTabIndex(0);
    const QImage Img = GrabImage(&F.Strip);
    const int W = 200, H = 21;
    // The strip right of the last visible tab shows the dither pattern.
    const TColor a = PixelAt(Img, 140, 10), b = PixelAt(Img, 141, 10);
    EXPECT_TRUE((a == clGray && b == clSilver) || (a == clSilver && b == clGray));
    EXPECT_EQ(PixelAt(Img, 140, 10), (140 + 10) % 2 == 0 ? clGray : clSilver);
    // Page edge along the top (tabs hang from the page above): shadow, then text colour,
    // left open above the selected tab.
    EXPECT_EQ(PixelAt(Img, 100, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelAt(Img, 100, 1), ColorToRGB(clBtnText));
    EXPECT_NE(PixelAt(Img, 30, 1), ColorToRGB(clBtnText));
    // Arrow buttons: the left arrow's tip is black at (L + 3 + 1, T + 4 + 1 + 2).
    const int L = W - 30, T = 4, AX = L + (14 - 8) / 2, AY = T + (H - 8 - 8) / 2;
    EXPECT_EQ(PixelAt(Img, AX + 2, AY + 3), clBlack);
    EXPECT_EQ(PixelAt(Img, AX + 1, AY + 3), ColorToRGB(clBtnFace));
    const int R = W - 15, RX = R + (14 - 8) / 2;
    EXPECT_EQ(PixelAt(Img, RX + 5, AY + 3), clBlack);
    EXPECT_EQ(PixelAt(Img, RX + 6, AY + 3), ColorToRGB(clBtnFace));
}
