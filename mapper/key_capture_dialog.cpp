// The key-capture dialog: it reads the keyboard before every event it processes, counts
// ten seconds down, and posts its one answer to the main dialog. Also the main dialog's
// handler that opens it.

#include "mapper/key_capture_dialog.h"

#include "mapper/ids.h"
#include "mapper/layout/key_capture_layout.h"
#include "mapper/mapper_dialog.h"
#include "platform/modal_show.h"
#include "sysinput/sysinput.h"

namespace {

const int s_timeoutMs = 10000;
const int s_tickMs = 100;

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(KeyCaptureDialog, wxDialog)
    EVT_BUTTON(ID_CAPTURE_CANCEL, KeyCaptureDialog::OnCancel)
    EVT_BUTTON(ID_CAPTURE_LEFT, KeyCaptureDialog::OnMouseButton)
    EVT_BUTTON(ID_CAPTURE_MIDDLE, KeyCaptureDialog::OnMouseButton)
    EVT_BUTTON(ID_CAPTURE_RIGHT, KeyCaptureDialog::OnMouseButton)
    EVT_TIMER(ID_CAPTURE_TIMER, KeyCaptureDialog::OnTimer)
    EVT_KEY_DOWN(KeyCaptureDialog::OnKeyDown)
    EVT_KEY_UP(KeyCaptureDialog::OnKeyUp)
    EVT_CHAR(KeyCaptureDialog::OnChar)
    EVT_CLOSE(KeyCaptureDialog::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

KeyCaptureDialog::KeyCaptureDialog()
    : m_timer(this, ID_CAPTURE_TIMER), m_scanCode(-1), m_targetId(wxID_NONE)
{
    // The countdown runs from here, so creating and showing the window count too.
    m_stopWatch.Start();
    m_timer.Start(s_tickMs);
}

KeyCaptureDialog::~KeyCaptureDialog() = default;

bool KeyCaptureDialog::ProcessEvent(wxEvent& event)
{
    // The keyboard is read here rather than from key events, so a key already held when
    // the dialog opens counts, and the read comes before the handler of whatever event
    // brought it: a key held while a button is clicked is posted before the button's answer.
    if (m_scanCode == -1) {
        m_scanCode = SysInputReadKey();
        if (m_scanCode != -1) {
            wxCommandEvent keyEvent(wxEVT_MAPPING_KEY, m_targetId);
            keyEvent.SetExtraLong(m_scanCode);
            wxCloseEvent closeEvent(wxEVT_CLOSE_WINDOW, GetId());
            if (GetParent())
                GetParent()->GetEventHandler()->AddPendingEvent(keyEvent);
            AddPendingEvent(closeEvent);
        }
    }
    return wxDialog::ProcessEvent(event);
}

bool KeyCaptureDialog::MSWProcessMessage(WXMSG* msg)
{
    // Keys must not press, move between or cancel the buttons: they only count through
    // the read above. Alt combinations keep their standard handling.
    switch (msg->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
        return true;
    default:
        return MessagePreprocessor::MSWProcessMessage(msg);
    }
}

void KeyCaptureDialog::OnCancel(wxCommandEvent&)
{
    wxCommandEvent clear(wxEVT_MAPPING_CLEAR, m_targetId);
    clear.SetExtraLong(0);
    if (GetParent())
        GetParent()->GetEventHandler()->AddPendingEvent(clear);
    Close(false);
}

void KeyCaptureDialog::OnMouseButton(wxCommandEvent& event)
{
    int code = MOUSE_BUTTON_RIGHT;
    if (event.GetId() == ID_CAPTURE_LEFT)
        code = MOUSE_BUTTON_LEFT;
    else if (event.GetId() == ID_CAPTURE_MIDDLE)
        code = MOUSE_BUTTON_MIDDLE;

    wxCommandEvent answer(wxEVT_MAPPING_MOUSE_BUTTON, m_targetId);
    answer.SetExtraLong(code);
    if (GetParent())
        GetParent()->GetEventHandler()->AddPendingEvent(answer);
    Close(false);
}

void KeyCaptureDialog::OnTimer(wxTimerEvent&)
{
    const int32_t elapsed = static_cast<int32_t>(m_stopWatch.Time());
    const int32_t remaining = s_timeoutMs - elapsed;
    // Truncation toward zero: just past the time-out the text reads "0.-1".
    const long seconds = remaining / 1000;
    const long tenths = (remaining % 1000) / 100;
    if (wxWindow* countdown = wxWindow::FindWindowById(ID_CAPTURE_COUNTDOWN))
        countdown->SetLabel(
            wxString::Format("This box will auto-cancel in %ld.%ld seconds", seconds, tenths));

    if (elapsed > s_timeoutMs) {
        wxCommandEvent click(wxEVT_BUTTON, ID_CAPTURE_CANCEL);
        AddPendingEvent(click);
    }
}

void KeyCaptureDialog::OnKeyDown(wxKeyEvent&)
{
}

void KeyCaptureDialog::OnKeyUp(wxKeyEvent&)
{
}

void KeyCaptureDialog::OnChar(wxKeyEvent&)
{
}

void KeyCaptureDialog::OnClose(wxCloseEvent&)
{
    // May run twice (a posted close and a time-out in the same idle step); stopping a
    // stopped timer and a second Destroy are both harmless.
    m_timer.Stop();
    Destroy();
}

void MapperDialog::OnMapButton(wxCommandEvent& event)
{
    KeyCaptureDialog* dialog = new KeyCaptureDialog;
    dialog->m_targetId = event.GetId();
    // No caption, so no title bar, system menu or close box; the title is never shown.
    dialog->Create(this, wxID_ANY, "Waiting", wxDefaultPosition, wxDefaultSize,
                   wxSTAY_ON_TOP | wxWANTS_CHARS);
    KeyCaptureDialogLayout(dialog, true, true);
    InstallMessageHook();
    // The dialog deletes itself once it has answered; only then does this return.
    ShowModalUntilDeleted(dialog);
}
