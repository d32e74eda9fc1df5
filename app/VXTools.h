// The drawing tools of the grid view: what each does when a button is pressed
// on a pixel, moved and released, and which option pickers it shows. The
// window hands the grid view's pixel events to the current tool; the tool
// draws through the document's edit transaction and asks the window (its
// TToolHost) for what only the window knows: the settings, the repaints and
// the colour panel. Each stroke is one edit: the tool begins it at the press and
// commits it at the release. The selection tool is the grid view's own selection
// (VXSelection).
#pragma once

#include "controls/PixelBox.h"
#include "platform/Types.h"

class TImageData;

// The option pickers above the colour panel, from the top.
enum TToolPicker : unsigned
{
    tpNone = 0,
    tpSelectionMode = 1,
    tpPenWidth = 2,
    tpBrushMode = 4,
    tpBrushPen = 8,
    tpPolygon = 16,
};

// What a tool needs of the window.
class TToolHost
{
public:
    // The document the stroke is drawn on.
    virtual TImageData &StrokeDocument() = 0;
    // Draws the current tool's shape into the working bitmap with the current
    // settings (DrawShape, or DrawShapeSmooth when smoothing is on).
    virtual void DrawToolShape(int X1, int Y1, int X2, int Y2, bool RoundPen,
                               bool WholeImageGradient) = 0;
    // Flood-fills from a pixel into the working bitmap with the fore colours.
    virtual void FillToolArea(int Col, int Row) = 0;
    // The size in pixels of the text tool's text in its font.
    virtual TPoint ToolTextExtent() = 0;
    // The brush picker's brush is a disc.
    virtual bool RoundBrush() const = 0;
    // Blends the working bitmap by the opacity and shows it.
    virtual void ApplyToolAlpha() = 0;
    // Repaints the cells of the block, and the preview's pixels.
    virtual void RepaintCells(int Left, int Top, int Right, int Bottom) = 0;
    // Repaints the whole grid view and preview at once.
    virtual void RepaintImage() = 0;
    // The colour-picker rule for the pixel.
    virtual void PickColor(int Col, int Row, TPixelButton Button) = 0;

protected:
    ~TToolHost() = default;
};

// The cells of one stroke.
struct TStroke
{
    TPoint Down{0, 0};            // pixel of the press
    TPoint Last{0, 0};            // pixel of the previous event
    TRect Update{-1, -1, -1, -1}; // cells the stroke has touched so far
};

class TTool
{
public:
    virtual ~TTool() = default;
    // The pickers shown while the tool is chosen, a set of TToolPicker.
    virtual unsigned Pickers() const = 0;
    // The stroke changes the image: its press opens an edit on the document
    // (the undo step) and its release commits it.
    virtual bool Edits() const { return true; }
    virtual void Press(TToolHost &Host, TStroke &Stroke, int Col, int Row,
                       TPixelButton Button) const = 0;
    // A move to another pixel with the button held; Stroke.Last is the
    // previous pixel.
    virtual void Move(TToolHost &, TStroke &, int, int) const {}
    // The release of a stroke still live: commits the edit the press opened.
    virtual void Release(TToolHost &Host, TStroke &Stroke) const;
};

// The tool of a tool button (0 ... 11), or null for the selection tool and
// for numbers outside.
const TTool *ToolOf(int Tool);
// The pickers of tool number Tool, the selection tool's included.
unsigned ToolPickers(int Tool);

// The key of each tool (S I P B L C R U E G F T), one table for the keys, the
// tool tips and the help; ToolOfKey gives -1 for a key that selects no tool.
char ToolKey(int Tool);
int ToolOfKey(int Key);
