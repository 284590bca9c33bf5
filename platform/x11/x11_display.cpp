#include "platform/x11/x11_display.h"

namespace {

Display* s_display = nullptr;
bool s_broken = false;
XIOErrorHandler s_previousHandler = nullptr;

// Xlib's I/O error handler is process-wide and the toolkit's ends the process. A break
// of our own connection only marks it; any other goes on to the handler that was there.
int OnIOError(Display* display)
{
    if (display == s_display) {
        s_broken = true;
        return 0;
    }
    return s_previousHandler ? s_previousHandler(display) : 0;
}

// Instead of Xlib's exit: every later request on the broken connection returns at once.
void OnIOErrorExit(Display* display, void*)
{
    if (display == s_display)
        s_broken = true;
}

}  // namespace

Display* X11Display()
{
    if (s_display && !s_broken)
        return s_display;
    if (s_display) {
        XCloseDisplay(s_display);
        s_display = nullptr;
    }
    s_display = XOpenDisplay(nullptr);
    if (!s_display)
        return nullptr;
    s_broken = false;
    XSetIOErrorExitHandler(s_display, OnIOErrorExit, nullptr);
    if (!s_previousHandler)
        s_previousHandler = XSetIOErrorHandler(OnIOError);
    return s_display;
}

bool X11DisplayUsable(Display* display) { return display && display == s_display && !s_broken; }
