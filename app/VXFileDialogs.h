// What the picture file dialogs share: the type filters in the chosen
// language, and the dialog itself, the desktop's own where it has one.
#pragma once

#include <QStringList>

class QFileDialog;

// The five picture types a picture is saved as, in this order: BMP, GIF,
// JPEG (.jpg), JPEG (.jpeg), PNG; "Name (*.ext)" each.
QStringList PictureSaveFilters();
// "All pictures" with every extension, then the five types.
QStringList PictureOpenFilters();
// The desktop's own file dialog (a portal or the desktop's where there is
// one, Qt's otherwise) at a size that shows a useful list of files.
void SetUpFileDialog(QFileDialog &Dialog);
