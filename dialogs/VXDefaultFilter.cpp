#include "dialogs/VXDefaultFilter.h"

#include "controls/PaintTable.h"
#include "controls/UpDownEdit.h"
#include "controls/XTrackBar.h"
#include "dialogs/DialogButtons.h"
#include "framework/DialogFrames.h"
#include "framework/FormManager.h"
#include "raster/VXFilter.h"
#include "raster/VXVignette.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The colorize colour as a filled square.
class TSwatch : public TCustomControl
{
public:
    using TCustomControl::TCustomControl;

protected:
    void Paint() override
    {
        TCanvas &C = *Canvas();
        C.Pen = TPen();
        C.Pen.Color = clGray;
        C.Rectangle(0, 0, width(), height());
    }
};

struct TPanelDef
{
    const char *Panel;
    const char *Label;
    int Min, Max, Start, Step;
};

// Panels of spin edit and track bar Number = index + 1.
constexpr TPanelDef PanelDefs[7] = {
    {"BrighteningDarkeningPanel1", "Gamma:", -100, 100, 0, 5},
    {"ContrastPanel1", "Alpha:", -100, 100, 0, 5},
    {"BlockPanel1", "Size:", 1, 5, 1, 1},
    {"SaturationPanel1", "Saturation:", -100, 100, 0, 1},
    {"SplitBlurPanel1", "Split blur:", 0, 256, 0, 1},
    {"ColorNoisePanel1", "Color noise:", 0, 255, 0, 1},
    {"VignettePanel1", "Vignette:", 1, 100, 1, 1},
};

int EffectIndex(int Number)
{
    return Number == 7 ? TDefaultFilterForm::fiVignette : Number - 1;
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
        const TPanelDef &D = PanelDefs[i];
        auto *Panel = new QWidget(this);
        Panel->setObjectName(D.Panel);
        Panel->hide();
        auto *Row = new QHBoxLayout(Panel);
        Row->setContentsMargins(0, 0, 0, 0);
        const QString Num = QString::number(i + 1);
        QLabel *Label = MakeLabel(Panel, "Label" + Num, D.Label);
        Label->setMinimumWidth(70);
        auto *Track = new TXTrackBar(Panel);
        Track->setObjectName("XTrackBar" + Num);
        Track->SetMax(D.Max);
        Track->SetMin(D.Min);
        Track->SetPosition(D.Start);
        Track->SetStep(D.Step);
        Track->setAccessibleName(QString(D.Label).chopped(1));
        auto *Edit = new TUpDownEdit(Panel);
        Edit->setObjectName("UpDownEdit" + Num);
        Edit->SetMax(D.Max);
        Edit->SetMin(D.Min);
        Edit->SetValue(D.Start);
        Edit->setFixedWidth(60);
        Label->setBuddy(Edit);
        Row->addWidget(Label);
        Row->addWidget(Track, 1);
        Row->addWidget(Edit);
        Layout->addWidget(Panel);
        XTrackBars[i] = Track;
        UpDownEdits[i] = Edit;
        Panels[EffectIndex(i + 1)] = Panel;
        Table << QString("%1\t0\tSimpleUser").arg(D.Panel) << "Label" + Num + "\t0\tSimpleUser"
              << "XTrackBar" + Num + "\t0\tSimpleUser"
              << "UpDownEdit" + Num + "\t0\tSimpleUser";
    }
    // The saturation factor is the raw position: the spin edit starts at 1
    // (no change) while the track bar stands at 0.
    UpDownEdits[3]->SetValue(1);

    ColorizePanel1 = new QWidget(this);
    ColorizePanel1->setObjectName("ColorizePanel1");
    ColorizePanel1->hide();
    auto *Grid = new QGridLayout(ColorizePanel1);
    Grid->setContentsMargins(0, 0, 0, 0);
    Grid->addWidget(MakeLabel(ColorizePanel1, "Label8", "Colorize:"), 0, 0, 1, 3);
    TXTrackBar **Tracks[3] = {&ColorizeRXTrackBar1, &ColorizeGXTrackBar1, &ColorizeBXTrackBar1};
    QLabel **Labels[3] = {&ColorizeRLabel1, &ColorizeGLabel1, &ColorizeBLabel1};
    const char *Channel[3] = {"R", "G", "B"};
    for (int c = 0; c < 3; ++c) {
        auto *Track = new TXTrackBar(ColorizePanel1);
        Track->setObjectName(QString("Colorize%1XTrackBar1").arg(Channel[c]));
        Track->SetMax(255);
        Track->SetPosition(255);
        Track->SetStep(1);
        Track->setAccessibleName(Channel[c]);
        Track->OnChange = [this](TObject *) { ColorizeRXTrackBar1Change(); };
        QLabel *Label = MakeLabel(ColorizePanel1, QString("Colorize%1Label1").arg(Channel[c]),
                                  QString("%1: 255").arg(Channel[c]));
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
    Table << "ColorizePanel1\t0\tSimpleUser"
          << "Label8\t0\tSimpleUser"
          << "ColorizePanel2\t0\tSimpleUser";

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
    Frame->setFixedSize(260, 260);
    Panel2 = Frame;
    PaintTable1 = new TPaintTable(Panel2);
    PaintTable1->setObjectName("PaintTable1");
    PaintTable1->setAccessibleName("Preview");
    PaintTable1->setFocusPolicy(Qt::NoFocus);
    PaintTable1->OnPaint = [this](TObject *) { PaintTable1Paint(); };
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
        XTrackBars[i]->OnChange = [this, i](TObject *) { XTrackBarChange(i + 1); };
        UpDownEdits[i]->OnChange = [this, i](TObject *) { UpDownEditChange(i + 1); };
    }
}

TDefaultFilterForm::~TDefaultFilterForm() = default;

void TDefaultFilterForm::ShowPanel(int Index)
{
    for (int i = 0; i < FilterCount; ++i)
        Panels[i]->setVisible(i == Index);
}

void TDefaultFilterForm::showEvent(QShowEvent *Event)
{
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
    if (!VignettePanel1->isHidden()) {
        FComputedValue = XTrackBars[6]->Position();
        UpdateFilter(fiVignette);
    }
    const int W = Bitmap->Width(), H = Bitmap->Height();
    const QRect Client = Panel2->contentsRect();
    PaintTable1->setGeometry(Client.x() + (Client.width() - W) / 2,
                             Client.y() + (Client.height() - H) / 2, W, H);
}

void TDefaultFilterForm::UpdateFilter(int Index)
{
    FilterBitmap.reset();
    const TBitmap &B = *Bitmap;
    auto Pos = [this](int Number) { return XTrackBars[Number - 1]->Position(); };
    switch (Index) {
    case fiBrighteningDarkening:
        FilterBitmap = BrighteningDarkeningFilter(B, (Pos(1) + 100) / 100.0L);
        break;
    case fiContrast:
        FilterBitmap = ContrastFilter(B, (Pos(2) + 100) / 100.0L);
        break;
    case fiBlock:
        FilterBitmap = BlockFilter(B, Pos(3));
        break;
    case fiSaturation:
        FilterBitmap = ColorSaturationFilter(B, static_cast<long double>(Pos(4)));
        break;
    case fiSplitBlur:
        FilterBitmap = SplitBlurFilter(B, Pos(5));
        break;
    case fiColorNoise:
        FilterBitmap = ColorNoiseFilter(B, Pos(6));
        break;
    case fiColorize:
        FilterBitmap = ColorizeFilter(B, ColorizePanel2->Color());
        break;
    case fiVignette:
        FilterBitmap = VignetteFilter(B, FilterColor, Pos(7));
        break;
    default:
        break;
    }
    PaintTable1->update();
}

void TDefaultFilterForm::Recompute(int Number, int Value)
{
    if (FilterBitmap && Value == FComputedValue) return;
    FComputedValue = Value;
    UpdateFilter(EffectIndex(Number));
}

void TDefaultFilterForm::UpDownEditChange(int Number)
{
    // Setting the spin edit from its track bar changes its text too; the
    // track bar's handler computes the preview once for both.
    if (FSyncing) return;
    const int Value = UpDownEdits[Number - 1]->Value();
    XTrackBars[Number - 1]->SetPosition(Value);
    Recompute(Number, Value);
}

void TDefaultFilterForm::XTrackBarChange(int Number)
{
    const int Value = XTrackBars[Number - 1]->Position();
    FSyncing = true;
    UpDownEdits[Number - 1]->SetValue(Value);
    FSyncing = false;
    Recompute(Number, Value);
}

void TDefaultFilterForm::ColorizeRXTrackBar1Change()
{
    const int R = ColorizeRXTrackBar1->Position(), G = ColorizeGXTrackBar1->Position(),
              B = ColorizeBXTrackBar1->Position();
    ColorizeRLabel1->setText(QString("R: %1").arg(R));
    ColorizeGLabel1->setText(QString("G: %1").arg(G));
    ColorizeBLabel1->setText(QString("B: %1").arg(B));
    const TColor Color = TColor(R + G * 256 + B * 65536);
    if (Color == ColorizePanel2->Color() && FilterBitmap) return;
    ColorizePanel2->SetColor(Color);
    UpdateFilter(fiColorize);
}

void TDefaultFilterForm::PaintTable1Paint()
{
    TCanvas *C = PaintTable1->Canvas();
    if (C == nullptr) return;
    C->Draw(0, 0, FilterBitmap ? *FilterBitmap : *Bitmap);
}
