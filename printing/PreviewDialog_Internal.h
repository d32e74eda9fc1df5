// What the preview's files share: text formatting and the zoom cursor.
#pragma once

#include <QCursor>
#include <QString>
#include <QStringList>

#include "framework/Utils.h" // FormatText

// The zoom cursor of the page, drawn from its picture.
QCursor ZoomCursor();
