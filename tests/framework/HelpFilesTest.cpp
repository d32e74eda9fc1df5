// Finding the help pages (per language, English where a language has none,
// clear messages for a missing folder or page) and the help window's links,
// history and bounds; the shipped pages' links all lead somewhere.
#include "framework/HelpFiles.h"
#include "framework/HelpWindow.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>
#include <set>

namespace {

// The parent folders are created first. An ASSERT inside this void helper returns only from the
// helper, so the calling test goes on after a failed open.
void WriteFile(const QString &Path, const QByteArray &Text)
{
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile F(Path);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly)) << Path.toStdString();
    F.write(Text);
}

// Builds Root/Language/Name; Name defaults to the index page.
QString Page(const QString &Root, const char *Language, const char *Name = "index.html")
{
    return Root + u'/' + QLatin1String(Language) + u'/' + QLatin1String(Name);
}

TEST(HelpFilesTest, EachLanguageFindsItsPagesOrTheEnglishOnes)
{
    QTemporaryDir Dir;
    const QString Root = Dir.path();
    WriteFile(Page(Root, "en"), "<p>en</p>");
    WriteFile(Page(Root, "de"), "<p>de</p>");
    struct Case
    {
        TLanguage Language;
        const char *Folder;
    } Cases[] = {{lgEnglish, "en"}, {lgGerman, "de"},  {lgFrench, "en"},   {lgItalian, "en"},
                 {lgSpanish, "en"}, {lgRussian, "en"}, {lgJapanese, "en"}, {lgChinese, "en"}};
    for (const Case &C : Cases) {
        const THelpLookup L = FindHelpPage(Root, C.Language, 100);
        EXPECT_EQ(L.Page, Page(Root, C.Folder)) << C.Language;
        // A page that is found comes with no error message.
        EXPECT_TRUE(L.Error.isEmpty());
    }
    // A German page missing falls back to the English one.
    QFile::remove(Page(Root, "de"));
    EXPECT_EQ(FindHelpPage(Root, lgGerman, 100).Page, Page(Root, "en"));
}

TEST(HelpFilesTest, MissingFolderOrPageIsNamedInTheMessage)
{
    QTemporaryDir Dir;
    const QString Missing = Dir.path() + "/no-help-here";
    // A root folder that does not exist yields no page and an error that names that folder.
    THelpLookup L = FindHelpPage(Missing, lgEnglish, 100);
    EXPECT_TRUE(L.Page.isEmpty());
    EXPECT_TRUE(L.Error.contains(Missing)) << L.Error.toStdString();

    // The German folder exists but has no page, and there is no English folder to fall back to, so
    // the error names the German page path it expected.
    QDir().mkpath(Dir.path() + "/help/de");
    L = FindHelpPage(Dir.path() + "/help", lgGerman, 100);
    EXPECT_TRUE(L.Page.isEmpty());
    EXPECT_TRUE(L.Error.contains(Page(Dir.path() + "/help", "de"))) << L.Error.toStdString();
}

TEST(HelpFilesTest, TheBuildPutsThePagesWhereTheProgramLooks)
{
    // The test program sits beside the editor, so it finds the same folder.
    for (TLanguage Language : {lgEnglish, lgGerman}) {
        const THelpLookup L = FindHelpPage(HelpFolder(), Language, 100);
        EXPECT_TRUE(L.Error.isEmpty()) << L.Error.toStdString();
        // HelpLanguageCode gives the folder name for a language, so each language should find its
        // own shipped index page.
        EXPECT_EQ(L.Page, Page(HelpFolder(), HelpLanguageCode(Language).toLatin1()));
    }
}

// Every page of the shipped help, relative to its language folder.
std::set<QString> PagesOf(const QString &Folder)
{
    std::set<QString> Pages;
    // Without the Subdirectories flag only the top level of the folder is listed, and only file
    // names are kept, so pages in both languages compare as equal sets.
    QDirIterator It(Folder, {"*.html"}, QDir::Files);
    while (It.hasNext())
        Pages.insert(QFileInfo(It.next()).fileName());
    return Pages;
}

TEST(HelpFilesTest, BothLanguagesHaveTheSamePagesAndEveryLinkLeadsToOne)
{
    const QString Root = HelpFolder();
    const std::set<QString> En = PagesOf(Root + "/en"), De = PagesOf(Root + "/de");
    EXPECT_FALSE(En.empty());
    EXPECT_EQ(En, De);
    static const QRegularExpression Href(QStringLiteral("href=\"([^\"]*)\""));
    // Both id and name attributes count as anchors a fragment can point to.
    static const QRegularExpression Id(QStringLiteral("(?:id|name)=\"([^\"]*)\""));
    for (const char *Language : {"en", "de"})
        for (const QString &Name : PagesOf(Root + u'/' + QLatin1String(Language))) {
            QFile F(Root + u'/' + QLatin1String(Language) + u'/' + Name);
            ASSERT_TRUE(F.open(QIODevice::ReadOnly));
            const QString Text = QString::fromUtf8(F.readAll());
            for (const QRegularExpressionMatch &M : Href.globalMatch(Text)) {
                const QUrl Link(M.captured(1));
                SCOPED_TRACE(testing::Message() << Language << "/" << Name.toStdString() << " -> "
                                                << M.captured(1).toStdString());
                // Web links are not followed; every other link must be relative to the language
                // folder.
                if (Link.scheme() == u"https") continue;
                ASSERT_TRUE(Link.isRelative());
                // A fragment-only link such as "#x" has an empty path and points into the same
                // page.
                const QString Target = Link.path().isEmpty() ? Name : Link.path();
                // Checking against the English set is enough, because both languages were just
                // shown to hold the same pages.
                EXPECT_TRUE(En.count(Target));
                // A link with a fragment also needs that id or name in the target page.
                if (!Link.fragment().isEmpty()) {
                    QFile T(Root + u'/' + QLatin1String(Language) + u'/' + Target);
                    ASSERT_TRUE(T.open(QIODevice::ReadOnly));
                    std::set<QString> Ids;
                    for (const QRegularExpressionMatch &I :
                         Id.globalMatch(QString::fromUtf8(T.readAll())))
                        Ids.insert(I.captured(1));
                    EXPECT_TRUE(Ids.count(Link.fragment())) << "no anchor";
                }
            }
        }
}

TEST(HelpWindowTest, FollowsLinksInsideTheHelpFolderWithBackAndForward)
{
    QTemporaryDir Dir;
    const QString Root = Dir.path() + "/help";
    // One link stays inside the help folder; the other climbs out of it to a file that does exist.
    WriteFile(Page(Root, "en"), "<p><a href=\"tools.html#pencil\">tools</a> "
                                "<a href=\"../../secret.html\">out</a></p>");
    WriteFile(Page(Root, "en", "tools.html"), "<h1 id=\"pencil\">Pencil</h1>");
    WriteFile(Dir.path() + "/secret.html", "<p>outside</p>");
    THelpForm Form;
    Form.ShowPage(Page(Root, "en"));
    EXPECT_EQ(Form.Browser->source(), QUrl::fromLocalFile(Page(Root, "en")));
    // Right after the first page is shown there is no history, so Back is off.
    EXPECT_FALSE(Form.BackButton->isEnabled());

    // Emitting anchorClicked stands for a user's click. A link leading outside the help folder
    // must leave the current page showing.
    emit Form.Browser->anchorClicked(QUrl("../../secret.html"));
    EXPECT_EQ(Form.Browser->source(), QUrl::fromLocalFile(Page(Root, "en"))) << "left the folder";
    // An absolute file link outside the folder is refused in the same way.
    emit Form.Browser->anchorClicked(QUrl("file:///etc/hostname"));
    EXPECT_EQ(Form.Browser->source(), QUrl::fromLocalFile(Page(Root, "en")));

    emit Form.Browser->anchorClicked(QUrl("tools.html#pencil"));
    // Only the path is compared, because the source keeps the "#pencil" fragment.
    EXPECT_EQ(Form.Browser->source().path(), Page(Root, "en", "tools.html"));
    EXPECT_TRUE(Form.Browser->toPlainText().contains("Pencil"));
    ASSERT_TRUE(Form.BackButton->isEnabled());
    Form.BackButton->click();
    EXPECT_EQ(Form.Browser->source(), QUrl::fromLocalFile(Page(Root, "en")));
    ASSERT_TRUE(Form.ForwardButton->isEnabled());
    Form.ForwardButton->click();
    EXPECT_EQ(Form.Browser->source().path(), Page(Root, "en", "tools.html"));
    // Contents returns to the index page from anywhere in the history.
    Form.ContentsButton->click();
    EXPECT_EQ(Form.Browser->source(), QUrl::fromLocalFile(Page(Root, "en")));
}

} // namespace
