#include "window/platform/WindowPlacement.h"

// Windows has one window platform, which places windows as asked.
void ChooseWindowPlatform(int, char**)
{
}
