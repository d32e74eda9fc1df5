/*
 * Keeps the current language in a file-level variable and the one resource manager and one
 * language manager in unique pointers, which CreateLanguageManagers creates when first needed.
 * SetLanguage opens the new language's library, reloads the stock texts and fires OnChange.
 * SetStringResources and ApplyResourceText push texts from the open library into a window's
 * controls by their text numbers. DesktopLanguage picks a starting language from the locale
 * environment variables, and FreeLanguageManagers frees the resource manager last, after the
 * language and user managers.
 */
#include "framework/LanguageManager.h"

#include "framework/FormComponents.h"
#include "framework/ResourceManager.h"
#include "framework/StockTexts.h"
#include "framework/TabStripTexts.h"
#include "framework/UserManager.h"
#include "framework/Utils.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <memory>
#include <optional>

namespace {

// FreeLanguageManagers does not reset this, so managers created again open the library of the
// language set last.
TLanguage CurrentLanguage = lgEnglish;
std::unique_ptr<TResourceManager> ProgramResourceManager;
std::unique_ptr<TLanguageManager> ProgramLanguageManager;

// The tab widget whose page Page is, or null.
QTabWidget *PageOwner(QWidget *Page)
{
    // A QTabWidget keeps its pages in an internal QStackedWidget. The indexOf check rules out a
    // page of any other stacked widget.
    auto *Stack = qobject_cast<QStackedWidget *>(Page->parentWidget());
    auto *Tabs = Stack ? qobject_cast<QTabWidget *>(Stack->parentWidget()) : nullptr;
    return Tabs && Tabs->indexOf(Page) >= 0 ? Tabs : nullptr;
}

// Item i of a list-like control gets the text of ResID + i; the selection stays.
template <typename SetItem>
void ApplyItemTexts(int Count, int ResID, int Selected, SetItem Set,
                    const std::function<void(int)> &Select)
{
    // An item whose number has no text is given an empty text. Selected is read before the texts
    // change and is set again afterwards.
    for (int i = 0; i < Count; ++i)
        Set(i, GetResStringDef(ResID + i, QString()));
    Select(Selected);
}

} // namespace

QString LanguageFileName(TLanguage Language)
{
    switch (Language) {
    case lgGerman:
        return QStringLiteral("lgger.so");
    case lgFrench:
        return QStringLiteral("lgfre.so");
    case lgItalian:
        return QStringLiteral("lgita.so");
    case lgSpanish:
        return QStringLiteral("lgspa.so");
    case lgRussian:
        return QStringLiteral("lgrus.so");
    case lgJapanese:
        return QStringLiteral("lgjap.so");
    case lgChinese:
        return QStringLiteral("lgchi.so");
    case lgEnglish:
        break;
    }
    // English and any value outside the cases above both give the English library.
    return QStringLiteral("lgeng.so");
}

namespace {

// "de_DE.UTF-8", "de@euro" or "de" give German; other codes none of ours.
std::optional<TLanguage> LanguageOfLocale(const QString &Locale)
{
    static const std::pair<const char *, TLanguage> Codes[] = {
        {"en", lgEnglish}, {"de", lgGerman},  {"fr", lgFrench},   {"it", lgItalian},
        {"es", lgSpanish}, {"ru", lgRussian}, {"ja", lgJapanese}, {"zh", lgChinese}};
    // "de_DE.UTF-8" is cut at ".", then at "@", then at "_", leaving "de". "C" and "POSIX" match
    // none of the codes.
    const QString Code = Locale.section(u'.', 0, 0).section(u'@', 0, 0).section(u'_', 0, 0);
    for (const auto &[Name, Language] : Codes)
        if (Code == QLatin1String(Name)) return Language;
    return std::nullopt;
}

} // namespace

TLanguage DesktopLanguage()
{
    // The LANGUAGE entries are tried in order, and the first one of ours wins: "xx:fr:de" gives
    // French.
    for (const QString &Entry : qEnvironmentVariable("LANGUAGE").split(u':', Qt::SkipEmptyParts))
        if (const auto Language = LanguageOfLocale(Entry)) return *Language;
    for (const char *Name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString Locale = qEnvironmentVariable(Name);
        // The first variable that is set decides, even if it is not ours: LC_ALL=C gives English
        // without LANG being looked at.
        if (!Locale.isEmpty()) return LanguageOfLocale(Locale).value_or(lgEnglish);
    }
    return lgEnglish;
}

TLanguage TLanguageManager::Language() const
{
    return CurrentLanguage;
}

void TLanguageManager::SetLanguage(TLanguage Value)
{
    // Setting the current language again neither reopens the library nor fires OnChange.
    if (Value == CurrentLanguage) return;
    CurrentLanguage = Value;
    // The library is opened before the stock texts are loaded and before OnChange, so handlers
    // already read the new language's texts.
    ResourceManager().OpenResourceDll(LanguageFileName(Value));
    LoadStockTexts(Value);
    if (OnChange) OnChange(this);
}

QString TLanguageManager::GetResString(int ResID) const
{
    return ResourceManager().GetResourceStr(ResID);
}

void TLanguageManager::SetStringResources(QWidget *Form) const
{
    if (Form == nullptr) return;
    // A missing "Tag" property reads as 0 and is skipped, like any number that is not positive.
    const int FormTag = Form->property("Tag").toInt();
    if (FormTag > 0) {
        const QString Text = GetResStringDef(FormTag, QString());
        if (!Text.isEmpty()) Form->setWindowTitle(GetTitlePart(Text));
    }
    ForEachComponent(Form, [](QObject *Component) {
        const int Tag = Component->property("Tag").toInt();
        // SplitHint is false here, so tool buttons and actions take the whole text as caption and
        // keep their tooltips.
        if (Tag > 0) ApplyResourceText(Component, Tag, false);
    });
}

bool ApplyResourceText(QObject *Component, int ResID, bool SplitHint)
{
    if (Component == nullptr || ResID <= 0) return false;
    const QString Text = GetResStringDef(ResID, QString());
    if (Text.isEmpty()) return false;

    // Caption and hint: the hint falls back to the caption.
    const QString Caption = SplitHint ? GetCaptionPart(Text) : Text;
    QString Hint = SplitHint ? GetHintPart(Text) : QString();
    // With no hint part, the hint is the caption without its accelerator marks.
    if (Hint.isEmpty()) Hint = WithoutAccelerators(Caption);

    // QToolButton must be tested before QAbstractButton because it is one; check boxes and radio
    // buttons fall to the QAbstractButton branch.
    if (auto *Tool = qobject_cast<QToolButton *>(Component)) {
        Tool->setText(Caption);
        if (SplitHint) Tool->setToolTip(Hint);
    } else if (auto *Button = qobject_cast<QAbstractButton *>(Component)) {
        Button->setText(Text);
    } else if (auto *Label = qobject_cast<QLabel *>(Component)) {
        Label->setText(Text);
    } else if (auto *Group = qobject_cast<QGroupBox *>(Component)) {
        Group->setTitle(Text);
        // Named by its own title; a group inside another would take the outer one's.
        Group->setAccessibleName(WithoutAccelerators(Text));
    } else if (auto *Menu = qobject_cast<QMenu *>(Component)) {
        Menu->setTitle(Text);
    } else if (auto *Action = qobject_cast<QAction *>(Component)) {
        Action->setText(Caption);
        if (SplitHint) Action->setToolTip(Hint);
    } else if (auto *Dialog = qobject_cast<QFileDialog *>(Component)) {
        Dialog->setWindowTitle(GetTitlePart(Text));
    } else if (auto *List = qobject_cast<QListWidget *>(Component)) {
        ApplyItemTexts(
            List->count(), ResID, List->currentRow(),
            [List](int i, const QString &S) { List->item(i)->setText(S); },
            [List](int Row) { List->setCurrentRow(Row); });
    } else if (auto *Combo = qobject_cast<QComboBox *>(Component)) {
        ApplyItemTexts(
            Combo->count(), ResID, Combo->currentIndex(),
            [Combo](int i, const QString &S) { Combo->setItemText(i, S); },
            [Combo](int Index) { Combo->setCurrentIndex(Index); });
    } else if (auto *Strip = dynamic_cast<TTabStripTexts *>(Component)) {
        ApplyItemTexts(
            Strip->TabCount(), ResID, Strip->TabIndex(),
            [Strip](int i, const QString &S) { Strip->SetTabText(i, S); },
            [Strip](int Index) { Strip->SetTabIndex(Index); });
    } else if (auto *Widget = qobject_cast<QWidget *>(Component); Widget && PageOwner(Widget)) {
        QTabWidget *Tabs = PageOwner(Widget);
        Tabs->setTabText(Tabs->indexOf(Widget), Text);
    } else {
        return false;
    }
    return true;
}

// Each manager is created only when it is missing, so a second call, or a call through
// LanguageManager or ResourceManager, creates nothing twice. UserManager() creates the user
// manager on demand.
void CreateLanguageManagers()
{
    if (!ProgramResourceManager) {
        ProgramResourceManager = std::make_unique<TResourceManager>();
        ProgramResourceManager->OpenResourceDll(LanguageFileName(CurrentLanguage));
    }
    if (!ProgramLanguageManager) ProgramLanguageManager = std::make_unique<TLanguageManager>();
    UserManager();
}

void FreeLanguageManagers()
{
    // The resource manager, and with it the loaded library, is freed only after the language and
    // user managers.
    ProgramLanguageManager.reset();
    FreeUserManager();
    ProgramResourceManager.reset();
}

TLanguageManager &LanguageManager()
{
    if (!ProgramLanguageManager) CreateLanguageManagers();
    return *ProgramLanguageManager;
}

TResourceManager &ResourceManager()
{
    if (!ProgramResourceManager) CreateLanguageManagers();
    return *ProgramResourceManager;
}
