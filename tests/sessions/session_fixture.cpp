/*
 * Replays scripted sessions against a mapper dialog, virtual pads and a test platform, checking
 * after every step that the keys and mouse buttons sent stay balanced. Begin resets all state,
 * writes the starting default file, plugs the pads and opens the dialog; Execute applies one step
 * and then Check; Finish closes the dialog and Abandon tears everything down. Check moves the
 * platform's recorded calls into the ledger and keeps only the first failure, after which Execute
 * refuses further steps. PollCycle counts consecutive cycles in which the open pad stays at rest,
 * and Check uses that count to demand that nothing is still held.
 */
#include "tests/sessions/session_fixture.h"

#include <cstdio>
#include <fstream>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/timer.h>

#include "mapper/ids.h"
#include "mapper/key_capture_dialog.h"
#include "platform/joystick.h"
#include "tests/support/log_capture.h"

namespace {

const char* const s_defaultFile = "default.kbm";
const char* const s_loadedFile = "session.kbm";
const char* const s_missingFile = "missing.kbm";

// The time-out's answer comes at the next tick of the dialog's 100 ms timer instead of
// after ten seconds: its stop watch is set just past the limit.
const long s_pastTimeOut = 10050;
// A capture dialog still open after this long has failed to answer.
const int s_captureWatchdogMs = 5000;

// Removing first means a FileContent that does not exist leaves no file behind from an earlier
// session.
void WriteFile(const char* path, const FileContent& file)
{
    std::remove(path);
    if (!file.exists)
        return;
    std::ofstream out(path, std::ios::binary);
    out << FileText(file);
}

// A capture dialog already being deleted is skipped, so one that has answered and awaits its idle
// deletion is not found again.
KeyCaptureDialog* OpenCaptureDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<KeyCaptureDialog*>(window))
            if (!dialog->IsBeingDeleted())
                return dialog;
    return nullptr;
}

// Sends the click straight into the button's own handler chain; with no window of that id nothing
// happens.
void Click(int id)
{
    wxWindow* button = wxWindow::FindWindowById(id);
    if (!button)
        return;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// What the open capture dialog is told, once its modal loop runs.
void AnswerCaptureDialog(CaptureAnswerKind kind)
{
    KeyCaptureDialog* dialog = OpenCaptureDialog();
    if (!dialog)
        return;
    switch (kind) {
    case CaptureAnswerKind::Key:
    case CaptureAnswerKind::KeyAndTimeOut:
        break;  // the held key is read by the dialog's own next event
    case CaptureAnswerKind::Left: Click(ID_CAPTURE_LEFT); break;
    case CaptureAnswerKind::Middle: Click(ID_CAPTURE_MIDDLE); break;
    case CaptureAnswerKind::Right: Click(ID_CAPTURE_RIGHT); break;
    case CaptureAnswerKind::Cancel: Click(ID_CAPTURE_CANCEL); break;
    case CaptureAnswerKind::TimeOut: dialog->m_stopWatch.Start(s_pastTimeOut); break;
    }
}

// The mapping that the capture dialog's answer leaves.
Mapping CaptureResult(const Step& step)
{
    switch (step.capture) {
    case CaptureAnswerKind::Key: return {MAPPING_KEY, step.code};
    case CaptureAnswerKind::Left: return {MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_LEFT};
    case CaptureAnswerKind::Middle: return {MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_MIDDLE};
    case CaptureAnswerKind::Right: return {MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_RIGHT};
    // Cancel, TimeOut and KeyAndTimeOut all expect no mapping; for KeyAndTimeOut the clear follows
    // the key.
    default: return {MAPPING_NONE, 0};
    }
}

}  // namespace

// Abandoning here keeps the dialog and pads from outliving the fixture.
SessionFixture::~SessionFixture() { Abandon(); }

void SessionFixture::Begin(const Start& start)
{
    // Abandoning first lets a new session start cleanly even when the previous one was left open;
    // a rest pad of -1 means no open pad has been seen yet.
    Abandon();
    m_failure.clear();
    m_ledger.Clear();
    m_restPad = -1;
    m_restCycles = 0;
    LogCapture::Instance().Clear();
    m_platform.ReleaseAllKeys();

    // Written before any pad is plugged or the dialog opened, so the file is in place from the
    // dialog's start.
    WriteFile(s_defaultFile, start.defaultFile);
    for (const PadSetup& setup : start.pads)
        Plug(setup.number, setup.spec);
    OpenDialog();
    // Checked at once so anything the dialog sends while opening is counted.
    Check();
}

bool SessionFixture::Execute(const Step& step)
{
    // After the first failure every step is skipped, and false tells the caller to stop.
    if (!m_failure.empty())
        return false;

    // Null for an unknown or unplugged pad; the pad steps then do nothing, but Check still runs.
    Pad* pad = AttachedPad(step.pad);
    switch (step.kind) {
    case StepKind::PressButtons:
    case StepKind::ReleaseButtons:
        if (pad)
            SetButtons(*pad, step.buttons, step.kind == StepKind::PressButtons);
        break;
    case StepKind::HatTo:
    case StepKind::HatRoll:
    case StepKind::HatCentre:
        if (pad)
            SetHat(*pad, step.kind == StepKind::HatCentre ? -1 : step.direction);
        break;
    case StepKind::HatFlicker:
        // Even cycles set the direction and odd ones centre, each followed by a poll: cycles = 3
        // gives direction, centre, direction and leaves the hat pressed.
        for (int cycle = 0; cycle < step.cycles; ++cycle) {
            if (pad)
                SetHat(*pad, cycle % 2 == 0 ? step.direction : -1);
            PollCycle();
        }
        break;
    case StepKind::AxisMove:
        // An axis beyond the pad's spec is ignored.
        if (pad && step.axis < pad->spec.axes)
            pad->device->SetAxis(step.axis, step.position);
        break;
    case StepKind::Poll:
        PollCycle();
        break;
    case StepKind::Idle:
        RunIdle();
        break;
    case StepKind::MappingEvent: {
        // Indexed by the Answer value, so this order has to follow Answer's enumerators.
        static const wxEventType s_types[3] = {wxEVT_MAPPING_KEY, wxEVT_MAPPING_MOUSE_BUTTON,
                                               wxEVT_MAPPING_CLEAR};
        wxCommandEvent event(s_types[static_cast<int>(step.answer)], step.targetId);
        event.SetExtraLong(step.answer == Answer::Clear ? 0 : step.code);
        PostOrProcess(event, step.posted);
        break;
    }
    case StepKind::CaptureAnswer: {
        // What the open capture dialog lets happen: poll cycles, its posted answer, and
        // the idle step that handles the answer and deletes the dialog.
        for (int cycle = 0; cycle < step.cycles; ++cycle)
            PollCycle();
        // Every answer is posted rather than processed, so it waits in the queue until the idle
        // step.
        const auto post = [this, &step](wxEventType type, int32_t code) {
            wxCommandEvent event(type, step.targetId);
            event.SetExtraLong(code);
            PostOrProcess(event, true);
        };
        switch (step.capture) {
        case CaptureAnswerKind::Key: post(wxEVT_MAPPING_KEY, step.code); break;
        case CaptureAnswerKind::Left: post(wxEVT_MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_LEFT); break;
        case CaptureAnswerKind::Middle:
            post(wxEVT_MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_MIDDLE);
            break;
        case CaptureAnswerKind::Right: post(wxEVT_MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_RIGHT); break;
        case CaptureAnswerKind::Cancel:
        case CaptureAnswerKind::TimeOut: post(wxEVT_MAPPING_CLEAR, 0); break;
        case CaptureAnswerKind::KeyAndTimeOut:
            // A key read on the very tick that times out: the key, then the cancel's clear.
            post(wxEVT_MAPPING_KEY, step.code);
            post(wxEVT_MAPPING_CLEAR, 0);
            break;
        }
        RunIdle();
        break;
    }
    case StepKind::CaptureDialog:
        CaptureDialog(step);
        break;
    case StepKind::LoadFile:
        LoadFile(step);
        break;
    case StepKind::Switch: {
        // Unlike Click, this event carries no event object.
        wxCommandEvent click(wxEVT_BUTTON, ID_SWITCH_JOYSTICK);
        Dialog().ProcessWindowEvent(click);
        break;
    }
    case StepKind::Unplug:
        if (pad) {
            // The entry and its spec stay so Replug can rebuild the device; buttons and hat are
            // reset because a fresh device starts released.
            pad->device.reset();
            pad->buttons = 0;
            pad->hat = -1;
        }
        break;
    case StepKind::Replug: {
        // Only a known pad that is currently unplugged is plugged again; any other number is
        // ignored.
        auto found = m_pads.find(step.pad);
        if (found != m_pads.end() && !found->second.device)
            Plug(step.pad, found->second.spec);
        break;
    }
    case StepKind::AttachPad:
        // A number already present, even unplugged, is left as it is.
        if (m_pads.count(step.setup.number) == 0)
            Plug(step.setup.number, step.setup.spec);
        break;
    case StepKind::Close:
        CloseDialog(step.closeBox, step.cycles);
        break;
    }
    Check();
    return m_failure.empty();
}

void SessionFixture::Finish()
{
    // After a failure the dialog is not closed the normal way, only abandoned, so the close adds
    // no second failure.
    if (m_failure.empty() && DialogExists())
        CloseDialog(true, 0);
    Abandon();
}

void SessionFixture::Abandon()
{
    // Destroys the dialog without the close path, then releases platform keys and discards what
    // was sent so nothing reaches the next session.
    if (DialogExists())
        DestroyDialog();
    m_pads.clear();
    m_platform.ReleaseAllKeys();
    ClearSent();
}

SessionState SessionFixture::State()
{
    SessionState state;
    for (const auto& [number, pad] : m_pads)
        state.pads[number] = PadView{pad.spec, pad.device != nullptr, pad.buttons, pad.hat};
    state.openPad = OpenPad();
    return state;
}

void SessionFixture::Plug(int number, const VirtualJoystick::Spec& spec)
{
    // operator[] creates or reuses the entry, so plugging a number again replaces its device and
    // resets its recorded buttons and hat.
    Pad& pad = m_pads[number];
    pad.spec = spec;
    pad.device = std::make_unique<VirtualJoystick>(spec);
    pad.buttons = 0;
    pad.hat = -1;
}

SessionFixture::Pad* SessionFixture::AttachedPad(int number)
{
    auto found = m_pads.find(number);
    return found != m_pads.end() && found->second.device ? &found->second : nullptr;
}

void SessionFixture::SetButtons(Pad& pad, uint32_t mask, bool down)
{
    // Capped at 32 because the mask is 32 bits; bits past the pad's button count are ignored, so
    // mask 0b101 on a two-button pad sets only button 0.
    for (int button = 0; button < pad.spec.buttons && button < 32; ++button) {
        if (!(mask & (1u << button)))
            continue;
        pad.device->SetButton(button, down);
        if (down)
            pad.buttons |= 1u << button;
        else
            pad.buttons &= ~(1u << button);
    }
}

void SessionFixture::SetHat(Pad& pad, int direction)
{
    // On a pad without hats the step is ignored and the recorded hat keeps its value.
    if (pad.spec.hats == 0)
        return;
    pad.device->SetHat(direction);
    pad.hat = direction;
}

void SessionFixture::PollCycle()
{
    // The count grows only when the same pad is open before and after the cycle and is at rest; a
    // change of pad, no open pad (-1) or a held button or hat resets it to 0.
    const int before = OpenPad();
    Cycle();
    const int after = OpenPad();
    if (before >= 0 && before == after && AtRest(after))
        ++m_restCycles;
    else
        m_restCycles = 0;
    m_restPad = after;
}

int SessionFixture::OpenPad()
{
    if (!DialogExists())
        return -1;
    const Joystick* joystick = Dialog().m_joystick;
    if (!joystick || !joystick->IsOk())
        return -1;
    // Every pad that the mapper can open has a product id of its own.
    const int product = joystick->GetProductId();
    // The first plugged pad with that product id; unplugged entries are skipped.
    for (const auto& [number, pad] : m_pads)
        if (pad.device && pad.spec.product == product)
            return number;
    return -1;
}

bool SessionFixture::AtRest(int number) const
{
    const Pad& pad = m_pads.at(number);
    // A hat below 0 is centred; a pad without hats counts as at rest whatever its recorded hat
    // says.
    return pad.buttons == 0 && (pad.spec.hats == 0 || pad.hat < 0);
}

void SessionFixture::PostOrProcess(wxCommandEvent& event, bool posted)
{
    // A posted event waits in the handler's queue; otherwise it is handled before this returns.
    if (posted)
        Dialog().GetEventHandler()->AddPendingEvent(event);
    else
        Dialog().ProcessWindowEvent(event);
}

void SessionFixture::CaptureDialog(const Step& step)
{
    // A key answer is a key held on the keyboard that the dialog reads; the other answers
    // are given once the dialog's modal loop runs.
    const bool key = step.capture == CaptureAnswerKind::Key;
    if (key)
        m_platform.HoldKey(step.code);
    // Deferred with CallAfter because the click below does not return until the capture dialog's
    // modal loop ends; the answer has to come from inside that loop.
    wxTheApp->CallAfter([kind = step.capture] { AnswerCaptureDialog(kind); });

    // Closes a capture dialog still open after 5 seconds, so the click returns and the session
    // fails instead of hanging; stuck records that it fired.
    wxTimer watchdog;
    bool stuck = false;
    watchdog.Bind(wxEVT_TIMER, [&stuck](wxTimerEvent&) {
        if (KeyCaptureDialog* dialog = OpenCaptureDialog()) {
            stuck = true;
            dialog->Close(true);
        }
    });
    watchdog.StartOnce(s_captureWatchdogMs);

    wxCommandEvent click(wxEVT_BUTTON, step.targetId);
    click.SetEventObject(wxWindow::FindWindowById(step.targetId));
    Dialog().ProcessWindowEvent(click);

    watchdog.Stop();
    // Released afterwards so the key is not still held on the platform in later steps.
    if (key)
        m_platform.HoldKey(step.code, false);
    const Mapping answered = MappingOf(step.targetId);
    const Mapping expected = CaptureResult(step);
    const bool answeredRight = answered.type == expected.type && answered.code == expected.code;
    // Only the first failure is kept; a later mismatch leaves the message alone.
    if ((stuck || !answeredRight) && m_failure.empty())
        m_failure = "the key-capture dialog did not answer " + DescribeMapping(expected) + " for " +
                    DescribeSlot(step.targetId) + " (the mapping is " +
                    DescribeMapping(answered) + ")";
}

Mapping SessionFixture::MappingOf(int id)
{
    // Button slots are looked up among 16 ids and hat slots among 8; any other id reads as no
    // mapping.
    for (int k = 0; k < 16; ++k)
        if (id == s_buttonMapIds[k])
            return Dialog().m_buttonMap[k];
    for (int k = 0; k < 8; ++k)
        if (id == s_hatMapIds[k])
            return Dialog().m_hatMap[k];
    return Mapping{MAPPING_NONE, 0};
}

void SessionFixture::LoadFile(const Step& step)
{
    // Variant 2 uses its own path; since WriteFile deletes before writing, step.file alone decides
    // whether the loaded path exists.
    const char* path = step.fileVariant == 2 ? s_missingFile : s_loadedFile;
    WriteFile(path, step.file);
    Dialog().LoadConfig(wxString(path).wx_str());
}

void SessionFixture::CloseDialog(bool closeBox, int cycles)
{
    if (closeBox) {
        Dialog().Close();
    } else {
        wxCommandEvent click(wxEVT_BUTTON, ID_CLOSE);
        Dialog().ProcessWindowEvent(click);
    }
    // The dialog stays, and its joystick is polled, until the idle step deletes it.
    for (int cycle = 0; cycle < cycles && DialogExists(); ++cycle)
        PollCycle();
    RunIdle();
    if (DialogExists() && m_failure.empty())
        m_failure = "the dialog was not deleted at the idle step after the close";
    Check();
}

void SessionFixture::Check()
{
    // The calls are moved into the ledger and cleared even after a failure, so none is counted
    // twice and the platform's record does not grow.
    m_ledger.Add(m_platform.Calls());
    ClearSent();
    if (!m_failure.empty())
        return;

    // Over-releases are checked first and fail at once, whether or not the dialog still exists.
    const std::string over = m_ledger.Overreleased();
    if (!over.empty()) {
        m_failure = "released more often than pressed: " + over;
        return;
    }
    // With the dialog gone, every press must already have been released.
    if (!DialogExists()) {
        const std::string held = m_ledger.Held();
        if (!held.empty())
            m_failure = "still held once the dialog was deleted: " + held;
        return;
    }
    const int open = OpenPad();
    // A different open pad restarts the rest count.
    if (open != m_restPad) {
        m_restPad = open;
        m_restCycles = 0;
    }
    if (open < 0 || !AtRest(open))
        m_restCycles = 0;
    // After a step releases everything, the first poll cycle makes the count 1 and the second
    // makes it 2; from then on anything still pressed is a failure.
    if (m_restCycles >= 2) {
        const std::string held = m_ledger.Held();
        if (!held.empty())
            m_failure = "still held with pad #" + std::to_string(open) +
                        " at rest for two poll cycles: " + held;
    }
}
