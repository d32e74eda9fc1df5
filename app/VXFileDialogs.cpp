/*
 * Builds the name filters of the picture open and save dialogs from one table of types, and sets a
 * file dialog up. Each filter reads "Name (patterns)", with the name taken from the resource
 * strings. The open list puts a filter of every pattern ahead of the save list. When Icons is
 * false, the icon and cursor types drop out of both lists.
 */
#include "app/VXFileDialogs.h"

#include "framework/ResourceManager.h"
#include "framework/TextNumbers.h"

#include <QFileDialog>
#include <QScreen>
#include <algorithm>

namespace {

struct TPictureType
{
    int ResID;
    const char *Default; // the German name the windows are designed with
    const char *Pattern;
    bool Icon = false; // a file of several pictures
};

// .jpg and .jpeg are separate rows under one name, so the save list offers JPEG twice, once per
// extension.
const TPictureType PictureTypes[7] = {
    {txFilterBitmap, "Bitmaps", "*.bmp"},
    {txFilterGif, "GIF-Bild", "*.gif"},
    {txFilterJpeg, "JPEG-Grafikdatei", "*.jpg"},
    {txFilterJpeg, "JPEG-Grafikdatei", "*.jpeg"},
    {txFilterPng, "Portable Network Graphics", "*.png"},
    {txFilterIcon, "Symbol", "*.ico", true},
    {txFilterCursor, "Mauszeiger", "*.cur", true},
};

QString Filter(int ResID, const char *Default, const QString &Patterns)
{
    return QStringLiteral("%1 (%2)").arg(GetResStringDef(ResID, QString::fromUtf8(Default)),
                                         Patterns);
}

} // namespace

QStringList PictureSaveFilters(bool Icons)
{
    QStringList Filters;
    for (const TPictureType &T : PictureTypes)
        if (Icons || !T.Icon) Filters << Filter(T.ResID, T.Default, QLatin1String(T.Pattern));
    return Filters;
}

QStringList PictureOpenFilters(bool Icons)
{
    QStringList All;
    for (const TPictureType &T : PictureTypes)
        if (Icons || !T.Icon) All << QLatin1String(T.Pattern);
    return QStringList{Filter(txFilterAllPictures, "Alle", All.join(u' '))} +
           PictureSaveFilters(Icons);
}

void SetUpFileDialog(QFileDialog &Dialog, const char *ObjectName, QFileDialog::AcceptMode Accept,
                     QFileDialog::FileMode Mode, const QStringList &Filters)
{
    Dialog.setObjectName(QLatin1String(ObjectName));
    Dialog.setAcceptMode(Accept);
    Dialog.setFileMode(Mode);
    // An empty list leaves the dialog's own filters in place.
    if (!Filters.isEmpty()) Dialog.setNameFilters(Filters);
    // Qt's own dialog opens small; a desktop's own dialog keeps its size.
    const QScreen *Screen =
        Dialog.parentWidget() ? Dialog.parentWidget()->screen() : Dialog.screen();
    // Without any screen, an assumed 1024x768 room is used.
    const QRect Room = Screen ? Screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // At most 900x600, and never more than nine tenths of the room: 1280x720 gives min(900, 1152)
    // x min(600, 648) = 900x600, while 800x600 gives 720x540.
    Dialog.resize(std::min(900, Room.width() * 9 / 10), std::min(600, Room.height() * 9 / 10));
}
