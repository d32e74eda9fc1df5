// The settings dialog: the grid flag and cell size given to new documents,
// the language of the program and the autosave time.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;
class TFormManager;
class TUpDownEdit;

class TSettingsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSettingsForm(QWidget *Parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    TUpDownEdit *UpDownEdit1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QComboBox *LanguageCombo = nullptr;  // the eight languages in TLanguage order
    TUpDownEdit *AutosaveEdit = nullptr; // seconds until a recovery copy; 0 is off
    QPushButton *Button1 = nullptr;      // OK
    QPushButton *Button2 = nullptr;      // Cancel
    TFormManager *FormManager1 = nullptr;

    // Closing with OK writes the values back to PixelGrid, PixelSize and AutosaveSeconds and
    // switches the program to the chosen language.
    void done(int Result) override;

protected:
    void showEvent(QShowEvent *Event) override;
};
