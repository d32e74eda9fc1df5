// Program entry: checks for a display before Qt would abort without one,
// then opens the main window.
#include "app/VXMain.h"
#include "document/VXVariables.h"
#include "framework/FormManager.h"
#include "platform/FileNames.h"
#include "platform/KeyState.h"
#include "platform/Version.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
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

} // namespace

int main(int argc, char **argv)
{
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
        App.setApplicationDisplayName(QStringLiteral("Vexlo 1.0"));
        // Ties the windows to the installed desktop entry (its icon and name).
        App.setDesktopFileName(QStringLiteral(VEXLO_APP_ID));
        InstallKeyState();
        // Only the first argument counts (Qt has taken its own options out of argv);
        // its bytes are kept, so names that are not UTF-8 open too, and it is kept as
        // a full path for the recent files.
        if (argc > 1)
            TMainForm::CommandLineFile =
                QFileInfo(FileNameFromBytes(QByteArray(argv[1]))).absoluteFilePath();
        auto Window = std::make_unique<TMainForm>();
        TFormManager::SetLanguage(TFormManager::ReadLanguage());
        TFormManager::ReadPlacement(Window.get());
        if (qEnvironmentVariableIsSet("VEXLO_QUIT_AFTER_FIRST_PAINT"))
            Window->installEventFilter(new TFirstPaintQuit(Window.get()));
        Window->show();
        Result = App.exec();
        if (qgetenv("VEXLO_QUIT_AFTER_FIRST_PAINT") == "report")
            std::fputs(qPrintable(Window->InstalledFilesReport()), stdout);
        TFormManager::WriteLanguage(TFormManager::Language());
        TFormManager::WritePlacement(Window.get());
        Window.reset(); // frees the documents
        const QString Failure = SaveVariables();
        if (!Failure.isEmpty()) std::fprintf(stderr, "vexlo: %s\n", qPrintable(Failure));
    }
    FreeLanguageManagers();
    return Result;
}
