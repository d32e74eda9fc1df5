// Opening a document or an address with the program the desktop associates with it.
#pragma once

#include <QString>

// Target is an absolute file path or an http, https, mailto or file address.
// Anything else (a relative path, another scheme) is refused, so no text can
// start an arbitrary handler. False when refused or when nothing could open it.
bool ShellOpen(const QString &Target);
