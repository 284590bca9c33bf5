// Choosing the joystick to map: let the open one go, open the next usable one after it,
// name it, list its axes and capture it to the dialog.

#include "mapper/mapper_dialog.h"

#include <cstdint>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "mapper/layout/mapper_dialog_layout.h"
#include "platform/joystick.h"

namespace {

// Notifications faster than this would only load the event loop.
constexpr int s_shortestCapturePeriod = 20;

}  // namespace

int MapperDialog::CapturePeriod(int pollingMin)
{
    return pollingMin > s_shortestCapturePeriod ? pollingMin : s_shortestCapturePeriod;
}

void MapperDialog::LetJoystickGo()
{
    ReleaseHeldInput();
    m_joystick->ReleaseCapture();
    delete m_joystick;
    m_joystick = nullptr;
}

void MapperDialog::FillAxisChoice(wxChoice* choice, int selection)
{
    choice->Clear();
    // The client data is the axis number; an item's index is not, once an axis is missing.
    choice->Append(wxT("X-axis"), reinterpret_cast<void*>(intptr_t{0}));
    choice->Append(wxT("Y-axis"), reinterpret_cast<void*>(intptr_t{1}));
    if (m_joystick->HasZ())
        choice->Append(wxT("Z-axis"), reinterpret_cast<void*>(intptr_t{2}));
    if (m_joystick->HasU())
        choice->Append(wxT("U-axis"), reinterpret_cast<void*>(intptr_t{3}));
    if (m_joystick->HasV())
        choice->Append(wxT("V-axis"), reinterpret_cast<void*>(intptr_t{4}));
    if (m_joystick->HasRudder())
        choice->Append(wxT("Rudder"), reinterpret_cast<void*>(intptr_t{5}));
    choice->SetSelection(selection);
}

void MapperDialog::OnSwitchJoystick(wxCommandEvent&)
{
    if (m_joystick)
        LetJoystickGo();

    // The search starts after the joystick opened last, so that one comes last.
    const int count = Joystick::GetNumberJoysticks();
    int index = m_joystickIndex;
    for (int tried = 0; tried < count; ++tried) {
        if (++index >= count)
            index = 0;
        m_joystick = new Joystick(index);
        if (m_joystick->IsOk() && m_joystick->GetProductId() != 0) {
            m_joystickIndex = index;
            break;
        }
        delete m_joystick;
        m_joystick = nullptr;
    }

    wxStaticBox* box = g_joystickBoxSizer ? g_joystickBoxSizer->GetStaticBox() : nullptr;
    if (!m_joystick) {
        if (box)
            box->SetLabel(wxT("No joystick found"));
        return;
    }
    if (box)
        box->SetLabel(m_joystick->GetProductName());
    if (m_choiceX)
        FillAxisChoice(m_choiceX, 0);
    if (m_choiceY)
        FillAxisChoice(m_choiceY, 1);
    m_joystick->SetCapture(this, CapturePeriod(m_joystick->GetPollingMin()));
}
