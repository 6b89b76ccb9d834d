// Connects the settings file: restore at first show, save at close.
#include "shell/UnCalc.h"

// The settings group's switches are connected with the expression line's
// handlers; the restore and the save hang on the window's own show, close
// and destruction (UnCalc.cpp).
void TForm1::ConnectSettingsHandlers()
{
}
