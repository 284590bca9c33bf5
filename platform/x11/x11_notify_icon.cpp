// The notification area over wxTaskBarIcon (an X11 system tray under wxGTK).

#include <cstring>
#include <map>
#include <utility>
#include <wx/bmpbndl.h>
#include <wx/taskbar.h>

#include "platform/x11/x11_icons.h"
#include "platform/x11/x11_services.h"

namespace {

// One icon: forwards its mouse events to its window's procedure as the callback message.
class TrayIcon final : public wxTaskBarIcon {
public:
    TrayIcon(HWND window, UINT id) : m_window(window), m_id(id)
    {
        Bind(wxEVT_TASKBAR_MOVE, [this](wxTaskBarIconEvent&) { Forward(WM_MOUSEMOVE); });
        // wxGTK reports a whole left click, at the press, as the button-down alone;
        // the release that restores a window must follow it.
        Bind(wxEVT_TASKBAR_LEFT_DOWN, [this](wxTaskBarIconEvent&) {
            Forward(WM_LBUTTONDOWN);
            Forward(WM_LBUTTONUP);
        });
        Bind(wxEVT_TASKBAR_LEFT_DCLICK, [this](wxTaskBarIconEvent&) { Forward(WM_LBUTTONDBLCLK); });
        // A right click it reports, at the press too, as the click that asks for a menu.
        Bind(wxEVT_TASKBAR_CLICK, [this](wxTaskBarIconEvent&) {
            Forward(WM_RBUTTONDOWN);
            Forward(WM_RBUTTONUP);
        });
        Bind(wxEVT_TASKBAR_RIGHT_DCLICK, [this](wxTaskBarIconEvent&) { Forward(WM_RBUTTONDBLCLK); });
    }

    // Applies the parts of the record that its flags name.
    bool Apply(const NOTIFYICONDATAA& data)
    {
        if (data.uFlags & NIF_MESSAGE)
            m_message = data.uCallbackMessage;
        if (data.uFlags & NIF_TIP)
            m_tip = wxString::FromUTF8(data.szTip, strnlen(data.szTip, sizeof(data.szTip)));
        if (data.uFlags & NIF_ICON)
            m_icon = data.hIcon;
        const wxIcon* icon = X11IconOfHandle(m_icon);
        return SetIcon(icon ? *icon : Blank(), m_tip);
    }

    // Removed icons send nothing more, also for events still on their way.
    void Remove()
    {
        m_message = 0;
        m_removed = true;
        RemoveIcon();
        Destroy();
    }

private:
    // An icon without an image still holds its place.
    static const wxIcon& Blank()
    {
        static const wxIcon* s_blank = [] {
            wxImage image(16, 16);
            image.SetAlpha();
            std::memset(image.GetAlpha(), 0, 16 * 16);
            wxIcon* icon = new wxIcon;
            icon->CopyFromBitmap(wxBitmap(image));
            return icon;
        }();
        return *s_blank;
    }

    // The procedure may remove this very icon: nothing of it is touched afterwards.
    void Forward(UINT mouseMessage)
    {
        if (m_removed || !m_message)
            return;
        ::SendMessageA(m_window, m_message, m_id, mouseMessage);
    }

    HWND m_window;
    UINT m_id;
    UINT m_message = 0;
    HICON m_icon = nullptr;
    wxString m_tip;
    bool m_removed = false;
};

class X11NotifyIcons final : public NotifyIconService {
public:
    BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) override
    {
        if (!data)
            return FALSE;
        const std::pair<HWND, UINT> key(data->hWnd, data->uID);
        const auto found = m_icons.find(key);
        switch (message) {
        case NIM_ADD: {
            if (found != m_icons.end() || !wxTaskBarIcon::IsAvailable())
                return FALSE;
            TrayIcon* icon = new TrayIcon(data->hWnd, data->uID);
            if (!icon->Apply(*data)) {
                icon->Remove();
                return FALSE;
            }
            m_icons[key] = icon;
            return TRUE;
        }
        case NIM_MODIFY:
            return found != m_icons.end() && found->second->Apply(*data);
        case NIM_DELETE:
            if (found == m_icons.end())
                return FALSE;
            found->second->Remove();
            m_icons.erase(found);
            return TRUE;
        default:
            return FALSE;
        }
    }

    BOOL NotificationAreaAvailable() override { return wxTaskBarIcon::IsAvailable(); }

private:
    std::map<std::pair<HWND, UINT>, TrayIcon*> m_icons;  // deleted by the toolkit once removed
};

}  // namespace

NotifyIconService& X11NotifyIconService()
{
    static X11NotifyIcons s_service;
    return s_service;
}
