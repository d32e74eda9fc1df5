// File routines of the editor: image files by extension, the names of untitled
// documents and the recent-files list.
#pragma once

#include "platform/ImageError.h"

#include <QString>
#include <QStringList>

class TBitmap;

// Reads FileName into Bitmap by its extension (.bmp, .gif, .jpg, .jpeg, .png in
// any letter case) and returns true. Any other extension returns false and
// leaves Bitmap alone. A file that cannot be read or decoded throws
// EImageFileError naming the file and the reason; Bitmap is then unchanged.
bool LoadImageFile(TBitmap &Bitmap, const QString &FileName);

// Writes Bitmap to FileName by its extension and returns true; false for any
// other extension (nothing is written). A failing save throws EImageFileError
// and leaves whatever was at FileName byte-identical.
bool SaveImageFile(const TBitmap &Bitmap, const QString &FileName);

// Base followed by the smallest n >= 1 that no caption in Tabs equals (compared
// without regard to letter case). Base is the translated text 20161; its
// built-in default is "Unbenannt".
QString NewUntitledName(const QStringList &Tabs, const QString &Base = QStringLiteral("Unbenannt"));

// Appends FileName to HistoryList unless it is there already (any letter case),
// then drops the oldest entry while there are more than 10.
void AddToHistory(const QString &FileName);
// Deletes the entry equal to FileName, if any.
void RemoveFromHistory(const QString &FileName);
