// Which backend serves each platform service: the production one unless a test put
// another in its place.

#include "platform/x11/x11_services.h"

namespace {
// A null pointer here means the production X11 backend answers. A non-null one is only borrowed,
// not owned: whoever installs it must set it back to null before the object goes away, because
// every call through the matching Current function dereferences it.
InjectionService* s_injection = nullptr;
QueryService* s_query = nullptr;
LibraryService* s_library = nullptr;
DebugOutputService* s_debugOutput = nullptr;
ThreadService* s_thread = nullptr;
WindowService* s_window = nullptr;
DirectInputService* s_directInput = nullptr;
NotifyIconService* s_notifyIcon = nullptr;
}  // namespace

// Chosen again on every call, so a service installed or removed with the setter takes effect from
// the very next call, including calls from code that fetched the service earlier through a free
// function.
InjectionService& CurrentInjectionService() { return s_injection ? *s_injection : X11InjectionService(); }
// Passing nullptr restores the X11 backend. TestPlatform's destructor does this for all eight
// services.
void SetInjectionService(InjectionService* service) { s_injection = service; }
QueryService& CurrentQueryService() { return s_query ? *s_query : X11QueryService(); }
void SetQueryService(QueryService* service) { s_query = service; }
LibraryService& CurrentLibraryService() { return s_library ? *s_library : X11LibraryService(); }
void SetLibraryService(LibraryService* service) { s_library = service; }
DebugOutputService& CurrentDebugOutputService() { return s_debugOutput ? *s_debugOutput : X11DebugOutputService(); }
void SetDebugOutputService(DebugOutputService* service) { s_debugOutput = service; }
ThreadService& CurrentThreadService() { return s_thread ? *s_thread : X11ThreadService(); }
void SetThreadService(ThreadService* service) { s_thread = service; }
WindowService& CurrentWindowService() { return s_window ? *s_window : X11WindowService(); }
void SetWindowService(WindowService* service) { s_window = service; }
DirectInputService& CurrentDirectInputService() { return s_directInput ? *s_directInput : X11DirectInputService(); }
void SetDirectInputService(DirectInputService* service) { s_directInput = service; }
NotifyIconService& CurrentNotifyIconService() { return s_notifyIcon ? *s_notifyIcon : X11NotifyIconService(); }
void SetNotifyIconService(NotifyIconService* service) { s_notifyIcon = service; }

// Each free function with a Windows API name forwards its arguments unchanged to whichever service
// is current at the moment of the call. Code written against these names reaches the X11 backend
// in production and TestPlatform's recording backend under test.
UINT SendInput(UINT count, INPUT* inputs, int size) { return CurrentInjectionService().SendInput(count, inputs, size); }
UINT MapVirtualKeyA(UINT code, UINT mapType) { return CurrentQueryService().MapVirtualKeyA(code, mapType); }
BOOL GetKeyboardState(BYTE* state) { return CurrentQueryService().GetKeyboardState(state); }
BOOL GetCursorPos(POINT* point) { return CurrentQueryService().GetCursorPos(point); }
int GetSystemMetrics(int index) { return CurrentQueryService().GetSystemMetrics(index); }
// In the recording backend, a name matching "USER32.DLL" case-insensitively is the only one that
// loads. GetProcAddress then answers "SendInput" with the address of the SendInput forwarder
// above, so a call through that pointer comes back through the injection service.
HMODULE LoadLibraryA(const char* name) { return CurrentLibraryService().LoadLibraryA(name); }
FARPROC GetProcAddress(HMODULE module, const char* name) { return CurrentLibraryService().GetProcAddress(module, name); }
BOOL FreeLibrary(HMODULE module) { return CurrentLibraryService().FreeLibrary(module); }
void OutputDebugStringA(const char* text) { CurrentDebugOutputService().OutputDebugStringA(text); }
HANDLE GetCurrentThread() { return CurrentThreadService().GetCurrentThread(); }
BOOL SetThreadPriority(HANDLE thread, int priority) { return CurrentThreadService().SetThreadPriority(thread, priority); }
ATOM RegisterClassA(const WNDCLASSA* windowClass) { return CurrentWindowService().RegisterClassA(windowClass); }
// All twelve arguments are passed through in order. The window service decides whether the class
// is known and which handle comes back.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    return CurrentWindowService().CreateWindowExA(exStyle, className, windowName, style, x, y, width, height,
                                                  parent, menu, instance, param);
}
BOOL DestroyWindow(HWND window) { return CurrentWindowService().DestroyWindow(window); }
// The recording backend runs the window procedure synchronously inside this call, so the
// procedure's result is this function's result.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) { return CurrentWindowService().SendMessageA(window, message, wParam, lParam); }
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) { return CurrentWindowService().DefWindowProcA(window, message, wParam, lParam); }
void PostQuitMessage(int exitCode) { CurrentWindowService().PostQuitMessage(exitCode); }
HANDLE LoadImageA(HINSTANCE instance, const char* name, UINT type, int cx, int cy, UINT flags)
{
    return CurrentWindowService().LoadImageA(instance, name, type, cx, cy, flags);
}
HRESULT DirectInputCreateA(HINSTANCE instance, DWORD version, IDirectInputA** directInput, void* outer)
{
    return CurrentDirectInputService().DirectInputCreateA(instance, version, directInput, outer);
}
// Both notification-area calls go to the same service, so a test that switches the area off makes
// availability FALSE and also makes every icon operation fail.
BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) { return CurrentNotifyIconService().Shell_NotifyIconA(message, data); }
BOOL NotificationAreaAvailable() { return CurrentNotifyIconService().NotificationAreaAvailable(); }
