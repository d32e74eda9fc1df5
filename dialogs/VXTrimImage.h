// The trim dialog: a picture larger than 256 pixels in either direction is
// shown at its real size with a frame of at most 256 x 256 pixels on it; the
// user moves the frame, and OK cuts the picture down to the framed part.
#pragma once

#include "controls/CustomControl.h"
#include "platform/Types.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;
class TBitmap;
class TCanvas;
class TFormManager;
class TPaintTable;

class TTrimImageForm : public QDialog
{
    Q_OBJECT
public:
    explicit TTrimImageForm(QWidget *Parent = nullptr);

    TBitmap *Bmp = nullptr; // the picture, owned by the caller
    TRect Rect{0, 0, 0, 0}; // the frame in picture pixels, right and bottom inclusive

    QScrollArea *ScrollBox1 = nullptr;
    TPaintTable *PaintTable1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    TFormManager *FormManager1 = nullptr;

    // Sizes the paint table to Bmp and shows the frame in Label1.
    void SetPicture(TBitmap *Picture);
    // The frame as Label1 shows it: "L: 0, T: 0, R: 255, B: 255".
    QString FrameText() const;

    void FormShow();
    void PaintTable1MouseDown(TMouseButton Button, int X, int Y);
    void PaintTable1MouseMove(int X, int Y);
    void PaintTable1MouseUp();
    void PaintTable1Paint();

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void UpdateLabel();
    // Repaints the one-pixel outline of R (as DrawTrimFrame draws it).
    void InvalidateFrame(const TRect &R);

    bool TrimDragging = false;
    TPoint TrimLastPoint{0, 0};
};

// Moves R (inclusive edges) back inside 0..MaxX x 0..MaxY, keeping its size,
// in each direction on its own. R must not be larger than that area.
void ClampTrimRect(TRect &R, int MaxX, int MaxY);

// Inverts the outline of R (inclusive edges) with a not-xor pen of Color;
// with black, drawing it twice restores the pixels. The canvas's brush and
// pen settings are kept.
void DrawTrimFrame(TCanvas &Canvas, const TRect &R, TColor Color);

// Runs the trim dialog on Bitmap; on OK cuts Bitmap down to the framed part
// (keeping its pixel format) and returns true. On Cancel Bitmap is left as
// it was and the result is false. A 15- or 16-bit picture is widened to 24
// bits when the dialog is shown.
bool TrimImage(QWidget *Owner, TBitmap &Bitmap);
