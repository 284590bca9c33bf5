/*
 * Reads windows and pixels back from the X server over a connection of its own, and drives the
 * toolkit's event loop until such a reading holds. XScreen keeps each channel's bit count from the
 * default visual so that Alike compares colours only as closely as the screen shows them.
 * ShowAndWait chains the parts: PumpUntil polls, FindTopLevel finds the window by title, Geometry
 * gives its root rectangle and Grab turns that into a wxImage for the caller's check.
 */
#include "tests/layout/screen.h"

#include <algorithm>
#include <cstdlib>
#include <X11/Xutil.h>
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/window.h>

bool PumpUntil(const std::function<bool()>& done)
{
    // Polls every 5 ms for at most 10 s. done is tested before the clock, so a condition that
    // already holds returns true at once.
    const long timeoutMs = 10000;
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > timeoutMs)
            return false;
        // Yield(true) handles pending events but does nothing if a yield is already running, so
        // calling this from an event handler does not recurse.
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return true;
}

XScreen::XScreen() : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        std::abort();  // the test main has already opened the same display
    // Grab reads the root window, which has the screen's default visual.
    const Visual* visual = DefaultVisual(m_display, DefaultScreen(m_display));
    // Counting a mask's set bits gives that channel's depth, e.g. a 16-bit visual's red mask
    // 0xF800 gives 5.
    m_redBits = __builtin_popcountl(visual->red_mask);
    m_greenBits = __builtin_popcountl(visual->green_mask);
    m_blueBits = __builtin_popcountl(visual->blue_mask);
}

XScreen::~XScreen()
{
    XCloseDisplay(m_display);
}

Window XScreen::FindTopLevel(const char* title) const
{
    Window root = DefaultRootWindow(m_display);
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = None;
    // XQueryTree overwrites root with the tree's root. The children come back bottom to top in
    // stacking order, and the first viewable match in that order is returned.
    if (!XQueryTree(m_display, root, &root, &parent, &children, &count))
        return None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(m_display, children[i], &name) && name) {
            if (wxString(name) == title && XGetWindowAttributes(m_display, children[i], &attributes) &&
                attributes.map_state == IsViewable)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

wxRect XScreen::Geometry(Window window) const
{
    XWindowAttributes attributes;
    // On failure the empty rectangle makes Grab return an empty image.
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return wxRect();
    int x = 0;
    int y = 0;
    Window child = None;
    // Translating the window's own origin to the root gives its top-left in root coordinates; the
    // width and height come from the attributes.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return wxRect(x, y, attributes.width, attributes.height);
}

namespace {

int Channel(unsigned long pixel, unsigned long mask)
{
    if (!mask)
        return 0;
    // Example: mask 0xF800 gives shift 11 and max 31, so a channel value of 31 becomes 255 and 0
    // stays 0.
    const int shift = __builtin_ctzl(mask);
    const unsigned long max = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
}

// The server cuts a drawn channel to its high bits, and Grab widens a channel to eight bits
// with its own bits as the high ones: those are what the two can share.
bool SameHighBits(int a, int b, int bits)
{
    // With 5 bits kept, 3 are dropped, so 200 and 207 (both 25 after the shift) count as alike. At
    // 8 bits or more nothing is dropped and the values must be equal.
    const int dropped = std::max(0, 8 - bits);
    return a >> dropped == b >> dropped;
}

}  // namespace

wxImage XScreen::Grab(const wxRect& rect) const
{
    const int screen = DefaultScreen(m_display);
    // XGetImage on the root needs a rectangle inside the screen, hence the clip. The image's (0,0)
    // is then the visible part's top-left, which is not rect's when rect reaches off the screen.
    const wxRect visible = rect.Intersect(
        wxRect(0, 0, DisplayWidth(m_display, screen), DisplayHeight(m_display, screen)));
    if (visible.IsEmpty())
        return wxImage();
    XImage* pixels = XGetImage(m_display, DefaultRootWindow(m_display), visible.x, visible.y,
                               visible.width, visible.height, AllPlanes, ZPixmap);
    if (!pixels)
        return wxImage();
    wxImage image(visible.width, visible.height);
    for (int y = 0; y < visible.height; ++y) {
        for (int x = 0; x < visible.width; ++x) {
            const unsigned long pixel = XGetPixel(pixels, x, y);
            // The masks come from the returned XImage, not from the bit counts kept for Alike.
            image.SetRGB(x, y, Channel(pixel, pixels->red_mask),
                         Channel(pixel, pixels->green_mask), Channel(pixel, pixels->blue_mask));
        }
    }
    XDestroyImage(pixels);
    return image;
}

bool XScreen::Alike(const wxColour& a, const wxColour& b) const
{
    return SameHighBits(a.Red(), b.Red(), m_redBits) &&
           SameHighBits(a.Green(), b.Green(), m_greenBits) &&
           SameHighBits(a.Blue(), b.Blue(), m_blueBits);
}

Window ShowAndWait(XScreen& screen, wxWindow* window, const char* title,
                   const std::function<bool(const wxImage&)>& shown)
{
    // A window of an earlier test with the same title may not have gone yet.
    if (!PumpUntil([&] { return screen.FindTopLevel(title) == None; }))
        return None;
    window->Show();
    Window xWindow = None;
    const bool done = PumpUntil([&] {
        xWindow = screen.FindTopLevel(title);
        return xWindow != None && shown(screen.Grab(screen.Geometry(xWindow)));
    });
    return done ? xWindow : None;
}

bool IsDark(const wxImage& image, int x, int y)
{
    // The threshold is a mid grey summed over three channels: (128,128,128) sums to 384 and is not
    // dark, while (127,127,127) is.
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128;
}
