/*
 * Shows colours and pictures that are partly transparent over a light and dark checkerboard.
 * ColorOver blends a colour with its alpha onto one board colour. DrawCheckeredCell uses it to
 * fill a colour cell as four quarters, or with one board colour when the cell is small.
 * DrawCheckered lays a tiled board under a bitmap and then draws the bitmap with its alpha,
 * falling back to a plain draw when there is no painter or no transparency.
 */
#include "controls/Checkerboard.h"

#include "platform/BitmapAlpha.h"
#include "platform/Canvas.h"

#include <QImage>
#include <QPainter>

TColor ColorOver(TColor Color, int Alpha, TColor Under)
{
    // Rounded blend per channel: red 255 at alpha 128 over 0 gives (32640+127)/255 = 128.
    auto Mix = [Alpha](int C, int U) { return (C * Alpha + U * (255 - Alpha) + 127) / 255; };
    // TColor holds red in the low byte, green in the next and blue at bit 16.
    return TColor(Mix(GetRValue(Color), GetRValue(Under)) |
                  Mix(GetGValue(Color), GetGValue(Under)) << 8 |
                  Mix(GetBValue(Color), GetBValue(Under)) << 16);
}

void DrawCheckeredCell(TCanvas &Canvas, const TRect &Rect, int Col, int Row, TColor Color,
                       int Alpha)
{
    // An opaque colour is filled plainly, with no board.
    if (Alpha >= 255) {
        Canvas.Brush.Color = Color;
        Canvas.FillRect(Rect);
        return;
    }
    const TColor Light = ColorOver(Color, Alpha, CheckerLight);
    const TColor Dark = ColorOver(Color, Alpha, CheckerDark);
    const int W = Rect.Right - Rect.Left, H = Rect.Bottom - Rect.Top;
    // A cell under 4 pixels wide or high gets a single board colour, chosen by the parity of
    // column plus row, so neighbouring cells alternate.
    if (W < 4 || H < 4) {
        Canvas.Brush.Color = (Col + Row) % 2 ? Dark : Light;
        Canvas.FillRect(Rect);
        return;
    }
    // Light quarters go top-left and bottom-right and dark quarters the other two; an odd width or
    // height gives its extra pixel to the right or bottom half.
    const int MX = Rect.Left + W / 2, MY = Rect.Top + H / 2;
    Canvas.Brush.Color = Light;
    Canvas.FillRect(TRect{Rect.Left, Rect.Top, MX, MY});
    Canvas.FillRect(TRect{MX, MY, Rect.Right, Rect.Bottom});
    Canvas.Brush.Color = Dark;
    Canvas.FillRect(TRect{MX, Rect.Top, Rect.Right, MY});
    Canvas.FillRect(TRect{Rect.Left, MY, MX, Rect.Bottom});
}

void DrawCheckered(TCanvas &Canvas, int X, int Y, const TBitmap &Bitmap)
{
    QPainter *P = Canvas.Painter();
    if (P == nullptr || !HasTransparency(Bitmap)) {
        Canvas.Draw(X, Y, Bitmap);
        return;
    }
    const int W = Bitmap.Width(), H = Bitmap.Height();
    // One tile of the board, 4-pixel squares, laid by the brush in one go.
    static const QImage Tile = [] {
        QImage T(8, 8, QImage::Format_RGB32);
        for (int Y = 0; Y < 8; ++Y)
            for (int X = 0; X < 8; ++X) {
                const TColor C = (X / 4 + Y / 4) % 2 ? CheckerDark : CheckerLight;
                T.setPixel(X, Y, qRgb(GetRValue(C), GetGValue(C), GetBValue(C)));
            }
        return T;
    }();
    QBrush Board(Tile);
    // The brush is anchored at X,Y, so the board starts at the picture's corner wherever the
    // picture is drawn.
    Board.setTransform(QTransform::fromTranslate(X, Y));
    P->fillRect(QRect(X, Y, W, H), Board);
    // The fourth byte is straight alpha in B, G, R, A order: ARGB32's layout.
    const QImage Image(Bitmap.ScanLine(0), W, H, Bitmap.BytesPerLine(), QImage::Format_ARGB32);
    P->drawImage(QPoint(X, Y), Image);
}
