/*
 * Asks the X server, through a connection of its own, whether a top-level window found by its
 * title is mapped. AwaitMapState lets wx handle its pending events before each query, so shows and
 * hides the toolkit has queued reach the server. It then sleeps 5 ms and tries again, until the
 * wanted state appears or 10 seconds pass.
 */
#include "tests/sysinput/x_map_state.h"

#include <chrono>
#include <thread>
#include <wx/app.h>
#include <wx/toplevel.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The child of the root window with this title; GTK puts top-level windows there when no
// window manager runs.
Window FindTopLevel(Display* display, const std::string& title)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    // Only direct children of the root are searched, so a window placed under another parent reads
    // as Missing.
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (title == name)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

MapState Query(Display* display, const std::string& title)
{
    const Window window = FindTopLevel(display, title);
    XWindowAttributes attributes;
    if (!window || !XGetWindowAttributes(display, window, &attributes))
        return MapState::Missing;
    // Any state other than IsUnmapped, viewable or not, counts as Mapped.
    return attributes.map_state == IsUnmapped ? MapState::Unmapped : MapState::Mapped;
}

}  // namespace

MapState AwaitMapState(const wxTopLevelWindow& window, MapState wanted)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return MapState::Missing;
    const std::string title = window.GetTitle().ToStdString();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    MapState state = MapState::Missing;
    for (;;) {
        wxTheApp->Yield(true);
        state = Query(display, title);
        // The deadline is checked after a query, so the state returned is always one just read.
        if (state == wanted || std::chrono::steady_clock::now() > deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XCloseDisplay(display);
    return state;
}
