#include "app/VXSelection.h"

#include "controls/PixelBox.h"
#include "document/VXClasses.h"
#include "platform/BitmapAlpha.h"
#include "raster/VXGraphics.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Copies the W x H block of Src at (SX, SY) to Dst at (DX, DY), cut to both
// bitmaps: row by row for the 24- and 32-bit formats they share, else
// through the canvas.
void CopyBlock(const TBitmap &Src, int SX, int SY, TBitmap &Dst, int DX, int DY, int W, int H)
{
    const TPixelFormat F = Src.PixelFormat();
    if (F != Dst.PixelFormat() || (F != pf24bit && F != pf32bit)) {
        TBitmap Part(W, H, F);
        Part.SetPalette(Src.Palette());
        Part.Canvas()->Draw(-SX, -SY, Src);
        Dst.Canvas()->Draw(DX, DY, Part);
        return;
    }
    const int N = F == pf32bit ? 4 : 3;
    // Cut the block where either bitmap ends.
    const int L = std::max({0, -SX, -DX}), T = std::max({0, -SY, -DY});
    const int R = std::min({W, Src.Width() - SX, Dst.Width() - DX});
    const int B = std::min({H, Src.Height() - SY, Dst.Height() - DY});
    if (L >= R || T >= B) return;
    for (int y = T; y < B; ++y)
        std::memcpy(Dst.ScanLine(DY + y) + size_t(DX + L) * N,
                    Src.ScanLine(SY + y) + size_t(SX + L) * N, size_t(R - L) * N);
}

// Repaints the cells the focus rectangle of R runs over: its four sides.
void RepaintFrame(TPixelBox &Box, const TRect &R)
{
    Box.Update(R.Left - 1, R.Top - 1, R.Right + 1, R.Top, false);
    Box.Update(R.Left - 1, R.Bottom, R.Right + 1, R.Bottom + 1, false);
    Box.Update(R.Left - 1, R.Top, R.Left, R.Bottom, false);
    Box.Update(R.Right, R.Top, R.Right + 1, R.Bottom, false);
}

} // namespace

void FillCells(TBitmap &Bmp, const TRect &Cells, TColor Color, int Alpha)
{
    TCanvas &C = *Bmp.Canvas();
    C.Brush = TBrush();
    C.Brush.Color = Color;
    C.FillRect({Cells.Left, Cells.Top, Cells.Right + 1, Cells.Bottom + 1});
    if (Alpha < 0 || Bmp.PixelFormat() != pf32bit) return;
    for (int Y = std::max(0, Cells.Top); Y <= std::min(Cells.Bottom, Bmp.Height() - 1); ++Y)
        for (int X = std::max(0, Cells.Left); X <= std::min(Cells.Right, Bmp.Width() - 1); ++X)
            Bmp.ScanLine(Y)[4 * X + 3] = uint8_t(Alpha);
}

namespace {

// The back colour's alpha when the selection was made.
int BackAlpha(const TImageData &D)
{
    return D.SelTransparent ? 0 : 255;
}

// A W x H copy of Sel, stretched as the canvas does; alpha goes along.
std::unique_ptr<TBitmap> StretchedSelection(const TBitmap &Sel, int W, int H)
{
    return MoveWithAlpha(Sel, [W, H](const TBitmap &B, bool) {
        auto Result = std::make_unique<TBitmap>(W, H, B.PixelFormat());
        Result->SetPalette(B.Palette());
        Result->Canvas()->StretchDraw({0, 0, W, H}, B);
        return Result;
    });
}

// Src over Dst, "source over", Src's alpha scaled by Opacity; a pixel of
// Skip's colour (the transparent selection mode) is left out.
void ComposeOver(const TBitmap &Src, TBitmap &Dst, int DX, int DY, int Opacity,
                 std::optional<TColor> Skip)
{
    for (int Y = std::max(0, -DY); Y < Src.Height() && DY + Y < Dst.Height(); ++Y)
        for (int X = std::max(0, -DX); X < Src.Width() && DX + X < Dst.Width(); ++X) {
            const uint8_t *S = Src.ScanLine(Y) + 4 * X;
            uint8_t *D = Dst.ScanLine(DY + Y) + 4 * (DX + X);
            if (Skip && RGB(S[2], S[1], S[0]) == *Skip) continue;
            const double A = S[3] / 255.0 * Opacity / 255.0;
            const double Under = D[3] / 255.0 * (1 - A);
            const double Out = A + Under;
            if (Out <= 0) continue;
            for (int C = 0; C < 3; ++C)
                D[C] = uint8_t(std::clamp(int((S[C] * A + D[C] * Under) / Out + 0.5), 0, 255));
            D[3] = uint8_t(Out * 255 + 0.5);
        }
}

} // namespace

TSelectionState TSelection::State(const TImageData *D) const
{
    if (FBandShown) return ssBand;
    if (D == nullptr || !D->HasSelected) return ssNone;
    return D->HasSelectionChanged ? ssChanged : ssFloating;
}

void TSelection::FollowView()
{
    FTouched = FView.Selection();
}

bool TSelection::Floats(const TImageData *D) const
{
    const TSelectionState S = State(D);
    return S == ssFloating || S == ssChanged;
}

bool TSelection::FloatsUnderTool(const TImageData *D) const
{
    return FView.CanSelect() && Floats(D);
}

// ---- The rubber band ----

void TSelection::StartBand()
{
    FTouched = FView.Selection();
    FBandShown = true;
    RepaintFrame(FView, FTouched);
}

void TSelection::MoveBand()
{
    const TRect Old = FTouched;
    FTouched = FView.Selection();
    RepaintFrame(FView, Old);
    RepaintFrame(FView, FTouched);
}

void TSelection::EndBand(TImageData &D, TColor Back, int Mode)
{
    // The band goes with the grid view's own repaint after this step.
    FBandShown = false;
    const TRect S = FView.Selection();
    const TBitmap &Org = *D.OrgBmp;
    auto Sel =
        std::make_unique<TBitmap>(S.Right - S.Left + 1, S.Bottom - S.Top + 1, Org.PixelFormat());
    FillCells(*Sel, {0, 0, Sel->Width() - 1, Sel->Height() - 1}, Back,
              EditorState.BackTransparent ? 0 : 255);
    if (Org.PixelFormat() == pf32bit)
        CopyBlock(Org, S.Left, S.Top, *Sel, 0, 0, Sel->Width(), Sel->Height());
    else
        Sel->Canvas()->Draw(-S.Left, -S.Top, Org);
    Lift(D, std::move(Sel), Back, Mode);
}

// Each paint of the view repaints what lies under its clip first, so
// inverting once at the end of it shows the band.
void TSelection::DrawBand(TCanvas &C) const
{
    if (!FBandShown) return;
    const TRect &U = FTouched;
    const int s = FView.PixelSize();
    if (FView.PixelGrid()) {
        const int p = s + 1;
        C.DrawFocusRect({p * U.Left, p * U.Top, (U.Right + 1) * p + 1, (U.Bottom + 1) * p + 1});
    } else {
        C.DrawFocusRect({s * U.Left, s * U.Top, (U.Right + 1) * s, (U.Bottom + 1) * s});
    }
}

// ---- Floating ----

void TSelection::Float(TImageData &D, std::unique_ptr<TBitmap> Pixels, TColor Back, int Mode)
{
    D.SelBmp = std::move(Pixels);
    D.SelRect = FView.Selection();
    D.SelColor = Back;
    D.SelTransparent = EditorState.BackTransparent && D.OrgBmp->PixelFormat() == pf32bit;
    D.SelMode = Mode;
    D.SelClear = true;
    FTouched = D.SelRect;
    D.HasSelected = true;
    D.HasSelectionChanged = false;
    CopyBitmap(*D.CpyBmp, *D.OrgBmp);
}

void TSelection::Lift(TImageData &D, std::unique_ptr<TBitmap> Pixels, TColor Back, int Mode)
{
    Float(D, std::move(Pixels), Back, Mode);
    CopyBitmap(*D.TmpBmp, *D.OrgBmp);
}

void TSelection::Paste(TImageData &D, std::unique_ptr<TBitmap> Pixels, TPoint At, TColor Back,
                       int Mode)
{
    // A 24-bit picture has no alpha: what is pasted goes over white; in a
    // 32-bit one a picture without alpha is opaque.
    if (D.OrgBmp->PixelFormat() != pf32bit && HasTransparency(*Pixels))
        Pixels = OverColor(*Pixels, clWhite);
    if (Pixels->PixelFormat() != D.OrgBmp->PixelFormat()) {
        Pixels->SetPixelFormat(D.OrgBmp->PixelFormat());
        MakeOpaque(*Pixels);
    }
    FView.SetSelection({At.X, At.Y, At.X + Pixels->Width() - 1, At.Y + Pixels->Height() - 1});
    // Pasted pictures leave no place behind.
    Float(D, std::move(Pixels), Back, Mode + 2);
}

void TSelection::ClearPlace(TImageData &D) const
{
    CopyBitmap(*D.TmpBmp, *D.OrgBmp);
    if (D.SelClear && (D.SelMode == 0 || D.SelMode == 1))
        FillCells(*D.TmpBmp, D.SelRect, D.SelColor, BackAlpha(D));
}

TRect TSelection::Compose(TImageData &D, int Alpha)
{
    // The first change of a floating selection opens its edit; the drop commits it.
    if (!D.HasSelectionChanged) D.BeginEdit();
    D.HasSelectionChanged = true;
    D.MarkChanged();
    ClearPlace(D);
    TBitmap &Tmp = *D.TmpBmp;

    const TRect V = FView.Selection();
    const int W = V.Right - V.Left + 1, H = V.Bottom - V.Top + 1;
    const TPixelFormat Format = D.SelBmp->PixelFormat();
    // Unstretched, the selection's own pixels serve as they are.
    std::unique_ptr<TBitmap> Stretched;
    if (W != D.SelBmp->Width() || H != D.SelBmp->Height()) {
        Stretched = std::make_unique<TBitmap>(W, H, Format);
        Stretched->Canvas()->StretchDraw({0, 0, W, H}, *D.SelBmp);
    }
    const TBitmap &S = Stretched ? *Stretched : *D.SelBmp;
    if (Format == pf32bit && D.OrgBmp->PixelFormat() == pf32bit &&
        (D.SelTransparent || HasTransparency(*D.OrgBmp) || HasTransparency(*D.SelBmp))) {
        // Transparency on either side: the selection goes over what is
        // under it, "source over", and the edit keeps the alpha it makes.
        if (Stretched) Stretched = StretchedSelection(*D.SelBmp, W, H);
        const TBitmap &SA = Stretched ? *Stretched : *D.SelBmp;
        const bool SkipBack = D.SelMode == 1 || D.SelMode == 3;
        ComposeOver(SA, Tmp, V.Left, V.Top, Alpha,
                    SkipBack ? std::optional<TColor>(ColorToRGB(D.SelColor)) : std::nullopt);
        D.KeepWorkAlpha();
        D.ShowWork();
        return Repaint(D, V);
    }
    TBitmap Under(W, H, Format);
    CopyBlock(Tmp, V.Left, V.Top, Under, 0, 0, W, H);
    if (D.SelMode == 1 || D.SelMode == 3)
        DrawTransparent(*Under.Canvas(), 0, 0, S, D.SelColor);
    else
        CopyBlock(S, 0, 0, Under, 0, 0, W, H);
    if (Alpha >= 255)
        CopyBlock(Under, 0, 0, Tmp, V.Left, V.Top, W, H);
    else
        BlendBitmapAt(Under, Tmp, V.Left, V.Top, Alpha / 255.0L);
    D.ShowWork();
    return Repaint(D, V);
}

TRect TSelection::Repaint(TImageData &D, const TRect &V)
{
    TBitmap &Tmp = *D.TmpBmp;
    const TRect U{std::min(FTouched.Left, V.Left) - 1, std::min(FTouched.Top, V.Top) - 1,
                  std::max(FTouched.Right, V.Right) + 1, std::max(FTouched.Bottom, V.Bottom) + 1};
    FView.Update(U.Left, U.Top, U.Right, U.Bottom, true);
    CopyBitmap(*D.CpyBmp, Tmp);
    FTouched = V;
    return U;
}

void TSelection::Drop(TImageData &D, bool ClearView)
{
    if (!D.HasSelected) return;
    if (D.HasSelectionChanged) D.CommitEdit();
    if (ClearView) FView.SetSelection({-1, -1, -1, -1});
    D.HasSelected = false;
    D.HasSelectionChanged = false;
}

void TSelection::Delete(TImageData &D)
{
    if (!D.HasSelected) return;
    if (!D.HasSelectionChanged) D.BeginEdit();
    D.HasSelectionChanged = true;
    ClearPlace(D);
    if (D.SelTransparent) D.KeepWorkAlpha();
    Drop(D, true);
}

std::unique_ptr<TBitmap> TSelection::Pixels(const TImageData &D) const
{
    const TRect V = FView.Selection();
    const int W = V.Right - V.Left + 1, H = V.Bottom - V.Top + 1;
    if (D.SelBmp->PixelFormat() == pf32bit) return StretchedSelection(*D.SelBmp, W, H);
    auto B = std::make_unique<TBitmap>(W, H, D.SelBmp->PixelFormat());
    B->SetPalette(D.SelBmp->Palette());
    B->Canvas()->StretchDraw({0, 0, B->Width(), B->Height()}, *D.SelBmp);
    return B;
}
