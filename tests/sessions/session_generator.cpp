/*
 * Generates random sessions for the session fixture, drawing every choice from one seeded
 * mt19937_64 so that a seed reproduces the same starts and steps. NextStart picks the pads and an
 * optional default file, and NextStep picks a kind of step by weight, then fits it to the
 * SessionState: the open pad, what is held and which pads are attached. A kind that needs a pad
 * falls back to a plain poll cycle when none is plugged in. Pad numbers come from m_nextPad, which
 * only grows across starts and attach steps, so one generator never hands out a number twice.
 */
#include "tests/sessions/session_generator.h"

#include <algorithm>
#include <cmath>

#include "mapper/ids.h"

namespace {

const char* const s_names[3] = {"Twin Axis Pad", "Arcade Stick", "Flight Yoke"};
const char* const s_absentName = "Nobody's Pad";
// A few keys, so that mappings of different slots often share one.
const int32_t s_keys[5] = {0x1e, 0x1f, 0x20, 0x39, 0xc8};
// Longest session, in steps.
const int s_maxSteps = 200;

}  // namespace

Start SessionGenerator::NextStart()
{
    Start start;
    // Out of 20 rolls, 0 gives no pad (1 in 20), 1 to 11 give one pad (11 in 20), and 12 to 19
    // give two (8 in 20).
    const int roll = Below(20);
    const int pads = roll == 0 ? 0 : roll < 12 ? 1 : 2;
    for (int i = 0; i < pads; ++i) {
        const int number = m_nextPad++;
        start.pads.push_back({number, NewSpec(number)});
    }
    if (Chance(0.3)) {
        const int plugged = static_cast<int>(start.pads.size());
        // With pads plugged in, the default file names one of them 80% of the time, so the dialog
        // often finds a match. Otherwise it names a random name, which may or may not match a pad.
        start.defaultFile = File(plugged > 0 && Chance(0.8) ? start.pads[Below(plugged)].spec.name
                                                            : s_names[Below(3)]);
    }
    return start;
}

VirtualJoystick::Spec SessionGenerator::NewSpec(int number)
{
    VirtualJoystick::Spec spec;
    spec.name = s_names[Below(3)];
    spec.vendor = 0x1234;
    // Every usable pad has a product id of its own, so the test can tell which is open;
    // a product id of 0 makes one that the mapper passes over.
    spec.product = number > 0 && Chance(0.1) ? 0 : static_cast<uint16_t>(0x100 + number);
    spec.axes = 2 + Below(5);
    const int buttons = Below(10);
    // 1 in 10 pads has 4 buttons and 1 in 10 has 20, more than the 16 button bits TargetId reads.
    // The rest have 16.
    spec.buttons = buttons == 0 ? 4 : buttons == 1 ? 20 : 16;
    spec.hats = Chance(0.8) ? 1 : 0;
    return spec;
}

int SessionGenerator::SessionLength()
{
    // Most faults need only a few steps, and short sessions leave time for many of them.
    const double u = std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
    // The seventh power crowds results toward 1. u = 0.5 gives 0.0078 × 199 = 1.55, so 2 steps,
    // and u = 0.9 gives 0.478 × 199 = 95.2, so 96 steps. Half of all sessions have at most 2
    // steps.
    return 1 + static_cast<int>((s_maxSteps - 1) * std::pow(u, 7.0));
}

// 1 to 120 sessions.
int SessionGenerator::SessionsPerDialog() { return 1 + Below(120); }

int SessionGenerator::DevicePad(const SessionState& state)
{
    // The open pad is taken 85% of the time. Otherwise a uniform pick among attached pads, which
    // can still land on the open one.
    if (state.openPad >= 0 && Chance(0.85))
        return state.openPad;
    std::vector<int> attached;
    for (const auto& [number, pad] : state.pads)
        if (pad.attached)
            attached.push_back(number);
    return attached.empty() ? -1 : attached[Below(static_cast<int>(attached.size()))];
}

int SessionGenerator::Button(const PadView& pad)
{
    // 70% of picks fall on the first four buttons. The min keeps a 4-button pad within range.
    return Chance(0.7) ? Below(std::min(4, pad.spec.buttons)) : Below(pad.spec.buttons);
}

int SessionGenerator::TargetId(const SessionState& state, bool* whileHeld)
{
    // Gathers the mapping ids of what the open pad holds: the first 16 button bits and the held
    // hat direction.
    std::vector<int> held;
    if (state.openPad >= 0) {
        const PadView& pad = state.pads.at(state.openPad);
        for (int k = 0; k < 16; ++k)
            if (pad.buttons & (1u << k))
                held.push_back(s_buttonMapIds[k]);
        if (pad.hat >= 0)
            held.push_back(s_hatMapIds[pad.hat]);
    }
    int id;
    // Half the time a held id is chosen when there is one. Otherwise the lamp 2% of the time, then
    // one of the first four buttons, then a hat direction or any of 16 buttons.
    if (!held.empty() && Chance(0.5))
        id = held[Below(static_cast<int>(held.size()))];
    else if (Chance(0.02))
        id = ID_BUTTON_LAMP;
    else if (Chance(0.6))
        id = s_buttonMapIds[Below(4)];
    else if (Chance(0.5))
        id = s_hatMapIds[Below(8)];
    else
        id = s_buttonMapIds[Below(16)];
    *whileHeld = std::find(held.begin(), held.end(), id) != held.end();
    return id;
}

int32_t SessionGenerator::KeyCode() { return s_keys[Below(5)]; }

Mapping SessionGenerator::FileMapping()
{
    // Key 11 times in 20, mouse button 0 to 2 six times, one of the odd mappings three times.
    const int roll = Below(20);
    if (roll < 11)
        return {MAPPING_KEY, KeyCode()};
    if (roll < 17)
        return {MAPPING_MOUSE_BUTTON, Below(3)};
    // What only a file can hold: a code wider than a scan code, a mouse button that is
    // none, and types that press no key at all.
    static const Mapping s_odd[6] = {{MAPPING_KEY, 0x1001e}, {MAPPING_KEY, -1},
                                     {MAPPING_MOUSE_BUTTON, 5}, {3, 10},
                                     {4, 100},                  {9, 1}};
    return s_odd[Below(6)];
}

FileContent SessionGenerator::File(const std::string& joystick)
{
    FileContent file;
    file.exists = true;
    file.joystick = joystick;
    // Each of the first four button slots is mapped 60% of the time, the others 20%, and each hat
    // slot 50%. The remaining slots stay as default-constructed.
    for (int k = 0; k < 16; ++k)
        if (Chance(k < 4 ? 0.6 : 0.2))
            file.buttons[k] = FileMapping();
    for (Mapping& mapping : file.hats)
        if (Chance(0.5))
            mapping = FileMapping();
    if (Chance(0.2)) {
        file.pointer = true;
        file.absoluteX = Below(2);
    }
    return file;
}

Step SessionGenerator::LoadFile(const SessionState& state)
{
    Step step{StepKind::LoadFile};
    // Variant 0 names the open pad, or a random name when none is open. Variant 1 names another
    // attached pad or s_absentName. Variant 2 leaves step.file default-constructed.
    step.fileVariant = Below(3);
    const std::string open = state.openPad >= 0 ? state.pads.at(state.openPad).spec.name : "";
    switch (step.fileVariant) {
    case 0:
        step.file = File(open.empty() ? s_names[Below(3)] : open);
        break;
    case 1: {
        std::vector<std::string> others;
        for (const auto& [number, pad] : state.pads)
            if (pad.attached && pad.spec.name != open)
                others.push_back(pad.spec.name);
        const int count = static_cast<int>(others.size());
        step.file = File(count > 0 && Chance(0.7) ? others[Below(count)] : s_absentName);
        break;
    }
    default:
        break;  // no file
    }
    return step;
}

Step SessionGenerator::NextStep(const SessionState& state)
{
    // Weights of the kinds of step, in the order of the cases below.
    static const int s_weights[] = {26, 22, 10, 10, 10, 3, 6, 52, 6, 20, 4, 1, 2, 3, 3, 2};
    static const int s_total = [] {
        int total = 0;
        for (int weight : s_weights)
            total += weight;
        return total;
    }();

    // Walks the cumulative weights, which total 180. A roll of 50 subtracts 26 to leave 24, then
    // 22 to leave 2, which is below 10, so choice 2 (HatTo).
    int roll = Below(s_total);
    int choice = 0;
    while (roll >= s_weights[choice])
        roll -= s_weights[choice++];

    // The pad is drawn before the kind so every device case shares it. Since step starts as a
    // Poll, a device kind with no pad stays a poll cycle.
    const int number = DevicePad(state);
    const PadView* pad = number >= 0 ? &state.pads.at(number) : nullptr;
    Step step{StepKind::Poll};
    step.pad = number;
    switch (choice) {
    case 0:
    case 1:
        if (!pad)
            break;
        // Case 1 releases only when buttons are held; otherwise it presses like case 0. The
        // release mask is a random subset of the held bits, redrawn until non-empty.
        if (choice == 1 && pad->buttons != 0) {
            step.kind = StepKind::ReleaseButtons;
            do
                step.buttons = pad->buttons & static_cast<uint32_t>(m_random());
            while (step.buttons == 0);
        } else {
            step.kind = StepKind::PressButtons;
            // One to three picks are ORed together. Repeated picks coincide, so the mask can have
            // fewer bits than picks.
            const int count = 1 + Below(3);
            for (int i = 0; i < count; ++i)
                step.buttons |= 1u << Button(*pad);
        }
        break;
    case 2:
        if (pad) {
            step.kind = StepKind::HatTo;
            step.direction = Below(8);
        }
        break;
    case 3:
        if (pad) {
            step.kind = pad->hat < 0 ? StepKind::HatTo : StepKind::HatRoll;
            // Rolls to a neighbouring direction: +1 or +7 (that is, −1) modulo 8, so hat 0 goes to
            // 1 or 7. A centred hat gets a plain HatTo.
            step.direction = pad->hat < 0 ? Below(8) : (pad->hat + (Chance(0.5) ? 1 : 7)) % 8;
        }
        break;
    case 4:
        if (pad)
            step.kind = StepKind::HatCentre;
        break;
    case 5:
        if (pad) {
            step.kind = StepKind::HatFlicker;
            step.direction = Below(8);
            // Two to six cycles.
            step.cycles = 2 + Below(5);
        }
        break;
    case 6:
        if (pad) {
            step.kind = StepKind::AxisMove;
            step.axis = Below(pad->spec.axes);
            static const int s_positions[3] = {0, 32767, 65535};
            // Half the time an end or the middle of the range, otherwise any value from 0 to
            // 65535.
            step.position = Chance(0.5) ? s_positions[Below(3)] : Below(65536);
        }
        break;
    case 7:
        break;  // a poll cycle
    case 8:
        step.kind = StepKind::Idle;
        break;
    case 9:
        step.kind = StepKind::MappingEvent;
        // A code is drawn only for a Key or MouseButton answer. posted is true for 40% of mapping
        // events.
        step.answer = static_cast<Answer>(Below(3));
        step.targetId = TargetId(state, &step.whileHeld);
        if (step.answer == Answer::Key)
            step.code = KeyCode();
        else if (step.answer == Answer::MouseButton)
            step.code = Below(3);
        step.posted = Chance(0.4);
        break;
    case 10:
        step.kind = StepKind::CaptureAnswer;
        step.targetId = TargetId(state, &step.whileHeld);
        step.cycles = Below(4);
        step.capture = static_cast<CaptureAnswerKind>(Below(7));
        step.code = KeyCode();
        break;
    case 11:
        // Replaces the whole step, so the pad drawn above is dropped.
        step = LoadFile(state);
        break;
    case 12:
        step.kind = StepKind::Switch;
        break;
    case 13:
        if (pad)
            step.kind = StepKind::Unplug;
        break;
    case 14: {
        std::vector<int> unplugged;
        for (const auto& [padNumber, view] : state.pads)
            if (!view.attached)
                unplugged.push_back(padNumber);
        // With no unplugged pad, falls through to attaching a new pad. Attaching is capped at
        // three attached pads, and at the cap the step stays a poll cycle.
        if (!unplugged.empty()) {
            step.kind = StepKind::Replug;
            step.pad = unplugged[Below(static_cast<int>(unplugged.size()))];
            break;
        }
    }
        [[fallthrough]];
    case 15: {
        int attached = 0;
        for (const auto& [padNumber, view] : state.pads)
            attached += view.attached;
        if (attached < 3) {
            step.kind = StepKind::AttachPad;
            step.setup.number = m_nextPad++;
            step.setup.spec = NewSpec(step.setup.number);
        }
        break;
    }
    }
    return step;
}

Step SessionGenerator::CaptureDialog(const SessionState& state, CaptureAnswerKind answer)
{
    Step step{StepKind::CaptureDialog};
    step.capture = answer;
    // Redraws until the id is not ID_BUTTON_LAMP. whileHeld is rewritten on each draw, so it
    // matches the final id.
    do
        step.targetId = TargetId(state, &step.whileHeld);
    while (step.targetId == ID_BUTTON_LAMP);
    step.code = KeyCode();
    return step;
}

std::vector<Step> SessionGenerator::RestSteps(const SessionState& state)
{
    std::vector<Step> steps;
    // Only attached pads can be changed, so unplugged ones are skipped. The two polls at the end
    // give the fixture the two rest cycles its nothing-held check waits for.
    for (const auto& [number, pad] : state.pads) {
        if (!pad.attached)
            continue;
        if (pad.buttons != 0) {
            Step release{StepKind::ReleaseButtons};
            release.pad = number;
            release.buttons = pad.buttons;
            steps.push_back(release);
        }
        if (pad.hat >= 0) {
            Step centre{StepKind::HatCentre};
            centre.pad = number;
            steps.push_back(centre);
        }
    }
    steps.push_back(Step{StepKind::Poll});
    steps.push_back(Step{StepKind::Poll});
    return steps;
}

Step SessionGenerator::Close()
{
    Step step{StepKind::Close};
    // The close box is chosen half the time, with 0 to 2 cycles.
    step.closeBox = Chance(0.5);
    step.cycles = Below(3);
    return step;
}
