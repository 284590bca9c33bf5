/*
 * Helpers for mapper dialog tests: equality and gtest printing for input events and mappings,
 * decoding of the platform's sent INPUT records into events, and bitmap comparison to tell which
 * image a lamp shows. MapperFixture runs each test in a fresh temporary directory with a dialog it
 * owns. A test attaches virtual pads, opens the dialog, then drives poll cycles with Cycle or
 * CycleBatch, which return only the batches sent during that cycle. RunIdle delivers posted events
 * and idle work, and the destructor destroys any dialog still open before it removes the
 * directory.
 */
#include "tests/support/mapper_fixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>

#include "mapper/layout/lamp_bitmaps.h"
#include "mapper/layout/mapper_dialog_layout.h"
#include "platform/joystick.h"
#include "tests/support/log_capture.h"

bool operator==(const InputEvent& a, const InputEvent& b)
{
    return a.type == b.type && a.a == b.a && a.b == b.b;
}

void PrintTo(const InputEvent& event, std::ostream* out)
{
    *out << "{" << event.type << ", " << event.a << ", " << event.b << "}";
}

bool operator==(const Mapping& a, const Mapping& b) { return a.type == b.type && a.code == b.code; }

void PrintTo(const Mapping& mapping, std::ostream* out)
{
    *out << "{" << mapping.type << ", " << mapping.code << "}";
}

// Keyboard records become key events by scan code, with 1 for down and 0 for key-up. Mouse records
// are told apart by their flags: absolute moves first, then a bare move flag, then exactly one
// button flag. Any other flag combination fails the test and decodes as all zeros.
InputEvent DecodeInput(const INPUT& record)
{
    if (record.type == INPUT_KEYBOARD)
        return {INPUT_EVENT_KEY, record.ki.wScan, (record.ki.dwFlags & KEYEVENTF_KEYUP) ? 0 : 1};
    const DWORD flags = record.mi.dwFlags;
    if (flags & MOUSEEVENTF_ABSOLUTE)
        return {INPUT_EVENT_MOVE_ABSOLUTE, record.mi.dx, record.mi.dy};
    // An exact match: a move flag combined with any other flag falls through to the button table
    // and then fails.
    if (flags == MOUSEEVENTF_MOVE)
        return {INPUT_EVENT_MOVE_RELATIVE, record.mi.dx, record.mi.dy};
    static const struct {
        DWORD flag;
        int button;
        int down;
    } s_buttons[] = {
        {MOUSEEVENTF_LEFTDOWN, MOUSE_BUTTON_LEFT, 1},     {MOUSEEVENTF_LEFTUP, MOUSE_BUTTON_LEFT, 0},
        {MOUSEEVENTF_MIDDLEDOWN, MOUSE_BUTTON_MIDDLE, 1}, {MOUSEEVENTF_MIDDLEUP, MOUSE_BUTTON_MIDDLE, 0},
        {MOUSEEVENTF_RIGHTDOWN, MOUSE_BUTTON_RIGHT, 1},   {MOUSEEVENTF_RIGHTUP, MOUSE_BUTTON_RIGHT, 0},
    };
    for (const auto& button : s_buttons)
        if (flags == button.flag)
            return {INPUT_EVENT_MOUSE_BUTTON, button.button, button.down};
    ADD_FAILURE() << "a mouse record with the flags " << flags;
    return {0, 0, 0};
}

// Two invalid bitmaps count as equal, and one valid with one invalid as different. Valid bitmaps
// are compared by size, by whether they have a mask, by the RGB bytes of every pixel, and by the
// mask colour when masked.
bool SameImage(const wxBitmap& a, const wxBitmap& b)
{
    if (!a.IsOk() || !b.IsOk())
        return a.IsOk() == b.IsOk();
    const wxImage first = a.ConvertToImage();
    const wxImage second = b.ConvertToImage();
    if (first.GetSize() != second.GetSize() || first.HasMask() != second.HasMask())
        return false;
    // wxImage data holds three bytes per pixel, so this length covers every pixel.
    const size_t bytes = static_cast<size_t>(first.GetWidth()) * first.GetHeight() * 3;
    if (std::memcmp(first.GetData(), second.GetData(), bytes) != 0)
        return false;
    return !first.HasMask() || (first.GetMaskRed() == second.GetMaskRed() &&
                                first.GetMaskGreen() == second.GetMaskGreen() &&
                                first.GetMaskBlue() == second.GetMaskBlue());
}

// Returns the index of whichever of the ten hat lamp images is shown, or -1 when none matches.
int HatLampImage(const wxStaticBitmap* lamp)
{
    const wxBitmap shown = lamp->GetBitmap();
    for (unsigned index = 0; index < 10; ++index)
        if (SameImage(shown, HatLampBitmaps(index)))
            return static_cast<int>(index);
    return -1;
}

// Gives 1 for the button's on image, 0 for its off image, and -1 for neither.
int ButtonLampState(const wxStaticBitmap* lamp, int button)
{
    const wxBitmap shown = lamp->GetBitmap();
    if (SameImage(shown, ButtonLampOnBitmaps(button)))
        return 1;
    if (SameImage(shown, ButtonLampOffBitmaps(button)))
        return 0;
    return -1;
}

MapperFixture::MapperFixture()
{
    // Kept coordinates of absolute moves read back as -1 (see the header).
    m_platform.SetScreenSize(65536, 65536);
    m_platform.SetPointer(-1, -1);
    LogCapture::Instance().Clear();

    // The previous directory is saved so the destructor can go back to it before removing the
    // temporary one.
    m_previousDirectory = std::filesystem::current_path().string();
    // mkdtemp replaces the X's in place, so the pattern must be a writable array rather than a
    // literal.
    char pattern[] = "/tmp/tarnel-test-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("mkdtemp failed");
    m_workDirectory = pattern;
    std::filesystem::current_path(m_workDirectory);
}

// The dialog is destroyed before the pads are released, and the working directory is restored
// before the temporary one is removed.
MapperFixture::~MapperFixture()
{
    if (m_dialog)
        DestroyDialog();
    m_pads.clear();
    std::filesystem::current_path(m_previousDirectory);
    std::filesystem::remove_all(m_workDirectory);
}

VirtualJoystick& MapperFixture::AttachPad(const VirtualJoystick::Spec& spec)
{
    m_pads.push_back(std::make_unique<VirtualJoystick>(spec));
    return *m_pads.back();
}

MapperDialog& MapperFixture::OpenDialog()
{
    // The platform's call log is cleared after construction, so a test sees only the calls made
    // after opening.
    m_dialog = new MapperDialog(wxT("Vendrel"), 50, 50, 450, 300);
    m_platform.ClearCalls();
    return *m_dialog;
}

void MapperFixture::DestroyDialog()
{
    // The dialog leaves its joystick open for the process's end; a test ends sooner.
    Joystick* open = m_dialog->m_joystick;
    // The joystick pointer was read first because it can no longer be reached once the dialog is
    // deleted.
    delete m_dialog.get();
    delete open;
}

void MapperFixture::RunIdle()
{
    // The joystick is taken before idle processing, since idle work may delete the dialog; if it
    // did, the joystick the dialog left open is deleted here.
    Joystick* open = m_dialog ? m_dialog->m_joystick : nullptr;
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    if (!m_dialog)
        delete open;
}

// With an open joystick the poll runs through its Notify, otherwise the dialog polls directly; the
// batches sent before the cycle are cut off, leaving only this cycle's.
Batches MapperFixture::Cycle()
{
    const size_t before = m_platform.SentBatches().size();
    if (m_dialog->m_joystick)
        m_dialog->m_joystick->Notify();
    else
        m_dialog->Poll();
    Batches all = Sent();
    return Batches(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
}

// Expects exactly one batch from the cycle; any other count fails the test and returns no events.
Events MapperFixture::CycleBatch()
{
    Batches batches = Cycle();
    if (batches.size() != 1) {
        ADD_FAILURE() << "the cycle sent " << batches.size() << " batches";
        return Events();
    }
    return batches.front();
}

// Decodes every batch the platform reports as sent, keeping their order.
Batches MapperFixture::Sent() const
{
    Batches batches;
    for (const std::vector<INPUT>& records : m_platform.SentBatches()) {
        Events events;
        for (const INPUT& record : records)
            events.push_back(DecodeInput(record));
        batches.push_back(events);
    }
    return batches;
}

// Reads the joystick group box's label through the global sizer, as UTF-8.
std::string MapperFixture::JoystickBoxLabel() const
{
    return std::string(g_joystickBoxSizer->GetStaticBox()->GetLabel().utf8_str());
}
