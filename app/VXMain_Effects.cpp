// The Effects menu: the built-in effects and the custom filter.
#include "app/VXMain.h"

void TMainForm::ConnectEffectCommands()
{
}
