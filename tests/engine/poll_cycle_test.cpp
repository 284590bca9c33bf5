// The frame of the poll cycle: when it runs, what it does with a lost joystick, the queue
// and its one batch per cycle.

#include <gtest/gtest.h>

#include "mapper/ids.h"
#include "tests/support/log_capture.h"
#include "tests/support/mapper_fixture.h"

namespace {

// There is no SetUp here: each test attaches its pads before calling OpenDialog, which is where
// the joystick is chosen.
class PollCycle : public MapperFixture {};

TEST_F(PollCycle, WithoutAJoystickNothingIsSent)
{
    MapperDialog& dialog = OpenDialog();
    ASSERT_EQ(nullptr, dialog.m_joystick);
    EXPECT_TRUE(Cycle().empty());
    EXPECT_EQ(0, m_platform.Count("SendInput"));
}

// A cycle with a joystick but no input still makes one SendInput call. Its recorded arguments are
// the event count 0 and the size of one INPUT.
TEST_F(PollCycle, AnEmptyCycleStillFlushesNothing)
{
    AttachPad();
    OpenDialog();
    EXPECT_EQ(Batches{Events{}}, Cycle());
    ASSERT_EQ(1, m_platform.Count("SendInput"));
    EXPECT_EQ("0, " + std::to_string(sizeof(INPUT)), m_platform.Calls("SendInput")[0].args);
}

// After its pad goes away, the first cycle lets the joystick go, shows "No joystick found" and
// resets the index to 0. The next cycle still finds none.
TEST_F(PollCycle, ALostJoystickIsLetGoAndNoOtherIsFound)
{
    VirtualJoystick& pad = AttachPad();
    MapperDialog& dialog = OpenDialog();
    ASSERT_NE(nullptr, dialog.m_joystick);
    pad.Detach();

    // Nothing was held, so the lost cycle sends nothing at all.
    EXPECT_TRUE(Cycle().empty());
    EXPECT_EQ(nullptr, dialog.m_joystick);
    EXPECT_EQ("No joystick found", JoystickBoxLabel());
    EXPECT_EQ(0, dialog.m_joystickIndex);
    // Later notifications find no joystick.
    EXPECT_TRUE(Cycle().empty());
}

// OnSwitchJoystick is called directly with an empty event to move to the second pad, at index 1.
// Losing that pad hands over to index 0 in the same cycle, which sends nothing.
TEST_F(PollCycle, ALostJoystickHandsOverToTheNextOne)
{
    VirtualJoystick::Spec first;
    first.name = "First Pad";
    VirtualJoystick::Spec second;
    second.name = "Second Pad";
    AttachPad(first);
    AttachPad(second);
    MapperDialog& dialog = OpenDialog();
    wxCommandEvent none(wxEVT_NULL, 0);
    dialog.OnSwitchJoystick(none);
    ASSERT_EQ(1, dialog.m_joystickIndex);
    ASSERT_EQ("Second Pad", JoystickBoxLabel());

    Pad(1).Detach();
    EXPECT_TRUE(Cycle().empty());
    ASSERT_NE(nullptr, dialog.m_joystick);
    EXPECT_EQ(0, dialog.m_joystickIndex);
    EXPECT_EQ("First Pad", JoystickBoxLabel());
    // The next cycle polls the first pad.
    EXPECT_EQ(Batches{Events{}}, Cycle());
}

// The queue holds 64 events; each one beyond that is dropped and logs one error. Index 63
// therefore holds the 64th event (a = 63). FlushInput sends all 64 in one batch and empties the
// queue.
TEST_F(PollCycle, TheQueueDropsEveryEventBeyondTheSixtyFourth)
{
    MapperDialog& dialog = OpenDialog();
    dialog.m_inputCount = 0;
    for (int i = 0; i < 66; ++i)
        dialog.QueueInput(INPUT_EVENT_MOVE_RELATIVE, i, 0);
    EXPECT_EQ(64, dialog.m_inputCount);
    EXPECT_EQ((std::vector<std::string>{"SysInput list overflow\n", "SysInput list overflow\n"}),
              LogCapture::Instance().Texts(wxLOG_Error));
    EXPECT_EQ(63, dialog.m_inputQueue[63].a);

    dialog.FlushInput();
    EXPECT_EQ(0, dialog.m_inputCount);
    const Batches sent = Sent();
    ASSERT_EQ(1u, sent.size());
    ASSERT_EQ(64u, sent[0].size());
    EXPECT_EQ((InputEvent{INPUT_EVENT_MOVE_RELATIVE, 63, 0}), sent[0].back());
}

// Hat slot 2 and button slots 2 and 5 are mapped through window offsets of twice the slot. The X
// axis is absolute on choice 0, and the Y axis is relative on choice 1. Only the second cycle,
// after buttons 2 and 5 go down, is checked.
TEST_F(PollCycle, OneBatchHoldsHatThenButtonsAscendingThenPointer)
{
    VirtualJoystick& pad = AttachPad();
    MapperDialog& dialog = OpenDialog();
    dialog.SetMapping(ID_HAT_MAP + 2 * 2, MAPPING_KEY, 0x20);
    dialog.SetMapping(ID_BUTTON_MAP + 2 * 2, MAPPING_KEY, 0x1e);
    dialog.SetMapping(ID_BUTTON_MAP + 2 * 5, MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_LEFT);
    dialog.SetAxisSettings(0, 1, 0, 0, 1, 15, 40);
    dialog.SetAxisSettings(1, 1, 1, 0, 0, 15, 40);
    pad.SetAxis(0, 0);
    pad.SetAxis(1, 65535);
    pad.SetHat(2);
    Cycle();

    pad.SetButtons((1u << 5) | (1u << 2));
    // The expected order is the hat, then the buttons in ascending order, then X, then Y. Only the
    // fields listed are pinned.
    const Events batch = CycleBatch();
    ASSERT_EQ(5u, batch.size());
    EXPECT_EQ((InputEvent{INPUT_EVENT_KEY, 0x20, 1}), batch[0]);
    EXPECT_EQ((InputEvent{INPUT_EVENT_KEY, 0x1e, 1}), batch[1]);
    EXPECT_EQ((InputEvent{INPUT_EVENT_MOUSE_BUTTON, MOUSE_BUTTON_LEFT, 1}), batch[2]);
    EXPECT_EQ(INPUT_EVENT_MOVE_ABSOLUTE, batch[3].type);
    EXPECT_EQ(-1, batch[3].b);
    EXPECT_EQ(INPUT_EVENT_MOVE_RELATIVE, batch[4].type);
    EXPECT_EQ(0, batch[4].a);
}

}  // namespace
