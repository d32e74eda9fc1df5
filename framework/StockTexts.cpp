/*
 * Installs Qt's translation catalogue for the program's language, keeping at most one installed at
 * a time through a file-scope owner that each call replaces.
 */
#include "framework/StockTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {

std::unique_ptr<QTranslator> StockTranslator;

QString LocaleName(TLanguage Language)
{
    switch (Language) {
    case lgGerman:
        return QStringLiteral("de");
    case lgFrench:
        return QStringLiteral("fr");
    case lgItalian:
        return QStringLiteral("it");
    case lgSpanish:
        return QStringLiteral("es");
    case lgRussian:
        return QStringLiteral("ru");
    case lgJapanese:
        return QStringLiteral("ja");
    case lgChinese:
        // Chinese alone carries a region, so the file looked for is "qtbase_zh_CN".
        return QStringLiteral("zh_CN");
    case lgEnglish:
        break;
    }
    return QString();
}

} // namespace

void LoadStockTexts(TLanguage Language)
{
    StockTranslator.reset(); // its destructor removes it from the application
    // Without an application object nothing can be installed, so Qt keeps its built-in texts.
    if (QCoreApplication::instance() == nullptr) return;
    const QString Locale = LocaleName(Language);
    if (Locale.isEmpty()) return;
    auto Translator = std::make_unique<QTranslator>();
    if (!Translator->load(QStringLiteral("qtbase_") + Locale,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(Translator.get());
    // Ownership passes only after a successful load and install; on any earlier return the local
    // pointer deletes the translator.
    StockTranslator = std::move(Translator);
}
