/*
 * Supplies the document strip's drawing: small bitmaps made once on first use (a dither
 * checkerboard and two arrows), the flat tab outline, the tab text, the raised arrow button, and
 * the handling of "&" accelerator marks. Each painter resets the canvas brush and pen first, so no
 * earlier style carries over.
 */
#include "controls/XTabUtls.h"

#include "controls/CustomControl.h"

namespace {

// Rows 1 to 6 of the left arrow: black from First to Last.
constexpr int ArrowRows[6][2] = {{4, 4}, {3, 4}, {2, 4}, {2, 4}, {3, 4}, {4, 4}};

// Fills the 8 x 8 bitmap with fuchsia, the transparent colour, then blacks out ArrowRows' spans in
// rows 1 to 6; the right arrow mirrors x as 7 - x, so row 3's span 2 to 4 becomes columns 3 to 5.
std::unique_ptr<TBitmap> MakeArrow(bool Right)
{
    auto B = std::make_unique<TBitmap>(8, 8, pf24bit);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            B->SetPixel(x, y, clFuchsia);
    for (int r = 0; r < 6; ++r)
        for (int x = ArrowRows[r][0]; x <= ArrowRows[r][1]; ++x)
            B->SetPixel(Right ? 7 - x : x, r + 1, clBlack);
    return B;
}

} // namespace

std::shared_ptr<const TBitmap> XTabDitherBitmap()
{
    // Static local, built once on first call and kept for the run; every caller shares this one
    // bitmap.
    static const std::shared_ptr<const TBitmap> B = [] {
        auto D = std::make_shared<TBitmap>(8, 8, pf24bit);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                D->SetPixel(x, y, (x + y) % 2 == 0 ? clGray : clSilver);
        return D;
    }();
    return B;
}

const TBitmap &XTabArrowLeft()
{
    // Made on first call and kept until exit, so the returned reference stays valid for the whole
    // run.
    static const std::unique_ptr<TBitmap> B = MakeArrow(false);
    return *B;
}

const TBitmap &XTabArrowRight()
{
    static const std::unique_ptr<TBitmap> B = MakeArrow(true);
    return *B;
}

void DrawFlatTab(TCanvas &Canvas, const TRect &R, TXTabsPos Pos)
{
    // Polygon closes the shape, so its closing edge falls one pixel outside R on the side facing
    // the page.
    auto Shape = [Pos](const TRect &Q) -> std::vector<TPoint> {
        if (Pos == tpTop)
            return {{Q.Left, Q.Bottom + 1},
                    {Q.Left, Q.Top},
                    {Q.Right - 1, Q.Top},
                    {Q.Right - 1, Q.Bottom + 1}};
        return {{Q.Left, Q.Top - 1},
                {Q.Left, Q.Bottom - 1},
                {Q.Right - 1, Q.Bottom - 1},
                {Q.Right - 1, Q.Top - 1}};
    };
    Canvas.Brush = TBrush();
    Canvas.Brush.Color = clBtnFace;
    Canvas.Pen = TPen();
    Canvas.Pen.Color = clGray;
    Canvas.Polygon(Shape(R));
    Canvas.Pen.Color = cl3DLight;
    // The same shape inset by one pixel on each side, in the light colour, gives the inner edge
    // and fills the face again.
    Canvas.Polygon(Shape({R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1}));
}

// Each single "&" is dropped and the next character kept, and "&&" yields one "&": "Save && &Quit"
// becomes "Save & Quit". A trailing "&" is dropped.
QString StripAccelerator(const QString &Text)
{
    QString Out;
    for (int i = 0; i < Text.size(); ++i) {
        if (Text[i] == u'&') {
            if (i + 1 < Text.size() && Text[i + 1] == u'&') Out += u'&';
            ++i;
            if (i < Text.size() && Text[i] != u'&') Out += Text[i];
            continue;
        }
        Out += Text[i];
    }
    return Out;
}

QChar AcceleratorOf(const QString &Text)
{
    // Finds the first "&" that is not doubled; "&&" is skipped as a pair, so "A&&B&C" gives 'C'. A
    // trailing "&", or text with only "&&", gives a null QChar.
    for (int i = 0; i + 1 < Text.size(); ++i) {
        if (Text[i] != u'&') continue;
        if (Text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return Text[i + 1];
    }
    return QChar();
}

void DrawTabText(TCanvas &Canvas, const TRect &R, const QString &Text)
{
    Canvas.Brush = TBrush();
    Canvas.Brush.Color = clBtnFace;
    // Clear style, so the text draws without a background box over the tab face.
    Canvas.Brush.Style = bsClear;
    Canvas.TextRectFlags(R, StripAccelerator(Text), tfCenter);
}

// Highlight on the left and top, shadow one pixel inside on the right and bottom, then the dark
// line along x = Right and y = Bottom themselves.
void DrawArrowButton(TCanvas &Canvas, const TRect &R, const TBitmap &Arrow)
{
    const int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
    Canvas.Brush = TBrush();
    Canvas.Brush.Color = clBtnFace;
    Canvas.FillRect(R);
    Canvas.Pen = TPen();
    Canvas.Pen.Color = clBtnHighlight;
    Canvas.MoveTo(L, B);
    Canvas.LineTo(L, T);
    Canvas.LineTo(Rt, T);
    Canvas.Pen.Color = clBtnShadow;
    Canvas.MoveTo(Rt - 1, T + 1);
    Canvas.LineTo(Rt - 1, B - 1);
    Canvas.LineTo(L, B - 1);
    Canvas.Pen.Color = clBtnText;
    Canvas.MoveTo(Rt, T);
    Canvas.LineTo(Rt, B);
    Canvas.LineTo(L - 1, B);
    // Centres the arrow: for a 16 x 16 R and the 8 x 8 arrow, (16 - 8) / 2 = 4 from the left and
    // top; fuchsia pixels are skipped.
    DrawBitmapTransparent(Canvas, L + (std::abs(Rt - L) - Arrow.Width()) / 2,
                          T + (std::abs(B - T) - Arrow.Height()) / 2, Arrow,
                          {0, 0, Arrow.Width(), Arrow.Height()}, clFuchsia);
}
