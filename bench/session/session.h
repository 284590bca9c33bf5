#pragma once
// The running program, measured from inside its own process (the virtual joystick exists
// only there): the event loop of MapperApp runs on the main thread, the measurements on
// a second one that touches only SDL's virtual joystick and X connections of its own.

#include <atomic>
#include <cstdint>
#include <wx/event.h>

struct RestStretch;
class VirtualJoystick;
class XClient;
class wxJoystickEvent;

// Sees every joystick notification before the main dialog's poll cycle does.
class Probe : public wxEvtHandler {
public:
    void OnJoystickMove(wxJoystickEvent& event);

    std::atomic<uint64_t> m_cycles{0};
    // When the first notification that carried button 0 down came, and the GUI thread's
    // CPU time then.
    std::atomic<int64_t> m_pressNotifiedNs{0};
    std::atomic<int64_t> m_pressNotifiedCpuNs{0};

private:
    bool m_buttonDown = false;  // GUI thread only
};

struct Session {
    XClient& client;
    VirtualJoystick& pad;
    Probe& probe;
    // When set, only the program at rest is measured, over this stretch.
    const RestStretch* rest;
    // Keycodes the 16 buttons type.
    unsigned keycodes[16];
};

// Button k types the key with this scan code.
extern const int s_buttonKeys[16];

// Waits for the program to poll, measures, prints the figures, and closes the program.
void Measure(Session& session);
