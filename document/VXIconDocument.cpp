/*
 * Turns icon and cursor files into lists of TImageData pages and back, and derives new pages,
 * labels and theme exports from such pages. Loading copies each decoded entry's bitmap, hotspot
 * and PNG flag into a page. Saving, resampling and exporting first pass each page through
 * IconBitmapOf, which gives a 32-bit bitmap with alpha in the fourth byte. The target's extension
 * decides between icon and cursor, and only cursors keep hotspots.
 */
#include "document/VXIconDocument.h"

#include "platform/ImageFiles.h"
#include "platform/Resample.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <set>
#include <utility>

bool IsIconFileName(const QString &FileName)
{
    // suffix() is the text after the last dot, so "a.b.ICO" counts while a bare "ico" with no dot
    // has an empty suffix and does not.
    const QString Suffix = QFileInfo(FileName).suffix().toLower();
    return Suffix == QLatin1String("ico") || Suffix == QLatin1String("cur");
}

TIconKind IconKindOfName(const QString &FileName)
{
    return QFileInfo(FileName).suffix().compare(QLatin1String("cur"), Qt::CaseInsensitive) == 0
               ? TIconKind::Cursor
               : TIconKind::Icon;
}

std::vector<std::unique_ptr<TImageData>> LoadIconDocument(const QString &FileName)
{
    TIconFile Icon;
    ReadIconFile(Icon, FileName);
    std::vector<std::unique_ptr<TImageData>> Pages;
    // Only allocation failure is turned into an EImageFileError naming the file here; errors
    // thrown by ReadIconFile reach the caller unchanged.
    try {
        for (const TIconPage &Entry : Icon.Pages) {
            auto Page = TImageData::NewIconPage(FileName, Entry.Bitmap);
            Page->Hotspot = Entry.Hotspot;
            Page->StoredAsPng = Entry.Png;
            Pages.push_back(std::move(Page));
        }
    } catch (const std::bad_alloc &) {
        throw EImageFileError(false, FileName, QStringLiteral("not enough memory"));
    }
    return Pages;
}

namespace {

// The page's picture as the codec takes it: pf32bit with straight alpha.
void IconBitmapOf(const TImageData &Page, TBitmap &Out)
{
    Out.Assign(*Page.OrgBmp);
    if (Out.PixelFormat() == pf32bit) return; // its fourth byte is alpha
    // Every other format gets alpha 255 in every pixel, so 24-bit pages are written fully opaque.
    Out.SetPixelFormat(pf32bit);
    for (int Y = 0; Y < Out.Height(); ++Y) {
        uint8_t *Line = Out.ScanLine(Y);
        for (int X = 0; X < Out.Width(); ++X)
            Line[X * 4 + 3] = 255;
    }
}

} // namespace

void SaveIconDocument(const std::vector<const TImageData *> &Pages, const QString &FileName)
{
    TIconFile Icon;
    Icon.Kind = IconKindOfName(FileName);
    for (const TImageData *Page : Pages) {
        TIconPage Entry;
        IconBitmapOf(*Page, Entry.Bitmap);
        if (Icon.Kind == TIconKind::Cursor) Entry.Hotspot = Page->Hotspot;
        Icon.Pages.push_back(std::move(Entry));
    }
    WriteIconFile(Icon, FileName);
}

const std::vector<int> &StandardIconSizes()
{
    static const std::vector<int> Sizes = {16, 20, 24, 32, 40, 48, 64, 96, 128, 256};
    return Sizes;
}

std::unique_ptr<TImageData> NewIconPageFrom(const TImageData *Source, int Width, int Height)
{
    // Out-of-range sizes are pulled in rather than refused: 300 becomes 256 and 0 becomes 1.
    Width = std::clamp(Width, 1, 256);
    Height = std::clamp(Height, 1, 256);
    if (Source != nullptr) {
        TBitmap Picture;
        IconBitmapOf(*Source, Picture);
        auto Page = TImageData::NewIconPage(QString(), *ResampleSmooth(Picture, Width, Height));
        // The hotspot scales with the picture in integer arithmetic, rounding down: a hotspot at X
        // 10 on a 32-wide source becomes 10 * 16 / 32 = 5 on a 16-wide page.
        Page->Hotspot = {Source->Hotspot.X * Width / Source->OrgBmp->Width(),
                         Source->Hotspot.Y * Height / Source->OrgBmp->Height()};
        return Page;
    }
    TBitmap Empty;
    Empty.SetPixelFormat(pf32bit);
    Empty.SetSize(Width, Height);
    // All Width * 4 bytes of each row are zeroed, so every channel including alpha is 0 and the
    // page is fully transparent.
    for (int Y = 0; Y < Height; ++Y) {
        uint8_t *Line = Empty.ScanLine(Y);
        std::fill(Line, Line + Width * 4, uint8_t(0));
    }
    return TImageData::NewIconPage(QString(), Empty);
}

QString IconPageLabel(const TImageData &Page)
{
    QString Label = QStringLiteral("%1 × %2").arg(Page.OrgBmp->Width()).arg(Page.OrgBmp->Height());
    if (Page.StoredAsPng) Label += QStringLiteral(" · PNG");
    return Label;
}

bool IsIconThemeName(const QString &Name)
{
    if (Name.isEmpty() || Name == QLatin1String(".") || Name == QLatin1String("..")) return false;
    for (QChar C : Name)
        if (C == u'/' || C == u'\\' || C.category() == QChar::Other_Control) return false;
    return true;
}

QStringList ExportIconTheme(const std::vector<const TImageData *> &Pages, const QString &Folder,
                            const QString &Name)
{
    // The name is checked before any folder is made, so a refused name writes nothing.
    if (!IsIconThemeName(Name))
        throw EImageFileError(true, Name,
                              QStringLiteral("an icon name may not be empty or hold a \"/\""));
    QStringList Written;
    std::set<std::pair<int, int>> Done;
    for (const TImageData *Page : Pages) {
        const int W = Page->OrgBmp->Width(), H = Page->OrgBmp->Height();
        // Done holds the sizes already written, so of two 32 × 32 pages only the first is
        // exported; files written for earlier sizes stay on disk if a later one throws.
        if (!Done.insert({W, H}).second) continue;
        const QString Dir =
            QDir(Folder).filePath(QStringLiteral("hicolor/%1x%2/apps").arg(W).arg(H));
        if (!QDir().mkpath(Dir))
            throw EImageFileError(true, Dir, QStringLiteral("the folder cannot be made"));
        const QString File = QDir(Dir).filePath(Name + QStringLiteral(".png"));
        TBitmap Picture;
        IconBitmapOf(*Page, Picture);
        WriteImageFile(Picture, File, TImageFileType::Png);
        Written << File;
    }
    return Written;
}
