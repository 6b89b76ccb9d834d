#pragma once

// A Wayland client cannot place its own window, and the program centres
// itself, restores its position and stays on top. So when the user has not
// chosen a Qt platform and an X display is there (XWayland), the program asks
// for the X11 platform. Call before the application object is created.
void ChooseWindowPlatform(int argc, char** argv);
