/*
 * Each XClient owns a connection and a full-screen override-redirect window, which records the
 * key, button and motion events it receives. The free XTest helpers share one process-wide
 * connection, opened on first use. The constructor waits until its window is viewable and has the
 * focus, then syncs and discards whatever arrived, so recording starts empty. Events leave the
 * Xlib queue only when ReadPending runs, and WaitForEvents and Events both call it first.
 */
#include "tests/support/x_client.h"

#include <X11/extensions/XTest.h>
#include <chrono>
#include <poll.h>
#include <stdexcept>

namespace {

// The upper limit, in milliseconds, for each wait in the constructor.
constexpr int s_setUpTimeoutMs = 10000;

// The connection of the XTest helpers, opened on first use and kept for the run.
Display* HelperDisplay()
{
    // A function-local static, so XOpenDisplay runs only on the first call; a failed open stays
    // null, and every later call throws as well.
    static Display* s_display = XOpenDisplay(nullptr);
    if (!s_display)
        throw std::runtime_error("no X display for the XTest helpers");
    return s_display;
}

// Polls condition until it holds or the set-up time-out passes.
template <typename Condition>
bool WaitFor(Display* display, Condition condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(s_setUpTimeoutMs);
    // A condition already true returns at once. Otherwise the loop sleeps up to 5 ms on the
    // connection's socket between checks, and returns false once the time-out has passed.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        pollfd fd = {ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 5);
    }
    return true;
}

}  // namespace

XClient::XClient()
{
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        throw std::runtime_error("XClient: no X display");
    const int screen = DefaultScreen(m_display);
    XSetWindowAttributes attributes = {};
    // No window manager decorates or moves it, and it stays above the program's windows.
    attributes.override_redirect = True;
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask;
    // Covers the whole default screen from the origin, so pointer events anywhere on the screen
    // reach this window.
    m_window = XCreateWindow(m_display, RootWindow(m_display, screen), 0, 0,
                             DisplayWidth(m_display, screen), DisplayHeight(m_display, screen), 0,
                             CopyFromParent, InputOutput, CopyFromParent,
                             CWOverrideRedirect | CWEventMask, &attributes);
    XStoreName(m_display, m_window, "tarnel test client");
    XMapRaised(m_display, m_window);
    const bool viewable = WaitFor(m_display, [this] {
        XWindowAttributes state;
        XGetWindowAttributes(m_display, m_window, &state);
        return state.map_state == IsViewable;
    });
    if (!viewable)
        throw std::runtime_error("XClient: window never became viewable");
    // Nothing else sets the focus here, so the client takes it itself and then waits until the
    // server reports it.
    XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
    const bool focused = WaitFor(m_display, [this] {
        Window focus;
        int revert;
        XGetInputFocus(m_display, &focus, &revert);
        return focus == m_window;
    });
    if (!focused)
        throw std::runtime_error("XClient: window never got the input focus");
    // XSync waits until the server has handled every request, so the events they caused are queued
    // before ReadPending drains them and the clear drops them.
    XSync(m_display, False);
    ReadPending();
    m_events.clear();
}

XClient::~XClient()
{
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

void XClient::ReadPending()
{
    // XPending flushes output and counts queued events without blocking; event types other than
    // the five recorded are read and dropped.
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        switch (event.type) {
        case KeyPress:
        case KeyRelease:
            m_events.push_back({event.type == KeyPress ? EventType::KeyDown : EventType::KeyUp,
                                event.xkey.keycode, event.xkey.x_root, event.xkey.y_root});
            break;
        case ButtonPress:
        case ButtonRelease:
            m_events.push_back({event.type == ButtonPress ? EventType::ButtonDown : EventType::ButtonUp,
                                event.xbutton.button, event.xbutton.x_root, event.xbutton.y_root});
            break;
        case MotionNotify:
            m_events.push_back({EventType::Motion, 0, event.xmotion.x_root, event.xmotion.y_root});
            break;
        default:
            break;
        }
    }
}

bool XClient::WaitForEvents(std::size_t count, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        ReadPending();
        // This is "at least", so extra events also succeed; nothing recorded is cleared here.
        if (m_events.size() >= count)
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        // The remaining time is computed on each pass, so poll never waits past the deadline; once
        // the deadline passes, the call gives false after one last read.
        if (left.count() <= 0)
            return false;
        pollfd fd = {ConnectionNumber(m_display), POLLIN, 0};
        // The poll only wakes the loop when data arrives; the next pass reads it.
        poll(&fd, 1, static_cast<int>(left.count()));
    }
}

const std::vector<XClient::Event>& XClient::Events()
{
    ReadPending();
    return m_events;
}

void XClient::PointerPosition(int* x, int* y) const
{
    Window root, child;
    int windowX, windowY;
    unsigned mask;
    // The window-relative position and the mask are discarded; x and y receive the root
    // coordinates.
    XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, x, y, &windowX, &windowY,
                  &mask);
}

// Gives 0 when no key in the current keyboard map produces the keysym.
unsigned XKeycode(KeySym keysym) { return XKeysymToKeycode(HelperDisplay(), keysym); }

void XTestKey(unsigned keycode, bool down)
{
    XTestFakeKeyEvent(HelperDisplay(), keycode, down, CurrentTime);
    // XSync makes the call return only after the server has processed the fake event.
    XSync(HelperDisplay(), False);
}

void XTestButton(unsigned button, bool down)
{
    XTestFakeButtonEvent(HelperDisplay(), button, down, CurrentTime);
    XSync(HelperDisplay(), False);
}
