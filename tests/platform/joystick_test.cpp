// The Joystick class, driven by SDL virtual pads.

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "platform/joystick.h"
#include "tests/support/virtual_joystick.h"

namespace {

// Builds a pad description with the given counts; the default product gives tests that do not care
// a nonzero id.
VirtualJoystick::Spec PadSpec(int axes, int buttons, int hats, uint16_t product = 0x5678)
{
    VirtualJoystick::Spec spec;
    spec.axes = axes;
    spec.buttons = buttons;
    spec.hats = hats;
    spec.product = product;
    return spec;
}

// Joystick 0 is the most recently attached virtual pad only when no other pad is
// attached; the tests attach theirs one at a time and open the last index.
std::unique_ptr<Joystick> OpenLast()
{
    return std::make_unique<Joystick>(Joystick::GetNumberJoysticks() - 1);
}

TEST(Joystick, CountFollowsAttachAndDetach)
{
    // Counts are taken relative to the start, so pads that were already attached do not matter;
    // leaving the block destroys both pads, and the count is expected back at its start.
    const int before = Joystick::GetNumberJoysticks();
    {
        VirtualJoystick first;
        EXPECT_EQ(before + 1, Joystick::GetNumberJoysticks());
        VirtualJoystick second;
        EXPECT_EQ(before + 2, Joystick::GetNumberJoysticks());
        // Detaching one pad lowers the count at once, while the other pad stays.
        first.Detach();
        EXPECT_FALSE(first.Attached());
        EXPECT_EQ(before + 1, Joystick::GetNumberJoysticks());
    }
    EXPECT_EQ(before, Joystick::GetNumberJoysticks());
}

TEST(Joystick, NameAndProductId)
{
    VirtualJoystick::Spec spec;
    // The name holds non-ASCII bytes, so the expected name is built from the same bytes read as
    // UTF-8.
    spec.name = "Grey Pad \xc3\xa9";
    spec.product = 0x4321;
    VirtualJoystick pad(spec);
    auto joystick = OpenLast();
    ASSERT_TRUE(joystick->IsOk());
    EXPECT_EQ(0x4321, joystick->GetProductId());
    EXPECT_EQ(wxString::FromUTF8("Grey Pad \xc3\xa9"), joystick->GetProductName());
    EXPECT_EQ(10, joystick->GetPollingMin());
}

TEST(Joystick, ProductIdZeroIsReportedAsZero)
{
    // Product 0 must come back as 0, the same value that a joystick with no device gives.
    VirtualJoystick pad(PadSpec(2, 16, 1, 0));
    auto joystick = OpenLast();
    ASSERT_TRUE(joystick->IsOk());
    EXPECT_EQ(0, joystick->GetProductId());
}

TEST(Joystick, NoSuchJoystick)
{
    // An index below the range, one past the last index, and one far beyond: none of them opens a
    // device.
    for (int index : {-1, Joystick::GetNumberJoysticks(), 1000}) {
        Joystick joystick(index);
        EXPECT_FALSE(joystick.IsOk()) << index;
        EXPECT_EQ(0, joystick.GetProductId());
        EXPECT_EQ(wxString(), joystick.GetProductName());
        EXPECT_EQ(wxPoint(0, 0), joystick.GetPosition());
        EXPECT_EQ(0, joystick.GetXMax());
        // -1 means there is no hat at all, unlike 65535, which a hat that is present but centred
        // reports.
        EXPECT_EQ(-1, joystick.GetPOVCTSPosition());
        EXPECT_EQ(0, joystick.GetButtonState());
        EXPECT_FALSE(joystick.HasPOVCTS());
        EXPECT_FALSE(joystick.SetCapture(nullptr, 20));
        joystick.Notify();  // harmless without a device
    }
}

// The pad's axis count and which of the axes after X and Y the joystick should then expose.
struct AxisCase {
    int axes;
    bool z, u, v, rudder;
};

class JoystickAxes : public testing::TestWithParam<AxisCase> {};

TEST_P(JoystickAxes, PresenceAndRanges)
{
    const AxisCase& c = GetParam();
    VirtualJoystick pad(PadSpec(c.axes, 4, 0));
    auto joystick = OpenLast();
    ASSERT_TRUE(joystick->IsOk());
    EXPECT_EQ(c.z, joystick->HasZ());
    EXPECT_EQ(c.u, joystick->HasU());
    EXPECT_EQ(c.v, joystick->HasV());
    EXPECT_EQ(c.rudder, joystick->HasRudder());
    const int maxima[6] = {joystick->GetXMax(), joystick->GetYMax(), joystick->GetZMax(),
                           joystick->GetUMax(), joystick->GetVMax(), joystick->GetRudderMax()};
    const int minima[6] = {joystick->GetXMin(), joystick->GetYMin(), joystick->GetZMin(),
                           joystick->GetUMin(), joystick->GetVMin(), joystick->GetRudderMin()};
    // Each axis below the pad's count has the range 0 to 65535, and every other axis has 0 to 0.
    for (int axis = 0; axis < 6; ++axis) {
        EXPECT_EQ(axis < c.axes ? 65535 : 0, maxima[axis]) << "axis " << axis;
        EXPECT_EQ(0, minima[axis]) << "axis " << axis;
    }
}

// Z, U, then V and the rudder appear as the count reaches 3, 4 and 6; with 8 axes, the two beyond
// the six that are read change nothing.
INSTANTIATE_TEST_SUITE_P(Counts, JoystickAxes,
                         testing::Values(AxisCase{2, false, false, false, false},
                                         AxisCase{3, true, false, false, false},
                                         AxisCase{4, true, true, false, false},
                                         AxisCase{6, true, true, true, true},
                                         AxisCase{8, true, true, true, true}));

TEST(Joystick, AxisPositionsOnTheRawScale)
{
    VirtualJoystick pad(PadSpec(6, 4, 0));
    auto joystick = OpenLast();
    joystick->Notify();
    EXPECT_EQ(wxPoint(32768, 32768), joystick->GetPosition());  // a pad at rest

    // Both ends of the scale and points near its middle come back unchanged, in the order X, Y, Z,
    // U, V, rudder: positions are reported on the same scale that SetAxis takes.
    const int positions[6] = {0, 65535, 1, 40000, 20000, 32767};
    for (int axis = 0; axis < 6; ++axis)
        pad.SetAxis(axis, positions[axis]);
    joystick->Notify();
    EXPECT_EQ(wxPoint(0, 65535), joystick->GetPosition());
    EXPECT_EQ(1, joystick->GetZPosition());
    EXPECT_EQ(40000, joystick->GetUPosition());
    EXPECT_EQ(20000, joystick->GetVPosition());
    EXPECT_EQ(32767, joystick->GetRudderPosition());
}

TEST(Joystick, AbsentAxesReadZero)
{
    VirtualJoystick pad(PadSpec(2, 4, 0));
    auto joystick = OpenLast();
    joystick->Notify();
    // The pad has only two axes, so Z and the rudder read 0, not the rest value 32768.
    EXPECT_EQ(0, joystick->GetZPosition());
    EXPECT_EQ(0, joystick->GetRudderPosition());
}

TEST(Joystick, StateIsReadAtNotifyNotAtEachGetter)
{
    VirtualJoystick pad(PadSpec(2, 16, 1));
    auto joystick = OpenLast();
    // This Notify takes a snapshot with the pad at rest; changes made after it stay unseen until
    // the next Notify.
    joystick->Notify();
    pad.SetAxis(0, 1000);
    pad.SetButton(3, true);
    pad.SetHat(2);
    EXPECT_EQ(32768, joystick->GetPosition().x);
    EXPECT_EQ(0, joystick->GetButtonState());
    EXPECT_EQ(65535, joystick->GetPOVCTSPosition());
    joystick->Notify();
    EXPECT_EQ(1000, joystick->GetPosition().x);
    EXPECT_EQ(1 << 3, joystick->GetButtonState());
    // Hat direction 2 reads as 2 × 4500 = 9000.
    EXPECT_EQ(9000, joystick->GetPOVCTSPosition());
}

TEST(Joystick, HatDirectionsAndCentre)
{
    VirtualJoystick pad(PadSpec(2, 4, 1));
    auto joystick = OpenLast();
    ASSERT_TRUE(joystick->HasPOVCTS());
    // Each direction d reads as d × 4500, from 0 for direction 0 to 31500 for direction 7.
    for (int direction = 0; direction < 8; ++direction) {
        pad.SetHat(direction);
        joystick->Notify();
        EXPECT_EQ(direction * 4500, joystick->GetPOVCTSPosition()) << "direction " << direction;
    }
    // -1 centres the hat, which then reads 65535, not the -1 of a pad without a hat.
    pad.SetHat(-1);
    joystick->Notify();
    EXPECT_EQ(65535, joystick->GetPOVCTSPosition());
}

TEST(Joystick, NoHat)
{
    VirtualJoystick pad(PadSpec(2, 4, 0));
    auto joystick = OpenLast();
    EXPECT_FALSE(joystick->HasPOVCTS());
    EXPECT_EQ(-1, joystick->GetPOVCTSPosition());
}

TEST(Joystick, ButtonMaskCoversTheFirst32Buttons)
{
    VirtualJoystick pad(PadSpec(2, 40, 0));
    auto joystick = OpenLast();
    // This sets buttons 0, 16 and 31, and button 35 lies beyond the 32-bit mask and leaves no
    // trace; the cast below is needed because bit 31 makes the int negative.
    pad.SetButtons(0x80010001u);
    pad.SetButton(35, true);  // beyond the mask
    joystick->Notify();
    EXPECT_EQ(static_cast<int>(0x80010001u), joystick->GetButtonState());
}

TEST(Joystick, GoneAfterDetach)
{
    VirtualJoystick pad(PadSpec(6, 16, 1));
    auto joystick = OpenLast();
    pad.SetAxis(0, 100);
    pad.SetButton(0, true);
    joystick->Notify();
    ASSERT_TRUE(joystick->IsOk());
    // State read before the detach must not survive it: the Notify after Detach finds the pad
    // gone, and every value falls back to the no-device values that NoSuchJoystick checks.
    pad.Detach();
    joystick->Notify();
    EXPECT_FALSE(joystick->IsOk());
    EXPECT_EQ(wxPoint(0, 0), joystick->GetPosition());
    EXPECT_EQ(0, joystick->GetButtonState());
    EXPECT_EQ(-1, joystick->GetPOVCTSPosition());
    EXPECT_FALSE(joystick->HasZ());
    EXPECT_EQ(0, joystick->GetXMax());
    EXPECT_EQ(0, joystick->GetProductId());
    EXPECT_EQ(wxString(), joystick->GetProductName());
}

// A hidden frame that counts the joystick notifications it receives.
class Receiver {
public:
    Receiver() : m_frame(new wxFrame(nullptr, wxID_ANY, "joystick receiver"))
    {
        // The handler counts each event, keeps its button mask and runs the optional action. It
        // then ends a RunUntil loop that is running once the count reaches the wanted number.
        m_frame->Bind(wxEVT_JOY_MOVE, [this](wxJoystickEvent& event) {
            ++m_count;
            m_lastButtons = event.GetButtonState();
            if (m_onEvent)
                m_onEvent();
            if (m_loop && m_count >= m_wanted)
                m_loop->Exit();
        });
    }
    ~Receiver()
    {
        // The frame is closed with Destroy unless DeleteFrame has already deleted it and cleared
        // the pointer.
        if (m_frame)
            m_frame->Destroy();
    }

    wxFrame* Frame() const { return m_frame; }
    int Count() const { return m_count; }
    int LastButtons() const { return m_lastButtons; }
    void OnEvent(std::function<void()> action) { m_onEvent = std::move(action); }
    void DeleteFrame()
    {
        // Deleted at once, not through Destroy, so the window is gone before the next Notify.
        delete m_frame;
        m_frame = nullptr;
    }

    // Runs the event loop until the count reaches wanted, or for at most timeoutMs.
    void RunUntil(int wanted, int timeoutMs)
    {
        // The loop and the timer live only for this call; m_loop is cleared at the end so that an
        // event arriving later does not reach a loop that has ended.
        wxGUIEventLoop loop;
        m_loop = &loop;
        m_wanted = wanted;
        wxTimer timeout;
        timeout.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
        timeout.StartOnce(timeoutMs);
        // If enough events have already arrived, the loop is skipped rather than waiting out the
        // timeout.
        if (m_count < wanted)
            loop.Run();
        m_loop = nullptr;
    }

private:
    wxFrame* m_frame;
    int m_count = 0;
    int m_lastButtons = 0;
    int m_wanted = 0;
    wxGUIEventLoop* m_loop = nullptr;
    std::function<void()> m_onEvent;
};

TEST(JoystickCapture, NotifiesEveryPeriodWhileNothingMovesUntilReleased)
{
    VirtualJoystick pad;
    auto joystick = OpenLast();
    Receiver receiver;
    // The period is 10 ms, and five notifications must come within ten seconds even though the pad
    // never moves.
    ASSERT_TRUE(joystick->SetCapture(receiver.Frame(), 10));
    receiver.RunUntil(5, 10000);
    EXPECT_GE(receiver.Count(), 5);

    ASSERT_TRUE(joystick->ReleaseCapture());
    // After the release, any further event is a failure; RunUntil simply waits out its timeout.
    const int released = receiver.Count();
    receiver.RunUntil(released + 1, 200);  // ten periods: long enough for stray ticks
    EXPECT_EQ(released, receiver.Count());
}

TEST(JoystickCapture, NotifyDeliversOnePeriodAtOnce)
{
    VirtualJoystick pad;
    auto joystick = OpenLast();
    Receiver receiver;
    joystick->Notify();
    EXPECT_EQ(0, receiver.Count());  // not captured: nobody is told

    // A period of 100000 ms keeps the timer from firing during the test, so each count comes from
    // a Notify, which delivers at once with the current buttons.
    ASSERT_TRUE(joystick->SetCapture(receiver.Frame(), 100000));
    pad.SetButton(1, true);
    joystick->Notify();
    EXPECT_EQ(1, receiver.Count());
    EXPECT_EQ(1 << 1, receiver.LastButtons());
    joystick->Notify();
    EXPECT_EQ(2, receiver.Count());
}

TEST(JoystickCapture, HandlerMayDeleteTheJoystick)
{
    VirtualJoystick pad;
    // Held by a raw pointer because the handler deletes it; the lambda captures the pointer by
    // reference and clears it.
    Joystick* joystick = new Joystick(Joystick::GetNumberJoysticks() - 1);
    Receiver receiver;
    receiver.OnEvent([&joystick] {
        delete joystick;
        joystick = nullptr;
    });
    ASSERT_TRUE(joystick->SetCapture(receiver.Frame(), 10));
    // The loop ends at the first event, which deletes the joystick from inside its own
    // notification.
    receiver.RunUntil(1, 10000);
    EXPECT_EQ(1, receiver.Count());
    EXPECT_EQ(nullptr, joystick);
}

TEST(JoystickCapture, DeletedWindowIsNotNotified)
{
    VirtualJoystick pad;
    auto joystick = OpenLast();
    Receiver receiver;
    ASSERT_TRUE(joystick->SetCapture(receiver.Frame(), 100000));
    // Deleted while it is still the capture window, the frame must not be sent anything by the
    // next Notify.
    receiver.DeleteFrame();
    joystick->Notify();
    EXPECT_EQ(0, receiver.Count());
}

}  // namespace
