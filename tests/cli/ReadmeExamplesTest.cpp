// Every vexlo-cli example of the README, taken from README.md itself so that a
// new example is checked too, run in order as a user would type them into a
// shell (globs and all) in a folder holding the files they name.
#include "../raster/FilterTestUtils.h"

#include "platform/ImageFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace FilterTest;

namespace {

struct TExample
{
    QString Command;  // as typed, without its comment
    QString Printed;  // what a "# prints ..." comment promises, or empty
    QStringList Grey; // outputs whose names promise a grey picture
};

QStringList ReadmeLines()
{
    QFile F(QStringLiteral(VEXLO_TEST_DATA "/../../README.md"));
    EXPECT_TRUE(F.open(QIODevice::ReadOnly)) << "README.md";
    return QString::fromUtf8(F.readAll()).split('\n');
}

std::vector<TExample> Examples(const QStringList &Lines)
{
    static const QRegularExpression Example(
        QStringLiteral("^    (vexlo-cli\\s.*?)\\s*(?:#\\s*(.*))?$"));
    std::vector<TExample> Result;
    for (const QString &Line : Lines) {
        const QRegularExpressionMatch M = Example.match(Line);
        if (!M.hasMatch()) continue;
        TExample E{M.captured(1), QString(), {}};
        const QString Comment = M.captured(2);
        if (Comment.startsWith("prints ")) E.Printed = Comment.mid(7);
        for (const QString &Word : E.Command.split(' ', Qt::SkipEmptyParts))
            if (QFileInfo(Word).fileName().startsWith("grey")) E.Grey << Word;
        Result.push_back(E);
    }
    return Result;
}

// The indented block after the line that names Name as a filter file.
QString FilterFileText(const QStringList &Lines, const QString &Name)
{
    QString Text;
    bool In = false;
    for (const QString &Line : Lines) {
        if (!In) {
            In = Line.contains('`' + Name + '`');
            continue;
        }
        if (Line.startsWith("    ")) {
            Text += Line.mid(4) + '\n';
        } else if (!Text.isEmpty()) {
            break;
        }
    }
    return Text;
}

bool IsGrey(const QString &FileName)
{
    TBitmap B;
    try {
        ReadImageFile(B, FileName, ImageFileTypeOf(FileName));
    } catch (const std::exception &) {
        return false;
    }
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X) {
            const TColor C = B.GetPixel(X, Y);
            if (GetRValue(C) != GetGValue(C) || GetGValue(C) != GetBValue(C)) return false;
        }
    return true;
}

} // namespace

TEST(ReadmeExamplesTest, EveryCliExampleRunsAndDoesWhatItSays)
{
    const QStringList Lines = ReadmeLines();
    const std::vector<TExample> All = Examples(Lines);
    ASSERT_GE(All.size(), 5u) << "the README's examples were not found";

    // The files the examples name: colourful pictures, so that grey shows.
    QTemporaryDir Dir;
    ASSERT_TRUE(QDir(Dir.path()).mkpath("icons"));
    WriteImageFile(*RandomImage(32, 32, pf24bit, 1), Dir.filePath("icon.bmp"), TImageFileType::Bmp);
    for (int I = 0; I < 2; ++I)
        WriteImageFile(*RandomImage(16, 16, pf24bit, 2 + I),
                       Dir.filePath(QStringLiteral("icons/i%1.bmp").arg(I)), TImageFileType::Bmp);
    const QString Filter = FilterFileText(Lines, "sharpen.vxf");
    ASSERT_TRUE(Filter.startsWith("[GENERAL]\n")) << Filter.toStdString();
    QFile F(Dir.filePath("sharpen.vxf"));
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Filter.toUtf8());
    F.close();

    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert("PATH", QFileInfo(VEXLO_CLI).absolutePath() + ':' + Env.value("PATH"));
    for (const TExample &E : All) {
        SCOPED_TRACE(E.Command.toStdString());
        QProcess P;
        P.setProcessEnvironment(Env);
        P.setWorkingDirectory(Dir.path());
        P.start("bash", {"-c", E.Command});
        ASSERT_TRUE(P.waitForFinished(60000));
        const QString Out = QString::fromUtf8(P.readAllStandardOutput());
        EXPECT_EQ(P.exitCode(), 0) << P.readAllStandardError().toStdString();
        if (!E.Printed.isEmpty()) {
            EXPECT_EQ(Out.trimmed(), E.Printed);
        }
        for (const QString &Grey : E.Grey)
            EXPECT_TRUE(IsGrey(Dir.filePath(Grey))) << Grey.toStdString() << " is not grey";
    }
}
