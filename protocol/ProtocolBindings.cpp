// Connects the protocol window and clipboard commands.
#include "shell/UnCalc.h"

void TForm1::ConnectProtocolHandlers()
{
}
