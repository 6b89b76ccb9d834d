// Connects the complex-number panel.
#include "shell/UnCalc.h"

void TForm1::ConnectComplexHandlers()
{
}
