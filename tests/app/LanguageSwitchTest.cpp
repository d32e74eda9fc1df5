// Choosing the language in the settings dialog switches the running main
// window: menus, command hints, the tool buttons' tips and the accessible
// names of the controls without a caption; Cancel changes nothing.
#include "MainFormFixture.h"

#include "controls/UpDownEdit.h"
#include "controls/XTrackBar.h"
#include "dialogs/VXSettings.h"
#include "framework/FormManager.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// Each test's language change is undone in TearDown, because TFormManager keeps the language for
// the whole process and later tests expect English texts.
class LanguageSwitchTest : public TMainFormTest
{
protected:
    void TearDown() override
    {
        TFormManager::SetLanguage(lgEnglish);
        TMainFormTest::TearDown();
    }

    // Opens the settings, picks the language at Index and closes with OK or Cancel.
    void ChooseLanguage(int Index, bool Ok, int *ShownIndex = nullptr, QString *Label = nullptr)
    {
        // The lambda copies the pointers; what they point to stays alive because Trigger waits in
        // the dialog's exec until the answer has run.
        AnswerNextDialog([=](QWidget *W) {
            auto *F = qobject_cast<TSettingsForm *>(W);
            ASSERT_NE(F, nullptr);
            // The index and label are read before the pick, so they show what the dialog opened
            // with.
            if (ShownIndex) *ShownIndex = F->LanguageCombo->currentIndex();
            if (Label) *Label = F->findChild<QLabel *>("Label2")->text();
            F->LanguageCombo->setCurrentIndex(Index);
            (Ok ? F->Button1 : F->Button2)->click();
        });
        Trigger("SettingsAction1");
    }

    struct TSeen
    {
        QString Menu, OpenHint, ToolTip, GridName;
    };
    // One text of each kind the switch must reach: a menu title, an action's tip, the first tool
    // button's tip and the grid's accessible name.
    TSeen Seen() const
    {
        return {Form->findChild<QMenu *>("File1")->title(), Form->Action("OpenAction1")->toolTip(),
                Form->Part<QToolButton>(QStringLiteral("ToolSB%1").arg(0 + 1))->toolTip(),
                Form->Part<TPixelBox>("PixelBox")->accessibleName()};
    }
};

TEST_F(LanguageSwitchTest, SettingsSwitchTheRunningWindowAndBack)
{
    AddImage();
    const TSeen English = Seen();
    EXPECT_EQ(English.Menu, "&File");
    EXPECT_EQ(English.OpenHint, "Open an image file");
    EXPECT_EQ(English.ToolTip, "Select (S)");
    EXPECT_EQ(English.GridName, "Pixel grid");

    int Shown = -1;
    ChooseLanguage(lgJapanese, true, &Shown);
    // The dialog opened with English selected, the language in force before the pick.
    EXPECT_EQ(Shown, lgEnglish);
    EXPECT_EQ(TFormManager::Language(), lgJapanese);
    const TSeen Japanese = Seen();
    EXPECT_EQ(Japanese.Menu, QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(Japanese.OpenHint, QStringLiteral("画像ファイルを開きます"));
    EXPECT_EQ(Japanese.ToolTip, QStringLiteral("選択 (S)"));
    EXPECT_EQ(Japanese.GridName, QStringLiteral("ピクセル グリッド"));

    // The next dialog opens in Japanese with Japanese chosen; Cancel keeps it.
    QString Label;
    // Russian is picked but Cancel pressed: the dialog had opened in Japanese with Japanese
    // selected, and the language and menu stay Japanese.
    ChooseLanguage(lgRussian, false, &Shown, &Label);
    EXPECT_EQ(Shown, lgJapanese);
    EXPECT_EQ(Label, QStringLiteral("言語:"));
    EXPECT_EQ(TFormManager::Language(), lgJapanese);
    EXPECT_EQ(Seen().Menu, Japanese.Menu);

    ChooseLanguage(lgEnglish, true);
    EXPECT_EQ(TFormManager::Language(), lgEnglish);
    const TSeen Back = Seen();
    EXPECT_EQ(Back.Menu, English.Menu);
    EXPECT_EQ(Back.OpenHint, English.OpenHint);
    EXPECT_EQ(Back.ToolTip, English.ToolTip);
    EXPECT_EQ(Back.GridName, English.GridName);
}

TEST_F(LanguageSwitchTest, GermanRestoresTheDesignedTexts)
{
    AddImage();
    ASSERT_TRUE(Trigger("IconPreviewAction1")); // a window of its own, open meanwhile
    auto *Preview = Form->Part<QWidget>("IconPreviewForm");
    ASSERT_NE(Preview, nullptr);
    EXPECT_EQ(Preview->windowTitle(), "Icon preview");
    // Going through Chinese first makes German replace texts that are already translated; ToolSB8
    // is tool 7, whose key is U.
    ChooseLanguage(lgChinese, true);
    EXPECT_EQ(Form->Part<QToolButton>(QStringLiteral("ToolSB%1").arg(7 + 1))->toolTip(),
              QStringLiteral("圆角矩形 (U)"));
    ChooseLanguage(lgGerman, true);
    // The preview window, open through both switches, must follow the language too.
    EXPECT_EQ(Preview->windowTitle(), "Symbolvorschau");
    EXPECT_EQ(Seen().Menu, "&Datei");
    EXPECT_EQ(Form->Part<QToolButton>(QStringLiteral("ToolSB%1").arg(7 + 1))->toolTip(),
              QStringLiteral("Abgerundetes Rechteck (U)"));
    EXPECT_EQ(Form->Part<TXTrackBar>("AlphaTrack")->accessibleName(), "Alpha");
}

} // namespace
