#pragma once
// Input injection: the records a batch is made of and the call that inserts them.

#include "platform/win_types.h"

#define INPUT_MOUSE 0
#define INPUT_KEYBOARD 1

#define KEYEVENTF_EXTENDEDKEY 0x0001
#define KEYEVENTF_KEYUP 0x0002
#define KEYEVENTF_SCANCODE 0x0008

#define MOUSEEVENTF_MOVE 0x0001
#define MOUSEEVENTF_LEFTDOWN 0x0002
#define MOUSEEVENTF_LEFTUP 0x0004
#define MOUSEEVENTF_RIGHTDOWN 0x0008
#define MOUSEEVENTF_RIGHTUP 0x0010
#define MOUSEEVENTF_MIDDLEDOWN 0x0020
#define MOUSEEVENTF_MIDDLEUP 0x0040
#define MOUSEEVENTF_ABSOLUTE 0x8000

struct KEYBDINPUT {
    WORD wVk;
    WORD wScan;
    DWORD dwFlags;
    DWORD time;
    ULONG_PTR dwExtraInfo;
};

struct MOUSEINPUT {
    LONG dx;
    LONG dy;
    DWORD mouseData;
    DWORD dwFlags;
    DWORD time;
    ULONG_PTR dwExtraInfo;
};

struct INPUT {
    DWORD type;
    union {
        MOUSEINPUT mi;
        KEYBDINPUT ki;
    };
};

// The signature under which GetProcAddress(user32, "SendInput") hands the call out.
typedef UINT (*SendInputProc)(UINT count, INPUT* inputs, int size);

// Inserts the count records, in order, into the input stream that the focused
// application reads, and returns how many were inserted. A key record presses the key
// whose scan code (DirectInput numbering, extended keys + 0x80) is in wScan; mouse
// moves are in pixels, or with MOUSEEVENTF_ABSOLUTE on 0..65535 across the primary screen.
UINT SendInput(UINT count, INPUT* inputs, int size);

struct InjectionService {
    virtual ~InjectionService() = default;
    virtual UINT SendInput(UINT count, INPUT* inputs, int size) = 0;
};

// The service behind SendInput; the X11 one unless a test installed another.
InjectionService& CurrentInjectionService();
// Installs a service, or with nullptr the X11 one again.
void SetInjectionService(InjectionService* service);
