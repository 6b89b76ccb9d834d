// Connects the settings file: restore at first show, save at close.
#include "shell/UnCalc.h"

void TForm1::ConnectSettingsHandlers()
{
}
