#pragma once
// A plain Xlib client of the test's own: what a focused application sees of the input
// that the program synthesises, and a few XTest helpers for keyboard-state tests.
//
//   XClient client;                    // mapped over the whole screen, raised, focused
//   ... inject a key press and release ...
//   ASSERT_TRUE(client.WaitForEvents(2));
//   EXPECT_EQ(XKeycode(XK_space), client.Events()[0].detail);
//
// Everything goes through connections of the test's own, apart from the program's.
// Xlib's macros (None, Bool, KeyPress...) clash with other headers: include this one last.

#include <X11/Xlib.h>
#include <cstddef>
#include <vector>

class XClient {
public:
    // (KeyPress and its kind are macros of Xlib.)
    enum class EventType { KeyDown, KeyUp, ButtonDown, ButtonUp, Motion };
    struct Event {
        EventType type;
        unsigned detail;  // the keycode of a key event, the button of a button event, else 0
        int x;            // the pointer's root position at the event
        int y;
    };

    // Opens its own connection (throws std::runtime_error without a display), maps a
    // window over the whole default screen above every other one, waits until it is
    // viewable and has the input focus, and starts recording with no event recorded.
    XClient();
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    Display* GetDisplay() const { return m_display; }
    Window GetWindow() const { return m_window; }

    // Reads what has arrived and waits, up to timeoutMs, until at least count events
    // are recorded; false on time-out.
    bool WaitForEvents(std::size_t count, int timeoutMs = 10000);
    // Reads what has arrived without waiting and gives everything recorded so far.
    const std::vector<Event>& Events();
    void Clear() { m_events.clear(); }

    // The pointer's position on the X server, in root coordinates.
    void PointerPosition(int* x, int* y) const;

private:
    void ReadPending();

    Display* m_display = nullptr;
    Window m_window = 0;
    std::vector<Event> m_events;
};

// The X keycode of a keysym (XKeysymToKeycode), 0 when no key produces it.
unsigned XKeycode(KeySym keysym);
// Presses or releases a key or a pointer button with XTest, and waits until the server
// has processed it, so that a following query of the keyboard or pointer state sees it.
void XTestKey(unsigned keycode, bool down);
void XTestButton(unsigned button, bool down);
