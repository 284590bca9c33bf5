// Mappings and axis settings: what is stored, what the controls show, and the handlers of
// the check boxes, the sliders and the key-capture results.

#include <climits>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>

#include "mapper/ids.h"
#include "sysinput/sysinput.h"
#include "tests/support/mapper_fixture.h"

namespace {

// Looks the id up among all windows and casts the result to the requested control type. A missing
// window, or one of another type, records a non-fatal failure naming the id and returns null. A
// caller that then dereferences it stops the test right after that failure.
template <typename Control>
Control* Find(int id)
{
    Control* control = dynamic_cast<Control*>(wxWindow::FindWindowById(id));
    EXPECT_NE(nullptr, control) << id;
    return control;
}

// Dereferences the lookup without a check, so the id must belong to an existing window. The label
// is returned as UTF-8.
std::string Label(int id) { return std::string(wxWindow::FindWindowById(id)->GetLabel().utf8_str()); }

// Opening the dialog in SetUp makes Dialog() usable at the start of every test in this fixture.
class Mappings : public MapperFixture {
protected:
    void SetUp() override { OpenDialog(); }
};

// SetMapping must store the type and code exactly as passed, even for types it does not know. The
// label then depends on the type: a key shows its name or its code in hex brackets, the three
// known mouse buttons show their bracketed names, and none shows an empty label. Any other type
// keeps whatever label the window had.
TEST_F(Mappings, SetMappingStoresAndLabels)
{
    MapperDialog& dialog = Dialog();
    // One step: the window id, the type and code handed to SetMapping, and the label expected
    // afterwards.
    struct Case {
        int id;
        int32_t type;
        int32_t code;
        const char* label;
    };
    // The rows share two windows and run in order, so the rows that expect "[right mouse]" pass
    // only because the right-button row before them set that label.
    const Case cases[] = {
        {10022, MAPPING_KEY, 0x1e, "A"},
        {10022, MAPPING_KEY, 0xc8, "uparrow"},
        {10022, MAPPING_KEY, 0x5a, "[5a]"},
        {10022, MAPPING_KEY, 0, "[0]"},
        {10022, MAPPING_KEY, -1, "[ffffffff]"},
        {10063, MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_LEFT, "[left mouse]"},
        {10063, MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_MIDDLE, "[middle mouse]"},
        {10063, MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_RIGHT, "[right mouse]"},
        // A mouse button beyond right, or a type of its own, keeps the label it had.
        {10063, MAPPING_MOUSE_BUTTON, 3, "[right mouse]"},
        {10063, 5, 1, "[right mouse]"},
        {10063, INT_MIN, INT_MAX, "[right mouse]"},
        {10063, MAPPING_NONE, 7, ""},
    };
    for (const Case& c : cases) {
        dialog.SetMapping(c.id, c.type, c.code);
        // The test treats 10022 as the window of button slot 3 and 10063 as the window of hat slot
        // 7.
        const Mapping stored = c.id == 10022 ? dialog.m_buttonMap[3] : dialog.m_hatMap[7];
        // The Mapping is wrapped in parentheses because the comma inside its braces would
        // otherwise split the macro's arguments.
        EXPECT_EQ((Mapping{c.type, c.code}), stored) << c.id << " " << c.type << " " << c.code;
        EXPECT_EQ(c.label, Label(c.id)) << c.id << " " << c.type << " " << c.code;
    }
}

// s_buttonMapIds and s_hatMapIds are taken to list the mapping windows in slot order, so each id
// must write the slot of the same index.
TEST_F(Mappings, EveryMappingButtonNamesItsSlot)
{
    MapperDialog& dialog = Dialog();
    for (int k = 0; k < 16; ++k) {
        dialog.SetMapping(s_buttonMapIds[k], MAPPING_KEY, 0x10 + k);
        EXPECT_EQ((Mapping{MAPPING_KEY, 0x10 + k}), dialog.m_buttonMap[k]);
    }
    for (int k = 0; k < 8; ++k) {
        // k % 3 cycles the code through 0, 1 and 2 across the eight hat slots.
        dialog.SetMapping(s_hatMapIds[k], MAPPING_MOUSE_BUTTON, k % 3);
        EXPECT_EQ((Mapping{MAPPING_MOUSE_BUTTON, k % 3}), dialog.m_hatMap[k]);
    }
    // The button slots are read again after all hat writes, to show that no hat id writes into
    // m_buttonMap.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ((Mapping{MAPPING_KEY, 0x10 + k}), dialog.m_buttonMap[k]) << "hat mappings left buttons alone";
}

// For a window that exists but is not a mapping button, FindMappingSlot still returns the window
// but reports hat 0 and slot 0. SetMapping on such an id changes neither its label nor any map.
// ID_HAT_MAP + 16 lies just past offset 14, the hat window found at the end of this test.
TEST_F(Mappings, IdsOfOtherWindowsNameNoSlot)
{
    MapperDialog& dialog = Dialog();
    const Mapping buttonsBefore = dialog.m_buttonMap[0];
    const int ids[] = {ID_BUTTON_LAMP, ID_BUTTON_LAMP + 30, ID_ABOUT_PANEL, ID_HAT_LAMP,
                       ID_SWITCH_JOYSTICK, ID_MOUSEX_CONTROL, ID_CLOSE, ID_HAT_MAP + 16};
    for (int id : ids) {
        const std::string label = Label(id);
        int hat = -1, slot = -1;
        // hat and slot start at -1 so that the expected zeros show the call wrote both outputs.
        EXPECT_EQ(wxWindow::FindWindowById(id), dialog.FindMappingSlot(id, &hat, &slot));
        EXPECT_EQ(0, hat) << id;
        EXPECT_EQ(0, slot) << id;
        dialog.SetMapping(id, MAPPING_KEY, 0x1e);
        EXPECT_EQ(label, Label(id)) << id;
    }
    // An id with no window gives null and still resets slot to 0. SetMapping on it must change
    // nothing.
    const int unborne[] = {12345, ID_CAPTURE_CANCEL, 9999};
    for (int id : unborne) {
        int hat = -1, slot = -1;
        EXPECT_EQ(nullptr, dialog.FindMappingSlot(id, &hat, &slot)) << id;
        EXPECT_EQ(0, slot);
        dialog.SetMapping(id, MAPPING_KEY, 0x1e);
    }
    // Comparing every slot with slot 0's earlier value relies on a fresh dialog holding the same
    // mapping in all sixteen button slots.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(buttonsBefore, dialog.m_buttonMap[k]);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ((Mapping{MAPPING_NONE, 0}), dialog.m_hatMap[k]);

    // The results expected for real mapping windows: the hat window at offset 14 reports hat 1 and
    // slot 8, and the button window at offset 30 reports hat 0 and slot 16.
    int hat = -1, slot = -1;
    EXPECT_NE(nullptr, dialog.FindMappingSlot(ID_HAT_MAP + 14, &hat, &slot));
    EXPECT_EQ(1, hat);
    EXPECT_EQ(8, slot);
    EXPECT_NE(nullptr, dialog.FindMappingSlot(ID_BUTTON_MAP + 30, &hat, &slot));
    EXPECT_EQ(0, hat);
    EXPECT_EQ(16, slot);
}

// SetAxisSettings takes the axis, then the control flag, choice index, invert flag and absolute
// flag, then deadzone and speed. A control is set only when its passed value differs from the
// stored one.
TEST_F(Mappings, SetAxisSettingsTouchesOnlyWhatDiffers)
{
    MapperDialog& dialog = Dialog();
    // Controls changed behind the settings' back show whether SetAxisSettings sets them.
    Find<wxCheckBox>(ID_MOUSEX_CONTROL)->SetValue(true);
    Find<wxCheckBox>(ID_MOUSEX_INVERT)->SetValue(true);
    Find<wxCheckBox>(ID_MOUSEX_ABSOLUTE)->SetValue(true);
    Find<wxSlider>(ID_MOUSEX_DEADZONE)->SetValue(77);
    Find<wxSlider>(ID_MOUSEX_SPEED)->SetValue(66);
    dialog.m_axis[0].accumulator = 55;
    // These match the stored values of a fresh dialog (choice 0, flags 0, deadzone 15, speed 40).
    // Since nothing differs, no control and no accumulator may be touched.
    dialog.SetAxisSettings(0, 0, 0, 0, 0, 15, 40);
    EXPECT_TRUE(Find<wxCheckBox>(ID_MOUSEX_CONTROL)->GetValue());
    EXPECT_TRUE(Find<wxCheckBox>(ID_MOUSEX_INVERT)->GetValue());
    EXPECT_TRUE(Find<wxCheckBox>(ID_MOUSEX_ABSOLUTE)->GetValue());
    EXPECT_EQ(77, Find<wxSlider>(ID_MOUSEX_DEADZONE)->GetValue());
    EXPECT_EQ(66, Find<wxSlider>(ID_MOUSEX_SPEED)->GetValue());
    EXPECT_EQ(55, dialog.m_axis[0].accumulator);

    // One value that differs sets its own control only.
    dialog.SetAxisSettings(0, 0, 0, 0, 0, 30, 40);
    EXPECT_EQ(30, dialog.m_axis[0].deadzone);
    EXPECT_EQ(30, Find<wxSlider>(ID_MOUSEX_DEADZONE)->GetValue());
    EXPECT_EQ(66, Find<wxSlider>(ID_MOUSEX_SPEED)->GetValue());
    EXPECT_TRUE(Find<wxCheckBox>(ID_MOUSEX_CONTROL)->GetValue());
}

// A nonzero flag is stored as 1. The change test compares the value as passed, so passing 5 again
// still differs from the stored 1.
TEST_F(Mappings, FlagsAreStoredAsZeroOrOneButComparedAsPassed)
{
    MapperDialog& dialog = Dialog();
    wxCheckBox* control = Find<wxCheckBox>(ID_MOUSEX_CONTROL);
    dialog.SetAxisSettings(0, 5, 0, 0, 0, 15, 40);
    EXPECT_EQ(1, dialog.m_control[0]);
    EXPECT_TRUE(control->GetValue());
    // 5 differs from the stored 1, so the check box is set once more.
    control->SetValue(false);
    dialog.SetAxisSettings(0, 5, 0, 0, 0, 15, 40);
    EXPECT_TRUE(control->GetValue());
    // Passing 1 now matches the stored value, and the stored flag stays 1.
    dialog.SetAxisSettings(0, 1, 0, 0, 0, 15, 40);
    EXPECT_EQ(1, dialog.m_control[0]);
}

// Axis 2 is expected to update the second entry of every array and the Y controls, as axis 1
// would, while axis 0 keeps its defaults.
TEST_F(Mappings, AnyAxisButZeroIsMouseY)
{
    MapperDialog& dialog = Dialog();
    dialog.SetAxisSettings(2, 1, 0, 1, 0, 20, 30);
    EXPECT_EQ(1, dialog.m_control[1]);
    EXPECT_EQ(1, dialog.m_invert[1]);
    EXPECT_EQ(20, dialog.m_axis[1].deadzone);
    EXPECT_EQ(30, dialog.m_axis[1].speed);
    EXPECT_EQ(0, dialog.m_choiceY->GetSelection());
    EXPECT_TRUE(Find<wxCheckBox>(ID_MOUSEY_INVERT)->GetValue());
    EXPECT_EQ(0, dialog.m_control[0]);
    EXPECT_EQ(15, dialog.m_axis[0].deadzone);
}

// Deadzone and speed are stored unclamped, but the sliders show them clamped to 0..100. For
// example, 150 shows 100 and INT_MIN shows 0.
TEST_F(Mappings, ValuesBeyondTheControlsAreStoredAndShownAtTheNearestEnd)
{
    MapperDialog& dialog = Dialog();
    const struct {
        int value;
        int shown;
    } cases[] = {{150, 100}, {-3, 0}, {INT_MAX, 100}, {INT_MIN, 0}, {100, 100}, {0, 0}};
    for (const auto& c : cases) {
        dialog.SetAxisSettings(1, 0, 1, 0, 0, c.value, c.value);
        EXPECT_EQ(c.value, dialog.m_axis[1].deadzone);
        EXPECT_EQ(c.value, dialog.m_axis[1].speed);
        EXPECT_EQ(c.shown, Find<wxSlider>(ID_MOUSEY_DEADZONE)->GetValue()) << c.value;
        EXPECT_EQ(c.shown, Find<wxSlider>(ID_MOUSEY_SPEED)->GetValue()) << c.value;
    }
    // A choice index that the choice does not hold leaves it without a selection.
    for (int index : {5, 99, -2, INT_MIN, INT_MAX}) {
        // Selecting 1 first makes each bad index differ from the stored one, so the choice is
        // really told to select it rather than skipped as unchanged.
        dialog.SetAxisSettings(1, 0, 1, 0, 0, 15, 40);
        ASSERT_EQ(1, dialog.m_choiceY->GetSelection());
        dialog.SetAxisSettings(1, 0, index, 0, 0, 15, 40);
        EXPECT_EQ(wxNOT_FOUND, dialog.m_choiceY->GetSelection()) << index;
    }
    // Index 4 is the highest one the choice is expected to hold.
    dialog.SetAxisSettings(1, 0, 4, 0, 0, 15, 40);
    EXPECT_EQ(4, dialog.m_choiceY->GetSelection()) << "the layout's five placeholders";
}

// Changing the absolute flag of one axis, in either direction, zeroes that axis's accumulator
// only. Passing the value it already has leaves the accumulator alone.
TEST_F(Mappings, AnAbsoluteChangeClearsThatAxisAccumulator)
{
    MapperDialog& dialog = Dialog();
    dialog.m_axis[0].accumulator = 11;
    dialog.m_axis[1].accumulator = 22;
    dialog.SetAxisSettings(0, 0, 0, 0, 1, 15, 40);
    EXPECT_EQ(1, dialog.m_absolute[0]);
    EXPECT_TRUE(Find<wxCheckBox>(ID_MOUSEX_ABSOLUTE)->GetValue());
    EXPECT_EQ(0, dialog.m_axis[0].accumulator);
    EXPECT_EQ(22, dialog.m_axis[1].accumulator);
    // Already absolute: nothing changes.
    dialog.m_axis[0].accumulator = 33;
    dialog.SetAxisSettings(0, 0, 0, 0, 1, 15, 40);
    EXPECT_EQ(33, dialog.m_axis[0].accumulator);
    dialog.SetAxisSettings(0, 0, 0, 0, 0, 15, 40);
    EXPECT_EQ(0, dialog.m_axis[0].accumulator);
}

// A check-box event's integer state sets the matching flag to 0 or 1; a state of 7 is stored as 1.
// Only the two absolute boxes clear an accumulator, and each clears just its own axis.
TEST_F(Mappings, CheckBoxClicksSetTheirFlag)
{
    MapperDialog& dialog = Dialog();
    struct Case {
        int id;
        int* flag;
    };
    const Case cases[] = {
        {ID_MOUSEX_CONTROL, &dialog.m_control[0]}, {ID_MOUSEY_CONTROL, &dialog.m_control[1]},
        {ID_MOUSEX_INVERT, &dialog.m_invert[0]},   {ID_MOUSEY_INVERT, &dialog.m_invert[1]},
        {ID_MOUSEX_ABSOLUTE, &dialog.m_absolute[0]}, {ID_MOUSEY_ABSOLUTE, &dialog.m_absolute[1]},
    };
    for (const Case& c : cases) {
        for (int state : {7, 0, 1}) {
            // The accumulators are refilled before every click, so a clear caused by one click
            // cannot hide another.
            dialog.m_axis[0].accumulator = 44;
            dialog.m_axis[1].accumulator = 55;
            wxCommandEvent click(wxEVT_CHECKBOX, c.id);
            click.SetInt(state);
            // ProcessWindowEvent returning true shows that a handler took the event.
            EXPECT_TRUE(dialog.ProcessWindowEvent(click));
            EXPECT_EQ(state != 0, *c.flag) << c.id << " " << state;
            EXPECT_EQ(c.id == ID_MOUSEX_ABSOLUTE ? 0 : 44, dialog.m_axis[0].accumulator) << c.id;
            EXPECT_EQ(c.id == ID_MOUSEY_ABSOLUTE ? 0 : 55, dialog.m_axis[1].accumulator) << c.id;
        }
        *c.flag = 0;
    }
}

// Every scroll event type from a slider is expected to copy the event's position into that
// slider's field and change nothing else.
TEST_F(Mappings, EveryScrollEventOfASliderSetsItsValueOnly)
{
    MapperDialog& dialog = Dialog();
    const wxEventType types[] = {
        wxEVT_SCROLL_TOP,      wxEVT_SCROLL_BOTTOM,     wxEVT_SCROLL_LINEUP,
        wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,     wxEVT_SCROLL_PAGEDOWN,
        wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED,
    };
    struct Case {
        int id;
        int32_t* value;
    };
    const Case cases[] = {
        {ID_MOUSEX_DEADZONE, &dialog.m_axis[0].deadzone}, {ID_MOUSEX_SPEED, &dialog.m_axis[0].speed},
        {ID_MOUSEY_DEADZONE, &dialog.m_axis[1].deadzone}, {ID_MOUSEY_SPEED, &dialog.m_axis[1].speed},
    };
    // Axis 0 gets all flags and choice 1 first, so the closing checks can show that no scroll
    // event reset them.
    dialog.SetAxisSettings(0, 1, 1, 1, 1, 15, 40);
    // The position rises by one before each event, from 2 to 37, so each of the 36 events carries
    // a new value inside the slider range.
    int position = 1;
    for (const Case& c : cases) {
        for (wxEventType type : types) {
            wxScrollEvent scroll(type, c.id, ++position);
            EXPECT_TRUE(dialog.ProcessWindowEvent(scroll));
            EXPECT_EQ(position, *c.value) << c.id;
        }
        // The field is put back to its default, and the slider is still expected to show the last
        // position.
        const int32_t kept = *c.value;
        *c.value = c.id == ID_MOUSEX_DEADZONE || c.id == ID_MOUSEY_DEADZONE ? 15 : 40;
        EXPECT_EQ(kept, Find<wxSlider>(c.id)->GetValue());
    }
    EXPECT_EQ(1, dialog.m_control[0]);
    EXPECT_EQ(1, dialog.m_invert[0]);
    EXPECT_EQ(1, dialog.m_absolute[0]);
    EXPECT_EQ(1, dialog.m_choiceX->GetSelection());
    EXPECT_EQ(0, dialog.m_control[1]);
    EXPECT_EQ(1, dialog.m_choiceY->GetSelection());
}

// Results of key capture arrive as queued events that carry the id of the mapping window and the
// code in their extra long. The rows run in order, so each row's expected maps include the rows
// before it. ID_BUTTON_MAP + 6 is button slot 3.
TEST_F(Mappings, PostedResultsChangeTheMappingOfTheirId)
{
    MapperDialog& dialog = Dialog();
    const struct {
        wxEventType type;
        int id;
        long code;
        Mapping hat0;
        Mapping button3;
    } cases[] = {
        {wxEVT_MAPPING_KEY, ID_HAT_MAP, 0x1e, {MAPPING_KEY, 0x1e}, {MAPPING_NONE, 0}},
        {wxEVT_MAPPING_MOUSE_BUTTON, ID_BUTTON_MAP + 6, MOUSE_BUTTON_RIGHT, {MAPPING_KEY, 0x1e},
         {MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_RIGHT}},
        // A clear stores the event's code too, though the capture dialog always sends 0.
        {wxEVT_MAPPING_CLEAR, ID_HAT_MAP, 7, {MAPPING_NONE, 7}, {MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_RIGHT}},
    };
    for (const auto& c : cases) {
        wxCommandEvent result(c.type, c.id);
        result.SetExtraLong(c.code);
        // AddPendingEvent only queues the result, and the test expects RunIdle to dispatch it
        // before the maps are read.
        dialog.GetEventHandler()->AddPendingEvent(result);
        RunIdle();
        EXPECT_EQ(c.hat0, dialog.m_hatMap[0]);
        EXPECT_EQ(c.button3, dialog.m_buttonMap[3]);
    }
    // After the clear, the hat window's label is empty even though its stored code is 7.
    EXPECT_EQ("", Label(ID_HAT_MAP));
    EXPECT_EQ("[right mouse]", Label(ID_BUTTON_MAP + 6));
}

// The hide button hides a shown dialog and makes one tray call. A press while hidden makes no
// further call. SysInputRestoreFromTray shows the dialog again.
TEST_F(Mappings, HideHidesTheShownDialogOnly)
{
    MapperDialog& dialog = Dialog();
    dialog.Show(true);
    wxCommandEvent hide(wxEVT_BUTTON, ID_HIDE);
    dialog.ProcessWindowEvent(hide);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(1, m_platform.Count("Shell_NotifyIconA"));
    dialog.ProcessWindowEvent(hide);
    EXPECT_EQ(1, m_platform.Count("Shell_NotifyIconA")) << "a hidden dialog is not hidden again";
    SysInputRestoreFromTray();
    EXPECT_TRUE(dialog.IsShown());
}

}  // namespace
