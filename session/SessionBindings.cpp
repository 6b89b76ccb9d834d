// Connects the commands of the expression line and of the result format.
#include "shell/Bindings.h"
#include "shell/UnCalc.h"

void TForm1::ConnectSessionHandlers()
{
    KeepLineSelection();
}
