#pragma once
// Random sessions: the start of a dialog's life and the next step, chosen from what the
// pads and the dialog are doing, so that held buttons meet mapping changes, rolls meet
// mapped neighbours, and pads go while something is held.

#include <cstdint>
#include <random>
#include <vector>

#include "tests/sessions/session_fixture.h"
#include "tests/sessions/session_step.h"

class SessionGenerator {
public:
    explicit SessionGenerator(uint64_t seed) : m_random(seed) {}

    Start NextStart();
    Step NextStep(const SessionState& state);
    // The real key-capture dialog for some mapping slot, answered so.
    Step CaptureDialog(const SessionState& state, CaptureAnswerKind answer);
    // The steps that end a session with the dialog kept: every pad let go and centred,
    // two poll cycles.
    std::vector<Step> RestSteps(const SessionState& state);
    Step Close();

    // Steps in one session: 1 to 200, short ones more often.
    int SessionLength();
    // Sessions that one dialog lives through.
    int SessionsPerDialog();
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }

private:
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(m_random); }
    VirtualJoystick::Spec NewSpec(int number);
    // The pad a device step acts on, mostly the open one; -1 when none is plugged in.
    int DevicePad(const SessionState& state);
    int Button(const PadView& pad);
    // A mapping button's id, often one whose button or hat direction is held down.
    int TargetId(const SessionState& state, bool* whileHeld);
    int32_t KeyCode();
    Mapping FileMapping();
    FileContent File(const std::string& joystick);
    Step LoadFile(const SessionState& state);

    std::mt19937_64 m_random;
    int m_nextPad = 0;
};
