// Choosing the joystick: the order of the candidates, the ones passed over, the axis lists,
// the capture and the index kept between searches.

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "mapper/ids.h"
#include "platform/joystick.h"
#include "tests/support/mapper_fixture.h"

namespace {

// The product id defaults to a nonzero value because a pad with product id 0 is passed over.
VirtualJoystick::Spec Named(const std::string& name, uint16_t product = 0x5678, int axes = 2)
{
    VirtualJoystick::Spec spec;
    spec.name = name;
    spec.product = product;
    spec.axes = axes;
    return spec;
}

struct ChoiceItem {
    std::string text;
    int axis;
    bool operator==(const ChoiceItem& other) const { return text == other.text && axis == other.axis; }
};

void PrintTo(const ChoiceItem& item, std::ostream* out) { *out << item.text << "=" << item.axis; }

// Each choice entry carries its axis number as client data, stored as a pointer-sized integer and
// cast back here.
std::vector<ChoiceItem> Items(const wxChoice* choice)
{
    std::vector<ChoiceItem> items;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        items.push_back({std::string(choice->GetString(i).utf8_str()),
                         static_cast<int>(reinterpret_cast<intptr_t>(choice->GetClientData(i)))});
    return items;
}

class JoystickSelection : public MapperFixture {
protected:
    // Sends the Switch Joystick button's click straight through the dialog's event table.
    void Switch()
    {
        wxCommandEvent click(wxEVT_BUTTON, ID_SWITCH_JOYSTICK);
        Dialog().ProcessWindowEvent(click);
    }
};

TEST_F(JoystickSelection, NoJoystickAttached)
{
    MapperDialog& dialog = OpenDialog();
    EXPECT_EQ(nullptr, dialog.m_joystick);
    EXPECT_EQ(-1, dialog.m_joystickIndex);
    EXPECT_EQ("No joystick found", JoystickBoxLabel());
    // The layout's placeholders stay.
    EXPECT_EQ(5u, dialog.m_choiceX->GetCount());
    EXPECT_EQ("joystick X-axis", dialog.m_choiceX->GetString(0));
}

TEST_F(JoystickSelection, OneJoystickIsOpenedAgainOnEverySwitch)
{
    AttachPad(Named("Only Pad"));
    MapperDialog& dialog = OpenDialog();
    ASSERT_NE(nullptr, dialog.m_joystick);
    EXPECT_EQ(0, dialog.m_joystickIndex);
    EXPECT_EQ("Only Pad", JoystickBoxLabel());

    // Moving the selections away from X = 0 and Y = 1 shows that a switch puts them back.
    dialog.m_choiceX->SetSelection(1);
    dialog.m_choiceY->SetSelection(0);
    const Joystick* before = dialog.m_joystick;
    Switch();
    EXPECT_EQ(0, dialog.m_joystickIndex);
    EXPECT_NE(nullptr, dialog.m_joystick);
    EXPECT_NE(before, dialog.m_joystick) << "a switch opens a new joystick object";
    EXPECT_EQ(0, dialog.m_choiceX->GetSelection());
    EXPECT_EQ(1, dialog.m_choiceY->GetSelection());
    EXPECT_EQ(2u, dialog.m_choiceX->GetCount());
}

TEST_F(JoystickSelection, TwoJoysticksTakeTurns)
{
    AttachPad(Named("First"));
    AttachPad(Named("Second"));
    MapperDialog& dialog = OpenDialog();
    EXPECT_EQ(0, dialog.m_joystickIndex);
    // Each switch moves on to the next index and wraps back to 0 after the last pad.
    Switch();
    EXPECT_EQ(1, dialog.m_joystickIndex);
    EXPECT_EQ("Second", JoystickBoxLabel());
    Switch();
    EXPECT_EQ(0, dialog.m_joystickIndex);
    EXPECT_EQ("First", JoystickBoxLabel());
}

TEST_F(JoystickSelection, AJoystickWithProductIdZeroIsPassedOver)
{
    AttachPad(Named("First"));
    AttachPad(Named("Nameless", 0));
    MapperDialog& dialog = OpenDialog();
    ASSERT_EQ(0, dialog.m_joystickIndex);
    // Index 1 is tried and rejected, so index 0 comes round again.
    Switch();
    EXPECT_EQ(0, dialog.m_joystickIndex);
    EXPECT_EQ("First", JoystickBoxLabel());
    EXPECT_NE(nullptr, dialog.m_joystick);
}

TEST_F(JoystickSelection, AnOnlyJoystickWithProductIdZeroIsNeverOpened)
{
    // A pad with product id 0 is never opened, even as the only candidate, so the index stays -1.
    AttachPad(Named("Nameless", 0));
    MapperDialog& dialog = OpenDialog();
    EXPECT_EQ(nullptr, dialog.m_joystick);
    EXPECT_EQ(-1, dialog.m_joystickIndex);
    EXPECT_EQ("No joystick found", JoystickBoxLabel());
}

TEST_F(JoystickSelection, TheSearchGoesOnAfterTheIndexOpenedLast)
{
    AttachPad(Named("A"));
    AttachPad(Named("B"));
    AttachPad(Named("C"));
    MapperDialog& dialog = OpenDialog();
    Switch();
    ASSERT_EQ(1, dialog.m_joystickIndex);
    const std::vector<ChoiceItem> itemsBefore = Items(dialog.m_choiceX);

    for (int pad = 0; pad < 3; ++pad)
        Pad(pad).Detach();
    // The failed search clears m_joystick but keeps index 1 and the old axis entries.
    Switch();
    EXPECT_EQ("No joystick found", JoystickBoxLabel());
    EXPECT_EQ(nullptr, dialog.m_joystick);
    // A failed search changes neither the index nor the axis lists.
    EXPECT_EQ(1, dialog.m_joystickIndex);
    EXPECT_EQ(itemsBefore, Items(dialog.m_choiceX));

    AttachPad(Named("D"));
    AttachPad(Named("E"));
    AttachPad(Named("F"));
    // The search starts after index 1, so index 2, F, is chosen rather than D at index 0.
    Switch();
    EXPECT_EQ(2, dialog.m_joystickIndex);
    EXPECT_EQ("F", JoystickBoxLabel());
}

TEST_F(JoystickSelection, AnIndexBeyondTheJoysticksLeftStartsFromTheFirst)
{
    AttachPad(Named("A"));
    AttachPad(Named("B"));
    AttachPad(Named("C"));
    MapperDialog& dialog = OpenDialog();
    Switch();
    Switch();
    ASSERT_EQ(2, dialog.m_joystickIndex);
    Pad(0).Detach();
    Pad(1).Detach();
    // "C" is still open and now the only one, at index 0.
    Switch();
    // Index 2 is past the one pad still attached, so the search starts again from index 0.
    EXPECT_EQ(0, dialog.m_joystickIndex);
    EXPECT_EQ("C", JoystickBoxLabel());
}

TEST_F(JoystickSelection, TheAxisListsFollowTheJoysticksAxes)
{
    // SDL numbers a pad's axes densely, so a pad with Z and a rudder but no U or V cannot
    // be made; three and six axes show the rule.
    struct Case {
        int axes;
        std::vector<ChoiceItem> items;
    };
    // Entry names follow the axis count, and each entry's client data is its axis number.
    const std::vector<Case> cases = {
        {2, {{"X-axis", 0}, {"Y-axis", 1}}},
        {3, {{"X-axis", 0}, {"Y-axis", 1}, {"Z-axis", 2}}},
        {6, {{"X-axis", 0}, {"Y-axis", 1}, {"Z-axis", 2}, {"U-axis", 3}, {"V-axis", 4}, {"Rudder", 5}}},
    };
    for (const Case& c : cases) {
        AttachPad(Named("Pad", 0x5678, c.axes));
        MapperDialog& dialog = OpenDialog();
        EXPECT_EQ(c.items, Items(dialog.m_choiceX)) << c.axes << " axes";
        EXPECT_EQ(c.items, Items(dialog.m_choiceY)) << c.axes << " axes";
        EXPECT_EQ(0, dialog.m_choiceX->GetSelection());
        EXPECT_EQ(1, dialog.m_choiceY->GetSelection());
        // Destroying the dialog and removing the pads gives each case a fresh start.
        DestroyDialog();
        RemovePads();
    }
}

TEST(CapturePeriod, NeverBelowTwentyMilliseconds)
{
    // The period is the larger of 20 and the polling minimum, so 0 and negative values give 20.
    const std::pair<int, int> cases[] = {{10, 20}, {0, 20}, {20, 20}, {21, 21}, {50, 50}, {-5, 20}};
    for (const auto& [pollingMin, period] : cases)
        EXPECT_EQ(period, MapperDialog::CapturePeriod(pollingMin)) << pollingMin;
}

TEST_F(JoystickSelection, TheCaptureRunsPollCyclesFromTheEventLoop)
{
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    ASSERT_NE(nullptr, dialog.m_joystick);
    // The pad's shortest polling period is 10 ms, which the capture raises to 20 ms; the
    // notifications come from the event loop whether or not the pad moves.
    wxStopWatch watch;
    // Yields for up to ten seconds so the capture's notifications can run. The pad never moves, so
    // SendInput calls show that poll cycles ran.
    while (m_platform.Count("SendInput") < 3 && watch.Time() < 10000) {
        wxYield();
        wxMilliSleep(1);
    }
    EXPECT_GE(m_platform.Count("SendInput"), 3);

    Pad(0).Detach();
    watch.Start();
    // After the detach, a later cycle sees the pad gone and clears m_joystick, which this loop
    // waits for.
    while (dialog.m_joystick && watch.Time() < 10000) {
        wxYield();
        wxMilliSleep(1);
    }
    EXPECT_EQ(nullptr, dialog.m_joystick);
    EXPECT_EQ("No joystick found", JoystickBoxLabel());
}

}  // namespace
