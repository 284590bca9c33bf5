#pragma once
// The notification area (system tray): an icon whose mouse messages go to a window.

#include "platform/win_types.h"

#define NIM_ADD 0x00000000
#define NIM_MODIFY 0x00000001
#define NIM_DELETE 0x00000002

#define NIF_MESSAGE 0x00000001
#define NIF_ICON 0x00000002
#define NIF_TIP 0x00000004

struct NOTIFYICONDATAA {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    char szTip[64];
};

// NIM_ADD shows the icon (hWnd, uID) with its image and tip; each mouse message over it
// reaches hWnd's procedure as uCallbackMessage with wParam = uID and lParam = the mouse
// message (WM_LBUTTONUP for a left click). NIM_DELETE removes it. FALSE when it cannot.
BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data);
// Whether the desktop has a notification area that can hold an icon at all.
BOOL NotificationAreaAvailable();

struct NotifyIconService {
    virtual ~NotifyIconService() = default;
    virtual BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) = 0;
    virtual BOOL NotificationAreaAvailable() = 0;
};

NotifyIconService& CurrentNotifyIconService();
void SetNotifyIconService(NotifyIconService* service);
