// Key-code translation and keyboard, pointer and screen queries on the backends' own
// X connection.

#include <cstring>

#include "platform/x11/key_table.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/x11_keymap.h"
#include "platform/x11/x11_services.h"

namespace {

constexpr BYTE s_down = 0x80;

// The virtual keys that stand for either side of a modifier.
enum : unsigned { VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12 };

unsigned EitherSide(unsigned virtualKey)
{
    switch (virtualKey) {
    case 0xA0: case 0xA1: return VK_SHIFT;
    case 0xA2: case 0xA3: return VK_CONTROL;
    case 0xA4: case 0xA5: return VK_MENU;
    default: return 0;
    }
}

class X11Queries final : public QueryService {
public:
    UINT MapVirtualKeyA(UINT code, UINT mapType) override
    {
        switch (mapType) {
        case MAPVK_VSC_TO_VK: return VirtualKeyOfScanCode(code);
        case MAPVK_VK_TO_VSC: return ScanCodeOfVirtualKey(code);
        default: return 0;
        }
    }

    BOOL GetKeyboardState(BYTE* state) override
    {
        if (!state)
            return FALSE;
        std::memset(state, 0, 256);
        BYTE keys[256];
        Display* display = X11Display();
        if (!ReadKeyboard(display, keys))
            return FALSE;
        for (unsigned scanCode = 0; scanCode < 256; ++scanCode) {
            if (!keys[scanCode])
                continue;
            const unsigned virtualKey = StateVirtualKeyOfScanCode(scanCode);
            if (virtualKey)
                state[virtualKey] = s_down;
            if (const unsigned either = EitherSide(virtualKey))
                state[either] = s_down;
        }
        Window root, child;
        int rootX, rootY, x, y;
        unsigned mask = 0;
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
        if (!X11DisplayUsable(display))
            return FALSE;
        if (mask & Button1Mask)
            state[VK_LBUTTON] = s_down;
        if (mask & Button3Mask)
            state[VK_RBUTTON] = s_down;
        if (mask & Button2Mask)
            state[VK_MBUTTON] = s_down;
        return TRUE;
    }

    BOOL GetCursorPos(POINT* point) override
    {
        Display* display = X11Display();
        if (!point || !display)
            return FALSE;
        Window root, child;
        int rootX = 0, rootY = 0, x, y;
        unsigned mask;
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
        if (!X11DisplayUsable(display))
            return FALSE;
        point->x = rootX;
        point->y = rootY;
        return TRUE;
    }

    int GetSystemMetrics(int index) override
    {
        Display* display = X11Display();
        if (!display)
            return 0;
        switch (index) {
        case SM_CXSCREEN: return DisplayWidth(display, DefaultScreen(display));
        case SM_CYSCREEN: return DisplayHeight(display, DefaultScreen(display));
        default: return 0;
        }
    }
};

}  // namespace

QueryService& X11QueryService()
{
    static X11Queries s_service;
    return s_service;
}
