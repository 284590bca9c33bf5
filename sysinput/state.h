#pragma once
// What input synthesis holds between start and stop: shared by its own source files, and
// read by its tests; the rest of the program goes through sysinput.h.

#include "platform/dinput.h"
#include "platform/injection.h"
#include "platform/win_types.h"

class wxWindow;

extern SendInputProc s_sendInput;
extern HMODULE s_user32;
extern IDirectInputA* s_directInput;
extern IDirectInputDeviceA* s_keyboardDevice;
extern int32_t s_keyboardAcquired;
extern HWND s_helperWindow;
extern wxWindow* s_hiddenWindow;

// The 16 x 16 image of the program's icon, loaded anew on each call.
HICON SysInputLoadIcon();
// The helper window's procedure: WM_DESTROY ends the event loop, WM_USER carries the
// notification-area icon's mouse messages.
LRESULT SysInputHelperWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The icon's callback; mouseMessage is the mouse message that happened over it.
void SysInputTrayCallback(LPARAM mouseMessage);
