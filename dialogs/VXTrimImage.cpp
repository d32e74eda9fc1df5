/*
 * Builds the trim dialog and its helpers. TrimImage sets the frame to at most the top-left 256 x
 * 256 pixels, passes the picture to the form by pointer and runs it modally. The paint table has
 * the picture's exact size inside a scroll area, so mouse positions are picture pixels, and the
 * label shows the frame's edges. A press of any button outside the frame recentres it on the
 * point, and a left-button drag moves it. Each time ClampTrimRect keeps the frame inside the
 * picture and only the old and new outlines are repainted. On OK the framed pixels are copied into
 * a new bitmap of the same format, which is swapped into the caller's bitmap.
 */
#include "dialogs/VXTrimImage.h"

#include "controls/PaintTable.h"
#include "dialogs/DialogButtons.h"
#include "framework/FormManager.h"
#include "framework/ResourceManager.h"
#include "framework/Utils.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <memory>

TTrimImageForm::TTrimImageForm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName("TrimImageForm");
    setWindowTitle("Bild trimmen");
    setMinimumSize(665, 557);

    auto *Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(8, 8, 8, 8);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setMinimumSize(649, 513);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The scroll area keeps the table at the size SetPicture gives it, so a larger picture scrolls
    // instead of being squeezed.
    ScrollBox1->setWidgetResizable(false);
    // Created without a parent; setWidget below reparents it into the scroll area.
    PaintTable1 = new TPaintTable;
    PaintTable1->setObjectName("PaintTable1");
    PaintTable1->setAccessibleName(GetResStringDef(30706, QStringLiteral("Bild")));
    ScrollBox1->setWidget(PaintTable1);
    Layout->addWidget(ScrollBox1, 1);

    auto *Row = new QHBoxLayout;
    Label1 = new QLabel("     ", this);
    Label1->setObjectName("Label1");
    Label1->setMinimumWidth(489);
    Row->addWidget(Label1, 1);
    Row->addWidget(MakeOkCancelButtons(this, Button1, Button2));
    Layout->addLayout(Row);

    connect(PaintTable1, &TPaintTable::OnPaint, this, [this] { PaintTable1Paint(); });
    connect(PaintTable1, &TPaintTable::OnMouseDown, this,
            [this](TObject *, TMouseButton B, TShiftState, int X, int Y) {
                PaintTable1MouseDown(B, X, Y);
            });
    connect(PaintTable1, &TPaintTable::OnMouseMove, this,
            [this](TObject *, TShiftState, int X, int Y) { PaintTable1MouseMove(X, Y); });
    connect(PaintTable1, &TPaintTable::OnMouseUp, this, [this] { PaintTable1MouseUp(); });

    FormManager1 = new TFormManager(this);
    FormManager1->SetData({"TrimImageForm\t20550\tSimpleUser", "ScrollBox1\t0\tSimpleUser",
                           "PaintTable1\t0\tSimpleUser", "Label1\t0\tSimpleUser",
                           "Button1\t1001\tSimpleUser", "Button2\t1002\tSimpleUser"});
    FormManager1->Loaded();
}

void TTrimImageForm::SetPicture(TBitmap *Picture)
{
    Bmp = Picture;
    // Sized one to one, so mouse coordinates on the table are picture pixel coordinates.
    PaintTable1->resize(Bmp->Width(), Bmp->Height());
    // The label reads Rect, so Rect must be set before this call, as TrimImage does.
    UpdateLabel();
}

QString TTrimImageForm::FrameText() const
{
    return QStringLiteral("L: %1, T: %2, R: %3, B: %4")
        .arg(Rect.Left)
        .arg(Rect.Top)
        .arg(Rect.Right)
        .arg(Rect.Bottom);
}

void TTrimImageForm::UpdateLabel()
{
    Label1->setText(FrameText());
}

void TTrimImageForm::showEvent(QShowEvent *Event)
{
    // Only a show the program asks for renames the window, not one the window system sends.
    if (!Event->spontaneous()) FormShow();
    QDialog::showEvent(Event);
}

void TTrimImageForm::FormShow()
{
    // Without a picture the title stays as the constructor set it.
    if (Bmp == nullptr) return;
    // The depth is asked of the picture itself, which widens 15 and 16 bits.
    const int Bits = GetBitsPerPixel(*Bmp);
    setWindowTitle(QStringLiteral("%1 - %2x%3 - %4Bpp")
                       .arg(GetResStringDef(20550, "Bild trimmen"))
                       .arg(Bmp->Width())
                       .arg(Bmp->Height())
                       .arg(Bits));
}

void TTrimImageForm::PaintTable1Paint()
{
    TCanvas *C = PaintTable1->Canvas();
    if (C == nullptr || Bmp == nullptr) return;
    C->Draw(0, 0, *Bmp); // clipped to the area being painted
    // Drawn once over freshly painted pixels, so the not-xor outline is visible and is not
    // cancelled by an earlier drawing.
    DrawTrimFrame(*C, Rect, clBlack);
}

void TTrimImageForm::InvalidateFrame(const TRect &R)
{
    // The strips are one pixel wider than the outline. For a frame of 0 ... 255, rows 0 and 255
    // and columns 0 and 255 are repainted, each 257 pixels long.
    const int W = R.Right - R.Left + 2, H = R.Bottom - R.Top + 2;
    PaintTable1->update(R.Left, R.Top, W, 1);
    PaintTable1->update(R.Left, R.Bottom, W, 1);
    PaintTable1->update(R.Left, R.Top, 1, H);
    PaintTable1->update(R.Right, R.Top, 1, H);
}

void TTrimImageForm::PaintTable1MouseDown(TMouseButton Button, int X, int Y)
{
    // Only the left button starts a drag; any button still recentres the frame below.
    TrimDragging = Button == mbLeft;
    TrimLastPoint = {X, Y};
    // The right and bottom edges count as outside, as a press there always did.
    if (X >= Rect.Left && X < Rect.Right && Y >= Rect.Top && Y < Rect.Bottom) return;
    // Sizes count both edges. With a frame of 0 ... 255 (W = 256) and a press at (400, 300), the
    // new frame is 272, 172, 527, 427. In a 500 x 400 picture, clamping then moves it to 244, 144,
    // 499, 399.
    const int W = Rect.Right - Rect.Left + 1, H = Rect.Bottom - Rect.Top + 1;
    const TRect Old = Rect;
    Rect = TRect{X - W / 2, Y - H / 2, X - W / 2 + W - 1, Y - H / 2 + H - 1};
    // Bmp is dereferenced here without a check, so SetPicture must have been called.
    ClampTrimRect(Rect, Bmp->Width() - 1, Bmp->Height() - 1);
    UpdateLabel();
    InvalidateFrame(Old);
    InvalidateFrame(Rect);
}

void TTrimImageForm::PaintTable1MouseMove(int X, int Y)
{
    // Moves count only between a left press and its release.
    if (!TrimDragging) return;
    const TRect Old = Rect;
    Rect.Left += X - TrimLastPoint.X;
    Rect.Right += X - TrimLastPoint.X;
    Rect.Top += Y - TrimLastPoint.Y;
    Rect.Bottom += Y - TrimLastPoint.Y;
    ClampTrimRect(Rect, Bmp->Width() - 1, Bmp->Height() - 1);
    UpdateLabel();
    // Pinned against an edge, the frame may not move, and then nothing is repainted.
    if (!(Rect == Old)) {
        InvalidateFrame(Old);
        InvalidateFrame(Rect);
    }
    // Updated even when clamping held the frame, so later moves follow the mouse's own steps and
    // not the frame's lag.
    TrimLastPoint = {X, Y};
}

void TTrimImageForm::PaintTable1MouseUp()
{
    TrimDragging = false;
}

// Size is the difference of the inclusive edges. A Left of -10 with a Right of 245 becomes 0 and
// 255, and a Right of 510 against a Max of 499 moves the pair back by 11.
void ClampTrimRect(TRect &R, int MaxX, int MaxY)
{
    auto Clamp = [](int &Low, int &High, int Max) {
        const int Size = High - Low;
        if (Low < 0) {
            Low = 0;
            High = Size;
        } else if (High > Max) {
            Low = Max - Size;
            High = Max;
        }
    };
    Clamp(R.Left, R.Right, MaxX);
    Clamp(R.Top, R.Bottom, MaxY);
}

void DrawTrimFrame(TCanvas &Canvas, const TRect &R, TColor Color)
{
    const TBrushStyle BrushStyle = Canvas.Brush.Style;
    const TPenStyle PenStyle = Canvas.Pen.Style;
    const TPenMode PenMode = Canvas.Pen.Mode;
    const TColor PenColor = Canvas.Pen.Color;
    // A clear brush draws the outline only, so the inside is not inverted.
    Canvas.Brush.Style = bsClear;
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Mode = pmNotXor;
    Canvas.Pen.Color = Color;
    // R's edges are inclusive, so one is added to the right and the bottom: a frame of 0 ... 255
    // is drawn as Rectangle(0, 0, 256, 256).
    Canvas.Rectangle(R.Left, R.Top, R.Right + 1, R.Bottom + 1);
    Canvas.Brush.Style = BrushStyle;
    Canvas.Pen.Style = PenStyle;
    Canvas.Pen.Mode = PenMode;
    Canvas.Pen.Color = PenColor;
}

namespace {

// The part R (inclusive edges) of Source into Dest, a bitmap of R's size and
// Source's format. Indexed pictures are copied index by index.
void CopyFramedPart(TBitmap &Dest, const TBitmap &Source, const TRect &R)
{
    const int W = R.Right - R.Left + 1, H = R.Bottom - R.Top + 1;
    const int Bits = PixelFormatBits(Source.PixelFormat());
    // An indexed picture's indexes mean nothing without the same palette, so it is copied first.
    if (!Source.Palette().empty()) Dest.SetPalette(Source.Palette());
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t *From = Source.ScanLine(R.Top + Y);
        uint8_t *To = Dest.ScanLine(Y);
        if (Bits >= 8) {
            // Whole bytes per pixel: at 24 bits a Left of 10 starts the copy at byte 30.
            std::memcpy(To, From + size_t(R.Left) * (Bits / 8), size_t(W) * (Bits / 8));
            continue;
        }
        // 1 and 4 bits: the most significant bits hold the leftmost pixel.
        const int PerByte = 8 / Bits, Mask = (1 << Bits) - 1;
        // Cleared first, because the packed pixels below are ORed into the line.
        std::memset(To, 0, size_t(Dest.BytesPerLine()));
        for (int X = 0; X < W; ++X) {
            const int SX = R.Left + X;
            // At 4 bits PerByte is 2 and Mask is 15, so pixel 5 is the low nibble of byte 2 and
            // pixel 0 lands in the high nibble of To[0].
            const int Index = (From[SX / PerByte] >> ((PerByte - 1 - SX % PerByte) * Bits)) & Mask;
            To[X / PerByte] |= uint8_t(Index << ((PerByte - 1 - X % PerByte) * Bits));
        }
    }
}

} // namespace

bool TrimImage(QWidget *Owner, TBitmap &Bitmap)
{
    auto Form = std::make_unique<TTrimImageForm>(Owner);
    // A smaller picture is framed whole: 300 x 200 gives 0, 0, 255, 199.
    Form->Rect = TRect{0, 0, std::min(Bitmap.Width() - 1, 255), std::min(Bitmap.Height() - 1, 255)};
    // Called after Rect is set, so the label shows the starting frame.
    Form->SetPicture(&Bitmap);
    if (Form->exec() != QDialog::Accepted) return false;
    const TRect &R = Form->Rect;
    // The sizes count both inclusive edges: a frame of 244 ... 499 is 256 pixels wide.
    TBitmap Part(R.Right - R.Left + 1, R.Bottom - R.Top + 1, Bitmap.PixelFormat());
    CopyFramedPart(Part, Bitmap, R);
    // The caller's Bitmap takes the cut part, and the full picture leaves with Part at return.
    Bitmap.Swap(Part);
    return true;
}
