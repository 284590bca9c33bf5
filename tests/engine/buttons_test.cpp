// The buttons: presses and releases of their mappings, in ascending order, and their lamps.

#include <gtest/gtest.h>

#include "mapper/ids.h"
#include "tests/support/mapper_fixture.h"

namespace {

class Buttons : public MapperFixture {
protected:
    void SetUp() override
    {
        VirtualJoystick::Spec spec;
        // Thirty-two buttons lets the tests set bits 16 to 31, which have no mapping control or
        // lamp, since the dialog has 16 of each.
        spec.buttons = 32;
        m_pad = &AttachPad(spec);
        OpenDialog();
    }

    // Sets the whole button mask rather than a change, so Press(0) lifts every held button. It
    // then runs one poll cycle and returns the single batch that cycle sent.
    Events Press(uint32_t mask)
    {
        m_pad->SetButtons(mask);
        return CycleBatch();
    }
    void Map(int button, int32_t type, int32_t code)
    {
        // Mapping control ids go up by two because each button's lamp id sits just below its
        // mapping id: lamp 10015 + 2k, mapping 10016 + 2k.
        Dialog().SetMapping(ID_BUTTON_MAP + 2 * button, type, code);
    }
    // ButtonLampState gives 0 for an unlit lamp and 1 for a lit one in these tests.
    int Lamp(int button) { return ButtonLampState(Dialog().m_buttonLamps[button], button); }

    VirtualJoystick* m_pad = nullptr;
};

TEST_F(Buttons, PressAndReleaseWithTheirLamps)
{
    Map(3, MAPPING_KEY, 0x1e);
    EXPECT_EQ(0, Lamp(3));
    // Each event reads as {type, code, down}. A key mapping queues type 1 and a mouse-button
    // mapping queues type 2, with down 1 on press and 0 on release.
    EXPECT_EQ((Events{{1, 0x1e, 1}}), Press(1u << 3));
    EXPECT_EQ(1, Lamp(3));
    // Events come only from a change against the previous mask, so the same mask twice sends
    // nothing.
    EXPECT_EQ(Events{}, Press(1u << 3)) << "a held button sends nothing more";
    EXPECT_EQ((Events{{1, 0x1e, 0}}), Press(0));
    EXPECT_EQ(0, Lamp(3));
}

TEST_F(Buttons, TwoInOneCycleGoInAscendingOrder)
{
    Map(5, MAPPING_KEY, 0x30);
    Map(2, MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_MIDDLE);
    // Button 2 comes before button 5 although 5 was mapped first. Order follows ascending bit
    // number, not the order of mapping.
    EXPECT_EQ((Events{{2, MOUSE_BUTTON_MIDDLE, 1}, {1, 0x30, 1}}), Press((1u << 5) | (1u << 2)));
    EXPECT_EQ((Events{{2, MOUSE_BUTTON_MIDDLE, 0}, {1, 0x30, 0}}), Press(0));
}

TEST_F(Buttons, BitsAboveFifteenOnlyUpdateTheMask)
{
    for (int button = 0; button < 16; ++button)
        Map(button, MAPPING_KEY, 0x02 + button);
    // Bit 20 has no mapping slot, so nothing is queued and no lamp lights, but m_lastButtons still
    // records it.
    EXPECT_EQ(Events{}, Press(1u << 20));
    EXPECT_EQ(1 << 20, Dialog().m_lastButtons);
    for (int button = 0; button < 16; ++button)
        EXPECT_EQ(0, Lamp(button));
    EXPECT_EQ(Events{}, Press((1u << 20) | (1u << 31)));
    // Bit 31 makes the mask negative as an int, hence the cast to compare it with the int field.
    EXPECT_EQ(static_cast<int>((1u << 20) | (1u << 31)), Dialog().m_lastButtons);
}

TEST_F(Buttons, AButtonHeldAtStartIsPressedOnTheFirstCycle)
{
    Map(0, MAPPING_KEY, 0x39);
    m_pad->SetButton(0, true);
    // m_lastButtons starts at 0, so a button already down counts as a fresh press on the first
    // cycle.
    EXPECT_EQ((Events{{1, 0x39, 1}}), CycleBatch());
}

TEST_F(Buttons, WithoutAMappingOnlyTheLampFollows)
{
    // The lamp follows the button even with no mapping; only the queue depends on a mapping.
    EXPECT_EQ(Events{}, Press(1u << 7));
    EXPECT_EQ(1, Lamp(7));
    EXPECT_EQ(Events{}, Press(0));
    EXPECT_EQ(0, Lamp(7));
}

TEST_F(Buttons, AMappingOfAnotherTypeIsQueuedUnchanged)
{
    // Type 3 from a mapping file is queued as it is; injection reads it as a relative move.
    Map(0, 3, 10);
    // The unknown type 3 keeps its type and code, and the down flag still follows press and
    // release.
    EXPECT_EQ((Events{{3, 10, 1}}), Press(1));
    EXPECT_EQ((Events{{3, 10, 0}}), Press(0));
    // Injection passes over a type it does not know, and a mouse button beyond right.
    Map(1, 5, 10);
    Map(2, MAPPING_MOUSE_BUTTON, 3);
    // Type 5 and mouse button 3 go through without error, but the batch comes back empty.
    EXPECT_EQ(Events{}, Press(0b110));
    Dialog().m_inputCount = 0;
}

TEST_F(Buttons, AReleaseLiftsWhatThePressPutDown)
{
    Map(0, MAPPING_KEY, 0x1e);
    ASSERT_EQ((Events{{1, 0x1e, 1}}), Press(1));
    Map(0, MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_LEFT);
    // The release sends key 0x1e, which was pressed, not the left mouse button that is mapped now.
    EXPECT_EQ((Events{{1, 0x1e, 0}}), Press(0));

    // Pressed without a mapping, released with one: nothing went down, nothing comes up.
    Map(1, MAPPING_NONE, 0);
    EXPECT_EQ(Events{}, Press(2));
    Map(1, MAPPING_KEY, 0x20);
    // Button 1 went down with no mapping, so taking it up sends nothing even though key 0x20 is
    // mapped by then.
    EXPECT_EQ(Events{}, Press(0));
}

TEST_F(Buttons, UpdateButtonOnItsOwn)
{
    MapperDialog& dialog = Dialog();
    Map(15, MAPPING_KEY, 0x2a);
    // Emptying the queue first means the press from UpdateButton lands at index 0.
    dialog.m_inputCount = 0;
    // UpdateButton takes a button index and a whole mask, and is called here without a poll cycle.
    dialog.UpdateButton(15, 1 << 15);
    ASSERT_EQ(1, dialog.m_inputCount);
    EXPECT_EQ((InputEvent{1, 0x2a, 1}), dialog.m_inputQueue[0]);
    EXPECT_EQ(1, Lamp(15));
    // No cycle runs between the two calls, so the queue is not drained and the release is appended
    // at index 1.
    dialog.UpdateButton(15, 0);
    ASSERT_EQ(2, dialog.m_inputCount);
    EXPECT_EQ((InputEvent{1, 0x2a, 0}), dialog.m_inputQueue[1]);
    EXPECT_EQ(0, Lamp(15));
    dialog.m_inputCount = 0;
}

}  // namespace
