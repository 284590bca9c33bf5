// The main dialog as a whole: what its constructor leaves, its event table, and closing.

#include <gtest/gtest.h>
#include <memory>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/timer.h>

#include "mapper/ids.h"
#include "mapper/layout/mapper_dialog_layout.h"
#include "tests/support/mapper_fixture.h"

namespace {

class MainDialog : public MapperFixture {};

// Checks the state the constructor leaves when no mapping file is read. Mapping labels are empty,
// deadzone sliders are 15 and speed sliders 40, and every checkbox is off. The X choice selects
// entry 0 and the Y choice entry 1, and -1 stands in m_shownAxis, every hat history slot and
// m_activeHat.
void ExpectDefaults(MapperDialog& dialog)
{
    for (int id : s_buttonMapIds)
        EXPECT_EQ("", wxWindow::FindWindowById(id)->GetLabel()) << id;
    for (int id : s_hatMapIds)
        EXPECT_EQ("", wxWindow::FindWindowById(id)->GetLabel()) << id;
    for (int id : {ID_MOUSEX_DEADZONE, ID_MOUSEY_DEADZONE})
        EXPECT_EQ(15, dynamic_cast<wxSlider*>(wxWindow::FindWindowById(id))->GetValue());
    for (int id : {ID_MOUSEX_SPEED, ID_MOUSEY_SPEED})
        EXPECT_EQ(40, dynamic_cast<wxSlider*>(wxWindow::FindWindowById(id))->GetValue());
    for (int id : {ID_MOUSEX_CONTROL, ID_MOUSEX_INVERT, ID_MOUSEX_ABSOLUTE, ID_MOUSEY_CONTROL,
                   ID_MOUSEY_INVERT, ID_MOUSEY_ABSOLUTE})
        EXPECT_FALSE(dynamic_cast<wxCheckBox*>(wxWindow::FindWindowById(id))->GetValue()) << id;
    EXPECT_EQ(0, dialog.m_choiceX->GetSelection());
    EXPECT_EQ(1, dialog.m_choiceY->GetSelection());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(15, dialog.m_axis[i].deadzone);
        EXPECT_EQ(40, dialog.m_axis[i].speed);
        EXPECT_EQ(0, dialog.m_axis[i].accumulator);
        EXPECT_EQ(0, dialog.m_control[i]);
        EXPECT_EQ(0, dialog.m_invert[i]);
        EXPECT_EQ(0, dialog.m_absolute[i]);
        EXPECT_EQ(-1, dialog.m_shownAxis[i]);
    }
    for (int direction : dialog.m_hatHistory)
        EXPECT_EQ(-1, direction);
    EXPECT_EQ(-1, dialog.m_activeHat);
    EXPECT_EQ(0, dialog.m_lastButtons);
    for (const Mapping& mapping : dialog.m_buttonMap)
        EXPECT_EQ(MAPPING_NONE, mapping.type);
    for (const Mapping& mapping : dialog.m_hatMap)
        EXPECT_EQ(MAPPING_NONE, mapping.type);
}

TEST_F(MainDialog, WithoutAJoystick)
{
    MapperDialog& dialog = OpenDialog();
    EXPECT_EQ("No joystick found", JoystickBoxLabel());
    EXPECT_EQ("Vendrel", dialog.GetTitle());
    EXPECT_EQ(-1, dialog.m_joystickIndex);
    ExpectDefaults(dialog);
    // The position comes from the constructor's 50, 50, but the 450 by 300 size does not survive.
    // The minimum size equals the final size.
    EXPECT_EQ(wxPoint(50, 50), dialog.GetPosition());
    EXPECT_NE(wxSize(450, 300), dialog.GetSize()) << "the layout's fit gives the size";
    EXPECT_EQ(dialog.GetSize(), dialog.GetMinSize());
    // With no resize border and no minimize or maximize box, the close box is the only frame
    // control left.
    EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(dialog.HasFlag(wxMINIMIZE_BOX));
    EXPECT_FALSE(dialog.HasFlag(wxMAXIMIZE_BOX));
    EXPECT_TRUE(dialog.HasFlag(wxCLOSE_BOX));

    // The controls and lamps the engine uses are the layout's.
    EXPECT_EQ(wxWindow::FindWindowById(ID_MOUSEX_GAUGE), static_cast<wxWindow*>(dialog.m_gaugeX));
    EXPECT_EQ(wxWindow::FindWindowById(ID_MOUSEY_GAUGE), static_cast<wxWindow*>(dialog.m_gaugeY));
    EXPECT_EQ(wxWindow::FindWindowById(ID_MOUSEY_AXIS), static_cast<wxWindow*>(dialog.m_choiceY));
    for (int k = 0; k < 16; ++k) {
        // Each lamp the engine drives is the window the layout created under id ID_BUTTON_LAMP +
        // 2k.
        EXPECT_EQ(wxWindow::FindWindowById(ID_BUTTON_LAMP + 2 * k), static_cast<wxWindow*>(dialog.m_buttonLamps[k]));
        EXPECT_EQ(0, ButtonLampState(dialog.m_buttonLamps[k], k));
    }
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(wxWindow::FindWindowById(ID_HAT_LAMP + 2 * k), static_cast<wxWindow*>(dialog.m_hatLamps[k]));
        // A hat lamp at rest shows image k + 1. The hat tests expect the same image whenever the
        // hat is centred.
        EXPECT_EQ(k + 1, HatLampImage(dialog.m_hatLamps[k]));
    }

    DestroyDialog();
    // No default.kbm is written on destruction without a joystick, while
    // WithAJoystickAndNoMappingFile shows one written with a pad.
    EXPECT_FALSE(wxFileName::FileExists("default.kbm")) << "nothing is saved without a joystick";
}

// Input synthesis starts once the dialog's window exists, and binds the keyboard to it.
TEST_F(MainDialog, TheKeyboardIsBoundToTheDialogsOwnWindow)
{
    // Built here, since OpenDialog's call log starts after the constructor.
    const std::unique_ptr<MapperDialog> dialog(new MapperDialog(wxT("Vendrel"), 50, 50, 450, 300));
    ASSERT_NE(nullptr, dialog->GetHandle());
    // Exactly one cooperative-level call is logged, and it is made on the dialog's own handle. Its
    // second argument is logged as 0xa.
    const std::vector<PlatformCall> levels = m_platform.Calls("IDirectInputDeviceA::SetCooperativeLevel");
    ASSERT_EQ(1u, levels.size());
    EXPECT_EQ(TestPlatform::Text(dialog->GetHandle()) + ", 0xa", levels[0].args);
}

TEST_F(MainDialog, WithAJoystickAndNoMappingFile)
{
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    EXPECT_EQ("Twin Axis Pad", JoystickBoxLabel());
    EXPECT_EQ(0, dialog.m_joystickIndex);
    ExpectDefaults(dialog);
    // A two-axis pad replaces the layout's five placeholder entries with two.
    EXPECT_EQ(2u, dialog.m_choiceX->GetCount());
    DestroyDialog();
    EXPECT_TRUE(wxFileName::FileExists("default.kbm"));
}

TEST_F(MainDialog, IdentifierTables)
{
    // Buttons take ids 10015 to 10046, each lamp one below its mapping control. The hats take
    // 10048 to 10063 in the same pattern.
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(10016 + 2 * k, s_buttonMapIds[k]);
        EXPECT_EQ(10015 + 2 * k, s_buttonLampIds[k]);
    }
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(10049 + 2 * k, s_hatMapIds[k]);
        EXPECT_EQ(10048 + 2 * k, s_hatLampIds[k]);
    }
}

TEST_F(MainDialog, TheMappingEventTypesAreTheirOwn)
{
    // The three mapping event types must differ from each other and from the library's types, or a
    // table entry for one would also catch the other.
    const wxEventType mine[] = {wxEVT_MAPPING_CLEAR, wxEVT_MAPPING_MOUSE_BUTTON, wxEVT_MAPPING_KEY};
    EXPECT_NE(mine[0], mine[1]);
    EXPECT_NE(mine[1], mine[2]);
    EXPECT_NE(mine[0], mine[2]);
    const wxEventType library[] = {wxEVT_NULL, wxEVT_BUTTON, wxEVT_CHECKBOX, wxEVT_JOY_MOVE,
                                   wxEVT_CLOSE_WINDOW, wxEVT_IDLE, wxEVT_SCROLL_CHANGED, wxEVT_TIMER};
    for (wxEventType type : mine)
        for (wxEventType theirs : library)
            EXPECT_NE(theirs, type);
}

// Reads the dialog's static event table, which its declaration keeps protected.
struct EventTableReader : MapperDialog {
    // sm_eventTable is the class's static event table. Its entries array ends with an entry whose
    // m_fn is null.
    static const wxEventTableEntry* Entries() { return sm_eventTable.entries; }
    static const wxEventTable* Base() { return sm_eventTable.baseTable; }
    // The dialog's table must chain to wxDialog's, so events the dialog does not handle reach the
    // base class.
    static const wxEventTable* DialogTable() { return &wxDialog::sm_eventTable; }
};

struct Entry {
    wxEventType type;
    int id;
    wxEventFunction handler;
};

// Lists the entries in declaration order: 10 fixed ones, 16 button and 8 hat mapping buttons, 4
// custom or joystick entries, 4 sliders times 9 scroll types, and 3 more buttons. That makes 10 +
// 24 + 4 + 36 + 3 = 77.
std::vector<Entry> ExpectedTable()
{
    // One OnClose serves both the Close button and the window's close request, so both paths end
    // the same way.
    const wxEventFunction close = wxEventHandler(MapperDialog::OnClose);
    const wxEventFunction map = wxCommandEventHandler(MapperDialog::OnMapButton);
    std::vector<Entry> table = {
        {wxEVT_BUTTON, ID_CLOSE, close},
        {wxEVT_BUTTON, ID_SWITCH_JOYSTICK, wxCommandEventHandler(MapperDialog::OnSwitchJoystick)},
        {wxEVT_IDLE, wxID_ANY, wxIdleEventHandler(MapperDialog::OnIdle)},
        {wxEVT_CLOSE_WINDOW, wxID_ANY, close},
        {wxEVT_CHECKBOX, ID_MOUSEX_CONTROL, wxCommandEventHandler(MapperDialog::OnControlX)},
        {wxEVT_CHECKBOX, ID_MOUSEY_CONTROL, wxCommandEventHandler(MapperDialog::OnControlY)},
        {wxEVT_CHECKBOX, ID_MOUSEX_INVERT, wxCommandEventHandler(MapperDialog::OnInvertX)},
        {wxEVT_CHECKBOX, ID_MOUSEY_INVERT, wxCommandEventHandler(MapperDialog::OnInvertY)},
        {wxEVT_CHECKBOX, ID_MOUSEX_ABSOLUTE, wxCommandEventHandler(MapperDialog::OnAbsoluteX)},
        {wxEVT_CHECKBOX, ID_MOUSEY_ABSOLUTE, wxCommandEventHandler(MapperDialog::OnAbsoluteY)},
    };
    for (int k = 0; k < 16; ++k)
        table.push_back({wxEVT_BUTTON, ID_BUTTON_MAP + 2 * k, map});
    for (int k = 0; k < 8; ++k)
        table.push_back({wxEVT_BUTTON, ID_HAT_MAP + 2 * k, map});
    table.push_back({wxEVT_JOY_MOVE, wxID_ANY, wxJoystickEventHandler(MapperDialog::OnJoystickMove)});
    table.push_back({wxEVT_MAPPING_CLEAR, wxID_ANY, wxCommandEventHandler(MapperDialog::OnMappingClear)});
    table.push_back({wxEVT_MAPPING_MOUSE_BUTTON, wxID_ANY, wxCommandEventHandler(MapperDialog::OnMappingMouseButton)});
    table.push_back({wxEVT_MAPPING_KEY, wxID_ANY, wxCommandEventHandler(MapperDialog::OnMappingKey)});
    // Each slider takes all nine scroll event types, so any movement reaches its handler.
    const wxEventType scrolls[] = {
        wxEVT_SCROLL_TOP,      wxEVT_SCROLL_BOTTOM,     wxEVT_SCROLL_LINEUP,
        wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,     wxEVT_SCROLL_PAGEDOWN,
        wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED,
    };
    const std::pair<int, wxEventFunction> sliders[] = {
        {ID_MOUSEX_DEADZONE, wxScrollEventHandler(MapperDialog::OnDeadzoneX)},
        {ID_MOUSEX_SPEED, wxScrollEventHandler(MapperDialog::OnSpeedX)},
        {ID_MOUSEY_DEADZONE, wxScrollEventHandler(MapperDialog::OnDeadzoneY)},
        {ID_MOUSEY_SPEED, wxScrollEventHandler(MapperDialog::OnSpeedY)},
    };
    for (const auto& [id, handler] : sliders)
        for (wxEventType type : scrolls)
            table.push_back({type, id, handler});
    table.push_back({wxEVT_BUTTON, ID_SAVE_CONFIG, wxCommandEventHandler(MapperDialog::OnSaveConfig)});
    table.push_back({wxEVT_BUTTON, ID_LOAD_CONFIG, wxCommandEventHandler(MapperDialog::OnLoadConfig)});
    table.push_back({wxEVT_BUTTON, ID_HIDE, wxCommandEventHandler(MapperDialog::OnHide)});
    return table;
}

TEST_F(MainDialog, TheEventTableHasItsSeventySevenEntriesInOrder)
{
    const std::vector<Entry> expected = ExpectedTable();
    ASSERT_EQ(77u, expected.size());
    const wxEventTableEntry* entries = EventTableReader::Entries();
    size_t count = 0;
    // Counts up to the terminating entry with a null m_fn.
    while (entries[count].m_fn)
        ++count;
    ASSERT_EQ(77u, count);
    for (size_t i = 0; i < count; ++i) {
        const wxEventTableEntry& entry = entries[i];
        EXPECT_EQ(expected[i].type, entry.m_eventType) << "entry " << i + 1;
        EXPECT_EQ(expected[i].id, entry.m_id) << "entry " << i + 1;
        // An m_lastId of -1 means each entry covers a single id, not a range.
        EXPECT_EQ(-1, entry.m_lastId) << "entry " << i + 1;
        // Handlers are compared as member-function pointers taken from the entry's functor.
        EXPECT_TRUE(expected[i].handler == entry.m_fn->GetEvtMethod()) << "entry " << i + 1;
        EXPECT_EQ(nullptr, entry.m_callbackUserData);
    }
    EXPECT_EQ(EventTableReader::DialogTable(), EventTableReader::Base());
}

TEST_F(MainDialog, EveryMappingButtonsClickReachesTheMapHandlerWithItsId)
{
    // Clicking would open the modal key-capture dialog, so the table is searched the way
    // the library searches it for a click from each button.
    const wxEventFunction map = wxCommandEventHandler(MapperDialog::OnMapButton);
    const wxEventTableEntry* entries = EventTableReader::Entries();
    std::vector<int> ids(std::begin(s_buttonMapIds), std::end(s_buttonMapIds));
    ids.insert(ids.end(), std::begin(s_hatMapIds), std::end(s_hatMapIds));
    for (int id : ids) {
        int matches = 0;
        // Mirrors the library's match: the event type must be wxEVT_BUTTON and the id either
        // wxID_ANY or the button's own. One match per id means no other button entry shadows
        // OnMapButton.
        for (const wxEventTableEntry* entry = entries; entry->m_fn; ++entry) {
            if (entry->m_eventType != wxEVT_BUTTON || (entry->m_id != wxID_ANY && entry->m_id != id))
                continue;
            ++matches;
            EXPECT_TRUE(entry->m_fn->GetEvtMethod() == map) << id;
        }
        EXPECT_EQ(1, matches) << id;
    }
}

TEST_F(MainDialog, AnAxisChoiceHasNoHandler)
{
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    wxCommandEvent select(wxEVT_CHOICE, ID_MOUSEX_AXIS);
    select.SetInt(1);
    select.SetEventObject(dialog.m_choiceX);
    // ProcessWindowEvent returns false, so no table entry handles the choice event.
    EXPECT_FALSE(dialog.ProcessWindowEvent(select));
}

TEST_F(MainDialog, CloseAndTheCloseBoxDeleteTheDialogAtTheNextIdleStepOnce)
{
    // Runs once with the Close button and once with the window's close event, each on a fresh pad
    // and dialog.
    for (bool closeBox : {false, true}) {
        VirtualJoystick& pad = AttachPad();
        MapperDialog& dialog = OpenDialog();
        // Each request is made twice, to show the deletion still happens only once.
        for (int request = 0; request < 2; ++request) {
            if (closeBox) {
                wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog.GetId());
                close.SetEventObject(&dialog);
                EXPECT_TRUE(dialog.ProcessWindowEvent(close));
                // The close event is handled without a veto, so the close is not refused.
                EXPECT_FALSE(close.GetVeto());
            } else {
                wxCommandEvent click(wxEVT_BUTTON, ID_CLOSE);
                EXPECT_TRUE(dialog.ProcessWindowEvent(click));
            }
        }
        // Until the idle step the dialog stays and keeps polling.
        ASSERT_TRUE(DialogExists());
        // Before the idle step the dialog still runs a poll cycle, which yields one empty batch.
        EXPECT_EQ(Batches{Events{}}, Cycle());
        RunIdle();
        EXPECT_FALSE(DialogExists()) << "close box " << closeBox;
        // Two requests still produce a single DestroyWindow call.
        EXPECT_EQ(1, m_platform.Count("DestroyWindow")) << "input synthesis stopped once";
        EXPECT_TRUE(wxFileName::FileExists("default.kbm"));
        // Removing the file, clearing the call log and detaching the pad give the second pass a
        // clean start.
        wxRemoveFile("default.kbm");
        m_platform.ClearCalls();
        pad.Detach();
    }
}

}  // namespace
