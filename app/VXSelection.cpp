#include "app/VXSelection.h"

#include "controls/PixelBox.h"
#include "document/VXClasses.h"
#include "raster/VXGraphics.h"

#include <algorithm>
#include <cstring>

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

void FillCells(TBitmap &Bmp, const TRect &Cells, TColor Color)
{
    TCanvas &C = *Bmp.Canvas();
    C.Brush = TBrush();
    C.Brush.Color = Color;
    C.FillRect({Cells.Left, Cells.Top, Cells.Right + 1, Cells.Bottom + 1});
}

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
    FillCells(*Sel, {0, 0, Sel->Width() - 1, Sel->Height() - 1}, Back);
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
    if (Pixels->PixelFormat() != D.OrgBmp->PixelFormat())
        Pixels->SetPixelFormat(D.OrgBmp->PixelFormat());
    FView.SetSelection({At.X, At.Y, At.X + Pixels->Width() - 1, At.Y + Pixels->Height() - 1});
    // Pasted pictures leave no place behind.
    Float(D, std::move(Pixels), Back, Mode + 2);
}

void TSelection::ClearPlace(TImageData &D) const
{
    CopyBitmap(*D.TmpBmp, *D.OrgBmp);
    if (D.SelClear && (D.SelMode == 0 || D.SelMode == 1))
        FillCells(*D.TmpBmp, D.SelRect, D.SelColor);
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
    Drop(D, true);
}

std::unique_ptr<TBitmap> TSelection::Pixels(const TImageData &D) const
{
    const TRect V = FView.Selection();
    auto B = std::make_unique<TBitmap>(V.Right - V.Left + 1, V.Bottom - V.Top + 1,
                                       D.SelBmp->PixelFormat());
    B->SetPalette(D.SelBmp->Palette());
    B->Canvas()->StretchDraw({0, 0, B->Width(), B->Height()}, *D.SelBmp);
    return B;
}
