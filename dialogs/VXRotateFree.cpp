/*
 * Builds the free rotation dialog: an angle box and a smoothing check box above a fixed preview
 * panel, with OK and Cancel stacked at the right. The caller fills Bitmap before showing it. On
 * show, FormShow hides smoothing for formats other than 24 and 32 bits and centres the paint table
 * at the picture's own size. Each change of angle or smoothing rebuilds RotatedBitmap about the
 * picture's centre, and the paint handler draws that, or Bitmap while no rotation has been made.
 */
#include "dialogs/VXRotateFree.h"

#include "controls/PaintTable.h"
#include "controls/UpDownEdit.h"
#include "dialogs/DialogButtons.h"
#include "framework/DialogFrames.h"
#include "framework/FormManager.h"
#include "raster/VXTransform.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TRotateFreeForm::TRotateFreeForm(QWidget *Parent)
    : QDialog(Parent), Bitmap(std::make_unique<TBitmap>())
{
    setObjectName("RotateFreeForm");
    setWindowTitle("Drehen");
    setMinimumSize(353, 355);

    auto *Layout = new QHBoxLayout(this);
    KeepFixedSize(this);
    Layout->setContentsMargins(8, 8, 8, 8);
    auto *Left = new QVBoxLayout;
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setMinimumSize(260, 73);
    auto *Angle = new QGridLayout(Panel1);
    Angle->setContentsMargins(14, 8, 14, 8);
    Label1 = new QLabel("Winkel:", Panel1);
    Label1->setObjectName("Label1");
    UpDownEdit1 = new TUpDownEdit(Panel1);
    UpDownEdit1->setObjectName("UpDownEdit1");
    UpDownEdit1->SetMin(0);
    UpDownEdit1->SetMax(360);
    UpDownEdit1->SetValue(0);
    UpDownEdit1->SetStep(1);
    UpDownEdit1->setMinimumSize(81, 21);
    Label1->setBuddy(UpDownEdit1);
    CheckBox1 = new QCheckBox("Glätten", Panel1);
    CheckBox1->setObjectName("CheckBox1");
    Angle->addWidget(Label1, 0, 0);
    Angle->addWidget(UpDownEdit1, 1, 0);
    Angle->addWidget(CheckBox1, 1, 1);
    Angle->setColumnStretch(2, 1);
    Left->addWidget(Panel1);

    // The preview area keeps its exact size: the picture is shown one to one,
    // centred, up to 256 x 256.
    Panel2 = new QFrame(this);
    Panel2->setObjectName("Panel2");
    Panel2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel2->setLineWidth(1);
    Panel2->setFixedSize(260, 260);
    PaintTable1 = new TPaintTable(Panel2);
    PaintTable1->setObjectName("PaintTable1");
    // Only the starting geometry; FormShow resizes and centres the table on the picture once it is
    // shown.
    PaintTable1->setGeometry(0, 0, 256, 256);
    Left->addWidget(Panel2);
    Left->addStretch(1);
    Layout->addLayout(Left);

    // The pair stands at the right, one above the other.
    QDialogButtonBox *Buttons = MakeOkCancelButtons(this, Button1, Button2);
    Buttons->setOrientation(Qt::Vertical);
    Layout->addWidget(Buttons, 0, Qt::AlignTop);

    connect(UpDownEdit1, &TUpDownEdit::OnChange, this, [this] { UpDownEdit1Change(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(PaintTable1, &TPaintTable::OnPaint, this, [this] { PaintTable1Paint(); });

    FormManager1 = new TFormManager(this);
    // The keys are the object names set above, so a widget renamed there must be renamed here as
    // well.
    FormManager1->SetData(
        {"RotateFreeForm\t20073\tSimpleUser", "Panel1\t0\tSimpleUser", "Label1\t20300\tSimpleUser",
         "UpDownEdit1\t0\tSimpleUser", "CheckBox1\t20301\tSimpleUser", "Panel2\t0\tSimpleUser",
         "PaintTable1\t0\tSimpleUser", "Button1\t1001\tSimpleUser", "Button2\t1002\tSimpleUser"});
    FormManager1->Loaded();
}

void TRotateFreeForm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Only a show the program asks for runs FormShow, not one the window system sends, such as a
    // restore from minimised.
    if (!Event->spontaneous()) FormShow();
}

void TRotateFreeForm::FormShow()
{
    // A palette picture is always turned hard-edged.
    const bool Smoothable = Bitmap->PixelFormat() == pf24bit || Bitmap->PixelFormat() == pf32bit;
    // A hidden box must also be unchecked, or UpDownEdit1Change would still pick RotateAngleSmooth
    // for a palette picture.
    if (!Smoothable) CheckBox1->setChecked(false);
    CheckBox1->setVisible(Smoothable);
    const QRect Client = Panel2->contentsRect();
    // Panel2's one-pixel plain box leaves a 258 x 258 client at (1, 1). For a 100 x 60 picture the
    // table is placed at 1 + 158 / 2 = 80 and 1 + 198 / 2 = 100.
    PaintTable1->setGeometry(Client.left() + (Client.width() - Bitmap->Width()) / 2,
                             Client.top() + (Client.height() - Bitmap->Height()) / 2,
                             Bitmap->Width(), Bitmap->Height());
}

void TRotateFreeForm::UpDownEdit1Change()
{
    // Frees the previous rotation before the new one is made, so two rotated copies are never held
    // at once.
    RotatedBitmap.reset();
    // Integer halves are used, so a 101 x 50 picture turns about (50, 25).
    const int CX = Bitmap->Width() / 2, CY = Bitmap->Height() / 2;
    const long double Angle = UpDownEdit1->Value();
    RotatedBitmap = CheckBox1->isChecked() ? RotateAngleSmooth(*Bitmap, CX, CY, Angle)
                                           : RotateAngle(*Bitmap, CX, CY, Angle);
    PaintTable1->update();
}

void TRotateFreeForm::CheckBox1Click()
{
    // Toggling smoothing redoes the rotation at the current angle, so the preview and
    // RotatedBitmap follow the box.
    UpDownEdit1Change();
}

void TRotateFreeForm::PaintTable1Paint()
{
    TCanvas *C = PaintTable1->Canvas();
    if (C == nullptr) return;
    // Until the angle or the box changes, the preview is the unrotated picture.
    C->Draw(0, 0, RotatedBitmap ? *RotatedBitmap : *Bitmap);
}
