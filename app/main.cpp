// Program entry: answers --help and --version, checks for a display before Qt
// would abort without one, then opens the main window.
#include "app/VXMain.h"
#include "document/VXVariables.h"
#include "framework/FormManager.h"
#include "framework/ResourceManager.h"
#include "framework/TextNumbers.h"
#include "platform/FileNames.h"
#include "platform/KeyState.h"
#include "platform/Version.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

bool HasDisplay()
{
    const QByteArray Platform = qgetenv("QT_QPA_PLATFORM");
    if (!Platform.isEmpty())
        return true; // the user chose a platform (offscreen, vnc, ...) deliberately
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

// For the start-up benchmark (VEXLO_QUIT_AFTER_FIRST_PAINT set): ends the
// program once the main window has been painted for the first time.
class TFirstPaintQuit : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint && !Done) {
            Done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool Done = false;
};

// --help and --version are answered without a display; anything else is
// left to Qt and the file arguments. True when the program is done.
bool AnswerInfoOption(int argc, char **argv)
{
    for (int I = 1; I < argc; ++I) {
        if (std::strcmp(argv[I], "--") == 0) break;
        if (std::strcmp(argv[I], "--help") == 0 || std::strcmp(argv[I], "-h") == 0) {
            std::printf("Usage: vexlo [FILE]...\n"
                        "Edit icons and other small pictures (BMP, GIF, JPEG, PNG).\n"
                        "Each FILE opens in a tab of its own.\n\n"
                        "  -h, --help     print this help and exit\n"
                        "  --version      print the version and exit\n\n"
                        "vexlo-cli does the same work on files without a window.\n");
            return true;
        }
        if (std::strcmp(argv[I], "--version") == 0) {
            std::printf("vexlo %s\n", VEXLO_VERSION);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (AnswerInfoOption(argc, argv)) return 0;
    if (!HasDisplay()) {
        std::fprintf(stderr, "vexlo: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
                             "start it from a desktop session.\n");
        return 2;
    }
    // The English texts are open before the first window applies them.
    CreateLanguageManagers();
    TFormManager::SetRegistryKey(QStringLiteral("Software\\Kelmbridge\\Vexlo\\1.0"));
    int Result = 0;
    {
        QApplication App(argc, argv);
        DataFolder = DefaultDataFolder();
        LoadVariables();
        App.setApplicationName(QStringLiteral("Vexlo"));
        App.setOrganizationName(QStringLiteral("Kelmbridge"));
        App.setApplicationDisplayName(TMainForm::ProgramTitle);
        // Ties the windows to the installed desktop entry (its icon and name).
        App.setDesktopFileName(QStringLiteral(VEXLO_APP_ID));
        InstallKeyState();
        // Every argument is a file (Qt has taken its own options out of argv); its
        // bytes are kept, so names that are not UTF-8 open too, and each is kept
        // as a full path for the recent files.
        for (int I = 1; I < argc; ++I)
            if (std::strcmp(argv[I], "--") != 0)
                TMainForm::CommandLineFiles
                    << QFileInfo(FileNameFromBytes(QByteArray(argv[I]))).absoluteFilePath();
        auto Window = std::make_unique<TMainForm>();
        TFormManager::SetLanguage(TFormManager::ReadLanguage());
        // First start: most of the screen, centred; later, where it was left.
        TFormManager::PlaceCentred(Window.get(), 0.8);
        TFormManager::ReadPlacement(Window.get());
        if (qEnvironmentVariableIsSet("VEXLO_QUIT_AFTER_FIRST_PAINT"))
            Window->installEventFilter(new TFirstPaintQuit(Window.get()));
        Window->show();
        QTimer::singleShot(0, Window.get(), &TMainForm::StartAutosave);
        Result = App.exec();
        if (qgetenv("VEXLO_QUIT_AFTER_FIRST_PAINT") == "report")
            std::fputs(qPrintable(Window->InstalledFilesReport()), stdout);
        TFormManager::WriteLanguage(TFormManager::Language());
        TFormManager::WritePlacement(Window.get());
        Window.reset(); // frees the documents
        // Said in a window, where the user sees it: the program is not started from a terminal.
        if (const QString Failure = SaveVariables(); !Failure.isEmpty())
            QMessageBox::warning(nullptr, QApplication::applicationDisplayName(),
                                 GetResStringDef(txDataFolderFailed,
                                                 "Einstellungen und zuletzt geöffnete Dateien "
                                                 "können nicht gespeichert werden.") +
                                     "\n\n" + Failure);
    }
    FreeLanguageManagers();
    return Result;
}
