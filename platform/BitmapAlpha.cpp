/*
 * Reads and writes the straight alpha in the fourth byte of pf32bit pixels, and wraps colour
 * routines so that alpha survives them. Most functions walk rows through ScanLine with four bytes
 * per pixel, and return early or give 255 for any other format. ApplyKeepingAlpha fills hidden
 * colours before its routine and copies the source alpha back after it. MoveWithAlpha runs its
 * routine on the colours and again on a picture whose colour bytes carry the alpha, then joins the
 * two results. CompositeEdit works out how much an edit covers, and in what colour, from copies
 * painted on black and on white.
 */
#include "platform/BitmapAlpha.h"

#include <algorithm>
#include <cstring>

bool HasTransparency(const TBitmap &Bitmap)
{
    if (Bitmap.PixelFormat() != pf32bit) return false;
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        const uint8_t *P = Bitmap.ScanLine(Y);
        // Stops at the first alpha below 255. An empty bitmap gives false.
        for (int X = 0; X < Bitmap.Width(); ++X)
            if (P[4 * X + 3] != 255) return true;
    }
    return false;
}

int PixelAlpha(const TBitmap &Bitmap, int X, int Y)
{
    if (Bitmap.PixelFormat() != pf32bit || X < 0 || Y < 0 || X >= Bitmap.Width() ||
        Y >= Bitmap.Height())
        return 255;
    return Bitmap.ScanLine(Y)[4 * X + 3];
}

void MakeOpaque(TBitmap &Bitmap)
{
    if (Bitmap.PixelFormat() != pf32bit) return;
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        uint8_t *P = Bitmap.ScanLine(Y);
        for (int X = 0; X < Bitmap.Width(); ++X)
            P[4 * X + 3] = 255;
    }
}

std::unique_ptr<TBitmap> OverColor(const TBitmap &Bitmap, TColor Back)
{
    auto Result = std::make_unique<TBitmap>();
    Result->Assign(Bitmap);
    if (Bitmap.PixelFormat() != pf32bit) {
        // Other formats are only converted to pf24bit and are not blended.
        Result->SetPixelFormat(pf24bit);
        return Result;
    }
    // Listed in blue, green, red order so that C indexes the pixel's own bytes.
    const int Under[3] = {GetBValue(Back), GetGValue(Back), GetRValue(Back)};
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        uint8_t *P = Result->ScanLine(Y);
        // Each channel is rounded to the nearest value: colour 200 at alpha 128 over 0 gives
        // (25600 + 127) / 255 = 100.
        for (int X = 0; X < Bitmap.Width(); ++X, P += 4)
            for (int C = 0; C < 3; ++C)
                P[C] = uint8_t((P[C] * P[3] + Under[C] * (255 - P[3]) + 127) / 255);
    }
    // In the copy's own memory: a large picture is not held a third time.
    Result->DropFourthByte();
    return Result;
}

std::vector<uint8_t> AlphaPlane(const TBitmap &Bitmap)
{
    // Starting at 255 makes the plane of a non-pf32bit bitmap fully opaque.
    std::vector<uint8_t> Plane(size_t(Bitmap.Width()) * size_t(Bitmap.Height()), 255);
    if (Bitmap.PixelFormat() != pf32bit) return Plane;
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        const uint8_t *P = Bitmap.ScanLine(Y);
        uint8_t *A = Plane.data() + size_t(Y) * size_t(Bitmap.Width());
        for (int X = 0; X < Bitmap.Width(); ++X)
            A[X] = P[4 * X + 3];
    }
    return Plane;
}

void SetAlphaPlane(TBitmap &Bitmap, const std::vector<uint8_t> &Plane)
{
    // A plane of the wrong size leaves the bitmap unchanged.
    if (Bitmap.PixelFormat() != pf32bit ||
        Plane.size() != size_t(Bitmap.Width()) * size_t(Bitmap.Height()))
        return;
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        uint8_t *P = Bitmap.ScanLine(Y);
        const uint8_t *A = Plane.data() + size_t(Y) * size_t(Bitmap.Width());
        for (int X = 0; X < Bitmap.Width(); ++X)
            P[4 * X + 3] = A[X];
    }
}

void FillHiddenColors(TBitmap &Bitmap)
{
    if (Bitmap.PixelFormat() != pf32bit) return;
    const int W = Bitmap.Width(), H = Bitmap.Height();
    // A breadth-first search from every visible pixel at once: each hidden
    // pixel takes the colour of the one that reached it first.
    std::vector<int> Queue;
    std::vector<bool> Done(size_t(W) * size_t(H), false);
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t *P = Bitmap.ScanLine(Y);
        for (int X = 0; X < W; ++X)
            if (P[4 * X + 3]) {
                Queue.push_back(Y * W + X);
                Done[size_t(Y * W + X)] = true;
            }
    }
    // The queue grows while it is read, so it is walked by index rather than by iterator, which
    // push_back could invalidate. With no visible pixel the queue is empty and nothing changes.
    for (size_t I = 0; I < Queue.size(); ++I) {
        const int X = Queue[I] % W, Y = Queue[I] / W;
        const uint8_t *From = Bitmap.ScanLine(Y) + 4 * X;
        const int Steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto &S : Steps) {
            const int NX = X + S[0], NY = Y + S[1];
            if (NX < 0 || NY < 0 || NX >= W || NY >= H || Done[size_t(NY * W + NX)]) continue;
            Done[size_t(NY * W + NX)] = true;
            // Only blue, green and red are copied, so the filled pixel keeps alpha 0.
            std::memcpy(Bitmap.ScanLine(NY) + 4 * NX, From, 3);
            Queue.push_back(NY * W + NX);
        }
    }
}

std::vector<uint8_t> SameColorRegion(const TBitmap &Bitmap, int X, int Y)
{
    const int W = Bitmap.Width(), H = Bitmap.Height();
    if (X < 0 || Y < 0 || X >= W || Y >= H) return {};
    const bool Alpha = Bitmap.PixelFormat() == pf32bit;
    // Visible pixels pack B, G, R and A into the low 32 bits. Every transparent pixel maps to bit
    // 40, a value no packed pixel can reach.
    auto Key = [&](int PX, int PY) -> uint64_t {
        if (!Alpha) return Bitmap.GetPixel(PX, PY);
        const uint8_t *P = Bitmap.ScanLine(PY) + 4 * PX;
        if (P[3] == 0) return uint64_t(1) << 40;
        return uint64_t(P[0]) | uint64_t(P[1]) << 8 | uint64_t(P[2]) << 16 | uint64_t(P[3]) << 24;
    };
    const uint64_t Pressed = Key(X, Y);
    std::vector<uint8_t> Region(size_t(W) * size_t(H), 0);
    // Each pixel is marked before it is pushed, so it enters the stack at most once.
    std::vector<int> Stack{Y * W + X};
    Region[size_t(Y * W + X)] = 1;
    while (!Stack.empty()) {
        const int PX = Stack.back() % W, PY = Stack.back() / W;
        Stack.pop_back();
        const int Steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto &S : Steps) {
            const int NX = PX + S[0], NY = PY + S[1];
            if (NX < 0 || NY < 0 || NX >= W || NY >= H || Region[size_t(NY * W + NX)] ||
                Key(NX, NY) != Pressed)
                continue;
            Region[size_t(NY * W + NX)] = 1;
            Stack.push_back(NY * W + NX);
        }
    }
    return Region;
}

std::unique_ptr<TBitmap> ApplyKeepingAlpha(const TBitmap &Src, const TBitmapRoutine &Routine)
{
    if (!HasTransparency(Src)) {
        std::unique_ptr<TBitmap> Result = Routine(Src);
        // Forces alpha back to 255 in case the routine changed the fourth byte.
        if (Result) MakeOpaque(*Result);
        return Result;
    }
    TBitmap Work;
    Work.Assign(Src);
    FillHiddenColors(Work);
    std::unique_ptr<TBitmap> Result = Routine(Work);
    // A result that is not pf32bit or differs in size is returned without the source alpha.
    if (!Result || Result->PixelFormat() != pf32bit || Result->Width() != Src.Width() ||
        Result->Height() != Src.Height())
        return Result;
    for (int Y = 0; Y < Src.Height(); ++Y) {
        const uint8_t *S = Src.ScanLine(Y);
        uint8_t *D = Result->ScanLine(Y);
        // Transparent pixels take back all four original bytes, their hidden colour included. The
        // others take only the source alpha.
        for (int X = 0; X < Src.Width(); ++X) {
            // Fully transparent pixels stay exactly as they were.
            if (S[4 * X + 3] == 0)
                std::memcpy(D + 4 * X, S + 4 * X, 4);
            else
                D[4 * X + 3] = S[4 * X + 3];
        }
    }
    return Result;
}

namespace {

// Src with blue, green and red all set to its alpha (or, with Premultiply,
// its colours multiplied by the alpha).
std::unique_ptr<TBitmap> Derived(const TBitmap &Src, bool Premultiply)
{
    // Each channel becomes (C * A + 127) / 255 when premultiplied, or else A itself.
    auto Result = std::make_unique<TBitmap>();
    Result->Assign(Src);
    for (int Y = 0; Y < Src.Height(); ++Y) {
        uint8_t *P = Result->ScanLine(Y);
        for (int X = 0; X < Src.Width(); ++X, P += 4) {
            const int A = P[3];
            for (int C = 0; C < 3; ++C)
                P[C] = uint8_t(Premultiply ? (P[C] * A + 127) / 255 : A);
        }
    }
    return Result;
}

} // namespace

std::unique_ptr<TBitmap> MoveWithAlpha(const TBitmap &Src, const TMoveRoutine &Routine, bool Blends)
{
    if (!HasTransparency(Src)) {
        std::unique_ptr<TBitmap> Result = Routine(Src, false);
        if (Result) MakeOpaque(*Result);
        return Result;
    }
    // The temporary from Derived lives until the end of the full expression, so it outlives the
    // Routine call.
    std::unique_ptr<TBitmap> Result = Routine(Blends ? *Derived(Src, true) : Src, false);
    std::unique_ptr<TBitmap> Alpha = Routine(*Derived(Src, false), true);
    if (!Result || !Alpha || Result->PixelFormat() != pf32bit || Alpha->PixelFormat() != pf32bit ||
        Alpha->Width() != Result->Width() || Alpha->Height() != Result->Height())
        return Result;
    for (int Y = 0; Y < Result->Height(); ++Y) {
        uint8_t *P = Result->ScanLine(Y);
        const uint8_t *A = Alpha->ScanLine(Y);
        for (int X = 0; X < Result->Width(); ++X, P += 4) {
            // The moved alpha is read from the blue byte of the second result.
            const int Value = A[4 * X];
            P[3] = uint8_t(Value);
            // At 0 there is nothing to divide by, and at 255 the division would change nothing.
            if (!Blends || Value == 0 || Value == 255) continue;
            for (int C = 0; C < 3; ++C)
                P[C] = uint8_t(std::min(255, (P[C] * 255 + Value / 2) / Value));
        }
    }
    return Result;
}

void CompositeEdit(const TBitmap &Picture, TBitmap &Edited, const TBitmap &OnBlack,
                   const TBitmap &OnWhite, int Opacity, const TRect *Area)
{
    // The rectangle is inclusive. An Area outside the picture clips to an empty range, and the
    // loops do not run.
    int Left = 0, Top = 0, Right = Picture.Width() - 1, Bottom = Picture.Height() - 1;
    if (Area != nullptr) {
        Left = std::max(Left, Area->Left), Top = std::max(Top, Area->Top);
        Right = std::min(Right, Area->Right), Bottom = std::min(Bottom, Area->Bottom);
    }
    for (int Y = Top; Y <= Bottom; ++Y) {
        const uint8_t *P = Picture.ScanLine(Y) + 4 * Left;
        const uint8_t *B = OnBlack.ScanLine(Y) + 4 * Left;
        const uint8_t *W = OnWhite.ScanLine(Y) + 4 * Left;
        uint8_t *E = Edited.ScanLine(Y) + 4 * Left;
        for (int X = Left; X <= Right; ++X, P += 4, B += 4, W += 4, E += 4) {
            // Opaque pixels keep Edited's colour as it is. Only their alpha is forced to 255.
            if (P[3] == 255) {
                E[3] = 255;
                continue;
            }
            // What the edit lets through of the picture shows on white.
            int Through = 0;
            // A channel that differs between white and black shows picture through the edit. Full
            // cover makes the two equal, giving 0.
            for (int C = 0; C < 3; ++C)
                Through = std::max(Through, W[C] - B[C]);
            // Cover is (1 - Through / 255) * Opacity / 255. Through 0 at Opacity 255 gives 1, and
            // Through 255 gives 0.
            const double Cover = (255 - std::clamp(Through, 0, 255)) / 255.0 * Opacity / 255.0;
            // The picture counts only through the part the edit leaves uncovered ("source over").
            const double Under = P[3] / 255.0 * (1 - Cover);
            const double Alpha = Cover + Under;
            // Alpha is 0 only when the edit covers nothing and the pixel is fully transparent, so
            // the pixel is kept exactly.
            if (Alpha <= 0) {
                std::memcpy(E, P, 4);
                continue;
            }
            // On black the edit shows its colour already multiplied by its cover.
            for (int C = 0; C < 3; ++C)
                E[C] = uint8_t(
                    std::clamp(int((B[C] * Opacity / 255.0 + P[C] * Under) / Alpha + 0.5), 0, 255));
            // Rounded to the nearest byte, so an alpha of 0.5 gives 128.
            E[3] = uint8_t(Alpha * 255 + 0.5);
        }
    }
}
