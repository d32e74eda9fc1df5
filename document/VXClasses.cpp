#include "document/VXClasses.h"

#include "document/VXVariables.h"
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
}

void TImageData::TakeWork()
{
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
