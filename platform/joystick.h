#pragma once
// A joystick or game pad, with the operations and the raw semantics the mapper relies on.
// Over SDL2's joystick API: the same code serves real pads and SDL's virtual ones.

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/weakref.h>

class wxWindow;
class wxTimer;
struct _SDL_Joystick;

class Joystick {
public:
    // The attached joysticks, counted from 0 in the system's device order.
    static int GetNumberJoysticks();

    // Opens the joystick-th attached joystick; IsOk is false when there is none.
    explicit Joystick(int joystick);
    // Releases the capture and closes the device.
    ~Joystick();
    Joystick(const Joystick&) = delete;
    Joystick& operator=(const Joystick&) = delete;

    // True while the device is attached and answers.
    bool IsOk() const;
    // 0 when it cannot be read.
    int GetProductId() const;
    // "" when it cannot be read.
    wxString GetProductName() const;

    // Whether the device has that axis (Z = SDL axis 2, U = 3, V = 4, rudder = 5).
    bool HasZ() const;
    bool HasU() const;
    bool HasV() const;
    bool HasRudder() const;
    // Whether the device has a hat, read as a continuous one.
    bool HasPOVCTS() const;

    // Raw positions on 0..65535 (SDL's -32768..32767 shifted); 0 when unreadable.
    wxPoint GetPosition() const;
    int GetZPosition() const;
    int GetUPosition() const;
    int GetVPosition() const;
    int GetRudderPosition() const;
    // Hundredths of a degree, 0 up, clockwise, 65535 centred; -1 when unreadable.
    int GetPOVCTSPosition() const;
    // Bit k set while button k is down, for the first 32 buttons; 0 when unreadable.
    int GetButtonState() const;

    // Ranges: minimum 0 and maximum 65535 for an axis the device has, 0 otherwise.
    int GetXMin() const;
    int GetXMax() const;
    int GetYMin() const;
    int GetYMax() const;
    int GetZMin() const;
    int GetZMax() const;
    int GetUMin() const;
    int GetUMax() const;
    int GetVMin() const;
    int GetVMax() const;
    int GetRudderMin() const;
    int GetRudderMax() const;

    // The device's shortest polling period in milliseconds.
    int GetPollingMin() const;

    // From now on, every period milliseconds: refresh the state, then send a
    // wxEVT_JOY_MOVE wxJoystickEvent to the window, whether or not anything moved.
    bool SetCapture(wxWindow* window, int period);
    bool ReleaseCapture();

    // One capture period's work, at once: refresh the state and notify the capturing
    // window. Tests step poll cycles with it.
    void Notify();

private:
    int Axis(int index) const;
    bool HasAxis(int index) const;

    _SDL_Joystick* m_device = nullptr;
    // Weak, so that a window deleted while it still holds the capture is not notified.
    wxWeakRef<wxWindow> m_captureWindow;
    wxTimer* m_captureTimer = nullptr;
};
