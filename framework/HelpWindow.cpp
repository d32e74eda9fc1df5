/*
 * Builds the help window as a row of back, forward and contents buttons over a text browser whose
 * link following is taken over by LinkClicked. ShowPage records the page it is given as the
 * contents page and takes the folder two levels above it as the help folder. LinkClicked then
 * opens only regular files under that folder inside the browser, hands https links to the desktop
 * and drops every other link. The back and forward buttons follow the browser's own history
 * signals, and ApplyTexts, run at construction and by each ShowPage, takes the title and button
 * texts from the language library or its built-in defaults.
 */
#include "framework/HelpWindow.h"

#include "framework/ResourceManager.h"
#include "platform/Shell.h"

#include <QAccessibleWidget>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The shortcut belongs to the button, so it fires only while the button is enabled: Back does
// nothing at the start of the history.
QToolButton *MakeButton(QWidget *Parent, const char *Name, QStyle::StandardPixmap Icon,
                        const QKeySequence &Key)
{
    auto *B = new QToolButton(Parent);
    B->setObjectName(Name);
    B->setIcon(Parent->style()->standardIcon(Icon));
    B->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    B->setAutoRaise(true);
    B->setShortcut(Key);
    return B;
}

// Screen readers take a plain widget for a part of a window; this one is a
// window of its own.
QAccessibleInterface *HelpWindowAccessible(const QString &, QObject *Object)
{
    // Any other object gets null, which leaves Qt to pick its usual interface for it.
    if (auto *Help = qobject_cast<THelpForm *>(Object))
        return new QAccessibleWidget(Help, QAccessible::Window);
    return nullptr;
}

} // namespace

THelpForm::THelpForm(QWidget *Parent) : QWidget(Parent, Qt::Window)
{
    // The static is initialised once per process, so the factory is installed on the first help
    // window built and never again for later ones.
    static const bool Installed = [] {
        QAccessible::installFactory(HelpWindowAccessible);
        return true;
    }();
    (void)Installed;
    setObjectName("HelpForm");
    resize(760, 620);
    auto *Column = new QVBoxLayout(this);
    Column->setContentsMargins(4, 4, 4, 4);
    auto *Row = new QHBoxLayout;
    BackButton = MakeButton(this, "BackButton", QStyle::SP_ArrowBack, QKeySequence::Back);
    ForwardButton =
        MakeButton(this, "ForwardButton", QStyle::SP_ArrowForward, QKeySequence::Forward);
    ContentsButton = MakeButton(this, "ContentsButton", QStyle::SP_DirHomeIcon,
                                QKeySequence(Qt::ALT | Qt::Key_Home));
    Row->addWidget(BackButton);
    Row->addWidget(ForwardButton);
    Row->addWidget(ContentsButton);
    Row->addStretch();
    Column->addLayout(Row);

    Browser = new QTextBrowser(this);
    Browser->setObjectName("Browser");
    // Links are ours to follow: pages of the help folder in here, the web
    // through the desktop, anything else not at all.
    Browser->setOpenLinks(false);
    // The default style sheet stays with the document and so applies to each page the browser
    // loads into it.
    Browser->document()->setDefaultStyleSheet(
        "h1 { font-size: x-large; } h2 { font-size: large; margin-top: 14px; }"
        "td, th { padding: 2px 8px 2px 0; } th { text-align: left; }"
        "kbd { font-family: monospace; font-weight: bold; }");
    Column->addWidget(Browser);

    // Escape and Ctrl+W close the window, as in a browser.
    for (const QKeySequence &Key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto *Closer = new QShortcut(Key, this);
        connect(Closer, &QShortcut::activated, this, &QWidget::close);
    }

    // Both buttons start disabled because there is no history yet; the browser's backwardAvailable
    // and forwardAvailable signals keep them in step from then on.
    BackButton->setEnabled(false);
    ForwardButton->setEnabled(false);
    connect(BackButton, &QToolButton::clicked, Browser, &QTextBrowser::backward);
    connect(ForwardButton, &QToolButton::clicked, Browser, &QTextBrowser::forward);
    // Before any ShowPage FContents is empty and the click does nothing. Unlike ShowPage this
    // keeps the history, so Back returns to the page that was left.
    connect(ContentsButton, &QToolButton::clicked, this, [this] {
        if (!FContents.isEmpty()) Browser->setSource(QUrl::fromLocalFile(FContents));
    });
    connect(Browser, &QTextBrowser::backwardAvailable, BackButton, &QToolButton::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardButton, &QToolButton::setEnabled);
    // With openLinks off, every clicked link arrives here rather than being opened by the browser.
    connect(Browser, &QTextBrowser::anchorClicked, this, &THelpForm::LinkClicked);
    ApplyTexts();
}

void THelpForm::ApplyTexts()
{
    setWindowTitle(GetResStringDef(30600, QString::fromUtf8("Vexlo-Hilfe")));
    BackButton->setText(GetResStringDef(30601, QString::fromUtf8("Zurück")));
    ForwardButton->setText(GetResStringDef(30602, QString::fromUtf8("Vor")));
    ContentsButton->setText(GetResStringDef(30605, QString::fromUtf8("Inhalt")));
}

void THelpForm::ShowPage(const QString &Page)
{
    // For /x/help/de/index.html, FRoot becomes /x/help, so links may reach the pages of the other
    // language folders beside it, but nothing above the help folder.
    const QString Path = QFileInfo(Page).absoluteFilePath();
    FContents = Path;
    FRoot = QFileInfo(QFileInfo(Path).absolutePath()).absolutePath();
    // Run again so the window's own texts follow a language chosen after the window was built.
    ApplyTexts();
    // A page of the other language starts a new history.
    Browser->clearHistory();
    Browser->setSource(QUrl::fromLocalFile(Path));
}

void THelpForm::LinkClicked(const QUrl &Link)
{
    // A relative link is resolved against the page shown: "../en/a.html" from /x/help/de/b.html
    // becomes /x/help/en/a.html.
    const QUrl Target = Browser->source().resolved(Link);
    if (Target.isLocalFile()) {
        // cleanPath removes "..", so "/x/help/de/../../etc/f" becomes "/x/etc/f" and fails the
        // prefix test. The "/" after FRoot keeps a sibling such as /x/help2 out, and a missing
        // file is ignored without a message.
        const QString File = QDir::cleanPath(Target.toLocalFile());
        if (!FRoot.isEmpty() && File.startsWith(FRoot + u'/') && QFileInfo(File).isFile())
            Browser->setSource(Target);
        return;
    }
    // Only https goes to the desktop; http, mailto and every other scheme are ignored.
    if (Target.scheme() == u"https") ShellOpen(Target.toString());
}
