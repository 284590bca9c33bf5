// The main dialog's construction and destruction, its close and idle handlers, the
// identifier tables, the three mapping event types and the event table.

#include "mapper/mapper_dialog.h"

#include <wx/choice.h>
#include <wx/statbmp.h>

#include "mapper/ids.h"
#include "mapper/layout/mapper_dialog_layout.h"
#include "sysinput/sysinput.h"

const int s_buttonMapIds[16] = {
    ID_BUTTON_MAP + 0,  ID_BUTTON_MAP + 2,  ID_BUTTON_MAP + 4,  ID_BUTTON_MAP + 6,
    ID_BUTTON_MAP + 8,  ID_BUTTON_MAP + 10, ID_BUTTON_MAP + 12, ID_BUTTON_MAP + 14,
    ID_BUTTON_MAP + 16, ID_BUTTON_MAP + 18, ID_BUTTON_MAP + 20, ID_BUTTON_MAP + 22,
    ID_BUTTON_MAP + 24, ID_BUTTON_MAP + 26, ID_BUTTON_MAP + 28, ID_BUTTON_MAP + 30,
};
const int s_buttonLampIds[16] = {
    ID_BUTTON_LAMP + 0,  ID_BUTTON_LAMP + 2,  ID_BUTTON_LAMP + 4,  ID_BUTTON_LAMP + 6,
    ID_BUTTON_LAMP + 8,  ID_BUTTON_LAMP + 10, ID_BUTTON_LAMP + 12, ID_BUTTON_LAMP + 14,
    ID_BUTTON_LAMP + 16, ID_BUTTON_LAMP + 18, ID_BUTTON_LAMP + 20, ID_BUTTON_LAMP + 22,
    ID_BUTTON_LAMP + 24, ID_BUTTON_LAMP + 26, ID_BUTTON_LAMP + 28, ID_BUTTON_LAMP + 30,
};
const int s_hatMapIds[8] = {
    ID_HAT_MAP + 0, ID_HAT_MAP + 2,  ID_HAT_MAP + 4,  ID_HAT_MAP + 6,
    ID_HAT_MAP + 8, ID_HAT_MAP + 10, ID_HAT_MAP + 12, ID_HAT_MAP + 14,
};
const int s_hatLampIds[8] = {
    ID_HAT_LAMP + 0, ID_HAT_LAMP + 2,  ID_HAT_LAMP + 4,  ID_HAT_LAMP + 6,
    ID_HAT_LAMP + 8, ID_HAT_LAMP + 10, ID_HAT_LAMP + 12, ID_HAT_LAMP + 14,
};

wxDEFINE_EVENT(wxEVT_MAPPING_CLEAR, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_MAPPING_MOUSE_BUTTON, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_MAPPING_KEY, wxCommandEvent);

MapperDialog::MapperDialog(const wxChar* title, int x, int y, int width, int height)
{
    // The close box needs its own flag here; no resizing border, no minimise or maximise box.
    // GTK drops a position given while the window is being made, so the dialog asks for
    // its place once it exists.
    Create(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(width, height),
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxT("dialog"));
    Move(x, y);

    // The DirectInput keyboard is bound to the top window, which is this dialog now.
    SysInputInit();

    m_joystick = nullptr;
    m_joystickIndex = -1;
    m_gaugeX = nullptr;
    m_choiceX = nullptr;
    m_gaugeY = nullptr;
    m_choiceY = nullptr;
    for (wxStaticBitmap*& lamp : m_buttonLamps)
        lamp = nullptr;
    for (wxStaticBitmap*& lamp : m_hatLamps)
        lamp = nullptr;
    for (int& direction : m_hatHistory)
        direction = -1;
    m_activeHat = -1;
    m_lastButtons = 0;
    for (int i = 0; i < 2; ++i) {
        m_shownAxis[i] = -1;
        m_control[i] = 0;
        m_invert[i] = 0;
        m_absolute[i] = 0;
        m_axis[i] = AxisState{};
    }
    m_inputCount = 0;
    for (InputEvent& event : m_inputQueue)
        event = InputEvent{};
    for (Mapping& mapping : m_buttonMap)
        mapping = Mapping{MAPPING_NONE, 0};
    for (Mapping& mapping : m_hatMap)
        mapping = Mapping{MAPPING_NONE, 0};
    for (Mapping& mapping : m_heldButtons)
        mapping = Mapping{MAPPING_NONE, 0};
    m_heldHat = Mapping{MAPPING_NONE, 0};

    MapperDialogLayout(this, true, true);

    // The choices must be known before the axis settings select through them.
    m_gaugeX = dynamic_cast<AxisGauge*>(FindWindowById(ID_MOUSEX_GAUGE));
    m_choiceX = dynamic_cast<wxChoice*>(FindWindowById(ID_MOUSEX_AXIS));
    m_gaugeY = dynamic_cast<AxisGauge*>(FindWindowById(ID_MOUSEY_GAUGE));
    m_choiceY = dynamic_cast<wxChoice*>(FindWindowById(ID_MOUSEY_AXIS));

    SetAxisSettings(0, 0, 0, 0, 0, 15, 40);
    SetAxisSettings(1, 0, 1, 0, 0, 15, 40);

    for (int k = 0; k < 16; ++k) {
        m_buttonLamps[k] = dynamic_cast<wxStaticBitmap*>(FindWindowById(s_buttonLampIds[k]));
        SetMapping(s_buttonMapIds[k], MAPPING_NONE, 0);
    }
    for (int k = 0; k < 8; ++k) {
        m_hatLamps[k] = dynamic_cast<wxStaticBitmap*>(FindWindowById(s_hatLampIds[k]));
        SetMapping(s_hatMapIds[k], MAPPING_NONE, 0);
    }

    wxCommandEvent none(wxEVT_NULL, 0);
    OnSwitchJoystick(none);
    LoadConfig(wxT("default.kbm"));
}

MapperDialog::~MapperDialog()
{
    // Saving reads the joystick and the controls, which all still exist here.
    SaveConfig(wxT("default.kbm"));
    // Nothing may stay held down once the program is gone, and injection ends with the
    // next step.
    ReleaseHeldInput();
    SysInputExit();
}

void MapperDialog::OnClose(wxEvent&)
{
    // Deferred: the dialog goes at the next idle step, after the events posted before.
    Destroy();
}

void MapperDialog::OnIdle(wxIdleEvent&)
{
}

// clang-format off
wxBEGIN_EVENT_TABLE(MapperDialog, wxDialog)
    // One handler serves the button and the close box, so it takes the base event.
    wx__DECLARE_EVT1(wxEVT_BUTTON, ID_CLOSE, wxEventHandler(MapperDialog::OnClose))
    EVT_BUTTON(ID_SWITCH_JOYSTICK, MapperDialog::OnSwitchJoystick)
    EVT_IDLE(MapperDialog::OnIdle)
    wx__DECLARE_EVT0(wxEVT_CLOSE_WINDOW, wxEventHandler(MapperDialog::OnClose))
    EVT_CHECKBOX(ID_MOUSEX_CONTROL, MapperDialog::OnControlX)
    EVT_CHECKBOX(ID_MOUSEY_CONTROL, MapperDialog::OnControlY)
    EVT_CHECKBOX(ID_MOUSEX_INVERT, MapperDialog::OnInvertX)
    EVT_CHECKBOX(ID_MOUSEY_INVERT, MapperDialog::OnInvertY)
    EVT_CHECKBOX(ID_MOUSEX_ABSOLUTE, MapperDialog::OnAbsoluteX)
    EVT_CHECKBOX(ID_MOUSEY_ABSOLUTE, MapperDialog::OnAbsoluteY)
    EVT_BUTTON(ID_BUTTON_MAP + 0, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_BUTTON_MAP + 2, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_BUTTON_MAP + 4, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_BUTTON_MAP + 6, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_BUTTON_MAP + 8, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_BUTTON_MAP + 10, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_BUTTON_MAP + 12, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_BUTTON_MAP + 14, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_BUTTON_MAP + 16, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_BUTTON_MAP + 18, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_BUTTON_MAP + 20, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_BUTTON_MAP + 22, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_BUTTON_MAP + 24, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_BUTTON_MAP + 26, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_BUTTON_MAP + 28, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_BUTTON_MAP + 30, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_HAT_MAP + 0, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_HAT_MAP + 2, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_HAT_MAP + 4, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_HAT_MAP + 6, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_HAT_MAP + 8, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_HAT_MAP + 10, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_HAT_MAP + 12, MapperDialog::OnMapButton)
    EVT_BUTTON(ID_HAT_MAP + 14, MapperDialog::OnMapButton)
    EVT_JOY_MOVE(MapperDialog::OnJoystickMove)
    EVT_COMMAND(wxID_ANY, wxEVT_MAPPING_CLEAR, MapperDialog::OnMappingClear)
    EVT_COMMAND(wxID_ANY, wxEVT_MAPPING_MOUSE_BUTTON, MapperDialog::OnMappingMouseButton)
    EVT_COMMAND(wxID_ANY, wxEVT_MAPPING_KEY, MapperDialog::OnMappingKey)
    EVT_COMMAND_SCROLL(ID_MOUSEX_DEADZONE, MapperDialog::OnDeadzoneX)
    EVT_COMMAND_SCROLL(ID_MOUSEX_SPEED, MapperDialog::OnSpeedX)
    EVT_COMMAND_SCROLL(ID_MOUSEY_DEADZONE, MapperDialog::OnDeadzoneY)
    EVT_COMMAND_SCROLL(ID_MOUSEY_SPEED, MapperDialog::OnSpeedY)
    EVT_BUTTON(ID_SAVE_CONFIG, MapperDialog::OnSaveConfig)
    EVT_BUTTON(ID_LOAD_CONFIG, MapperDialog::OnLoadConfig)
    EVT_BUTTON(ID_HIDE, MapperDialog::OnHide)
wxEND_EVENT_TABLE()
// clang-format on
