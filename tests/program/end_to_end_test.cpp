// From a virtual pad through the poll cycle and the real X11 backend to a real X client:
// what a focused application receives of the batches the mapper flushes.

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

#include "mapper/ids.h"
#include "mapper/mapper_dialog.h"
#include "platform/joystick.h"
#include "tests/support/virtual_joystick.h"
// Xlib's macros clash with other headers, so it comes last.
#include "tests/support/x_client.h"
#include <X11/keysym.h>

namespace {

using Type = XClient::EventType;

// Each test runs with a fresh temporary directory as the working directory, so files written to
// relative paths land there and are removed with it.
class EndToEnd : public testing::Test {
protected:
    EndToEnd()
    {
        m_previousDirectory = std::filesystem::current_path().string();
        // mkdtemp overwrites the XXXXXX in place, so afterwards pattern names the created
        // directory; a failure throws before the working directory changes.
        char pattern[] = "/tmp/tarnel-e2e-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("mkdtemp failed");
        m_directory = pattern;
        std::filesystem::current_path(m_directory);

        m_client = std::make_unique<XClient>();
        m_pad = std::make_unique<VirtualJoystick>();
        // Created after the virtual pad, whose opening SetUp then checks through m_joystick; the
        // fixture owns this raw pointer and frees it in CloseDialog.
        m_dialog = new MapperDialog(wxT("Vendrel"), 50, 50, 450, 300);
    }
    // Teardown runs in reverse: the dialog and its joystick first, then the pad, then the client;
    // the old working directory is restored before the temporary one is removed, so the process is
    // no longer inside it.
    ~EndToEnd() override
    {
        CloseDialog();
        m_pad.reset();
        m_client.reset();
        std::filesystem::current_path(m_previousDirectory);
        std::filesystem::remove_all(m_directory);
    }

    // Every test drives the pad through the open joystick; without one it fails here
    // instead of ending the whole run on a null joystick.
    void SetUp() override { ASSERT_NE(nullptr, m_dialog->m_joystick) << "the dialog opened no joystick"; }

    void CloseDialog()
    {
        // Null once a test has already closed the dialog, which makes the destructor's call a
        // no-op.
        if (!m_dialog)
            return;
        // The dialog leaves its joystick open for the process's end; a test ends sooner.
        Joystick* open = m_dialog->m_joystick;
        delete m_dialog;
        m_dialog = nullptr;
        delete open;
    }

    // One poll cycle, run synchronously by calling the joystick's Notify.
    void Cycle() { m_dialog->m_joystick->Notify(); }

    // The events received, waiting until there are count of them.
    std::vector<XClient::Event> Receive(std::size_t count)
    {
        // EXPECT rather than ASSERT: a time-out records a failure but still returns what did
        // arrive, and ExpectReceived's size check then reports the mismatch. Clearing makes the
        // next call see only newer events.
        EXPECT_TRUE(m_client->WaitForEvents(count)) << "waited for " << count << " events";
        std::vector<XClient::Event> events = m_client->Events();
        m_client->Clear();
        return events;
    }

    std::pair<int, int> Pointer() const
    {
        int x = 0, y = 0;
        m_client->PointerPosition(&x, &y);
        return {x, y};
    }

    std::unique_ptr<XClient> m_client;
    std::unique_ptr<VirtualJoystick> m_pad;
    MapperDialog* m_dialog = nullptr;
    std::string m_directory;
    std::string m_previousDirectory;
};

struct Received {
    Type type;
    unsigned detail;
};

// Motion events are dropped before comparing, and the rest must match in order; ASSERT_EQ on the
// sizes stops before the loop can index past either vector.
void ExpectReceived(const std::vector<Received>& expected, const std::vector<XClient::Event>& events)
{
    std::vector<XClient::Event> relevant;
    for (const XClient::Event& event : events)
        if (event.type != Type::Motion)
            relevant.push_back(event);
    ASSERT_EQ(expected.size(), relevant.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(static_cast<int>(expected[i].type), static_cast<int>(relevant[i].type)) << "event " << i;
        EXPECT_EQ(expected[i].detail, relevant[i].detail) << "event " << i;
    }
}

TEST_F(EndToEnd, ButtonsAndHatPressAndReleaseKeys)
{
    ASSERT_NE(nullptr, m_dialog->m_joystick);
    // Pressing buttons 0 and 1 (mask 0b11) is expected to reach the slots ID_BUTTON_MAP and
    // ID_BUTTON_MAP + 2, so in these tests button k maps through ID_BUTTON_MAP + 2 × k.
    m_dialog->SetMapping(ID_BUTTON_MAP, MAPPING_KEY, 0x39);      // space
    m_dialog->SetMapping(ID_BUTTON_MAP + 2, MAPPING_KEY, 0x9d);  // right control
    m_dialog->SetMapping(ID_HAT_MAP, MAPPING_KEY, 0xc8);         // uparrow
    const unsigned space = XKeycode(XK_space);
    const unsigned control = XKeycode(XK_Control_R);
    const unsigned up = XKeycode(XK_Up);

    m_pad->SetButtons(0b11);
    Cycle();
    ExpectReceived({{Type::KeyDown, space}, {Type::KeyDown, control}}, Receive(2));
    m_pad->SetButtons(0);
    Cycle();
    ExpectReceived({{Type::KeyUp, space}, {Type::KeyUp, control}}, Receive(2));

    // Two cycles run before exactly one KeyDown is collected for the hat; setting -1 centres it
    // and releases the key.
    m_pad->SetHat(0);
    Cycle();
    Cycle();
    ExpectReceived({{Type::KeyDown, up}}, Receive(1));
    m_pad->SetHat(-1);
    Cycle();
    ExpectReceived({{Type::KeyUp, up}}, Receive(1));
}

TEST_F(EndToEnd, MouseButtons)
{
    m_dialog->SetMapping(ID_BUTTON_MAP + 4, MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_LEFT);
    m_dialog->SetMapping(ID_BUTTON_MAP + 6, MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_MIDDLE);
    m_dialog->SetMapping(ID_BUTTON_MAP + 8, MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_RIGHT);
    // 0b11100 presses buttons 2, 3 and 4, i.e. slots ID_BUTTON_MAP + 4, + 6 and + 8, arriving as X
    // buttons 1, 2 and 3.
    m_pad->SetButtons(0b11100);
    Cycle();
    ExpectReceived({{Type::ButtonDown, 1}, {Type::ButtonDown, 2}, {Type::ButtonDown, 3}}, Receive(3));
    m_pad->SetButtons(0);
    Cycle();
    ExpectReceived({{Type::ButtonUp, 1}, {Type::ButtonUp, 2}, {Type::ButtonUp, 3}}, Receive(3));
}

TEST_F(EndToEnd, HeldKeysComeUpWhenTheDialogGoes)
{
    m_dialog->SetMapping(ID_BUTTON_MAP, MAPPING_KEY, 0x39);
    m_pad->SetButton(0, true);
    Cycle();
    ExpectReceived({{Type::KeyDown, XKeycode(XK_space)}}, Receive(1));
    // Deleting the dialog alone, with no further cycle, must produce the key-up for the held key.
    CloseDialog();
    ExpectReceived({{Type::KeyUp, XKeycode(XK_space)}}, Receive(1));
}

TEST_F(EndToEnd, RelativePointerMotion)
{
    // The warp's own event is awaited and cleared so that the wait after the cycle sees only the
    // motion the mapper causes, and start is read after it.
    XWarpPointer(m_client->GetDisplay(), 0, m_client->GetWindow(), 0, 0, 0, 0, 400, 400);
    XSync(m_client->GetDisplay(), False);
    ASSERT_TRUE(m_client->WaitForEvents(1));
    m_client->Clear();
    const std::pair<int, int> start = Pointer();

    // Full deflection right and up at speed 40: 30 pixels a cycle each way.
    m_dialog->SetAxisSettings(0, 1, 0, 0, 0, 15, 40);
    m_dialog->SetAxisSettings(1, 1, 1, 0, 0, 15, 40);
    m_pad->SetAxis(0, 65535);
    m_pad->SetAxis(1, 0);
    Cycle();
    ASSERT_TRUE(m_client->WaitForEvents(1));
    // Moving up lowers y, since X screen coordinates grow downward.
    EXPECT_EQ((std::pair<int, int>(start.first + 30, start.second - 30)), Pointer());
}

TEST_F(EndToEnd, AbsolutePointerReachesTheEdgesAndTheCentre)
{
    Display* display = m_client->GetDisplay();
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    m_dialog->SetAxisSettings(0, 1, 0, 0, 1, 15, 40);
    m_dialog->SetAxisSettings(1, 1, 1, 0, 1, 15, 40);

    // Full deflection holds the pointer at the screen's last pixel, not "keep".
    m_pad->SetAxis(0, 65535);
    m_pad->SetAxis(1, 0);
    Cycle();
    Cycle();
    // Both cycles' motions are awaited before the position is read.
    ASSERT_TRUE(m_client->WaitForEvents(2));
    std::pair<int, int> at = Pointer();
    EXPECT_NEAR(width - 1, at.first, 1);
    EXPECT_EQ(0, at.second);

    // Cleared so the next wait counts only the motion toward the centre.
    m_client->Clear();
    // 32768 is the middle of the 0 to 65535 axis range; a 1024-pixel-wide screen would then accept
    // x from 511 to 513.
    m_pad->SetAxis(0, 32768);
    m_pad->SetAxis(1, 32768);
    Cycle();
    Cycle();
    ASSERT_TRUE(m_client->WaitForEvents(2));
    at = Pointer();
    EXPECT_NEAR(width / 2, at.first, 1);
    EXPECT_NEAR(height / 2, at.second, 1);
}

}  // namespace
