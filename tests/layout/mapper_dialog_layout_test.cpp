// The main dialog's layout built on a plain dialog: its windows, their first state and
// the sizes that the sizer tree gives them.

#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "mapper/about_panel.h"
#include "mapper/ids.h"
#include "mapper/layout/lamp_bitmaps.h"
#include "mapper/layout/mapper_dialog_layout.h"
#include "tests/layout/windows.h"
#include "tests/layout/work_area.h"

namespace {

// Tests compare the dialog's size with this to tell whether the layout resized it.
const wxSize s_createdSize(450, 300);

// A dialog as the main dialog creates its window, before the layout.
wxDialog* NewDialog()
{
    // The caller owns the returned dialog: the fixture deletes it in TearDown and the
    // parameterised test wraps it in a unique_ptr.
    return new wxDialog(nullptr, wxID_ANY, "Vendrel", wxPoint(50, 50), s_createdSize,
                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
}

class MapperDialogLayoutTest : public testing::Test {
protected:
    // Each fixture test starts from a dialog laid out with both flags, so it is fitted and holds
    // its top sizer.
    void SetUp() override
    {
        m_dialog = NewDialog();
        m_sizer = MapperDialogLayout(m_dialog, true, true);
    }
    // Deleting the dialog also deletes its child windows and the sizer set on it.
    void TearDown() override { delete m_dialog; }

    template <class T>
    T* Find(int id) const
    {
        // dynamic_cast gives null when the window with this id has another type, so a null check
        // covers both a missing window and a wrong one.
        return dynamic_cast<T*>(wxWindow::FindWindowById(id));
    }

    wxDialog* m_dialog = nullptr;
    wxSizer* m_sizer = nullptr;
};

// The window classes ExpectedWindows and HasKind tell apart.
enum Kind { BOX, CHECK, CHOICE, GAUGE, TEXT, SLIDER, LAMP, BUTTON, ABOUT };

struct Expected {
    Kind kind;
    int id;  // wxID_ANY for the boxes, which get an id of the library's own
    std::string label;
};

std::vector<Expected> ExpectedWindows()
{
    // The first child is the "Joystick" box.
    std::vector<Expected> windows = {{BOX, wxID_ANY, "Joystick"}};
    const struct {
        const char* title;
        const char* control;
        int first;
        int gauge;
    } axes[] = {{"Mouse X-axis control", "Control &X-axis with joystick", ID_MOUSEX_CONTROL,
                 ID_MOUSEX_GAUGE},
                {"Mouse Y-axis control", "Control &Y-axis with joystick", ID_MOUSEY_CONTROL,
                 ID_MOUSEY_GAUGE}};
    for (const auto& axis : axes) {
        // The ids of an axis box run on from its check box, ID_LABEL left out.
        const int base = axis.first;
        // skip is 1 when ID_LABEL comes right after the gauge's id, so the two sliders and two
        // check boxes that follow take ids one higher.
        const int skip = axis.gauge + 1 == ID_LABEL ? 1 : 0;
        windows.push_back({BOX, wxID_ANY, axis.title});
        // Each axis adds ten windows, so with the "Joystick" box the "Button mapping" box becomes
        // child 21, counting from zero.
        windows.push_back({CHECK, base, axis.control});
        windows.push_back({CHOICE, base + 1, ""});
        windows.push_back({GAUGE, axis.gauge, ""});
        windows.push_back({TEXT, ID_LABEL, "Deadzone"});
        windows.push_back({SLIDER, axis.gauge + 1 + skip, ""});
        windows.push_back({TEXT, ID_LABEL, "Speed"});
        windows.push_back({SLIDER, axis.gauge + 2 + skip, ""});
        windows.push_back({CHECK, axis.gauge + 3 + skip, "Invert"});
        windows.push_back({CHECK, axis.gauge + 4 + skip, "Absolute"});
    }
    windows.push_back({BOX, wxID_ANY, "Button mapping"});
    // 32 windows follow for the sixteen buttons, so the about panel is child 54 and the "POV
    // mapping" box child 55; the hat's sixteen and the five bottom buttons bring the total to 77.
    for (int k = 0; k < 16; ++k) {
        windows.push_back({LAMP, ID_BUTTON_LAMP + 2 * k, ""});
        windows.push_back({BUTTON, ID_BUTTON_MAP + 2 * k, "OK"});
    }
    windows.push_back({ABOUT, ID_ABOUT_PANEL, ""});
    windows.push_back({BOX, wxID_ANY, "POV mapping"});
    for (int k = 0; k < 8; ++k) {
        windows.push_back({LAMP, ID_HAT_LAMP + 2 * k, ""});
        windows.push_back({BUTTON, ID_HAT_MAP + 2 * k, "OK"});
    }
    windows.push_back({BUTTON, ID_SWITCH_JOYSTICK, "&Switch joystick"});
    windows.push_back({BUTTON, ID_SAVE_CONFIG, "Save config"});
    windows.push_back({BUTTON, ID_LOAD_CONFIG, "Load config"});
    windows.push_back({BUTTON, ID_HIDE, "&Hide"});
    windows.push_back({BUTTON, ID_CLOSE, "&Close"});
    return windows;
}

bool HasKind(wxWindow* window, Kind kind)
{
    // Class information is compared exactly, so a subclass that declares its own would not match.
    const wxClassInfo* info = window->GetClassInfo();
    switch (kind) {
    case BOX: return info == wxCLASSINFO(wxStaticBox);
    case CHECK: return info == wxCLASSINFO(wxCheckBox);
    case CHOICE: return info == wxCLASSINFO(wxChoice);
    // The gauge and the panel carry their base's class information.
    case GAUGE: return info == wxCLASSINFO(wxGauge) && dynamic_cast<AxisGauge*>(window);
    case TEXT: return info == wxCLASSINFO(wxStaticText);
    case SLIDER: return info == wxCLASSINFO(wxSlider);
    case LAMP: return info == wxCLASSINFO(wxStaticBitmap);
    case BUTTON: return info == wxCLASSINFO(wxButton);
    case ABOUT: return info == wxCLASSINFO(wxPanel) && dynamic_cast<AboutPanel*>(window);
    }
    // Reached only for a value outside the enumeration.
    return false;
}

TEST_F(MapperDialogLayoutTest, MakesTheSeventySevenWindowsInOrder)
{
    const std::vector<Expected> expected = ExpectedWindows();
    const wxWindowList& children = m_dialog->GetChildren();
    ASSERT_EQ(77u, expected.size());
    ASSERT_EQ(expected.size(), children.size());
    size_t i = 0;
    for (wxWindow* child : children) {
        const Expected& e = expected[i];
        SCOPED_TRACE("window " + std::to_string(i + 1) + " \"" + e.label + "\"");
        EXPECT_TRUE(HasKind(child, e.kind)) << child->GetClassInfo()->GetClassName();
        if (e.id == wxID_ANY) {
            // A window made with wxID_ANY gets a negative id from the library.
            EXPECT_LT(child->GetId(), 0) << "a box gets an id of the library's own";
        } else {
            EXPECT_EQ(e.id, child->GetId());
        }
        if (!e.label.empty()) {
            EXPECT_EQ(e.label, std::string(child->GetLabel().utf8_str()));
        }
        EXPECT_EQ(m_dialog, child->GetParent());
        EXPECT_TRUE(child->IsEnabled());
        EXPECT_TRUE(child->IsShown());
        ++i;
    }
}

TEST_F(MapperDialogLayoutTest, EveryLookedUpIdNamesExactlyOneWindow)
{
    // Every id from ID_MOUSEX_CONTROL through ID_CLOSE except ID_LABEL must name one window, so an
    // unused id inside this range fails the test.
    for (int id = ID_MOUSEX_CONTROL; id <= ID_CLOSE; ++id) {
        if (id == ID_LABEL)
            continue;
        EXPECT_EQ(1, CountWindowsWithId(id)) << id;
        wxWindow* found = wxWindow::FindWindowById(id);
        ASSERT_NE(nullptr, found) << id;
        EXPECT_EQ(m_dialog, found->GetParent()) << id;
    }
}

TEST_F(MapperDialogLayoutTest, OnlyTheFourStaticTextsCarryTheSharedLabelId)
{
    // Four texts: the "Deadzone" and "Speed" labels of each axis.
    EXPECT_EQ(4, CountWindowsWithId(ID_LABEL));
    int texts = 0;
    for (wxWindow* child : m_dialog->GetChildren()) {
        if (child->GetClassInfo() == wxCLASSINFO(wxStaticText)) {
            ++texts;
            EXPECT_EQ(ID_LABEL, child->GetId());
        }
    }
    EXPECT_EQ(4, texts);
}

TEST_F(MapperDialogLayoutTest, ControlsStartInTheirPlaceholderState)
{
    for (int id : {ID_MOUSEX_CONTROL, ID_MOUSEX_INVERT, ID_MOUSEX_ABSOLUTE, ID_MOUSEY_CONTROL,
                   ID_MOUSEY_INVERT, ID_MOUSEY_ABSOLUTE}) {
        ASSERT_NE(nullptr, Find<wxCheckBox>(id)) << id;
        // All six check boxes start unchecked.
        EXPECT_FALSE(Find<wxCheckBox>(id)->IsChecked()) << id;
    }
    for (int id : {ID_MOUSEX_DEADZONE, ID_MOUSEX_SPEED, ID_MOUSEY_DEADZONE, ID_MOUSEY_SPEED}) {
        wxSlider* slider = Find<wxSlider>(id);
        ASSERT_NE(nullptr, slider) << id;
        EXPECT_EQ(0, slider->GetValue()) << id;
        EXPECT_EQ(0, slider->GetMin()) << id;
        EXPECT_EQ(100, slider->GetMax()) << id;
        EXPECT_TRUE(slider->HasFlag(wxSL_HORIZONTAL)) << id;
        // The layout gives each slider a width of 140; gauges and choices below get 100 and the
        // mapping buttons 115.
        EXPECT_EQ(140, slider->GetSize().GetWidth()) << id;
    }
    for (int id : {ID_MOUSEX_GAUGE, ID_MOUSEY_GAUGE}) {
        wxGauge* gauge = Find<wxGauge>(id);
        ASSERT_NE(nullptr, gauge) << id;
        EXPECT_EQ(100, gauge->GetRange()) << id;
        EXPECT_EQ(0, gauge->GetValue()) << id;
        EXPECT_TRUE(gauge->HasFlag(wxGA_SMOOTH)) << id;
        EXPECT_TRUE(gauge->IsVertical() == false) << id;
        EXPECT_EQ(100, gauge->GetSize().GetWidth()) << id;
    }
    const wxString items[] = {"joystick X-axis", "joystick Y-axis", "joystick Z-axis",
                              "joystick U-axis", "joystick V-axis"};
    for (int id : {ID_MOUSEX_AXIS, ID_MOUSEY_AXIS}) {
        wxChoice* choice = Find<wxChoice>(id);
        ASSERT_NE(nullptr, choice) << id;
        ASSERT_EQ(5u, choice->GetCount()) << id;
        for (unsigned int i = 0; i < 5; ++i) {
            EXPECT_EQ(items[i], choice->GetString(i)) << id;
        }
        // No axis is selected and no client data is attached at first.
        EXPECT_EQ(wxNOT_FOUND, choice->GetSelection()) << id;
        EXPECT_FALSE(choice->HasClientData()) << id;
        EXPECT_EQ(100, choice->GetSize().GetWidth()) << id;
    }
    for (int k = 0; k < 24; ++k) {
        // k from 0 to 15 walks the button mapping ids, 16 to 23 the hat ones: k = 17 gives
        // ID_HAT_MAP + 2.
        const int id = k < 16 ? ID_BUTTON_MAP + 2 * k : ID_HAT_MAP + 2 * (k - 16);
        wxButton* button = Find<wxButton>(id);
        ASSERT_NE(nullptr, button) << id;
        EXPECT_EQ("OK", button->GetLabel()) << id;
        EXPECT_EQ(115, button->GetSize().GetWidth()) << id;
    }
}

TEST_F(MapperDialogLayoutTest, LampsShowTheReleasedAndArrowImages)
{
    for (int k = 0; k < 16; ++k) {
        wxStaticBitmap* lamp = Find<wxStaticBitmap>(ID_BUTTON_LAMP + 2 * k);
        ASSERT_NE(nullptr, lamp) << k;
        EXPECT_TRUE(SameImage(ButtonLampOffBitmaps(k).ConvertToImage(),
                              lamp->GetBitmap().ConvertToImage()))
            << "button lamp " << k;
    }
    for (int k = 0; k < 8; ++k) {
        wxStaticBitmap* lamp = Find<wxStaticBitmap>(ID_HAT_LAMP + 2 * k);
        ASSERT_NE(nullptr, lamp) << k;
        // Hat lamp k shows image k + 1, so the eight lamps show arrow images 1 to 8, never image 0
        // or image 9.
        EXPECT_TRUE(SameImage(HatLampBitmaps(k + 1).ConvertToImage(),
                              lamp->GetBitmap().ConvertToImage()))
            << "hat lamp " << k;
    }
}

TEST_F(MapperDialogLayoutTest, LampsAreTheSizeOfTheirImages)
{
    ASSERT_TRUE(WorkAreaHolds(UncutSize(m_dialog, m_sizer)));
    for (int k = 0; k < 16; ++k) {
        // The lamps take the sizes of their images, 15 and 31, from the lamp bitmaps.
        EXPECT_EQ(wxSize(15, 15), Find<wxStaticBitmap>(ID_BUTTON_LAMP + 2 * k)->GetSize()) << k;
    }
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(wxSize(31, 31), Find<wxStaticBitmap>(ID_HAT_LAMP + 2 * k)->GetSize()) << k;
    }
}

TEST_F(MapperDialogLayoutTest, CloseIsTheDefaultButton)
{
    EXPECT_EQ(wxWindow::FindWindowById(ID_CLOSE), m_dialog->GetDefaultItem());
}

TEST_F(MapperDialogLayoutTest, JoystickBoxSizerIsTheBoxOfTheLatestLayout)
{
    // g_joystickBoxSizer must be the top sizer's first item, a vertical sizer whose box is the
    // dialog's first child.
    ASSERT_NE(nullptr, g_joystickBoxSizer);
    wxStaticBox* box = g_joystickBoxSizer->GetStaticBox();
    EXPECT_EQ(m_dialog->GetChildren().GetFirst()->GetData(), box);
    EXPECT_EQ(m_sizer->GetItem(size_t(0))->GetSizer(), g_joystickBoxSizer);
    EXPECT_EQ(wxVERTICAL, g_joystickBoxSizer->GetOrientation());

    wxDialog* other = NewDialog();
    // A second layout points g_joystickBoxSizer at the new dialog's box while the first dialog is
    // still open.
    wxSizer* otherSizer = MapperDialogLayout(other, true, true);
    EXPECT_NE(box, g_joystickBoxSizer->GetStaticBox());
    EXPECT_EQ(other->GetChildren().GetFirst()->GetData(), g_joystickBoxSizer->GetStaticBox());
    EXPECT_EQ(otherSizer->GetItem(size_t(0))->GetSizer(), g_joystickBoxSizer);
    delete other;
}

TEST_F(MapperDialogLayoutTest, JoystickBoxKeepsItsBoldFontWhenRelabelled)
{
    wxStaticBox* box = g_joystickBoxSizer->GetStaticBox();
    // Relabelling the box, also with "No joystick found", must keep its 12-point bold roman font.
    for (const char* label : {"Joystick", "No joystick found"}) {
        box->SetLabel(label);
        const wxFont font = box->GetFont();
        EXPECT_EQ(label, box->GetLabel());
        EXPECT_EQ(12, font.GetPointSize()) << label;
        EXPECT_EQ(wxFONTFAMILY_ROMAN, font.GetFamily()) << label;
        EXPECT_EQ(wxFONTSTYLE_NORMAL, font.GetStyle()) << label;
        EXPECT_EQ(wxFONTWEIGHT_BOLD, font.GetWeight()) << label;
        EXPECT_FALSE(font.GetUnderlined()) << label;
    }
    // Nothing else gets the box's font.
    for (wxWindow* child : m_dialog->GetChildren()) {
        if (child != box) {
            const wxFont font = child->GetFont();
            EXPECT_FALSE(font.GetPointSize() == 12 && font.GetWeight() == wxFONTWEIGHT_BOLD)
                << child->GetClassInfo()->GetClassName() << " " << child->GetId();
        }
    }
}

TEST_F(MapperDialogLayoutTest, DialogIsFittedAndCannotShrink)
{
    ASSERT_TRUE(WorkAreaHolds(UncutSize(m_dialog, m_sizer)));
    EXPECT_EQ(m_sizer, m_dialog->GetSizer());
    EXPECT_TRUE(m_dialog->GetAutoLayout());
    EXPECT_NE(s_createdSize, m_dialog->GetSize());
    // The fitted size equals what the sizer computes for the dialog; with the minimum size equal
    // to it and no maximum set, the dialog can grow but not shrink.
    EXPECT_EQ(m_sizer->ComputeFittingWindowSize(m_dialog), m_dialog->GetSize());
    EXPECT_EQ(m_sizer->GetMinSize(), m_dialog->GetClientSize());
    EXPECT_EQ(m_dialog->GetSize(), m_dialog->GetMinSize());
    EXPECT_EQ(wxDefaultSize, m_dialog->GetMaxSize());
}

// The rectangle of a window in its dialog's client area.
wxRect RectOf(int id)
{
    // GetRect gives the position in the parent's client area, so rectangles from one dialog can be
    // compared directly.
    return wxWindow::FindWindowById(id)->GetRect();
}

TEST_F(MapperDialogLayoutTest, AboutPanelHoldsTheMiddleOfTheMappingRow)
{
    wxWindow* panel = wxWindow::FindWindowById(ID_ABOUT_PANEL);
    const wxSize best = panel->GetBestSize();
    const wxRect rect = panel->GetRect();
    EXPECT_GE(rect.width, best.x);
    EXPECT_GE(rect.height, best.y);

    const wxWindowList& children = m_dialog->GetChildren();
    // Indices 21 and 55 follow from the order built in ExpectedWindows.
    wxWindow* buttonBox = children.Item(21)->GetData();
    wxWindow* hatBox = children.Item(55)->GetData();
    ASSERT_EQ("Button mapping", buttonBox->GetLabel());
    ASSERT_EQ("POV mapping", hatBox->GetLabel());
    // The panel keeps its 5-pixel border on every side, and both boxes take the row's
    // whole height.
    EXPECT_EQ(buttonBox->GetRect().GetRight() + 1 + 5, rect.x);
    EXPECT_EQ(rect.GetRight() + 1 + 5, hatBox->GetRect().x);
    EXPECT_EQ(buttonBox->GetRect().y + 5, rect.y);
    // The box is 10 pixels taller than the panel: 5 above it and 5 below.
    EXPECT_EQ(buttonBox->GetRect().height, rect.height + 10);
    EXPECT_EQ(hatBox->GetRect().y, buttonBox->GetRect().y);
    EXPECT_EQ(hatBox->GetRect().height, buttonBox->GetRect().height);
}

TEST_F(MapperDialogLayoutTest, WiderDialogGivesTheExtraWidthToTheAboutPanel)
{
    const wxRect panel = RectOf(ID_ABOUT_PANEL);
    const wxRect close = RectOf(ID_CLOSE);
    const wxRect hide = RectOf(ID_HIDE);
    const wxRect hatButton = RectOf(ID_HAT_MAP);
    const wxRect buttonButton = RectOf(ID_BUTTON_MAP);
    // The dialog is widened by 60 pixels and laid out again.
    m_dialog->SetSize(m_dialog->GetSize() + wxSize(60, 0));
    m_dialog->Layout();
    // The "Joystick" frame keeps its width in the middle; the bottom row spreads out.
    EXPECT_EQ(panel.width, RectOf(ID_ABOUT_PANEL).width);
    // The mapping row moves right by half the extra width, 30 pixels, so it stays centred while
    // the panel keeps its width.
    EXPECT_EQ(panel.x + 30, RectOf(ID_ABOUT_PANEL).x);
    EXPECT_EQ(buttonButton.x + 30, RectOf(ID_BUTTON_MAP).x);
    EXPECT_EQ(hatButton.x + 30, RectOf(ID_HAT_MAP).x);
    // Close and Hide move by the whole 60 pixels while Switch joystick stays 5 pixels from the
    // left edge.
    EXPECT_EQ(close.x + 60, RectOf(ID_CLOSE).x);
    EXPECT_EQ(hide.x + 60, RectOf(ID_HIDE).x);
    EXPECT_EQ(5, RectOf(ID_SWITCH_JOYSTICK).x);
    // Close ends 5 pixels before the right edge of the client area.
    EXPECT_EQ(m_dialog->GetClientSize().x, RectOf(ID_CLOSE).GetRight() + 1 + 5);
}

TEST_F(MapperDialogLayoutTest, BoxesStandInTheirPlaces)
{
    ASSERT_TRUE(WorkAreaHolds(UncutSize(m_dialog, m_sizer)));
    const wxWindowList& children = m_dialog->GetChildren();
    const wxRect joystick = children.Item(0)->GetData()->GetRect();
    const wxRect mouseX = children.Item(1)->GetData()->GetRect();
    const wxRect mouseY = children.Item(11)->GetData()->GetRect();
    const wxRect buttons = children.Item(21)->GetData()->GetRect();
    const wxRect hat = children.Item(55)->GetData()->GetRect();
    // The axis boxes share the frame's width; only the X box has a border above it.
    EXPECT_EQ(mouseX.x, mouseY.x);
    EXPECT_EQ(mouseX.width, mouseY.width);
    // The Y box begins on the row right after the X box ends.
    EXPECT_EQ(mouseX.GetBottom() + 1, mouseY.y);
    EXPECT_LT(mouseY.GetBottom(), buttons.y);
    EXPECT_LT(buttons.GetRight(), hat.x);
    EXPECT_TRUE(joystick.Contains(mouseX) && joystick.Contains(mouseY));
    EXPECT_TRUE(joystick.Contains(buttons) && joystick.Contains(hat));
    EXPECT_LT(joystick.GetBottom(), RectOf(ID_CLOSE).y);
    // Button k sits in column k / 8, row k % 8.
    for (int k = 0; k < 16; ++k) {
        const wxRect lamp = RectOf(ID_BUTTON_LAMP + 2 * k);
        // The first lamp of k's column is lamp k / 8 * 8: k = 11 gives lamp 8.
        const wxRect first = RectOf(ID_BUTTON_LAMP + 2 * (k / 8 * 8));
        EXPECT_TRUE(buttons.Contains(lamp)) << k;
        EXPECT_EQ(first.x, lamp.x) << k;
        if (k % 8) {
            EXPECT_GT(lamp.y, RectOf(ID_BUTTON_LAMP + 2 * (k - 1)).y) << k;
        }
        // Each lamp lies left of its own mapping button.
        EXPECT_LT(lamp.GetRight(), RectOf(ID_BUTTON_MAP + 2 * k).x) << k;
    }
    // Button 7's mapping button, the last of the first column, ends left of lamp 8, which starts
    // the second.
    EXPECT_LT(RectOf(ID_BUTTON_MAP + 2 * 7).GetRight(), RectOf(ID_BUTTON_LAMP + 2 * 8).x);
    for (int k = 0; k < 8; ++k) {
        EXPECT_TRUE(hat.Contains(RectOf(ID_HAT_LAMP + 2 * k))) << k;
        if (k) {
            EXPECT_GT(RectOf(ID_HAT_LAMP + 2 * k).y, RectOf(ID_HAT_LAMP + 2 * (k - 1)).y) << k;
        }
    }
}

// The two boolean arguments passed to MapperDialogLayout.
struct Flags {
    bool callFit;
    bool setSizer;
};

class MapperDialogLayoutFlags : public testing::TestWithParam<Flags> {};

TEST_P(MapperDialogLayoutFlags, OnlySetSizerTouchesTheParent)
{
    const Flags flags = GetParam();
    std::unique_ptr<wxDialog> dialog(NewDialog());
    const wxSize minSize = dialog->GetMinSize();
    wxSizer* sizer = MapperDialogLayout(dialog.get(), flags.callFit, flags.setSizer);
    ASSERT_NE(nullptr, sizer);
    EXPECT_EQ(77u, dialog->GetChildren().size());
    // The top sizer holds exactly two items whatever the flags.
    EXPECT_EQ(2u, sizer->GetChildren().size());
    if (flags.setSizer) {
        EXPECT_EQ(sizer, dialog->GetSizer());
        EXPECT_TRUE(dialog->GetAutoLayout());
    } else {
        EXPECT_EQ(nullptr, dialog->GetSizer());
        EXPECT_FALSE(dialog->GetAutoLayout());
    }
    // Only both flags together change the dialog's size; every other pair leaves its size and
    // minimum size as created.
    if (flags.setSizer && flags.callFit) {
        EXPECT_NE(s_createdSize, dialog->GetSize());
    } else {
        EXPECT_EQ(s_createdSize, dialog->GetSize());
        EXPECT_EQ(minSize, dialog->GetMinSize());
    }
    // A set sizer is deleted with the dialog, so only a sizer that was not set is deleted here.
    if (!flags.setSizer)
        delete sizer;  // the caller's
}

// All four flag pairs run, named by the generator below.
INSTANTIATE_TEST_SUITE_P(AllFlags, MapperDialogLayoutFlags,
                         testing::Values(Flags{true, true}, Flags{false, true},
                                         Flags{true, false}, Flags{false, false}),
                         [](const testing::TestParamInfo<Flags>& info) {
                             // Builds names such as "FitNoSizer" or "NoFitSetSizer".
                             return std::string(info.param.callFit ? "Fit" : "NoFit") +
                                    (info.param.setSizer ? "SetSizer" : "NoSizer");
                         });

}  // namespace
