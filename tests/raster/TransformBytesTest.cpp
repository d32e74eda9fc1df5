// The row-copying transforms against pixel-by-pixel versions, byte for byte:
// fourth bytes of 32-bit pixels and the padding at the end of rows included,
// which a comparison by colour would not see.
#include "FilterTestUtils.h"

#include "raster/VXTransform.h"

#include <cstring>

using namespace FilterTest;

namespace {

// RandomImage with random padding bytes too.
std::unique_ptr<TBitmap> Noisy(int W, int H, TPixelFormat Format, unsigned Seed)
{
    auto B = RandomImage(W, H, Format, Seed);
    std::mt19937 Gen(Seed + 7);
    // Bytes of pixel data in each row. Every byte from there up to BytesPerLine is padding, filled
    // from its own generator so that each image's padding follows from Seed.
    const int Used = W * (Format == pf32bit ? 4 : 3);
    for (int Y = 0; Y < H; ++Y)
        for (int i = Used; i < B->BytesPerLine(); ++i)
            B->ScanLine(Y)[i] = uint8_t(Gen());
    return B;
}

// References start from a copy because Pixel and Put carry only a TBgr. Fourth bytes and padding
// therefore come from CopyBitmap, and the transform under test has to match them byte for byte.
std::unique_ptr<TBitmap> CopyOf(const TBitmap &S)
{
    auto R = std::make_unique<TBitmap>();
    CopyBitmap(*R, S);
    return R;
}

// Any Direction below 1 takes the first branch (counterclockwise), and anything else takes the
// second. With Direction 1 on a 16x32 image, (0,0) lands at (31,0).
std::unique_ptr<TBitmap> RefQuarter(const TBitmap &S, int Direction)
{
    const int W = S.Width(), H = S.Height();
    auto R = CopyOf(S);
    // Width and height swap on the copy. The mapping then writes every pixel exactly once, so only
    // fourth bytes and padding are what the resize left.
    R->SetWidth(H);
    R->SetHeight(W);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            if (Direction < 1)
                Put(*R, Y, W - 1 - X, Pixel(S, X, Y));
            else
                Put(*R, H - 1 - Y, X, Pixel(S, X, Y));
    return R;
}

std::unique_ptr<TBitmap> RefMirror(const TBitmap &S, bool Horz, bool Vert)
{
    const int W = S.Width(), H = S.Height();
    auto R = CopyOf(S);
    // Horz reverses columns and Vert reverses rows; both together make a half turn. Each
    // destination is written once.
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Put(*R, Horz ? W - 1 - X : X, Vert ? H - 1 - Y : Y, Pixel(S, X, Y));
    return R;
}

// The image drawn at Delta and a second time a whole size away.
std::unique_ptr<TBitmap> RefShift(const TBitmap &S, int Delta, bool Horizontal)
{
    const int W = S.Width(), H = S.Height(), Size = Horizontal ? W : H;
    auto R = CopyOf(S);
    // The second copy sits one whole size away on the other side, which wraps the image round.
    // With W 3 and Delta 1 the offsets are 1 and -2, so column 2 lands at 0 and columns 0 and 1
    // land at 1 and 2. With W 5 and Delta 7 the offsets are 7 and 2, so columns 0 and 1 keep the
    // copy's pixels.
    for (int Offset : {Delta, Delta > 0 ? Delta - Size : Delta + Size})
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                const int DX = Horizontal ? X + Offset : X, DY = Horizontal ? Y : Y + Offset;
                if (DX >= 0 && DX < W && DY >= 0 && DY < H) Put(*R, DX, DY, Pixel(S, X, Y));
            }
    return R;
}

void RefResize(TBitmap &Bmp, int NW, int NH, TColor Color, int Position)
{
    TBitmap Kept;
    CopyBitmap(Kept, Bmp);
    Bmp.SetSize(NW, NH);
    // The whole canvas takes the colour as plain RGB first. A Position outside 0 to 8 keeps only
    // that fill.
    const TColor C = ColorToRGB(Color);
    for (int Y = 0; Y < NH; ++Y)
        for (int X = 0; X < NW; ++X)
            Put(Bmp, X, Y, {GetBValue(C), GetGValue(C), GetRValue(C)});
    if (Position < 0 || Position > 8) return;
    const int DW = NW - Kept.Width(), DH = NH - Kept.Height();
    // Each anchor's offset is zero, half or all of the size difference. Halves truncate towards
    // zero, so shrinking 16 rows to 11 at index 7 gives -5/2 = -2 and drops two rows from the top.
    const int OX[9] = {0, DW / 2, DW, DW, DW, DW / 2, 0, 0, DW / 2};
    const int OY[9] = {0, 0, 0, DH / 2, DH, DH, DH, DH / 2, DH / 2};
    for (int Y = 0; Y < Kept.Height(); ++Y)
        for (int X = 0; X < Kept.Width(); ++X) {
            const int DX = X + OX[Position], DY = Y + OY[Position];
            if (DX >= 0 && DX < NW && DY >= 0 && DY < NH) Put(Bmp, DX, DY, Pixel(Kept, X, Y));
        }
}

const std::vector<std::pair<int, int>> &MoreSizes()
{
    static std::vector<std::pair<int, int>> S = [] {
        // Adds a single pixel, a single row, narrow shapes and large ones to the shared sizes. The
        // list is built once, on the first call.
        auto V = Sizes();
        V.insert(V.end(), {{1, 1}, {2, 9}, {33, 1}, {17, 40}, {16, 32}, {256, 256}, {255, 130}});
        return V;
    }();
    return S;
}

} // namespace

TEST(TransformBytesTest, QuarterTurnsAndMirrors)
{
    AllKernelPaths([](int Level) {
        for (auto [W, H] : MoreSizes())
            for (TPixelFormat Format : {pf24bit, pf32bit}) {
                auto S = Noisy(W, H, Format, unsigned(W * 31 + H));
                // 0 and 5 check values other than ±1: the reference turns 0 like -1 and 5 like 1.
                for (int Direction : {-1, 0, 1, 5})
                    EXPECT_TRUE(
                        SameBytes(*RotateQuarter(*S, Direction), *RefQuarter(*S, Direction)))
                        << W << "x" << H << " " << Direction << " level " << Level;
                // Bit 0 of M mirrors horizontally and bit 1 vertically; M 3 does both.
                for (int M = 0; M < 4; ++M)
                    EXPECT_TRUE(
                        SameBytes(*MirrorImage(*S, M & 1, M & 2), *RefMirror(*S, M & 1, M & 2)))
                        << W << "x" << H << " " << M << " level " << Level;
            }
    });
}

TEST(TransformBytesTest, Shifts)
{
    AllKernelPaths([](int Level) {
        for (auto [W, H] : MoreSizes())
            for (TPixelFormat Format : {pf24bit, pf32bit}) {
                auto S = Noisy(W, H, Format, unsigned(W + H * 17));
                for (bool Horizontal : {true, false}) {
                    // Size+2 and -Size-1 go past a whole size. The reference then leaves some
                    // columns or rows uncovered, and those keep the source bytes.
                    const int Size = Horizontal ? W : H;
                    // Beyond ±1 too: a delta past the size leaves part of the image in place.
                    for (int Delta : {1, -1, 0, 2, -3, Size, -Size, Size + 2, -Size - 1})
                        EXPECT_TRUE(SameBytes(*ShiftImage(*S, Delta, Horizontal),
                                              *RefShift(*S, Delta, Horizontal)))
                            << W << "x" << H << " " << Delta << " " << Horizontal << " level "
                            << Level;
                }
            }
    });
}

TEST(TransformBytesTest, ResizeCanvas)
{
    struct
    {
        int W, H;
    } Sizes[] = {{16, 16}, {5, 7}, {1, 1}, {40, 3}};
    AllKernelPaths([&](int Level) {
        for (auto [W, H] : Sizes)
            for (TPixelFormat Format : {pf24bit, pf32bit}) {
                auto S = Noisy(W, H, Format, unsigned(W + H));
                for (auto [NW, NH] : {std::pair{W, H},
                                      {W + 5, H + 2},
                                      {W + 1, H - 1},
                                      {3, 2},
                                      {0, 4},
                                      {W - 1, H + 20},
                                      {256, 1}})
                    for (int Position = -1; Position <= 9; ++Position) {
                        // Two copies of one noisy bitmap are needed because ResizeCanvas and
                        // RefResize both work in place. Positions -1 and 9 lie outside the anchor
                        // table.
                        TBitmap A, B;
                        CopyBitmap(A, *S);
                        CopyBitmap(B, *S);
                        ResizeCanvas(A, NW, NH, RGB(10, 200, 30), Position);
                        // Sizes are clamped at zero before the reference gets them; {0, 4} gives a
                        // canvas with no columns.
                        RefResize(B, std::max(NW, 0), std::max(NH, 0), RGB(10, 200, 30), Position);
                        EXPECT_TRUE(SameBytes(A, B)) << W << "x" << H << " to " << NW << "x" << NH
                                                     << " at " << Position << " level " << Level;
                    }
            }
    });
}

TEST(TransformBytesTest, IndexedImagesMoveByColour)
{
    // Raw index bytes, at most 6*5 + 4*40 = 190. No palette is set, and GetPixel compares whatever
    // colours those indices read as.
    TBitmap S(7, 5, pf8bit);
    for (int Y = 0; Y < 5; ++Y)
        for (int X = 0; X < 7; ++X)
            S.ScanLine(Y)[X] = uint8_t(X * 5 + Y * 40);
    auto Turned = RotateQuarter(S, 1);
    ASSERT_EQ(Turned->PixelFormat(), pf8bit);
    for (int Y = 0; Y < 5; ++Y)
        for (int X = 0; X < 7; ++X)
            ASSERT_EQ(Turned->GetPixel(4 - Y, X), S.GetPixel(X, Y));
    auto Moved = ShiftImage(S, 1, true);
    // A shift right by 1 wraps column 6 round to column 0.
    EXPECT_EQ(Moved->GetPixel(0, 2), S.GetPixel(6, 2));
    EXPECT_EQ(Moved->GetPixel(3, 2), S.GetPixel(2, 2));
}
