// The 24 mappings and the two axes' settings: storing them and keeping every control in
// step with what is stored.

#include "mapper/mapper_dialog.h"

#include <algorithm>
#include <cstring>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>

#include "mapper/ids.h"
#include "sysinput/sysinput.h"

namespace {

// The controls of one axis' settings, element 0 mouse X, element 1 mouse Y.
const int s_controlIds[2] = {ID_MOUSEX_CONTROL, ID_MOUSEY_CONTROL};
const int s_invertIds[2] = {ID_MOUSEX_INVERT, ID_MOUSEY_INVERT};
const int s_absoluteIds[2] = {ID_MOUSEX_ABSOLUTE, ID_MOUSEY_ABSOLUTE};
const int s_deadzoneIds[2] = {ID_MOUSEX_DEADZONE, ID_MOUSEY_DEADZONE};
const int s_speedIds[2] = {ID_MOUSEX_SPEED, ID_MOUSEY_SPEED};

// Stores a flag as 0 or 1 and ticks its check box, when the value passed differs.
void ApplyFlag(int& stored, int value, int checkBoxId)
{
    if (value == stored)
        return;
    stored = value != 0;
    if (wxCheckBox* box = dynamic_cast<wxCheckBox*>(wxWindow::FindWindowById(checkBoxId)))
        box->SetValue(stored != 0);
}

// Stores a slider's value as passed; the slider shows the nearest value it can.
void ApplySliderValue(int32_t& stored, int value, int sliderId)
{
    if (value == stored)
        return;
    stored = value;
    if (wxSlider* slider = dynamic_cast<wxSlider*>(wxWindow::FindWindowById(sliderId)))
        slider->SetValue(std::clamp(value, slider->GetMin(), slider->GetMax()));
}

}  // namespace

wxWindow* MapperDialog::FindMappingSlot(int id, int* hat, int* slot)
{
    *hat = 0;
    *slot = 0;
    wxWindow* window = FindWindowById(id);
    if (!window)
        return nullptr;
    // A mapping button sits one id above its lamp, so button rows have even ids and hat
    // rows odd ones.
    if (id >= ID_BUTTON_MAP && id <= ID_BUTTON_MAP + 30 && (id - ID_BUTTON_MAP) % 2 == 0) {
        *slot = (id - ID_BUTTON_MAP) / 2 + 1;
    } else if (id >= ID_HAT_MAP && id <= ID_HAT_MAP + 14 && (id - ID_HAT_MAP) % 2 == 0) {
        *hat = 1;
        *slot = (id - ID_HAT_MAP) / 2 + 1;
    }
    return window;
}

void MapperDialog::SetMapping(int id, int32_t type, int32_t code)
{
    int hat;
    int slot;
    wxWindow* button = FindMappingSlot(id, &hat, &slot);
    if (slot == 0)
        return;

    // Stored as passed: a mapping file can carry what the key-capture dialog never makes.
    Mapping& mapping = hat ? m_hatMap[slot - 1] : m_buttonMap[slot - 1];
    mapping = Mapping{type, code};

    switch (type) {
    case MAPPING_NONE:
        button->SetLabel(wxEmptyString);
        break;
    case MAPPING_KEY: {
        char name[32];
        SysInputKeyName(code, name, sizeof name);
        button->SetLabel(wxString::FromAscii(name, strnlen(name, sizeof name)));
        break;
    }
    case MAPPING_MOUSE_BUTTON:
        if (code == MOUSE_BUTTON_LEFT)
            button->SetLabel(wxT("[left mouse]"));
        else if (code == MOUSE_BUTTON_MIDDLE)
            button->SetLabel(wxT("[middle mouse]"));
        else if (code == MOUSE_BUTTON_RIGHT)
            button->SetLabel(wxT("[right mouse]"));
        break;
    default:
        break;
    }
}

void MapperDialog::SetAxisSettings(int axis, int control, int choice, int invert, int absolute,
                                   int deadzone, int speed)
{
    const int a = axis == 0 ? 0 : 1;

    ApplyFlag(m_control[a], control, s_controlIds[a]);
    ApplyFlag(m_invert[a], invert, s_invertIds[a]);
    if (absolute != m_absolute[a]) {
        // The accumulator means something else in the other mode.
        m_axis[a].accumulator = 0;
        ApplyFlag(m_absolute[a], absolute, s_absoluteIds[a]);
    }

    // An index the choice does not hold (from a file) leaves it with no selection, which
    // the poll reads as no axis.
    if (wxChoice* box = a == 0 ? m_choiceX : m_choiceY) {
        const int index =
            choice >= 0 && choice < static_cast<int>(box->GetCount()) ? choice : wxNOT_FOUND;
        if (box->GetSelection() != index)
            box->SetSelection(index);
    }

    ApplySliderValue(m_axis[a].deadzone, deadzone, s_deadzoneIds[a]);
    ApplySliderValue(m_axis[a].speed, speed, s_speedIds[a]);
}

void MapperDialog::OnControlX(wxCommandEvent& event) { m_control[0] = event.GetInt() != 0; }
void MapperDialog::OnControlY(wxCommandEvent& event) { m_control[1] = event.GetInt() != 0; }
void MapperDialog::OnInvertX(wxCommandEvent& event) { m_invert[0] = event.GetInt() != 0; }
void MapperDialog::OnInvertY(wxCommandEvent& event) { m_invert[1] = event.GetInt() != 0; }

void MapperDialog::OnAbsoluteX(wxCommandEvent& event)
{
    m_absolute[0] = event.GetInt() != 0;
    m_axis[0].accumulator = 0;
}

void MapperDialog::OnAbsoluteY(wxCommandEvent& event)
{
    m_absolute[1] = event.GetInt() != 0;
    m_axis[1].accumulator = 0;
}

void MapperDialog::SetDeadzoneAndSpeed(int axis, int deadzone, int speed)
{
    wxChoice* choice = axis == 0 ? m_choiceX : m_choiceY;
    SetAxisSettings(axis, m_control[axis], choice ? choice->GetSelection() : wxNOT_FOUND,
                    m_invert[axis], m_absolute[axis], deadzone, speed);
}

// Every step of a drag reaches these, so a new value takes effect at once.
void MapperDialog::OnDeadzoneX(wxScrollEvent& event) { SetDeadzoneAndSpeed(0, event.GetInt(), m_axis[0].speed); }
void MapperDialog::OnSpeedX(wxScrollEvent& event) { SetDeadzoneAndSpeed(0, m_axis[0].deadzone, event.GetInt()); }
void MapperDialog::OnDeadzoneY(wxScrollEvent& event) { SetDeadzoneAndSpeed(1, event.GetInt(), m_axis[1].speed); }
void MapperDialog::OnSpeedY(wxScrollEvent& event) { SetDeadzoneAndSpeed(1, m_axis[1].deadzone, event.GetInt()); }

void MapperDialog::OnMappingClear(wxCommandEvent& event)
{
    SetMapping(event.GetId(), MAPPING_NONE, static_cast<int32_t>(event.GetExtraLong()));
}

void MapperDialog::OnMappingMouseButton(wxCommandEvent& event)
{
    SetMapping(event.GetId(), MAPPING_MOUSE_BUTTON, static_cast<int32_t>(event.GetExtraLong()));
}

void MapperDialog::OnMappingKey(wxCommandEvent& event)
{
    SetMapping(event.GetId(), MAPPING_KEY, static_cast<int32_t>(event.GetExtraLong()));
}

void MapperDialog::OnHide(wxCommandEvent&)
{
    if (IsShown())
        SysInputHideToTray(this);
}
