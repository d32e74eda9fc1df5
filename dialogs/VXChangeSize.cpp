/*
 * Runs the change-size dialog: a size group built by the TSizeChoice member, an anchor list with
 * drawn icons, the incoming size, and OK and Cancel. The caller sets W and H before showing it.
 * Each show started by the program calls FormShow, which restores the stored choice and then lets
 * a square current size pick a matching preset. Every close goes through done and FormClose, so W
 * and H take the chosen size on any close, while the options are written only on OK. The caller
 * reads ComboBox1's index for the anchor.
 */
#include "dialogs/VXChangeSize.h"

#include "controls/UpDownEdit.h"
#include "dialogs/DialogButtons.h"
#include "framework/DialogFrames.h"
#include "framework/FormManager.h"
#include "framework/ResourceManager.h"
#include "framework/TextNumbers.h"
#include "raster/VXTransform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The anchors as the list shows them, in the order of AnchorNames, until the
// language gives texts.
QString AnchorCaption(int Index)
{
    static const char *const Captions[9] = {"Oben links",   "Oben Mitte",   "Oben rechts",
                                            "Mitte rechts", "Unten rechts", "Unten Mitte",
                                            "Unten links",  "Mitte links",  "Mitte"};
    // Index must be 0 ... 8; the only caller passes its loop counter.
    return QString::fromUtf8(Captions[Index]);
}

} // namespace

QPixmap AnchorPicture(int Index)
{
    QPixmap P(16, 16);
    P.fill(Qt::transparent);
    QPainter G(&P);
    // A page with a folded-looking frame, and a 4 x 4 square at the anchor.
    G.setPen(QColor(128, 128, 128));
    G.setBrush(Qt::white);
    G.drawRect(1, 1, 13, 13);
    // Column and row of the anchor square on a 3 x 3 grid, index by index; index 4 is column 2,
    // row 2, so its square covers 11 ... 13 in both directions.
    static const int Cols[9] = {0, 1, 2, 2, 2, 1, 0, 0, 1};
    static const int Rows[9] = {0, 0, 0, 1, 2, 2, 2, 1, 1};
    // Any other index gives the bare page.
    if (Index >= 0 && Index < 9)
        G.fillRect(3 + 4 * Cols[Index], 3 + 4 * Rows[Index], 3, 3, QColor(128, 128, 128));
    return P;
}

TChangeSizeForm::TChangeSizeForm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName("ChangeSizeForm");
    setWindowTitle("Größe ändern");
    setMinimumSize(321, 286);

    auto *Layout = new QVBoxLayout(this);
    KeepFixedSize(this);
    Layout->setContentsMargins(8, 8, 8, 8);
    GroupBox1 = new QGroupBox("Größe", this);
    GroupBox1->setObjectName("GroupBox1");
    auto *SizeGrid = new QGridLayout(GroupBox1);
    // Build makes the size group's controls, so the pointers copied below are set only after it;
    // the dialog's own fields then point at the same widgets.
    Size.Build(GroupBox1);
    SizeGrid->addLayout(Size.Presets, 0, 0, Qt::AlignTop);
    SizeGrid->addWidget(Size.GroupBox2, 0, 1, Qt::AlignTop);
    std::copy(std::begin(Size.RadioButton), std::end(Size.RadioButton), RadioButton);
    GroupBox2 = Size.GroupBox2;
    Label1 = Size.Label1;
    UpDownEdit1 = Size.UpDownEdit1;
    Label2 = Size.Label2;
    UpDownEdit2 = Size.UpDownEdit2;
    CheckBox1 = Size.CheckBox1;

    GroupBox3 = new QGroupBox("Position", GroupBox1);
    GroupBox3->setObjectName("GroupBox3");
    auto *Anchor = new QVBoxLayout(GroupBox3);
    ComboBox1 = new QComboBox(GroupBox3);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setMinimumSize(257, 22);
    ComboBox1->setMaxVisibleItems(10);
    ComboBox1->setIconSize(QSize(16, 16));
    // The item index is the anchor index that ChangePos stores and AnchorPicture draws;
    // AnchorCaption is the default text for resource txAnchorFirst + i.
    for (int i = 0; i < 9; ++i)
        ComboBox1->addItem(QIcon(AnchorPicture(i)),
                           GetResStringDef(txAnchorFirst + i, AnchorCaption(i)));
    Anchor->addWidget(ComboBox1);
    SizeGrid->addWidget(GroupBox3, 1, 0, 1, 2);
    Layout->addWidget(GroupBox1, 1);

    auto *Bottom = new QHBoxLayout;
    Label3 = new QLabel("Akt. Breite, Höhe: ", this);
    Label3->setObjectName("Label3");
    Label4 = new QLabel("0x0", this);
    Label4->setObjectName("Label4");
    Bottom->addWidget(Label3);
    Bottom->addWidget(Label4);
    Bottom->addStretch(1);
    Bottom->addWidget(MakeOkCancelButtons(this, Button1, Button2));
    Layout->addLayout(Bottom);

    FormManager1 = new TFormManager(this);
    // One tab-separated line per control: object name, a number and SimpleUser; the seven preset
    // buttons get 0. SetData takes the table before Loaded is called.
    QStringList Lines{"ChangeSizeForm\t20081\tSimpleUser", "GroupBox1\t20201\tSimpleUser"};
    for (int i = 1; i <= 7; ++i)
        Lines << QStringLiteral("RadioButton%1\t0\tSimpleUser").arg(i);
    Lines << "RadioButton8\t20202\tSimpleUser"
          << "GroupBox2\t20202\tSimpleUser"
          << "Label1\t20203\tSimpleUser"
          << "UpDownEdit1\t0\tSimpleUser"
          << "Label2\t20204\tSimpleUser"
          << "UpDownEdit2\t0\tSimpleUser"
          << "CheckBox1\t20205\tSimpleUser" << FormLine("GroupBox3", txAnchorGroup)
          << "ComboBox1\t0\tSimpleUser"
          << "Label3\t20250\tSimpleUser"
          << "Label4\t0\tSimpleUser"
          << "Button1\t1001\tSimpleUser"
          << "Button2\t1002\tSimpleUser";
    FormManager1->SetData(Lines);
    FormManager1->Loaded();
}

void TChangeSizeForm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Spontaneous shows come from the window system, such as restoring a minimized window; only
    // shows started by the program reload the options and W and H.
    if (!Event->spontaneous()) FormShow();
}

void TChangeSizeForm::FormShow()
{
    // The option holds a zero-based button index; the +1 and the clamp keep it on a button: a
    // stored 0 checks RadioButton[0], 7 the custom button, and -3 or 20 become the first and the
    // last.
    const int n = std::clamp(TFormManager::ReadOption("ChangeSize", 0) + 1, 1, 8);
    RadioButton[n - 1]->setChecked(true);
    UpDownEdit1->SetValue(TFormManager::ReadOption("ChangeWidth", 4));
    UpDownEdit2->SetValue(TFormManager::ReadOption("ChangeHeight", 4));
    CheckBox1->setChecked(TFormManager::ReadOption("ChangeSquare", false));
    // A stored anchor outside the list means the first one.
    const int Pos = TFormManager::ReadOption("ChangePos", 0);
    ComboBox1->setCurrentIndex(Pos >= 0 && Pos < 9 ? Pos : 0);
    Size.UpdateEnabled();
    // A square current size equal to one of the seven presets overrides the stored button: W = H =
    // PresetSizes[2] checks RadioButton[2].
    for (int i = 0; i < 7; ++i)
        if (W == H && W == TSizeChoice::PresetSizes[i]) RadioButton[i]->setChecked(true);
    // In this order: with the square lock on, both end at H.
    UpDownEdit1->SetValue(W);
    UpDownEdit2->SetValue(H);
    // Label4 shows the incoming size as width x height.
    Label4->setText(QStringLiteral("%1x%2").arg(W).arg(H));
    // Called again because the checked button may have changed since the first call.
    Size.UpdateEnabled();
}

void TChangeSizeForm::FormClose(int Result)
{
    // Taken before the Result test, so W and H hold the choice after Cancel too; the index stored
    // as ChangeSize is the one FormShow reads back with +1.
    const int Checked = Size.ChosenIndex();
    W = Size.Chosen().width();
    H = Size.Chosen().height();
    if (Result != QDialog::Accepted) return;
    TFormManager::WriteOption("ChangeSize", Checked);
    TFormManager::WriteOption("ChangeWidth", UpDownEdit1->Value());
    TFormManager::WriteOption("ChangeHeight", UpDownEdit2->Value());
    TFormManager::WriteOption("ChangeSquare", CheckBox1->isChecked());
    TFormManager::WriteOption("ChangePos", ComboBox1->currentIndex());
}

void TChangeSizeForm::done(int Result)
{
    // QDialog routes accept, reject and Escape through done, so FormClose sees every close and
    // runs before the dialog hides.
    FormClose(Result);
    QDialog::done(Result);
}
