// The preview's bar of choices for the printed image: its scale (one printer
// dot per pixel, millimetres per pixel, or fit to the page), grid lines between
// the pixels and the header. Each change is written to the options it edits
// and reported through OnChange, so the page can be built again.
#pragma once

#include "printing/ImagePage.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

class TImagePageBar : public QWidget
{
    Q_OBJECT
public:
    TImagePageBar(QWidget *Parent, TImagePageOptions &Options);

    QComboBox *ScaleBox;
    QDoubleSpinBox *MillimetreEdit;
    QCheckBox *GridCheck, *HeaderCheck;

signals:
    void OnChange();

private:
    void Changed();
    void UpdateEnabled();
    TImagePageOptions &FOptions;
};
