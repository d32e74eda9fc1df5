// A recorded print document: pages of drawing commands and brush, pen and
// font changes, issued on the document's canvas in page pixels of the target
// printer (origin at the sheet's top-left corner), replayed onto any canvas
// (printer, PDF page, widget, bitmap) at a zoom in percent with an offset.
// Objects are rectangles that group the commands drawn inside them, so that a
// preview can find them under the mouse and move them.
//
// Bitmaps and source canvases are recorded by reference: the caller keeps them
// alive and unchanged until the document is cleared or destroyed.
#pragma once

#include "platform/Canvas.h"
#include "platform/Types.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QObject;
class QPrinter;
class TBitmap;

// Page geometry of the target device, all in device pixels.
struct TDocumentInfo
{
    int PhyPageWidth = 0, PhyPageHeight = 0; // the physical sheet
    int PageWidth = 0, PageHeight = 0;       // the printable area
    int PhyOffsetX = 0, PhyOffsetY = 0;      // printable area from the sheet's corner
    int PxPerMmX = 0, PxPerMmY = 0;          // rounded to whole pixels
};

struct TScreenInfo
{
    int PxPerMmX = 0, PxPerMmY = 0;
};

struct TFloatPoint
{
    long double X = 0, Y = 0;
};

// Data_ID of a page item.
enum : int
{
    diBrush = 0,
    diPen = 1,
    diFont = 2,
    diCanvas = 3
};

// Proc_ID of a canvas command.
enum : int
{
    pcRectangle = 1,
    pcRoundRect = 2,
    pcEllipse = 3,
    pcPolyline = 4,
    pcPolygon = 5,
    pcMoveTo = 6,
    pcLineTo = 7,
    pcFillRect = 8,
    pcDraw = 9,
    pcStretchDraw = 10,
    pcCopyRect = 11,
    pcTextOut = 12,
    pcTextOutEx = 13,
    pcTextRect = 14,
    pcSetClipRect = 15,
    pcSetBkColor = 16,
    pcTurnText = 17
};

// Text alignment flags of TurnText: one horizontal and one vertical choice.
enum : int
{
    taLeft = 0,
    taRight = 2,
    taCenter = 6,
    taTop = 0,
    taBottom = 8,
    taBaseline = 24
};

struct TDocumentBrushData
{
    int Value = 0; // 0 colour, 1 style
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

struct TDocumentPenData
{
    int Value = 0; // 0 colour, 1 style, 2 width
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
    int Width = 1;
};

struct TDocumentFontData
{
    QString Name;  // for Value 5
    int Value = 0; // 0 character set, 1 colour, 2 height, 3 pitch, 4 style, 5 name
    int Charset = 1;
    TColor Color = clBlack;
    int Height = 0;
    TFontPitch Pitch = fpDefault;
    TFontStyles Style = 0;
};

struct TDocumentCanvasData
{
    int Proc_ID = 0;
    std::vector<TPoint> Points; // page pixels
    int IntTag = 0;             // colour or alignment
    long double ExtTag = 0;     // angle in degrees
    QString StrTag;             // text
    // Bitmap (Draw, StretchDraw) or source canvas (CopyRect); not owned.
    std::variant<std::monostate, const TBitmap *, TCanvas *> ObjTag;
};

using TDocumentItemData =
    std::variant<TDocumentBrushData, TDocumentPenData, TDocumentFontData, TDocumentCanvasData>;

struct TDocumentPageItemData
{
    int Data_ID = diBrush;
    TDocumentItemData Data_PT;
};
using PDocumentPageItemData = TDocumentPageItemData *;

class TDocumentBrush;
class TDocumentPen;
class TDocumentFont;
class TDocumentCanvas;

using TBrushNotifyEvent = std::function<void(TDocumentBrush *Sender, const TDocumentBrushData &)>;
using TPenNotifyEvent = std::function<void(TDocumentPen *Sender, const TDocumentPenData &)>;
using TFontNotifyEvent = std::function<void(TDocumentFont *Sender, const TDocumentFontData &)>;
using TCanvasNotifyEvent =
    std::function<void(TDocumentCanvas *Sender, const TDocumentCanvasData &)>;

// Each setter changes the measuring canvas's brush first, then reports the change.
class TDocumentBrush
{
public:
    explicit TDocumentBrush(TBrush *ABrush) : FBrush(ABrush) {}
    TColor Color() const { return FBrush->Color; }
    void SetColor(TColor Value);
    TBrushStyle Style() const { return FBrush->Style; }
    void SetStyle(TBrushStyle Value);
    TBrush *Brush() const { return FBrush; }
    TBrushNotifyEvent OnChange;

private:
    TBrush *FBrush;
};

class TDocumentPen
{
public:
    explicit TDocumentPen(TPen *APen) : FPen(APen) {}
    TColor Color() const { return FPen->Color; }
    void SetColor(TColor Value);
    TPenStyle Style() const { return FPen->Style; }
    void SetStyle(TPenStyle Value);
    int Width() const { return FPen->Width; }
    void SetWidth(int Value);
    TPen *Pen() const { return FPen; }
    TPenNotifyEvent OnChange;

private:
    TPen *FPen;
};

class TDocumentFont
{
public:
    explicit TDocumentFont(TFont *AFont) : FFont(AFont) {}
    // Text is Unicode throughout; the character set is kept and recorded for
    // the document's readers but selects no glyphs.
    int Charset() const { return FCharset; }
    void SetCharset(int Value);
    TColor Color() const { return FFont->Color; }
    void SetColor(TColor Value);
    int Height() const { return FFont->Height; }
    void SetHeight(int Value);
    TFontPitch Pitch() const { return FFont->Pitch; }
    void SetPitch(TFontPitch Value);
    TFontStyles Style() const { return FFont->Style; }
    void SetStyle(TFontStyles Value);
    QString Name() const { return FFont->Name; }
    void SetName(const QString &Value);
    // Points at PixelsPerInch; a size change is recorded as a height change.
    int Size() const;
    void SetSize(int Points);
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value > 0 ? Value : 96; }
    // Takes over Value whole, recording character set, colour, height, pitch,
    // style and name in that order.
    void Copy(const TFont &Value);
    TFont *Font() const { return FFont; }
    TFontNotifyEvent OnChange;

private:
    void Notify(TDocumentFontData Data);
    TFont *FFont;
    int FCharset = 1;
    int FPixelsPerInch = 96;
};

// The canvas a document is drawn on. With a listener each drawing operation
// is reported as one command; without one it draws at once on the measuring
// canvas. Measuring is never recorded.
class TDocumentCanvas
{
public:
    TDocumentCanvas();
    ~TDocumentCanvas();
    TDocumentCanvas(const TDocumentCanvas &) = delete;
    TDocumentCanvas &operator=(const TDocumentCanvas &) = delete;

    TDocumentBrush &Brush() { return *FBrush; }
    TDocumentPen &Pen() { return *FPen; }
    TDocumentFont &Font() { return *FFont; }
    // The measuring canvas.
    TCanvas &Canvas() { return *FCanvas; }
    TCanvasNotifyEvent OnChange;

    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect &R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Ellipse(const TRect &R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
    void Polyline(const std::vector<TPoint> &Points);
    void Polygon(const std::vector<TPoint> &Points);
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    void FillRect(const TRect &R);
    void Draw(int X, int Y, const TBitmap &Bitmap);
    void StretchDraw(const TRect &R, const TBitmap &Bitmap);
    void CopyRect(const TRect &Dest, TCanvas &Source, const TRect &SourceRect);
    void TextOut(int X, int Y, const QString &Text);
    void TextOutEx(int X, int Y, long double Angle, const QString &Text);
    void TextRect(const TRect &R, int X, int Y, const QString &Text);
    void SetClipRect(const TRect &R);
    void SetBkColor(TColor Color);
    void TurnText(int X, int Y, int Align, long double Angle, const QString &Text);

    TSize TextExtent(const QString &Text);
    int TextWidth(const QString &Text) { return TextExtent(Text).cx; }
    int TextHeight(const QString &Text) { return TextExtent(Text).cy; }

private:
    void Issue(TDocumentCanvasData Data);
    std::unique_ptr<TBitmap> FSurface;
    std::unique_ptr<TCanvas> FCanvas;
    std::unique_ptr<TDocumentBrush> FBrush;
    std::unique_ptr<TDocumentPen> FPen;
    std::unique_ptr<TDocumentFont> FFont;
};

class TDocumentObject
{
public:
    explicit TDocumentObject(const TRect &ARect) : FRect(ARect) {}
    TRect Rect() const { return FRect; }
    void SetRect(const TRect &Value) { FRect = Value; }
    int StartItem() const { return FStartItem; }
    void SetStartItem(int Value) { FStartItem = Value; }
    int EndItem() const { return FEndItem; }
    void SetEndItem(int Value) { FEndItem = Value; }

private:
    TRect FRect;
    int FStartItem = -1;
    int FEndItem = -1;
};

class TDocumentPage
{
public:
    explicit TDocumentPage(const QString &ATitle) : FTitle(ATitle) {}
    int Count() const { return int(FItems.size()); }
    int ObjectCount() const { return int(FObjects.size()); }
    QString Title() const { return FTitle; }
    void SetTitle(const QString &Value) { FTitle = Value; }
    int Add(TDocumentPageItemData AItem);
    int AddObject(const TDocumentObject &AObject);
    // Null for an index outside the list.
    PDocumentPageItemData GetItem(int Index);
    TDocumentObject *GetObject(int Index);

private:
    std::vector<TDocumentPageItemData> FItems;
    std::vector<TDocumentObject> FObjects;
    QString FTitle;
};

class TDocument
{
public:
    TDocument();
    ~TDocument();
    TDocument(const TDocument &) = delete;
    TDocument &operator=(const TDocument &) = delete;

    // Page geometry and resolution of the printer, and the measuring font's
    // pixels per inch from it.
    void InitDoc(const QPrinter &Printer);
    // The same from geometry already known (a device without a printer).
    void InitDoc(const TDocumentInfo &Info);
    void BeginDoc(const QString &ATitle);
    void NewPage(const QString &ATitle);
    void EndDoc();
    void BeginObj(const TRect &ARect);
    void EndObj();

    // Replays page PageIndex onto Canvas at PageProcent percent, shifted by
    // PageOffset. Clipping from the page is kept within Canvas's own clip.
    void DrawDoc(TCanvas &Canvas, int PageIndex, long double PageProcent, TPoint PageOffset);
    // Index of the first object whose rectangle, scaled to PageProcent, holds
    // PagePoint (its scaled rectangle in ObjRect), or -1.
    int FindObj(int PageIndex, long double PageProcent, TPoint PagePoint, TRect &ObjRect);
    // Moves an object's rectangle and every command recorded inside it.
    void MoveObj(int PageIndex, int ObjIndex, TPoint ObjOffset);

    TFloatPoint PagePixelToMillimeter(TPoint Pixel) const;
    TPoint PageMillimeterToPixel(TFloatPoint Millimeter) const;
    long double PagePixelToMillimeterX(int X) const;
    long double PagePixelToMillimeterY(int Y) const;
    int PageMillimeterToPixelX(long double X) const;
    int PageMillimeterToPixelY(long double Y) const;
    TFloatPoint ScreenPixelToMillimeter(TPoint Pixel) const;
    TPoint ScreenMillimeterToPixel(TFloatPoint Millimeter) const;

    QString GetPageTitle(int Index) const;
    int PageCount() const { return int(FPages.size()); }
    TDocumentPage *Page(int Index);

    TRect PageFrame() const { return FPageFrame; }
    void SetPageFrame(const TRect &Value) { FPageFrame = Value; }
    const TDocumentInfo &PageInfo() const { return FPageInfo; }
    const TScreenInfo &ScreenInfo() const { return FScreenInfo; }
    TDocumentCanvas &Canvas() { return *FCanvas; }
    // Never fired by the document: whoever shows it fires it to ask its owner
    // to rebuild the pages.
    std::function<void(QObject *Sender)> OnChange;

private:
    void Record(int DataID, TDocumentItemData Data);

    std::unique_ptr<TDocumentCanvas> FCanvas;
    int FPageNumber = -1;
    std::vector<std::unique_ptr<TDocumentPage>> FPages;
    int FObjectNumber = -1;
    TRect FPageFrame;
    TDocumentInfo FPageInfo;
    TScreenInfo FScreenInfo;
};

// Draws one canvas command whose points are already in Canvas's pixels (the
// replay and the direct drawing share it). Base is the clip Canvas had before
// the first command: a recorded clip never reaches outside it.
void ExecuteCanvasCommand(TCanvas &Canvas, const TDocumentCanvasData &Data,
                          const std::vector<TPoint> &Points, long double PageProcent,
                          const std::optional<TRect> &Base);
