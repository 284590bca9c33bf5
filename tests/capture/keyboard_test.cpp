// Real key presses (XTest) on a focused button of the capture dialog: Tab, Space, Enter
// and Escape neither move the focus nor press a button; a key counts only through the
// keyboard read, as a key like any other.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/eventfilter.h>

#include "mapper/ids.h"
#include "mapper/mapper_dialog.h"
#include "tests/capture/capture_fixture.h"
#include "tests/support/x_client.h"
#include "tests/support/x_top_windows.h"

namespace {

// Notes the key releases that reach wxWidgets, ahead of any filter added before it.
class KeyReleases : public wxEventFilter {
public:
    KeyReleases() { wxEvtHandler::AddFilter(this); }
    ~KeyReleases() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_KEY_UP)
            m_released.push_back(static_cast<wxKeyEvent&>(event).GetKeyCode());
        return Event_Skip;
    }
    bool Released(int keyCode) const
    {
        for (int released : m_released)
            if (released == keyCode)
                return true;
        return false;
    }

private:
    std::vector<int> m_released;
};

// Raises the shown capture dialog and focuses its "Middle" button: without a window
// manager the dialog gets the keyboard focus only from Raise().
UiScript::Step FocusMiddle(std::shared_ptr<XTopWindow> window)
{
    return [window] {
        KeyCaptureDialog* dialog = CaptureDialog();
        if (!dialog || !FindXTopWindow("Waiting", window.get()))
            return false;
        wxWindow* middle = wxWindow::FindWindowById(ID_CAPTURE_MIDDLE);
        if (XFocusedTopWindow() != window->window || wxWindow::FindFocus() != middle) {
            dialog->Raise();
            middle->SetFocus();
            return false;
        }
        return true;
    };
}

class KeyboardTest : public CaptureFixture {};

TEST_F(KeyboardTest, TabSpaceEnterAndEscapeDoNothingToTheDialog)
{
    // The recording platform reads no key held, so only the keys' own effects could act.
    AttachPad();
    OpenDialog().Show();
    Dialog().SetMapping(ID_BUTTON_MAP + 4, MAPPING_KEY, 0x1e);
    auto window = std::make_shared<XTopWindow>();
    std::unique_ptr<KeyReleases> releases;
    std::string countdown;
    int ticksLeft = 2;
    bool stillOpen = false;
    int focus = wxID_NONE;

    UiScript script(CloseCaptureDialog);
    script.Then(FocusMiddle(window))
        .Then([&] {
            releases = std::make_unique<KeyReleases>();
            for (KeySym key : {XK_Tab, XK_space, XK_Return, XK_Escape, XK_KP_Enter})
                XTypeKey(key);
            return true;
        })
        .Then([&] {
            return releases->Released(WXK_TAB) && releases->Released(WXK_SPACE) &&
                   releases->Released(WXK_RETURN) && releases->Released(WXK_ESCAPE) &&
                   releases->Released(WXK_NUMPAD_ENTER);
        })
        .Then([&] {
            // Two more countdown ticks: an answer posted by a key would have been
            // handled by then.
            if (CountdownText() != countdown) {
                countdown = CountdownText();
                --ticksLeft;
            }
            return ticksLeft < 0;
        })
        .Then([&] {
            stillOpen = CaptureDialog() != nullptr;
            focus = wxWindow::FindFocus() ? wxWindow::FindFocus()->GetId() : wxID_NONE;
            ClickButton(ID_CAPTURE_LEFT);
            return true;
        });
    ClickMapButton(ID_BUTTON_MAP + 4, script);
    releases.reset();

    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(ID_CAPTURE_MIDDLE, focus);
    // The one answer is the click that ended the test.
    EXPECT_EQ(MAPPING_MOUSE_BUTTON, Dialog().m_buttonMap[2].type);
    EXPECT_EQ(MOUSE_BUTTON_LEFT, Dialog().m_buttonMap[2].code);
}

struct RealKey {
    const char* name;
    KeySym key;
    int scanCode;
    const char* label;
};

class RealKeyTest : public testing::TestWithParam<RealKey> {
protected:
    RealKeyTest() { XAutoRepeat(false); }
    ~RealKeyTest() override { XAutoRepeat(true); }
};

TEST_P(RealKeyTest, IsCapturedAsAKeyAndPressesNoButton)
{
    // The program's own platform, so that the dialog reads the X server's keyboard; there
    // is no joystick, so nothing is injected and no mapping file is touched.
    MapperDialog* dialog = new MapperDialog(wxT("Vendrel"), 50, 50, 450, 300);
    dialog->Show();
    const unsigned keycode = XKeycode(GetParam().key);
    auto window = std::make_shared<XTopWindow>();
    UiScript script(CloseCaptureDialog);
    script.Then(FocusMiddle(window)).Then([keycode] {
        XTestKey(keycode, true);  // held until the dialog is gone
        return true;
    });
    wxCommandEvent click(wxEVT_BUTTON, ID_BUTTON_MAP + 10);
    script.Start();
    dialog->OnMapButton(click);
    script.Stop();
    XTestKey(keycode, false);

    EXPECT_FALSE(script.Rescued());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(MAPPING_KEY, dialog->m_buttonMap[5].type);
    EXPECT_EQ(GetParam().scanCode, dialog->m_buttonMap[5].code);
    EXPECT_EQ(GetParam().label, dialog->FindWindow(ID_BUTTON_MAP + 10)->GetLabel());
    delete dialog;
}

INSTANTIATE_TEST_SUITE_P(Capture, RealKeyTest,
                         testing::Values(RealKey{"Tab", XK_Tab, 0x0f, "tab"},
                                         RealKey{"Space", XK_space, 0x39, "space"},
                                         RealKey{"Enter", XK_Return, 0x1c, "return"},
                                         RealKey{"Escape", XK_Escape, 0x01, "escape"}),
                         [](const testing::TestParamInfo<RealKey>& info) { return info.param.name; });

}  // namespace
