// The recording side of a document: brush, pen and font wrappers that report
// each change, and the canvas that reports each drawing command or, with no
// listener, draws it at once on its measuring surface.
#include "printing/Document.h"

#include "platform/Bitmap.h"
#include "raster/VXMath.h"

#include <cmath>

// ---- brush, pen, font ----------------------------------------------------

void TDocumentBrush::SetColor(TColor Value)
{
    FBrush->Color = Value;
    // Value tells the listener which field carries the change. The other fields keep placeholder
    // defaults, here bsSolid, and must not be read.
    if (OnChange) OnChange(this, {0, Value, bsSolid});
}

void TDocumentBrush::SetStyle(TBrushStyle Value)
{
    FBrush->Style = Value;
    // Here Value 1 marks the style as the change, and clWhite is only a placeholder.
    if (OnChange) OnChange(this, {1, clWhite, Value});
}

void TDocumentPen::SetColor(TColor Value)
{
    FPen->Color = Value;
    TDocumentPenData D;
    D.Value = 0;
    D.Color = Value;
    if (OnChange) OnChange(this, D);
}

void TDocumentPen::SetStyle(TPenStyle Value)
{
    FPen->Style = Value;
    TDocumentPenData D;
    D.Value = 1;
    D.Style = Value;
    if (OnChange) OnChange(this, D);
}

void TDocumentPen::SetWidth(int Value)
{
    FPen->Width = Value;
    TDocumentPenData D;
    D.Value = 2;
    D.Width = Value;
    if (OnChange) OnChange(this, D);
}

void TDocumentFont::Notify(TDocumentFontData Data)
{
    if (OnChange) OnChange(this, Data);
}

void TDocumentFont::SetCharset(int Value)
{
    FCharset = Value;
    TDocumentFontData D;
    D.Value = 0;
    D.Charset = Value;
    Notify(std::move(D));
}

void TDocumentFont::SetColor(TColor Value)
{
    FFont->Color = Value;
    TDocumentFontData D;
    D.Value = 1;
    D.Color = Value;
    Notify(std::move(D));
}

void TDocumentFont::SetHeight(int Value)
{
    FFont->Height = Value;
    TDocumentFontData D;
    D.Value = 2;
    D.Height = Value;
    Notify(std::move(D));
}

void TDocumentFont::SetPitch(TFontPitch Value)
{
    FFont->Pitch = Value;
    TDocumentFontData D;
    D.Value = 3;
    D.Pitch = Value;
    Notify(std::move(D));
}

void TDocumentFont::SetStyle(TFontStyles Value)
{
    FFont->Style = Value;
    TDocumentFontData D;
    D.Value = 4;
    D.Style = Value;
    Notify(std::move(D));
}

void TDocumentFont::SetName(const QString &Value)
{
    FFont->Name = Value;
    TDocumentFontData D;
    D.Value = 5;
    D.Name = Value;
    Notify(std::move(D));
}

// The height is negative for a character height, so the sign is flipped. For example, -11 at 96
// ppi gives 11 * 72 / 96 = 8.25, which rounds to 8.
int TDocumentFont::Size() const
{
    return int(std::lround(-FFont->Height * 72.0 / FPixelsPerInch));
}

// For example, 8 points at 600 ppi give 8 * 600 / 72 = 66.67, which rounds to a height of -67. The
// change is reported as a height change (Value 2), so no size is ever recorded.
void TDocumentFont::SetSize(int Points)
{
    // Points at the device's pixels per inch, as a character height (negative).
    SetHeight(-int(std::lround(Points * double(FPixelsPerInch) / 72.0)));
}

void TDocumentFont::Copy(const TFont &Value)
{
    *FFont = Value;
    // The TFont assignment above carries no character set, so the wrapper's own value is reported
    // again. Each setter then re-applies a value already copied and reports it: six reports in the
    // order charset, colour, height, pitch, style, name.
    SetCharset(FCharset);
    SetColor(Value.Color);
    SetHeight(Value.Height);
    SetPitch(Value.Pitch);
    SetStyle(Value.Style);
    SetName(Value.Name);
}

// ---- canvas ----------------------------------------------------------------

TDocumentCanvas::TDocumentCanvas()
    : FSurface(std::make_unique<TBitmap>(1, 1)), FCanvas(std::make_unique<TCanvas>(FSurface.get())),
      FBrush(std::make_unique<TDocumentBrush>(&FCanvas->Brush)),
      FPen(std::make_unique<TDocumentPen>(&FCanvas->Pen)),
      FFont(std::make_unique<TDocumentFont>(&FCanvas->Font))
{
    // This is set directly on the canvas font, not through the wrapper, so it is never reported.
    // The wrappers hold pointers into FCanvas, which works only because the members are declared
    // surface, canvas, then wrappers.
    FCanvas->Font.Color = clBlack;
}

TDocumentCanvas::~TDocumentCanvas() = default;

void TDocumentCanvas::Issue(TDocumentCanvasData Data)
{
    // With a listener the command is only reported and returns at once. The measuring canvas is
    // not drawn on, although the brush, pen and font wrappers have already changed it.
    if (OnChange) {
        OnChange(this, Data);
        return;
    }
    // Without a listener the command is drawn at once at 100 percent with no base clip. Page
    // pixels are then the measuring canvas's own pixels, so the points go unchanged.
    const std::vector<TPoint> Points = Data.Points;
    ExecuteCanvasCommand(*FCanvas, Data, Points, 100, std::nullopt);
}

namespace {

// The remaining fields keep their defaults: IntTag 0, ExtTag 0, an empty text and no object.
TDocumentCanvasData Command(int ProcID, std::vector<TPoint> Points)
{
    TDocumentCanvasData D;
    D.Proc_ID = ProcID;
    D.Points = std::move(Points);
    return D;
}

} // namespace

void TDocumentCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    Issue(Command(pcRectangle, {{X1, Y1}, {X2, Y2}}));
}

void TDocumentCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3)
{
    Issue(Command(pcRoundRect, {{X1, Y1}, {X2, Y2}, {X3, Y3}}));
}

void TDocumentCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    Issue(Command(pcEllipse, {{X1, Y1}, {X2, Y2}}));
}

void TDocumentCanvas::Polyline(const std::vector<TPoint> &Points)
{
    Issue(Command(pcPolyline, Points));
}

void TDocumentCanvas::Polygon(const std::vector<TPoint> &Points)
{
    Issue(Command(pcPolygon, Points));
}

void TDocumentCanvas::MoveTo(int X, int Y)
{
    Issue(Command(pcMoveTo, {{X, Y}}));
}

void TDocumentCanvas::LineTo(int X, int Y)
{
    Issue(Command(pcLineTo, {{X, Y}}));
}

void TDocumentCanvas::FillRect(const TRect &R)
{
    Issue(Command(pcFillRect, {R.TopLeft(), R.BottomRight()}));
}

void TDocumentCanvas::Draw(int X, int Y, const TBitmap &Bitmap)
{
    TDocumentCanvasData D = Command(pcDraw, {{X, Y}});
    // Only the address is stored, so the bitmap must stay alive and unchanged while the command
    // may be replayed.
    D.ObjTag = &Bitmap;
    Issue(std::move(D));
}

void TDocumentCanvas::StretchDraw(const TRect &R, const TBitmap &Bitmap)
{
    TDocumentCanvasData D = Command(pcStretchDraw, {R.TopLeft(), R.BottomRight()});
    D.ObjTag = &Bitmap;
    Issue(std::move(D));
}

void TDocumentCanvas::CopyRect(const TRect &Dest, TCanvas &Source, const TRect &SourceRect)
{
    // Four points, the destination corners then the source corners. The source canvas is kept by
    // address.
    TDocumentCanvasData D = Command(pcCopyRect, {Dest.TopLeft(), Dest.BottomRight(),
                                                 SourceRect.TopLeft(), SourceRect.BottomRight()});
    D.ObjTag = &Source;
    Issue(std::move(D));
}

void TDocumentCanvas::TextOut(int X, int Y, const QString &Text)
{
    TDocumentCanvasData D = Command(pcTextOut, {{X, Y}});
    D.StrTag = Text;
    Issue(std::move(D));
}

void TDocumentCanvas::TextOutEx(int X, int Y, long double Angle, const QString &Text)
{
    TDocumentCanvasData D = Command(pcTextOutEx, {{X, Y}});
    D.StrTag = Text;
    D.ExtTag = Angle;
    Issue(std::move(D));
}

void TDocumentCanvas::TextRect(const TRect &R, int X, int Y, const QString &Text)
{
    // The rectangle's two corners come first, and the text origin is the third point.
    TDocumentCanvasData D = Command(pcTextRect, {R.TopLeft(), R.BottomRight(), {X, Y}});
    D.StrTag = Text;
    Issue(std::move(D));
}

void TDocumentCanvas::SetClipRect(const TRect &R)
{
    Issue(Command(pcSetClipRect, {R.TopLeft(), R.BottomRight()}));
}

void TDocumentCanvas::SetBkColor(TColor Color)
{
    // The command has no points. The colour travels in IntTag.
    TDocumentCanvasData D = Command(pcSetBkColor, {});
    D.IntTag = Color;
    Issue(std::move(D));
}

void TDocumentCanvas::TurnText(int X, int Y, int Align, long double Angle, const QString &Text)
{
    TDocumentCanvasData D = Command(pcTurnText, {{X, Y}});
    D.StrTag = Text;
    D.ExtTag = Angle;
    // The alignment goes in IntTag and the angle in ExtTag, beside the single anchor point.
    D.IntTag = Align;
    Issue(std::move(D));
}

TSize TDocumentCanvas::TextExtent(const QString &Text)
{
    // Measured on the measuring canvas with whatever font the wrapper last set, and never issued
    // as a command.
    return FCanvas->TextExtent(Text);
}
