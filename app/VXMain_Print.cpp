// Printing the current image.
#include "app/VXMain.h"

void TMainForm::ConnectPrintCommands()
{
}
