#pragma once
// A picture of a top-level window as the user sees it: the window manager's frame around
// it included, read back from the X server's screen.

#include <string>
#include <wx/image.h>

// Waits up to timeoutMs for the viewable window with this title to sit in a frame of the
// window manager, and gives the frame's rectangle on the screen; false when it never does.
// Uses a connection of its own; any thread may call it.
bool WaitForFramedWindow(const std::string& title, int timeoutMs, wxRect* frame);

// The screen's pixels in the rectangle.
wxImage GrabScreen(const wxRect& rectangle);
