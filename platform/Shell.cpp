/*
 * Opens a target with the program the desktop assigns to it. An absolute path is passed on as a
 * local file URL. Any other text must parse strictly as an http, https, mailto or file URL.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

bool ShellOpen(const QString &Target)
{
    if (Target.isEmpty()) return false;
    if (QDir::isAbsolutePath(Target)) return QDesktopServices::openUrl(QUrl::fromLocalFile(Target));
    const QUrl Url(Target, QUrl::StrictMode);
    const QString Scheme = Url.scheme().toLower();
    if (!Url.isValid() ||
        (Scheme != u"http" && Scheme != u"https" && Scheme != u"mailto" && Scheme != u"file"))
        return false;
    return QDesktopServices::openUrl(Url);
}
