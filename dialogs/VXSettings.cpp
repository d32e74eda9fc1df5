/*
 * Builds the settings dialog: one tab with the pixel size (1 to 50), the pixel grid box, a
 * language list and the autosave delay (0 to 3600 seconds), above OK and Cancel. Each show fills
 * the boxes from PixelGrid, PixelSize, AutosaveSeconds and the form manager's current language.
 * done writes the values back only on OK, clamped to the boxes' ranges, and switches the language
 * only after the dialog has closed. Cancel leaves every value as it was.
 */
#include "dialogs/VXSettings.h"

#include "controls/UpDownEdit.h"
#include "dialogs/DialogButtons.h"
#include "document/VXVariables.h"
#include "framework/DialogFrames.h"
#include "framework/FormManager.h"
#include "framework/ResourceManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TSettingsForm::TSettingsForm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName("SettingsForm");
    setWindowTitle(GetResTitleDef(20131, "Einstellungen"));
    setMinimumSize(297, 229);

    auto *Layout = new QVBoxLayout(this);
    KeepFixedSize(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    PageControl1->addTab(TabSheet1, "Allgemein");
    Layout->addWidget(PageControl1, 1);

    auto *Grid = new QGridLayout(TabSheet1);
    auto *Label1 = new QLabel("Pixelgröße:", TabSheet1);
    Label1->setObjectName("Label1");
    UpDownEdit1 = new TUpDownEdit(TabSheet1);
    UpDownEdit1->setObjectName("UpDownEdit1");
    UpDownEdit1->SetMin(1);
    UpDownEdit1->SetMax(50);
    UpDownEdit1->setFixedWidth(70);
    Label1->setBuddy(UpDownEdit1);
    CheckBox1 = new QCheckBox("Pixelgitter", TabSheet1);
    CheckBox1->setObjectName("CheckBox1");
    // Each language is named in its own tongue, so it can be found from any other.
    auto *Label2 = new QLabel("Sprache:", TabSheet1);
    Label2->setObjectName("Label2");
    LanguageCombo = new QComboBox(TabSheet1);
    LanguageCombo->setObjectName("LanguageCombo");
    // The order must match TLanguage, since showEvent uses the language as an index and done casts
    // the index back to TLanguage.
    LanguageCombo->addItems(
        {"English", "Deutsch", "Français", "Italiano", "Español", "Русский", "日本語", "中文"});
    Label2->setBuddy(LanguageCombo);
    auto *Label3 = new QLabel("&Automatisch sichern nach (Sekunden, 0 = aus):", TabSheet1);
    Label3->setObjectName("Label3");
    AutosaveEdit = new TUpDownEdit(TabSheet1);
    AutosaveEdit->setObjectName("AutosaveEdit");
    AutosaveEdit->SetMin(0);
    // This limit and the clamp in done must agree.
    AutosaveEdit->SetMax(3600);
    AutosaveEdit->setFixedWidth(70);
    Label3->setBuddy(AutosaveEdit);
    Grid->addWidget(Label1, 0, 0);
    Grid->addWidget(UpDownEdit1, 0, 1, Qt::AlignLeft);
    Grid->addWidget(CheckBox1, 1, 0, 1, 2);
    Grid->addWidget(Label2, 2, 0);
    Grid->addWidget(LanguageCombo, 2, 1, Qt::AlignLeft);
    Grid->addWidget(Label3, 3, 0);
    Grid->addWidget(AutosaveEdit, 3, 1, Qt::AlignLeft);
    Grid->setRowStretch(4, 1);
    Grid->setColumnStretch(1, 1);

    Layout->addWidget(MakeOkCancelButtons(this, Button1, Button2));

    FormManager1 = new TFormManager(this);
    // The keys are the object names set above, so a renamed widget must be renamed here too.
    FormManager1->SetData(
        {"PageControl1\t0\tSimpleUser", "TabSheet1\t20350\tSimpleUser", "Label1\t20351\tSimpleUser",
         "UpDownEdit1\t0\tSimpleUser", "CheckBox1\t20352\tSimpleUser", "Label2\t30050\tSimpleUser",
         "LanguageCombo\t0\tSimpleUser", "Label3\t30811\tSimpleUser", "AutosaveEdit\t0\tSimpleUser",
         "Button1\t1001\tSimpleUser", "Button2\t1002\tSimpleUser"});
    FormManager1->Loaded();
}

void TSettingsForm::showEvent(QShowEvent *Event)
{
    // Runs on every show event, before the base class, so the boxes start from the current values
    // and not from an earlier visit.
    CheckBox1->setChecked(PixelGrid);
    UpDownEdit1->SetValue(PixelSize);
    AutosaveEdit->SetValue(AutosaveSeconds);
    LanguageCombo->setCurrentIndex(TFormManager::Language());
    QDialog::showEvent(Event);
}

void TSettingsForm::done(int Result)
{
    if (Result == QDialog::Accepted) {
        PixelGrid = CheckBox1->isChecked();
        // The boxes' limits are applied again, so an out-of-range value never reaches the
        // variables: 0 becomes 1, 75 becomes 50.
        PixelSize = std::clamp(UpDownEdit1->Value(), 1, 50);
        AutosaveSeconds = std::clamp(AutosaveEdit->Value(), 0, 3600);
    }
    QDialog::done(Result);
    // After closing, so the switch re-texts the open windows but not this one.
    const auto Chosen = static_cast<TLanguage>(LanguageCombo->currentIndex());
    // An index of -1 means no entry is selected, and its cast is never used. Choosing the language
    // already in force switches nothing.
    if (Result == QDialog::Accepted && LanguageCombo->currentIndex() >= 0 &&
        Chosen != TFormManager::Language())
        TFormManager::SetLanguage(Chosen);
}
