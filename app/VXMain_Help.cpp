// Help contents and the about box.
#include "app/VXMain.h"

void TMainForm::ConnectHelpCommands()
{
}
