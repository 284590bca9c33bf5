/*
 * Finds a window by its title in the X server's window tree and waits for a window manager to
 * reparent it into a frame. It then reads the screen pixels under that frame into a wxImage,
 * channel by channel through the image's colour masks. Each public call opens its own display
 * connection, which the unique_ptr closes when the call returns, so calls share no state.
 */
#include "bench/screenshot/frame_picture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using Connection = std::unique_ptr<Display, DisplayCloser>;

Connection Open()
{
    Connection display(XOpenDisplay(nullptr));
    if (!display)
        throw std::runtime_error("no X display");
    return display;
}

std::string Title(Display* display, Window window)
{
    // A failed fetch and a null name, as for a window without a name, both yield an empty title.
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return {};
    std::string title = name;
    XFree(name);
    return title;
}

std::vector<Window> Children(Display* display, Window window, Window* parent)
{
    Window root = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> result;
    if (XQueryTree(display, window, &root, parent, &children, &count)) {
        result.assign(children, children + count);
        if (children)
            XFree(children);
    }
    return result;
}

// The window with this title at or below the one given, depth first; 0 when none.
Window FindTitled(Display* display, Window window, const std::string& title)
{
    if (Title(display, window) == title)
        return window;
    Window parent = 0;
    for (Window child : Children(display, window, &parent))
        if (Window found = FindTitled(display, child, title))
            return found;
    return 0;
}

// The window's ancestor that is a child of the root: its frame once a window manager has
// taken it in, the window itself before.
Window TopAncestor(Display* display, Window window)
{
    const Window root = DefaultRootWindow(display);
    for (;;) {
        Window parent = 0;
        // Only the parent is used; the child list that Children returns is dropped.
        Children(display, window, &parent);
        if (parent == root || parent == 0)
            return window;
        window = parent;
    }
}

// How many bits a colour channel lies above bit 0 of a pixel.
int Shift(unsigned long mask)
{
    int shift = 0;
    // Counts trailing zero bits: mask 0xf800 gives 11. A zero mask gives 0 instead of looping
    // forever.
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

unsigned char Channel(unsigned long pixel, unsigned long mask)
{
    // Scales the channel to 0..255: with the 5-bit mask 0x001f, top is 31, so a raw value of 31
    // gives 255 and 16 gives 131.
    const unsigned long value = (pixel & mask) >> Shift(mask);
    const unsigned long top = mask >> Shift(mask);
    return static_cast<unsigned char>(top ? value * 255 / top : 0);
}

}  // namespace

bool WaitForFramedWindow(const std::string& title, int timeoutMs, wxRect* frame)
{
    Connection display = Open();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        const Window client = FindTitled(display.get(), DefaultRootWindow(display.get()), title);
        XWindowAttributes attributes;
        if (client && XGetWindowAttributes(display.get(), client, &attributes) &&
            attributes.map_state == IsViewable) {
            const Window top = TopAncestor(display.get(), client);
            XWindowAttributes framed;
            // When top equals client, no window manager has taken the window in yet, so polling
            // goes on. The frame's x and y are its outer corner on the root, while width and
            // height leave out the border, so two border widths are added to each.
            if (top != client && XGetWindowAttributes(display.get(), top, &framed)) {
                *frame = wxRect(framed.x, framed.y, framed.width + 2 * framed.border_width,
                                framed.height + 2 * framed.border_width);
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

wxImage GrabScreen(const wxRect& rectangle)
{
    Connection display = Open();
    XImage* pixels = XGetImage(display.get(), DefaultRootWindow(display.get()), rectangle.x,
                               rectangle.y, rectangle.width, rectangle.height, AllPlanes, ZPixmap);
    if (!pixels)
        throw std::runtime_error("the screen could not be read");
    wxImage image(rectangle.width, rectangle.height);
    // XGetPixel decodes any depth and byte order through the image's own routines, at the cost of
    // one call per pixel.
    for (int y = 0; y < rectangle.height; ++y) {
        for (int x = 0; x < rectangle.width; ++x) {
            const unsigned long pixel = XGetPixel(pixels, x, y);
            image.SetRGB(x, y, Channel(pixel, pixels->red_mask), Channel(pixel, pixels->green_mask),
                         Channel(pixel, pixels->blue_mask));
        }
    }
    XDestroyImage(pixels);
    return image;
}
