/*
 * Builds the text dialog: a line edit above a framed paint table that shows the text centred in
 * the current font, with font and colour buttons and OK and Cancel. The paint table's font is the
 * dialog's font state. The two buttons replace it through the platform's font and colour dialogs,
 * and each edit of the text repaints the table. EditText seeds the edit and the font, runs the
 * dialog modally and reads both back on OK. FontFromQFont turns the font dialog's answer into the
 * canvas's pixel-height font.
 */
#include "dialogs/VXText.h"

#include "controls/PaintTable.h"
#include "framework/FormManager.h"
#include "framework/ResourceManager.h"
#include "framework/Utils.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

TTextForm::TTextForm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName("TextForm");
    setWindowTitle(GetResStringDef(20400, "Text"));

    auto *Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(8, 8, 8, 5);
    Layout->setSpacing(3);
    // The dialog takes its layout's size and cannot be resized by the user.
    Layout->setSizeConstraint(QLayout::SetFixedSize);
    Label1 = new QLabel("Text:", this);
    Label1->setObjectName("Label1");
    Layout->addWidget(Label1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setMinimumSize(289, 21);
    Label1->setBuddy(Edit1);
    Layout->addWidget(Edit1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel1->setLineWidth(1);
    Panel1->setMinimumSize(289, 105);
    auto *PanelLayout = new QVBoxLayout(Panel1);
    PanelLayout->setContentsMargins(1, 1, 1, 1);
    PaintTable1 = new TPaintTable(Panel1);
    PaintTable1->setObjectName("PaintTable1");
    PaintTable1->setAccessibleName(GetResStringDef(20400, "Text"));
    PanelLayout->addWidget(PaintTable1);
    Layout->addWidget(Panel1, 1);
    Layout->addSpacing(4);

    auto *Buttons = new QHBoxLayout;
    auto MakeButton = [this](const char *Name, const QString &Caption) {
        auto *B = new QPushButton(Caption, this);
        B->setObjectName(Name);
        B->setMinimumSize(75, 25);
        // With no button taking Enter just by having focus, Enter always goes to Button1, the only
        // default, even while typing in Edit1.
        B->setAutoDefault(false);
        return B;
    };
    Button3 = MakeButton("Button3", "Schiftart");
    // The platform's font dialog has no colour, so the colour has a button of its own.
    Button4 = MakeButton("Button4", GetResStringDef(30100, "Farbe..."));
    Button1 = MakeButton("Button1", "&Ok");
    Button1->setDefault(true);
    Button2 = MakeButton("Button2", "&Abbruch");
    Buttons->addWidget(Button3);
    Buttons->addWidget(Button4);
    Buttons->addStretch(1);
    Buttons->addWidget(Button1);
    Buttons->addWidget(Button2);
    Layout->addLayout(Buttons);

    connect(Button3, &QPushButton::clicked, this, &TTextForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TTextForm::Button4Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Edit1, &QLineEdit::textChanged, this, &TTextForm::Edit1Change);
    connect(PaintTable1, &TPaintTable::OnPaint, this, [this] { PaintTable1Paint(); });

    FormManager1 = new TFormManager(this);
    FormManager1->SetData({"Label1\t20401\tSimpleUser", "Edit1\t0\tSimpleUser",
                           "Panel1\t0\tSimpleUser", "PaintTable1\t0\tSimpleUser",
                           "Button3\t20402\tSimpleUser", "Button4\t30100\tSimpleUser",
                           "Button1\t1001\tSimpleUser", "Button2\t1002\tSimpleUser"});
    FormManager1->Loaded();
}

TFont FontFromQFont(const QFont &Font, TColor Color)
{
    TFont F;
    F.Name = Font.family();
    // pixelSize is -1 for a font sized in points. Such a size is converted at 96 per inch: 12 pt
    // gives 12 * 96 / 72 = 16 pixels, stored as Height -16.
    int Pixels = Font.pixelSize();
    if (Pixels <= 0) Pixels = int(std::lround(Font.pointSizeF() * 96.0 / 72.0));
    // Never smaller than one pixel: 0.3 pt rounds to 0 and becomes 1.
    F.Height = -std::max(1, Pixels);
    F.Color = Color;
    // Only these four style flags carry over; any weight other than bold is lost.
    F.Style = (Font.bold() ? fsBold : 0) | (Font.italic() ? fsItalic : 0) |
              (Font.underline() ? fsUnderline : 0) | (Font.strikeOut() ? fsStrikeOut : 0);
    return F;
}

void TTextForm::Button3Click()
{
    // Kept whole because its colour is carried into the new font, since the font dialog has none.
    const TFont Old = PaintTable1->Font();
    // Held by a unique_ptr, so the dialog is deleted on both the cancel and the accept path, not
    // left to its parent.
    auto Dialog = std::make_unique<QFontDialog>(Old.ToQFont(), this);
    Dialog->setObjectName("FontDialog1");
    if (Dialog->exec() != QDialog::Accepted) return;
    PaintTable1->SetFont(FontFromQFont(Dialog->selectedFont(), Old.Color));
    PaintTable1->update();
}

void TTextForm::Button4Click()
{
    TFont F = PaintTable1->Font();
    // The font's colour is first passed through ColorToRGB and then split into red, green and blue
    // for the QColor.
    const TColor C = ColorToRGB(F.Color);
    auto Dialog =
        std::make_unique<QColorDialog>(QColor(GetRValue(C), GetGValue(C), GetBValue(C)), this);
    Dialog->setObjectName("ColorDialog1");
    if (Dialog->exec() != QDialog::Accepted) return;
    const QColor Q = Dialog->currentColor();
    // Only red, green and blue are taken; any alpha the colour dialog returns is dropped.
    F.Color = RGB(Q.red(), Q.green(), Q.blue());
    PaintTable1->SetFont(F);
}

void TTextForm::Edit1Change()
{
    PaintTable1->update();
}

void TTextForm::PaintTable1Paint()
{
    TCanvas *C = PaintTable1->Canvas();
    if (C == nullptr) return;
    // The rectangle is the whole table in its own coordinates, so the text centres on the visible
    // preview.
    DrawCenteredText(*C, TRect{0, 0, PaintTable1->width(), PaintTable1->height()}, Edit1->text());
}

bool EditText(QWidget *Owner, TFont &Font, QString &Text)
{
    // Owned here, so the form is destroyed on every return path.
    auto Form = std::make_unique<TTextForm>(Owner);
    Form->PaintTable1->SetFont(Font);
    // Setting the text fires textChanged, which only repaints.
    Form->Edit1->setText(Text);
    // Font and Text are assigned only after OK, so on Cancel the caller's values stay untouched.
    if (Form->exec() != QDialog::Accepted) return false;
    Font = Form->PaintTable1->Font();
    Text = Form->Edit1->text();
    return true;
}
