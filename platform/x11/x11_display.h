#pragma once
// The X connection of the platform backends: their own, apart from the toolkit's, opened
// on first use. A connection that breaks is noticed, set aside, and replaced by a new one
// at the next use, instead of ending the process as Xlib would.

#include <X11/Xlib.h>

// The connection, opened now if there is none or the last one broke; null without a display.
Display* X11Display();
// Whether display is the current connection and has not broken.
bool X11DisplayUsable(Display* display);
