/*
 * Checks that ShellOpen passes only absolute file paths and http, https and mailto addresses to
 * QDesktopServices, and refuses other schemes, relative paths, empty text and text that is no URL.
 * Handlers registered for every scheme involved send what would be opened to TUrlCatcher instead
 * of starting a program, so the test sees exactly what got through.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Catches what would be handed to the desktop instead of starting a program.
class TUrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Each URL delivered, in order of arrival.
    QList<QUrl> Urls;
public slots:
    // setUrlHandler calls this slot by name through the meta-object system, so its name must match
    // the "Open" string given there.
    void Open(const QUrl &Url) { Urls.append(Url); }
};

TEST(ShellTest, OpensPathsAndWebAddressesOnly)
{
    TUrlCatcher Catcher;
    for (const char *Scheme : {"file", "http", "https", "mailto", "javascript", "ftp", "smb"})
        QDesktopServices::setUrlHandler(Scheme, &Catcher, "Open");

    EXPECT_TRUE(ShellOpen("/tmp/some file.html"));
    EXPECT_TRUE(ShellOpen("https://example.org/help?a=1"));
    EXPECT_TRUE(ShellOpen("mailto:info@example.org"));
    for (const char *Refused : {"", "relative/file.html", "javascript:alert(1)",
                                "ftp://example.org/x", "smb://host/share", "not a url at all"})
        EXPECT_FALSE(ShellOpen(Refused)) << Refused;

    // Three accepted calls give three URLs. No refused text reached a handler, not even the
    // javascript, ftp and smb ones, whose handlers are registered too.
    ASSERT_EQ(Catcher.Urls.size(), 3);
    EXPECT_EQ(Catcher.Urls[0].toLocalFile(), "/tmp/some file.html");
    EXPECT_EQ(Catcher.Urls[1].host(), "example.org");
    // The handlers are removed so that later tests in the same process get the default ones back.
    for (const char *Scheme : {"file", "http", "https", "mailto", "javascript", "ftp", "smb"})
        QDesktopServices::unsetUrlHandler(Scheme);
}

} // namespace

#include "ShellTest.moc"
