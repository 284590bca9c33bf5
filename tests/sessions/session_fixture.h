#pragma once
// Carries session steps out on the real main dialog, with SDL virtual pads and the
// recording platform backend, and checks after every step what reached SendInput:
// - no key or mouse button is released more often than it was pressed;
// - once the open pad has been at rest (nothing pressed, hat centred) for two poll
//   cycles, nothing is held;
// - once the dialog has been deleted, everything pressed has been released.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "tests/sessions/input_ledger.h"
#include "tests/sessions/session_step.h"
#include "tests/support/mapper_fixture.h"

// What the step generator sees of a pad.
struct PadView {
    VirtualJoystick::Spec spec;
    bool attached = false;
    uint32_t buttons = 0;  // the buttons the test holds down
    int hat = -1;          // the direction the test holds, -1 centred
};

struct SessionState {
    std::map<int, PadView> pads;  // by pad number
    int openPad = -1;             // the pad the dialog has open, -1 none
};

class SessionFixture : public MapperFixture {
protected:
    ~SessionFixture() override;

    // Starts a dialog's life: "default.kbm" as the start says, its pads plugged in, then
    // the dialog built.
    void Begin(const Start& start);
    // Carries the step out, then checks the invariants. False once one has failed.
    bool Execute(const Step& step);
    // Ends the dialog's life: closes it when it is still there (checked as a close step
    // is), then unplugs every pad.
    void Finish();
    // After a failure: deletes the dialog without checks and unplugs every pad.
    void Abandon();

    // The first invariant that failed, with what broke it; "" while none has.
    const std::string& Failure() const { return m_failure; }
    SessionState State();

private:
    struct Pad {
        VirtualJoystick::Spec spec;
        std::unique_ptr<VirtualJoystick> device;  // null while unplugged
        uint32_t buttons = 0;
        int hat = -1;
    };

    void Plug(int number, const VirtualJoystick::Spec& spec);
    Pad* AttachedPad(int number);
    void SetButtons(Pad& pad, uint32_t mask, bool down);
    void SetHat(Pad& pad, int direction);
    // One poll cycle, counting the cycles for which the open pad has been at rest.
    void PollCycle();
    int OpenPad();
    bool AtRest(int number) const;
    void PostOrProcess(wxCommandEvent& event, bool posted);
    void CaptureDialog(const Step& step);
    Mapping MappingOf(int id);
    void LoadFile(const Step& step);
    void CloseDialog(bool closeBox, int cycles);
    // Counts what reached SendInput since the last check and tests the invariants.
    void Check();

    std::map<int, Pad> m_pads;
    InputLedger m_ledger;
    std::string m_failure;
    // Poll cycles in a row for which the pad m_restPad was open and at rest.
    int m_restPad = -1;
    int m_restCycles = 0;
};
