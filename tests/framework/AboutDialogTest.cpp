/*
 * Checks the about form built from a TAboutDialog whose fields are set before TAboutForm is
 * constructed. Its size and first panel depend on whether a picture is set. Its two labels are
 * filled from language templates through FormatText. Clicking the link labels hands only the
 * dialog's Mail and Http addresses to the desktop.
 */
#include "framework/AboutDialog.h"

#include "framework/ResourceManager.h"
#include "framework/Utils.h"
#include "tests/QtPrinters.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

TEST(AboutDialogTest, BoxIsSizedByItsPicture)
{
    struct Case
    {
        QSize Picture;
        QSize Client;
    } Cases[] = {{{0, 0}, {383, 305}}, {{100, 50}, {499, 300}}, {{100, 400}, {499, 416}}};
    for (const Case &C : Cases) {
        TAboutDialog D;
        // An empty size leaves Bitmap at its default, which is the no-picture case.
        if (!C.Picture.isEmpty()) {
            QPixmap P(C.Picture);
            P.fill(Qt::red);
            D.Bitmap = P;
        }
        TAboutForm F(D, nullptr);
        EXPECT_EQ(F.size(), C.Client) << C.Picture.width() << "x" << C.Picture.height();
        EXPECT_EQ(F.Panel1->isVisibleTo(&F), !C.Picture.isEmpty());
        EXPECT_EQ(F.Panel2->width(), 383);
    }
}

TEST(AboutDialogTest, LinesAreFilledFromTheirTemplates)
{
    TAboutDialog D;
    D.SystemInfo = "Linux";
    // An empty Build still fills the third %s, so the title ends in "(Build )", as checked below.
    D.Build = ""; // no version: the brackets stay empty
    D.CopyrightYear = "2026";
    D.CopyrightName = "Kelmbridge";
    TAboutForm F(D, nullptr);
    // The templates come from the current language; the German ones are built in.
    const QString Title = GetResStringDef(10250, QString::fromUtf8("%s für %s (Build %s)"));
    const QString Copyright =
        GetResStringDef(10251, QString::fromUtf8("Copyright © %s %s. Alle Rechte vorbehalten."));
    EXPECT_EQ(F.Label1->text(),
              FormatText(Title, {QApplication::applicationDisplayName(), "Linux", ""}));
    EXPECT_TRUE(F.Label1->text().endsWith("Linux (Build )"));
    EXPECT_EQ(F.Label2->text(), FormatText(Copyright, {"2026", "Kelmbridge"}));
    EXPECT_TRUE(F.Label2->text().contains("2026 Kelmbridge"));
    // "%%" yields a literal percent, and the third %s has no argument left, so it becomes empty:
    // "a-%-b-".
    EXPECT_EQ(FormatText("%s-%%-%s-%s", {"a", "b"}), "a-%-b-");
}

// Records the addresses handed to the desktop instead of opening them.
class TOpener : public QObject
{
    Q_OBJECT
public:
    QStringList Opened;
public slots:
    void Open(const QUrl &Url) { Opened << Url.toString(); }
};

TEST(AboutDialogTest, LinksOpenOnlyTheTwoFixedAddresses)
{
    TOpener Opener;
    for (const char *Scheme : {"mailto", "https", "http", "file"})
        QDesktopServices::setUrlHandler(Scheme, &Opener, "Open");
    TAboutDialog D;
    D.Mail = "info@example.org";
    D.Http = "https://example.org/vexlo";
    TAboutForm F(D, nullptr);
    // Changing what the labels show must not change what is launched.
    F.Label10->setText("file:///etc/passwd");
    QTest::mouseClick(F.Label10, Qt::LeftButton);
    QTest::mouseClick(F.Label12, Qt::LeftButton);
    EXPECT_EQ(Opener.Opened, QStringList({"mailto:info@example.org", "https://example.org/vexlo"}));

    TAboutDialog Plain;
    Plain.Http = "http://example.org"; // only https is ever opened
    TAboutForm G(Plain, nullptr);
    // The http address is refused, so the list keeps the two entries from the first form.
    G.Label12Click();
    EXPECT_EQ(Opener.Opened.size(), 2);
    // Removing the handlers lets later tests reach the real desktop again.
    for (const char *Scheme : {"mailto", "https", "http", "file"})
        QDesktopServices::unsetUrlHandler(Scheme);
}

} // namespace

#include "AboutDialogTest.moc"
