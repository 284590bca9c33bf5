// The poll cycle: one run per joystick notification reads the joystick once, queues the
// input events of hat, buttons and pointer, and hands them to injection in one batch.

#include "mapper/mapper_dialog.h"

#include <wx/log.h>

#include "platform/joystick.h"
#include "sysinput/sysinput.h"

void MapperDialog::OnJoystickMove(wxJoystickEvent&)
{
    // Every step reads the joystick itself, so the event's own data are not needed.
    Poll();
}

void MapperDialog::Poll()
{
    // Notifications still queued after the last joystick went find nothing to read.
    if (!m_joystick)
        return;

    if (!m_joystick->IsOk()) {
        wxCommandEvent none(wxEVT_NULL, 0);
        LetJoystickGo();
        OnSwitchJoystick(none);
        return;
    }

    m_inputCount = 0;
    AxisStep(0);
    AxisStep(1);
    if (m_joystick->HasPOVCTS())
        HatStep();
    ButtonStep();
    PointerStep();
    FlushInput();
}

void MapperDialog::QueueInput(int32_t type, int32_t a, int32_t b)
{
    if (m_inputCount > 63) {
        wxLogError("SysInput list overflow\n");
        return;
    }
    m_inputQueue[m_inputCount++] = InputEvent{type, a, b};
}

void MapperDialog::FlushInput()
{
    SysInputSend(m_inputQueue, m_inputCount);
    m_inputCount = 0;
}
