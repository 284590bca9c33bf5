// Input injection through XTest on the backends' own X connection.

#include <X11/extensions/XTest.h>

#include "platform/x11/key_table.h"
#include "platform/x11/screen_pixel.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/x11_services.h"

namespace {

constexpr unsigned s_xKeycodeOffset = 8;  // X keycode = Linux key code + 8

bool InjectKey(Display* display, const KEYBDINPUT& key)
{
    const unsigned linuxKey = LinuxKeyOfScanCode(key.wScan);
    if (!linuxKey)
        return false;
    const Bool press = (key.dwFlags & KEYEVENTF_KEYUP) ? False : True;
    return XTestFakeKeyEvent(display, linuxKey + s_xKeycodeOffset, press, CurrentTime);
}

bool InjectMouse(Display* display, const MOUSEINPUT& mouse)
{
    bool inserted = true;
    if (mouse.dwFlags & MOUSEEVENTF_MOVE) {
        if (mouse.dwFlags & MOUSEEVENTF_ABSOLUTE) {
            const int screen = DefaultScreen(display);
            inserted &= XTestFakeMotionEvent(display, screen,
                                             ScreenPixel(mouse.dx, DisplayWidth(display, screen)),
                                             ScreenPixel(mouse.dy, DisplayHeight(display, screen)),
                                             CurrentTime) != 0;
        } else {
            inserted &= XTestFakeRelativeMotionEvent(display, mouse.dx, mouse.dy, CurrentTime) != 0;
        }
    }
    // The order in which one record's button flags take effect.
    static const struct {
        DWORD flag;
        unsigned button;
        Bool press;
    } s_buttons[] = {
        {MOUSEEVENTF_LEFTDOWN, 1, True},    {MOUSEEVENTF_LEFTUP, 1, False},
        {MOUSEEVENTF_RIGHTDOWN, 3, True},   {MOUSEEVENTF_RIGHTUP, 3, False},
        {MOUSEEVENTF_MIDDLEDOWN, 2, True},  {MOUSEEVENTF_MIDDLEUP, 2, False},
    };
    for (const auto& button : s_buttons)
        if (mouse.dwFlags & button.flag)
            inserted &= XTestFakeButtonEvent(display, button.button, button.press, CurrentTime) != 0;
    return inserted;
}

class X11Injection final : public InjectionService {
public:
    UINT SendInput(UINT count, INPUT* inputs, int size) override
    {
        if (!inputs || size != static_cast<int>(sizeof(INPUT)))
            return 0;
        Display* display = X11Display();
        if (!display)
            return 0;
        UINT inserted = 0;
        for (UINT i = 0; i < count; ++i) {
            const INPUT& input = inputs[i];
            if (input.type == INPUT_KEYBOARD ? InjectKey(display, input.ki)
                : input.type == INPUT_MOUSE  ? InjectMouse(display, input.mi)
                                             : false)
                ++inserted;
        }
        // The whole batch reaches the server together.
        XFlush(display);
        return X11DisplayUsable(display) ? inserted : 0;
    }
};

}  // namespace

InjectionService& X11InjectionService()
{
    static X11Injection s_service;
    return s_service;
}
