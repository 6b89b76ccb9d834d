// Connects the memory list, statistics and data-file commands.
#include "shell/UnCalc.h"

void TForm1::ConnectMemoryHandlers()
{
}
