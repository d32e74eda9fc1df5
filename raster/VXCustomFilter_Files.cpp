// Filter files: INI text in section "GENERAL" with "MATRIX" (3 or 5), one
// "COEFFS" + row + col key per cell, "SCALE" and "OFFSET".
#include "raster/VXCustomFilter.h"

#include "framework/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

namespace {

// Every key of a filter file is read from and written to this one section.
const QString Section = QStringLiteral("GENERAL");

QString CoeffKey(int Row, int Col)
{
    // The row comes first in the key and the column second, while TFilter indexes the column
    // first: row 1, column 2 gives "COEFFS12".
    return QStringLiteral("COEFFS%1%2").arg(Row).arg(Col);
}

} // namespace

TFilterSettings ReadFilterFile(const QString &FileName)
{
    TIniFile Ini;
    Ini.Load(FileName);
    TFilterSettings S;
    // A MATRIX of 3, or none at all, gives 3 and any other value gives 5, so the result is always
    // square. Cells are then read key by key, and a missing one stays 0.
    const int N = Ini.ReadInteger(Section, QStringLiteral("MATRIX"), 3) == 3 ? 3 : 5;
    S.Filter.assign(size_t(N), std::vector<int>(size_t(N), 0));
    for (int Row = 0; Row < N; ++Row)
        for (int Col = 0; Col < N; ++Col)
            S.Filter[size_t(Col)][size_t(Row)] = Ini.ReadInteger(Section, CoeffKey(Row, Col), 0);
    // A scale of 0 read here is kept as it is; ApplyCustomFilter later treats it as 0.1.
    S.Scale = Ini.ReadFloat(Section, QStringLiteral("SCALE"), 1);
    S.Offset = Ini.ReadFloat(Section, QStringLiteral("OFFSET"), 0);
    return S;
}

void WriteFilterFile(const QString &FileName, const TFilterSettings &Settings)
{
    TIniFile Ini;
    // Saving over a file updates its keys in place and keeps the others.
    if (QFileInfo::exists(FileName)) Ini.Load(FileName);
    const int Cols = int(Settings.Filter.size());
    // MATRIX records the column count as it is, but ReadFilterFile reads back only 3 or 5.
    Ini.WriteInteger(Section, QStringLiteral("MATRIX"), Cols);
    // The row count comes from the first column. A shorter column writes 0 for the cells it lacks,
    // the same value ApplyCustomFilter gives them.
    const int Rows = Cols > 0 ? int(Settings.Filter[0].size()) : 0;
    for (int Row = 0; Row < Rows; ++Row)
        for (int Col = 0; Col < Cols; ++Col) {
            const auto &Column = Settings.Filter[size_t(Col)];
            Ini.WriteInteger(Section, CoeffKey(Row, Col),
                             size_t(Row) < Column.size() ? Column[size_t(Row)] : 0);
        }
    Ini.WriteFloat(Section, QStringLiteral("SCALE"), Settings.Scale);
    Ini.WriteFloat(Section, QStringLiteral("OFFSET"), Settings.Offset);
    Ini.Save(FileName);
}

bool IsValidFilterName(const QString &Name)
{
    // Trimming applies only to the empty and ".." checks: " .. " is refused as "..", while the
    // separator and NUL checks look at the untrimmed name.
    const QString T = Name.trimmed();
    return !T.isEmpty() && T != QLatin1String("..") && !Name.contains('/') &&
           !Name.contains('\\') && !Name.contains(QChar(0));
}

QString FilterFileName(const QString &Folder, const QString &Name)
{
    if (!IsValidFilterName(Name))
        throw std::invalid_argument(
            QStringLiteral("\"%1\" cannot name a filter: a name must not be empty or \"..\" "
                           "and must not contain \"/\" or \"\\\".")
                .arg(Name)
                .toStdString());
    // QDir::filePath joins the folder and the name with "/".
    return QDir(Folder).filePath(Name + QStringLiteral(".vxf"));
}

void ListFiles(const QString &Folder, const QString &Extensions, QStringList &List)
{
    List.clear();
    const bool All = Extensions == QLatin1String("*.*");
    QString Pattern = Extensions.toUpper();
    if (!All && !Pattern.endsWith(';')) Pattern += ';';
    const QFileInfoList Entries =
        QDir(Folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &F : Entries) {
        const QString Name = F.fileName();
        // Takes the last dot, so "a.b.vxf" has extension ".VXF" and is listed as "a.b"; a file
        // named just ".vxf" is listed with an empty name.
        const int Dot = Name.lastIndexOf('.');
        const QString Ext = Dot >= 0 ? Name.mid(Dot).toUpper() : QString();
        // An extension is kept when it occurs within the pattern text, so ".vx"
        // passes for ".vxf"; a file without an extension never does.
        if (!All && (Ext.isEmpty() || !Pattern.contains(Ext))) continue;
        List << (Dot >= 0 ? Name.left(Dot) : Name);
    }
}
