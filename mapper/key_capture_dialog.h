#pragma once
// The dialog that waits for the next key pressed, a mouse button or Cancel, and reports
// the answer to its parent as a posted mapping event.

#include <cstdint>
#include <wx/dialog.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include "platform/message_hook.h"

class KeyCaptureDialog : public wxDialog, public MessagePreprocessor {
public:
    KeyCaptureDialog();
    ~KeyCaptureDialog() override;

    bool ProcessEvent(wxEvent& event) override;
    bool MSWProcessMessage(WXMSG* msg) override;

    void OnCancel(wxCommandEvent& event);
    void OnMouseButton(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);

    wxStopWatch m_stopWatch;
    wxTimer m_timer;
    int32_t m_scanCode;
    int32_t m_targetId;

private:
    wxDECLARE_EVENT_TABLE();
};
