// The current custom filter in the registry of the current user.
#include "raster/VXCustomFilter.h"

#include "framework/RegistryUtils.h"

namespace {

// Every value below lives under this key of the current user.
const QString Key = QStringLiteral("Software\\Kelmbridge\\Vexlo\\1.0");

// The editor only makes 3 x 3 and 5 x 5 matrices; a count beyond this was not
// written by it and would only cost memory.
constexpr int MaxCount = 25;

QString CellName(int Col, int Row)
{
    // Column first, then row, as in TFilter: column 1, row 2 gives "Filter12". The file keys put
    // the row first.
    return QStringLiteral("Filter%1%2").arg(Col).arg(Row);
}

} // namespace

void LoadCustomFilterSettings()
{
    const int Cols = RegReadInteger(HKEY_CURRENT_USER, Key, QStringLiteral("FilterColCount"), 0);
    // A stored count of 0, a negative one or one above MaxCount leaves CustomFilter as it was, and
    // so does a bad row count.
    if (Cols > 0 && Cols <= MaxCount) {
        const int Rows =
            RegReadInteger(HKEY_CURRENT_USER, Key, QStringLiteral("FilterRowCount"), 0);
        if (Rows > 0 && Rows <= MaxCount) {
            CustomFilter.assign(size_t(Cols), std::vector<int>(size_t(Rows), 0));
            for (int C = 0; C < Cols; ++C)
                for (int R = 0; R < Rows; ++R)
                    CustomFilter[size_t(C)][size_t(R)] =
                        RegReadInteger(HKEY_CURRENT_USER, Key, CellName(C, R), 0);
        }
    }
    // Scale and offset are read in every case, defaulting to 1 and 0.
    CustomFilterScale = RegReadFloat(HKEY_CURRENT_USER, Key, QStringLiteral("Scale"), 1);
    CustomFilterOffset = RegReadFloat(HKEY_CURRENT_USER, Key, QStringLiteral("Offset"), 0);
}

void SaveCustomFilterSettings()
{
    // An empty filter writes no counts or cells, so the registry keeps whatever matrix it held
    // before; scale and offset are still written.
    if (!CustomFilter.empty()) {
        // The row count comes from the first column. A shorter column stores 0 for the cells it
        // lacks, matching how ApplyCustomFilter reads them.
        const int Cols = int(CustomFilter.size()), Rows = int(CustomFilter[0].size());
        RegWriteInteger(HKEY_CURRENT_USER, Key, QStringLiteral("FilterColCount"), Cols);
        RegWriteInteger(HKEY_CURRENT_USER, Key, QStringLiteral("FilterRowCount"), Rows);
        for (int C = 0; C < Cols; ++C)
            for (int R = 0; R < Rows; ++R) {
                const auto &Column = CustomFilter[size_t(C)];
                RegWriteInteger(HKEY_CURRENT_USER, Key, CellName(C, R),
                                size_t(R) < Column.size() ? Column[size_t(R)] : 0);
            }
    }
    RegWriteFloat(HKEY_CURRENT_USER, Key, QStringLiteral("Scale"), CustomFilterScale);
    RegWriteFloat(HKEY_CURRENT_USER, Key, QStringLiteral("Offset"), CustomFilterOffset);
}
