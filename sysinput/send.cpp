// Injection: one batch of input events becomes one SendInput call.

#include <algorithm>
#include <wx/log.h>

#include "platform/injection.h"
#include "platform/queries.h"
#include "sysinput/state.h"
#include "sysinput/sysinput.h"

namespace {

const int c_maxBatch = 64;

// Indexed by mouse button code, then press (1) or release (0).
const DWORD c_mouseButtonFlags[3][2] = {
    {MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN},
    {MOUSEEVENTF_MIDDLEUP, MOUSEEVENTF_MIDDLEDOWN},
    {MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_RIGHTDOWN},
};

// A pixel of the primary screen in the normalised units of absolute moves. A screen size
// of 0 is a failed query, which must not divide.
int32_t Normalised(LONG pixel, int screenSize)
{
    return screenSize > 0 ? static_cast<int32_t>(static_cast<int64_t>(pixel) * 65536 / screenSize) : 0;
}

INPUT MouseRecord(int32_t dx, int32_t dy, DWORD flags)
{
    INPUT record = {};
    record.type = INPUT_MOUSE;
    record.mi.dx = dx;
    record.mi.dy = dy;
    record.mi.mouseData = 0;
    record.mi.dwFlags = flags;
    record.mi.time = 0;
    record.mi.dwExtraInfo = 0;
    return record;
}

INPUT KeyRecord(int32_t scanCode, bool press)
{
    INPUT record = {};
    record.type = INPUT_KEYBOARD;
    record.ki.wVk = static_cast<WORD>(MapVirtualKeyA(static_cast<UINT>(scanCode), MAPVK_VSC_TO_VK));
    record.ki.wScan = static_cast<WORD>(scanCode);
    // Extended keys go out by their DirectInput code alone, without the extended-key flag.
    record.ki.dwFlags = press ? 0 : KEYEVENTF_KEYUP;
    record.ki.time = 0;
    record.ki.dwExtraInfo = 0;
    return record;
}

// -1 keeps the pointer's coordinate; both come from one reading of the pointer.
INPUT AbsoluteMoveRecord(int32_t x, int32_t y)
{
    if (x == -1 || y == -1) {
        POINT pointer = {0, 0};
        GetCursorPos(&pointer);
        if (x == -1)
            x = Normalised(pointer.x, GetSystemMetrics(SM_CXSCREEN));
        if (y == -1)
            y = Normalised(pointer.y, GetSystemMetrics(SM_CYSCREEN));
    }
    return MouseRecord(x, y, MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE);
}

}  // namespace

int SysInputSend(InputEvent* events, int count)
{
    INPUT records[c_maxBatch];
    int n = 0;
    const int accepted = std::clamp(count, 0, c_maxBatch);
    for (int i = 0; i < accepted; ++i) {
        const InputEvent& event = events[i];
        switch (event.type) {
        case INPUT_EVENT_KEY:
            records[n++] = KeyRecord(event.a, event.b != 0);
            break;
        case INPUT_EVENT_MOUSE_BUTTON:
            if (event.a >= MOUSE_BUTTON_LEFT && event.a <= MOUSE_BUTTON_RIGHT)
                records[n++] = MouseRecord(0, 0, c_mouseButtonFlags[event.a][event.b != 0]);
            break;
        case INPUT_EVENT_MOVE_RELATIVE:
            records[n++] = MouseRecord(event.a, event.b, MOUSEEVENTF_MOVE);
            break;
        case INPUT_EVENT_MOVE_ABSOLUTE:
            records[n++] = AbsoluteMoveRecord(event.a, event.b);
            break;
        default:
            break;
        }
    }

    if (!s_sendInput)
        return n;
    const int inserted = static_cast<int>(s_sendInput(static_cast<UINT>(n), records, sizeof(INPUT)));
    if (inserted != n)
        wxLogDebug("Failed to insert %d of %d input events\n", n - inserted, n);
    return inserted;
}
