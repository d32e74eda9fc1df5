/*
 * Shows a row of controls (scale, millimetres per pixel, grid and header) that edits a
 * TImagePageOptions held by reference, so the options must outlive the bar. The controls are
 * filled from the options before any signal is connected. From then on, every control reports to
 * Changed. Changed copies all four controls back into the options, updates which controls are
 * enabled and emits OnChange so the page can be rebuilt. The combo's item order is converted to
 * and from TPixelScale by index.
 */
#include "printing/ImagePageBar.h"

#include "framework/ResourceManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>

TImagePageBar::TImagePageBar(QWidget *Parent, TImagePageOptions &Options)
    : QWidget(Parent), FOptions(Options)
{
    setObjectName(QStringLiteral("ImagePageBar"));
    auto *Row = new QHBoxLayout(this);
    Row->setContentsMargins(6, 2, 6, 2);
    // The resource id selects a translated text with the German default as fallback. The ampersand
    // marks the mnemonic that setBuddy hands to the combo box.
    auto *ScaleLabel = new QLabel(GetResStringDef(30700, QStringLiteral("&Maßstab:")), this);
    ScaleBox = new QComboBox(this);
    ScaleBox->setObjectName(QStringLiteral("ScaleBox"));
    // The order must stay Dot, Millimetres, Fit, because the index is cast to TPixelScale in both
    // directions.
    ScaleBox->addItems({GetResStringDef(30701, QStringLiteral("Ein Druckpunkt je Pixel")),
                        GetResStringDef(30702, QStringLiteral("Millimeter je Pixel")),
                        GetResStringDef(30703, QStringLiteral("Seite füllen"))});
    ScaleLabel->setBuddy(ScaleBox);
    MillimetreEdit = new QDoubleSpinBox(this);
    MillimetreEdit->setObjectName(QStringLiteral("MillimetreEdit"));
    MillimetreEdit->setRange(0.1, 50);
    MillimetreEdit->setDecimals(1);
    MillimetreEdit->setSingleStep(0.5);
    MillimetreEdit->setSuffix(QStringLiteral(" mm"));
    MillimetreEdit->setAccessibleName(
        GetResStringDef(30702, QStringLiteral("Millimeter je Pixel")));
    GridCheck = new QCheckBox(GetResStringDef(30704, QStringLiteral("&Gitterlinien")), this);
    GridCheck->setObjectName(QStringLiteral("GridCheck"));
    HeaderCheck = new QCheckBox(GetResStringDef(30705, QStringLiteral("&Kopfzeile")), this);
    HeaderCheck->setObjectName(QStringLiteral("HeaderCheck"));
    for (QWidget *W : std::initializer_list<QWidget *>{ScaleLabel, ScaleBox, MillimetreEdit,
                                                       GridCheck, HeaderCheck})
        Row->addWidget(W);
    Row->addStretch(1);

    // Filling the controls before the connects keeps setValue and setChecked from running Changed.
    // Otherwise the first call would copy controls that are not yet filled back into the options.
    ScaleBox->setCurrentIndex(int(Options.Scale));
    MillimetreEdit->setValue(double(Options.PixelMm));
    GridCheck->setChecked(Options.Grid);
    // UpdateEnabled reads FOptions, which is the same object as Options, so the state it reads is
    // already the one shown.
    UpdateEnabled();
    HeaderCheck->setChecked(Options.Header);
    connect(ScaleBox, &QComboBox::currentIndexChanged, this, &TImagePageBar::Changed);
    connect(MillimetreEdit, &QDoubleSpinBox::valueChanged, this, &TImagePageBar::Changed);
    connect(GridCheck, &QCheckBox::toggled, this, &TImagePageBar::Changed);
    connect(HeaderCheck, &QCheckBox::toggled, this, &TImagePageBar::Changed);
}

void TImagePageBar::Changed()
{
    // currentIndex is -1 when the combo has no current item. Clamping it to 0 maps that case to
    // Dot.
    FOptions.Scale = static_cast<TPixelScale>(std::max(0, ScaleBox->currentIndex()));
    FOptions.PixelMm = MillimetreEdit->value();
    FOptions.Grid = GridCheck->isChecked();
    FOptions.Header = HeaderCheck->isChecked();
    UpdateEnabled();
    emit OnChange();
}

// The size in millimetres goes with its scale; grid lines need pixels of a few dots.
void TImagePageBar::UpdateEnabled()
{
    // The grid stays enabled for Millimetres and Fit. Even then, BuildImagePage only draws it for
    // cells of at least 3 dots. A checked grid is kept in the options while the control is
    // disabled.
    MillimetreEdit->setEnabled(FOptions.Scale == TPixelScale::Millimetres);
    GridCheck->setEnabled(FOptions.Scale != TPixelScale::Dot);
}
