// Help contents and the about box.
#include "app/VXMain.h"

#include "framework/AboutDialog.h"
#include "framework/FormManager.h"
#include "framework/HelpFiles.h"
#include "framework/HelpWindow.h"
#include "framework/LibraryManager.h"
#include "framework/ResourceManager.h"
#include "framework/TextNumbers.h"
#include "platform/Folders.h"
#include "platform/Version.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// The program icon drawn at Size pixels for the about box.
QPixmap ProgramPicture(int Size)
{
    // The pixmap is cleared to transparent first so that whatever the SVG leaves uncovered stays
    // see-through. QSvgRenderer::render with only a painter scales the drawing to the whole Size
    // by Size device.
    QPixmap Picture(Size, Size);
    Picture.fill(Qt::transparent);
    QSvgRenderer Svg(QStringLiteral(":/icons/vexlo.svg"));
    QPainter Painter(&Picture);
    Svg.render(&Painter);
    return Picture;
}

} // namespace

void TMainForm::ConnectHelpCommands()
{
    // The about dialog is built once here with fixed fields. Only Build is filled in later, by
    // InfoAction1Execute, just before each showing.
    AboutDialog1 = new TAboutDialog(this);
    AboutDialog1->Bitmap = ProgramPicture(128);
    AboutDialog1->Http = QStringLiteral("https://kelmbridge.example/vexlo");
    AboutDialog1->Mail = QStringLiteral("vexlo@kelmbridge.example");
    AboutDialog1->SystemInfo = QStringLiteral("Linux");
    AboutDialog1->CopyrightYear = QStringLiteral("2026");
    AboutDialog1->CopyrightName = QStringLiteral("Kelmbridge");
    // HelpRoot is resolved once and kept. ShowHelp and InstalledFilesReport both look pages up
    // under it, so this must run before either help action fires.
    HelpRoot = HelpFolder();
    Connect(ContentAction1, &TMainForm::ContentAction1Execute);
    Connect(InfoAction1, &TMainForm::InfoAction1Execute);
    Connect(KeysAction1, &TMainForm::KeysAction1Execute);
}

void TMainForm::ContentAction1Execute()
{
    // Context 100 is also the number InstalledFilesReport checks, so that report tells whether
    // this page can be found.
    ShowHelp(100);
}

// The page that lists every key, in the current language.
void TMainForm::KeysAction1Execute()
{
    ShowHelp(110);
}

void TMainForm::ShowHelp(int Context)
{
    // An empty Page means the lookup failed. Found.Error then carries the message for the warning
    // box, and no help window is created.
    const THelpLookup Found = FindHelpPage(HelpRoot, TFormManager::Language(), Context);
    if (Found.Page.isEmpty()) {
        QMessageBox::warning(this, GetResStringDef(txHelpTitle, QString::fromUtf8("Vexlo-Hilfe")),
                             Found.Error);
        return;
    }
    // The help window is created on first use and reused afterwards. show, raise and
    // activateWindow bring an already open one back to the front.
    if (!HelpForm1) HelpForm1 = new THelpForm(this);
    HelpForm1->ShowPage(Found.Page);
    HelpForm1->show();
    HelpForm1->raise();
    HelpForm1->activateWindow();
}

void TMainForm::InfoAction1Execute()
{
    // The version is compiled in from the build's one version number.
    AboutDialog1->Build = QStringLiteral(VEXLO_VERSION);
    AboutDialog1->Execute(this);
}

QString TMainForm::InstalledFilesReport() const
{
    // Each of the three lines names a source and says where it came from. The text library's
    // folder and file name get the library's last error added when no texts are loaded. The help
    // page path appears, or the lookup error instead. The File menu's title is given as it
    // currently reads.
    const TLibraryManager &Library = ResourceManager().LibraryManager();
    QString Report =
        QStringLiteral("texts: %1/%2%3\n")
            .arg(LibraryFolder(), Library.DllName(),
                 ResourceManager().HasTexts() ? QString()
                                              : " (not loaded: " + Library.GetLastError() + ")");
    const THelpLookup Help = FindHelpPage(HelpRoot, TFormManager::Language(), 100);
    Report += QStringLiteral("help: %1\n").arg(Help.Page.isEmpty() ? Help.Error : Help.Page);
    Report += QStringLiteral("menu: %1\n").arg(File1->title());
    return Report;
}
