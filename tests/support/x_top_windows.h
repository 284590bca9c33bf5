#pragma once
// The program's top-level windows as the X server has them, for tests that must find a
// dialog that the toolkit does not list (the native file and message dialogs) or check
// what the user sees: which window is on top, where it is, which one has the focus.
// Queries go through a connection of the test's own and never wait.

#include <string>
#include <vector>

struct XTopWindow {
    unsigned long window;  // the X window id
    std::string title;     // WM_NAME
    int x, y, width, height;  // on the root window
};

// The viewable children of the root window, bottom to top.
std::vector<XTopWindow> XTopWindows();
// The topmost viewable one with this title; false when there is none.
bool FindXTopWindow(const std::string& title, XTopWindow* found);
// Gives the window the keyboard focus (without a window manager nobody else does).
void XFocus(unsigned long window);
// The window that has the keyboard focus, or its top-level ancestor below the root.
unsigned long XFocusedTopWindow();
// Presses and releases the keys of a text of lower-case letters, digits and dots.
void XTypeText(const std::string& text);
// Presses and releases one key, given by its keysym.
void XTypeKey(unsigned long keysym);
// Moves the pointer to the root position and clicks the first pointer button there.
void XClickAt(int x, int y);
// Switches the server's key auto-repeat, so that a key held down by a test presses once.
void XAutoRepeat(bool on);
