#include "document/VXClasses.h"

#include "document/VXVariables.h"
#include "platform/BitmapAlpha.h"
#include "raster/VXGraphics.h"

#include <algorithm>

TEditorState EditorState;

namespace {

constexpr int MinSide = 4;
constexpr int MaxSide = 256;

// Clamps the size to 4..256 keeping the top-left pixels; pixels added by
// enlarging are white, like the rest of a new image.
void ClampSize(TBitmap &Bmp)
{
    const int OldW = Bmp.Width(), OldH = Bmp.Height();
    const int W = std::clamp(OldW, MinSide, MaxSide), H = std::clamp(OldH, MinSide, MaxSide);
    if (W == OldW && H == OldH) return;
    Bmp.SetSize(W, H);
    for (int Y = 0; Y < H; ++Y)
        for (int X = Y < OldH ? OldW : 0; X < W; ++X)
            Bmp.SetPixel(X, Y, clWhite);
    if (Bmp.PixelFormat() == pf32bit)
        for (int Y = 0; Y < H; ++Y)
            for (int X = Y < OldH ? OldW : 0; X < W; ++X)
                Bmp.ScanLine(Y)[4 * X + 3] = 255;
}

std::unique_ptr<TBitmap> CopyOf(const TBitmap &Source)
{
    auto Copy = std::make_unique<TBitmap>();
    Copy->Assign(Source);
    return Copy;
}

} // namespace

TImageData::TImageData(int Width, int Height, TPixelFormat PixelFormat)
    : OrgBmp(std::make_unique<TBitmap>())
{
    OrgBmp->SetPixelFormat(PixelFormat);
    if (OrgBmp->PixelFormat() != pf24bit && OrgBmp->PixelFormat() != pf32bit)
        OrgBmp->SetPixelFormat(pf24bit);
    OrgBmp->SetSize(std::clamp(Width, MinSide, MaxSide), std::clamp(Height, MinSide, MaxSide));
    for (int Y = 0; Y < OrgBmp->Height(); ++Y)
        for (int X = 0; X < OrgBmp->Width(); ++X)
            OrgBmp->SetPixel(X, Y, clWhite);
    // The fourth byte is alpha: a new image is opaque.
    MakeOpaque(*OrgBmp);
    InitImageData();
}

TImageData::TImageData(const QString &BitmapFilename, const TBitmap &Bitmap)
    : OrgBmp(CopyOf(Bitmap))
{
    if (OrgBmp->PixelFormat() != pf24bit && OrgBmp->PixelFormat() != pf32bit)
        OrgBmp->SetPixelFormat(pf24bit);
    ClampSize(*OrgBmp);
    InitImageData();
    Filename = BitmapFilename;
}

TImageData::TImageData(TIconPageTag, const QString &BitmapFilename, const TBitmap &Bitmap)
    : OrgBmp(CopyOf(Bitmap))
{
    if (OrgBmp->PixelFormat() != pf32bit) {
        // Pictures without a fourth byte are opaque.
        OrgBmp->SetPixelFormat(pf32bit);
        for (int Y = 0; Y < OrgBmp->Height(); ++Y) {
            uint8_t *Line = OrgBmp->ScanLine(Y);
            for (int X = 0; X < OrgBmp->Width(); ++X)
                Line[X * 4 + 3] = 255;
        }
    }
    // Icon entries may be smaller than the editor's own pictures.
    const int W = std::min(OrgBmp->Width(), MaxSide), H = std::min(OrgBmp->Height(), MaxSide);
    if (W != OrgBmp->Width() || H != OrgBmp->Height()) OrgBmp->SetSize(W, H);
    InitImageData();
    Filename = BitmapFilename;
    IsIconPage = true;
}

std::unique_ptr<TImageData> TImageData::NewIconPage(const QString &BitmapFilename,
                                                    const TBitmap &Bitmap)
{
    return std::unique_ptr<TImageData>(new TImageData(TIconPageTag{}, BitmapFilename, Bitmap));
}

TImageData::~TImageData()
{
    --FInstances;
    // The order the bitmaps were documented to be freed in; OutBmp is not owned.
    BakBmp.reset();
    RefBmp.reset();
    SelBmp.reset();
    CpyBmp.reset();
    TmpBmp.reset();
    OrgBmp.reset();
    UndoList.clear();
}

void TImageData::InitImageData()
{
    ++FInstances;
    TmpBmp = CopyOf(*OrgBmp);
    CpyBmp = CopyOf(*OrgBmp);
    OutBmp = OrgBmp.get();
    Selection = {-1, -1, -1, -1};
    HasSelected = false;
    HasChanged = false;
    DefaultForeColor = clBlack;
    DefaultBackColor = clWhite;
    Grid = PixelGrid;
    Size = PixelSize;
    PositionHorz = 0;
    PositionVert = 0;
    Lock = false;
}

void TImageData::AddUndo()
{
    DelRedo();
    // Out of memory leaves the list as it was (without the redo part).
    UndoList.push_back(*OrgBmp);
    UndoItem = int(UndoList.size());
    while (UndoList.Bytes() > UndoCeiling && UndoList.size() > 1) {
        UndoList.pop_front();
        --UndoItem;
    }
}

void TImageData::DelRedo()
{
    while (UndoItem < int(UndoList.size()))
        UndoList.pop_back();
}

void TImageData::BeginEdit(bool RecordUndo)
{
    EndEdit();
    if (RecordUndo) AddUndo();
    CopyBitmap(*TmpBmp, *OrgBmp);
    CopyBitmap(*CpyBmp, *OrgBmp);
    FEditLive = true;
    FEditUndo = RecordUndo;
    FEditCommitted = false;
    const bool Alpha = HasTransparency(*OrgBmp);
    FEditProbes = Alpha;
    FEditOpaque = OrgBmp->PixelFormat() == pf32bit && !Alpha;
    FKeepAlpha = false;
    FErase = false;
    FHole = false;
    FProbesDrawn = false;
}

void TImageData::SetHole(bool Value)
{
    if (!FEditLive || OrgBmp->PixelFormat() != pf32bit) return;
    FHole = Value;
    if (Value) FEditProbes = true;
}

void TImageData::SetErase(bool Value)
{
    if (!FEditLive || OrgBmp->PixelFormat() != pf32bit) return;
    FErase = Value;
    if (Value) FEditProbes = true;
}

void TImageData::ResetProbes(const TRect &Area)
{
    const int W = OrgBmp->Width(), H = OrgBmp->Height();
    TRect Old = FProbeArea;
    for (auto *Probe : {&ProbeBlack, &ProbeWhite, &HoleProbe}) {
        if (!*Probe) *Probe = std::make_unique<TBitmap>();
        TBitmap &P = **Probe;
        if (P.PixelFormat() != pf32bit || P.Width() != W || P.Height() != H) {
            P.SetPixelFormat(pf32bit);
            P.SetSize(W, H);
            FProbesClean = false;
        }
    }
    if (!FProbesClean) Old = TRect{0, 0, W - 1, H - 1};
    const int Left = std::max(0, Old.Left), Right = std::min(W - 1, Old.Right);
    for (int Y = std::max(0, Old.Top); Y <= std::min(H - 1, Old.Bottom) && Left <= Right; ++Y)
        for (auto *Probe : {&ProbeBlack, &ProbeWhite, &HoleProbe}) {
            // Opaque black is 0x000000FF... per pixel, opaque white all 0xFF.
            uint8_t *Row = (*Probe)->ScanLine(Y) + 4 * Left;
            if (Probe != &ProbeBlack) {
                std::fill(Row, Row + 4 * (Right - Left + 1), uint8_t(255));
                continue;
            }
            for (int X = Left; X <= Right; ++X, Row += 4)
                Row[0] = Row[1] = Row[2] = 0, Row[3] = 255;
        }
    FProbesClean = true;
    FProbesDrawn = true;
    FProbeArea = TRect{std::max(0, Area.Left), std::max(0, Area.Top), std::min(W - 1, Area.Right),
                       std::min(H - 1, Area.Bottom)};
}

namespace {

// How much of each pixel the stroke on the probes covers, times Opacity,
// lowers the alpha of Work (a copy of the image); colours stay. Without
// Black, the stroke was drawn in black on White alone.
void EraseByProbes(TBitmap &Work, const TBitmap *Black, const TBitmap &White, int Opacity,
                   const TRect &Area)
{
    static const uint8_t None[4] = {0, 0, 0, 255};
    for (int Y = std::max(0, Area.Top); Y <= std::min(Work.Height() - 1, Area.Bottom); ++Y) {
        const int Left = std::max(0, Area.Left);
        const uint8_t *B = Black ? Black->ScanLine(Y) + 4 * Left : None;
        const int Step = Black ? 4 : 0;
        const uint8_t *W = White.ScanLine(Y) + 4 * Left;
        uint8_t *P = Work.ScanLine(Y) + 4 * Left;
        for (int X = Left; X <= std::min(Work.Width() - 1, Area.Right);
             ++X, B += Step, W += 4, P += 4) {
            int Through = 0;
            for (int C = 0; C < 3; ++C)
                Through = std::max(Through, W[C] - B[C]);
            const int Cover = (255 - std::clamp(Through, 0, 255)) * Opacity;
            P[3] = uint8_t((P[3] * (255 * 255 - Cover) + 255 * 255 / 2) / (255 * 255));
        }
    }
}

} // namespace

void TImageData::ComposeWork(int Opacity)
{
    Opacity = std::clamp(Opacity, 0, 255);
    // Probes of an earlier edit tell nothing about this one.
    const bool Probes = FEditProbes && FProbesDrawn;
    if (FErase && Probes) {
        CopyBitmap(*TmpBmp, *OrgBmp);
        EraseByProbes(*TmpBmp, ProbeBlack.get(), *ProbeWhite, Opacity, FProbeArea);
        FKeepAlpha = true;
        return;
    }
    if (FHole && Probes) {
        // The fill takes transparency away first; the outline goes over that.
        if (!HoleBase) HoleBase = std::make_unique<TBitmap>();
        CopyBitmap(*HoleBase, *OrgBmp);
        EraseByProbes(*HoleBase, nullptr, *HoleProbe, Opacity, FProbeArea);
        ApplyAlpha(*OrgBmp, *TmpBmp, Opacity / 255.0L);
        CompositeEdit(*HoleBase, *TmpBmp, *ProbeBlack, *ProbeWhite, Opacity, &FProbeArea);
        FKeepAlpha = true;
        return;
    }
    ApplyAlpha(*OrgBmp, *TmpBmp, Opacity / 255.0L);
    if (Probes) CompositeEdit(*OrgBmp, *TmpBmp, *ProbeBlack, *ProbeWhite, Opacity, &FProbeArea);
}

void TImageData::TakeWork()
{
    // The engine's routines leave the fourth byte as they like: an edit that
    // began opaque stays opaque unless it made transparency on purpose.
    if (FEditOpaque && !FKeepAlpha) MakeOpaque(*TmpBmp);
    CopyBitmap(*OrgBmp, *TmpBmp);
    HasChanged = true;
    ++FGeneration;
}

void TImageData::CommitWork()
{
    if (!FEditLive) return;
    TakeWork();
    FEditCommitted = true;
}

void TImageData::CommitEdit()
{
    if (!FEditLive) return;
    TakeWork();
    EndEdit();
}

void TImageData::CancelEdit()
{
    if (!FEditLive) return;
    // The step is the last one recorded unless something else recorded since.
    if (FEditUndo && !FEditCommitted && UndoItem == int(UndoList.size()) && UndoItem > 0) {
        UndoList.pop_back();
        --UndoItem;
    }
    CopyBitmap(*TmpBmp, *OrgBmp);
    EndEdit();
}

void TImageData::EndEdit()
{
    FEditProbes = FEditOpaque = FKeepAlpha = FErase = FHole = false;
    FEditLive = false;
    FEditUndo = false;
    FEditCommitted = false;
    OutBmp = OrgBmp.get();
}

bool TImageData::Undo()
{
    EndEdit();
    if (UndoItem > int(UndoList.size()) - 1) {
        if (UndoItem == 0) return false;
        AddUndo();
        --UndoItem;
    }
    if (UndoItem <= 0) return false;
    UndoList.Restore(size_t(UndoItem) - 1, *OrgBmp);
    --UndoItem;
    ++FGeneration;
    return true;
}

bool TImageData::Redo()
{
    EndEdit();
    if (!CanRedo()) return false;
    UndoList.Restore(size_t(UndoItem) + 1, *OrgBmp);
    ++UndoItem;
    ++FGeneration;
    return true;
}
