#pragma once
// The user's hands and eyes on the X server, over a connection of the test's own: the
// pointer moved and clicked with XTest, the keyboard focus given to a window, and what
// the server shows of the top-level windows. Xlib stays out of this header, so that it
// can be included together with wxWidgets'.

#include <string>

struct _XDisplay;

struct ScreenRect {
    int x;
    int y;
    int width;
    int height;
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
};

class Desktop {
public:
    // Opens the connection (throws std::runtime_error without a display) and turns the
    // keyboard's auto-repeat off until it goes, since the test counts every key press.
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    int Width() const;
    int Height() const;

    // Each returns once the server has processed it.
    void MovePointer(int x, int y);
    void Click(int x, int y);
    void PointerPosition(int* x, int* y) const;

    // A viewable top-level window with this title (WM_NAME), 0 when there is none.
    unsigned long FindViewable(const std::string& title) const;
    // Where a window is on the screen.
    ScreenRect Geometry(unsigned long window) const;
    // Gives the window the input focus and waits until the server has it there.
    bool Focus(unsigned long window);

private:
    _XDisplay* m_display = nullptr;
    int m_autoRepeat = 1;
};
