/*
 * Reads the X server's window tree through its own process-wide connection, opened on first use.
 * XTopWindows lists the root's viewable children in XQueryTree's stacking order, bottom first, and
 * FindXTopWindow searches that list from the top. XFocusedTopWindow climbs from the focus window
 * up to the child of the root. The typing and clicking helpers build on XClient's XTest calls,
 * which wait for the server after each event.
 */
#include "tests/support/x_top_windows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdexcept>

#include "tests/support/x_client.h"

namespace {

Display* QueryDisplay()
{
    static Display* s_display = XOpenDisplay(nullptr);
    if (!s_display)
        throw std::runtime_error("no X display for the window queries");
    return s_display;
}

}  // namespace

std::vector<XTopWindow> XTopWindows()
{
    Display* display = QueryDisplay();
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<XTopWindow> windows;
    // If the tree cannot be read, the result is an empty list.
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return windows;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // Windows whose attributes cannot be read, or that are not viewable, are left out.
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        char* name = nullptr;
        XFetchName(display, children[i], &name);
        // A window without WM_NAME gets an empty title.
        windows.push_back({children[i], name ? name : "", attributes.x, attributes.y,
                           attributes.width, attributes.height});
        if (name)
            XFree(name);
    }
    if (children)
        XFree(children);
    return windows;
}

bool FindXTopWindow(const std::string& title, XTopWindow* found)
{
    const std::vector<XTopWindow> windows = XTopWindows();
    // Searching from the end gives the topmost of several windows that share a title.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (window->title == title) {
            *found = *window;
            return true;
        }
    }
    return false;
}

void XFocus(unsigned long window)
{
    XSetInputFocus(QueryDisplay(), window, RevertToParent, CurrentTime);
    XSync(QueryDisplay(), False);
}

unsigned long XFocusedTopWindow()
{
    Display* display = QueryDisplay();
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const Window root = DefaultRootWindow(display);
    // No focus (0), PointerRoot and the root itself all mean there is no top-level window, and
    // each gives 0.
    while (focus != 0 && focus != PointerRoot && focus != root) {
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, focus, &rootReturn, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        // A window whose parent is the root is the top-level window wanted.
        if (parent == root)
            return focus;
        focus = parent;
    }
    return 0;
}

void XTypeKey(unsigned long keysym)
{
    const unsigned keycode = XKeycode(keysym);
    XTestKey(keycode, true);
    XTestKey(keycode, false);
}

void XTypeText(const std::string& text)
{
    for (char c : text)
        XTypeKey(c == '.' ? XK_period : static_cast<unsigned long>(static_cast<unsigned char>(c)));
}

void XClickAt(int x, int y)
{
    // Screen -1 means the pointer's current screen. The motion is synced before the click so that
    // the button lands at the new position.
    XTestFakeMotionEvent(QueryDisplay(), -1, x, y, CurrentTime);
    XSync(QueryDisplay(), False);
    XTestButton(1, true);
    XTestButton(1, false);
}

void XAutoRepeat(bool on)
{
    if (on)
        XAutoRepeatOn(QueryDisplay());
    else
        XAutoRepeatOff(QueryDisplay());
    XSync(QueryDisplay(), False);
}
