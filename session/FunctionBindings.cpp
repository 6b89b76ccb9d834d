// Connects function insertion, the quick functions, the radix commands and
// the reference lists.
#include "shell/UnCalc.h"

void TForm1::ConnectFunctionHandlers()
{
}
