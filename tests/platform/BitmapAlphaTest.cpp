// Alpha kept around routines that see only colours.
#include "platform/BitmapAlpha.h"

#include "tests/platform/PixelGrid.h"

#include <gtest/gtest.h>

namespace {

// A W x H pf32bit picture from rows of characters: 'r' opaque red, 'b' opaque
// blue, '.' transparent with a hidden green, 'h' red at alpha 128.
TBitmap &Picture(TBitmap &B, const std::vector<std::string> &Rows)
{
    B.SetPixelFormat(pf32bit);
    B.SetSize(int(Rows[0].size()), int(Rows.size()));
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X) {
            const char C = Rows[size_t(Y)][size_t(X)];
            B.SetPixel(X, Y, C == 'b' ? clBlue : C == '.' ? clLime : clRed);
            B.ScanLine(Y)[4 * X + 3] = C == '.' ? 0 : C == 'h' ? 128 : 255;
        }
    return B;
}

// The alpha of every pixel as '0', '+' (between) or '#' (255).
std::string AlphaGrid(const TBitmap &B)
{
    std::string S;
    for (int Y = 0; Y < B.Height(); ++Y) {
        for (int X = 0; X < B.Width(); ++X) {
            const int A = B.ScanLine(Y)[4 * X + 3];
            S += A == 0 ? '0' : A == 255 ? '#' : '+';
        }
        S += '\n';
    }
    return S;
}

// A routine mixing neighbours: each pixel the mean of itself and its right
// neighbour, the fourth byte left 0 as the engine's effects leave it.
std::unique_ptr<TBitmap> MeanRight(const TBitmap &Src)
{
    auto R = std::make_unique<TBitmap>(Src.Width(), Src.Height(), Src.PixelFormat());
    for (int Y = 0; Y < Src.Height(); ++Y)
        for (int X = 0; X < Src.Width(); ++X) {
            const TColor A = Src.GetPixel(X, Y),
                         B = Src.GetPixel(std::min(X + 1, Src.Width() - 1), Y);
            R->SetPixel(X, Y,
                        RGB((GetRValue(A) + GetRValue(B)) / 2, (GetGValue(A) + GetGValue(B)) / 2,
                            (GetBValue(A) + GetBValue(B)) / 2));
        }
    return R;
}

const std::map<TColor, char> Legend = {{clRed, 'r'}, {clBlue, 'b'}, {clLime, 'g'}};

} // namespace

TEST(BitmapAlphaTest, EffectsKeepAlphaAndHiddenColoursDoNotBleedIn)
{
    TBitmap B;
    Picture(B, {"rr..", "rh..", "...."});
    auto R = ApplyKeepingAlpha(B, MeanRight);
    ASSERT_TRUE(R);
    EXPECT_EQ(AlphaGrid(*R), "##00\n#+00\n0000\n");
    // Visible pixels stay red; transparent ones keep their own hidden green.
    EXPECT_EQ(PixelGrid(*R, Legend), "rrgg\nrrgg\ngggg\n");
    // A picture with no visible pixel goes through unchanged in colour.
    Picture(B, {"...."});
    EXPECT_EQ(PixelGrid(*ApplyKeepingAlpha(B, MeanRight), Legend), "gggg\n");
}

TEST(BitmapAlphaTest, OpaquePicturesGetExactlyTheRoutinesResult)
{
    TBitmap B;
    Picture(B, {"rb", "br"});
    auto Direct = MeanRight(B);
    auto R = ApplyKeepingAlpha(B, MeanRight);
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 2; ++X)
            EXPECT_EQ(R->GetPixel(X, Y), Direct->GetPixel(X, Y));
    EXPECT_EQ(AlphaGrid(*R), "##\n##\n");
    // A 24-bit picture is handed over as it is.
    TBitmap C(2, 2, pf24bit);
    EXPECT_EQ(ApplyKeepingAlpha(C,
                                [&](const TBitmap &S) {
                                    EXPECT_EQ(&S, &C);
                                    return nullptr;
                                }),
              nullptr);
}

TEST(BitmapAlphaTest, MovesCarryAlphaWithEachPixel)
{
    TBitmap B;
    Picture(B, {"r.b", "..h"});
    const auto Mirror = [](const TBitmap &S, bool) {
        auto R = std::make_unique<TBitmap>();
        R->Assign(S);
        for (int Y = 0; Y < S.Height(); ++Y)
            for (int X = 0; X < S.Width(); ++X)
                R->SetPixel(X, Y, S.GetPixel(S.Width() - 1 - X, Y));
        return R;
    };
    auto R = MoveWithAlpha(B, Mirror);
    EXPECT_EQ(AlphaGrid(*R), "#0#\n+00\n");
    EXPECT_EQ(PixelGrid(*R, Legend), "bgr\nrgg\n");
    // What a move uncovers is opaque: the alpha pass fills with white.
    const auto Grow = [](const TBitmap &S, bool ForAlpha) {
        auto R = std::make_unique<TBitmap>(S.Width() + 1, S.Height(), pf32bit);
        for (int Y = 0; Y < S.Height(); ++Y)
            for (int X = 0; X < R->Width(); ++X)
                R->SetPixel(X, Y, X < S.Width() ? S.GetPixel(X, Y) : ForAlpha ? clWhite : clBlue);
        return R;
    };
    EXPECT_EQ(AlphaGrid(*MoveWithAlpha(B, Grow)), "#0##\n00+#\n");
}

TEST(BitmapAlphaTest, BlendingMovesArePremultiplied)
{
    // Half of each output pixel from either neighbour: red beside a hidden
    // green mixes to red at half alpha, with no green.
    TBitmap B;
    Picture(B, {"r."});
    const auto Half = [](const TBitmap &S, bool) {
        auto R = std::make_unique<TBitmap>();
        R->Assign(S);
        for (int X = 0; X < 2; ++X)
            for (int C = 0; C < 3; ++C)
                R->ScanLine(0)[4 * X + C] = uint8_t((S.ScanLine(0)[C] + S.ScanLine(0)[4 + C]) / 2);
        return R;
    };
    auto R = MoveWithAlpha(B, Half, true);
    EXPECT_EQ(R->GetPixel(0, 0), clRed);
    EXPECT_EQ(R->ScanLine(0)[3], 127);
}

TEST(BitmapAlphaTest, OverColorAndOpaqueness)
{
    TBitmap B;
    Picture(B, {"r.h"});
    EXPECT_TRUE(HasTransparency(B));
    auto W = OverColor(B, clWhite);
    EXPECT_EQ(W->PixelFormat(), pf24bit);
    EXPECT_EQ(W->GetPixel(0, 0), clRed);
    EXPECT_EQ(W->GetPixel(1, 0), clWhite);
    EXPECT_EQ(W->GetPixel(2, 0), RGB(255, 127, 127));
    MakeOpaque(B);
    EXPECT_FALSE(HasTransparency(B));
    EXPECT_FALSE(HasTransparency(TBitmap(2, 2, pf24bit)));
}

TEST(BitmapAlphaTest, EditsOnTransparencyAreSourceOver)
{
    // A stroke of blue over every pixel of "r.h" at opacity 255 and 128.
    TBitmap B;
    Picture(B, {"r.h"});
    TBitmap Blue(3, 1, pf32bit);
    for (int X = 0; X < 3; ++X)
        Blue.SetPixel(X, 0, clBlue);
    struct
    {
        int Opacity;
        const char *Alpha;
        TColor Hidden, Half;
    } Cases[] = {
        {255, "###\n", clBlue, clBlue},
        {128, "#++\n", clBlue, RGB(85, 0, 170)},
    };
    for (const auto &C : Cases) {
        TBitmap Edited;
        Edited.Assign(Blue);
        Edited.SetPixel(0, 0, clPurple); // the engine's own blend, kept where opaque
        CompositeEdit(B, Edited, Blue, Blue, C.Opacity);
        EXPECT_EQ(AlphaGrid(Edited), C.Alpha) << C.Opacity;
        EXPECT_EQ(Edited.GetPixel(0, 0), clPurple);
        EXPECT_EQ(Edited.GetPixel(1, 0), C.Hidden) << C.Opacity;
        EXPECT_EQ(Edited.GetPixel(2, 0), C.Half) << C.Opacity;
    }
    // Where the edit did not reach (black stays black, white stays white), nothing changes.
    TBitmap Black(3, 1, pf32bit), White(3, 1, pf32bit), Edited;
    for (int X = 0; X < 3; ++X)
        White.SetPixel(X, 0, clWhite);
    Edited.Assign(B);
    CompositeEdit(B, Edited, Black, White, 255);
    EXPECT_EQ(AlphaGrid(Edited), "#0+\n");
    EXPECT_EQ(PixelGrid(Edited, Legend), "rgr\n");
}
