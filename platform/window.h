#pragma once
// Window classes, windows that exist only to receive messages, and their messages;
// the program's resources (its icon) and the stock cursor and brush a class names.

#include "platform/win_types.h"

#define WM_DESTROY 0x0002
#define WM_USER 0x0400
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208

#define WS_OVERLAPPEDWINDOW 0x00CF0000
#define CW_USEDEFAULT (static_cast<int>(0x80000000u))

#define IMAGE_ICON 1
#define LR_DEFAULTSIZE 0x0040
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define WHITE_BRUSH 0

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName;
    const char* lpszClassName;
};

// The module instance of the program.
HINSTANCE wxGetInstance();

// Registers a class by name; 0 on failure (a class of that name exists already).
ATOM RegisterClassA(const WNDCLASSA* windowClass);
// A window of a registered class, never shown on the screen; null when the class is unknown.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* param);
// Sends WM_DESTROY to the window's procedure, then forgets the window.
BOOL DestroyWindow(HWND window);
// Calls the window's procedure with the message and returns its result; 0 for an unknown window.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Ends the running event loop once control returns to it.
void PostQuitMessage(int exitCode);

// The program's icon is resource 0; cx by cy picks its image. Null for another resource.
HANDLE LoadImageA(HINSTANCE instance, const char* name, UINT type, int cx, int cy, UINT flags);
HCURSOR LoadCursorA(HINSTANCE instance, const char* name);
HGDIOBJ GetStockObject(int object);

struct WindowService {
    virtual ~WindowService() = default;
    virtual ATOM RegisterClassA(const WNDCLASSA* windowClass) = 0;
    virtual HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName,
                                 DWORD style, int x, int y, int width, int height, HWND parent,
                                 HMENU menu, HINSTANCE instance, void* param) = 0;
    virtual BOOL DestroyWindow(HWND window) = 0;
    virtual LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void PostQuitMessage(int exitCode) = 0;
    virtual HANDLE LoadImageA(HINSTANCE instance, const char* name, UINT type, int cx, int cy,
                              UINT flags) = 0;
};

WindowService& CurrentWindowService();
void SetWindowService(WindowService* service);
