/*
 * Two drawing targets sit behind TCanvas::TTarget: one writes straight into a TBitmap's pixels and
 * one forwards to a QPainter. Fill clips a rectangle to Bounds and passes only a non-empty result
 * to the target's FillClipped; Spans sends each span through Fill as a one-row rectangle. A TPaint
 * carries colour, hatch, pattern and mode. The bitmap target applies these per pixel, while the
 * painter target maps them onto QBrush styles and raster-op composition modes. StretchCopy scales
 * a bitmap by nearest neighbour into an image the size of the visible area and passes it to the
 * target's Image.
 */
#include "platform/Canvas_Target.h"

#include "platform/Bitmap.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

bool HatchHit(TBrushStyle S, int X, int Y)
{
    // The hatch lines sit on an 8-pixel grid anchored to device coordinates; & 7 also gives the
    // right residue for negative coordinates. bsFDiagonal, for example, hits the pixels where X -
    // Y is a multiple of 8.
    bool H = (Y & 7) == 0, V = (X & 7) == 0;
    bool F = ((X - Y) & 7) == 0, B = ((X + Y) & 7) == 0;
    switch (S) {
    case bsHorizontal:
        return H;
    case bsVertical:
        return V;
    case bsFDiagonal:
        return F;
    case bsBDiagonal:
        return B;
    case bsCross:
        return H || V;
    case bsDiagCross:
        return F || B;
    default:
        // Solid and any other style hit every pixel.
        return true;
    }
}

int PosMod(int A, int M)
{
    // For example, -3 mod 8 gives 5, so patterns tile without a seam left of and above the origin.
    // M must be positive, and callers check Empty() before calling.
    return ((A % M) + M) % M;
}

TColor PaintColorAt(const TPaint &P, int X, int Y)
{
    // A non-empty pattern overrides the colour.
    if (P.Pattern && !P.Pattern->Empty())
        return P.Pattern->GetPixel(PosMod(X, P.Pattern->Width()), PosMod(Y, P.Pattern->Height()));
    return P.Color;
}

uint8_t Mix(uint8_t D, uint8_t C, TPenMode M)
{
    // Works per channel. pmNot ignores the colour, and pmCopy and any other mode take the colour
    // as is.
    switch (M) {
    case pmNotXor:
        return uint8_t(~(C ^ D));
    case pmXor:
        return uint8_t(C ^ D);
    case pmNot:
        return uint8_t(~D);
    default:
        return C;
    }
}

class TBitmapTarget : public TCanvas::TTarget
{
public:
    TBitmapTarget(TBitmap &Bmp, const TRect &Bounds) : TTarget(Bounds), FBmp(Bmp) {}

    void Image(int X, int Y, const QImage &Img, bool Masked) override
    {
        // The image is clipped to Bounds. Its rows are read as 32-bit QRgb values, as the callers'
        // ARGB32 and RGB32 images have.
        int X0 = std::max(Bounds.Left, X), X1 = std::min(Bounds.Right, X + Img.width());
        int Y0 = std::max(Bounds.Top, Y), Y1 = std::min(Bounds.Bottom, Y + Img.height());
        for (int YY = Y0; YY < Y1; ++YY) {
            auto *S = reinterpret_cast<const QRgb *>(Img.constScanLine(YY - Y));
            for (int XX = X0; XX < X1; ++XX) {
                QRgb C = S[XX - X];
                if (Masked && qAlpha(C) == 0) continue;
                // Image pixels always replace the destination, whatever mode the paint has.
                PutPixel(XX, YY, RGB(qRed(C), qGreen(C), qBlue(C)), pmCopy);
            }
        }
    }

protected:
    void FillClipped(int X0, int Y0, int X1, int Y1, const TPaint &P) override
    {
        TPixelFormat F = FBmp.PixelFormat();
        bool Plain = !P.Pattern && P.Hatch == bsSolid;
        // Fast path for plain fills of 24- and 32-bit bitmaps: it writes B, G and R straight into
        // the row. The fourth byte of a 32-bit pixel is left as it was.
        if (Plain && (F == pf24bit || F == pf32bit)) {
            int N = F == pf24bit ? 3 : 4;
            uint8_t B = uint8_t(GetBValue(P.Color)), G = uint8_t(GetGValue(P.Color)),
                    R = uint8_t(GetRValue(P.Color));
            for (int Y = Y0; Y < Y1; ++Y) {
                uint8_t *L = FBmp.ScanLine(Y) + X0 * N;
                if (P.Mode == pmCopy) {
                    for (int X = X0; X < X1; ++X, L += N) {
                        L[0] = B;
                        L[1] = G;
                        L[2] = R;
                    }
                } else {
                    for (int X = X0; X < X1; ++X, L += N) {
                        L[0] = Mix(L[0], B, P.Mode);
                        L[1] = Mix(L[1], G, P.Mode);
                        L[2] = Mix(L[2], R, P.Mode);
                    }
                }
            }
            return;
        }
        // Slow path for every other case. Hatch gaps are left untouched, and each pixel goes
        // through SetPixel, so any pixel format works.
        for (int Y = Y0; Y < Y1; ++Y)
            for (int X = X0; X < X1; ++X) {
                if (P.Hatch != bsSolid && !HatchHit(P.Hatch, X, Y)) continue;
                PutPixel(X, Y, PaintColorAt(P, X, Y), P.Mode);
            }
    }

private:
    void PutPixel(int X, int Y, TColor C, TPenMode M)
    {
        // Modes other than copy read the destination and mix it channel by channel.
        if (M != pmCopy) {
            TColor D = FBmp.GetPixel(X, Y);
            C = RGB(Mix(uint8_t(GetRValue(D)), uint8_t(GetRValue(C)), M),
                    Mix(uint8_t(GetGValue(D)), uint8_t(GetGValue(C)), M),
                    Mix(uint8_t(GetBValue(D)), uint8_t(GetBValue(C)), M));
        }
        FBmp.SetPixel(X, Y, C);
    }

    TBitmap &FBmp;
};

QPainter::CompositionMode ModeOf(TPenMode M)
{
    switch (M) {
    case pmNotXor:
        return QPainter::RasterOp_NotSourceXorDestination;
    case pmXor:
        return QPainter::RasterOp_SourceXorDestination;
    case pmNot:
        return QPainter::RasterOp_NotDestination;
    default:
        // pmCopy maps to SourceOver, which has the same effect for the opaque colours built here.
        return QPainter::CompositionMode_SourceOver;
    }
}

class TPainterTarget : public TCanvas::TTarget
{
public:
    TPainterTarget(QPainter &P, const TRect &Bounds) : TTarget(Bounds), FP(P) {}

    void Image(int X, int Y, const QImage &Img, bool Masked) override
    {
        // The Bounds clip is intersected with the painter's clip and removed again by restore.
        FP.save();
        FP.setClipRect(QRect(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height()),
                       Qt::IntersectClip);
        FP.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // An unmasked image is converted to RGB32 so its alpha is ignored; a masked one is drawn
        // with its alpha, so transparent pixels leave the destination alone.
        if (Masked)
            FP.drawImage(X, Y, Img);
        else
            FP.drawImage(X, Y, Img.convertToFormat(QImage::Format_RGB32));
        FP.restore();
    }

protected:
    void FillClipped(int X0, int Y0, int X1, int Y1, const TPaint &P) override
    {
        QBrush Brush;
        if (P.Pattern && !P.Pattern->Empty()) {
            // One texture per pattern for the whole primitive, not one per span.
            if (FPattern != P.Pattern) {
                FPattern = P.Pattern;
                FPatternBrush = QBrush(P.Pattern->ToImage());
            }
            Brush = FPatternBrush;
        } else {
            QColor C(GetRValue(P.Color), GetGValue(P.Color), GetBValue(P.Color));
            Qt::BrushStyle S = Qt::SolidPattern;
            switch (P.Hatch) {
            case bsHorizontal:
                S = Qt::HorPattern;
                break;
            case bsVertical:
                S = Qt::VerPattern;
                break;
            case bsFDiagonal:
                S = Qt::FDiagPattern;
                break;
            case bsBDiagonal:
                S = Qt::BDiagPattern;
                break;
            case bsCross:
                S = Qt::CrossPattern;
                break;
            case bsDiagCross:
                S = Qt::DiagCrossPattern;
                break;
            default:
                break;
            }
            Brush = QBrush(C, S);
        }
        auto Old = FP.compositionMode();
        // The composition mode is switched and restored only when the mode is not copy.
        if (P.Mode != pmCopy) FP.setCompositionMode(ModeOf(P.Mode));
        FP.fillRect(QRect(X0, Y0, X1 - X0, Y1 - Y0), Brush);
        if (P.Mode != pmCopy) FP.setCompositionMode(Old);
    }

private:
    QPainter &FP;
    const TBitmap *FPattern = nullptr;
    QBrush FPatternBrush;
};

} // namespace

void TCanvas::TTarget::Fill(int X0, int Y0, int X1, int Y1, const TPaint &P)
{
    X0 = std::max(X0, Bounds.Left);
    Y0 = std::max(Y0, Bounds.Top);
    X1 = std::min(X1, Bounds.Right);
    Y1 = std::min(Y1, Bounds.Bottom);
    // After clamping, an empty rectangle is dropped, so FillClipped only ever gets a non-empty
    // rectangle inside Bounds.
    if (X0 < X1 && Y0 < Y1) FillClipped(X0, Y0, X1, Y1, P);
}

void TCanvas::TTarget::Spans(const std::vector<TSpan> &S, const TPaint &P)
{
    for (const TSpan &Sp : S)
        Fill(Sp.X0, Sp.Y, Sp.X1, Sp.Y + 1, P);
}

std::unique_ptr<TCanvas::TTarget> MakeBitmapTarget(TBitmap &Bmp, const TRect &Bounds)
{
    return std::make_unique<TBitmapTarget>(Bmp, Bounds);
}

std::unique_ptr<TCanvas::TTarget> MakePainterTarget(QPainter &Painter, const TRect &Bounds)
{
    return std::make_unique<TPainterTarget>(Painter, Bounds);
}

void StretchCopy(TCanvas::TTarget &T, const TRect &D, const TBitmap &Src, const TRect &S)
{
    // Widths and heights are signed; a negative one marks a reversed rectangle.
    int DW = D.Right - D.Left, DH = D.Bottom - D.Top;
    int SW = S.Right - S.Left, SH = S.Bottom - S.Top;
    if (DW == 0 || DH == 0 || SW == 0 || SH == 0 || Src.Empty()) return;
    // A reversed destination or source mirrors the picture.
    bool MirrorX = (DW < 0) != (SW < 0), MirrorY = (DH < 0) != (SH < 0);
    int DL = std::min(D.Left, D.Right), DT = std::min(D.Top, D.Bottom);
    int SL = std::min(S.Left, S.Right), ST = std::min(S.Top, S.Bottom);
    int64_t ADW = std::abs(DW), ADH = std::abs(DH), ASW = std::abs(SW), ASH = std::abs(SH);
    TRect Area;
    // Only destination pixels inside the target are computed, so a huge stretch costs no more than
    // the visible area.
    if (!IntersectRect(Area, T.Bounds, Bounds(DL, DT, int(ADW), int(ADH)))) return;
    QImage Out(Area.Width(), Area.Height(), QImage::Format_RGB32);
    std::vector<int> Cols(size_t(Area.Width()));
    for (int X = Area.Left; X < Area.Right; ++X) {
        int64_t I = X - DL;
        if (MirrorX) I = ADW - 1 - I;
        // Each destination pixel samples the source at its centre. With a destination 4 wide and a
        // source 2 wide, columns 0 to 3 read source columns 0, 0, 1 and 1. The products are
        // 64-bit, so large sizes do not overflow.
        Cols[size_t(X - Area.Left)] = SL + int((2 * I + 1) * ASW / (2 * ADW));
    }
    for (int Y = Area.Top; Y < Area.Bottom; ++Y) {
        int64_t J = Y - DT;
        if (MirrorY) J = ADH - 1 - J;
        int SY = ST + int((2 * J + 1) * ASH / (2 * ADH));
        auto *O = reinterpret_cast<QRgb *>(Out.scanLine(Y - Area.Top));
        for (int X = 0; X < Area.Width(); ++X) {
            TColor C = Src.GetPixel(Cols[size_t(X)], SY);
            O[X] = qRgb(GetRValue(C), GetGValue(C), GetBValue(C));
        }
    }
    // The result is opaque and drawn unmasked, so it replaces every pixel it covers.
    T.Image(Area.Left, Area.Top, Out, false);
}
