// Key-code translation and the keyboard, pointer and screen queries of the X11 backend.

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

#include "platform/injection.h"
#include "platform/queries.h"
#include "platform/x11/x11_display.h"
#include "tests/platform/held_input.h"
#include "tests/support/x_client.h"
#include <X11/keysym.h>

namespace {

// One key given both ways; key is only a label for failure messages.
struct Translation {
    const char* key;
    UINT scanCode;
    UINT virtualKey;
};

// Both directions agree on these keys.
const Translation s_roundTrips[] = {
    {"escape", 0x01, 0x1B},   {"1", 0x02, '1'},         {"0", 0x0B, '0'},
    {"minus", 0x0C, 0xBD},    {"backspace", 0x0E, 0x08}, {"tab", 0x0F, 0x09},
    {"Q", 0x10, 'Q'},         {"P", 0x19, 'P'},          {"lbracket", 0x1A, 0xDB},
    {"return", 0x1C, 0x0D},   {"control", 0x1D, 0x11},   {"A", 0x1E, 'A'},
    {"L", 0x26, 'L'},         {"apostrophe", 0x28, 0xDE}, {"grave", 0x29, 0xC0},
    {"shift", 0x2A, 0x10},    {"backslash", 0x2B, 0xDC}, {"Z", 0x2C, 'Z'},
    {"M", 0x32, 'M'},         {"slash", 0x35, 0xBF},     {"numpadstar", 0x37, 0x6A},
    {"alt", 0x38, 0x12},      {"space", 0x39, 0x20},     {"capslock", 0x3A, 0x14},
    {"f1", 0x3B, 0x70},       {"f10", 0x44, 0x79},       {"numlock", 0x45, 0x90},
    {"scroll", 0x46, 0x91},   {"keypad home", 0x47, 0x24}, {"keypad up", 0x48, 0x26},
    {"numpadminus", 0x4A, 0x6D}, {"keypad 5", 0x4C, 0x0C}, {"numpadplus", 0x4E, 0x6B},
    {"keypad insert", 0x52, 0x2D}, {"keypad delete", 0x53, 0x2E}, {"f11", 0x57, 0x7A},
    {"f12", 0x58, 0x7B},      {"f13", 0x64, 0x7C},       {"f15", 0x66, 0x7E},
};

TEST(MapVirtualKey, RoundTrips)
{
    // Each pair is checked in both directions.
    for (const Translation& t : s_roundTrips) {
        EXPECT_EQ(t.virtualKey, MapVirtualKeyA(t.scanCode, MAPVK_VSC_TO_VK)) << t.key;
        EXPECT_EQ(t.scanCode, MapVirtualKeyA(t.virtualKey, MAPVK_VK_TO_VSC)) << t.key;
    }
}

TEST(MapVirtualKey, OneWay)
{
    // Scan code to virtual key: both shifts are VK_SHIFT, the extended codes are no set-1
    // scan codes, and some codes name no key of the US keyboard.
    const Translation toVirtualKey[] = {
        {"right shift", 0x36, 0x10}, {"uparrow", 0xC8, 0},  {"right control", 0x9D, 0},
        {"none", 0x00, 0},           {"none", 0x55, 0}, {"kana", 0x70, 0},
        {"out of range", 0x1FF, 0},
    };
    for (const Translation& t : toVirtualKey)
        EXPECT_EQ(t.virtualKey, MapVirtualKeyA(t.scanCode, MAPVK_VSC_TO_VK)) << t.key;

    // Virtual key to scan code: the side apart, the extension dropped.
    const Translation toScanCode[] = {
        {"VK_LSHIFT", 0x2A, 0xA0},   {"VK_RSHIFT", 0x36, 0xA1},  {"VK_RCONTROL", 0x1D, 0xA3},
        {"VK_RMENU", 0x38, 0xA5},    {"VK_NUMPAD8", 0x48, 0x68}, {"VK_NUMPAD0", 0x52, 0x60},
        {"VK_DIVIDE", 0x35, 0x6F},   {"VK_LWIN", 0x5B, 0x5B},    {"VK_APPS", 0x5D, 0x5D},
        {"VK_LBUTTON", 0, 0x01},     {"VK_RBUTTON", 0, 0x02},    {"VK_MBUTTON", 0, 0x04},
        {"none", 0, 0},              {"none", 0, 0xFF},
    };
    // For example VK_RCONTROL (0xA3) gives 0x1D, the same code as the left control key, because
    // the extension is dropped.
    for (const Translation& t : toScanCode)
        EXPECT_EQ(t.scanCode, MapVirtualKeyA(t.virtualKey, MAPVK_VK_TO_VSC)) << t.key;

    // A map type the function does not know gives 0.
    EXPECT_EQ(0u, MapVirtualKeyA(0x1E, 7));  // no such map type
}

TEST(ScreenQueries, PrimaryScreenSize)
{
    Display* display = X11Display();
    ASSERT_NE(nullptr, display);
    EXPECT_EQ(DisplayWidth(display, DefaultScreen(display)), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(DisplayHeight(display, DefaultScreen(display)), GetSystemMetrics(SM_CYSCREEN));
    // A metric index the backend does not answer gives 0.
    EXPECT_EQ(0, GetSystemMetrics(42));
}

TEST(ScreenQueries, CursorPosition)
{
    XClient client;
    int x, y;
    // The reference position is read through a separate X connection.
    client.PointerPosition(&x, &y);
    POINT point = {-1, -1};
    ASSERT_TRUE(GetCursorPos(&point));
    EXPECT_EQ(x, point.x);
    EXPECT_EQ(y, point.y);

    // To the pixels (width / 8, height * 3 / 4), given on the normalised scale as input
    // synthesis fills a coordinate from the pointer.
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // On a 1920 by 1080 screen: x = 240 * 65536 / 1920 = 8192 and y = 810 * 65536 / 1080 = 49152,
    // in integer arithmetic that rounds down.
    move.mi.dx = width / 8 * 65536 / width;
    move.mi.dy = height * 3 / 4 * 65536 / height;
    ASSERT_EQ(1u, SendInput(1, &move, sizeof(INPUT)));
    ASSERT_TRUE(GetCursorPos(&point));  // the same connection: the move came first
    client.PointerPosition(&x, &y);
    EXPECT_EQ(x, point.x);
    EXPECT_EQ(y, point.y);
    EXPECT_EQ(width / 8, point.x);
    EXPECT_EQ(height * 3 / 4, point.y);
    // A null pointer is rejected.
    EXPECT_FALSE(GetCursorPos(nullptr));
}

using KeyboardState = HeldInput;

// Collects, in ascending order, the indices whose top bit 0x80 is set; the lower bits of each
// entry are ignored.
std::vector<int> Pressed(const BYTE* state)
{
    std::vector<int> pressed;
    for (int i = 0; i < 256; ++i)
        if (state[i] & 0x80)
            pressed.push_back(i);
    return pressed;
}

TEST_F(KeyboardState, NothingHeld)
{
    BYTE state[256];
    // Pre-filled with 0xFF so that any entry the call leaves untouched would show up as pressed.
    std::fill(std::begin(state), std::end(state), 0xFF);
    ASSERT_TRUE(GetKeyboardState(state));
    EXPECT_EQ(std::vector<int>(), Pressed(state));
}

TEST_F(KeyboardState, HeldKeysByVirtualKey)
{
    HoldKey(XK_a);
    HoldKey(XK_Up);
    HoldKey(XK_KP_Up);  // keypad 8
    BYTE state[256];
    ASSERT_TRUE(GetKeyboardState(state));
    // In ascending order: VK_UP (0x26), 'A' (0x41) and VK_NUMPAD8 (0x68); the keypad key counts as
    // numpad 8, not as the arrow key.
    EXPECT_EQ((std::vector<int>{0x26, 'A', 0x68}), Pressed(state));
}

TEST_F(KeyboardState, ModifiersBySideAndTogether)
{
    HoldKey(XK_Shift_R);
    HoldKey(XK_Control_L);
    HoldKey(XK_Alt_R);
    BYTE state[256];
    ASSERT_TRUE(GetKeyboardState(state));
    // VK_SHIFT, VK_CONTROL, VK_MENU, then VK_RSHIFT, VK_LCONTROL, VK_RMENU.
    EXPECT_EQ((std::vector<int>{0x10, 0x11, 0x12, 0xA1, 0xA2, 0xA5}), Pressed(state));
}

TEST_F(KeyboardState, MouseButtons)
{
    const struct {
        unsigned button;
        int virtualKey;
    } cases[] = {{1, 0x01}, {3, 0x02}, {2, 0x04}};
    for (const auto& c : cases) {
        // Under X, buttons 1, 2 and 3 are left, middle and right, so button 3 gives VK_RBUTTON
        // (0x02) and button 2 gives VK_MBUTTON (0x04).
        XTestButton(c.button, true);
        BYTE state[256];
        // The state is read while the button is held, and only checked after the release, so the
        // button is let go even when the read fails.
        const BOOL read = GetKeyboardState(state);
        XTestButton(c.button, false);
        ASSERT_TRUE(read);
        EXPECT_EQ(std::vector<int>{c.virtualKey}, Pressed(state)) << "button " << c.button;
    }
}

}  // namespace
