#pragma once

// Sends the requests the application has queued for the window system now,
// instead of when the event loop next waits. After a show, the X server and
// the window manager then map the window while the program goes on with
// work that the first frame does not need. Nothing where the window system
// is not X11.
void FlushWindowSystemRequests();
