// A flat slider: a square 16-pixel thumb on a two-line groove, with start,
// change and end events around every change made with the mouse.
#pragma once

#include "controls/CustomControl.h"
#include "platform/Bitmap.h"

enum TXTrackBarOrientation
{
    orHorizontal = 0,
    orVertical = 1
};

class TXTrackBar : public TCustomControl
{
    Q_OBJECT
public:
    explicit TXTrackBar(QWidget *Parent = nullptr);

    TXTrackBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TXTrackBarOrientation Value);
    // An optional strip of four 16 x 16 pictures (thumb horizontal, thumb
    // vertical, groove horizontal, groove vertical); its top-left pixel is
    // the transparent colour. Copied.
    const TBitmap &Glyph() const { return FGlyph; }
    void SetGlyph(const TBitmap &Value);
    int Min() const { return FMin; }
    void SetMin(int Value);
    int Max() const { return FMax; }
    void SetMax(int Value);
    int Position() const { return FPosition; }
    void SetPosition(int Value);
    int Step() const { return FStep; }
    void SetStep(int Value) { FStep = Value; }
    QSize sizeHint() const override
    {
        return FOrientation == orHorizontal ? QSize(100, 16) : QSize(16, 100);
    }

    // Pixel of the thumb's left (top) edge for a position, fractional.
    float PositionToPixel(int Pos) const;
    int PixelToPosition(float X) const;

signals:
    void OnStartChange(TObject *Sender);
    void OnChange(TObject *Sender);
    void OnEndChange(TObject *Sender);

protected:
    void Paint() override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    void ApplyThickness();
    int Length() const { return FOrientation == orHorizontal ? width() : height(); }
    int ThumbPixel() const;
    int Along(const QPoint &P) const { return FOrientation == orHorizontal ? P.x() : P.y(); }

    TXTrackBarOrientation FOrientation = orHorizontal;
    TBitmap FGlyph;
    int FPosition = 0;
    int FMin = 0;
    int FMax = 10;
    int FStep = 5;
};
