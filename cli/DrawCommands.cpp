// draw and fill: one stroke of a drawing tool, or one press of the fill tool,
// on a picture loaded as the editor loads it into a document.
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliImage.h"
#include "document/VXClasses.h"
#include "raster/VXGraphics.h"

namespace {

// Points may lie off the picture, as a drag past the edge does, but not so far
// that a stroke to them would be pointless work.
constexpr int CoordRange = 4096;

int Coord(const QString &Text, const char *What)
{
    return ParseInt(Text, QLatin1String(What), -CoordRange, CoordRange);
}

// The picture as a document with its working copy ready for one edit.
std::unique_ptr<TImageData> OpenDocument(const QString &In, const QString &Out)
{
    // OUT's name is checked first so that nothing is done for a name that cannot be written.
    CheckOutputName(Out);
    const std::unique_ptr<TBitmap> Picture = LoadDocumentPicture(In);
    auto Doc = std::make_unique<TImageData>(In, *Picture);
    CopyBitmap(*Doc->TmpBmp, *Doc->OrgBmp);
    return Doc;
}

// Blends the edit by the opacity and saves the working copy.
int Finish(TImageData &Doc, int Alpha, const QString &Out)
{
    ApplyAlpha(*Doc.OrgBmp, *Doc.TmpBmp, Alpha / 255.0L);
    SavePicture(*Doc.TmpBmp, Out);
    return 0;
}

} // namespace

int RunDraw(const QStringList &Args)
{
    TCliArgs A(Args, {{"--fore", true},
                      {"--fore-gradient", true},
                      {"--back", true},
                      {"--back-gradient", true},
                      {"--pen", true},
                      {"--style", true},
                      {"--gradient", true},
                      {"--polygon", true},
                      {"--square", false},
                      {"--smooth", false},
                      {"--whole-image-gradient", false},
                      {"--alpha", true},
                      {"--text", true},
                      {"--font", true},
                      {"--font-height", true}});
    A.RequireCount(7, 7);
    static const QStringList ToolNames = {"pencil",    "brush",   "line",    "curve", "rectangle",
                                          "roundrect", "ellipse", "polygon", "text"};
    static const int ToolNumbers[] = {toolPencil,  toolBrush,     toolLine,
                                      toolCurve,   toolRectangle, toolRoundRect,
                                      toolEllipse, toolPolygon,   toolText};
    const int Tool = ToolNumbers[ParseName(A.At(0), QStringLiteral("tool"), ToolNames)];
    const int X1 = Coord(A.At(1), "X1"), Y1 = Coord(A.At(2), "Y1");
    const int X2 = Coord(A.At(3), "X2"), Y2 = Coord(A.At(4), "Y2");

    const TColor Fore = A.ColorValue("--fore", clBlack);
    const TColor ForeGradient = A.ColorValue("--fore-gradient", clBlack);
    const TColor Back = A.ColorValue("--back", clWhite);
    const TColor BackGradient = A.ColorValue("--back-gradient", clWhite);
    const int PenWidth = A.IntValue("--pen", 1, 1, 5);
    static const QStringList Styles = {"both", "outline", "fill"};
    const int Style = ParseName(A.Value("--style").value_or(QStringLiteral("both")),
                                QStringLiteral("style"), Styles);
    const TBrushStyle Brush = Style == 1 ? bsClear : bsSolid;
    const TPenStyle Pen = Style == 2 ? psClear : psSolid;
    const int Gradient = A.IntValue("--gradient", -1, -1, 7);
    const int Polygon = A.IntValue("--polygon", 3, 3, 6);
    const bool RoundPen = !A.Flag("--square");
    const bool Smooth = A.Flag("--smooth");
    const bool WholeImage = A.Flag("--whole-image-gradient");
    const int Alpha = A.IntValue("--alpha", 255, 0, 255);
    const QString Text = A.Value("--text").value_or(QString());
    // The text tool draws in the font's colour, which is the outline colour here.
    TFont Font;
    Font.Color = Fore;
    if (auto Family = A.Value("--font")) Font.Name = *Family;
    if (A.Value("--font-height")) Font.Height = -A.IntValue("--font-height", 0, 1, 256);

    auto Doc = OpenDocument(A.At(5), A.At(6));
    if (Smooth)
        DrawShapeSmooth(*Doc->TmpBmp, Doc->BakBmp, Doc->RefBmp, X1, Y1, X2, Y2, Fore, ForeGradient,
                        Back, BackGradient, Brush, Pen, Font, Text, Gradient, PenWidth, Tool,
                        Polygon, RoundPen, WholeImage);
    else
        DrawShape(*Doc->TmpBmp, Doc->RefBmp, X1, Y1, X2, Y2, Fore, ForeGradient, Back, BackGradient,
                  Brush, Pen, Font, Text, Gradient, PenWidth, Tool, Polygon, RoundPen, WholeImage);
    return Finish(*Doc, Alpha, A.At(6));
}

int RunFill(const QStringList &Args)
{
    TCliArgs A(
        Args,
        {{"--color", true}, {"--gradient-color", true}, {"--gradient", true}, {"--alpha", true}});
    A.RequireCount(4, 4);
    const int X = Coord(A.At(0), "X"), Y = Coord(A.At(1), "Y");
    const TColor Color = A.ColorValue("--color", clBlack);
    const TColor GradientColor = A.ColorValue("--gradient-color", clBlack);
    const int Gradient = A.IntValue("--gradient", -1, -1, 7);
    const int Alpha = A.IntValue("--alpha", 255, 0, 255);
    auto Doc = OpenDocument(A.At(2), A.At(3));
    FloodFillArea(*Doc->OrgBmp, *Doc->TmpBmp, X, Y, Color, GradientColor, Gradient);
    return Finish(*Doc, Alpha, A.At(3));
}
