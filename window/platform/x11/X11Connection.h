#pragma once

struct xcb_connection_t;

// The application's connection to the X server; null where the window
// system is not X11.
xcb_connection_t* X11Connection();
