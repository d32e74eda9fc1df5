/*
 * Finds the help page for a language and topic number in the help folder beside the program,
 * falling back to English, and returns either its path or an error text.
 */
#include "framework/HelpFiles.h"

#include "framework/ResourceManager.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>

#ifndef VEXLO_HELP_FROM_BIN
#error "VEXLO_HELP_FROM_BIN (the help folder relative to the program folder) comes from CMake"
#endif

QString HelpFolder()
{
    // The joined path is cleaned, so relative steps such as .. are resolved.
    return QDir::cleanPath(ProgramFolder() + u'/' + QStringLiteral(VEXLO_HELP_FROM_BIN));
}

QString HelpLanguageCode(TLanguage Language)
{
    // Only German has its own folder; every other language uses en.
    return Language == lgGerman ? QStringLiteral("de") : QStringLiteral("en");
}

QString HelpTopicPage(int Context)
{
    struct TTopic
    {
        int Context;
        const char *Page;
    };
    static constexpr TTopic Topics[] = {{100, "index.html"}, {110, "keys.html"}};
    for (const TTopic &T : Topics)
        if (T.Context == Context) return QString::fromLatin1(T.Page);
    // Any other topic number opens index.html.
    return QStringLiteral("index.html");
}

THelpLookup FindHelpPage(const QString &Folder, TLanguage Language, int Context)
{
    THelpLookup Result;
    const QString Root = QDir::cleanPath(Folder);
    if (!QFileInfo(Root).isDir()) {
        Result.Error = GetResStringDef(30603, QString::fromUtf8("Der Hilfeordner %1 wurde nicht "
                                                                "gefunden."))
                           .arg(QDir::toNativeSeparators(Root));
        return Result;
    }
    const QString Page = HelpTopicPage(Context);
    // The language folder first, then en; for English the same path is simply tried twice.
    for (const QString &Code : {HelpLanguageCode(Language), QStringLiteral("en")}) {
        const QString Path = Root + u'/' + Code + u'/' + Page;
        if (QFileInfo(Path).isFile()) {
            Result.Page = Path;
            return Result;
        }
    }
    // The error names the page in the language folder, not the en fallback.
    Result.Error =
        GetResStringDef(30604, QString::fromUtf8("Die Hilfeseite %1 wurde nicht gefunden."))
            .arg(QDir::toNativeSeparators(Root + u'/' + HelpLanguageCode(Language) + u'/' + Page));
    return Result;
}
