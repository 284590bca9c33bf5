/*
 * Wraps one Xlib connection for the test's simulated user. The constructor opens the display,
 * records whether keyboard auto-repeat was on and turns it off, and the destructor turns it back
 * on only in that case. Pointer moves and clicks go through XTest, each followed by XSync, so the
 * server has handled them before the call returns. FindViewable looks through the root's direct
 * children by name and map state. Geometry and Focus work on the window handle it returns.
 */
#include "tests/e2e/desktop.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// How long Focus waits for the server to report the new focus.
constexpr auto s_timeout = std::chrono::seconds(10);

}  // namespace

Desktop::Desktop()
{
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        throw std::runtime_error("Desktop: no X display");
    XKeyboardState keyboard;
    XGetKeyboardControl(m_display, &keyboard);
    m_autoRepeat = keyboard.global_auto_repeat;
    XAutoRepeatOff(m_display);
    // Syncing makes sure auto-repeat is off before the first key press the test sends.
    XSync(m_display, False);
}

Desktop::~Desktop()
{
    if (m_autoRepeat == AutoRepeatModeOn)
        XAutoRepeatOn(m_display);
    XCloseDisplay(m_display);
}

int Desktop::Width() const { return DisplayWidth(m_display, DefaultScreen(m_display)); }
int Desktop::Height() const { return DisplayHeight(m_display, DefaultScreen(m_display)); }

void Desktop::MovePointer(int x, int y)
{
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
    XSync(m_display, False);
}

void Desktop::Click(int x, int y)
{
    MovePointer(x, y);
    // Button 1 is pressed and released as two events, each synced, so the release never arrives
    // before the press.
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XSync(m_display, False);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
}

void Desktop::PointerPosition(int* x, int* y) const
{
    Window root, child;
    int windowX, windowY;
    unsigned mask;
    // Only the root-relative position is kept; the other outputs are required by the call but
    // unused.
    XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, x, y, &windowX, &windowY,
                  &mask);
}

unsigned long Desktop::FindViewable(const std::string& title) const
{
    Window root, parent;
    Window* children = nullptr;
    unsigned count = 0;
    // When the query fails, the result is 0, the same as "none found".
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        // Children without a name are skipped, and each fetched name is freed whether it matched
        // or not.
        if (XFetchName(m_display, children[i], &name) && name) {
            XWindowAttributes attributes;
            if (title == name && XGetWindowAttributes(m_display, children[i], &attributes) &&
                attributes.map_state == IsViewable)
                found = children[i];
            XFree(name);
        }
    }
    XFree(children);
    return found;
}

ScreenRect Desktop::Geometry(unsigned long window) const
{
    XWindowAttributes attributes;
    XGetWindowAttributes(m_display, window, &attributes);
    int x = 0, y = 0;
    Window child;
    // The window's origin is translated to root coordinates, and its size comes from its
    // attributes.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

bool Desktop::Focus(unsigned long window)
{
    // After asking for the focus, this polls every 2 ms and gives false if the window still lacks
    // the focus after 10 seconds.
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    const auto end = std::chrono::steady_clock::now() + s_timeout;
    for (;;) {
        Window focus;
        int revert;
        XGetInputFocus(m_display, &focus, &revert);
        if (focus == window)
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
