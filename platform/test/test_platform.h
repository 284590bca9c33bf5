#pragma once
// The recording backend of the platform layer, for tests.
//
// A TestPlatform serves every platform service at once: its constructor installs it in all
// of them and its destructor puts the production backends back, so a test gets it by
// holding one in its fixture:
//
//     class MyTest : public testing::Test {
//     protected:
//         TestPlatform m_platform;
//     };
//
// Only one may exist at a time. It records every call, in order across all services, with
// the call's name and its arguments as text, and answers from state that the test sets:
// held keys, the pointer, the screen, the key-code table, the notification area, and
// failures of the calls that the program has a fall-back for.
//
// Names in the call log are the free functions' names ("SendInput", "LoadLibraryA", ...);
// the DirectInput methods carry their interface: "IDirectInputA::CreateDevice",
// "IDirectInputA::Release", "IDirectInputDeviceA::SetDataFormat",
// "IDirectInputDeviceA::SetCooperativeLevel", "IDirectInputDeviceA::Acquire",
// "IDirectInputDeviceA::Unacquire", "IDirectInputDeviceA::GetDeviceState",
// "IDirectInputDeviceA::Release".
//
// Argument text: the arguments in order, separated by ", ". Integers in decimal; flags,
// styles, message numbers and versions in lower-case hexadecimal with "0x"; strings in
// double quotes (unescaped); handles and pointers as Text(handle) gives them ("null" or
// "0x..."); resource names made with MAKEINTRESOURCE as their number. Output pointers
// (the POINT of GetCursorPos, the state buffers, the object pointers that creation fills)
// are left out. Examples:
//     SendInput                          "3, 40"           (count, record size)
//     MapVirtualKeyA                     "200, 1"
//     GetSystemMetrics                   "0"
//     LoadLibraryA                       "\"USER32.DLL\""
//     GetProcAddress, FreeLibrary        "<module>, \"SendInput\"", "<module>"
//     SetThreadPriority                  "<thread>, 1"
//     RegisterClassA                     "\"TarnelHelperClass\""   (the record: WindowClass())
//     CreateWindowExA                    "0x0, \"TarnelHelperClass\", \"TarnelHelper\", 0xcf0000,
//                                         -2147483648, -2147483648, -2147483648, -2147483648,
//                                         null, null, <instance>, null"
//     DestroyWindow                      "<window>"
//     SendMessageA, DefWindowProcA       "<window>, 0x400, 0, 514"   (message hex, wParam, lParam)
//     PostQuitMessage                    "0"
//     LoadImageA                         "<instance>, 0, 1, 16, 16, 0x40"
//     DirectInputCreateA                 "<instance>, 0x500, null"
//     IDirectInputA::CreateDevice        "GUID_SysKeyboard, null"
//     IDirectInputDeviceA::SetDataFormat "c_dfDIKeyboard"
//     IDirectInputDeviceA::SetCooperativeLevel "<window>, 0xa"
//     IDirectInputDeviceA::GetDeviceState "256"
//     Shell_NotifyIconA                  "0x0" (NIM_ADD) or "0x2" (NIM_DELETE); the record: notifyIcon
//     OutputDebugStringA                 "\"<text>\""   (also in DebugOutput())
// Calls without arguments (GetCurrentThread, GetKeyboardState, GetCursorPos,
// NotificationAreaAvailable, Acquire, Unacquire, Release) have "".

#include <climits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/debug_output.h"
#include "platform/dinput.h"
#include "platform/injection.h"
#include "platform/library.h"
#include "platform/notify_icon.h"
#include "platform/queries.h"
#include "platform/thread.h"
#include "platform/window.h"

struct PlatformCall {
    std::string name;
    std::string args;
    // SendInput: a copy of the records passed, all count of them.
    std::vector<INPUT> records;
    // Shell_NotifyIconA: a copy of the record passed.
    NOTIFYICONDATAA notifyIcon{};
};

// The calls that can be told to fail, each in the way the program has to cope with.
enum class PlatformFailure {
    LoadLibrary,          // LoadLibraryA gives null: no USER32.DLL
    GetProcAddress,       // GetProcAddress gives null: no SendInput export
    DirectInputCreate,    // DirectInputCreateA gives DIERR_GENERIC and no object
    CreateDevice,         // IDirectInputA::CreateDevice gives DIERR_GENERIC and no device
    SetDataFormat,        // gives DIERR_GENERIC
    SetCooperativeLevel,  // gives DIERR_GENERIC
    Acquire,              // gives DIERR_GENERIC, at start and after a loss alike
    GetDeviceState,       // gives DIERR_GENERIC (a failure other than a lost device)
    RegisterClass,        // RegisterClassA gives 0
    CreateWindow,         // CreateWindowExA gives null
};

class TestPlatform : public InjectionService,
                     public QueryService,
                     public LibraryService,
                     public DebugOutputService,
                     public ThreadService,
                     public WindowService,
                     public DirectInputService,
                     public NotifyIconService {
public:
    TestPlatform();
    ~TestPlatform() override;
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    // ---- The call log ----
    const std::vector<PlatformCall>& Calls() const { return m_calls; }
    // The calls of one name, in order.
    std::vector<PlatformCall> Calls(const std::string& name) const;
    // The names of all calls, in order.
    std::vector<std::string> CallNames() const;
    int Count(const std::string& name) const;
    // The records of each SendInput call, in order; an empty batch is an empty vector.
    std::vector<std::vector<INPUT>> SentBatches() const;
    // The texts written with OutputDebugStringA, in order.
    std::vector<std::string> DebugOutput() const;
    // Forgets the log (state such as windows, held keys and failures stays).
    void ClearCalls() { m_calls.clear(); }

    // The text that the log uses for a handle or pointer: "null" or "0x" and hex digits.
    static std::string Text(const void* handle);

    // ---- Failures ----
    void Fail(PlatformFailure failure, bool fail = true);
    // SendInput inserts at most this many records and reports that number.
    void LimitInserts(UINT maximum = UINT_MAX) { m_insertLimit = maximum; }
    // The keyboard device is taken away: GetDeviceState gives DIERR_INPUTLOST until an
    // Acquire succeeds. (Before its first Acquire a device reads DIERR_NOTACQUIRED.)
    void LoseKeyboard() { m_keyboardLost = true; }

    // ---- Keyboard, pointer and screen ----
    // A key held in the DirectInput keyboard state, by scan code (0..255).
    void HoldKey(int scanCode, bool down = true);
    // A key or mouse button (VK_LBUTTON 0x01, VK_RBUTTON 0x02, VK_MBUTTON 0x04) held in
    // the GetKeyboardState state, by virtual key (0..255).
    void HoldVirtualKey(int virtualKey, bool down = true);
    void ReleaseAllKeys();
    // GetCursorPos answers this; (0, 0) at first.
    void SetPointer(int x, int y) { m_pointer = {x, y}; }
    // GetSystemMetrics answers this; 1280 x 1024 at first.
    void SetScreenSize(int width, int height);
    // MapVirtualKeyA: a small US table at first (letters, digits, the main keys); these
    // change one answer. Codes outside the table give 0.
    void SetVirtualKeyOfScanCode(UINT scanCode, UINT virtualKey);  // MAPVK_VSC_TO_VK
    void SetScanCodeOfVirtualKey(UINT virtualKey, UINT scanCode);  // MAPVK_VK_TO_VSC

    // ---- Notification area ----
    // Whether the desktop has a notification area; when not, Shell_NotifyIconA gives FALSE.
    void SetNotificationAreaAvailable(bool available) { m_notificationArea = available; }
    // Whether the icon (window, id) is in the notification area now.
    bool IconShown(HWND window, UINT id = 0) const;
    int IconCount() const { return static_cast<int>(m_icons.size()); }
    // A mouse message over the icon shown first, as the notification area delivers it:
    // SendMessageA(its window, its callback message, its id, mouseMessage), e.g.
    // MouseOverIcon(WM_LBUTTONUP) for a left click. False, and nothing sent, when no icon
    // is shown.
    bool MouseOverIcon(UINT mouseMessage);

    // ---- Windows ----
    // The class record that RegisterClassA stored under this name, or null.
    const WNDCLASSA* WindowClass(const std::string& name) const;
    bool WindowExists(HWND window) const { return m_windows.count(window) != 0; }
    // The window created last that still exists, or null.
    HWND LastWindow() const;
    // The image that LoadImageA gives for the program's icon.
    static HICON ProgramIcon();
    // What LoadLibraryA("USER32.DLL") gives.
    static HMODULE User32();
    // What GetProcAddress(user32, "SendInput") gives.
    static FARPROC SendInputEntry();

    // ---- DirectInput objects ----
    // References still held on DirectInput objects and on keyboard devices, over all that
    // were made (0 when none was made or every reference is released).
    int DirectInputReferences() const;
    int KeyboardReferences() const;
    // Whether the keyboard device made last is acquired now.
    bool KeyboardAcquired() const;

    // ---- The services ----
    UINT SendInput(UINT count, INPUT* inputs, int size) override;
    UINT MapVirtualKeyA(UINT code, UINT mapType) override;
    BOOL GetKeyboardState(BYTE* state) override;
    BOOL GetCursorPos(POINT* point) override;
    int GetSystemMetrics(int index) override;
    HMODULE LoadLibraryA(const char* name) override;
    FARPROC GetProcAddress(HMODULE module, const char* name) override;
    BOOL FreeLibrary(HMODULE module) override;
    void OutputDebugStringA(const char* text) override;
    HANDLE GetCurrentThread() override;
    BOOL SetThreadPriority(HANDLE thread, int priority) override;
    ATOM RegisterClassA(const WNDCLASSA* windowClass) override;
    HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                         int x, int y, int width, int height, HWND parent, HMENU menu,
                         HINSTANCE instance, void* param) override;
    BOOL DestroyWindow(HWND window) override;
    LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostQuitMessage(int exitCode) override;
    HANDLE LoadImageA(HINSTANCE instance, const char* name, UINT type, int cx, int cy,
                      UINT flags) override;
    HRESULT DirectInputCreateA(HINSTANCE instance, DWORD version, IDirectInputA** directInput,
                               void* outer) override;
    BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) override;
    BOOL NotificationAreaAvailable() override;

private:
    class Keyboard;
    class DirectInput;
    friend class Keyboard;
    friend class DirectInput;

    struct Window {
        std::string className;
        WNDPROC procedure;
    };

    PlatformCall& Record(const std::string& name, const std::string& args = std::string());
    bool Failing(PlatformFailure failure) const { return m_failures.count(failure) != 0; }

    std::vector<PlatformCall> m_calls;
    std::set<PlatformFailure> m_failures;
    UINT m_insertLimit = UINT_MAX;
    bool m_keyboardLost = false;
    BYTE m_scanState[256] = {};
    BYTE m_virtualState[256] = {};
    POINT m_pointer = {0, 0};
    int m_screenWidth = 1280;
    int m_screenHeight = 1024;
    std::map<UINT, UINT> m_virtualKeyOfScan;
    std::map<UINT, UINT> m_scanOfVirtualKey;
    bool m_notificationArea = true;
    // (window, id) of each icon shown, with its callback message.
    std::map<std::pair<HWND, UINT>, UINT> m_icons;
    std::map<std::string, std::pair<WNDCLASSA, std::string>> m_classes;
    std::map<HWND, Window> m_windows;
    std::vector<HWND> m_creationOrder;
    uintptr_t m_nextWindow = 0x1000;
    // Every object made stays allocated until the platform goes, so that a call on a
    // released one is logged rather than crashing.
    std::vector<std::unique_ptr<DirectInput>> m_directInputs;
    std::vector<std::unique_ptr<Keyboard>> m_keyboards;
};
