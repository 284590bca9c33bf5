// The modal show that returns once the dialog has been deleted.

#include <functional>
#include <gtest/gtest.h>
#include <vector>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "platform/joystick.h"
#include "platform/modal_show.h"
#include "platform/window.h"
#include "tests/support/virtual_joystick.h"

namespace {

// Runs the steps one after another, a timer tick apart, from inside the modal run.
class Script {
public:
    // The timer starts as soon as the script is built, but its ticks only fire while an event loop
    // runs; in these tests that loop is the modal run, so every step executes while
    // ShowModalUntilDeleted is still blocking.
    explicit Script(std::vector<std::function<void()>> steps) : m_steps(std::move(steps))
    {
        // Each tick runs at most one step and moves m_next past it before calling it; once all
        // steps have run, the next tick stops the timer. With two steps, ticks 1 and 2 run them
        // and tick 3 stops.
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (m_next < m_steps.size())
                m_steps[m_next++]();
            else
                m_timer.Stop();
        });
        m_timer.Start(5);
    }
    // The number of steps started so far; tests compare it with the step count to show that every
    // step ran before the modal run returned.
    size_t Done() const { return m_next; }

private:
    std::vector<std::function<void()>> m_steps;
    size_t m_next = 0;
    // Declared last, so it is destroyed before the steps and the index that its handler reads.
    wxTimer m_timer;
};

class ModalShow : public testing::Test {
protected:
    void SetUp() override
    {
        // A second top-level window, so the tests can check that it is disabled during the modal
        // run and enabled again once the run returns.
        m_other = new wxFrame(nullptr, wxID_ANY, "other window");
        m_other->Show();
    }
    void TearDown() override { m_other->Destroy(); }

    wxFrame* m_other = nullptr;
};

TEST_F(ModalShow, ReturnsOnlyAfterTheDialogIsDeleted)
{
    // The weak reference turns null when the dialog is deleted, which lets the test see the
    // deletion without touching a freed pointer.
    wxWeakRef<wxDialog> dialog(new wxDialog(nullptr, wxID_ANY, "modal"));
    bool shownMeanwhile = false, otherDisabledMeanwhile = false, stillThereAfterDestroy = false;
    Script script({
        [&] {
            shownMeanwhile = dialog->IsShown();
            otherDisabledMeanwhile = !m_other->IsEnabled();
        },
        [&] {
            dialog->Destroy();  // deleted at the next idle step, not now
            // Still non-null right after Destroy, so the modal run must wait for the later
            // deletion rather than return when Destroy is called.
            stillThereAfterDestroy = dialog.get() != nullptr;
        },
    });
    ShowModalUntilDeleted(dialog);
    EXPECT_EQ(nullptr, dialog.get());
    // Both steps ran inside the modal run, before it returned.
    EXPECT_EQ(2u, script.Done());
    EXPECT_TRUE(shownMeanwhile);
    EXPECT_TRUE(otherDisabledMeanwhile);
    EXPECT_TRUE(stillThereAfterDestroy);
    EXPECT_TRUE(m_other->IsEnabled());
}

TEST_F(ModalShow, EventsGoOnMeanwhile)
{
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "modal");
    int idles = 0, posted = 0, notifications = 0;
    // Skip leaves the idle event to the other handlers as well; the count shows that idle
    // processing goes on during the modal run.
    dialog->Bind(wxEVT_IDLE, [&idles](wxIdleEvent& event) {
        ++idles;
        event.Skip();
    });
    // Joystick notifications reach the disabled other window.
    VirtualJoystick pad;
    Joystick joystick(Joystick::GetNumberJoysticks() - 1);
    m_other->Bind(wxEVT_JOY_MOVE, [&notifications](wxJoystickEvent&) { ++notifications; });
    ASSERT_TRUE(joystick.SetCapture(m_other, 10));

    wxTimer finish;
    // Each 5 ms tick does nothing until all three kinds of event have been seen, so the run cannot
    // end with only some of them counted.
    finish.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (idles > 0 && posted > 0 && notifications >= 3)
            dialog->Destroy();
    });
    finish.Start(5);
    // The queued call must run exactly once from inside the modal run.
    dialog->CallAfter([&posted] { ++posted; });
    ShowModalUntilDeleted(dialog);
    joystick.ReleaseCapture();
    EXPECT_GT(idles, 0);
    EXPECT_EQ(1, posted);
    EXPECT_GE(notifications, 3);
}

TEST_F(ModalShow, DeletedChildDoesNotEndIt)
{
    wxWeakRef<wxDialog> dialog(new wxDialog(nullptr, wxID_ANY, "modal"));
    wxButton* child = new wxButton(dialog, wxID_ANY, "child");
    bool aliveAfterChild = false;
    // Deleting a child window first checks that the run does not take a child's deletion for the
    // dialog's own.
    Script script({
        [&] { delete child; },
        [&] { aliveAfterChild = dialog.get() != nullptr; },
        [&] { dialog->Destroy(); },
    });
    ShowModalUntilDeleted(dialog);
    EXPECT_EQ(3u, script.Done());
    EXPECT_TRUE(aliveAfterChild);
}

TEST_F(ModalShow, LoopEndedFromOutsideRunsOnUntilTheDeletion)
{
    wxWeakRef<wxDialog> dialog(new wxDialog(nullptr, wxID_ANY, "modal"));
    // After the quit request, the empty step adds a tick during which the run would already have
    // returned if it obeyed the request; Done() being 3 shows that it kept running until the
    // deletion.
    Script script({
        [] { PostQuitMessage(0); },  // no main loop here: it asks the modal run to end
        [] {},
        [&] { dialog->Destroy(); },
    });
    ShowModalUntilDeleted(dialog);
    EXPECT_EQ(nullptr, dialog.get());
    EXPECT_EQ(3u, script.Done());
}

}  // namespace
