#include "window/platform/WindowSystem.h"

// Windows sends a window's requests as they are made.
void FlushWindowSystemRequests()
{
}
