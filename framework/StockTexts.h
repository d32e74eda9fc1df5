// Qt's own texts (the buttons of message boxes, the stock file, colour, font
// and print dialogs) in the program's language, so a Japanese window does not
// ask "Yes"/"No".
#pragma once

#include "framework/LanguageManager.h"

// Installs Qt's translation for Language (removing the previous one); English,
// a language whose translation is not installed, or no application object
// leaves Qt's built-in English texts.
void LoadStockTexts(TLanguage Language);
