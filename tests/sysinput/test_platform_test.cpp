// The recording backend keeps the promises that other tests build on.

#include <gtest/gtest.h>

#include "platform/test/test_platform.h"

namespace {

using Names = std::vector<std::string>;

// Windows whose procedure saw WM_DESTROY, in order. It is shared by every test in this file, so a
// test clears it before relying on it.
std::vector<HWND> s_destroyed;

// Answers every message with lParam + 1, so a test can tell that a message reached the procedure:
// sending 41 comes back as 42.
LRESULT RecordingProcedure(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_DESTROY)
        s_destroyed.push_back(window);
    return lParam + 1;
}

// Each call made while a TestPlatform lives is recorded by name, in call order. LoadLibraryA comes
// before FreeLibrary, and GetCurrentThread before SetThreadPriority, because arguments are
// evaluated before the call that uses them.
TEST(TestPlatformTest, ServesEveryFreeFunctionWhileItLives)
{
    TestPlatform platform;
    BYTE state[256];
    POINT point;
    NOTIFYICONDATAA icon = {};
    IDirectInputA* directInput = nullptr;
    SendInput(0, nullptr, sizeof(INPUT));
    MapVirtualKeyA(0x1E, MAPVK_VSC_TO_VK);
    GetKeyboardState(state);
    GetCursorPos(&point);
    GetSystemMetrics(SM_CXSCREEN);
    FreeLibrary(LoadLibraryA("user32.dll"));
    OutputDebugStringA("text\n");
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
    PostQuitMessage(3);
    Shell_NotifyIconA(NIM_ADD, &icon);
    DirectInputCreateA(wxGetInstance(), 0x500, &directInput, nullptr);
    EXPECT_EQ(platform.CallNames(),
              (Names{"SendInput", "MapVirtualKeyA", "GetKeyboardState", "GetCursorPos", "GetSystemMetrics",
                     "LoadLibraryA", "FreeLibrary", "OutputDebugStringA", "GetCurrentThread", "SetThreadPriority",
                     "PostQuitMessage", "Shell_NotifyIconA", "DirectInputCreateA"}));
    EXPECT_EQ(platform.DebugOutput(), Names{"text\n"});
    // DirectInputCreateA hands out one reference, and the single Release brings the count to zero.
    EXPECT_EQ(platform.DirectInputReferences(), 1);
    directInput->Release();
    EXPECT_EQ(platform.DirectInputReferences(), 0);
}

TEST(TestPlatformTest, WindowsReceiveMessagesUntilDestroyed)
{
    TestPlatform platform;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = RecordingProcedure;
    windowClass.lpszClassName = "Recording";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    // Registering the same class name a second time fails with 0.
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
    const HWND window = CreateWindowExA(0, "Recording", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(platform.LastWindow(), window);
    // A class name never registered yields no window.
    EXPECT_EQ(CreateWindowExA(0, "Unknown", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr), nullptr);

    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 41), 42);
    s_destroyed.clear();
    // DestroyWindow runs the procedure with WM_DESTROY. After that the handle is forgotten:
    // LastWindow is null, messages to it return 0 without reaching the procedure, and a second
    // destroy fails.
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(s_destroyed, std::vector<HWND>{window});
    EXPECT_FALSE(platform.WindowExists(window));
    EXPECT_EQ(platform.LastWindow(), nullptr);
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 41), 0);
    EXPECT_FALSE(DestroyWindow(window));
}

TEST(TestPlatformTest, IconNeedsAWindowAndANotificationArea)
{
    TestPlatform platform;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = RecordingProcedure;
    windowClass.lpszClassName = "Recording";
    RegisterClassA(&windowClass);
    const HWND window = CreateWindowExA(0, "Recording", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);

    NOTIFYICONDATAA icon = {};
    icon.hWnd = window;
    icon.uCallbackMessage = WM_USER;
    EXPECT_TRUE(Shell_NotifyIconA(NIM_ADD, &icon));
    // A second NIM_ADD for the same window and id fails while the icon is shown.
    EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &icon));
    EXPECT_TRUE(platform.IconShown(window, 0));
    EXPECT_TRUE(platform.MouseOverIcon(WM_LBUTTONUP));
    // MouseOverIcon delivers the icon's callback message through SendMessageA with the mouse
    // message as lParam: WM_USER is 0x400 and WM_LBUTTONUP is 514.
    EXPECT_EQ(platform.Calls("SendMessageA").back().args, TestPlatform::Text(window) + ", 0x400, 0, 514");
    EXPECT_TRUE(Shell_NotifyIconA(NIM_DELETE, &icon));
    // With the icon deleted there is nothing to click, so MouseOverIcon reports false.
    EXPECT_FALSE(platform.MouseOverIcon(WM_LBUTTONUP));

    platform.SetNotificationAreaAvailable(false);
    EXPECT_FALSE(NotificationAreaAvailable());
    // Adding fails without a notification area, and also fails without a window once the area is
    // back.
    EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &icon));
    icon.hWnd = nullptr;
    platform.SetNotificationAreaAvailable(true);
    EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &icon));
}

TEST(TestPlatformTest, KeyboardLossLastsUntilAnAcquireSucceeds)
{
    TestPlatform platform;
    IDirectInputA* directInput = nullptr;
    IDirectInputDeviceA* keyboard = nullptr;
    ASSERT_EQ(DirectInputCreateA(nullptr, 0x500, &directInput, nullptr), DI_OK);
    ASSERT_EQ(directInput->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr), DI_OK);
    BYTE state[256];
    // Before the first Acquire, a read fails with DIERR_NOTACQUIRED.
    EXPECT_EQ(keyboard->GetDeviceState(sizeof state, state), DIERR_NOTACQUIRED);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    platform.HoldKey(0xC8);
    ASSERT_EQ(keyboard->GetDeviceState(sizeof state, state), DI_OK);
    // A held key reads 0x80 at its own scan code only; another code such as 0x48 stays 0.
    EXPECT_EQ(state[0xC8], 0x80);
    EXPECT_EQ(state[0x48], 0);

    platform.LoseKeyboard();
    EXPECT_EQ(keyboard->GetDeviceState(sizeof state, state), DIERR_INPUTLOST);
    platform.Fail(PlatformFailure::Acquire);
    EXPECT_TRUE(FAILED(keyboard->Acquire()));
    // The loss outlasts a failed Acquire; only a successful Acquire makes reads succeed again.
    EXPECT_EQ(keyboard->GetDeviceState(sizeof state, state), DIERR_INPUTLOST);
    platform.Fail(PlatformFailure::Acquire, false);
    EXPECT_EQ(keyboard->Acquire(), DI_OK);
    EXPECT_EQ(keyboard->GetDeviceState(sizeof state, state), DI_OK);
    keyboard->Release();
    directInput->Release();
}

TEST(TestPlatformTest, AnswersFromWhatTheTestSet)
{
    TestPlatform platform;
    // MapVirtualKeyA answers both ways from the platform's table: scan 0x1E gives 'A', 'A' gives
    // 0x1E, and 0x10 gives 0x2A. A key with no entry, such as VK_LBUTTON, gives 0 until
    // SetScanCodeOfVirtualKey sets one.
    EXPECT_EQ(MapVirtualKeyA(0x1E, MAPVK_VSC_TO_VK), static_cast<UINT>('A'));
    EXPECT_EQ(MapVirtualKeyA('A', MAPVK_VK_TO_VSC), 0x1Eu);
    EXPECT_EQ(MapVirtualKeyA(0x10, MAPVK_VK_TO_VSC), 0x2Au);
    EXPECT_EQ(MapVirtualKeyA(VK_LBUTTON, MAPVK_VK_TO_VSC), 0u);
    platform.SetScanCodeOfVirtualKey(VK_LBUTTON, 7);
    EXPECT_EQ(MapVirtualKeyA(VK_LBUTTON, MAPVK_VK_TO_VSC), 7u);

    INPUT records[3] = {};
    records[1].type = INPUT_KEYBOARD;
    // LimitInserts(1) caps the count SendInput reports as inserted, and LimitInserts() lifts the
    // cap. Both batches are still recorded in full, with three records each.
    platform.LimitInserts(1);
    EXPECT_EQ(SendInput(3, records, sizeof(INPUT)), 1u);
    platform.LimitInserts();
    EXPECT_EQ(SendInput(3, records, sizeof(INPUT)), 3u);
    ASSERT_EQ(platform.SentBatches().size(), 2u);
    EXPECT_EQ(platform.SentBatches()[0].size(), 3u);
    EXPECT_EQ(platform.SentBatches()[0][1].type, static_cast<DWORD>(INPUT_KEYBOARD));
}

}  // namespace
