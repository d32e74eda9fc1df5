// File commands: new, open, save, close, recent files, dropped files, the close query.
#include "app/VXMain.h"

void TMainForm::ConnectFileCommands()
{
}
