// Program entry: checks for a display before Qt would abort without one,
// then opens the main window.
#include <QApplication>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>

namespace {

bool HasDisplay()
{
    const QByteArray Platform = qgetenv("QT_QPA_PLATFORM");
    if (!Platform.isEmpty())
        return true; // the user chose a platform (offscreen, vnc, ...) deliberately
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

} // namespace

int main(int argc, char **argv)
{
    if (!HasDisplay()) {
        std::fprintf(stderr, "vexlo: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
                             "start it from a desktop session.\n");
        return 2;
    }
    QApplication App(argc, argv);
    App.setApplicationName(QStringLiteral("Vexlo"));
    App.setOrganizationName(QStringLiteral("Kelmbridge"));
    App.setApplicationDisplayName(QStringLiteral("Vexlo 1.0"));
    QMainWindow Window;
    Window.setWindowTitle(QStringLiteral("Vexlo 1.0"));
    Window.resize(800, 600);
    Window.show();
    return App.exec();
}
