// The whole program as a user meets it. MapperApp starts, with the real X11 backends, in a
// directory of its own holding a "default.kbm", with a virtual joystick plugged in and a
// plain X client of the test's own holding the keyboard focus; its event loop runs on the
// main thread. The user is played from a second thread that only touches SDL's virtual
// joysticks and X connections of its own, and reads the program's controls through calls
// queued to the GUI thread. What counts is what the X client and the X server see.

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>
#include <wx/init.h>
#include <wx/log.h>

#include "mapper/ids.h"
#include "mapper/mapper_app.h"
#include "tests/e2e/desktop.h"
#include "tests/e2e/gui.h"
#include "tests/e2e/mapping_text.h"
#include "tests/e2e/wait.h"
#include "tests/support/log_capture.h"
#include "tests/support/virtual_joystick.h"
#include "tests/support/work_directory.h"
// Xlib's macros clash with other headers, so it comes last.
#include "tests/support/x_client.h"
#include "platform/x11/x11_display.h"
#include <X11/keysym.h>

namespace {

using Type = XClient::EventType;

const std::string s_padName = "Twin Axis Pad";
const std::string s_sparePadName = "Spare Pad";
const char* const s_noJoystick = "No joystick found";
constexpr std::chrono::milliseconds s_startTimeout{30000};

struct Received {
    Type type;
    unsigned detail;  // keycode or pointer button
};

bool operator==(const Received& a, const Received& b) { return a.type == b.type && a.detail == b.detail; }

void PrintTo(const Received& received, std::ostream* out)
{
    static const char* const s_names[] = {"KeyPress", "KeyRelease", "ButtonPress", "ButtonRelease", "Motion"};
    *out << s_names[static_cast<int>(received.type)] << " " << received.detail;
}

// What the client received, pointer motion left out.
std::vector<Received> KeysAndButtons(const std::vector<XClient::Event>& events)
{
    std::vector<Received> received;
    for (const XClient::Event& event : events)
        if (event.type != Type::Motion)
            received.push_back({event.type, event.detail});
    return received;
}

VirtualJoystick::Spec PadSpec(const std::string& name)
{
    VirtualJoystick::Spec spec;
    spec.name = name;
    return spec;
}

// Button 0 types "space", button 1 is the left mouse button, hat up types "uparrow", and
// the pad's X axis moves the pointer relatively.
SetUp InitialSetUp()
{
    SetUp setUp;
    setUp.joystick = s_padName;
    setUp.control[0] = 1;
    setUp.buttons[0] = {MAPPING_KEY, 57};
    setUp.buttons[1] = {MAPPING_MOUSE_BUTTON, 0};
    setUp.hat[0] = {MAPPING_KEY, 200};
    return setUp;
}

// What the scenario leaves: the spare pad, and button 0 captured as "A".
SetUp FinalSetUp()
{
    SetUp setUp = InitialSetUp();
    setUp.joystick = s_sparePadName;
    setUp.buttons[0] = {MAPPING_KEY, 0x1e};
    return setUp;
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}


void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "wxWidgets assertion \"" << cond.utf8_str() << "\" in "
                                          << func.utf8_str() << ": " << msg.utf8_str();
}

std::vector<XClient::Event> Motions(const std::vector<XClient::Event>& events)
{
    std::vector<XClient::Event> motions;
    for (const XClient::Event& event : events)
        if (event.type == Type::Motion)
            motions.push_back(event);
    return motions;
}

// The user, from the scenario's thread.
class Scenario {
public:
    Scenario(XClient& client, std::unique_ptr<VirtualJoystick> pad)
        : m_client(client), m_pad(std::move(pad))
    {
    }

    // The whole session, then, whatever happened, the program's end.
    void Play()
    {
        try {
            Run();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        if (m_closeClicked && WaitUntil([this] { return m_loopEnded.load(); }))
            return;
        if (m_closeClicked)
            ADD_FAILURE() << "the event loop did not end after \"&Close\"";
        DestroyEveryWindow();
        if (!WaitUntil([this] { return m_loopEnded.load(); }))
            wxTheApp->CallAfter([] { wxTheApp->ExitMainLoop(); });
    }

    // Called on the main thread once the program's event loop has returned.
    void LoopEnded() { m_loopEnded = true; }

private:
    void Run()
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(ButtonsAndHat());
        ASSERT_NO_FATAL_FAILURE(RelativePointer());
        ASSERT_NO_FATAL_FAILURE(AbsolutePointer());
        ASSERT_NO_FATAL_FAILURE(KeptCoordinates());
        ASSERT_NO_FATAL_FAILURE(Unplug());
        ASSERT_NO_FATAL_FAILURE(CaptureKey());
        ASSERT_NO_FATAL_FAILURE(Close());
    }

    void Start()
    {
        ASSERT_TRUE(WaitUntil([this] { return m_desktop.FindViewable("Vendrel") != 0; }, s_startTimeout))
            << "the main dialog \"Vendrel\" never appeared on the X server";
        const ScreenRect dialog = m_desktop.Geometry(m_desktop.FindViewable("Vendrel"));
        EXPECT_EQ(50, dialog.x);
        EXPECT_EQ(50, dialog.y);
        // "default.kbm" names the pad that is plugged in.
        ASSERT_TRUE(WaitUntil([this] { return JoystickBoxLabel() == s_padName; }))
            << "the \"Joystick\" box shows \"" << JoystickBoxLabel() << "\"";

        // Mouse buttons go to the window under the pointer: somewhere the dialog leaves free,
        // with room for the relative moves to come.
        ASSERT_LT(dialog.x + dialog.width, m_desktop.Width() - 200);
        m_desktop.MovePointer((dialog.x + dialog.width + m_desktop.Width()) / 2 - 50, m_desktop.Height() / 2);
        ASSERT_NO_FATAL_FAILURE(GiveClientFocus());
    }

    void ButtonsAndHat()
    {
        const unsigned space = XKeycode(XK_space);
        const unsigned up = XKeycode(XK_Up);
        const struct {
            std::function<void()> change;
            Received received;
        } steps[] = {
            {[this] { m_pad->SetButton(0, true); }, {Type::KeyDown, space}},
            {[this] { m_pad->SetButton(0, false); }, {Type::KeyUp, space}},
            {[this] { m_pad->SetButton(1, true); }, {Type::ButtonDown, 1}},
            {[this] { m_pad->SetButton(1, false); }, {Type::ButtonUp, 1}},
            {[this] { m_pad->SetHat(0); }, {Type::KeyDown, up}},
            {[this] { m_pad->SetHat(-1); }, {Type::KeyUp, up}},
            // Anything sent twice above would arrive before these.
            {[this] { m_pad->SetButton(0, true); }, {Type::KeyDown, space}},
            {[this] { m_pad->SetButton(0, false); }, {Type::KeyUp, space}},
        };
        std::vector<Received> expected;
        for (const auto& step : steps) {
            step.change();
            expected.push_back(step.received);
            ASSERT_NO_FATAL_FAILURE(ExpectInput(expected));
        }
    }

    void RelativePointer()
    {
        int x0 = 0, y0 = 0;
        m_desktop.PointerPosition(&x0, &y0);
        // Full deflection at speed 40 moves the pointer 30 pixels a cycle.
        m_pad->SetAxis(0, 65535);
        int x = 0, y = 0;
        ASSERT_TRUE(WaitUntil([&] {
            m_desktop.PointerPosition(&x, &y);
            return x >= x0 + 90;
        })) << "the pointer went from " << x0 << " to " << x;
        EXPECT_EQ(y0, y);

        // Inside the dead zone. The cycle that reads the press reads this position too.
        m_pad->SetAxis(0, 33000);
        ASSERT_NO_FATAL_FAILURE(PressAndRelease(*m_pad, XKeycode(XK_space)));
        int stopX = 0, stopY = 0;
        m_desktop.PointerPosition(&stopX, &stopY);
        ASSERT_NO_FATAL_FAILURE(PressAndRelease(*m_pad, XKeycode(XK_space)));
        m_desktop.PointerPosition(&x, &y);
        EXPECT_EQ(stopX, x) << "the pointer moved in the dead zone";
        EXPECT_EQ(stopY, y);
    }

    void AbsolutePointer()
    {
        ASSERT_NO_FATAL_FAILURE(ClickControl(ID_MOUSEX_ABSOLUTE));
        int clickX = 0, clickY = 0;
        m_desktop.PointerPosition(&clickX, &clickY);
        for (const int position : {49152, 16384}) {
            m_pad->SetAxis(0, position);
            const int target = static_cast<int>(static_cast<long long>(position) * m_desktop.Width() / 65536);
            int x = 0, y = 0;
            // Mouse Y is not controlled: it stays where the click left it.
            EXPECT_TRUE(WaitUntil([&] {
                m_desktop.PointerPosition(&x, &y);
                return std::abs(x - target) <= 1 && y == clickY;
            })) << "axis at " << position << ": the pointer is at (" << x << ", " << y << "), not at ("
                << target << ", " << clickY << ")";
        }
    }

    // A coordinate that the pad does not drive keeps the pointer's own, read afresh on
    // every cycle; with the pad at rest the pointer must not move by a pixel, whatever the
    // screen's size. The other coordinate is absolute and driven throughout.
    void KeptCoordinates()
    {
        m_pad->SetAxis(0, 32768);
        const int width = m_desktop.Width(), height = m_desktop.Height();
        const ScreenRect dialog = m_desktop.Geometry(m_desktop.FindViewable("Vendrel"));
        // Where the pointer is over the client: beside the dialog for a kept mouse X, since
        // mouse Y at rest is half-way down the screen, and anywhere for a kept mouse Y.
        const std::vector<int> keptX = {7, (dialog.x + dialog.width + width) / 2 | 1, width - 1};
        const std::vector<int> keptY = {1, 501, height - 1};

        // Mouse X absolute; mouse Y not controlled, then relative.
        ASSERT_NO_FATAL_FAILURE(ExpectKept(Coordinate::Y, keptY));
        ASSERT_NO_FATAL_FAILURE(Toggle(ID_MOUSEY_CONTROL));
        ASSERT_NO_FATAL_FAILURE(ExpectKept(Coordinate::Y, keptY));
        // Mouse Y absolute; mouse X absolute and not controlled, then relative.
        ASSERT_NO_FATAL_FAILURE(Toggle(ID_MOUSEY_ABSOLUTE));
        ASSERT_NO_FATAL_FAILURE(Toggle(ID_MOUSEX_CONTROL));
        ASSERT_NO_FATAL_FAILURE(ExpectKept(Coordinate::X, keptX));
        ASSERT_NO_FATAL_FAILURE(Toggle(ID_MOUSEX_ABSOLUTE));
        ASSERT_NO_FATAL_FAILURE(Toggle(ID_MOUSEX_CONTROL));
        ASSERT_NO_FATAL_FAILURE(ExpectKept(Coordinate::X, keptX));
        // As it was: mouse X absolute, mouse Y relative and not controlled.
        ASSERT_NO_FATAL_FAILURE(Toggle(ID_MOUSEX_ABSOLUTE));
        ASSERT_NO_FATAL_FAILURE(Toggle(ID_MOUSEY_ABSOLUTE));
        ASSERT_NO_FATAL_FAILURE(Toggle(ID_MOUSEY_CONTROL));
    }

    enum class Coordinate { X, Y };

    // For each pixel of the kept coordinate: the pointer placed there, then 50 cycles after
    // the driven coordinate has settled. Every cycle moves the driven coordinate to where it
    // is, which the client sees as one motion event.
    void ExpectKept(Coordinate kept, const std::vector<int>& pixels)
    {
        constexpr std::size_t s_settling = 3, s_cycles = 50;
        const ScreenRect dialog = m_desktop.Geometry(m_desktop.FindViewable("Vendrel"));
        for (const int pixel : pixels) {
            const int placedX = kept == Coordinate::X ? pixel : m_desktop.Width() / 2;
            const int placedY = kept == Coordinate::Y ? pixel : m_desktop.Height() / 2;
            const char* const name = kept == Coordinate::X ? "x" : "y";
            ASSERT_FALSE(placedX >= dialog.x && placedX < dialog.x + dialog.width && placedY >= dialog.y &&
                         placedY < dialog.y + dialog.height)
                << "(" << placedX << ", " << placedY << ") is over the dialog";
            // Placed between two cycles, so that no cycle reads the pointer before and moves
            // it after. The last cycle's moves travel on the program's own connection: the
            // server must have done them before the pointer is placed on this one.
            OnGui([this, placedX, placedY] {
                XSync(X11Display(), False);
                m_desktop.MovePointer(placedX, placedY);
                return true;
            });
            ForgetReceived();
            std::vector<XClient::Event> motions;
            const bool arrived = WaitUntil([&] {
                m_client.WaitForEvents(m_client.Events().size() + 1, 50);
                motions = Motions(m_client.Events());
                return motions.size() >= s_settling + s_cycles;
            });
            ASSERT_TRUE(arrived) << "the client saw " << motions.size() << " pointer moves";
            const XClient::Event& settled = motions[s_settling];
            for (std::size_t i = 0; i < motions.size(); ++i) {
                const int at = kept == Coordinate::X ? motions[i].x : motions[i].y;
                ASSERT_EQ(pixel, at) << "kept " << name << " moved on cycle " << i + 1;
                if (i >= s_settling) {
                    ASSERT_EQ(settled.x, motions[i].x) << "cycle " << i + 1;
                    ASSERT_EQ(settled.y, motions[i].y) << "cycle " << i + 1;
                }
            }
            int x = 0, y = 0;
            m_desktop.PointerPosition(&x, &y);
            EXPECT_EQ(pixel, kept == Coordinate::X ? x : y) << "kept " << name;
        }
    }

    // Ticks or unticks a check box while the pad drives the pointer: the click lands between
    // two cycles, and the setting counts once the box shows it.
    void Toggle(int id)
    {
        const bool ticked = CheckBoxTicked(id);
        const ScreenRect rect = ControlRect(id);
        ASSERT_GT(rect.width, 0) << "no control " << id;
        OnGui([this, rect] {
            XSync(X11Display(), False);
            m_desktop.Click(rect.CentreX(), rect.CentreY());
            return true;
        });
        ASSERT_TRUE(WaitUntil([&] { return CheckBoxTicked(id) != ticked; })) << "check box " << id << " did not change";
    }

    void Unplug()
    {
        const unsigned space = XKeycode(XK_space);
        ASSERT_NO_FATAL_FAILURE(GiveClientFocus());
        m_pad->SetButton(0, true);
        ASSERT_NO_FATAL_FAILURE(ExpectInput({{Type::KeyDown, space}}));
        m_pad->Detach();
        ASSERT_NO_FATAL_FAILURE(ExpectInput({{Type::KeyDown, space}, {Type::KeyUp, space}}));
        EXPECT_TRUE(WaitUntil([] { return JoystickBoxLabel() == s_noJoystick; }))
            << "the \"Joystick\" box shows \"" << JoystickBoxLabel() << "\"";

        // Back to relative, before a joystick drives the pointer again.
        ASSERT_NO_FATAL_FAILURE(ClickControl(ID_MOUSEX_ABSOLUTE));
        m_sparePad = std::make_unique<VirtualJoystick>(PadSpec(s_sparePadName));
        ASSERT_NO_FATAL_FAILURE(ClickControl(ID_SWITCH_JOYSTICK));
        ASSERT_TRUE(WaitUntil([] { return JoystickBoxLabel() == s_sparePadName; }))
            << "the \"Joystick\" box shows \"" << JoystickBoxLabel() << "\"";
        ASSERT_NO_FATAL_FAILURE(GiveClientFocus());
        ASSERT_NO_FATAL_FAILURE(PressAndRelease(*m_sparePad, space));
    }

    void CaptureKey()
    {
        ASSERT_NO_FATAL_FAILURE(ClickControl(ID_BUTTON_MAP));
        ASSERT_TRUE(WaitUntil([this] { return m_desktop.FindViewable("Waiting") != 0; }))
            << "no key-capture dialog appeared";
        const unsigned a = XKeycode(XK_a);
        XTestKey(a, true);
        const bool named = WaitUntil([] { return ControlLabel(ID_BUTTON_MAP) == "A"; });
        XTestKey(a, false);
        ASSERT_TRUE(named) << "the mapping button shows \"" << ControlLabel(ID_BUTTON_MAP) << "\"";
        ASSERT_TRUE(WaitUntil([this] { return m_desktop.FindViewable("Waiting") == 0; }))
            << "the key-capture dialog stayed open";

        ASSERT_NO_FATAL_FAILURE(GiveClientFocus());
        ASSERT_NO_FATAL_FAILURE(PressAndRelease(*m_sparePad, a));
    }

    void Close()
    {
        ASSERT_NO_FATAL_FAILURE(ClickControl(ID_CLOSE));
        m_closeClicked = true;
        EXPECT_TRUE(WaitUntil([this] { return m_desktop.FindViewable("Vendrel") == 0; }))
            << "the main dialog is still on the screen";
    }

    // Joystick button 0 pressed and released: the key comes down and up, once each.
    void PressAndRelease(VirtualJoystick& pad, unsigned keycode)
    {
        ForgetReceived();
        pad.SetButton(0, true);
        ASSERT_NO_FATAL_FAILURE(ExpectInput({{Type::KeyDown, keycode}}));
        pad.SetButton(0, false);
        ASSERT_NO_FATAL_FAILURE(ExpectInput({{Type::KeyDown, keycode}, {Type::KeyUp, keycode}}));
    }

    // Waits until the client has received as many key and button events as expected since
    // it was last cleared, and compares them.
    void ExpectInput(const std::vector<Received>& expected)
    {
        const bool arrived = WaitUntil([&] {
            m_client.WaitForEvents(m_client.Events().size() + 1, 50);
            return KeysAndButtons(m_client.Events()).size() >= expected.size();
        });
        ASSERT_TRUE(arrived) << "waited for " << expected.size() << " key and button events, got "
                             << testing::PrintToString(KeysAndButtons(m_client.Events()));
        ASSERT_EQ(expected, KeysAndButtons(m_client.Events()));
    }

    void ClickControl(int id)
    {
        const ScreenRect rect = ControlRect(id);
        ASSERT_GT(rect.width, 0) << "no control " << id;
        m_desktop.Click(rect.CentreX(), rect.CentreY());
    }

    // The program's windows may take the focus when they appear or are clicked.
    void GiveClientFocus()
    {
        ASSERT_TRUE(m_desktop.Focus(m_client.GetWindow())) << "the X client did not get the focus back";
        ForgetReceived();
    }

    // Everything the client has been sent so far, read and dropped: a round trip brings in
    // what is still on its way.
    void ForgetReceived()
    {
        XSync(m_client.GetDisplay(), False);
        m_client.Events();
        m_client.Clear();
    }

    XClient& m_client;
    Desktop m_desktop;
    std::unique_ptr<VirtualJoystick> m_pad;
    std::unique_ptr<VirtualJoystick> m_sparePad;
    bool m_closeClicked = false;
    std::atomic<bool> m_loopEnded{false};
};

TEST(Program, MapsAJoystickForTheFocusedClientFromStartToClose)
{
    WorkDirectory directory;
    WriteFile("default.kbm", MappingFileText(InitialSetUp()));
    XClient client;
    Scenario scenario(client, std::make_unique<VirtualJoystick>(PadSpec(s_padName)));

    wxApp::SetInstance(new MapperApp);
    int argc = 1;
    char name[] = "test_e2e";
    char* argv[] = {name, nullptr};
    ASSERT_TRUE(wxEntryStart(argc, argv));
    wxSetAssertHandler(FailOnAssert);
    wxLog::SetActiveTarget(&LogCapture::Instance());

    std::thread user([&scenario] { scenario.Play(); });
    int exitCode = -1;
    if (wxTheApp->CallOnInit())
        exitCode = wxTheApp->OnRun();
    scenario.LoopEnded();
    user.join();
    wxTheApp->OnExit();
    const std::vector<std::string> errors = LogCapture::Instance().Texts(wxLOG_Error);
    wxLog::SetActiveTarget(nullptr);
    wxEntryCleanup();

    EXPECT_EQ(0, exitCode);
    EXPECT_EQ(MappingFileText(FinalSetUp()), ReadFile("default.kbm"));
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
}

}  // namespace
