// The pointer axes: what the gauges show, relative motion with its dead band, speed and
// carried fractions, absolute positions smoothed over two cycles, and the arithmetic at
// the edges of 32 bits.

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <wx/choice.h>

#include "mapper/ids.h"
#include "mapper/layout/mapper_dialog_layout.h"
#include "platform/joystick.h"
#include "tests/support/mapper_fixture.h"

namespace {

// Each test gets a dialog driving a virtual pad with six axes, then runs single cycles through
// CycleBatch and checks the events the cycle sent, the per-axis AxisState and the gauges.
class Axes : public MapperFixture {
protected:
    // The pad is attached before the dialog opens, so that the dialog finds a joystick to open.
    void SetUp() override
    {
        VirtualJoystick::Spec spec;
        // Six axes let ReadAxis check indices 0 to 5 against real positions; index 7 is then past
        // the end.
        spec.axes = 6;
        // The fixture keeps the pad; this is only a borrowed pointer, valid for the test's life.
        m_pad = &AttachPad(spec);
        OpenDialog();
        // Some tests notify the joystick directly: without one they would end the run.
        ASSERT_NE(nullptr, Dialog().m_joystick) << "the dialog opened no joystick";
    }

    // Mouse X (axis 0) or mouse Y (axis 1) set up as a whole, accumulator cleared.
    void Configure(int axis, int control, int invert, int absolute, int deadzone = 15,
                   int speed = 40, int choice = -2)
    {
        // A choice of -2 stands for the axis's own number, so mouse X reads joystick axis 0 and
        // mouse Y axis 1; any other value is passed on as the choice index, for example 17, which
        // selects nothing.
        MapperDialog& dialog = Dialog();
        dialog.SetAxisSettings(axis, control, choice == -2 ? axis : choice, invert, absolute,
                               deadzone, speed);
        // Clearing the accumulator stops a fraction or absolute sample carried over from the
        // previous case from changing the next case's first cycle.
        dialog.m_axis[axis].accumulator = 0;
    }

    VirtualJoystick* m_pad = nullptr;
};

// Each cycle adds the axis's motion to the accumulator, sends the whole hundreds as pixels and
// keeps the remainder, both truncated toward zero, so negative motion keeps a negative remainder.
TEST_F(Axes, RelativeMotionWithDeadBandSpeedAndCarriedFractions)
{
    // Range 0..65535, so centre 32767; per cycle, the pixels sent and the fraction kept.
    struct Case {
        int position;
        int deadzone;
        int speed;
        int invert;
        std::vector<int> pixels;
        std::vector<int> kept;
    };
    // Worked first case: band 32767*15/200 = 2457, so the still band is 30310..35224; 40000
    // exceeds 35224 by 4776, times speed 40 over 400 gives 477; the cycles then run 477, 554, 531,
    // 508, sending 4, 5, 5, 5 and keeping 77, 54, 31, 8. Invert only flips the sign of the motion.
    const Case cases[] = {
        {40000, 15, 40, 0, {4, 5, 5, 5}, {77, 54, 31, 8}},
        {0, 15, 40, 0, {-30}, {-31}},
        {0, 15, 40, 1, {30}, {31}},
        {20000, 15, 40, 0, {-10, -10, -10, -11}, {-31, -62, -93, -24}},
        {65535, 15, 40, 0, {30}, {31}},
        {0, 15, 100, 0, {-75}, {-77}},
        // The dead band 30310..35224, and just beyond it.
        {30310, 15, 40, 0, {0}, {0}},
        {35224, 15, 40, 0, {0}, {0}},
        {32767, 15, 40, 0, {0}, {0}},
        {35225, 15, 40, 0, {0}, {0}},
        {35234, 15, 40, 0, {0}, {1}},
        {30300, 15, 40, 0, {0}, {-1}},
        // No dead band: only the centre is still.
        {32757, 0, 40, 0, {0}, {-1}},
        {32767, 0, 40, 0, {0}, {0}},
        // The widest band, 16384..49150.
        {16384, 100, 40, 0, {0}, {0}},
        {49150, 100, 40, 0, {0}, {0}},
        {10000, 100, 40, 0, {-6}, {-38}},
        {49160, 100, 40, 0, {0}, {1}},
    };
    for (const Case& c : cases) {
        Configure(0, 1, c.invert, 0, c.deadzone, c.speed);
        m_pad->SetAxis(0, c.position);
        for (size_t cycle = 0; cycle < c.pixels.size(); ++cycle) {
            EXPECT_EQ((Events{{3, c.pixels[cycle], 0}}), CycleBatch())
                << "position " << c.position << ", dead zone " << c.deadzone << ", cycle " << cycle + 1;
            EXPECT_EQ(c.kept[cycle], Dialog().m_axis[0].accumulator) << "position " << c.position;
        }
    }
}

// Same numbers as the 40000 case above, but in the second coordinate of the move.
TEST_F(Axes, TheSameRulesDriveMouseY)
{
    Configure(1, 1, 0, 0);
    m_pad->SetAxis(1, 40000);
    EXPECT_EQ((Events{{3, 0, 4}}), CycleBatch());
    EXPECT_EQ(77, Dialog().m_axis[1].accumulator);
}

// The accumulator holds the last sample, and each cycle sends the mean of it and the new one. The
// sample is the position scaled by 65536/65535 and held to 65535, and inverted it is 65535 minus
// that, so 32767 inverted gives 32768, sent as 16384 and then 32768.
TEST_F(Axes, AbsolutePositionsAveragedOverTwoCyclesAndHeldToTheScreen)
{
    struct Case {
        int position;
        int invert;
        int value;
    };
    const Case cases[] = {
        {0, 0, 0},         {0, 1, 65535},     {32767, 0, 32767}, {32767, 1, 32768},
        {65534, 0, 65534}, {65534, 1, 1},
        // Full deflection would be 65536, one past the edge; inverted it would be -1,
        // which means "keep the pointer".
        {65535, 0, 65535}, {65535, 1, 0},
    };
    for (const Case& c : cases) {
        Configure(0, 1, c.invert, 1);
        m_pad->SetAxis(0, c.position);
        // The first sample is averaged with the 0 that a fresh accumulator holds.
        EXPECT_EQ((Events{{4, c.value / 2, -1}}), CycleBatch()) << c.position << " " << c.invert;
        EXPECT_EQ((Events{{4, c.value, -1}}), CycleBatch()) << c.position << " " << c.invert;
    }
}

// At 32767 the relative cycle moves nothing and leaves the accumulator at 0, so the first absolute
// cycle sends 32767/2 = 16383; moving the axis to 0 then averages 32767 with 0, giving 16383
// again.
TEST_F(Axes, TickingAbsoluteStartsTheAveragingAfresh)
{
    Configure(0, 1, 0, 0);
    m_pad->SetAxis(0, 32767);
    CycleBatch();
    wxCommandEvent tick(wxEVT_CHECKBOX, ID_MOUSEX_ABSOLUTE);
    tick.SetInt(1);
    // Sent straight to the dialog, the check box event with int 1 reaches the same handler as a
    // user's tick.
    Dialog().ProcessWindowEvent(tick);
    EXPECT_EQ((Events{{4, 16383, -1}}), CycleBatch());
    EXPECT_EQ((Events{{4, 32767, -1}}), CycleBatch());
    m_pad->SetAxis(0, 0);
    EXPECT_EQ((Events{{4, 16383, -1}}), CycleBatch());
}

// Axis 0 at its maximum gives +30 relative or 32767 then 65535 absolute; axis 1 at 0 gives -30
// relative or 0 absolute. An absolute move is sent only when an absolute coordinate is controlled,
// with -1 in the other place; a relative move only when a relative coordinate is controlled, with
// 0 in the other place.
TEST_F(Axes, TheFourCasesOfAbsoluteAndRelative)
{
    m_pad->SetAxis(0, 65535);
    m_pad->SetAxis(1, 0);
    struct Case {
        int absoluteX;
        int absoluteY;
        int controlX;
        int controlY;
        Events first;
        Events second;
    };
    const Case cases[] = {
        // Both absolute.
        {1, 1, 1, 1, {{4, 32767, 0}}, {{4, 65535, 0}}},
        {1, 1, 1, 0, {{4, 32767, -1}}, {{4, 65535, -1}}},
        {1, 1, 0, 1, {{4, -1, 0}}, {{4, -1, 0}}},
        // X absolute, Y relative: the absolute move comes first.
        {1, 0, 1, 1, {{4, 32767, -1}, {3, 0, -30}}, {{4, 65535, -1}, {3, 0, -30}}},
        {1, 0, 0, 1, {{3, 0, -30}}, {{3, 0, -30}}},
        {1, 0, 1, 0, {{4, 32767, -1}}, {{4, 65535, -1}}},
        // X relative, Y absolute.
        {0, 1, 1, 1, {{4, -1, 0}, {3, 30, 0}}, {{4, -1, 0}, {3, 30, 0}}},
        {0, 1, 1, 0, {{3, 30, 0}}, {{3, 30, 0}}},
        // Both relative: one move for both coordinates.
        {0, 0, 1, 1, {{3, 30, -30}}, {{3, 30, -30}}},
        {0, 0, 0, 1, {{3, 0, -30}}, {{3, 0, -30}}},
        // Neither controlled: nothing at all.
        {1, 0, 0, 0, {}, {}},
        {0, 0, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        Configure(0, c.controlX, 0, c.absoluteX);
        Configure(1, c.controlY, 0, c.absoluteY);
        const std::string label = "absolute " + std::to_string(c.absoluteX) + std::to_string(c.absoluteY) +
                                  ", control " + std::to_string(c.controlX) + std::to_string(c.controlY);
        EXPECT_EQ(c.first, CycleBatch()) << label;
        EXPECT_EQ(c.second, CycleBatch()) << label;
    }
}

// Only controlled coordinates and the absolute sample path touch accumulators; the values 57, -12,
// 999 and 4321 are set by hand to show which survive a cycle.
TEST_F(Axes, UncontrolledCoordinatesKeepOrClearTheirAccumulators)
{
    MapperDialog& dialog = Dialog();
    Configure(0, 0, 0, 0);
    Configure(1, 0, 0, 0);
    dialog.m_axis[0].accumulator = 57;
    dialog.m_axis[1].accumulator = -12;
    CycleBatch();
    EXPECT_EQ(57, dialog.m_axis[0].accumulator) << "nothing controlled, nothing changes";
    EXPECT_EQ(-12, dialog.m_axis[1].accumulator);

    // Both absolute, only X controlled: Y's accumulator takes Y's motion value, 0.
    Configure(0, 1, 0, 1);
    Configure(1, 0, 0, 1);
    dialog.m_axis[1].accumulator = 999;
    CycleBatch();
    EXPECT_EQ(0, dialog.m_axis[1].accumulator);

    // X absolute and uncontrolled, Y relative: X's sample stays as it was.
    Configure(0, 0, 0, 1);
    Configure(1, 1, 0, 0);
    dialog.m_axis[0].accumulator = 4321;
    CycleBatch();
    EXPECT_EQ(4321, dialog.m_axis[0].accumulator);
}

// The centre is the midpoint of minimum 0 and maximum 65535, truncated to 32767, and m_shownAxis
// records which joystick axis each gauge now shows.
TEST_F(Axes, TheGaugeShowsTheRangeAndThePosition)
{
    MapperDialog& dialog = Dialog();
    m_pad->SetAxis(0, 40000);
    m_pad->SetAxis(1, 1234);
    CycleBatch();
    EXPECT_EQ(65535, dialog.m_gaugeX->GetRange());
    EXPECT_EQ(40000, dialog.m_gaugeX->GetValue());
    EXPECT_EQ(1234, dialog.m_gaugeY->GetValue());
    EXPECT_EQ(32767, dialog.m_axis[0].centre);
    EXPECT_EQ(0, dialog.m_shownAxis[0]);
    EXPECT_EQ(1, dialog.m_shownAxis[1]);

    // The minimum goes into the value as stated, and the range stays until the axis changes.
    dialog.m_axis[0].minimum = 1000;
    dialog.m_axis[0].maximum = 64535;
    m_pad->SetAxis(0, 20000);
    CycleBatch();
    EXPECT_EQ(65535, dialog.m_gaugeX->GetRange());
    EXPECT_EQ(21000, dialog.m_gaugeX->GetValue());
    EXPECT_EQ(64535, dialog.m_axis[0].maximum);
}

// With no axis selected, every field of the state is zero, so the band is empty, the excess is 0
// and a controlled relative X still sends a move of 0 pixels.
TEST_F(Axes, ALostSelectionReadsAsNoAxis)
{
    MapperDialog& dialog = Dialog();
    m_pad->SetAxis(0, 65535);
    CycleBatch();
    // An index the choice does not hold, as a mapping file can carry.
    dialog.SetAxisSettings(0, 1, 17, 0, 0, 15, 40);
    EXPECT_EQ(wxNOT_FOUND, dialog.m_choiceX->GetSelection());
    EXPECT_EQ((Events{{3, 0, 0}}), CycleBatch());
    EXPECT_EQ(-1, dialog.m_shownAxis[0]);
    const AxisState& axis = dialog.m_axis[0];
    EXPECT_EQ(0, axis.minimum);
    EXPECT_EQ(0, axis.maximum);
    EXPECT_EQ(0, axis.centre);
    EXPECT_EQ(0, axis.position);
    EXPECT_EQ(0, dialog.m_gaugeX->GetRange());
    EXPECT_EQ(0, dialog.m_gaugeX->GetValue());
}

// Choice 17 gives X no axis and so a maximum of 0; the absolute X value is then -1, kept, whether
// inverted or not, while Y averages its first sample of 65535 with 0 and sends 32767.
TEST_F(Axes, AnAbsoluteAxisWithoutARangeKeepsThePointerWhereItIs)
{
    MapperDialog& dialog = Dialog();
    Configure(0, 1, 0, 1, 15, 40, 17);
    Configure(1, 1, 0, 1);
    m_pad->SetAxis(1, 65535);
    EXPECT_EQ((Events{{4, -1, 32767}}), CycleBatch());
    EXPECT_EQ(0, dialog.m_axis[0].accumulator);
    Configure(0, 1, 1, 1, 15, 40, 17);
    // Only axis 0 was configured again, so Y's accumulator still holds 65535 and the mean is
    // 65535.
    EXPECT_EQ((Events{{4, -1, 65535}}), CycleBatch()) << "inverted too";
}

// SetSelection raises no selection event, so the change is seen by the next cycle, which compares
// the selection with m_shownAxis and reads the new axis's range.
TEST_F(Axes, ChangingTheAxisToZReadsItsRangeOnce)
{
    MapperDialog& dialog = Dialog();
    m_pad->SetAxis(2, 50000);
    CycleBatch();
    // Each choice item carries its joystick axis number as client data, stored in the pointer
    // itself.
    ASSERT_EQ(2, static_cast<int>(reinterpret_cast<intptr_t>(dialog.m_choiceX->GetClientData(2))));
    dialog.m_choiceX->SetSelection(2);
    CycleBatch();
    EXPECT_EQ(2, dialog.m_shownAxis[0]);
    EXPECT_EQ(50000, dialog.m_axis[0].position);
    EXPECT_EQ(65535, dialog.m_axis[0].maximum);
    EXPECT_EQ(50000, dialog.m_gaugeX->GetValue());

    // From then on only the position is read.
    dialog.m_axis[0].maximum = 12345;
    m_pad->SetAxis(2, 100);
    CycleBatch();
    EXPECT_EQ(12345, dialog.m_axis[0].maximum);
    EXPECT_EQ(100, dialog.m_axis[0].position);
}

TEST_F(Axes, ReadAxis)
{
    MapperDialog& dialog = Dialog();
    const int positions[6] = {100, 20000, 30000, 40000, 50000, 65535};
    for (int axis = 0; axis < 6; ++axis)
        m_pad->SetAxis(axis, positions[axis]);
    // Notify makes the dialog's joystick take in the pad's new positions before ReadAxis reads
    // them.
    dialog.m_joystick->Notify();
    for (int axis = 0; axis < 6; ++axis) {
        // The outputs start at -7 so that a write of any value, 0 included, can be told from no
        // write.
        int minimum = -7, maximum = -7, position = -7;
        dialog.ReadAxis(axis, &minimum, &maximum, &position);
        EXPECT_EQ(0, minimum) << axis;
        EXPECT_EQ(65535, maximum) << axis;
        EXPECT_EQ(positions[axis], position) << axis;
    }
    int position = -7;
    dialog.ReadAxis(3, nullptr, nullptr, &position);
    EXPECT_EQ(40000, position);

    int minimum = -7, maximum = -7;
    position = -7;
    // An index past the joystick's axes leaves the outputs alone, while -1 writes zeros to them.
    dialog.ReadAxis(7, &minimum, &maximum, &position);
    EXPECT_EQ(-7, minimum);
    EXPECT_EQ(-7, maximum);
    EXPECT_EQ(-7, position);
    dialog.ReadAxis(-1, &minimum, &maximum, &position);
    EXPECT_EQ(0, minimum);
    EXPECT_EQ(0, maximum);
    EXPECT_EQ(0, position);

    // With no joystick, ReadAxis writes zeros to the outputs it is given and skips a null one; the
    // joystick is put back for the rest of the fixture.
    Joystick* open = dialog.m_joystick;
    dialog.m_joystick = nullptr;
    minimum = maximum = position = -7;
    dialog.ReadAxis(0, &minimum, nullptr, &position);
    EXPECT_EQ(0, minimum);
    EXPECT_EQ(-7, maximum);
    EXPECT_EQ(0, position);
    dialog.m_joystick = open;
}

// Two's complement wrapping, as the engine's 32-bit arithmetic is defined to behave.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

TEST_F(Axes, ExtremeSettingsWrapInThirtyTwoBits)
{
    MapperDialog& dialog = Dialog();
    m_pad->SetAxis(0, 40000);
    const int extremes[] = {INT_MAX, INT_MIN, -1, 1 << 30};
    for (int speed : extremes) {
        for (int deadzone : extremes) {
            Configure(0, 1, 0, 0, deadzone, speed);
            // These lines do the engine's steps in 64 bits and wrap each result to 32, so the
            // expected value never relies on signed overflow in the test itself.
            const int32_t band = Wrap(int64_t{32767} * deadzone) / 200;
            const int32_t low = Wrap(int64_t{32767} - band);
            const int32_t high = Wrap(int64_t{32767} + band);
            int32_t excess = 0;
            if (40000 < low)
                excess = Wrap(int64_t{40000} - low);
            else if (40000 > high)
                excess = Wrap(int64_t{40000} - high);
            const int32_t motion = Wrap(int64_t{excess} * speed) / 400;
            EXPECT_EQ((Events{{3, motion / 100, 0}}), CycleBatch()) << speed << " " << deadzone;
            // Configure cleared the accumulator, so after one cycle it holds just the motion's
            // remainder.
            EXPECT_EQ(motion % 100, dialog.m_axis[0].accumulator);
        }
    }

    // An accumulator at the top wraps over to the bottom.
    Configure(0, 1, 1, 0, 15, INT_MAX);
    dialog.m_axis[0].accumulator = INT_MAX;
    // With dead zone 15 the excess is 4776 (see the cases below); 4776*INT_MAX wraps to -4776,
    // divided by 400 gives -11, inverted 11, and INT_MAX + 11 wraps to -2147483638, sent as
    // -21474836 pixels with -38 kept.
    const int32_t motion = -(Wrap(int64_t{4776} * INT_MAX) / 400);
    const int32_t sum = Wrap(int64_t{INT_MAX} + motion);
    EXPECT_EQ((Events{{3, sum / 100, 0}}), CycleBatch());
    EXPECT_EQ(sum % 100, dialog.m_axis[0].accumulator);
}

// The same wrapping worked out by hand for a few settings, so that a wrong formula in the
// test above cannot agree with the same wrong formula in the engine. Centre 32767,
// position 40000; "mod" is the product taken modulo 2^32 as a signed 32-bit number.
TEST_F(Axes, WrappedRelativeMotionWorkedOutByHand)
{
    // The working strings are shown on failure; pixels and kept are the expected quotient and
    // remainder by 100 of accumulator plus motion.
    struct Case {
        const char* working;
        int deadzone;
        int speed;
        int invert;
        int accumulator;
        int pixels;
        int kept;
    };
    const Case cases[] = {
        {"32767 * INT_MAX mod = 2147450881, band 10737254, 40000 inside", INT_MAX, 40, 0, 0, 0, 0},
        {"32767 * INT_MIN mod = INT_MIN, band -10737418, low 10770185, e -10730185, "
         "v -429207400 / 400 = -1073018",
         INT_MIN, 40, 0, 0, -10730, -18},
        {"band 2457, e 4776; 4776 * INT_MAX mod = -4776, v -11", 15, INT_MAX, 0, 0, 0, -11},
        {"4776 * 1000000 = 4776000000 - 2^32 = 481032704, v 1202581", 15, 1000000, 0, 0, 12025, 81},
        {"4776 * 500000 = 2388000000 - 2^32 = -1906967296, v -4767418", 15, 500000, 0, 0, -47674,
         -18},
        {"32767 * 200000 mod = -2036534592, band -10182672, low 10215439, e -10175439, "
         "v -1017543",
         200000, 40, 0, 0, -10175, -43},
        {"v -11 inverted 11; INT_MAX + 11 wraps to -2147483638", 15, INT_MAX, 1, INT_MAX,
         -21474836, -38},
    };
    m_pad->SetAxis(0, 40000);
    for (const Case& c : cases) {
        // The accumulator is set after Configure, which clears it, so the last case can start at
        // INT_MAX.
        Configure(0, 1, c.invert, 0, c.deadzone, c.speed);
        Dialog().m_axis[0].accumulator = c.accumulator;
        EXPECT_EQ((Events{{3, c.pixels, 0}}), CycleBatch()) << c.working;
        EXPECT_EQ(c.kept, Dialog().m_axis[0].accumulator) << c.working;
    }
}

TEST_F(Axes, WrappedAbsoluteSamplesWorkedOutByHand)
{
    struct Case {
        const char* working;
        int32_t minimum;
        int32_t maximum;
        int sample;
    };
    // s = minimum + 40000 as unsigned; s * 65536 keeps only s's low 16 bits.
    const Case cases[] = {
        {"s 2^31 + 39999, low bits 39999, 39999 * 65536 / 65535 = 39999", INT_MAX, 65535, 39999},
        {"s 40001, 2621505536 / 1 held to 65535", 1, 1, 65535},
        {"s 39999, 2621374464 / 4294967295 = 0", -1, -1, 0},
        {"s 2^31 + 40000, 2621440000 / 2147483647 = 1", INT_MIN, INT_MAX, 1},
        {"s 105535, low bits 39999, 2621374464 / 2147483648 = 1", 65535, INT_MIN, 1},
    };
    MapperDialog& dialog = Dialog();
    m_pad->SetAxis(0, 40000);
    Configure(0, 1, 0, 1);
    // A first cycle lets the dialog read the axis's own range; the minimum and maximum set by hand
    // afterwards are then not overwritten, since the range is read only when the axis changes.
    CycleBatch();
    for (const Case& c : cases) {
        dialog.m_axis[0].minimum = c.minimum;
        dialog.m_axis[0].maximum = c.maximum;
        dialog.m_axis[0].accumulator = 0;
        // With the accumulator cleared, the move sent is half the sample and the accumulator then
        // holds the whole sample.
        EXPECT_EQ((Events{{4, c.sample / 2, -1}}), CycleBatch()) << c.working;
        EXPECT_EQ(c.sample, dialog.m_axis[0].accumulator) << c.working;
    }
}

// Every pair of extreme limits must still give exactly one absolute move, its sample held within
// 0..65535 and the gauge's value within its range.
TEST_F(Axes, ExtremeRangesStayOnTheScreen)
{
    MapperDialog& dialog = Dialog();
    m_pad->SetAxis(0, 40000);
    Configure(0, 1, 0, 1);
    CycleBatch();
    const int32_t values[] = {INT_MAX, INT_MIN, -1, 1, 65535};
    for (int32_t minimum : values) {
        for (int32_t maximum : values) {
            dialog.m_axis[0].minimum = minimum;
            dialog.m_axis[0].maximum = maximum;
            dialog.m_axis[0].accumulator = 0;
            const Events sent = CycleBatch();
            ASSERT_EQ(1u, sent.size());
            EXPECT_EQ(4, sent[0].type);
            // The expected sample repeats the unsigned arithmetic of the cases above.
            const uint32_t raw = static_cast<uint32_t>(minimum) + 40000u;
            const int32_t sample = static_cast<int32_t>(
                std::min<uint32_t>(raw * 65536u / static_cast<uint32_t>(maximum), 65535u));
            EXPECT_EQ(sample / 2, sent[0].a) << minimum << " " << maximum;
            EXPECT_EQ(sample, dialog.m_axis[0].accumulator);
            EXPECT_GE(dialog.m_gaugeX->GetValue(), 0);
            EXPECT_LE(dialog.m_gaugeX->GetValue(), dialog.m_gaugeX->GetRange());
        }
    }
}

}  // namespace
