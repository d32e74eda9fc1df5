// What the preview's files share: text formatting and the zoom cursor.
#pragma once

#include <QCursor>
#include <QString>
#include <QStringList>

// Fills the %d and %s places of a language text in order and turns %% into
// %. The text comes from a language library, so it is never handed to printf.
QString FormatText(const QString &Format, const QStringList &Args);

// The zoom cursor of the page, drawn from its picture.
QCursor ZoomCursor();
