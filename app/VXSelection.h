// The selection tool's state machine: the rubber band drawn on the grid view,
// the floating selection lifted from it or pasted, its composition into the
// working bitmap while it moves, stretches or changes, and its drop into the
// image. The document keeps the floating selection (SelBmp, SelRect, ...), so
// that it goes with its page; the band belongs to the view.
//
//   none     --StartBand-->        band
//   band     --MoveBand-->         band
//   band     --EndBand-->          floating   (the cells under the band lifted)
//   none     --Lift-->             floating   (select all)
//   none     --Paste-->            changed    (composed at once)
//   floating --Compose-->          changed    (opens the edit: one undo step)
//   changed  --Compose-->          changed
//   floating --Drop-->             none       (the image stays as it was)
//   changed  --Drop-->             none       (the edit commits)
//   floating|changed --Delete-->   none       (the place it left is cleared)
#pragma once

#include "platform/Bitmap.h"
#include "platform/Types.h"

#include <memory>

class TCanvas;
class TImageData;
class TPixelBox;

enum TSelectionState
{
    ssNone,     // no band, nothing floats
    ssBand,     // the rubber band is out
    ssFloating, // a selection floats, unchanged since it was made
    ssChanged,  // a floating selection was moved, stretched or recomposed
};

// Fills the inclusive cell block Cells of Bmp with Color; in a 32-bit bitmap
// the cells' alpha becomes Alpha (0 ... 255) unless it is negative.
void FillCells(TBitmap &Bmp, const TRect &Cells, TColor Color, int Alpha = -1);

class TSelection
{
public:
    explicit TSelection(TPixelBox &View) : FView(View) {}

    TSelectionState State(const TImageData *D) const;
    // A selection floats on D (changed or not).
    bool Floats(const TImageData *D) const;
    // ... and the view is the selection tool's.
    bool FloatsUnderTool(const TImageData *D) const;
    // The cells the selection covered last (band or floating selection): what
    // the next step repaints besides its new place.
    TRect Touched() const { return FTouched; }
    // The view shows another document's selection (a tab change).
    void FollowView();

    // The rubber band follows the view's selection while the user drags it.
    void StartBand();
    void MoveBand();
    // The cells under the band float; past the image they hold Back, the
    // colour that fills the place they leave. Mode is the selection-mode
    // picker's index (0 opaque, 1 transparent).
    void EndBand(TImageData &D, TColor Back, int Mode);
    // Draws the band's focus rectangle at the end of a paint of the view.
    void DrawBand(TCanvas &C) const;

    // Floats Pixels at the view's selection, lifted from the image there.
    void Lift(TImageData &D, std::unique_ptr<TBitmap> Pixels, TColor Back, int Mode);
    // Floats Pixels pasted with the top-left corner at At (then Compose).
    void Paste(TImageData &D, std::unique_ptr<TBitmap> Pixels, TPoint At, TColor Back, int Mode);
    // Composes the floating selection at the view's selection into the
    // working bitmap with opacity Alpha (0 ... 255) and repaints the cells
    // that changed; returns them. The first composition opens the edit.
    TRect Compose(TImageData &D, int Alpha);
    // Ends the floating selection; a changed one commits its edit.
    void Drop(TImageData &D, bool ClearView);
    // Clears the place the selection was lifted from and drops it.
    void Delete(TImageData &D);
    // The floating selection's pixels at the view selection's size.
    std::unique_ptr<TBitmap> Pixels(const TImageData &D) const;

private:
    void Float(TImageData &D, std::unique_ptr<TBitmap> Pixels, TColor Back, int Mode);
    // The place the selection leaves, filled when it was lifted opaque or
    // transparent (not when pasted).
    void ClearPlace(TImageData &D) const;
    // Repaints the cells of the last and the new place V; returns them.
    TRect Repaint(TImageData &D, const TRect &V);

    TPixelBox &FView;
    TRect FTouched{-1, -1, -1, -1};
    bool FBandShown = false;
};
