// Contact sheet of the program's pictures: each one at its natural size and at twice that,
// on a light and on a dark background, so a change can be looked at before it lands.
// Usage: icon-preview <icons folder> <out.png>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication App(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <icons folder> <out.png>\n", argv[0]);
        return 2;
    }
    const QDir Dir(QString::fromLocal8Bit(argv[1]));
    const QStringList Names = Dir.entryList({"*.svg"}, QDir::Files, QDir::Name);
    const int Cols = 6, CellW = 150, CellH = 96;
    QImage Sheet(Cols * CellW, int((Names.size() + Cols - 1) / Cols) * CellH, QImage::Format_RGB32);
    Sheet.fill(Qt::white);
    QPainter P(&Sheet);
    P.setFont(QFont("DejaVu Sans", 7));
    int Bad = 0;
    for (int K = 0; K < Names.size(); ++K) {
        QSvgRenderer R(Dir.filePath(Names[K]));
        if (!R.isValid()) {
            std::printf("invalid: %s\n", qPrintable(Names[K]));
            ++Bad;
            continue;
        }
        QSize N = R.defaultSize();
        if (N.width() > 48) N = QSize(48, 48); // the program icon, shown small
        const int X0 = (K % Cols) * CellW, Y0 = (K / Cols) * CellH;
        P.fillRect(X0, Y0, CellW / 2, CellH - 12, QColor(0xf0, 0xf0, 0xf0));
        P.fillRect(X0 + CellW / 2, Y0, CellW / 2, CellH - 12, QColor(0x30, 0x30, 0x30));
        const bool Large = N.width() > 30; // twice a large one goes below, not beside
        for (int Half = 0; Half < 2; ++Half) {
            const int Bx = X0 + Half * CellW / 2 + 3;
            for (int Scale = 1; Scale <= 2; ++Scale) {
                QImage One(N * Scale, QImage::Format_ARGB32_Premultiplied);
                One.fill(0);
                QPainter Q(&One);
                R.render(&Q);
                Q.end();
                const int Dx = Scale == 2 && !Large ? N.width() + 4 : 0;
                const int Dy = Scale == 2 && Large ? N.height() + 2 : 0;
                P.drawImage(Bx + Dx, Y0 + 4 + Dy, One);
            }
        }
        P.setPen(Qt::black);
        P.drawText(X0 + 2, Y0 + CellH - 2, Names[K]);
    }
    P.end();
    Sheet.save(QString::fromLocal8Bit(argv[2]));
    std::printf("%d pictures, %d invalid\n", int(Names.size()), Bad);
    return Bad != 0;
}
