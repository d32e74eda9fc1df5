/*
 * Loads and saves images by the file type their name yields, picks the first free numbered name
 * for an untitled document, and keeps the shared recent-files list within HistoryMax entries.
 */
#include "document/VXUtils.h"

#include "document/VXVariables.h"
#include "platform/ImageFiles.h"

bool LoadImageFile(TBitmap &Bitmap, const QString &FileName)
{
    TImageFileType Type = ImageFileTypeOf(FileName);
    if (Type == TImageFileType::None) return false;
    ReadImageFile(Bitmap, FileName, Type);
    return true;
}

bool SaveImageFile(const TBitmap &Bitmap, const QString &FileName)
{
    TImageFileType Type = ImageFileTypeOf(FileName);
    if (Type == TImageFileType::None) return false;
    // A document's fourth byte is its alpha: every edit keeps it.
    WriteImageFile(Bitmap, FileName, Type, TImageAlpha::Keep);
    return true;
}

QString NewUntitledName(const QStringList &Tabs, const QString &Base)
{
    // Tries Base1, Base2 and so on, ignoring case; with Base1 and base2 taken it returns Base3.
    for (int N = 1;; ++N) {
        QString Name = Base + QString::number(N);
        if (!Tabs.contains(Name, Qt::CaseInsensitive)) return Name;
    }
}

void AddToHistory(const QString &FileName)
{
    if (!HistoryList.contains(FileName, Qt::CaseInsensitive)) HistoryList.append(FileName);
    // New names are appended, so trimming from the front drops the oldest.
    while (HistoryList.size() > HistoryMax)
        HistoryList.removeFirst();
}

void RemoveFromHistory(const QString &FileName)
{
    HistoryList.removeOne(FileName);
}
