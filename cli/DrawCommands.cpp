// draw and fill: one stroke of a drawing tool, or one press of the fill tool,
// on a picture loaded as the editor loads it into a document.
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliImage.h"
#include "document/VXClasses.h"
#include "platform/BitmapAlpha.h"
#include "raster/VXGraphics.h"

#include <algorithm>
#include <cstring>
#include <functional>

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

// Blends the edit by the opacity and saves the working copy. On a picture
// with transparency, the pixels that are not opaque take the edit "source
// over", as Edit makes it on opaque black and white.
int Finish(TImageData &Doc, int Alpha, const QString &Out,
           const std::function<void(TImageData &Probe)> &Edit)
{
    const bool Transparent = HasTransparency(*Doc.OrgBmp);
    ApplyAlpha(*Doc.OrgBmp, *Doc.TmpBmp, Alpha / 255.0L);
    if (Transparent) {
        TBitmap Plain(Doc.OrgBmp->Width(), Doc.OrgBmp->Height(), pf32bit);
        TImageData OnBlack(QString(), Plain);
        for (int Y = 0; Y < Plain.Height(); ++Y)
            std::memset(Plain.ScanLine(Y), 255, size_t(Plain.BytesPerLine()));
        TImageData OnWhite(QString(), Plain);
        for (TImageData *Probe : {&OnBlack, &OnWhite}) {
            MakeOpaque(*Probe->OrgBmp);
            CopyBitmap(*Probe->TmpBmp, *Probe->OrgBmp);
            Edit(*Probe);
        }
        CompositeEdit(*Doc.OrgBmp, *Doc.TmpBmp, *OnBlack.TmpBmp, *OnWhite.TmpBmp, Alpha);
    } else {
        MakeOpaque(*Doc.TmpBmp);
    }
    SavePicture(*Doc.TmpBmp, Out);
    return 0;
}

// The picture a fill works on: fully transparent pixels all in one colour
// that no visible pixel has (nor the fill's colours), so that the fill takes
// them as one area of their own.
void MarkTransparent(TBitmap &Bitmap, TColor Color, TColor GradientColor)
{
    std::vector<bool> Used(size_t(1) << 24, false);
    Used[size_t(ColorToRGB(Color))] = Used[size_t(ColorToRGB(GradientColor))] = true;
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        const uint8_t *P = Bitmap.ScanLine(Y);
        for (int X = 0; X < Bitmap.Width(); ++X, P += 4)
            if (P[3]) Used[size_t(RGB(P[2], P[1], P[0]))] = true;
    }
    const size_t Free = size_t(std::find(Used.begin(), Used.end(), false) - Used.begin());
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        uint8_t *P = Bitmap.ScanLine(Y);
        for (int X = 0; X < Bitmap.Width(); ++X, P += 4)
            if (!P[3]) Bitmap.SetPixel(X, Y, TColor(Free));
    }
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
    const auto Stroke = [&](TImageData &D) {
        if (Smooth)
            DrawShapeSmooth(*D.TmpBmp, D.BakBmp, D.RefBmp, X1, Y1, X2, Y2, Fore, ForeGradient, Back,
                            BackGradient, Brush, Pen, Font, Text, Gradient, PenWidth, Tool, Polygon,
                            RoundPen, WholeImage);
        else
            DrawShape(*D.TmpBmp, D.RefBmp, X1, Y1, X2, Y2, Fore, ForeGradient, Back, BackGradient,
                      Brush, Pen, Font, Text, Gradient, PenWidth, Tool, Polygon, RoundPen,
                      WholeImage);
    };
    Stroke(*Doc);
    return Finish(*Doc, Alpha, A.At(6), Stroke);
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
    if (!HasTransparency(*Doc->OrgBmp)) {
        FloodFillArea(*Doc->OrgBmp, *Doc->TmpBmp, X, Y, Color, GradientColor, Gradient);
        return Finish(*Doc, Alpha, A.At(3), nullptr);
    }
    // The area comes from the picture with its transparent pixels marked (the
    // opaque ones are blended from the picture as they always were); the
    // pixels the fill changed there are its cover, in the colour it gave them.
    TBitmap Marked;
    Marked.Assign(*Doc->OrgBmp);
    MarkTransparent(Marked, Color, GradientColor);
    CopyBitmap(*Doc->TmpBmp, Marked);
    FloodFillArea(Marked, *Doc->TmpBmp, X, Y, Color, GradientColor, Gradient);
    TBitmap Filled;
    Filled.Assign(*Doc->TmpBmp);
    return Finish(*Doc, Alpha, A.At(3), [&](TImageData &Probe) {
        // The fill's cover on a plain picture: the pixels it changed.
        for (int Row = 0; Row < Filled.Height(); ++Row) {
            const uint8_t *M = Marked.ScanLine(Row), *F = Filled.ScanLine(Row);
            uint8_t *T = Probe.TmpBmp->ScanLine(Row);
            for (int Col = 0; Col < Filled.Width(); ++Col)
                if (std::memcmp(M + 4 * Col, F + 4 * Col, 3) != 0)
                    std::memcpy(T + 4 * Col, F + 4 * Col, 3);
        }
    });
}
