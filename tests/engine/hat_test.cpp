// The hat: positions to directions, the two-poll debounce, the blinking lamp, and what is
// pressed and released as the hat moves.

#include <gtest/gtest.h>

#include "mapper/ids.h"
#include "tests/support/mapper_fixture.h"

namespace {

// Directions count 0 to 7 clockwise from up in 45 degree steps, with -1 for centred.
constexpr int c_up = 0;
constexpr int c_right = 2;
constexpr int c_downRight = 3;
constexpr int c_centred = -1;

TEST(HatDirection, PositionsInHundredthsOfADegree)
{
    // The direction is the position divided by 4500 for 0 to 35999. For example 4499 gives 0, 4500
    // gives 1 and 31500 gives 7. 36000, 65535 and any negative value give -1.
    const std::pair<int, int> cases[] = {
        {0, 0},      {4499, 0},   {4500, 1},      {9000, 2},  {13500, 3}, {31500, 7},
        {35999, 7},  {36000, -1}, {65535, -1},    {-1, -1},   {INT32_MIN, -1},
    };
    for (const auto& [position, direction] : cases)
        EXPECT_EQ(direction, MapperDialog::HatDirection(position)) << position;
}

class Hat : public MapperFixture {
protected:
    void SetUp() override
    {
        m_pad = &AttachPad();
        OpenDialog();
    }

    // One cycle with the hat at the direction; what the cycle sent.
    Events Step(int direction)
    {
        m_pad->SetHat(direction);
        return CycleBatch();
    }
    // Lamp images seen here: direction + 1 at rest, 0 for a direction read once, and 9 for one
    // taken. A held mapped direction alternates between 0 and its rest image.
    int Lamp(int direction) { return HatLampImage(Dialog().m_hatLamps[direction]); }
    void Map(int direction, int32_t type, int32_t code)
    {
        // Hat mapping ids step by two like the buttons, since each hat lamp id sits one below its
        // mapping id.
        Dialog().SetMapping(ID_HAT_MAP + 2 * direction, type, code);
    }

    VirtualJoystick* m_pad = nullptr;
};

TEST_F(Hat, CentredAtStartSendsNothing)
{
    Map(c_up, MAPPING_KEY, 0x1e);
    // A centred hat sends nothing, leaves m_activeHat at -1 and keeps every lamp on its rest image
    // 1 to 8.
    EXPECT_EQ(Events{}, Step(c_centred));
    EXPECT_EQ(-1, Dialog().m_activeHat);
    for (int direction = 0; direction < 8; ++direction)
        EXPECT_EQ(direction + 1, Lamp(direction));
}

TEST_F(Hat, TheLampOfAHeldDirectionBlinksAndCentringReleases)
{
    Map(c_right, MAPPING_KEY, 0x1e);
    // Cycle by cycle on "right": the lamp image at the end of the cycle and what was sent.
    const struct {
        int image;
        Events sent;
    } cycles[] = {
        {0, {}}, {9, {{1, 0x1e, 1}}}, {9, {}}, {3, {}}, {3, {}}, {3, {}},
        {0, {}}, {0, {}}, {0, {}},    {3, {}}, {3, {}}, {3, {}}, {0, {}},
    };
    int number = 1;
    for (const auto& cycle : cycles) {
        EXPECT_EQ(cycle.sent, Step(c_right)) << "cycle " << number;
        EXPECT_EQ(cycle.image, Lamp(c_right)) << "cycle " << number;
        ++number;
    }
    // Centring releases at once without a second read, and the lamp returns to its rest image.
    EXPECT_EQ((Events{{1, 0x1e, 0}}), Step(c_centred));
    EXPECT_EQ(c_right + 1, Lamp(c_right));
    EXPECT_EQ(-1, Dialog().m_activeHat);
}

TEST_F(Hat, AFlickerBetweenADirectionAndTheCentrePressesNothing)
{
    Map(c_right, MAPPING_KEY, 0x1e);
    // Right and centre alternate, so no two reads in a row agree and nothing is pressed. The lamp
    // goes between 0 and its rest image.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Events{}, Step(c_right));
        EXPECT_EQ(0, Lamp(c_right));
        EXPECT_EQ(Events{}, Step(c_centred));
        EXPECT_EQ(c_right + 1, Lamp(c_right));
    }
}

TEST_F(Hat, ADirectionWithoutAMappingShowsTheTargetSteadily)
{
    // Without a mapping the direction is still taken on the second read and shows 9 steadily with
    // no blink. m_activeHat stays -1, so it marks only a direction that pressed something.
    EXPECT_EQ(Events{}, Step(c_right));
    EXPECT_EQ(0, Lamp(c_right));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Events{}, Step(c_right));
        EXPECT_EQ(9, Lamp(c_right));
    }
    EXPECT_EQ(-1, Dialog().m_activeHat);
}

TEST_F(Hat, RollingToAnotherDirectionReleasesTheFirstBeforePressingTheSecond)
{
    Map(c_right, MAPPING_KEY, 0x1e);
    Map(c_downRight, MAPPING_KEY, 0x20);
    Step(c_right);
    ASSERT_EQ((Events{{1, 0x1e, 1}}), Step(c_right));

    // The first cycle on the new direction only moves the lamps.
    EXPECT_EQ(Events{}, Step(c_downRight));
    EXPECT_EQ(c_right + 1, Lamp(c_right));
    // The second read of the new direction sends the old release and the new press in one batch,
    // release first.
    EXPECT_EQ((Events{{1, 0x1e, 0}, {1, 0x20, 1}}), Step(c_downRight));
    EXPECT_EQ(c_downRight, Dialog().m_activeHat);
    EXPECT_EQ(9, Lamp(c_downRight));
    EXPECT_EQ((Events{{1, 0x20, 0}}), Step(c_centred));
}

TEST_F(Hat, RollingToADirectionWithoutAMappingStillReleases)
{
    Map(c_right, MAPPING_KEY, 0x1e);
    Step(c_right);
    ASSERT_EQ((Events{{1, 0x1e, 1}}), Step(c_right));
    EXPECT_EQ(Events{}, Step(c_downRight));
    // The unmapped direction still releases right when taken, and m_activeHat falls to -1 since
    // nothing new went down.
    EXPECT_EQ((Events{{1, 0x1e, 0}}), Step(c_downRight));
    EXPECT_EQ(-1, Dialog().m_activeHat);
    EXPECT_EQ(Events{}, Step(c_downRight));
    EXPECT_EQ(9, Lamp(c_downRight));
    EXPECT_EQ(Events{}, Step(c_centred));
}

TEST_F(Hat, AReleaseLiftsWhatWasPressedWhateverTheMappingIsNow)
{
    Map(c_right, MAPPING_KEY, 0x1e);
    Step(c_right);
    ASSERT_EQ((Events{{1, 0x1e, 1}}), Step(c_right));
    Map(c_right, MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_RIGHT);
    // Remapping a held direction neither presses the new mapping nor lifts the old one.
    EXPECT_EQ(Events{}, Step(c_right)) << "a changed mapping presses nothing while held";
    EXPECT_EQ((Events{{1, 0x1e, 0}}), Step(c_centred));

    // Cleared while held: the key that went down still comes up.
    Step(c_right);
    ASSERT_EQ((Events{{2, MOUSE_BUTTON_RIGHT, 1}}), Step(c_right));
    Map(c_right, MAPPING_NONE, 0);
    // The release uses the mouse button recorded at press time, though the mapping is now empty.
    EXPECT_EQ((Events{{2, MOUSE_BUTTON_RIGHT, 0}}), Step(c_centred));
    EXPECT_EQ(-1, Dialog().m_activeHat);
}

TEST_F(Hat, UpdateHatTakesADirectionReadTwice)
{
    // The rule on its own, from the history rather than a pad.
    MapperDialog& dialog = Dialog();
    Map(c_up, MAPPING_KEY, 0x11);
    dialog.m_inputCount = 0;
    // With the two history slots different, UpdateHat presses nothing. It presses only once both
    // slots hold the same direction.
    dialog.m_hatHistory[0] = c_up;
    dialog.m_hatHistory[1] = c_centred;
    dialog.UpdateHat();
    EXPECT_EQ(0, dialog.m_inputCount);
    dialog.m_hatHistory[1] = c_up;
    dialog.UpdateHat();
    ASSERT_EQ(1, dialog.m_inputCount);
    EXPECT_EQ((InputEvent{1, 0x11, 1}), dialog.m_inputQueue[0]);
    // The same history again adds nothing, because the direction is already the active one.
    dialog.UpdateHat();
    EXPECT_EQ(1, dialog.m_inputCount) << "a taken direction is pressed once";
    dialog.m_inputCount = 0;
}

class HatlessPad : public MapperFixture {};

TEST_F(HatlessPad, NeverRunsTheHatStep)
{
    VirtualJoystick::Spec spec;
    // With no hat, the hat step never runs: history, lamp and queue stay as they were despite the
    // mapping on up.
    spec.hats = 0;
    AttachPad(spec);
    MapperDialog& dialog = OpenDialog();
    dialog.SetMapping(ID_HAT_MAP, MAPPING_KEY, 0x1e);
    EXPECT_EQ(Events{}, CycleBatch());
    EXPECT_EQ(Events{}, CycleBatch());
    EXPECT_EQ(-1, dialog.m_hatHistory[0]);
    EXPECT_EQ(1, HatLampImage(dialog.m_hatLamps[0]));
}

}  // namespace
