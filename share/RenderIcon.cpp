// Build tool: draws an SVG picture into a square PNG of a given size, so the
// fixed-size program icons always match the scalable one.
//   vexlo-render-icon IN.svg SIZE OUT.png
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s IN.svg SIZE OUT.png\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A build has no desktop session; a private runtime folder keeps Qt from
    // warning about the missing one.
    QTemporaryDir Runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && Runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Runtime.path()));
    QGuiApplication App(argc, argv);
    QSvgRenderer Svg(QString::fromLocal8Bit(argv[1]));
    const int Size = QByteArray(argv[2]).toInt();
    if (!Svg.isValid() || Size < 1 || Size > 1024) {
        std::fprintf(stderr, "%s: cannot draw %s at %s pixels\n", argv[0], argv[1], argv[2]);
        return 1;
    }
    QImage Image(Size, Size, QImage::Format_ARGB32);
    Image.fill(Qt::transparent);
    QPainter Painter(&Image);
    Svg.render(&Painter);
    Painter.end();
    if (!Image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
