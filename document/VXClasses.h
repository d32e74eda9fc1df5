// One open image document (TImageData) and the tool settings that all
// documents share (EditorState).
#pragma once

#include "document/VXUndo.h"
#include "platform/Bitmap.h"
#include "platform/Types.h"

#include <QString>
#include <atomic>
#include <memory>
#include <vector>

// The program-wide tool settings, read and written through the properties
// Tool ... Smooth of any TImageData. Nothing here is saved between runs.
struct TEditorState
{
    int Tool = 0; // tool button number minus 1: 0 selection, 1 colour picker, 10 fill, 11 text
    TColor ForeColor = clBlack;
    TColor ForeGradientColor = clBlack;
    TColor BackColor = clWhite;
    TColor BackGradientColor = clWhite;
    // Cell indices of the style pickers (columns * row + column).
    int SelectionMode = 0; // 0 opaque, 1 transparent
    int PenWidth = 0;
    int BrushMode = 0;
    int BrushPen = 0;
    int Polygon = 0;
    int Gradient = 0;
    QString Text;    // what the text tool draws
    int Alpha = 255; // opacity of drawing and of the floating selection
    // The fore or back colour is "Transparent" (its TColor is then not used
    // for painting).
    bool ForeTransparent = false;
    bool BackTransparent = false;
    bool Smooth = false;
};

extern TEditorState EditorState;

// An image with its working bitmaps, floating selection, view state, file
// name, changed flag and undo history.
//
// Undo model: UndoList holds snapshots of OrgBmp (stored compactly, VXUndo.h). While the user
// edits, each snapshot is the image before one edit and UndoItem equals the count (the image on
// screen is not in the list). After an undo the image on screen is the snapshot at UndoItem and the
// entries after it are the redo part.
class TImageData
{
public:
    // A new white image; sizes are clamped to 4..256, formats other than
    // pf24bit and pf32bit become pf24bit.
    TImageData(int Width, int Height, TPixelFormat PixelFormat);
    // A document from a loaded or pasted bitmap, which is copied (the caller
    // keeps its own), converted and clamped as above. BitmapFilename becomes
    // Filename (empty for an image from the clipboard).
    TImageData(const QString &BitmapFilename, const TBitmap &Bitmap);
    // A page of an icon file: kept at its own size (1..256 a side) and as
    // pf32bit with its alpha; other formats become opaque pf32bit.
    static std::unique_ptr<TImageData> NewIconPage(const QString &BitmapFilename,
                                                   const TBitmap &Bitmap);
    ~TImageData();
    TImageData(const TImageData &) = delete;
    TImageData &operator=(const TImageData &) = delete;

    // Records the current OrgBmp as an undo step, dropping the redo part first,
    // then the oldest steps while the history takes more than UndoCeiling.
    // Out of memory leaves the snapshots as they were (without the redo part).
    void AddUndo();
    // Drops the redo part of the history.
    void DelRedo();
    bool CanUndo() const { return UndoItem > 0; }
    bool CanRedo() const { return UndoItem < int(UndoList.size()) - 1; }
    // Undo and redo close an open edit without taking its work.
    // One step back: when the image on screen is not yet in the list it is
    // recorded first. Copies the snapshot into OrgBmp and returns true, or
    // returns false when there is nothing to undo. HasChanged is not touched.
    bool Undo();
    // One step forward; false when there is nothing to redo.
    bool Redo();

    // ---- The edit transaction ----
    // Every change of the image goes through here, so that a rule that every
    // edit must obey is kept in TakeWork alone. BeginEdit records the undo
    // step (ending an edit still open without taking its work) and starts the
    // working bitmap TmpBmp as a copy of the image; the command or tool draws
    // into TmpBmp and shows it with ShowWork while it is unfinished; CommitEdit
    // takes TmpBmp as the image, marks the document changed and shows the image.
    // RecordUndo false opens an edit that records no step of its own.
    void BeginEdit(bool RecordUndo = true);
    // An edit is open: a stroke is live or a floating selection has changed.
    bool EditLive() const { return FEditLive; }
    // The view shows the unfinished work.
    void ShowWork() { OutBmp = TmpBmp.get(); }
    // The document counts as changed from now on, before the edit commits
    // (a pencil stroke, a floating selection).
    void MarkChanged() { HasChanged = true; }
    // Takes the work as the image and keeps the edit open (the pencil and the
    // brush commit dot by dot).
    void CommitWork();
    // Takes the work as the image and closes the edit.
    void CommitEdit();
    // Closes the edit without taking the work; its undo step goes again
    // unless part of the work was committed already.
    void CancelEdit();

    // ---- Alpha in an edit (32-bit images) ----
    // A pixel the edit changes becomes opaque. A stroke on a picture with
    // transparency (or an erasing one) is therefore drawn twice more, on an
    // opaque black and an opaque white probe, which tell which pixels and how
    // much of each it covers, even where it paints a pixel's hidden colour.
    // BeginEdit decides whether the edit needs the probes; Erase asks for them.
    bool EditProbes() const { return FEditProbes; }
    // The open stroke takes transparency away instead of painting.
    void SetErase(bool Value);
    bool Erasing() const { return FErase; }
    // The open stroke's fill takes transparency away (the back colour is the
    // transparent one) while its outline paints: the tool draws the outline
    // on TmpBmp and the probes, the fill in black on HoleProbe.
    void SetHole(bool Value);
    bool Hole() const { return FHole; }
    // Makes the probes black and white at the image's size, for a stroke
    // that reaches no further than Area (inclusive cells): only what the
    // last stroke reached is cleared, and only Area is composed.
    void ResetProbes(const TRect &Area);
    std::unique_ptr<TBitmap> ProbeBlack, ProbeWhite; // the stroke drawn over black and white
    std::unique_ptr<TBitmap> ProbeBak, ProbeRef;     // their smoothing and gradient buffers
    std::unique_ptr<TBitmap> HoleProbe, HoleBase;    // a hole's fill over white; the image less it
    // Puts the stroke drawn into TmpBmp (a fresh copy of OrgBmp) onto the
    // image at Opacity 0 ... 255: over opaque pixels blended as ApplyAlpha
    // does; over pixels not opaque "source over", or, erasing, their alpha
    // lowered by what the stroke covers.
    void ComposeWork(int Opacity);
    // The open edit sets the alpha of the work itself (a command that moves
    // pixels with their alpha, clears to transparency, pastes a picture with
    // it). Without this, an edit that began on an opaque 32-bit image leaves
    // it opaque.
    void KeepWorkAlpha() { FKeepAlpha = true; }

    std::unique_ptr<TBitmap> OrgBmp; // the image, pf24bit or pf32bit, 4..256 a side
    std::unique_ptr<TBitmap> TmpBmp; // working copy: stroke in progress or composed selection
    std::unique_ptr<TBitmap> CpyBmp; // state shown before the current step
    std::unique_ptr<TBitmap> BakBmp; // smooth drawing at three times the size; made on first need
    std::unique_ptr<TBitmap> RefBmp; // gradient mask; made on first need
    std::unique_ptr<TBitmap> SelBmp; // floating selection's pixels; made on first need
    TBitmap *OutBmp = nullptr;       // not owned: OrgBmp or TmpBmp, what the view shows
    TRect Selection = {-1, -1, -1, -1}; // view's selection in cells, inclusive; -1s for none
    bool HasSelected = false;           // a floating selection exists
    bool HasSelectionChanged = false;   // moved, stretched or recomposed since it was made
    TRect SelRect;                      // cells, inclusive, it was lifted from or pasted at
    TColor SelColor = clBlack;          // back colour when it was made
    bool SelTransparent = false;        // ... and it was the transparent colour
    int SelMode = 0; // 0 lifted opaque, 1 lifted transparent, 2 pasted opaque, 3 pasted transparent
    bool SelClear = false;
    bool HasChanged = false;
    QString Filename;         // full path; empty for a document never saved
    TPoint Hotspot{0, 0};     // a cursor page's hotspot, in pixels
    bool StoredAsPng = false; // an icon page its file kept as PNG
    bool IsIconPage = false;  // an icon's page: Set hotspot applies, Save offers ICO
    TColor DefaultForeColor = clBlack;
    TColor DefaultBackColor = clWhite;
    bool Grid = true;
    int Size = 25; // cell size, 1..50
    int PositionHorz = 0;
    int PositionVert = 0;
    bool Lock = false;
    TUndoList UndoList;
    int UndoItem = 0;
    // Past this many bytes of snapshots the oldest steps are dropped, so that
    // an afternoon of painting cannot exhaust memory.
    size_t UndoCeiling = DefaultUndoCeiling;
    static constexpr size_t DefaultUndoCeiling = size_t(256) * 1024 * 1024;

    // The program-wide tool settings (EditorState), whichever document they are
    // called on.
    static int Tool() { return EditorState.Tool; }
    static void SetTool(int Value) { EditorState.Tool = Value; }
    static TColor ForeColor() { return EditorState.ForeColor; }
    static void SetForeColor(TColor Value) { EditorState.ForeColor = Value; }
    static TColor ForeGradientColor() { return EditorState.ForeGradientColor; }
    static void SetForeGradientColor(TColor Value) { EditorState.ForeGradientColor = Value; }
    static TColor BackColor() { return EditorState.BackColor; }
    static void SetBackColor(TColor Value) { EditorState.BackColor = Value; }
    static TColor BackGradientColor() { return EditorState.BackGradientColor; }
    static void SetBackGradientColor(TColor Value) { EditorState.BackGradientColor = Value; }
    static int SelectionMode() { return EditorState.SelectionMode; }
    static void SetSelectionMode(int Value) { EditorState.SelectionMode = Value; }
    static int PenWidth() { return EditorState.PenWidth; }
    static void SetPenWidth(int Value) { EditorState.PenWidth = Value; }
    static int BrushMode() { return EditorState.BrushMode; }
    static void SetBrushMode(int Value) { EditorState.BrushMode = Value; }
    static int BrushPen() { return EditorState.BrushPen; }
    static void SetBrushPen(int Value) { EditorState.BrushPen = Value; }
    static int Polygon() { return EditorState.Polygon; }
    static void SetPolygon(int Value) { EditorState.Polygon = Value; }
    static int Gradient() { return EditorState.Gradient; }
    static void SetGradient(int Value) { EditorState.Gradient = Value; }
    static QString Text() { return EditorState.Text; }
    static void SetText(const QString &Value) { EditorState.Text = Value; }
    static int Alpha() { return EditorState.Alpha; }
    static void SetAlpha(int Value) { EditorState.Alpha = Value; }
    static bool Smooth() { return EditorState.Smooth; }
    static void SetSmooth(bool Value) { EditorState.Smooth = Value; }

    // The number of documents alive, so that a leak of a closed one shows.
    static int Instances() { return FInstances; }
    // Counts the changes taken into the image (edits, undo, redo), so that
    // autosave can tell whether its copy is out of date.
    unsigned Generation() const { return FGeneration; }
    // Names the document for the whole run; an address may be reused by the next one.
    const unsigned long long Serial = ++FSerials;

private:
    static inline std::atomic<int> FInstances = 0;
    static inline std::atomic<unsigned long long> FSerials = 0;
    unsigned FGeneration = 0;
    // The one road of work into the image.
    void TakeWork();
    // Closes the edit; the view shows the image.
    void EndEdit();
    bool FEditLive = false;
    bool FEditUndo = false;      // the open edit recorded an undo step
    bool FEditCommitted = false; // part of the open edit is in the image
    bool FEditProbes = false;    // the edit's strokes go onto the probes too
    bool FEditOpaque = false;    // the edit began on a 32-bit image without transparency
    bool FKeepAlpha = false;     // the work's alpha is the command's own
    bool FErase = false;
    bool FHole = false;
    TRect FProbeArea{0, 0, -1, -1}; // what the probes' last stroke could reach
    bool FProbesClean = false;      // the probes are black and white outside it
    bool FProbesDrawn = false;      // the open edit has drawn on the probes
    // Clamps OrgBmp and makes the working bitmaps and the view state.
    void InitImageData();
    struct TIconPageTag
    {
    };
    TImageData(TIconPageTag, const QString &BitmapFilename, const TBitmap &Bitmap);
};
