/*
 * Previews one of the dialog effects on Bitmap. Each of the seven effects that take a number has a
 * panel with a track bar and a spin edit that are kept in step; colorize has its own panel with
 * three channel track bars and a colour swatch. Panels is indexed by an effect's position in
 * DialogEffects, and ShowPanel shows only the panel at its index. A change runs UpdateFilter,
 * which applies the effect to Bitmap into FilterBitmap and repaints PaintTable1, and
 * PaintTable1Paint draws FilterBitmap or, when there is none, Bitmap.
 */
#include "dialogs/VXDefaultFilter.h"

#include "controls/PaintTable.h"
#include "controls/UpDownEdit.h"
#include "controls/XTrackBar.h"
#include "dialogs/DialogButtons.h"
#include "framework/DialogFrames.h"
#include "framework/FormManager.h"
#include "framework/ResourceManager.h"
#include "framework/TextNumbers.h"
#include "framework/Utils.h"
#include "raster/VXEffects.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The colorize colour as a filled square.
class TSwatch : public TCustomControl
{
public:
    using TCustomControl::TCustomControl;

protected:
    // Draws a grey outline over the whole control.
    void Paint() override
    {
        TCanvas &C = *Canvas();
        C.Pen = TPen();
        C.Pen.Color = clGray;
        C.Rectangle(0, 0, width(), height());
    }
};

// The effect of spin edit and track bar Number (1 ... 7): the dialog's effects
// that take a number, in order.
const TEffectDef &NumberEffect(int Number)
{
    // Counts only effects that have a Number; Number 2 is the second such effect in list order.
    int Seen = 0;
    for (const TEffectDef *E : DialogEffects())
        if (E->Number && ++Seen == Number) return *E;
    // A Number beyond the count falls back to the list's first effect.
    return *DialogEffects().front();
}

int EffectIndex(int Number)
{
    const auto List = DialogEffects();
    // The position of the effect, which Panels and UpdateFilter use.
    return int(std::find(List.begin(), List.end(), &NumberEffect(Number)) - List.begin());
}

QLabel *MakeLabel(QWidget *Parent, const QString &Name, const QString &Text)
{
    auto *L = new QLabel(Text, Parent);
    L->setObjectName(Name);
    return L;
}

} // namespace

TDefaultFilterForm::TDefaultFilterForm(QWidget *Parent)
    : QDialog(Parent), Bitmap(std::make_unique<TBitmap>(1, 1))
{
    setObjectName("DefaultFilterForm");
    setWindowTitle("Default Filter");
    setMinimumSize(353, 358);
    QStringList Table;

    auto *Layout = new QVBoxLayout(this);
    KeepFixedSize(this);
    for (int i = 0; i < 7; ++i) {
        const TEffectDef &E = NumberEffect(i + 1);
        // Each effect that NumberEffect returns for 1 ... 7 is dereferenced here without a test,
        // so each must carry Number.
        const TEffectNumber &D = *E.Number;
        auto *Panel = new QWidget(this);
        Panel->setObjectName(E.Panel);
        // Hidden until ShowPanel picks it.
        Panel->hide();
        auto *Row = new QHBoxLayout(Panel);
        Row->setContentsMargins(0, 0, 0, 0);
        const QString Num = QString::number(i + 1);
        const QString Caption = GetResStringDef(D.LabelResID, QString::fromUtf8(D.Label));
        QLabel *Label = MakeLabel(Panel, "Label" + Num, Caption);
        Label->setMinimumWidth(70);
        auto *Track = new TXTrackBar(Panel);
        Track->setObjectName("XTrackBar" + Num);
        Track->SetMax(D.Max);
        Track->SetMin(D.Min);
        // The track bar starts at Default and the spin edit at EditDefault; both share the range
        // Min ... Max.
        Track->SetPosition(D.Default);
        Track->SetStep(D.Step);
        Track->setAccessibleName(Caption.endsWith(':') ? Caption.chopped(1) : Caption);
        auto *Edit = new TUpDownEdit(Panel);
        Edit->setObjectName("UpDownEdit" + Num);
        Edit->SetMax(D.Max);
        Edit->SetMin(D.Min);
        Edit->SetValue(D.EditDefault);
        Edit->setFixedWidth(60);
        Label->setBuddy(Edit);
        Row->addWidget(Label);
        Row->addWidget(Track, 1);
        Row->addWidget(Edit);
        Layout->addWidget(Panel);
        XTrackBars[i] = Track;
        UpDownEdits[i] = Edit;
        // Filed under the effect's position, not the loop index, so the fi constants index Panels
        // directly.
        Panels[EffectIndex(i + 1)] = Panel;
        // One form-manager line each for the panel, label, track bar and spin edit.
        Table << QString("%1\t0\tSimpleUser").arg(E.Panel) << FormLine("Label" + Num, D.LabelResID)
              << "XTrackBar" + Num + "\t0\tSimpleUser"
              << "UpDownEdit" + Num + "\t0\tSimpleUser";
    }

    ColorizePanel1 = new QWidget(this);
    ColorizePanel1->setObjectName("ColorizePanel1");
    ColorizePanel1->hide();
    auto *Grid = new QGridLayout(ColorizePanel1);
    Grid->setContentsMargins(0, 0, 0, 0);
    Grid->addWidget(MakeLabel(ColorizePanel1, "Label8", "Colorize:"), 0, 0, 1, 3);
    ColorizeFormats[0] = GetResStringDef(txColorizeRed, QStringLiteral("R: %d"));
    ColorizeFormats[1] = GetResStringDef(txColorizeGreen, QStringLiteral("G: %d"));
    ColorizeFormats[2] = GetResStringDef(txColorizeBlue, QStringLiteral("B: %d"));
    TXTrackBar **Tracks[3] = {&ColorizeRXTrackBar1, &ColorizeGXTrackBar1, &ColorizeBXTrackBar1};
    QLabel **Labels[3] = {&ColorizeRLabel1, &ColorizeGLabel1, &ColorizeBLabel1};
    const char *Channel[3] = {"R", "G", "B"};
    for (int c = 0; c < 3; ++c) {
        auto *Track = new TXTrackBar(ColorizePanel1);
        Track->setObjectName(QString("Colorize%1XTrackBar1").arg(Channel[c]));
        Track->SetMax(255);
        // All three at 255 match the white swatch set below and the labels' start text.
        Track->SetPosition(255);
        Track->SetStep(1);
        Track->setAccessibleName(Channel[c]);
        // Each channel calls the same handler, which reads all three.
        connect(Track, &TXTrackBar::OnChange, this, [this] { ColorizeRXTrackBar1Change(); });
        QLabel *Label = MakeLabel(ColorizePanel1, QString("Colorize%1Label1").arg(Channel[c]),
                                  FormatText(ColorizeFormats[c], {QStringLiteral("255")}));
        Label->setMinimumWidth(50);
        Grid->addWidget(Track, c + 1, 0);
        Grid->addWidget(Label, c + 1, 1);
        *Tracks[c] = Track;
        *Labels[c] = Label;
        Table << Track->objectName() + "\t0\tSimpleUser" << Label->objectName() + "\t0\tSimpleUser";
    }
    ColorizePanel2 = new TSwatch(ColorizePanel1);
    ColorizePanel2->setObjectName("ColorizePanel2");
    ColorizePanel2->SetColor(clWhite);
    ColorizePanel2->setFixedSize(48, 48);
    ColorizePanel2->setAccessibleName("Colour");
    Grid->addWidget(ColorizePanel2, 1, 2, 3, 1, Qt::AlignCenter);
    Grid->setColumnStretch(0, 1);
    Layout->addWidget(ColorizePanel1);
    Panels[fiColorize] = ColorizePanel1;
    Table << "ColorizePanel1\t0\tSimpleUser" << FormLine("Label8", txColorizeLabel)
          << "ColorizePanel2\t0\tSimpleUser";

    // These aliases need the fi constants to be the effects' positions in DialogEffects.
    BrighteningDarkeningPanel1 = Panels[fiBrighteningDarkening];
    ContrastPanel1 = Panels[fiContrast];
    BlockPanel1 = Panels[fiBlock];
    SaturationPanel1 = Panels[fiSaturation];
    SplitBlurPanel1 = Panels[fiSplitBlur];
    ColorNoisePanel1 = Panels[fiColorNoise];
    VignettePanel1 = Panels[fiVignette];

    // The preview keeps its exact size: the image is shown one to one.
    auto *Frame = new QFrame(this);
    Frame->setObjectName("Panel2");
    Frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    Frame->setLineWidth(1);
    // Fixed at 260 x 260; FormShow sizes the preview table inside it to the bitmap.
    Frame->setFixedSize(260, 260);
    Panel2 = Frame;
    PaintTable1 = new TPaintTable(Panel2);
    PaintTable1->setObjectName("PaintTable1");
    PaintTable1->setAccessibleName("Preview");
    // No focus: the preview is only looked at.
    PaintTable1->setFocusPolicy(Qt::NoFocus);
    connect(PaintTable1, &TPaintTable::OnPaint, this, [this] { PaintTable1Paint(); });
    Layout->addStretch(1);
    Layout->addWidget(Panel2, 0, Qt::AlignHCenter);
    Layout->addStretch(1);

    Layout->addWidget(MakeOkCancelButtons(this, Button1, Button2));

    FormManager1 = new TFormManager(this);
    Table << "Panel2\t0\tSimpleUser"
          << "PaintTable1\t0\tSimpleUser"
          << "Button1\t1001\tSimpleUser"
          << "Button2\t1002\tSimpleUser";
    FormManager1->SetData(Table);
    FormManager1->Loaded();

    // Only now: the start values above are no changes of the user's.
    for (int i = 0; i < 7; ++i) {
        // Connected last, so the start values set above cause no preview computation.
        connect(XTrackBars[i], &TXTrackBar::OnChange, this, [this, i] { XTrackBarChange(i + 1); });
        connect(UpDownEdits[i], &TUpDownEdit::OnChange, this,
                [this, i] { UpDownEditChange(i + 1); });
    }
}

TDefaultFilterForm::~TDefaultFilterForm() = default;

void TDefaultFilterForm::ShowPanel(int Index)
{
    // Panels must hold a widget for every index below FilterCount.
    for (int i = 0; i < FilterCount; ++i)
        Panels[i]->setVisible(i == Index);
}

void TDefaultFilterForm::showEvent(QShowEvent *Event)
{
    // FormShow runs once, on the first show only.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
    QDialog::showEvent(Event);
}

void TDefaultFilterForm::FormShow()
{
    // These two show (and would apply) their effect at once.
    if (!ColorizePanel1->isHidden()) UpdateFilter(fiColorize);
    // FComputedValue takes the track position so that Recompute skips a later report of the same
    // value.
    if (!VignettePanel1->isHidden()) {
        FComputedValue = XTrackBars[6]->Position();
        UpdateFilter(fiVignette);
    }
    const int W = Bitmap->Width(), H = Bitmap->Height();
    const QRect Client = Panel2->contentsRect();
    // Centres the bitmap in the frame: with a 258 x 258 client area at (1, 1) and a 100 x 80
    // bitmap, the table goes to (80, 90).
    PaintTable1->setGeometry(Client.x() + (Client.width() - W) / 2,
                             Client.y() + (Client.height() - H) / 2, W, H);
}

void TDefaultFilterForm::UpdateFilter(int Index)
{
    // Cleared first, so an index outside the list leaves the preview on the plain Bitmap.
    FilterBitmap.reset();
    const auto List = DialogEffects();
    if (Index < 0 || Index >= int(List.size())) return;
    const TEffectDef &E = *List[size_t(Index)];
    TEffectArgs Args;
    // Chosen takes the swatch colour and BackColor the dialog's FilterColor; other effects get
    // neither.
    if (E.Color == TEffectColor::Chosen) Args.Color = ColorizePanel2->Color();
    if (E.Color == TEffectColor::BackColor) Args.Color = FilterColor;
    // Finds which of the seven track bars belongs to E and converts its position through the
    // effect's Argument.
    for (int i = 0; i < 7 && E.Number; ++i)
        if (&NumberEffect(i + 1) == &E) Args.Number = E.Number->Argument(XTrackBars[i]->Position());
    FilterBitmap = E.Apply(*Bitmap, Args);
    PaintTable1->update();
}

void TDefaultFilterForm::Recompute(int Number, int Value)
{
    // Skipped only when a preview exists and was made for this value: a track bar and spin edit
    // that both report 40 compute once.
    if (FilterBitmap && Value == FComputedValue) return;
    FComputedValue = Value;
    UpdateFilter(EffectIndex(Number));
}

void TDefaultFilterForm::UpDownEditChange(int Number)
{
    // Setting the spin edit from its track bar changes its text too; the
    // track bar's handler computes the preview once for both.
    if (FSyncing) return;
    // The track bar follows the spin edit; if it reports that change, XTrackBarChange computes
    // first, and the Recompute here returns early on the same value.
    const int Value = UpDownEdits[Number - 1]->Value();
    XTrackBars[Number - 1]->SetPosition(Value);
    Recompute(Number, Value);
}

void TDefaultFilterForm::XTrackBarChange(int Number)
{
    const int Value = XTrackBars[Number - 1]->Position();
    // While FSyncing is set, the spin edit's own change handler returns at once.
    FSyncing = true;
    UpDownEdits[Number - 1]->SetValue(Value);
    FSyncing = false;
    Recompute(Number, Value);
}

void TDefaultFilterForm::ColorizeRXTrackBar1Change()
{
    const int R = ColorizeRXTrackBar1->Position(), G = ColorizeGXTrackBar1->Position(),
              B = ColorizeBXTrackBar1->Position();
    ColorizeRLabel1->setText(FormatText(ColorizeFormats[0], {QString::number(R)}));
    ColorizeGLabel1->setText(FormatText(ColorizeFormats[1], {QString::number(G)}));
    ColorizeBLabel1->setText(FormatText(ColorizeFormats[2], {QString::number(B)}));
    // Red in the low byte, green times 256, blue times 65536: R 255, G 128, B 0 gives 33023.
    const TColor Color = TColor(R + G * 256 + B * 65536);
    // The labels always update; the preview is recomputed only for a new colour or when none
    // exists yet.
    if (Color == ColorizePanel2->Color() && FilterBitmap) return;
    ColorizePanel2->SetColor(Color);
    UpdateFilter(fiColorize);
}

void TDefaultFilterForm::PaintTable1Paint()
{
    TCanvas *C = PaintTable1->Canvas();
    // Without a canvas there is nothing to draw.
    if (C == nullptr) return;
    // Drawn at 0, 0, one to one; FormShow gave the table the bitmap's size.
    C->Draw(0, 0, FilterBitmap ? *FilterBitmap : *Bitmap);
}
