// Where the help pages are: <help folder>/<language>/<page>.html, the help
// folder found from the program's own folder only (never the working folder
// or a search path), so a copy in the build tree and an installed copy each
// show their own pages.
#pragma once

#include "framework/LanguageManager.h"

#include <QString>

// The help folder beside this executable: <bin>/../share/vexlo/help as laid
// out by cmake --install, and the same in the build tree.
QString HelpFolder();

// "de" for German; every other language shows the English pages.
QString HelpLanguageCode(TLanguage Language);

// The page of a context number ("index.html" for the contents, 100). An
// unknown number gives the contents page, so help always opens somewhere.
QString HelpTopicPage(int Context);

struct THelpLookup
{
    QString Page;  // absolute path of the page to show, empty on failure
    QString Error; // a message naming the missing folder or page
};

// The page for Context in Language under Folder, falling back to the English
// page where the language has no page of its own.
THelpLookup FindHelpPage(const QString &Folder, TLanguage Language, int Context);
