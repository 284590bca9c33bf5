#pragma once
// What the injection tests share: records made by hand, sent through the X11 backend, and
// a plain X client over the whole screen that holds the focus and records what arrives.

#include <gtest/gtest.h>
#include <vector>

#include "platform/injection.h"
#include "platform/x11/x11_display.h"
// Xlib's macros clash with other headers, so it comes last.
#include "tests/support/x_client.h"

inline INPUT Key(WORD scanCode, bool down)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = scanCode;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    return input;
}

inline INPUT Mouse(DWORD flags, LONG dx = 0, LONG dy = 0)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    return input;
}

inline UINT Send(std::vector<INPUT> inputs)
{
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

class Injection : public testing::Test {
protected:
    // The pointer somewhere definite, and nothing recorded yet.
    void SetUp() override
    {
        ASSERT_EQ(1u, Send({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 16384, 16384)}));
        Forget();
        m_client.PointerPosition(&m_startX, &m_startY);
    }

    // Once the server has handled what was injected, a round trip of the client's brings
    // every event it caused; those are dropped.
    void Forget()
    {
        XSync(X11Display(), False);
        XSync(m_client.GetDisplay(), False);
        m_client.Events();
        m_client.Clear();
    }

    int ScreenWidth() const { return DisplayWidth(m_client.GetDisplay(), DefaultScreen(m_client.GetDisplay())); }
    int ScreenHeight() const { return DisplayHeight(m_client.GetDisplay(), DefaultScreen(m_client.GetDisplay())); }

    XClient m_client;
    int m_startX = 0;
    int m_startY = 0;
};
