/*
 * Reads and writes text palettes in three formats, and builds a palette from a picture's colours.
 * ReadPaletteFile picks the format from the extension, caps the file size and passes the bytes to
 * ReadPalette. ReadPalette strips a byte order mark and carriage returns, splits the text into
 * lines and hands them to the reader for that format; each reader appends colours and throws
 * through LineError with a 1-based line number. Trimming to the capacity, and its warning, happen
 * only after a successful parse. WritePaletteFile encodes the whole text with EncodePalette before
 * writing it.
 */
#include "platform/PaletteFiles.h"

#include "platform/Bitmap.h"
#include "platform/GifPalette.h"
#include "platform/ImageFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <unordered_map>

namespace {

// A palette of even 10,000 colours is far below this; a larger file is not one.
constexpr qint64 MaxPaletteFileBytes = 1024 * 1024;

// Line is 1-based: callers pass their 0-based index plus one.
[[noreturn]] void LineError(int Line, const QString &Reason)
{
    throw EImageFormatError(QStringLiteral("line %1: %2").arg(Line).arg(Reason));
}

// "R G B" at the start of Text, each 0 ... 255; Rest gets what follows.
TColor ParseRgb(const QString &Text, int Line, QString *Rest = nullptr)
{
    // simplified() turns tabs and runs of spaces into single spaces. For example, "  12\t34  56
    // Dark red" splits into 12, 34, 56, Dark and red, and Rest then gets "Dark red".
    const QStringList Parts = Text.simplified().split(u' ', Qt::SkipEmptyParts);
    if (Parts.size() < 3)
        LineError(Line, QStringLiteral("expected three numbers (red, green, blue), found \"%1\"")
                            .arg(Text.trimmed()));
    int V[3];
    for (int K = 0; K < 3; ++K) {
        bool Ok = false;
        V[K] = Parts[K].toInt(&Ok);
        // Refuses words that are not whole numbers and values outside 0 to 255, such as "256" or
        // "-1".
        if (!Ok || V[K] < 0 || V[K] > 255)
            LineError(Line, QStringLiteral("\"%1\" is not a number from 0 to 255").arg(Parts[K]));
    }
    if (Rest) *Rest = Parts.mid(3).join(u' ');
    return RGB(V[0], V[1], V[2]);
}

TColor ParseHex(QString Text, int Line)
{
    // An optional leading '#' is dropped, and then exactly six hex digits are required: "#1A2B3C"
    // passes, while "FFF" and "1A2B3C4" are refused.
    if (Text.startsWith(u'#')) Text.remove(0, 1);
    bool Ok = Text.size() == 6;
    // Parsed only when the length is right; toUInt with base 16 refuses any character that is not
    // a hex digit.
    const uint Value = Ok ? Text.toUInt(&Ok, 16) : 0;
    if (!Ok) LineError(Line, QStringLiteral("\"%1\" is not a colour written as RRGGBB").arg(Text));
    return RGB(int(Value >> 16), int(Value >> 8), int(Value));
}

struct TLines
{
    QStringList Text;
};

void ReadGpl(TLines &L, TPaletteRead &Out)
{
    // The first line must read "GIMP Palette" after trimming; value(0) gives an empty string for
    // an empty file, which fails the same test.
    if (L.Text.value(0).trimmed() != QLatin1String("GIMP Palette"))
        LineError(1, QStringLiteral("the file does not begin with \"GIMP Palette\""));
    for (int I = 1; I < L.Text.size(); ++I) {
        const QString Line = L.Text[I].trimmed();
        if (Line.isEmpty() || Line.startsWith(u'#')) continue;
        // A later "Name:" line replaces an earlier one.
        if (Line.startsWith(QLatin1String("Name:"))) {
            Out.Name = Line.mid(5).trimmed();
            continue;
        }
        if (Line.startsWith(QLatin1String("Columns:"))) continue;
        // Every other line is a colour. Words after the three numbers, such as a colour name, are
        // ignored because no Rest is asked for.
        Out.Colors.push_back(ParseRgb(Line, I + 1));
    }
}

void ReadPal(TLines &L, TPaletteRead &Out)
{
    // The header's lines, skipping blank lines and comments.
    auto Next = [&](int &I) {
        while (I < L.Text.size() &&
               (L.Text[I].trimmed().isEmpty() || L.Text[I].trimmed().startsWith(u'#')))
            ++I;
        return I < L.Text.size() ? L.Text[I].trimmed() : QString();
    };
    int I = 0;
    if (Next(I) != QLatin1String("JASC-PAL"))
        LineError(I + 1, QStringLiteral("the file does not begin with \"JASC-PAL\""));
    // Next does not advance past the line it returns, so each header step moves on by itself.
    ++I;
    if (Next(I) != QLatin1String("0100"))
        LineError(I + 1, QStringLiteral("expected the version \"0100\""));
    ++I;
    bool Ok = false;
    const QString CountText = Next(I);
    const int Count = CountText.toInt(&Ok);
    if (!Ok || Count < 1)
        LineError(I + 1, QStringLiteral("\"%1\" is not a number of colours").arg(CountText));
    for (++I; I < L.Text.size(); ++I) {
        const QString Line = L.Text[I].trimmed();
        if (Line.isEmpty() || Line.startsWith(u'#')) continue;
        // Checked before adding, so with a count of 16 the 17th colour line is the one refused.
        if (int(Out.Colors.size()) == Count)
            LineError(I + 1,
                      QStringLiteral("more colours than the %1 the header gives").arg(Count));
        Out.Colors.push_back(ParseRgb(Line, I + 1));
    }
    // A short list, such as 15 of 16 colours, is refused without a line number, since no single
    // line is at fault.
    if (int(Out.Colors.size()) < Count)
        throw EImageFormatError(QStringLiteral("the file ends after %1 of the %2 colours")
                                    .arg(Out.Colors.size())
                                    .arg(Count));
}

void ReadHex(TLines &L, TPaletteRead &Out)
{
    for (int I = 0; I < L.Text.size(); ++I) {
        const QString Line = L.Text[I].trimmed();
        // Lines starting with ';' are comments. A line starting with '#' is a colour only when it
        // has exactly seven characters, so "#FF8000" is read while "# reds" or "#FFF" is skipped.
        if (Line.isEmpty() || Line.startsWith(u';')) continue;
        if (Line.startsWith(u'#') && Line.size() != 7) continue; // a comment, not #RRGGBB
        Out.Colors.push_back(ParseHex(Line, I + 1));
    }
}

QString FormatError(const QString &FileName)
{
    return QStringLiteral("\"%1\" is not a palette type (use .gpl, .pal or .hex)")
        .arg(QFileInfo(FileName).suffix());
}

} // namespace

TPaletteFormat PaletteFormatOf(const QString &FileName)
{
    // The test ignores case, so "Shared.GPL" gives Gpl; any other extension, or none, gives None.
    const QString Ext = QFileInfo(FileName).suffix().toLower();
    if (Ext == QLatin1String("gpl")) return TPaletteFormat::Gpl;
    if (Ext == QLatin1String("pal")) return TPaletteFormat::Pal;
    if (Ext == QLatin1String("hex")) return TPaletteFormat::Hex;
    return TPaletteFormat::None;
}

TPaletteRead ReadPalette(const QByteArray &Data, TPaletteFormat Format)
{
    TPaletteRead Out;
    QString Text = QString::fromUtf8(Data);
    // A leading U+FEFF byte order mark would otherwise make the first header line fail.
    if (Text.startsWith(QChar(0xFEFF))) Text.remove(0, 1);
    // Removing every '\r' turns CRLF endings into LF before the split.
    Text.remove(u'\r');
    TLines L{Text.split(u'\n')};
    // At most one reader runs. For None no reader runs, and the check below refuses the empty
    // result.
    if (Format == TPaletteFormat::Gpl) ReadGpl(L, Out);
    if (Format == TPaletteFormat::Pal) ReadPal(L, Out);
    if (Format == TPaletteFormat::Hex) ReadHex(L, Out);
    if (Out.Colors.empty()) throw EImageFormatError(QStringLiteral("the file holds no colours"));
    return Out;
}

QByteArray EncodePalette(const std::vector<TColor> &Colors, TPaletteFormat Format,
                         const QString &Name)
{
    // Six upper-case hex digits, zero-padded: red 255, green 128, blue 0 gives "FF8000".
    auto Hex = [](TColor C) {
        return QStringLiteral("%1%2%3")
            .arg(GetRValue(C), 2, 16, QLatin1Char('0'))
            .arg(GetGValue(C), 2, 16, QLatin1Char('0'))
            .arg(GetBValue(C), 2, 16, QLatin1Char('0'))
            .toUpper();
    };
    QString Text;
    if (Format == TPaletteFormat::Gpl) {
        // A name is one line of the header; a line break in it would start colour lines.
        QString OneLine = Name;
        OneLine.replace(u'\n', u' ').remove(u'\r');
        // Each colour line has three-wide fields and a #RRGGBB note, e.g. "255 128   0\t#FF8000".
        // ReadGpl reads these back, since ParseRgb ignores what follows the numbers.
        Text = QStringLiteral("GIMP Palette\nName: %1\nColumns: 16\n#\n").arg(OneLine);
        for (TColor C : Colors)
            Text += QStringLiteral("%1 %2 %3\t#%4\n")
                        .arg(GetRValue(C), 3)
                        .arg(GetGValue(C), 3)
                        .arg(GetBValue(C), 3)
                        .arg(Hex(C));
    } else if (Format == TPaletteFormat::Pal) {
        // The format comes from Windows; its readers expect CRLF.
        Text = QStringLiteral("JASC-PAL\r\n0100\r\n%1\r\n").arg(Colors.size());
        for (TColor C : Colors)
            Text += QStringLiteral("%1 %2 %3\r\n")
                        .arg(GetRValue(C))
                        .arg(GetGValue(C))
                        .arg(GetBValue(C));
    } else if (Format == TPaletteFormat::Hex) {
        // Written without '#', one colour a line, in the six-digit form ReadHex accepts.
        for (TColor C : Colors)
            Text += Hex(C) + u'\n';
    }
    // An unknown format gives empty bytes.
    return Text.toUtf8();
}

TPaletteRead ReadPaletteFile(const QString &FileName, int Capacity)
{
    const TPaletteFormat Format = PaletteFormatOf(FileName);
    if (Format == TPaletteFormat::None)
        throw EImageFileError(false, FileName, FormatError(FileName));
    TPaletteRead Out;
    ReadImageFileWith(FileName, [&](QFile &File) {
        // The size is checked before readAll, so an oversized file is never loaded into memory.
        if (File.size() > MaxPaletteFileBytes)
            throw EImageFormatError(QStringLiteral("the file is too large for a palette"));
        Out = ReadPalette(File.readAll(), Format);
    });
    // A negative capacity counts as 0; any colour read is then over it, so every colour is dropped
    // and the warning is set.
    const int Keep = std::max(Capacity, 0);
    // For example, a file of 300 colours with a capacity of 256 gives a warning with both numbers
    // and keeps the first 256 in file order.
    if (int(Out.Colors.size()) > Keep) {
        Out.Warning = QStringLiteral("\"%1\" holds %2 colours; the palette takes %3, so the first "
                                     "%3 were kept.")
                          .arg(FileName)
                          .arg(Out.Colors.size())
                          .arg(Keep);
        Out.Colors.resize(size_t(Keep));
    }
    return Out;
}

void WritePaletteFile(const std::vector<TColor> &Colors, const QString &FileName,
                      const QString &Name)
{
    const TPaletteFormat Format = PaletteFormatOf(FileName);
    if (Format == TPaletteFormat::None)
        throw EImageFileError(true, FileName, FormatError(FileName));
    // Encoded in full before the file is touched, so the callback only writes; a short write
    // throws with the device's error text.
    const QByteArray Data = EncodePalette(Colors, Format, Name);
    WriteImageFileWith(FileName, [&](QIODevice &File) {
        if (File.write(Data) != Data.size()) throw EImageFormatError(File.errorString());
    });
}

std::vector<TColor> PaletteFromImage(const TBitmap &Bitmap, int Size)
{
    // An empty picture or a Size of zero or less gives an empty palette.
    if (Bitmap.Empty() || Size <= 0) return {};
    // Reads Rgb as 0x00RRGGBB: red from bits 16 to 23, green from bits 8 to 15, blue from bits 0
    // to 7.
    auto ToTColor = [](uint32_t Rgb) {
        return RGB(int(Rgb >> 16), int(Rgb >> 8) & 255, int(Rgb & 255));
    };
    // Counts in the order first seen; counting stops once there are too many
    // colours for the palette, and median cut decides instead.
    std::unordered_map<uint32_t, size_t> Slot;
    std::vector<std::pair<uint32_t, uint64_t>> Seen; // colour, count
    std::vector<uint32_t> Row(size_t(Bitmap.Width()));
    bool Exact = true;
    for (int Y = 0; Y < Bitmap.Height() && Exact; ++Y) {
        RowColors(Bitmap, Y, Row.data());
        for (uint32_t C : Row) {
            // Slot maps each colour to its index in Seen.
            auto [It, New] = Slot.try_emplace(C, Seen.size());
            if (New) {
                // The (Size + 1)th distinct colour ends the exact count. With Size 16, the 17th
                // new colour sets Exact to false; the break leaves the row, and the outer loop's
                // condition stops at once.
                if (int(Seen.size()) == Size) {
                    Exact = false;
                    break;
                }
                Seen.push_back({C, 0});
            }
            ++Seen[It->second].second;
        }
    }
    if (!Exact) {
        // Each reduced colour counts the pixels it stands for.
        const TReducedPalette Reduced = ReducePalette(Bitmap, std::min(Size, 256));
        Seen.clear();
        for (uint32_t C : Reduced.Colors)
            Seen.push_back({C, 0});
        for (int Y = 0; Y < Bitmap.Height(); ++Y) {
            RowColors(Bitmap, Y, Row.data());
            for (uint32_t C : Row)
                ++Seen[Reduced.Index[size_t(ReducedKey(C))]].second;
        }
    }
    // The sort is stable, so colours with equal counts keep their first-seen order.
    std::stable_sort(Seen.begin(), Seen.end(),
                     [](const auto &A, const auto &B) { return A.second > B.second; });
    std::vector<TColor> Colors;
    for (const auto &[C, N] : Seen)
        Colors.push_back(ToTColor(C));
    return Colors;
}
