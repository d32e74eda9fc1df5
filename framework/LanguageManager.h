// The program-wide user-interface language, the language libraries, and the
// start-up and shut-down of the framework's program-wide managers.
#pragma once

#include "framework/NotifyEvent.h"

#include <QObject>
#include <QString>

class QWidget;

enum TLanguage : int
{
    lgEnglish,
    lgGerman,
    lgFrench,
    lgItalian,
    lgSpanish,
    lgRussian,
    lgJapanese,
    lgChinese
};

// The library file of a language ("lgeng.so" for English and any other value).
QString LanguageFileName(TLanguage Language);
// The desktop's language for messages, from LANGUAGE (its first entry among
// ours), else the first of LC_ALL, LC_MESSAGES and LANG that is set; English
// when that is none of ours.
TLanguage DesktopLanguage();

class TLanguageManager : public QObject
{
public:
    TLanguage Language() const;
    // A different language opens its library and fires OnChange; the current
    // one does nothing.
    void SetLanguage(TLanguage Value);
    QString GetResString(int ResID) const;
    // Applies texts to Form using each object's "Tag" property as its text
    // number (windows with a form manager use its control table instead).
    void SetStringResources(QWidget *Form) const;

    TNotifyEvent OnChange;
};

// Start-up: creates the resource manager with the current language's library
// open, then the language and user managers. Call it before the first window
// exists; the first use of any of them creates them too.
void CreateLanguageManagers();
// Shut-down: frees the language and user managers, then the resource manager,
// which unloads its library.
void FreeLanguageManagers();

TLanguageManager &LanguageManager();

// How a text reaches a component of a window, chosen by the component's class:
// buttons, labels, check boxes, radio buttons, group boxes, tab pages, menus
// take the whole text; tool buttons and actions the caption before the first
// "|" and, when SplitHint, the hint after it (falling back to the caption),
// otherwise the whole text as caption; file dialogs take it as title; list
// boxes, combo boxes and tab strips take item i from ResID + i, keeping their
// selection. Does nothing when the text of ResID is empty or the class is not
// one of these. True when the component took the text.
bool ApplyResourceText(QObject *Component, int ResID, bool SplitHint);
