#pragma once
// What the X server shows: the tests read windows and pixels back from the server through
// a connection of their own, not from what the toolkit believes it drew.

#include <functional>
#include <X11/Xlib.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

class wxWindow;

// Runs the toolkit's event processing until done() holds or a generous timeout passes;
// returns done().
bool PumpUntil(const std::function<bool()>& done);

class XScreen {
public:
    XScreen();
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    // The viewable top-level X window with this title, or None.
    Window FindTopLevel(const char* title) const;
    // The window's rectangle in root coordinates, as the server has it.
    wxRect Geometry(Window window) const;
    // The pixels that the screen shows in rect (root coordinates), clipped to the screen.
    wxImage Grab(const wxRect& rect) const;
    // Whether the screen shows these two colours alike: equal in as many high bits of each
    // channel as the screen's visual keeps, all eight on a 24-bit screen but only five or
    // six on a 16-bit one, where a colour drawn is cut to those on its way to the screen.
    bool Alike(const wxColour& a, const wxColour& b) const;

private:
    Display* m_display;
    int m_redBits;
    int m_greenBits;
    int m_blueBits;
};

// Shows window (a top-level window titled title) and waits until the server has it
// viewable and shown(image of its whole rectangle) holds; returns its X window or None.
Window ShowAndWait(XScreen& screen, wxWindow* window, const char* title,
                   const std::function<bool(const wxImage&)>& shown);

// A pixel counts as ink when it is darker than a mid grey.
bool IsDark(const wxImage& image, int x, int y);
