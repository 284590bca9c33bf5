// The joystick over SDL2. SDL is started on first use with its joystick subsystem alone,
// and its event queue is kept out of the way: nobody here reads SDL events, so joystick
// events are not queued at all and the state is refreshed with SDL_JoystickUpdate instead.

#include "platform/joystick.h"

#include <SDL.h>
#include <glib.h>
#include <wx/log.h>
#include <wx/timer.h>
#include <wx/window.h>

namespace {

constexpr int s_axisCount = 6;  // X, Y, Z, U, V, rudder
constexpr int s_axisMaximum = 65535;
constexpr int s_hatCentred = 65535;
constexpr int s_pollingMin = 10;

// Starts SDL's joystick subsystem once; false when it cannot be started.
bool StartSdl()
{
    static const bool s_started = [] {
        // The program's own signal handling stays as it is.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0) {
            wxLogDebug("SDL joystick subsystem unavailable: %s", SDL_GetError());
            return false;
        }
        // Events that nobody reads would pile up in SDL's queue until it is full.
        SDL_JoystickEventState(SDL_IGNORE);
        SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
        return true;
    }();
    return s_started;
}

// The continuous hat angle of an SDL hat value; combinations that no hat can take
// (up and down together) read as centred.
int HatAngle(Uint8 hat)
{
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return s_hatCentred;
    }
}

class CaptureTimer : public wxTimer {
public:
    explicit CaptureTimer(Joystick& joystick) : m_joystick(joystick) {}
    // The capturing window may delete the joystick, and with it this timer, from its
    // handler; wxWidgets' timer touches nothing of the timer after Notify returns.
    void Notify() override { m_joystick.Notify(); }

private:
    Joystick& m_joystick;
};

}  // namespace

int Joystick::GetNumberJoysticks()
{
    if (!StartSdl())
        return 0;
    // Updating runs SDL's device detection, so pads plugged in or out since the last
    // call are counted.
    SDL_JoystickUpdate();
    return SDL_NumJoysticks();
}

Joystick::Joystick(int joystick)
{
    if (!StartSdl() || joystick < 0 || joystick >= SDL_NumJoysticks())
        return;
    m_device = SDL_JoystickOpen(joystick);
    if (m_device)
        SDL_JoystickUpdate();
}

Joystick::~Joystick()
{
    ReleaseCapture();
    delete m_captureTimer;
    if (m_device)
        SDL_JoystickClose(m_device);
}

bool Joystick::IsOk() const { return m_device && SDL_JoystickGetAttached(m_device); }

int Joystick::GetProductId() const { return IsOk() ? SDL_JoystickGetProduct(m_device) : 0; }

wxString Joystick::GetProductName() const
{
    const char* name = IsOk() ? SDL_JoystickName(m_device) : nullptr;
    if (!name)
        return wxString();
    // The kernel hands on whatever bytes the device calls itself. Only strict UTF-8 is text
    // that every writer and label takes (wxWidgets' own decoding lets surrogates and values
    // past U+10FFFF through); any other name is most likely Latin-1, and every byte is a
    // character there.
    if (g_utf8_validate(name, -1, nullptr))
        return wxString::FromUTF8Unchecked(name);
    return wxString(name, wxConvISO8859_1);
}

bool Joystick::HasAxis(int index) const
{
    return IsOk() && index < s_axisCount && index < SDL_JoystickNumAxes(m_device);
}

int Joystick::Axis(int index) const
{
    return HasAxis(index) ? SDL_JoystickGetAxis(m_device, index) + 32768 : 0;
}

bool Joystick::HasZ() const { return HasAxis(2); }
bool Joystick::HasU() const { return HasAxis(3); }
bool Joystick::HasV() const { return HasAxis(4); }
bool Joystick::HasRudder() const { return HasAxis(5); }
bool Joystick::HasPOVCTS() const { return IsOk() && SDL_JoystickNumHats(m_device) > 0; }

wxPoint Joystick::GetPosition() const { return wxPoint(Axis(0), Axis(1)); }
int Joystick::GetZPosition() const { return Axis(2); }
int Joystick::GetUPosition() const { return Axis(3); }
int Joystick::GetVPosition() const { return Axis(4); }
int Joystick::GetRudderPosition() const { return Axis(5); }

int Joystick::GetPOVCTSPosition() const
{
    return HasPOVCTS() ? HatAngle(SDL_JoystickGetHat(m_device, 0)) : -1;
}

int Joystick::GetButtonState() const
{
    if (!IsOk())
        return 0;
    const int buttons = SDL_JoystickNumButtons(m_device);
    unsigned mask = 0;
    for (int button = 0; button < buttons && button < 32; ++button)
        if (SDL_JoystickGetButton(m_device, button))
            mask |= 1u << button;
    return static_cast<int>(mask);
}

int Joystick::GetXMin() const { return 0; }
int Joystick::GetXMax() const { return HasAxis(0) ? s_axisMaximum : 0; }
int Joystick::GetYMin() const { return 0; }
int Joystick::GetYMax() const { return HasAxis(1) ? s_axisMaximum : 0; }
int Joystick::GetZMin() const { return 0; }
int Joystick::GetZMax() const { return HasAxis(2) ? s_axisMaximum : 0; }
int Joystick::GetUMin() const { return 0; }
int Joystick::GetUMax() const { return HasAxis(3) ? s_axisMaximum : 0; }
int Joystick::GetVMin() const { return 0; }
int Joystick::GetVMax() const { return HasAxis(4) ? s_axisMaximum : 0; }
int Joystick::GetRudderMin() const { return 0; }
int Joystick::GetRudderMax() const { return HasAxis(5) ? s_axisMaximum : 0; }

int Joystick::GetPollingMin() const { return s_pollingMin; }

bool Joystick::SetCapture(wxWindow* window, int period)
{
    if (!m_device || !window || period <= 0)
        return false;
    if (!m_captureTimer)
        m_captureTimer = new CaptureTimer(*this);
    m_captureWindow = window;
    return m_captureTimer->Start(period);
}

bool Joystick::ReleaseCapture()
{
    if (m_captureTimer)
        m_captureTimer->Stop();
    m_captureWindow = nullptr;
    return true;
}

void Joystick::Notify()
{
    SDL_JoystickUpdate();
    wxWindow* window = m_captureWindow;
    if (!window)
        return;
    wxJoystickEvent event(wxEVT_JOY_MOVE, GetButtonState());
    event.SetPosition(GetPosition());
    event.SetZPosition(GetZPosition());
    event.SetEventObject(window);
    // The handler may delete this joystick: nothing of it is touched afterwards.
    window->GetEventHandler()->ProcessEvent(event);
}
