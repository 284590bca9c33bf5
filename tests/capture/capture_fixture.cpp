#include "tests/capture/capture_fixture.h"

#include <wx/app.h>
#include <wx/toplevel.h>

#include "mapper/ids.h"
#include "mapper/layout/key_capture_layout.h"

KeyCaptureDialog* CaptureDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (KeyCaptureDialog* dialog = dynamic_cast<KeyCaptureDialog*>(window))
            if (!wxTheApp->IsScheduledForDestruction(dialog))
                return dialog;
    return nullptr;
}

void CloseCaptureDialog()
{
    if (KeyCaptureDialog* dialog = CaptureDialog())
        dialog->Destroy();
}

std::string CountdownText()
{
    const wxWindow* countdown = wxWindow::FindWindowById(ID_CAPTURE_COUNTDOWN);
    return countdown ? std::string(countdown->GetLabel().utf8_str()) : "(no countdown)";
}

void ClickButton(int id)
{
    wxWindow* button = wxWindow::FindWindowById(id);
    ASSERT_NE(nullptr, button) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

CaptureFixture::~CaptureFixture()
{
    // Nothing may outlive the test: a dialog left by a failure goes with the idle step.
    if (CaptureDialog()) {
        CloseCaptureDialog();
        RunIdle();
    }
}

KeyCaptureDialog* CaptureFixture::MakeCaptureDialog(int targetId)
{
    KeyCaptureDialog* dialog = new KeyCaptureDialog;
    dialog->m_targetId = targetId;
    dialog->Create(&Dialog(), wxID_ANY, wxT("Waiting"), wxDefaultPosition, wxDefaultSize,
                   wxSTAY_ON_TOP | wxWANTS_CHARS);
    KeyCaptureDialogLayout(dialog, true, true);
    return dialog;
}

void CaptureFixture::ClickMapButton(int id, UiScript& script)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(Dialog().FindWindow(id));
    script.Start();
    Dialog().OnMapButton(click);
    script.Stop();
    EXPECT_FALSE(script.Rescued());
    // It returns only once the dialog is deleted, not merely closed.
    for (wxWindow* window : wxTopLevelWindows)
        EXPECT_EQ(nullptr, dynamic_cast<KeyCaptureDialog*>(window));
}

std::string CaptureFixture::Label(int id)
{
    return std::string(Dialog().FindWindow(id)->GetLabel().utf8_str());
}

void CaptureFixture::TickAt(KeyCaptureDialog* dialog, long t)
{
    dialog->m_stopWatch.Start(t);
    dialog->m_stopWatch.Pause();
    dialog->m_timer.Notify();
}
