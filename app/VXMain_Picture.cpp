// The Picture menu: turns, mirrors, shifts, free rotation, change size and change colours.
#include "app/VXMain.h"

void TMainForm::ConnectPictureCommands()
{
}
