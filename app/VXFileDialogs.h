// What the picture file dialogs share: the type filters in the chosen
// language, and the dialog itself, the desktop's own where it has one.
#pragma once

#include <QFileDialog>
#include <QStringList>

// The picture types a picture is saved as, in this order: BMP, GIF, JPEG
// (.jpg), JPEG (.jpeg), PNG, and with Icons icon (.ico) and cursor (.cur);
// "Name (*.ext)" each. Commands that take one picture, not a document of
// pages, leave out the icons.
QStringList PictureSaveFilters(bool Icons = true);
// "All pictures" with every extension, then the types.
QStringList PictureOpenFilters(bool Icons = true);
// The desktop's own file dialog (a portal or the desktop's where there is
// one, Qt's otherwise) at a size that shows a useful list of files, named
// ObjectName, with its accept and file modes and its type filters.
void SetUpFileDialog(QFileDialog &Dialog, const char *ObjectName, QFileDialog::AcceptMode Accept,
                     QFileDialog::FileMode Mode, const QStringList &Filters);
