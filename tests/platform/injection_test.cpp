// Injection through the X11 backend, seen by a real X client on the server.

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/injection.h"
#include "platform/x11/x11_display.h"
#include "tests/support/x_client.h"
#include <X11/keysym.h>

namespace {

using EventType = XClient::EventType;

INPUT Key(WORD scanCode, bool down)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = scanCode;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    return input;
}

INPUT Mouse(DWORD flags, LONG dx = 0, LONG dy = 0)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    return input;
}

UINT Send(std::vector<INPUT> inputs)
{
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

class Injection : public testing::Test {
protected:
    // The pointer somewhere definite, and nothing recorded yet.
    void SetUp() override
    {
        ASSERT_EQ(1u, Send({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 16384, 16384)}));
        // Once the server has handled the injected move, a round trip of the client's
        // brings every event it caused.
        XSync(X11Display(), False);
        XSync(m_client.GetDisplay(), False);
        m_client.Events();
        m_client.Clear();
    }

    XClient m_client;
};

struct KeyCase {
    const char* name;
    WORD scanCode;
    KeySym keysym;
};

class InjectedKey : public Injection, public testing::WithParamInterface<KeyCase> {};

TEST_P(InjectedKey, ArrivesAsItsKeycodePressedThenReleased)
{
    const KeyCase& key = GetParam();
    const unsigned keycode = XKeycode(key.keysym);
    ASSERT_NE(0u, keycode) << key.name;
    EXPECT_EQ(2u, Send({Key(key.scanCode, true), Key(key.scanCode, false)}));
    ASSERT_TRUE(m_client.WaitForEvents(2)) << key.name;
    const auto& events = m_client.Events();
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(EventType::KeyDown, events[0].type);
    EXPECT_EQ(keycode, events[0].detail) << key.name;
    EXPECT_EQ(EventType::KeyUp, events[1].type);
    EXPECT_EQ(keycode, events[1].detail) << key.name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, InjectedKey,
    testing::Values(KeyCase{"space", 0x39, XK_space}, KeyCase{"A", 0x1E, XK_a},
                    KeyCase{"escape", 0x01, XK_Escape}, KeyCase{"1", 0x02, XK_1},
                    KeyCase{"return", 0x1C, XK_Return}, KeyCase{"left shift", 0x2A, XK_Shift_L},
                    KeyCase{"left control", 0x1D, XK_Control_L}, KeyCase{"f12", 0x58, XK_F12},
                    KeyCase{"uparrow", 0xC8, XK_Up}, KeyCase{"leftarrow", 0xCB, XK_Left},
                    KeyCase{"delete", 0xD3, XK_Delete}, KeyCase{"pgdn", 0xD1, XK_Next},
                    KeyCase{"right control", 0x9D, XK_Control_R},
                    KeyCase{"right alt", 0xB8, XK_Alt_R}, KeyCase{"numpad8", 0x48, XK_KP_Up},
                    KeyCase{"numpadenter", 0x9C, XK_KP_Enter},
                    KeyCase{"numpadslash", 0xB5, XK_KP_Divide},
                    KeyCase{"numpadstar", 0x37, XK_KP_Multiply},
                    KeyCase{"left win", 0xDB, XK_Super_L}),
    [](const testing::TestParamInfo<KeyCase>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

TEST_F(Injection, BatchArrivesInOrder)
{
    const unsigned a = XKeycode(XK_a), b = XKeycode(XK_b);
    EXPECT_EQ(4u, Send({Key(0x1E, true), Key(0x30, true), Key(0x30, false), Key(0x1E, false)}));
    ASSERT_TRUE(m_client.WaitForEvents(4));
    const auto& events = m_client.Events();
    ASSERT_EQ(4u, events.size());
    EXPECT_EQ(EventType::KeyDown, events[0].type);
    EXPECT_EQ(a, events[0].detail);
    EXPECT_EQ(EventType::KeyDown, events[1].type);
    EXPECT_EQ(b, events[1].detail);
    EXPECT_EQ(EventType::KeyUp, events[2].type);
    EXPECT_EQ(b, events[2].detail);
    EXPECT_EQ(EventType::KeyUp, events[3].type);
    EXPECT_EQ(a, events[3].detail);
}

TEST_F(Injection, ScanCodeWithoutKeyIsNotInserted)
{
    // 0x54 names no key; the records around it still go through.
    EXPECT_EQ(2u, Send({Key(0x39, true), Key(0x54, true), Key(0x39, false)}));
    ASSERT_TRUE(m_client.WaitForEvents(2));
    EXPECT_EQ(XKeycode(XK_space), m_client.Events()[0].detail);
    EXPECT_EQ(XKeycode(XK_space), m_client.Events()[1].detail);
}

struct ButtonCase {
    DWORD down, up;
    unsigned button;
};

class InjectedButton : public Injection, public testing::WithParamInterface<ButtonCase> {};

TEST_P(InjectedButton, PressAndRelease)
{
    const ButtonCase& c = GetParam();
    EXPECT_EQ(2u, Send({Mouse(c.down), Mouse(c.up)}));
    ASSERT_TRUE(m_client.WaitForEvents(2));
    const auto& events = m_client.Events();
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(EventType::ButtonDown, events[0].type);
    EXPECT_EQ(c.button, events[0].detail);
    EXPECT_EQ(EventType::ButtonUp, events[1].type);
    EXPECT_EQ(c.button, events[1].detail);
}

INSTANTIATE_TEST_SUITE_P(Buttons, InjectedButton,
                         testing::Values(ButtonCase{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 1},
                                         ButtonCase{MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 2},
                                         ButtonCase{MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 3}));

TEST_F(Injection, RelativeMovesByPixels)
{
    EXPECT_EQ(2u, Send({Mouse(MOUSEEVENTF_MOVE, 30, -20), Mouse(MOUSEEVENTF_MOVE, -5, 7)}));
    ASSERT_TRUE(m_client.WaitForEvents(2));
    const auto& events = m_client.Events();
    EXPECT_EQ(EventType::Motion, events[0].type);
    EXPECT_EQ(350, events[0].x);
    EXPECT_EQ(236, events[0].y);
    int x, y;
    m_client.PointerPosition(&x, &y);
    EXPECT_EQ(345, x);
    EXPECT_EQ(243, y);
}

struct AbsoluteCase {
    LONG dx, dy;
    int x, y;  // on a screen of 1280 x 1024
};

class AbsoluteMove : public Injection, public testing::WithParamInterface<AbsoluteCase> {};

TEST_P(AbsoluteMove, SpansThePrimaryScreen)
{
    const AbsoluteCase& c = GetParam();
    Display* display = m_client.GetDisplay();
    ASSERT_EQ(1280, DisplayWidth(display, DefaultScreen(display))) << "run with -screen 0 1280x1024x24";
    ASSERT_EQ(1024, DisplayHeight(display, DefaultScreen(display)));
    EXPECT_EQ(1u, Send({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, c.dx, c.dy)}));
    ASSERT_TRUE(m_client.WaitForEvents(1));
    int x, y;
    m_client.PointerPosition(&x, &y);
    EXPECT_EQ(c.x, x);
    EXPECT_EQ(c.y, y);
}

INSTANTIATE_TEST_SUITE_P(Positions, AbsoluteMove,
                         testing::Values(AbsoluteCase{0, 0, 0, 0},
                                         AbsoluteCase{65535, 65535, 1279, 1023},
                                         AbsoluteCase{32768, 32768, 640, 512},
                                         AbsoluteCase{65536, 70000, 1279, 1023},  // the edge holds it
                                         AbsoluteCase{-100, 8192, 0, 128}));

TEST_F(Injection, MixedBatchInOrder)
{
    const unsigned space = XKeycode(XK_space);
    EXPECT_EQ(4u, Send({Key(0x39, true), Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_MOVE, 10, 0),
                        Mouse(MOUSEEVENTF_LEFTUP)}));
    ASSERT_TRUE(m_client.WaitForEvents(4));
    const auto& events = m_client.Events();
    EXPECT_EQ(EventType::KeyDown, events[0].type);
    EXPECT_EQ(space, events[0].detail);
    EXPECT_EQ(EventType::ButtonDown, events[1].type);
    EXPECT_EQ(EventType::Motion, events[2].type);
    EXPECT_EQ(330, events[2].x);
    EXPECT_EQ(EventType::ButtonUp, events[3].type);
    Send({Key(0x39, false)});
    ASSERT_TRUE(m_client.WaitForEvents(5));
}

TEST_F(Injection, NothingForBadArguments)
{
    std::vector<INPUT> inputs = {Key(0x39, true)};
    EXPECT_EQ(0u, SendInput(0, inputs.data(), sizeof(INPUT)));
    EXPECT_EQ(0u, SendInput(1, inputs.data(), sizeof(INPUT) - 1));
    EXPECT_EQ(0u, SendInput(1, nullptr, sizeof(INPUT)));
    INPUT unknown = Key(0x39, true);
    unknown.type = 7;
    EXPECT_EQ(0u, SendInput(1, &unknown, sizeof(INPUT)));
    // A flush of nothing: the server saw no input at all.
    Send({Mouse(MOUSEEVENTF_MOVE, 1, 0)});
    ASSERT_TRUE(m_client.WaitForEvents(1));
    EXPECT_EQ(EventType::Motion, m_client.Events()[0].type);
    EXPECT_EQ(1u, m_client.Events().size());
}

}  // namespace
