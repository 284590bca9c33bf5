// The key-message hook over wxGTK's key events.
//
// wxGTK turns one key press into up to three events for the focused control: first
// wxEVT_CHAR_HOOK, which climbs to the dialog (whose handler cancels on Escape), then
// wxEVT_KEY_DOWN, then wxEVT_CHAR; GTK itself acts on the press (Tab moves the focus, Space
// and Enter activate a button) only when none of them was handled. A filter that waited
// for wxEVT_KEY_DOWN would come after the dialog's Escape handling, so the key-down message
// is offered at the char hook: swallowing that event ends the whole key press, the later
// events and GTK's own handling included. A key-down whose char hook was offered and not
// consumed is not offered a second time.

#include "platform/message_hook.h"

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/window.h>

#include "platform/x11/key_table.h"

bool MessagePreprocessor::MSWProcessMessage(WXMSG*) { return false; }

namespace {

constexpr unsigned s_xKeycodeOffset = 8;  // X keycode = Linux key code + 8

// The virtual key and the key-data word of a key message, as far as the key is known.
void FillKeyData(const wxKeyEvent& event, bool release, MSG& msg)
{
    const unsigned keycode = event.GetRawKeyFlags();
    const unsigned scanCode = keycode >= s_xKeycodeOffset ? ScanCodeOfLinuxKey(keycode - s_xKeycodeOffset) : 0;
    uint32_t data = 1;  // repeat count
    data |= (scanCode & 0x7Fu) << 16;
    if (scanCode & 0x80u)
        data |= 1u << 24;  // extended key
    if (event.AltDown())
        data |= 1u << 29;
    if (release)
        data |= (1u << 30) | (1u << 31);
    msg.lParam = static_cast<LPARAM>(static_cast<int32_t>(data));
    if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR)
        msg.wParam = event.GetUnicodeKey();
    else
        msg.wParam = StateVirtualKeyOfScanCode(scanCode);
}

class KeyMessageFilter : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        UINT message;
        if (type == wxEVT_CHAR_HOOK)
            message = WM_KEYDOWN;
        else if (type == wxEVT_KEY_DOWN)
            message = m_keyDownOffered ? 0 : WM_KEYDOWN;
        else if (type == wxEVT_KEY_UP)
            message = WM_KEYUP;
        else if (type == wxEVT_CHAR)
            message = WM_CHAR;
        else
            return Event_Skip;
        m_keyDownOffered = type == wxEVT_CHAR_HOOK;
        if (!message)
            return Event_Skip;

        wxWindow* target = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (!target)
            return Event_Skip;
        const wxKeyEvent& key = static_cast<const wxKeyEvent&>(event);
        if (key.AltDown())
            message += WM_SYSKEYDOWN - WM_KEYDOWN;
        MSG msg = {reinterpret_cast<HWND>(target), message, 0, 0};
        FillKeyData(key, message == WM_KEYUP || message == WM_SYSKEYUP, msg);

        // The ancestors up to the top-level window, nearest first; not the target itself.
        for (wxWindow* window = target; !window->IsTopLevel() && window->GetParent();) {
            window = window->GetParent();
            MessagePreprocessor* preprocessor = dynamic_cast<MessagePreprocessor*>(window);
            if (preprocessor && preprocessor->MSWProcessMessage(&msg))
                return Event_Processed;
        }
        return Event_Skip;
    }

private:
    bool m_keyDownOffered = false;
};

}  // namespace

void InstallMessageHook()
{
    // Lives as long as the process, so that it never has to be taken out of wxWidgets'
    // filter list at an awkward moment of the shut-down.
    static KeyMessageFilter* s_filter = nullptr;
    if (s_filter)
        return;
    s_filter = new KeyMessageFilter;
    wxEvtHandler::AddFilter(s_filter);
}
