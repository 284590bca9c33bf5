// Hiding a window behind a notification-area icon, and the click on the icon that brings
// it back.

#include <cstring>
#include <wx/log.h>
#include <wx/window.h>

#include "platform/notify_icon.h"
#include "platform/window.h"
#include "sysinput/state.h"
#include "sysinput/sysinput.h"

namespace {

// The size of the record's first version, whose tip holds 64 characters.
const DWORD c_iconRecordSize = 88;

// Told once per run: a second "&Hide" would only repeat it.
bool s_toldNoNotificationArea = false;

// The icon is (helper window, 0); removing it needs no more than that.
NOTIFYICONDATAA IconRecord()
{
    NOTIFYICONDATAA record = {};
    record.cbSize = c_iconRecordSize;
    record.hWnd = s_helperWindow;
    record.uID = 0;
    return record;
}

}  // namespace

void SysInputHideToTray(wxWindow* window)
{
    // Without a notification area nothing could bring a hidden window back.
    if (!NotificationAreaAvailable()) {
        if (!s_toldNoNotificationArea) {
            wxLogError("There is no notification area on this desktop, so Tarnel stays in its window.\n");
            s_toldNoNotificationArea = true;
        }
        return;
    }

    if (!s_hiddenWindow) {
        s_hiddenWindow = window;
        window->Show(false);
    }

    NOTIFYICONDATAA record = IconRecord();
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record.uCallbackMessage = WM_USER;
    record.hIcon = SysInputLoadIcon();
    std::strncpy(record.szTip, "Tarnel", sizeof record.szTip - 1);
    Shell_NotifyIconA(NIM_ADD, &record);
}

void SysInputRestoreFromTray()
{
    NOTIFYICONDATAA record = IconRecord();
    Shell_NotifyIconA(NIM_DELETE, &record);
    if (s_hiddenWindow) {
        s_hiddenWindow->Show(true);
        s_hiddenWindow = nullptr;
    }
}

void SysInputTrayCallback(LPARAM mouseMessage)
{
    // The left button's release is the click; a double click restores at its first one.
    if (mouseMessage == WM_LBUTTONUP && s_hiddenWindow)
        SysInputRestoreFromTray();
}
