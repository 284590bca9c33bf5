// The capture dialog opened by a mapping button, shown modally on the X server: its
// answers, its time-out, and the main dialog's poll cycles going on behind it.

#include <gtest/gtest.h>
#include <memory>
#include <wx/button.h>

#include "mapper/ids.h"
#include "tests/capture/capture_fixture.h"
#include "tests/support/x_top_windows.h"

namespace {

// Two script steps that tie the capture dialog's wx controls to the window the X server reports
// for it, so a click can be sent as a real pointer event.
class ModalCaptureTest : public CaptureFixture {
protected:
    // Waits until the capture dialog is on the screen.
    static UiScript::Step Shown(std::shared_ptr<XTopWindow> window)
    {
        // This step stays false until the capture dialog exists and a top-level window titled
        // "Waiting" is found. The shared pointer lets a later ClickOn step read the same geometry
        // that this step filled in.
        return [window] { return CaptureDialog() && FindXTopWindow("Waiting", window.get()); };
    }

    // A real click in the middle of a button of the capture dialog, where the X server
    // has that dialog.
    static UiScript::Step ClickOn(int id, std::shared_ptr<XTopWindow> window)
    {
        // The button's centre is computed from its wx screen rectangle with integer halves. For
        // example, a button at x 100 with width 81 gives a centre x of 140.
        return [id, window] {
            const wxRect button = wxWindow::FindWindowById(id)->GetScreenRect();
            const wxPoint centre(button.x + button.width / 2, button.y + button.height / 2);
            // The centre must lie inside the rectangle the X server gives for the dialog, so the
            // click lands on that dialog and nowhere else.
            EXPECT_TRUE(wxRect(window->x, window->y, window->width, window->height).Contains(centre));
            XClickAt(centre.x, centre.y);
            // The step returns true at once, so the script moves on after exactly one click.
            return true;
        };
    }
};

TEST_F(ModalCaptureTest, AKeyHeldWhenTheDialogOpensIsCapturedAtOnce)
{
    // The key is held before the map button is clicked, so the capture dialog finds it already
    // down on its first look.
    AttachPad();
    OpenDialog().Show();
    m_platform.HoldKey(0x39);
    UiScript script(CloseCaptureDialog);
    // ClickMapButton returns only after the capture dialog has closed, so the checks below see its
    // answer. The control at offset 4 writes hat entry 2.
    ClickMapButton(ID_HAT_MAP + 4, script);
    EXPECT_EQ(MAPPING_KEY, Dialog().m_hatMap[2].type);
    EXPECT_EQ(0x39, Dialog().m_hatMap[2].code);
    EXPECT_EQ("space", Label(ID_HAT_MAP + 4));
    // The main dialog is enabled again once the modal show ends.
    EXPECT_TRUE(Dialog().IsEnabled());
}

// A plain bordered window: no title bar, system menu, close box or resizing border.
TEST_F(ModalCaptureTest, TheDialogIsABareWindowThatStaysOnTopAndWantsEveryKey)
{
    AttachPad();
    OpenDialog().Show();
    long style = 0;
    wxWindow* parent = nullptr;
    wxString title;
    UiScript script(CloseCaptureDialog);
    script
        .Then([&] {
            // Until the capture dialog exists, this returns false so the script tries again, and
            // nothing is recorded yet.
            const KeyCaptureDialog* dialog = CaptureDialog();
            if (!dialog)
                return false;
            style = dialog->GetWindowStyleFlag();
            parent = dialog->GetParent();
            title = dialog->GetTitle();
            return true;
        })
        .Then([] {
            // Cancel ends the modal show, which lets ClickMapButton return so the checks can run.
            ClickButton(ID_CAPTURE_CANCEL);
            return true;
        });
    ClickMapButton(ID_BUTTON_MAP, script);
    // wxGTK adds tab traversal to every dialog, and wx 3 has no modal style: the modal
    // show stands for it.
    EXPECT_EQ(wxSTAY_ON_TOP | wxWANTS_CHARS, style & ~wxTAB_TRAVERSAL) << std::hex << style;
    EXPECT_EQ(&Dialog(), parent);
    EXPECT_EQ("Waiting", title);
}

// One case: its test-name suffix, the capture button clicked, the mapping expected in the entry,
// and the label expected on the map button.
struct Click {
    const char* name;
    int button;
    Mapping mapping;
    const char* label;
};

class ClickTest : public ModalCaptureTest, public testing::WithParamInterface<Click> {};

TEST_P(ClickTest, AClickedButtonAnswers)
{
    AttachPad();
    OpenDialog().Show();
    // A key mapping is put in place first, so each case shows the click replacing it. With Cancel,
    // that means clearing it to MAPPING_NONE and "".
    Dialog().SetMapping(ID_BUTTON_MAP + 30, MAPPING_KEY, 0x1e);
    auto window = std::make_shared<XTopWindow>();
    bool mainEnabled = true;
    UiScript script(CloseCaptureDialog);
    script.Then(Shown(window))
        .Then([&] {
            // This is read while the capture dialog is up; the main dialog is expected to be
            // disabled then.
            mainEnabled = Dialog().IsEnabled();
            return true;
        })
        .Then(ClickOn(GetParam().button, window));
    ClickMapButton(ID_BUTTON_MAP + 30, script);

    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(Dialog().IsEnabled());
    // The control at offset 30 is button entry 15.
    EXPECT_EQ(GetParam().mapping.type, Dialog().m_buttonMap[15].type);
    EXPECT_EQ(GetParam().mapping.code, Dialog().m_buttonMap[15].code);
    EXPECT_EQ(GetParam().label, Label(ID_BUTTON_MAP + 30));
}

// Each instance is named after its case, for example ClickTest.AClickedButtonAnswers/Left.
INSTANTIATE_TEST_SUITE_P(
    Capture, ClickTest,
    testing::Values(Click{"Left", ID_CAPTURE_LEFT, {MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_LEFT}, "[left mouse]"},
                    Click{"Middle", ID_CAPTURE_MIDDLE, {MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_MIDDLE}, "[middle mouse]"},
                    Click{"Right", ID_CAPTURE_RIGHT, {MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_RIGHT}, "[right mouse]"},
                    Click{"Cancel", ID_CAPTURE_CANCEL, {MAPPING_NONE, 0}, ""}),
    [](const testing::TestParamInfo<Click>& info) { return info.param.name; });

TEST_F(ModalCaptureTest, TheTimeOutCancelsAndClearsTheMapping)
{
    AttachPad();
    OpenDialog().Show();
    Dialog().SetMapping(ID_HAT_MAP + 10, MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_RIGHT);
    auto window = std::make_shared<XTopWindow>();
    UiScript script(CloseCaptureDialog);
    // Ten seconds have gone by at the next tick.
    script.Then(Shown(window)).Then([] {
        CaptureDialog()->m_stopWatch.Start(10000);
        return true;
    });
    ClickMapButton(ID_HAT_MAP + 10, script);
    // The right-mouse mapping set before is gone: the time-out leaves the entry at MAPPING_NONE
    // and its label empty.
    EXPECT_EQ(MAPPING_NONE, Dialog().m_hatMap[5].type);
    EXPECT_EQ("", Label(ID_HAT_MAP + 10));
}

TEST_F(ModalCaptureTest, ThePollCyclesAndTheirInjectionGoOnWhileTheDialogIsOpen)
{
    VirtualJoystick& pad = AttachPad();
    OpenDialog().Show();
    Dialog().SetMapping(ID_BUTTON_MAP, MAPPING_KEY, 0x39);
    // Drops the batches sent while the pad and dialog were set up, so the lambda below sees only
    // later ones.
    ClearSent();
    // Searches every batch sent since the last ClearSent for an event equal to the one wanted.
    const auto sent = [this](const InputEvent& wanted) {
        for (const Events& batch : Sent())
            for (const InputEvent& event : batch)
                if (event == wanted)
                    return true;
        return false;
    };

    auto window = std::make_shared<XTopWindow>();
    size_t batchesWhileOpen = 0;
    int lampWhilePressed = -1;
    UiScript script(CloseCaptureDialog);
    script.Then(Shown(window))
        .Then([&] {
            // Clears again, so only the batches sent while the capture dialog is open are counted.
            ClearSent();
            // Button 0 carries the key mapping from above; the next step waits until its key-down
            // event has been sent.
            pad.SetButton(0, true);
            return true;
        })
        .Then([&] { return sent({INPUT_EVENT_KEY, 0x39, 1}); })
        .Then([&] {
            // The lamp is read while the button is still held and is expected to be 1.
            lampWhilePressed = ButtonLampState(Dialog().m_buttonLamps[0], 0);
            pad.SetButton(0, false);
            return true;
        })
        .Then([&] { return sent({INPUT_EVENT_KEY, 0x39, 0}); })
        .Then([&] {
            batchesWhileOpen = Sent().size();
            // This passes only while the capture dialog is still open, which shows that the press
            // and release were handled behind it.
            return CaptureDialog() != nullptr;
        })
        .Then([] {
            ClickButton(ID_CAPTURE_CANCEL);
            return true;
        });
    // The capture is opened for entry 4 rather than entry 0, so its cancel leaves the mapping
    // under test as it was.
    ClickMapButton(ID_BUTTON_MAP + 8, script);

    // Every step ran, including the final cancel.
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(1, lampWhilePressed);
    // At least the press, the release and the cycles in between.
    EXPECT_GE(batchesWhileOpen, 2u);
    EXPECT_EQ(MAPPING_KEY, Dialog().m_buttonMap[0].type);
}

}  // namespace
