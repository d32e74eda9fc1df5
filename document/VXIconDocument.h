// Icon and cursor files as documents of several pages, one per picture of
// the file, and what the editor makes of such pages: new sizes, labels and
// the icon theme folder.
#pragma once

#include "document/VXClasses.h"
#include "platform/IcoCodec.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// .ico or .cur in any letter case.
bool IsIconFileName(const QString &FileName);
// A cursor for .cur, an icon otherwise.
TIconKind IconKindOfName(const QString &FileName);

// The pictures of an icon or cursor file as pages (TImageData::NewIconPage),
// in the order of the file, each with its hotspot and PNG flag and FileName
// as its file name. Throws EImageFileError naming the file and the reason.
std::vector<std::unique_ptr<TImageData>> LoadIconDocument(const QString &FileName);

// Writes Pages as the entries of one icon or cursor file (by FileName's
// extension), in their order, with their hotspots. 32-bit pages keep their
// alpha; 24-bit pages are written opaque. Throws EImageFileError;
// a failed save leaves the old file as it was.
void SaveIconDocument(const std::vector<const TImageData *> &Pages, const QString &FileName);

// The page sizes offered for new pages, smallest first.
const std::vector<int> &StandardIconSizes();
// A new icon page of Width x Height (1 ... 256 each): Source resampled
// smoothly to that size, or fully transparent without a Source.
std::unique_ptr<TImageData> NewIconPageFrom(const TImageData *Source, int Width, int Height);

// What the page strip shows under a page: "16 × 16", "256 × 256 · PNG".
QString IconPageLabel(const TImageData &Page);

// Whether Name can name the icon in a theme folder: not empty, no path
// separator, not "." or "..", no control characters.
bool IsIconThemeName(const QString &Name);
// Writes every page as Folder/hicolor/WxH/apps/Name.png (the first page of
// each size, which is how desktops look icons up) and returns the files
// written. Throws EImageFileError for a name IsIconThemeName refuses or a
// file or folder that cannot be written.
QStringList ExportIconTheme(const std::vector<const TImageData *> &Pages, const QString &Folder,
                            const QString &Name);
