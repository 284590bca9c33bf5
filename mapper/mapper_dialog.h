#pragma once
// The main dialog. It holds the whole state of the mapping engine: the open joystick, the
// axis settings and axis state, the 24 mappings and the input-event queue.

#include <cstdint>
#include <wx/dialog.h>
#include <wx/event.h>

#include "sysinput/input_event.h"

class AxisGauge;
class Joystick;
class wxChoice;
class wxJoystickEvent;
class wxScrollEvent;
class wxStaticBitmap;

enum {
    MAPPING_NONE = 0,
    MAPPING_KEY = 1,           // code = scan code
    MAPPING_MOUSE_BUTTON = 2,  // code = mouse button code
};

struct Mapping {
    int32_t type;
    int32_t code;
};

struct AxisState {
    int32_t position;     // raw joystick units
    int32_t minimum;
    int32_t centre;
    int32_t maximum;
    int32_t speed;        // slider value 0..100
    int32_t deadzone;     // slider value 0..100
    int32_t accumulator;  // relative: hundredths of a pixel not yet sent; absolute: last sample
};

// The key-capture dialog's answers; the event's id is the mapping button's, its extra long the code.
wxDECLARE_EVENT(wxEVT_MAPPING_CLEAR, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_MAPPING_MOUSE_BUTTON, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_MAPPING_KEY, wxCommandEvent);

class MapperDialog : public wxDialog {
public:
    MapperDialog(const wxChar* title, int x, int y, int width, int height);
    ~MapperDialog() override;

    // Poll cycle and input queue.
    void Poll();
    void QueueInput(int32_t type, int32_t a, int32_t b);
    void FlushInput();

    // Buttons and hat.
    void UpdateHat();
    void UpdateButton(int button, int pressed);

    // The hat direction of a continuous hat position: 0 up, then clockwise, -1 centred.
    static int HatDirection(int position);

    // Axes.
    void ReadAxis(int axis, int* minimum, int* maximum, int* position);

    // The capture period, in milliseconds, for a device's shortest polling period.
    static int CapturePeriod(int pollingMin);

    // Mappings and axis settings.
    wxWindow* FindMappingSlot(int id, int* hat, int* slot);
    void SetMapping(int id, int32_t type, int32_t code);
    void SetAxisSettings(int axis, int control, int choice, int invert, int absolute,
                         int deadzone, int speed);

    // Mapping files.
    void SaveConfig(const wxChar* path);
    void LoadConfig(const wxChar* path);

    // Event handlers.
    void OnClose(wxEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnSwitchJoystick(wxCommandEvent& event);
    void OnJoystickMove(wxJoystickEvent& event);
    void OnControlX(wxCommandEvent& event);
    void OnControlY(wxCommandEvent& event);
    void OnInvertX(wxCommandEvent& event);
    void OnInvertY(wxCommandEvent& event);
    void OnAbsoluteX(wxCommandEvent& event);
    void OnAbsoluteY(wxCommandEvent& event);
    void OnDeadzoneX(wxScrollEvent& event);
    void OnSpeedX(wxScrollEvent& event);
    void OnDeadzoneY(wxScrollEvent& event);
    void OnSpeedY(wxScrollEvent& event);
    void OnHide(wxCommandEvent& event);
    void OnMappingClear(wxCommandEvent& event);
    void OnMappingMouseButton(wxCommandEvent& event);
    void OnMappingKey(wxCommandEvent& event);
    void OnMapButton(wxCommandEvent& event);
    void OnSaveConfig(wxCommandEvent& event);
    void OnLoadConfig(wxCommandEvent& event);

    // The engine's state is public so that tests can set and read it directly.
    Joystick* m_joystick;
    int m_joystickIndex;
    AxisGauge* m_gaugeX;
    wxChoice* m_choiceX;
    AxisGauge* m_gaugeY;
    wxChoice* m_choiceY;
    wxStaticBitmap* m_buttonLamps[16];
    wxStaticBitmap* m_hatLamps[8];
    int m_hatHistory[6];
    int m_activeHat;
    int m_lastButtons;
    int m_shownAxis[2];
    int m_control[2];
    int m_invert[2];
    int m_absolute[2];
    AxisState m_axis[2];
    int m_inputCount;
    InputEvent m_inputQueue[64];
    Mapping m_buttonMap[16];
    Mapping m_hatMap[8];
    // What each press put down, so that its release lifts the same key or mouse button
    // whatever the mapping has become since: element k for joystick button k (type
    // MAPPING_NONE while nothing is held), and the mapping of m_activeHat.
    Mapping m_heldButtons[16];
    Mapping m_heldHat;

private:
    // The steps of one poll cycle.
    void AxisStep(int coordinate);
    void HatStep();
    void ButtonStep();
    void PointerStep();
    // Pointer motion of one coordinate: the absolute position to send (-1 keeps it), and
    // the whole pixels of relative motion, the fraction staying in the accumulator.
    int32_t AbsoluteTarget(int coordinate);
    int32_t RelativePixels(int coordinate);
    int32_t RelativeMotion(int coordinate) const;

    // Lifts every key and mouse button that the mappings hold down, in one batch, and
    // starts over with no button and no hat direction held.
    void ReleaseHeldInput();
    // Releases what the open joystick holds down, then its capture, and deletes it.
    void LetJoystickGo();
    void FillAxisChoice(wxChoice* choice, int selection);

    // The slider handlers: one axis' dead zone and speed, everything else as it is.
    void SetDeadzoneAndSpeed(int axis, int deadzone, int speed);

    wxDECLARE_EVENT_TABLE();
};

// Element k: the mapping button / lamp id of joystick button k or hat direction k.
extern const int s_buttonMapIds[16];
extern const int s_buttonLampIds[16];
extern const int s_hatMapIds[8];
extern const int s_hatLampIds[8];
