// Whatever the mappings hold down is lifted, in one batch, whenever the mapper lets a
// joystick go and when the main dialog goes; the next joystick starts with nothing held.

#include <algorithm>
#include <gtest/gtest.h>

#include "mapper/ids.h"
#include "tests/support/mapper_fixture.h"

namespace {

class HeldInput : public MapperFixture {
protected:
    // Hat right on key 0x20, button 0 on key 0x1e and button 3 on the right mouse button,
    // all held down.
    void HoldEverything()
    {
        m_pad = &AttachPad();
        MapperDialog& dialog = OpenDialog();
        dialog.SetMapping(ID_HAT_MAP + 2 * 2, MAPPING_KEY, 0x20);
        dialog.SetMapping(ID_BUTTON_MAP, MAPPING_KEY, 0x1e);
        dialog.SetMapping(ID_BUTTON_MAP + 2 * 3, MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_RIGHT);
        m_pad->SetHat(2);
        m_pad->SetButtons(0b1001);
        CycleBatch();
        ASSERT_EQ((Events{{1, 0x20, 1}}), CycleBatch());
        ClearSent();
    }

    void ExpectNothingHeld()
    {
        MapperDialog& dialog = Dialog();
        EXPECT_EQ(0, dialog.m_lastButtons);
        EXPECT_EQ(-1, dialog.m_activeHat);
        for (int direction : dialog.m_hatHistory)
            EXPECT_EQ(-1, direction);
        EXPECT_EQ(0, ButtonLampState(dialog.m_buttonLamps[0], 0));
        EXPECT_EQ(0, ButtonLampState(dialog.m_buttonLamps[3], 3));
        EXPECT_EQ(3, HatLampImage(dialog.m_hatLamps[2]));
    }

    const Events m_releases = {{1, 0x20, 0}, {1, 0x1e, 0}, {2, MOUSE_BUTTON_RIGHT, 0}};
    VirtualJoystick* m_pad = nullptr;
};

TEST_F(HeldInput, ReleasedWhenTheJoystickIsLost)
{
    HoldEverything();
    m_pad->Detach();
    EXPECT_EQ(Batches{m_releases}, Cycle());
    EXPECT_EQ(nullptr, Dialog().m_joystick);
    ExpectNothingHeld();
}

TEST_F(HeldInput, ReleasedOnSwitchingAndTheNextJoystickStartsAfresh)
{
    HoldEverything();
    wxCommandEvent click(wxEVT_BUTTON, ID_SWITCH_JOYSTICK);
    Dialog().ProcessWindowEvent(click);
    EXPECT_EQ(Batches{m_releases}, Sent());
    ExpectNothingHeld();

    // The same pad is opened again with everything still held: pressed anew, once.
    ClearSent();
    EXPECT_EQ((Events{{1, 0x1e, 1}, {2, MOUSE_BUTTON_RIGHT, 1}}), CycleBatch());
    EXPECT_EQ((Events{{1, 0x20, 1}}), CycleBatch());
    m_pad->SetHat(-1);
    m_pad->SetButtons(0);
    EXPECT_EQ(m_releases, CycleBatch());
}

TEST_F(HeldInput, ReleasedWhenTheDialogGoesBeforeInputSynthesisStops)
{
    HoldEverything();
    DestroyDialog();
    EXPECT_EQ(Batches{m_releases}, Sent());
    const std::vector<std::string> names = m_platform.CallNames();
    const auto send = std::find(names.begin(), names.end(), "SendInput");
    const auto destroy = std::find(names.begin(), names.end(), "DestroyWindow");
    ASSERT_NE(names.end(), destroy);
    EXPECT_LT(send, destroy);
}

TEST_F(HeldInput, ReleasedWhenCloseDeletesTheDialogAtTheIdleStep)
{
    HoldEverything();
    wxCommandEvent click(wxEVT_BUTTON, ID_CLOSE);
    Dialog().ProcessWindowEvent(click);
    EXPECT_TRUE(DialogExists()) << "the deletion waits for the idle step";
    EXPECT_TRUE(Sent().empty());
    RunIdle();
    EXPECT_FALSE(DialogExists());
    EXPECT_EQ(Batches{m_releases}, Sent());
}

TEST_F(HeldInput, NothingHeldSendsNothing)
{
    AttachPad();
    OpenDialog();
    wxCommandEvent click(wxEVT_BUTTON, ID_SWITCH_JOYSTICK);
    Dialog().ProcessWindowEvent(click);
    EXPECT_EQ(0, m_platform.Count("SendInput"));
    DestroyDialog();
    EXPECT_EQ(0, m_platform.Count("SendInput"));
}

}  // namespace
